#pragma once

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QAction;

#include "app/board_menu.h"
#include "app/shown_board.h"
#include "app/window_title.h"
#include "app/workbench.h"
#include "board_view/board_scene.h"
#include "core/board_model.h"
#include "core/board_routing.h"
#include "core/connection_ordering.h"
#include "core/routing_choice.h"
#include "toolkit/flat_button.h"
#include "toolkit/image_layer.h"
#include "toolkit/spin_edit.h"
#include "toolkit/string_grid.h"
#include "toolkit/window_placement.h"

namespace wt {

class ProtocolWindow;
class BoardHistory;
class BoardKeyboard;
class CrossingDrawing;
class ExerciseView;
class PresentationView;
class RunShow;
class WindowRun;
class UserDialogs;
class ShowClock;
class RunControls;
class RunPlayer;
class LayerSwitch;
class NodeLayerActions;

// Where the window's panels, table and routing button go for a node count.
struct MainWindowLayout {
    int tableSide = 0;
    int boardPanelLeft = 0;  // also settingsPanel's width
    int routeButtonTop = 0;
    int routeButtonWidth = 0;
    int settingsPanelHeight = 0;
    int clientWidth = 0;
    int clientHeight = 0;
};
MainWindowLayout LayoutForNodeCount(int nodeCount);

// The main window: the board's settings on the left, the three drawing layers on the right.
class MainWindow : public QWidget, public ShownBoard {
    Q_OBJECT
public:
    // Boxes and questions go to `dialogs`, and runs show on `clock`; both outlive the window.
    MainWindow(UserDialogs& dialogs, ShowClock& clock, QWidget* parent = nullptr);
    // With boxes and a clock of its own: real boxes on screen, real time.
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Runs PrepareFirstShow once, then shows the window.
    void ShowAtStart();

    // The context menu of the board, where the additions to the window are gathered.
    BoardMenu* ContextMenu;
    // The pause, steps and abort of a run's show.
    RunControls* Controls = nullptr;
    // The board by keyboard, and its description for a screen reader.
    BoardKeyboard* Keyboard = nullptr;
    // Walls and costs by the board's pointer and keys, while the workbench's Drawing is on.
    CrossingDrawing* Drawing = nullptr;
    // "Проверь себя": the questions a run asks when it is on.
    ExerciseView* Exercises = nullptr;
    // The board alone, full screen, while it is open.
    QPointer<PresentationView> Presentation;
    // The protocol's window (the protocol is the workbench's).
    ProtocolWindow* ProtocolView = nullptr;
    // The edits of the board, for undo and redo.
    BoardHistory* History = nullptr;
    // The layer shown of a two-layer board, under the board; a node's layer in the board's menu.
    LayerSwitch* LayerButtons = nullptr;
    NodeLayerActions* NodeLayers = nullptr;
    // "Расставить узлы заново".
    QAction* PlaceAgainAction = nullptr;
    // The program's state, which the window shows.
    Workbench& Bench() const { return *bench_; }
    // The board the window shows and edits (see BoardModel).
    const BoardModel& Board() const { return bench_->Board(); }
    // How runs route: the method, the order, fewest bends. The window's title names them when
    // they are not the defaults.
    const RoutingChoice& Choice() const { return bench_->Choice(); }

    // The board's values, as the model holds them and the spin edits show them.
    int BoardWidth() const { return Board().Width; }
    int BoardHeight() const { return Board().Height; }
    int NodeCount() const { return Board().NodeCount; }
    int PlaceIndex() const { return Board().PlaceIndex; }
    // The pitch of the board's layers, and the crossing under the pointer's marker ((0, 0) when
    // the marker is not drawn).
    int CellPitch() const override { return CellPitchOf(Board()); }
    GridPoint PointerCell() const { return pointerCell_; }

    // Edits as the user makes them in the controls, with their handlers: the board's size, the
    // node count.
    void EditBoardSize(int width, int height);
    void EditNodeCount(int nodeCount);

    // The spin edits of the board's values, for what watches the user typing into them.
    std::vector<SpinEdit*> ValueEdits() const;

    // The board's layers that a picture of it holds, bottom up (the cursor layer left out).
    std::vector<const PictureLayer*> PictureLayers() const override;
    // The board's panel on the screen; the board of the presentation view while it is open.
    QRect BoardOnScreen() const;
    // Every layer of the board, bottom up, the cursor layer last, for a view that draws them again.
    std::vector<const ImageLayer*> ShownLayers() const override;
    // What the board shows now, as data, for a view that draws it at another size: the start
    // picture with the marker of the node being placed, or the run's picture as its show stands
    // (kept after the run until the board is drawn anew), with the protocol's highlight and the
    // crossings a question frames and marks.
    BoardScene Scene() const override;
    BoardScene SceneOfBothLayers() const override;
    // The pointer and its clicks from the presentation view: the drawing's while drawing is on,
    // else placement's.
    void PointerAt(int x, int y) override;
    void ClickedAtPointer() override;
    bool KeyPressed(int key, Qt::KeyboardModifiers modifiers) override;
    // Whether the run's keys act in `window`: the main window or the presentation view, while it
    // is the active one.
    bool TakesRunKeys(const QWidget* window) const;
    // The protocol's highlight of a trace (crossings from one end to the other), or none.
    void HighlightTrace(const std::vector<GridPoint>* path);

    // Handlers.
    void PrepareFirstShow();
    void EndProgram();
    void BoardSizeChanged();
    void NodeCountChanged();
    void ConnectionCellEdited(int column, int row);
    void FinishPlacement();
    void StartRouting();
    void SchemeDoubleClicked();
    void PlaceNodeAtCursor();
    void MoveCursorTo(int x, int y);
    void PlaceAgain();

    // What the handlers do, for every caller: the grid layer drawn anew for the board size (the
    // upper layers cleared), the window laid out for the node count, the schematic drawn anew.
    void RedrawGridForBoardSize();
    void LayOutForNodeCount();
    void RedrawSchematic();
    // Placement as the window starts it, with the nodes where they stand: the cursor layer shown
    // and white, the finishing button live, "Расположение точки №" at 1, the schematic drawn.
    void StartPlacingAgain();
    // The controls and the cursor layer as a finished placement leaves them (the node count and
    // "Расположение точки №" fixed, the finishing button grey, the cursor layer white), or as a
    // placement under way has them (the cursor layer shown).
    void ShowPlacementFinished();
    void ShowPlacementOpen();
    // The model's values in the spin edits and the table, laid out for the node count; no
    // handler runs.
    void ShowValues();

    // Whether a run is under way: from the press of "Начать трассировку" until its last box is
    // closed. The menu, the run's controls and every guard ask this.
    bool IsRouting() const { return bench_->Running(); }
    // The run under way; nullptr when there is none.
    RunShow* CurrentShow() const;
    // The show of the run under way while it shows units; nullptr otherwise.
    RunPlayer* CurrentPlayer() const;
    // The title for the window's state: the board's file with the mark of unsaved changes, the
    // show paused or not.
    void UpdateTitle();

    // Start-up could not load the icon and has said so: showing the window does not try again,
    // so that one broken file gives one error box.
    bool IconAlreadyReported = false;

    // The workbench's pace and wave view, as the window shows them: switching the wave view off
    // clears the wave layers.
    int TracePauseMs() const { return bench_->TracePauseMs(); }
    bool WaveShown() const { return bench_->WaveShown(); }

    // Seam for tests: what closing the window does (ends the program's event loop with exit code
    // 0). Closing during a run ends the run at its next event pump first. A board with unsaved
    // changes to its file is asked about first.
    std::function<void()> ExitProcess;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The controls and layers; tests find them by their object names, which are these.
    QFrame* settingsPanel;
    QFrame* boardPanel;
    ImageLayer* gridLayer;    // grid
    ImageLayer* schemeLayer;  // scheme
    ImageLayer* cursorLayer;  // cursor
    // The wave view's layers: the tints between gridLayer and schemeLayer, what must be read (ring
    // numbers, node markers, S and T) between schemeLayer and cursorLayer. Neither takes mouse
    // input.
    // The costs and walls of the layer shown, over the wave's tints and under the scheme, so
    // that a costly region stays in sight under the labels; without a picture while every
    // crossing of the layer costs 1.
    ImageLayer* costLayer;
    ImageLayer* waveLayer;
    ImageLayer* waveMarksLayer;
    // The trace chosen in the routing protocol, under schemeLayer; it takes no mouse input.
    ImageLayer* highlightLayer;
    // The rings of the nodes on one layer of a two-layer board, over schemeLayer; without a
    // picture while there are none.
    ImageLayer* nodeRingLayer;
    QLabel* boardSizeLabel;
    QLabel* placeNodeLabel;
    QLabel* connectionTableLabel;
    FlatButton* finishPlacementButton;
    FlatButton* routeButton;
    SpinEdit* boardWidthEdit;
    SpinEdit* boardHeightEdit;
    SpinEdit* nodeCountEdit;
    SpinEdit* placeNodeEdit;
    StringGrid* connectionTable;

    void CreateControls();
    // The board's panel with its layers; the left panel with the board's size, placement and the
    // connection table; what a screen reader says of each control, the controls' names and the
    // order of the keyboard's focus.
    void CreateBoardLayers();
    void CreateSettingsPanel();
    void DescribeControls();
    void BindEvents();

    MainWindow(Workbench* bench, QWidget* parent);

    Workbench* bench_;
    // The window follows the workbench: the title, the board's description, the run's pace and
    // the wave view's switch, and a board taken whole.
    void FollowBench();
    // The board taken whole (a file opened, an edit undone or redone), shown as a board opened
    // from a file is shown: the controls and the table show its values, laid out for its node
    // count, placement open or finished as it says; the grid, the schematic, the cursor layer
    // white (the pointer's marker comes with its next move), and no wave, number or highlight.
    // No handler runs.
    void ShowWholeBoard();
    // The cost layer drawn anew from the board's costs and walls on the layer shown, with no
    // picture when there are none.
    void DrawCrossingCosts();
    // The scene with the wave of `layer`, or of both layers, each plate with its layer, for 0.
    BoardScene SceneOfWave(int layer) const;
    // The run's picture drawn anew for the layer shown of a two-layer board, its other layer's
    // traces faint under the layer shown; nothing while the board shows no run's traces.
    void RedrawTracesForShownLayer();
    GridPoint pointerCell_{};
    bool shown_ = false;
    bool autoSize_ = false;
    // The run has ended: the window is told, and the run is let go once its calls have returned.
    void RunEnded();
    // The board the run under way (or the last one) routes, and the picture the last run left
    // until the board is drawn anew.
    BoardToRoute routed_;
    std::optional<BoardScene> endedScene_;
    // The trace the protocol highlights.
    std::vector<GridPoint> highlight_;
    std::unique_ptr<WindowRun> run_;
    std::unique_ptr<WindowRun> endedRun_;
    bool closeRequested_ = false;
    bool closeAsked_ = false;
};

}  // namespace wt
