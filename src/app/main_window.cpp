#include "app/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPainter>
#include <QSignalBlocker>
#include <algorithm>

#include "app/board_document_window.h"
#include "app/board_file_actions.h"
#include "app/board_history.h"
#include "app/board_keyboard.h"
#include "app/board_picture_actions.h"
#include "app/comparison_window.h"
#include "app/course_problem_actions.h"
#include "app/crossing_drawing.h"
#include "app/exercise_view.h"
#include "app/help_window.h"
#include "app/language_actions.h"
#include "app/layer_switch.h"
#include "app/layers_costs_dialog.h"
#include "app/node_layer_actions.h"
#include "app/node_layer_rings.h"
#include "app/presentation_view.h"
#include "app/protocol_window.h"
#include "app/routing_choice_actions.h"
#include "app/run_animation_actions.h"
#include "app/run_controls.h"
#include "app/splash_window.h"
#include "app/wave_view_actions.h"
#include "app/window_run.h"
#include "app/window_title.h"
#include "board_view/board_painter.h"
#include "board_view/board_view.h"
#include "drawing/colors.h"
#include "editor/connection_table.h"
#include "editor/placement.h"
#include "editor/schematic.h"
#include "routing_run/routing_choice_texts.h"
#include "routing_run/routing_run.h"
#include "routing_run/run_scene.h"
#include "routing_run/wave_view.h"
#include "toolkit/application.h"
#include "toolkit/user_dialogs.h"

namespace wt {

namespace {

constexpr int TableLeft = 16;
constexpr int TableTop = 136;
constexpr int RouteButtonHeight = 41;
constexpr int LayerMargin = 10;
// The margin counts on both sides; LayOutForNodeCount places the layers at (10, 10) to match.
constexpr int BoardPanelSide = LayerSide + 2 * LayerMargin;

// The labels and controls are laid out for the metrics of the board's label font.
QFont WindowFont() {
    // The face and size are the canvas's, while the style strategy goes back to Qt's default,
    // whatever the canvas uses for its own drawing.
    QFont font = Canvas::TextFont();
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

QFrame* MakePanel(QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    return panel;
}

QLabel* MakeLabel(QWidget* parent, const QString& text, QRect geometry) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    return label;
}

// The limits are set before the value, so that the value is judged by its own range. This runs
// before BindEvents, so the starting value reaches no handler.
SpinEdit* MakeSpinEdit(QWidget* parent, QRect geometry, int min, int max, int value) {
    auto* edit = new SpinEdit(parent);
    edit->setGeometry(geometry);
    edit->SetMinValue(min);
    edit->SetMaxValue(max);
    edit->SetValue(value);
    return edit;
}

// The spin edits report nothing while the model is shown in them.
class MutedSpinEdits {
public:
    // The edits are muted for as long as the object lives, so it has to be a named local: a
    // temporary would unmute them at once. Each blocker puts back the state it found, so scopes
    // may nest.
    explicit MutedSpinEdits(const std::vector<SpinEdit*>& edits) {
        blockers_.reserve(edits.size());
        for (SpinEdit* edit : edits) {
            blockers_.emplace_back(edit);
        }
    }

private:
    std::vector<QSignalBlocker> blockers_;
};

}  // namespace

// For n = 3 the table's side is 96, its right edge 112, the board panel starts at 280 and the
// button at 136 + 96 + 10 = 242 with its least width, 120. For n = 15 these are 372, 388, 408 and
// 518, and the button is as wide as the table.
MainWindowLayout LayoutForNodeCount(int n) {
    MainWindowLayout layout;
    layout.tableSide = 23 * n + 27;
    const int tableRight = TableLeft + layout.tableSide;
    // The board panel stays at 280 up to nine nodes, where the table's right edge is 250, and
    // moves from ten nodes on: the edge is then 273 and the panel starts at 293.
    layout.boardPanelLeft = (tableRight + 10 < 270) ? 280 : tableRight + 20;
    layout.routeButtonTop = TableTop + layout.tableSide + 10;
    layout.routeButtonWidth = std::max(layout.tableSide, 120);
    layout.settingsPanelHeight = BoardPanelSide;
    // The settings panel is as tall as the board's unless the button, with 20 pixels under it,
    // needs more: at n = 15 it needs 518 + 41 + 20 = 579.
    if (layout.routeButtonTop + RouteButtonHeight + 20 > layout.settingsPanelHeight) {
        layout.settingsPanelHeight = layout.routeButtonTop + RouteButtonHeight + 20;
    }
    layout.clientWidth = layout.boardPanelLeft + BoardPanelSide;
    layout.clientHeight = std::max(BoardPanelSide, layout.settingsPanelHeight);
    return layout;
}

MainWindow::MainWindow(UserDialogs& dialogs, ShowClock& clock, QWidget* parent)
    : MainWindow(new Workbench(dialogs, clock), parent) {}

MainWindow::MainWindow(QWidget* parent) : MainWindow(new Workbench(), parent) {}

MainWindow::MainWindow(Workbench* bench, QWidget* parent) : QWidget(parent), bench_(bench) {
    bench_->setParent(this);
    ExitProcess = [] { QCoreApplication::exit(0); };
    setWindowTitle(ApplicationCaption());
    setFont(WindowFont());
    move(228, 154);
    resize(870, 640);
    CreateControls();
    BindEvents();
    ContextMenu = new BoardMenu(*this, *boardPanel, *bench_);
    Keyboard = new BoardKeyboard(*this, *boardPanel);
    InstallBoardFileActions(*bench_, *ContextMenu, *this);
    InstallBoardPictureActions(*bench_, *this, *ContextMenu, *this);
    ContextMenu->AddSeparator();
    History = new BoardHistory(*bench_, *ContextMenu, ValueEdits(), this);
    PlaceAgainAction =
        ContextMenu->AddAction(tr("Расставить узлы заново"), QKeySequence(),
                               BoardMenu::DuringRun::Disabled, [this] { PlaceAgain(); });
    InstallWaveViewActions(*bench_, *ContextMenu);
    // Beside the wave view and the pace it writes the show with.
    InstallRunAnimationActions(*bench_, *ContextMenu, *this);
    ProtocolView = InstallProtocolActions(*bench_, *ContextMenu, *this);
    connect(ProtocolView, &ProtocolWindow::TraceHighlighted, this,
            [this](const std::vector<GridPoint>* path) { HighlightTrace(path); });
    Controls = new RunControls(
        *bench_, *ContextMenu, [this](const QWidget* window) { return TakesRunKeys(window); },
        this);
    Exercises = InstallExercises(*bench_, *this, *ContextMenu, *this, *gridLayer, Presentation);
    InstallRoutingChoiceActions(*bench_, *ContextMenu);
    InstallComparison(*bench_, *ContextMenu, *this);
    InstallPresentation(*bench_, *this, *ContextMenu, *this, Exercises, Presentation);
    // The maze router's board: a course problem opened as the board, the layers and penalties.
    ContextMenu->AddSeparator();
    InstallCourseProblemActions(*bench_, *ContextMenu, *this);
    InstallLayersCostsAction(*bench_, *ContextMenu, *this);
    FollowBench();
    // After the window's own following of the workbench: the drawing's marker goes on the cursor
    // layer as the window has drawn it.
    Drawing = InstallCrossingDrawing(*bench_, *ContextMenu, *cursorLayer, *boardPanel, *Keyboard);
    InstallLanguageActions(*ContextMenu);
    // Help comes last in the board's menu.
    InstallHelp(*ContextMenu, *this, *boardPanel);
    // A node's layer, for the node the menu opens on, after Help while the menu is open.
    NodeLayers = new NodeLayerActions(*bench_, *ContextMenu, *gridLayer);
    new NodeLayerRings(*bench_, *nodeRingLayer);
    LayerButtons = new LayerSwitch(*bench_, this);
    LayerButtons->PutInTabOrder(boardPanel, placeNodeEdit);
    connect(LayerButtons, &LayerSwitch::ShownOrHidden, this, [this] { LayOutForNodeCount(); });
}

void MainWindow::FollowBench() {
    Workbench& bench = *bench_;
    connect(&bench, &Workbench::BoardReplaced, this, [this] {
        ShowWholeBoard();
        DrawCrossingCosts();
    });
    connect(&bench, &Workbench::BoardChanged, this, [this] {
        UpdateTitle();
        Keyboard->Describe();
        DrawCrossingCosts();
    });
    connect(&bench, &Workbench::ShownLayerChanged, this, [this] {
        DrawCrossingCosts();
        RedrawTracesForShownLayer();
        if (run_) {
            run_->Show().ShownLayerChanged();
        }
        Keyboard->Describe();
    });
    for (const auto changed : {&Workbench::ChoiceChanged, &Workbench::FileChanged}) {
        connect(&bench, changed, this, [this] { UpdateTitle(); });
    }
    connect(&bench, &Workbench::PausedChanged, this, [this] { UpdateTitle(); });
    // Placement's marker comes back with the next move of the pointer or an arrow.
    connect(&bench, &Workbench::DrawingChanged, this, [this](bool on) {
        pointerCell_ = GridPoint{};
        if (!on) {
            if (Board().PlacementDone == 1) {
                ShowPlacementFinished();
            } else {
                FillLayerWhite(*cursorLayer);
            }
        }
        UpdateTitle();
        Keyboard->Describe();
    });
    connect(&bench, &Workbench::ShowMoved, this, [this] { Keyboard->Describe(); });
    connect(&bench, &Workbench::RouteAsked, this, [this] { StartRouting(); });
    connect(&bench, &Workbench::RunningChanged, this, [this] {
        UpdateTitle();
        Keyboard->Describe();
    });
    connect(&bench, &Workbench::PaceChanged, this, [this] {
        if (run_) {
            run_->Show().PaceChanged();
        }
    });
    connect(&bench, &Workbench::WaveShownChanged, this, [this](bool shown) {
        if (!shown) {
            if (RunPlayer* player = CurrentPlayer()) {
                player->WaveSwitchedOff();
            }
            ClearWaveLayer(*waveLayer);
            ClearWaveLayer(*waveMarksLayer);
        }
    });
}

MainWindow::~MainWindow() {
    // Closing the window on its way out commits an open cell editor and moves the focus; no
    // handler may run on a window that is half taken down.
    for (QObject* control : std::initializer_list<QObject*>{
             boardWidthEdit, boardHeightEdit, nodeCountEdit, placeNodeEdit, connectionTable,
             finishPlacementButton, routeButton, schemeLayer, cursorLayer}) {
        // This cuts only the connections from the control to this window and leaves the control's
        // others alone.
        control->disconnect(this);
    }
    // The presentation view draws the window's layers.
    delete Presentation.data();
    // The views among the window's children follow the workbench: it goes last.
    bench_->setParent(nullptr);
    // Setting the parent again appends the bench to the end of the window's children, and Qt
    // deletes children in the order of that list.
    bench_->setParent(this);
    // The protocol's window reads the protocol, which goes with the window's children.
    bench_->Protocol.disconnect();
    delete ProtocolView;
    ProtocolView = nullptr;
}

void MainWindow::CreateControls() {
    // Made in this order, which is also the order they stack in.
    CreateBoardLayers();
    CreateSettingsPanel();
    // Names, descriptions and the tab order need both panels' controls to exist.
    DescribeControls();
}

void MainWindow::CreateBoardLayers() {
    boardPanel = new BoardPanel(this);
    boardPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    boardPanel->setLineWidth(1);
    boardPanel->setGeometry(280, 0, 457, 337);
    gridLayer = new ImageLayer(boardPanel);
    gridLayer->setGeometry(24, 8, 105, 105);
    // Stacked in the order made: the wave layer and the highlight lie over the grid and under the
    // scheme, the wave's marks over the scheme and under the cursor layer. They stay without a
    // picture, and so show nothing, until a wave or a highlight is shown.
    const auto seeThrough = [this] {
        auto* layer = new ImageLayer(boardPanel);
        layer->setGeometry(24, 8, 105, 105);
        layer->SetTransparent(true);
        layer->setAttribute(Qt::WA_TransparentForMouseEvents);
        return layer;
    };
    // The costs over the wave's tints, so that a costly region the wave goes around stays in
    // sight under the labels.
    waveLayer = seeThrough();
    costLayer = seeThrough();
    highlightLayer = seeThrough();
    schemeLayer = new ImageLayer(boardPanel);
    schemeLayer->setGeometry(24, 16, 105, 105);
    schemeLayer->SetTransparent(true);
    nodeRingLayer = seeThrough();
    waveMarksLayer = seeThrough();
    cursorLayer = new ImageLayer(boardPanel);
    cursorLayer->setGeometry(24, 24, 105, 105);
    cursorLayer->SetTransparent(true);
}

void MainWindow::CreateSettingsPanel() {
    settingsPanel = MakePanel(this);
    settingsPanel->setGeometry(0, 0, 281, 337);
    // One label holds both captions. The run of blanks sets the second one over the node count
    // field at x = 168, so a translation has to keep the gap.
    boardSizeLabel =
        MakeLabel(settingsPanel, tr("Размер печатной платы:         Количество узлов:"),
                  QRect(16, 16, 246, 13));
    placeNodeLabel = MakeLabel(settingsPanel, tr("Расположение точки №"), QRect(16, 64, 120, 13));
    finishPlacementButton = new FlatButton(settingsPanel);
    finishPlacementButton->setGeometry(144, 64, 41, 41);
    routeButton = new FlatButton(settingsPanel);
    routeButton->setGeometry(16, 288, 120, RouteButtonHeight);
    routeButton->setText(tr("Начать трассировку"));
    connectionTableLabel =
        MakeLabel(settingsPanel, tr("Таблица связей между узлами:"), QRect(16, 120, 161, 13));

    boardWidthEdit =
        MakeSpinEdit(settingsPanel, QRect(16, 32, 57, 22), MinBoardSide, MaxBoardSide, 3);
    boardHeightEdit =
        MakeSpinEdit(settingsPanel, QRect(80, 32, 57, 22), MinBoardSide, MaxBoardSide, 3);
    connectionTable = new StringGrid(settingsPanel);
    connectionTable->setGeometry(TableLeft, TableTop, 153, 137);
    connectionTable->SetCellSize(22);
    // The limit starts at MaxNodes and is narrowed to the node count by LayOutForNodeCount.
    placeNodeEdit = MakeSpinEdit(settingsPanel, QRect(16, 80, 97, 22), 1, MaxNodes, 1);
    nodeCountEdit =
        MakeSpinEdit(settingsPanel, QRect(168, 32, 97, 22), MinNodeCount, MaxNodeCount, 3);
    // Three nodes and the heading make four, in step with the node count field's starting value of
    // 3.
    connectionTable->SetColCount(4);
    connectionTable->SetRowCount(4);
}

void MainWindow::DescribeControls() {
    // What a screen reader says of each control.
    const struct {
        QWidget* control;
        const char* name;
        const char* description;
    } spoken[] = {
        {boardWidthEdit, QT_TR_NOOP("Столбцов на плате"),
         QT_TR_NOOP("Число столбцов сетки платы, от 2 до 15")},
        {boardHeightEdit, QT_TR_NOOP("Строк на плате"),
         QT_TR_NOOP("Число строк сетки платы, от 2 до 15")},
        {nodeCountEdit, QT_TR_NOOP("Количество узлов"),
         QT_TR_NOOP("Сколько узлов на плате, от 2 до 15")},
        {placeNodeEdit, QT_TR_NOOP("Размещаемый узел"),
         QT_TR_NOOP("Номер узла, который встанет на плату при следующем нажатии")},
        {finishPlacementButton, QT_TR_NOOP("Завершить расположение узлов"),
         QT_TR_NOOP("Закончить расстановку узлов; на плате — Ctrl+Enter")},
        {routeButton, QT_TR_NOOP("Начать трассировку"),
         QT_TR_NOOP("Проложить отмеченные в таблице соединения и показать, как идёт волна")},
        {connectionTable, QT_TR_NOOP("Таблица связей между узлами"),
         QT_TR_NOOP("Единица в строке a и столбце b: узлы a и b надо соединить")},
    };
    for (const auto& [control, name, description] : spoken) {
        control->setAccessibleName(tr(name));
        control->setAccessibleDescription(tr(description));
    }

    // Tests find the controls by these names.
    const std::pair<QObject*, const char*> names[] = {
        {settingsPanel, "settingsPanel"},
        {boardPanel, "boardPanel"},
        {gridLayer, "gridLayer"},
        {costLayer, "costLayer"},
        {waveLayer, "waveLayer"},
        {highlightLayer, "highlightLayer"},
        {schemeLayer, "schemeLayer"},
        {nodeRingLayer, "nodeRingLayer"},
        {waveMarksLayer, "waveMarksLayer"},
        {cursorLayer, "cursorLayer"},
        {boardSizeLabel, "boardSizeLabel"},
        {placeNodeLabel, "placeNodeLabel"},
        {connectionTableLabel, "connectionTableLabel"},
        {finishPlacementButton, "finishPlacementButton"},
        {routeButton, "routeButton"},
        {boardWidthEdit, "boardWidthEdit"},
        {boardHeightEdit, "boardHeightEdit"},
        {nodeCountEdit, "nodeCountEdit"},
        {placeNodeEdit, "placeNodeEdit"},
        {connectionTable, "connectionTable"},
    };
    for (const auto& [object, name] : names) {
        object->setObjectName(QLatin1String(name));
    }

    // Keyboard focus moves through the left panel's controls in this order.
    setTabOrder(boardWidthEdit, boardHeightEdit);
    setTabOrder(boardHeightEdit, connectionTable);
    setTabOrder(connectionTable, boardPanel);
    setTabOrder(boardPanel, placeNodeEdit);
    setTabOrder(placeNodeEdit, nodeCountEdit);
}

void MainWindow::BindEvents() {
    connect(boardWidthEdit, &SpinEdit::ValueChanged, this,
            bench_->Dialogs().Guarded([this] { BoardSizeChanged(); }));
    connect(boardHeightEdit, &SpinEdit::ValueChanged, this,
            bench_->Dialogs().Guarded([this] { BoardSizeChanged(); }));
    connect(nodeCountEdit, &SpinEdit::ValueChanged, this,
            bench_->Dialogs().Guarded([this] { NodeCountChanged(); }));
    connect(placeNodeEdit, &SpinEdit::ValueChanged, this, bench_->Dialogs().Guarded([this] {
        bench_->EditedBoard().SetPlaceIndex(placeNodeEdit->Value());
    }));
    connect(connectionTable, &StringGrid::CellEdited, this,
            bench_->Dialogs().Guarded([this](int column, int row, const QString&) {
                ConnectionCellEdited(column, row);
            }));
    connect(finishPlacementButton, &FlatButton::clicked, this,
            bench_->Dialogs().Guarded([this](bool) { FinishPlacement(); }));
    connect(routeButton, &FlatButton::clicked, this,
            bench_->Dialogs().Guarded([this](bool) { StartRouting(); }));
    connect(schemeLayer, &ImageLayer::DoubleClicked, this,
            bench_->Dialogs().Guarded([this] { SchemeDoubleClicked(); }));
    connect(cursorLayer, &ImageLayer::Clicked, this,
            bench_->Dialogs().Guarded([this] { PlaceNodeAtCursor(); }));
    connect(cursorLayer, &ImageLayer::PointerMoved, this,
            bench_->Dialogs().Guarded([this](int x, int y) { MoveCursorTo(x, y); }));
}

void MainWindow::ShowAtStart() {
    if (!shown_) {
        shown_ = true;
        bench_->Dialogs().RunGuarded([this] { PrepareFirstShow(); });
    }
    show();
    ShowProtocolIfItWasOpen(*ProtocolView);
}

void MainWindow::PrepareFirstShow() {
    FillConnectionTable(*connectionTable);
    RedrawGridForBoardSize();
    LayOutForNodeCount();
    // Turned on only after the first layout, so the size is set explicitly below; from here on
    // each change of the node count resizes the window through LayOutForNodeCount.
    autoSize_ = true;
    const MainWindowLayout layout = LayoutForNodeCount(NodeCount());
    setFixedSize(layout.clientWidth, layout.clientHeight);
    // One broken icon gives one error box: the splash may have reported it already.
    if (!IconAlreadyReported) {
        setWindowIcon(LoadIconFile(IconPath));
    }
    finishPlacementButton->LoadGlyph(ApplyGlyphPath);
    // Centred after the size is fixed, since the position depends on it.
    CentreOnDesktop(*this);
}

void MainWindow::EndProgram() {
    ExitProcess();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    // One question at a time; a run on its way out is not asked about again.
    if (closeAsked_ || closeRequested_) {
        return;
    }
    closeAsked_ = true;
    bool leave = false;
    bench_->Dialogs().RunGuarded([this, &leave] { leave = MayLeaveBoard(*bench_); });
    closeAsked_ = false;
    if (!leave) {
        return;
    }
    if (run_) {
        // The run ends at once, quietly; the program ends once it has.
        closeRequested_ = true;
        run_->Show().Close();
        return;
    }
    EndProgram();
}

RunShow* MainWindow::CurrentShow() const {
    return bench_->Show();
}

RunPlayer* MainWindow::CurrentPlayer() const {
    return run_ != nullptr ? run_->Show().Player() : nullptr;
}

void MainWindow::UpdateTitle() {
    const RunShow* show = CurrentShow();
    WindowTitleParts parts;
    parts.methodOrder = ChoiceTitle(Choice());
    parts.drawing = bench_->Drawing();
    parts.paused = show != nullptr && show->Paused();
    parts.fileName = bench_->FileTie.FileName();
    setWindowTitle(WindowTitle(parts));
    setWindowModified(!parts.fileName.isEmpty() &&
                      bench_->FileTie.Modified(DocumentFromWindow(*bench_)));
}

void MainWindow::BoardSizeChanged() {
    // The whole change is handed over as a function, so the history wraps both the model's new
    // size and the redrawing. Both fields are read, although one signal means that one of them
    // changed.
    History->Record(
        BoardSizeEdit(),
        [this] {
            bench_->EditedBoard().SetSize(boardWidthEdit->Value(), boardHeightEdit->Value());
            RedrawGridForBoardSize();
        },
        BoardHistory::Merge::BoardSize);
}

// Works through the fields, as if the user had typed, so the change is recorded. The two values
// arrive one after the other: going from 3 × 3 to 5 × 6 passes through 5 × 3.
void MainWindow::EditBoardSize(int width, int height) {
    boardWidthEdit->SetValue(width);
    boardHeightEdit->SetValue(height);
}

void MainWindow::EditNodeCount(int nodeCount) {
    nodeCountEdit->SetValue(nodeCount);
}

void MainWindow::ShowValues() {
    // Without the muting each value set below would come back through the handlers as an edit of
    // the user's and enter the history.
    const MutedSpinEdits muted(ValueEdits());
    boardWidthEdit->SetValue(Board().Width);
    boardHeightEdit->SetValue(Board().Height);
    nodeCountEdit->SetValue(Board().NodeCount);
    LayOutForNodeCount();
    // "Расположение точки №" may stand above its limit (the node count was lowered).
    placeNodeEdit->SetMaxValue(std::max(Board().NodeCount, Board().PlaceIndex));
    // With a place index of 5 and a node count of 3 the limit is first raised to 5, the 5 is set,
    // and the limit then returns to 3.
    placeNodeEdit->SetValue(Board().PlaceIndex);
    placeNodeEdit->SetMaxValue(Board().NodeCount);
    // Row and column 0 hold the headings and are left alone. The loops run to TableCells and not
    // to the node count, so cells outside the present table follow the model too.
    for (int c = 1; c < TableCells; ++c) {
        for (int r = 1; r < TableCells; ++r) {
            const QString text = QString::fromStdString(Board().Cell(c, r));
            if (connectionTable->Cell(c, r) != text) {
                connectionTable->SetCell(c, r, text);
            }
        }
    }
}

void MainWindow::ShowWholeBoard() {
    ShowValues();
    // Whatever a run or a double click left on the layers is gone.
    RedrawGridForBoardSize();
    pointerCell_ = GridPoint{};
    // Shown again where a run hid it, as a fresh window shows it.
    cursorLayer->setVisible(true);
    if (Board().PlacementDone == 1) {
        ShowPlacementFinished();
    } else {
        ShowPlacementOpen();
    }
    // Comes last, because the grid's redrawing above cleared the scheme layer.
    RedrawSchematic();
}

std::vector<SpinEdit*> MainWindow::ValueEdits() const {
    return {boardWidthEdit, boardHeightEdit, nodeCountEdit, placeNodeEdit};
}

std::vector<const PictureLayer*> MainWindow::PictureLayers() const {
    return {gridLayer, waveLayer, costLayer, schemeLayer, nodeRingLayer};
}

void MainWindow::DrawCrossingCosts() {
    BoardScene scene;
    scene.width = BoardWidth();
    scene.height = BoardHeight();
    AddCrossingCosts(scene, Board(), bench_->ShownLayer());
    if (scene.costs.empty() && scene.walls.empty()) {
        if (!costLayer->Picture().isNull()) {
            costLayer->ReleasePicture();
        }
        return;
    }
    scene.wallSpacing = WaveHatchSpacing(CellPitch());
    costLayer->SetLayerSize(QSize(LayerSide, LayerSide));
    costLayer->WritePixels([&scene](QImage& picture) {
        picture.fill(PaperColour);
        QPainter painter(&picture);
        PaintCrossingCosts(painter, scene,
                           ScaledLayers(scene.width, scene.height, QPointF(0, 0), 1.0));
        return picture.rect();
    });
}

void MainWindow::RedrawTracesForShownLayer() {
    if (Board().Layers != 2 || (CurrentShow() == nullptr && !endedScene_)) {
        return;
    }
    // A run's picture of a board of another size, which an edit has drawn over, stays away.
    const BoardScene scene = Scene();
    if (!scene.traces.empty() && scene.width == BoardWidth() && scene.height == BoardHeight()) {
        DrawRoutingPicture(*schemeLayer, scene, LayerPitch(scene.width, scene.height));
    }
}

// The result is in screen coordinates in both cases, and the presentation view goes first while it
// is visible.
QRect MainWindow::BoardOnScreen() const {
    if (Presentation && Presentation->isVisible()) {
        return Presentation->BoardOnScreen();
    }
    return QRect(boardPanel->mapToGlobal(QPoint(0, 0)), boardPanel->size());
}

std::vector<const ImageLayer*> MainWindow::ShownLayers() const {
    return {gridLayer,   waveLayer,     costLayer,      highlightLayer,
            schemeLayer, nodeRingLayer, waveMarksLayer, cursorLayer};
}

BoardScene MainWindow::Scene() const {
    return SceneOfWave(bench_->ShownLayer());
}

BoardScene MainWindow::SceneOfBothLayers() const {
    return SceneOfWave(0);
}

BoardScene MainWindow::SceneOfWave(int layer) const {
    BoardScene scene;
    if (const RunShow* show = CurrentShow()) {
        RunMoment moment = show->Moment();
        moment.waveStyle.layer = layer;
        scene = RunScene(routed_.width, routed_.height, Board().Nodes, routed_.nodeCount,
                         show->Records(), moment);
    } else if (endedScene_) {
        scene = *endedScene_;
        if (layer != 0) {
            KeepWaveOfLayer(scene, layer);
        }
    } else {
        scene = StartScene(BoardWidth(), BoardHeight(), Board().CellReader(), Board().NodeCount + 1,
                           Board().Nodes, Board().NodeCount);
        if (Board().PlacementDone == 0 && IsPlaced(pointerCell_) && !cursorLayer->isHidden()) {
            scene.cursor = pointerCell_;
        }
    }
    // The drawing's marker, where a view that draws the board elsewhere shows it too.
    if (bench_->Drawing() && !IsRouting() && IsPlaced(Drawing->Marker())) {
        scene.cursor = Drawing->Marker();
    }
    scene.highlight = highlight_;
    // The costs of the board as the window shows them, on the grid the picture stands on.
    BoardModel shown = Board();
    shown.Width = scene.width;
    shown.Height = scene.height;
    AddCrossingCosts(scene, shown, bench_->ShownLayer());
    AddNodeLayerRings(scene, shown);
    scene.fadedLayer = FadedLayerOf(Board().Layers, bench_->ShownLayer());
    scene.wallSpacing = WaveHatchSpacing(LayerPitch(scene.width, scene.height));
    if (Exercises != nullptr) {
        const ExerciseMarks& marks = Exercises->Marks();
        scene.framed = marks.framed;
        scene.marked = marks.marked;
        scene.marksLayer = marks.layer;
        for (const auto& [index, at] : marks.nodes) {
            scene.asked.push_back({index, at});
        }
    }
    return scene;
}

void MainWindow::PointerAt(int x, int y) {
    if (!Drawing->PointerFromView(x, y)) {
        MoveCursorTo(x, y);
    }
}

void MainWindow::ClickedAtPointer() {
    if (!Drawing->ClickFromView()) {
        PlaceNodeAtCursor();
    }
}

bool MainWindow::KeyPressed(int key, Qt::KeyboardModifiers modifiers) {
    return Drawing->HandleKey(key, modifiers) || Keyboard->HandleKey(key, modifiers);
}

// The run's keys count in this window while it is active, and in the presentation view while that
// is active and shows no box. Any other window, such as a message box, keeps its keys.
bool MainWindow::TakesRunKeys(const QWidget* window) const {
    if (window == this) {
        return isActiveWindow();
    }
    // A box open in the view takes its keys as a box of the window does.
    return Presentation && window == Presentation && Presentation->isActiveWindow() &&
           Presentation->BoxText().isEmpty();
}

void MainWindow::HighlightTrace(const std::vector<GridPoint>* path) {
    ClearWaveLayer(*highlightLayer);
    // A copy is kept for Scene, so the caller's path need not outlive the call; nullptr leaves an
    // empty path and a cleared layer.
    highlight_ = path != nullptr ? *path : std::vector<GridPoint>{};
    if (path != nullptr) {
        ClearLayer(*highlightLayer);
        DrawTraceHighlight(*highlightLayer, *path, CellPitch());
    }
}

void MainWindow::RedrawGridForBoardSize() {
    const int w = BoardWidth(), h = BoardHeight();
    // A size outside the limits never reaches here from the spin edits; draw nothing from one.
    if (w < MinBoardSide || w > MaxBoardSide || h < MinBoardSide || h > MaxBoardSide) {
        return;
    }
    ClearLayer(*gridLayer);
    gridLayer->Canvas().SetPenColour(GridColour);
    DrawGridLines(*gridLayer, 3, w, h, CellPitch());
    // What the layers above the grid hold was drawn for the former size, and at a new pitch it
    // would miss the crossings.
    ClearLayer(*schemeLayer);
    ClearLayer(*cursorLayer);
    ClearWaveLayer(*waveLayer);
    ClearWaveLayer(*waveMarksLayer);
    ClearWaveLayer(*highlightLayer);
}

void MainWindow::NodeCountChanged() {
    History->Record(
        NodeCountEdit(),
        [this] {
            bench_->EditedBoard().SetNodeCount(nodeCountEdit->Value());
            LayOutForNodeCount();
        },
        BoardHistory::Merge::NodeCount);
}

void MainWindow::LayOutForNodeCount() {
    const int n = NodeCount();
    if (n < MinNodeCount || n > MaxNodeCount) {
        return;
    }
    const MainWindowLayout layout = LayoutForNodeCount(n);
    connectionTable->SetColCount(n + 1);
    connectionTable->SetRowCount(n + 1);
    connectionTable->resize(layout.tableSide, layout.tableSide);

    boardPanel->move(layout.boardPanelLeft, 0);
    gridLayer->move(LayerMargin, LayerMargin);
    costLayer->move(gridLayer->pos());
    nodeRingLayer->move(gridLayer->pos());
    waveLayer->move(gridLayer->pos());
    highlightLayer->move(gridLayer->pos());
    schemeLayer->move(gridLayer->pos());
    waveMarksLayer->move(gridLayer->pos());
    cursorLayer->move(gridLayer->pos());
    settingsPanel->resize(layout.boardPanelLeft, BoardPanelSide);
    boardPanel->resize(BoardPanelSide, BoardPanelSide);
    routeButton->setGeometry(16, layout.routeButtonTop, layout.routeButtonWidth, RouteButtonHeight);
    // The layer switch of a two-layer board lies under the board, the window as much taller
    // where the left panel ends above it.
    int height = layout.clientHeight;
    if (LayerButtons != nullptr) {
        LayerButtons->PlaceUnder(boardPanel->geometry());
        if (!LayerButtons->isHidden()) {
            height = std::max(height, LayerButtons->geometry().bottom() + 1);
        }
    }
    settingsPanel->resize(layout.boardPanelLeft, height);
    placeNodeEdit->SetMaxValue(n);
    if (autoSize_) {
        setFixedSize(layout.clientWidth, height);
    }
}

void MainWindow::ConnectionCellEdited(int column, int row) {
    // The cell's text is read inside the recorded change, before the model's answer is written
    // back into the table. An edit at (2, 1) refreshes (2, 1) and (1, 2); on the diagonal the same
    // cell is written twice.
    History->Record(TableCellEdit(column, row), [this, column, row] {
        bench_->EditedBoard().WriteCell(column, row,
                                        connectionTable->Cell(column, row).toStdString());
        // The table shows what the model took: "0" or "1", in the cell and its mirror.
        for (const auto& [c, r] : {std::pair(column, row), std::pair(row, column)}) {
            connectionTable->SetCell(c, r, QString::fromStdString(Board().Cell(c, r)));
        }
        RedrawSchematic();
    });
}

void MainWindow::SchemeDoubleClicked() {
    RedrawSchematic();
}

void MainWindow::RedrawSchematic() {
    // The scheme layer shows the edited board again, so the ended run's scene is dropped and Scene
    // describes the same picture.
    endedScene_.reset();
    DrawSchematic(*schemeLayer, Board());
}

void MainWindow::MoveCursorTo(int x, int y) {
    if (Board().PlacementDone == 1 || bench_->Drawing()) {
        return;
    }
    const GridPoint cell = SnapToCell(x, y, CellPitch(), BoardWidth(), BoardHeight());
    if (cell == pointerCell_) {
        return;
    }
    pointerCell_ = cell;
    DrawCursorMarker(*cursorLayer, cell, CellPitch());
    Keyboard->Describe();
}

void MainWindow::PlaceNodeAtCursor() {
    if (Board().PlacementDone == 1 || !IsPlaced(pointerCell_) || bench_->Drawing()) {
        return;
    }
    // The board may have shrunk under a resting pointer: the model places on the crossing nearest
    // to it.
    const int index = std::clamp(PlaceIndex(), 1, MaxNodes);
    const GridPoint cell = pointerCell_;
    History->Record(PlaceNodeEdit(index), [this, cell] {
        if (bench_->EditedBoard().PlaceNodeAt(cell)) {
            const MutedSpinEdits muted(ValueEdits());
            placeNodeEdit->SetValue(Board().PlaceIndex);
            RedrawSchematic();
        }
    });
}

void MainWindow::FinishPlacement() {
    if (!AllNodesPlaced(Board().Nodes, NodeCount())) {
        bench_->Dialogs().ShowMessage(tr("Не все узлы размещены!"));
        return;
    }
    History->Record(FinishPlacementEdit(), [this] {
        bench_->EditedBoard().FinishPlacement();
        ShowPlacementFinished();
    });
}

void MainWindow::ShowPlacementFinished() {
    // With a step of 0 the arrows leave the value as it is, while the fields stay enabled;
    // ShowPlacementOpen sets the step back to 1.
    nodeCountEdit->SetIncrement(0);
    placeNodeEdit->SetIncrement(0);
    finishPlacementButton->setEnabled(false);
    FillLayerWhite(*cursorLayer);
    Canvas& canvas = cursorLayer->Canvas();
    canvas.DrawLine(QPoint(0, 0), QPoint(1, 1));
}

void MainWindow::ShowPlacementOpen() {
    nodeCountEdit->SetIncrement(1);
    placeNodeEdit->SetIncrement(1);
    finishPlacementButton->setEnabled(true);
    cursorLayer->setVisible(true);
}

void MainWindow::PlaceAgain() {
    if (IsRouting()) {
        return;
    }
    // Placement again, and no drawing.
    bench_->SetDrawing(false);
    History->Record(PlaceAgainEdit(), [this] {
        bench_->EditedBoard().ReopenPlacement();
        StartPlacingAgain();
    });
}

// The picture's half of reopening the placement: the model has been reopened by the caller, and
// its place index is read from it here. As the pointer's crossing is forgotten, a click places a
// node only after the pointer has moved.
void MainWindow::StartPlacingAgain() {
    ShowPlacementOpen();
    {
        const MutedSpinEdits muted(ValueEdits());
        placeNodeEdit->SetValue(Board().PlaceIndex);
    }
    // The marker comes with the next move of the pointer.
    pointerCell_ = GridPoint{};
    FillLayerWhite(*cursorLayer);
    cursorLayer->ShowWhole();
    RedrawSchematic();
}

void MainWindow::StartRouting() {
    // One run at a time: the button stays clickable while a run shows its steps.
    if (run_) {
        return;
    }
    // The board as the run takes it, copied from the controls now: what is edited during the run
    // changes the picture, never the routing.
    const int n = NodeCount();
    const RunBoard input = RunBoardOf(Board(), Choice());
    if (!ChoiceApplies(input.choice, input.board)) {
        bench_->Dialogs().ShowMessage(NotApplicableText(input.choice));
        return;
    }
    closeRequested_ = false;
    cursorLayer->setVisible(false);
    endedRun_.reset();
    routed_ = input.board;
    endedScene_.reset();

    run_ = std::make_unique<WindowRun>(*bench_, *schemeLayer, WaveLayers{waveLayer, waveMarksLayer},
                                       *boardPanel, n, Presentation);
    run_->Show().SetObserver(&bench_->Protocol);
    if (Exercises->On()) {
        run_->Show().SetExercise(Exercises);
    }
    run_->Show().WhenEnded([this](RunPlayer::Ending) { RunEnded(); });
    bench_->StartRun(run_->Show());
    try {
        // Draws the start picture, routes and returns; the window's clock shows the rest.
        run_->Show().Start(input);
    } catch (...) {
        run_.reset();
        bench_->EndRun();
        throw;
    }
}

void MainWindow::RunEnded() {
    // Called from inside the run: it is let go after its calls have returned.
    endedRun_ = std::move(run_);
    if (endedRun_) {
        // Both layers' waves, each with its layer: Scene() keeps the one shown.
        RunMoment moment = endedRun_->Show().Moment();
        moment.waveStyle.layer = 0;
        endedScene_ = RunScene(routed_.width, routed_.height, Board().Nodes, routed_.nodeCount,
                               endedRun_->Show().Records(), moment);
    }
    QMetaObject::invokeMethod(
        this, [this] { endedRun_.reset(); }, Qt::QueuedConnection);
    bench_->EndRun();
    if (closeRequested_) {
        ExitProcess();
    }
}

}  // namespace wt
