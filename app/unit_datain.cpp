/*
 * Builds the main window, where the user sets the board size and node count, places nodes, fills
 * the connection table and starts a routing run. Changes to the board go to History->Record
 * together with a closure that changes the state and redraws the affected layers.
 * SpeedButton2Click copies the board into a RunBoard and keeps the run on its own stack; events
 * handled meanwhile find it through routing_ and run_. Controls must exist before their events are
 * bound, and the context menu before the Install functions add to it. Closing the window is turned
 * into a call of ExitProcess, put off while a run is in progress.
 */
#include "app/unit_datain.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <algorithm>

#include "app/board_document_window.h"
#include "app/board_file_actions.h"
#include "app/board_history.h"
#include "app/board_picture_actions.h"
#include "app/comparison_window.h"
#include "app/help_window.h"
#include "app/protocol_window.h"
#include "app/routing_choice_actions.h"
#include "app/run_controls.h"
#include "app/unit_logo.h"
#include "app/wave_view_actions.h"
#include "app/window_run_host.h"
#include "app/window_title.h"
#include "board_view/board_view.h"
#include "editor/connection_table.h"
#include "editor/placement.h"
#include "editor/schematic.h"
#include "routing_run/routing_choice_texts.h"
#include "routing_run/routing_run.h"
#include "routing_run/wave_view.h"
#include "toolkit/application.h"
#include "toolkit/colors.h"

namespace wt {

// Null until start-up has made the window; the splash tests it before handing over.
TForm_DataIn* Form_DataIn = nullptr;

namespace {

constexpr int TableLeft = 16;
constexpr int TableTop = 136;
constexpr int Button2Height = 41;
constexpr int LayerMargin = 10;
constexpr int Panel2Side = LayerSide + 2 * LayerMargin;

// The labels and controls are laid out for the metrics of the board's label font.
QFont WindowFont() {
    // Replaces only the style strategy of the canvas's font, so the controls keep the family and
    // size used for text on the board.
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

// The limits are set before the value, so the value is never measured against a range left from
// the edit's defaults.
SpinEdit* MakeSpinEdit(QWidget* parent, QRect geometry, int min, int max, int value) {
    auto* edit = new SpinEdit(parent);
    edit->setGeometry(geometry);
    edit->SetMinValue(min);
    edit->SetMaxValue(max);
    edit->SetValue(value);
    return edit;
}

}  // namespace

// Works out all sizes that depend on the node count, without touching a control. Up to 9 nodes the
// right panel stays at 280; from 10 on it moves with the table. For n = 3 the table is 96 wide and
// ends at 112, so panel2Left is 280 and the button lies at 242. For n = 10 the table is 257 wide
// and ends at 273, so panel2Left is 293.
DataInLayout LayoutForNodeCount(int n) {
    DataInLayout layout;
    // Equals 23 * (n + 1) + 4: n + 1 columns of 22 pixels with one more pixel each, and four to
    // spare.
    layout.tableSide = 23 * n + 27;
    const int tableRight = TableLeft + layout.tableSide;
    layout.panel2Left = (tableRight + 10 < 270) ? 280 : tableRight + 20;
    layout.button2Top = TableTop + layout.tableSide + 10;
    // The button is as wide as the table from 5 nodes on (142); with 4 the table is only 119 wide
    // and the minimum of 120 applies.
    layout.button2Width = std::max(layout.tableSide, 120);
    layout.panel1Height = Panel2Side;
    // The left panel is at least as high as the right one, and grows when the button's lower edge
    // plus 20 pixels would pass its end.
    if (layout.button2Top + Button2Height + 20 > layout.panel1Height) {
        layout.panel1Height = layout.button2Top + Button2Height + 20;
    }
    layout.clientWidth = layout.panel2Left + Panel2Side;
    layout.clientHeight = std::max(Panel2Side, layout.panel1Height);
    return layout;
}

TForm_DataIn::TForm_DataIn(QWidget* parent) : QWidget(parent), tracePauseMs_(TraceStepPauseMs) {
    // QCoreApplication::exit only tells the event loop to return, so the code after a call of
    // ExitProcess still runs. Start-up turns off quitting with the last window, which makes this
    // the way the program ends.
    ExitProcess = [] { QCoreApplication::exit(0); };
    setWindowTitle(ApplicationCaption);
    setFont(WindowFont());
    move(228, 154);
    resize(870, 640);
    CreateControls();
    BindEvents();
    // Needed before the Install calls, which add their entries to it; the order of those calls is
    // the order of the entries.
    ContextMenu = new BoardMenu(*this, *Panel2);
    InstallBoardFileActions(*this);
    InstallBoardPictureActions(*this);
    ContextMenu->AddSeparator();
    InstallBoardHistory(*this);
    PlaceAgainAction =
        ContextMenu->AddAction(QStringLiteral("Расставить узлы заново"), QKeySequence(),
                               BoardMenu::DuringRun::Disabled, [this] { PlaceAgainClick(); });
    InstallWaveViewActions(*this);
    InstallProtocolActions(*this);
    InstallRunControls(*this);
    InstallRoutingChoiceActions(*this);
    InstallComparison(*this);
    // Help comes last in the board's menu.
    InstallHelp(*this);
}

TForm_DataIn::~TForm_DataIn() {
    // Closing the window on its way out commits an open cell editor and moves the focus; no
    // handler may run on a window that is half taken down.
    for (SpinEdit* edit : {CSpinEdit1, CSpinEdit2, CSpinEdit3, CSpinEdit4}) {
        edit->OnChange = nullptr;
    }
    StringGrid1->OnSetEditText = nullptr;
    SpeedButton1->OnClick = nullptr;
    SpeedButton2->OnClick = nullptr;
    Image2->OnDblClick = nullptr;
    Image3->OnClick = nullptr;
    Image3->OnMouseMove = nullptr;
    // The protocol's window reads the protocol, which goes before the window's children.
    Protocol.OnChanged = nullptr;
    delete ProtocolView;
    ProtocolView = nullptr;
}

void TForm_DataIn::CreateControls() {
    Panel2 = MakePanel(this);
    // This and the other starting positions in the right panel hold only until LayOutForNodeCount
    // puts the panel and its layers in place.
    Panel2->setGeometry(280, 0, 457, 337);
    Image1 = new ImageLayer(Panel2);
    Image1->setGeometry(24, 8, 105, 105);
    // Stacked in the order made: the wave layer and the highlight lie over the grid and under the
    // scheme, the wave's marks over the scheme and under the cursor layer. They stay without a
    // picture, and so show nothing, until a wave or a highlight is shown.
    const auto seeThrough = [this] {
        auto* layer = new ImageLayer(Panel2);
        layer->setGeometry(24, 8, 105, 105);
        layer->SetTransparent(true);
        // Without this the layers above the scheme would take clicks and pointer moves meant for
        // the layer beneath.
        layer->setAttribute(Qt::WA_TransparentForMouseEvents);
        return layer;
    };
    WaveLayer = seeThrough();
    HighlightLayer = seeThrough();
    Image2 = new ImageLayer(Panel2);
    Image2->setGeometry(24, 16, 105, 105);
    Image2->SetTransparent(true);
    WaveMarksLayer = seeThrough();
    // Made last and so on top: while it is visible it receives the pointer, and placing nodes
    // works through it. Image2 can take double-clicks once a run has hidden it.
    Image3 = new ImageLayer(Panel2);
    Image3->setGeometry(24, 24, 105, 105);
    Image3->SetTransparent(true);

    Panel1 = MakePanel(this);
    Panel1->setGeometry(0, 0, 281, 337);
    Label1 = MakeLabel(Panel1, QStringLiteral("Размер печатной платы:         Количество узлов:"),
                       QRect(16, 16, 246, 13));
    Label2 = MakeLabel(Panel1, QStringLiteral("Расположение точки №"), QRect(16, 64, 120, 13));
    SpeedButton1 = new FlatButton(Panel1);
    SpeedButton1->setGeometry(144, 64, 41, 41);
    SpeedButton1->setAccessibleName(QStringLiteral("Завершить расположение узлов"));
    SpeedButton2 = new FlatButton(Panel1);
    SpeedButton2->setGeometry(16, 288, 120, Button2Height);
    SpeedButton2->setText(QStringLiteral("Начать трассировку"));
    Label3 =
        MakeLabel(Panel1, QStringLiteral("Таблица связей между узлами:"), QRect(16, 120, 161, 13));

    CSpinEdit1 = MakeSpinEdit(Panel1, QRect(16, 32, 57, 22), MinBoardSide, MaxBoardSide, 3);
    CSpinEdit2 = MakeSpinEdit(Panel1, QRect(80, 32, 57, 22), MinBoardSide, MaxBoardSide, 3);
    StringGrid1 = new StringGrid(Panel1);
    StringGrid1->setGeometry(TableLeft, TableTop, 153, 137);
    StringGrid1->SetCellSize(22);
    CSpinEdit4 = MakeSpinEdit(Panel1, QRect(16, 80, 97, 22), 1, MaxNodes, 1);
    CSpinEdit3 = MakeSpinEdit(Panel1, QRect(168, 32, 97, 22), MinNodeCount, MaxNodeCount, 3);
    // One column and one row more than the three nodes the node count starts with.
    StringGrid1->SetColCount(4);
    StringGrid1->SetRowCount(4);

    // Keyboard focus moves through the left panel's controls in this order.
    setTabOrder(CSpinEdit1, CSpinEdit2);
    setTabOrder(CSpinEdit2, StringGrid1);
    setTabOrder(StringGrid1, CSpinEdit4);
    setTabOrder(CSpinEdit4, CSpinEdit3);
}

void TForm_DataIn::BindEvents() {
    CSpinEdit1->OnChange = Guarded([this] { CSpinEdit1Change(); });
    // Width and height share one handler, since the redraw reads both sizes again.
    CSpinEdit2->OnChange = Guarded([this] { CSpinEdit1Change(); });
    CSpinEdit3->OnChange = Guarded([this] { CSpinEdit3Change(); });
    StringGrid1->OnSetEditText = Guarded(
        [this](int column, int row, const QString&) { StringGrid1SetEditText(column, row); });
    SpeedButton1->OnClick = Guarded([this] { SpeedButton1Click(); });
    SpeedButton2->OnClick = Guarded([this] { SpeedButton2Click(); });
    Image2->OnDblClick = Guarded([this] { Image2DblClick(); });
    Image3->OnClick = Guarded([this] { Image3Click(); });
    Image3->OnMouseMove = Guarded([this](int x, int y) { Image3MouseMove(x, y); });
}

void TForm_DataIn::ShowForm() {
    if (!shown_) {
        // Set before the preparation, so a later call does not repeat it even if it was cut short
        // by an error.
        shown_ = true;
        RunGuarded([this] { FormShow(); });
    }
    show();
    ShowProtocolIfItWasOpen(*this);
}

void TForm_DataIn::FormShow() {
    FillConnectionTable(*StringGrid1);
    RedrawGridForBoardSize();
    LayOutForNodeCount();
    // Until now LayOutForNodeCount only placed the controls; from here on each accepted change of
    // the node count also refits the window.
    autoSize_ = true;
    const DataInLayout layout = LayoutForNodeCount(NodeCount());
    setFixedSize(layout.clientWidth, layout.clientHeight);
    // One broken icon gives one error box: the splash may have reported it already.
    const bool reportedBySplash = Form_Logo != nullptr && Form_Logo->IconFailed();
    if (!IconAlreadyReported && !reportedBySplash) {
        setWindowIcon(LoadIconFile(IconPath));
    }
    SpeedButton1->LoadGlyph(ApplyGlyphPath);
    // Comes after the fixed size is set, so that the window is centred at its final size.
    CentreOnDesktop(*this);
}

void TForm_DataIn::FormClose() {
    ExitProcess();
}

// The event is always ignored, so Qt never closes the window itself; leaving goes through
// ExitProcess. A close during a run only leaves a request, because the run is still on the call
// stack below this handler.
void TForm_DataIn::closeEvent(QCloseEvent* event) {
    event->ignore();
    // One question at a time; a run on its way out is not asked about again.
    if (closeAsked_ || closeRequested_) {
        return;
    }
    closeAsked_ = true;
    // Stays false if the question fails with an error, which keeps the window open.
    bool leave = false;
    RunGuarded([this, &leave] { leave = MayLeaveBoard(*this); });
    closeAsked_ = false;
    if (!leave) {
        return;
    }
    // Tested after the question, not before, since a run may have ended while the question was on
    // screen.
    if (routing_) {
        // The run ends at its next event pump; the program ends once it has.
        closeRequested_ = true;
        if (RunPlayer* player = CurrentPlayer()) {
            player->Close();
        }
        return;
    }
    FormClose();
}

// A run takes its own copy of the choice when it starts, so a change made meanwhile counts from
// the next run.
void TForm_DataIn::SetChoice(const RoutingChoice& choice) {
    choice_ = choice;
    UpdateTitle();
}

// Null when no run is in progress. The run is a local of SpeedButton2Click, so callers fetch the
// player each time and must not keep it.
RunPlayer* TForm_DataIn::CurrentPlayer() const {
    return run_ != nullptr ? run_->Player() : nullptr;
}

void TForm_DataIn::UpdateTitle() {
    const RunPlayer* player = CurrentPlayer();
    WindowTitleParts parts;
    parts.methodOrder = ChoiceTitle(choice_);
    parts.paused = player != nullptr && player->Paused();
    parts.fileName = FileTie.FileName();
    setWindowTitle(WindowTitle(parts));
    // A board tied to no file is never marked as changed; with an empty name the document is not
    // even built for the comparison.
    setWindowModified(!parts.fileName.isEmpty() && FileTie.Modified(DocumentFromWindow(*this)));
}

void TForm_DataIn::CSpinEdit1Change() {
    History->Record(BoardSizeEdit(), [this] { RedrawGridForBoardSize(); });
}

void TForm_DataIn::RedrawGridForBoardSize() {
    const int w = BoardWidth(), h = BoardHeight();
    // A size outside the limits never reaches here from the spin edits; draw nothing from one.
    if (w < MinBoardSide || w > MaxBoardSide || h < MinBoardSide || h > MaxBoardSide) {
        return;
    }
    ClearLayer(*Image1);
    // Sets the pitch for the new size, which the grid lines below and later drawing and snapping
    // read; drawing first would use the old pitch.
    Board.ApplyPitchRule(w, h);
    Image1->Canvas().Pen.Color = clGray;
    DrawGridLines(*Image1, 3, w, h, Board.CellPitch);
    // What the other layers show was drawn for the old size and pitch. The node positions in Board
    // are kept; the scheme stays blank until something calls RedrawSchematic.
    ClearLayer(*Image2);
    ClearLayer(*Image3);
    ClearWaveLayer(*WaveLayer);
    ClearWaveLayer(*WaveMarksLayer);
    ClearWaveLayer(*HighlightLayer);
}

void TForm_DataIn::CSpinEdit3Change() {
    History->Record(NodeCountEdit(), [this] { LayOutForNodeCount(); });
}

void TForm_DataIn::LayOutForNodeCount() {
    const int n = NodeCount();
    if (n < MinNodeCount || n > MaxNodeCount) {
        return;
    }
    const DataInLayout layout = LayoutForNodeCount(n);
    // The table has one row and column more than there are nodes: 5 nodes give 6 by 6 cells in a
    // square of 142 pixels.
    StringGrid1->SetColCount(n + 1);
    StringGrid1->SetRowCount(n + 1);
    StringGrid1->resize(layout.tableSide, layout.tableSide);

    Panel2->move(layout.panel2Left, 0);
    Image1->move(LayerMargin, LayerMargin);
    // Every layer shares the grid's origin, so that the same coordinates mean the same crossing on
    // all of them.
    WaveLayer->move(Image1->pos());
    HighlightLayer->move(Image1->pos());
    Image2->move(Image1->pos());
    WaveMarksLayer->move(Image1->pos());
    Image3->move(Image1->pos());
    Panel1->resize(layout.panel2Left, Panel2Side);
    Panel2->resize(Panel2Side, Panel2Side);
    SpeedButton2->setGeometry(16, layout.button2Top, layout.button2Width, Button2Height);
    Panel1->resize(layout.panel2Left, layout.panel1Height);
    // Keeps the number of the node to be placed within the nodes in use.
    CSpinEdit4->SetMaxValue(n);
    if (autoSize_) {
        setFixedSize(layout.clientWidth, layout.clientHeight);
    }
}

void TForm_DataIn::StringGrid1SetEditText(int column, int row) {
    // The edit is applied to the table first, because the scheme is drawn from the table's
    // contents.
    History->Record(TableCellEdit(column, row), [this, column, row] {
        ApplyConnectionEdit(*StringGrid1, column, row);
        RedrawSchematic();
    });
}

void TForm_DataIn::Image2DblClick() {
    RedrawSchematic();
}

void TForm_DataIn::RedrawSchematic() {
    DrawSchematic(*Image2, *StringGrid1, Board.Nodes, NodeCount(), Board.CellPitch);
}

// Remembers the crossing under the pointer for Image3Click, which is given no coordinates. Nothing
// is drawn while the pointer stays at the same crossing, or once placement is finished.
void TForm_DataIn::Image3MouseMove(int x, int y) {
    if (Board.PlacementDone == 1 || Board.CellPitch <= 0) {
        return;
    }
    const GridPoint cell = SnapToCell(x, y, Board.CellPitch, BoardWidth(), BoardHeight());
    if (cell == Board.CursorCell) {
        return;
    }
    Board.CursorCell = cell;
    DrawCursorMarker(*Image3, cell, Board.CellPitch);
}

void TForm_DataIn::Image3Click() {
    // After StartPlacingAgain the cursor cell is unset, so a click does nothing until the pointer
    // has moved.
    if (Board.PlacementDone == 1 || !IsPlaced(Board.CursorCell)) {
        return;
    }
    // The board may have shrunk under a resting pointer: place on the crossing nearest to it.
    const GridPoint cell = BringIntoBoard(Board.CursorCell, BoardWidth(), BoardHeight());
    if (IsHeldByNodeInUse(Board.Nodes, NodeCount(), cell)) {
        return;
    }
    // Kept within 1 to MaxNodes, so that index - 1 is a valid subscript: node 1 goes to Nodes[0].
    // The closure holds a copy, as it moves CSpinEdit4 on itself.
    const int index = std::clamp(PlaceIndex(), 1, MaxNodes);
    History->Record(PlaceNodeEdit(index), [this, index, cell] {
        Board.Nodes[index - 1] = cell;
        CSpinEdit4->SetValue(NextPlaceIndex(index, CSpinEdit4->MaxValue()));
        RedrawSchematic();
    });
}

void TForm_DataIn::SpeedButton1Click() {
    if (!AllNodesPlaced(Board.Nodes, NodeCount())) {
        ShowMessage(QStringLiteral("Не все узлы размещены!"));
        return;
    }
    // Locks placement: an increment of 0 stops the two edits from stepping, and PlacementDone
    // makes the pointer handlers of Image3 return at once. StartPlacingAgain reverses each of
    // these.
    History->Record(FinishPlacementEdit(), [this] {
        CSpinEdit3->SetIncrement(0);
        CSpinEdit4->SetIncrement(0);
        SpeedButton1->setEnabled(false);
        Board.PlacementDone = 1;
        FillLayerWhite(*Image3);
        Canvas& canvas = Image3->Canvas();
        canvas.MoveTo(0, 0);
        canvas.LineTo(1, 1);
    });
}

void TForm_DataIn::PlaceAgainClick() {
    if (routing_) {
        return;
    }
    History->Record(PlaceAgainEdit(), [this] { StartPlacingAgain(); });
}

// Reopens placement without clearing the nodes: they keep their positions and are drawn again, and
// numbering restarts at node 1.
void TForm_DataIn::StartPlacingAgain() {
    CSpinEdit3->SetIncrement(1);
    CSpinEdit4->SetIncrement(1);
    SpeedButton1->setEnabled(true);
    Board.PlacementDone = 0;
    CSpinEdit4->SetValue(1);
    // The marker comes with the next move of the pointer.
    Board.CursorCell = GridPoint{};
    FillLayerWhite(*Image3);
    Image3->ShowWhole();
    // A run hides this layer and does not bring it back; without this line the pointer could not
    // place nodes after a run.
    Image3->setVisible(true);
    RedrawSchematic();
}

void TForm_DataIn::SpeedButton2Click() {
    // One run at a time: the button stays clickable while a run shows its steps.
    if (routing_) {
        return;
    }
    // Set before the run handles any events, so that a second click, a close or a menu entry
    // meanwhile sees that a run is in progress.
    routing_ = true;
    closeRequested_ = false;
    ContextMenu->SetRunning(true);
    Image3->setVisible(false);

    // The board as the run takes it, copied from the controls now: what is edited during the run
    // changes the picture, never the routing.
    const int n = NodeCount();
    RunBoard input;
    input.board.width = BoardWidth();
    input.board.height = BoardHeight();
    input.board.nodes = Board.Nodes;
    input.board.nodeCount = n;
    input.board.wanted = WantedPairs(n, ConnectionCellReader(*StringGrid1));
    input.cell = ConnectionCellReader(*StringGrid1);
    input.tableSide = StringGrid1->RowCount();
    input.choice = choice_;
    OrderConnections(RouteList, n, Board.Nodes, input.board.wanted);

    // Painter and host are declared before the run that uses them, so they are destroyed after it.
    RecordPainter painter(*Image2, WaveLayers{WaveLayer, WaveMarksLayer}, Board, n,
                          MarkerRedrawing::Every);
    WindowRunHost host(*this);
    // Saves the scheme layer's own picture and leaves the image passed by the run unused.
    RoutingRun run(painter, &host, RunPictures{.save = [this](const QImage&, const QString& path) {
                       Image2->SaveToFile(path);
                   }});
    run.SetObserver(&Protocol);
    // Resets the window's run state on every way out, an exception included. It is declared after
    // the run and so destroyed before it, which means run_ is null before the object it points to
    // goes.
    struct RunningFlag {
        TForm_DataIn& form;
        ~RunningFlag() {
            EmptyRouteList(form.RouteList);
            form.run_ = nullptr;
            form.routing_ = false;
            form.ContextMenu->SetRunning(false);
            form.Controls->SetRunning(false);
        }
    } running{*this};
    run_ = &run;
    Controls->SetRunning(true);
    run.Run(input);
    // A close accepted during the run takes effect here, once the run has returned.
    if (closeRequested_) {
        ExitProcess();
    }
}

// Switching off tells a player in progress first, then wipes what is already drawn. Switching on
// draws nothing by itself. The highlight layer is left alone either way.
void TForm_DataIn::SetWaveShown(bool shown) {
    waveShown_ = shown;
    if (!shown) {
        if (RunPlayer* player = CurrentPlayer()) {
            player->WaveSwitchedOff();
        }
        ClearWaveLayer(*WaveLayer);
        ClearWaveLayer(*WaveMarksLayer);
    }
}

}  // namespace wt
