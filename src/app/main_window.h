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

#include "app/board_file_tie.h"
#include "app/board_menu.h"
#include "board_view/board_scene.h"
#include "core/board_model.h"
#include "core/board_routing.h"
#include "core/connection_ordering.h"
#include "core/routing_choice.h"
#include "routing_run/routing_protocol.h"
#include "toolkit/flat_button.h"
#include "toolkit/image_layer.h"
#include "toolkit/spin_edit.h"
#include "toolkit/string_grid.h"
#include "toolkit/window_placement.h"

namespace wt {

class ProtocolWindow;
class BoardHistory;
class BoardKeyboard;
class ExerciseView;
class PresentationView;
class RunShow;
class WindowRun;
class RunControls;
class RunPlayer;

inline QString ApplicationCaption() {
    return QCoreApplication::translate("MainWindow", "Трассировка волновым методом");
}
inline const QString IconPath = QStringLiteral("Img/Ico.ico");
inline const QString ApplyGlyphPath = QStringLiteral("Img/Apply.bmp");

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
class MainWindow : public QWidget {
    Q_OBJECT
public:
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
    // "Проверь себя": the questions a run asks when it is on.
    ExerciseView* Exercises = nullptr;
    // The board alone, full screen, while it is open.
    QPointer<PresentationView> Presentation;
    // The account of the last routing run, kept whether its window is open or not, and its
    // window.
    RoutingProtocol Protocol;
    ProtocolWindow* ProtocolView = nullptr;
    // The edits of the board, for undo and redo.
    BoardHistory* History = nullptr;
    // "Расставить узлы заново".
    QAction* PlaceAgainAction = nullptr;
    // The file the board was last opened from or saved to, if any.
    BoardFileTie FileTie;

    // The board the window shows and edits (see BoardModel).
    BoardModel Board;
    // How runs route: the method, the order, fewest bends. The window's title names them when
    // they are not the defaults.
    const RoutingChoice& Choice() const { return choice_; }
    void SetChoice(const RoutingChoice& choice);

    // The board's values, as the model holds them and the spin edits show them.
    int BoardWidth() const { return Board.Width; }
    int BoardHeight() const { return Board.Height; }
    int NodeCount() const { return Board.NodeCount; }
    int PlaceIndex() const { return Board.PlaceIndex; }
    // The program wrote the connection table's cells: the model takes them as they read.
    void TakeCellsFromTable();

    // Edits as the user makes them in the controls, with their handlers: the board's size, the
    // node count, "Расположение точки №", and every node cell of the table at once ("1" in both
    // cells of each pair of node numbers from 1, "0" in the others; the model takes them).
    void EditBoardSize(int width, int height);
    void EditNodeCount(int nodeCount);
    void EditPlaceIndex(int index);
    void WriteConnections(const std::vector<std::pair<int, int>>& pairs);

    // How the controls stand besides the model's values: the limit of "Расположение точки №",
    // the spin edits' steps (0 once placement is finished), the finishing button, the cursor
    // layer shown.
    struct ControlStates {
        int placeMax = 0;
        int nodeCountIncrement = 0;
        int placeIncrement = 0;
        bool finishEnabled = false;
        bool cursorLayerShown = false;
        friend bool operator==(const ControlStates&, const ControlStates&) = default;
    };
    ControlStates StatesNow() const;
    // Shows the model in the controls with the states given, laid out for its node count, and
    // runs no handler. The layers are left as they are.
    void ShowModel(const ControlStates& states);
    void ApplyStates(const ControlStates& states);
    // The spin edits of the board's values, for what watches the user typing into them.
    std::vector<SpinEdit*> ValueEdits() const;

    // The board's layers that a picture of it holds, bottom up (the cursor layer left out).
    std::vector<const PictureLayer*> PictureLayers() const;
    // The board's panel on the screen; the board of the presentation view while it is open.
    QRect BoardOnScreen() const;
    // Every layer of the board, bottom up, the cursor layer last, for a view that draws them again.
    std::vector<const ImageLayer*> ShownLayers() const;
    // What the board shows now, as data, for a view that draws it at another size: the start
    // picture with the marker of the node being placed, or the run's picture as its show stands
    // (kept after the run until the board is drawn anew), with the protocol's highlight and the
    // crossings a question frames and marks.
    BoardScene Scene() const;
    // Whether the run's keys act in `window`: the main window or the presentation view, while it
    // is the active one.
    bool TakesRunKeys(const QWidget* window) const;
    void SetBoardToolTip(const QString& text);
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

    // Whether a run is under way: from the press of "Начать трассировку" until its last box is
    // closed. The menu, the run's controls and every guard ask this.
    bool IsRouting() const { return run_ != nullptr; }
    // The run under way; nullptr when there is none.
    RunShow* CurrentShow() const;
    // The show of the run under way while it shows units; nullptr otherwise.
    RunPlayer* CurrentPlayer() const;
    // Views of figures of the board (the comparison) follow it: `follow` runs after each edit of
    // the board, each undo and redo, and each change of how runs route.
    void WhenBoardChanges(std::function<void()> follow);
    void BoardChanged();

    // The title for the window's state: the board's file with the mark of unsaved changes, the
    // show paused or not.
    void UpdateTitle();
    // The show moved on or back: what tells of it (the board's description) follows.
    void ShowMoved();

    // Start-up could not load the icon and has said so: showing the window does not try again,
    // so that one broken file gives one error box.
    bool IconAlreadyReported = false;

    // The pause after each trace step (the pace of the showing), also a seam for tests; a change
    // during a run holds from the next step on.
    void SetTracePauseMs(int ms);
    int TracePauseMs() const { return tracePauseMs_; }
    // Whether routing runs show each connection's wave; switching it off clears the wave layers.
    bool WaveShown() const { return waveShown_; }
    void SetWaveShown(bool shown);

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
    ImageLayer* waveLayer;
    ImageLayer* waveMarksLayer;
    // The trace chosen in the routing protocol, under schemeLayer; it takes no mouse input.
    ImageLayer* highlightLayer;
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

    std::vector<std::function<void()>> boardFollowers_;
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
    void RunStateChanged();

    RoutingChoice choice_;
    std::unique_ptr<WindowRun> run_;
    std::unique_ptr<WindowRun> endedRun_;
    bool closeRequested_ = false;
    bool closeAsked_ = false;
    bool waveShown_ = false;
    int tracePauseMs_;
};

}  // namespace wt
