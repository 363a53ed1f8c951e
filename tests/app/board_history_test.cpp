// Undo and redo of the window's edits, each putting the window back exactly as it was (values,
// table, layout, the layers' pixels), and placing the nodes again after a run.
#include <malloc.h>

#include <QAction>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>

#include "app/board_document_window.h"
#include "app/board_file_actions.h"
#include "app/board_history.h"
#include "app/wave_view_actions.h"
#include "board_file/board_file_writer.h"
#include "drawing/colors.h"
#include "tests/support/window_fixture.h"

namespace wt::testing {
namespace {

// What of the window undo puts back beyond the board: where the controls lie for the node count.
struct Layout {
    QSize window;
    QRect table;
    QRect routeButton;
    QRect panel2;
    int columns = 0;
    friend bool operator==(const Layout&, const Layout&) = default;

    static Layout Of(const MainWindow& form) {
        return {form.size(), Parts(form).connectionTable->geometry(),
                Parts(form).routeButton->geometry(), Parts(form).boardPanel->geometry(),
                Parts(form).connectionTable->ColCount()};
    }
};

// The board and how the window's controls show it: the model's values, the limit of "Расположение
// точки №", the spin edits' steps (0 once placement is finished), the finishing button, the cursor
// layer shown and the table's node cells.
struct WindowState {
    BoardModel board;
    int placeMax = 0;
    int nodeCountIncrement = 0;
    int placeIncrement = 0;
    bool finishEnabled = false;
    bool cursorLayerShown = false;
    QStringList table;
    friend bool operator==(const WindowState&, const WindowState&) = default;

    static WindowState Of(const MainWindow& form) {
        const auto& parts = Parts(form);
        WindowState state{form.Board(),
                          parts.placeNodeEdit->MaxValue(),
                          parts.nodeCountEdit->Increment(),
                          parts.placeNodeEdit->Increment(),
                          parts.finishPlacementButton->isEnabled(),
                          !parts.cursorLayer->isHidden(),
                          {}};
        for (int c = 1; c < TableCells; ++c) {
            for (int r = 1; r < TableCells; ++r) {
                state.table.append(parts.connectionTable->Cell(c, r));
            }
        }
        return state;
    }
    // As a board opened from a file shows it: the cursor layer shown, also where a run hid it.
    WindowState AsOpened() const {
        WindowState opened = *this;
        opened.cursorLayerShown = true;
        return opened;
    }
};

// The fields in which two states differ, for failure messages.
std::string Differences(const WindowState& a, const WindowState& b) {
    std::string out;
    const auto field = [&out](bool same, const char* name) {
        if (!same) {
            out += std::string(out.empty() ? "" : ", ") + name;
        }
    };
    field(a.board.Width == b.board.Width && a.board.Height == b.board.Height, "board size");
    field(a.board.NodeCount == b.board.NodeCount, "node count");
    field(a.board.PlaceIndex == b.board.PlaceIndex && a.placeMax == b.placeMax, "place index");
    field(a.nodeCountIncrement == b.nodeCountIncrement && a.placeIncrement == b.placeIncrement,
          "increments");
    field(a.board.Nodes == b.board.Nodes, "nodes");
    field(a.board.PlacementDone == b.board.PlacementDone && a.finishEnabled == b.finishEnabled,
          "placement");
    field(a.cursorLayerShown == b.cursorLayerShown, "cursor layer shown");
    field(a.board.Connected == b.board.Connected && a.table == b.table, "table");
    return out;
}

#define EXPECT_SAME_BOARD(a, b) EXPECT_TRUE((a) == (b)) << Differences((a), (b))

// The pixels of the board's six layers, bottom to top; a layer with no picture reads as white, as
// a see-through layer shows white.
struct BoardPictures {
    std::vector<QImage> layers;
    friend bool operator==(const BoardPictures&, const BoardPictures&) = default;

    static BoardPictures Of(const MainWindow& form) {
        BoardPictures pictures;
        for (const ImageLayer* layer :
             {Parts(form).gridLayer, Parts(form).waveLayer, Parts(form).highlightLayer,
              Parts(form).schemeLayer, Parts(form).waveMarksLayer, Parts(form).cursorLayer}) {
            QImage pixels(LayerSide, LayerSide, QImage::Format_RGB32);
            pixels.fill(PaperColour);
            if (!layer->Picture().isNull()) {
                pixels = layer->Picture().convertToFormat(QImage::Format_RGB32);
            }
            pictures.layers.push_back(pixels);
        }
        return pictures;
    }
};

// The layers that differ, for failure messages.
std::string Differences(const BoardPictures& a, const BoardPictures& b) {
    static const char* const names[] = {"grid",   "wave",       "highlight",
                                        "scheme", "wave marks", "cursor"};
    std::string out;
    for (size_t i = 0; i < a.layers.size() && i < b.layers.size(); ++i) {
        if (a.layers[i] != b.layers[i]) {
            out += std::string(out.empty() ? "" : ", ") + names[i];
        }
    }
    return out.empty() ? "none" : out;
}

class BoardHistoryTest : public WindowFixture {
public:
    using WindowFixture::ClickCrossing;
    using WindowFixture::Connect;
    using WindowFixture::PlaceNodes;

    BoardHistory& History() { return *form->History; }
    void PointAt(GridPoint cell) { MovePointer(Parts(*form).cursorLayer, PixelOf(cell)); }
    void ClickHere(GridPoint cell) {
        QTest::mouseClick(Parts(*form).cursorLayer, Qt::LeftButton, {}, PixelOf(cell));
    }
    void Route() { PressRoute(); }
    QString BoardPath(const QString& name) const { return boards.filePath(name); }

    // The board in the window written to a file and opened in a fresh window: what `look` sees
    // of that window.
    template <typename Look>
    auto LookAtAFreshOpening(Look look) {
        const QString path = BoardPath(QStringLiteral("как-в-окне.wtboard"));
        EXPECT_EQ(WriteBoardFile(DocumentFromWindow(form->Bench()), path), QString());
        MainWindow fresh(dialogs, clock);
        fresh.ExitProcess = [] {};
        fresh.ShowAtStart();
        EXPECT_TRUE(OpenBoardFileInWindow(fresh.Bench(), path));
        return look(fresh);
    }
    // How that window draws the board, layer by layer.
    BoardPictures OpenedInAFreshWindow() {
        return LookAtAFreshOpening([](MainWindow& window) { return BoardPictures::Of(window); });
    }

    void OpenThroughMenu(const QString& path) {
        auto* actions = form->findChild<BoardFileActions*>();
        actions->AskOpenPath = [path](const QString&) { return path; };
        actions->OpenAction->trigger();
    }

    QTemporaryDir boards;
};

// An edit of the table below: what comes before it, the edit, and how the entries name it.
struct EditCase {
    const char* name;
    void (*before)(BoardHistoryTest& test, MainWindow& form);
    void (*edit)(BoardHistoryTest& test, MainWindow& form);
    QString entry;
};

class UndoTest : public BoardHistoryTest, public ::testing::WithParamInterface<EditCase> {};

void PlacedAndConnected(BoardHistoryTest& test, MainWindow& form) {
    Parts(form).boardWidthEdit->SetValue(5);
    test.PlaceNodes({{1, 1}, {5, 3}, {2, 3}});
    test.Connect(1, 2);
}

void RoutedAfterPlacement(BoardHistoryTest& test, MainWindow& form) {
    PlacedAndConnected(test, form);
    QTest::mouseClick(Parts(form).finishPlacementButton, Qt::LeftButton);
    test.Route();
}

const EditCase EditCases[] = {
    // The pointer's marker follows the pointer, not the edits: it is over the crossing before.
    {"placing a node",
     [](BoardHistoryTest& t, MainWindow&) {
         t.PointAt({2, 2});
     },
     [](BoardHistoryTest& t, MainWindow&) {
         t.ClickHere({2, 2});
     },
     QStringLiteral("размещение узла 1")},
    {"placing a node over an earlier one",
     [](BoardHistoryTest& t, MainWindow& f) {
         PlacedAndConnected(t, f);
         t.PointAt({3, 2});
     },
     [](BoardHistoryTest& t, MainWindow&) {
         t.ClickHere({3, 2});
     },
     QStringLiteral("размещение узла 1")},
    {"finishing placement", PlacedAndConnected,
     [](BoardHistoryTest&, MainWindow& f) {
         QTest::mouseClick(Parts(f).finishPlacementButton, Qt::LeftButton);
     },
     QStringLiteral("завершение расположения узлов")},
    {"a table cell", PlacedAndConnected, [](BoardHistoryTest& t, MainWindow&) { t.Connect(3, 2); },
     QStringLiteral("изменение связи 2 — 3")},
    {"the board size, typed", PlacedAndConnected,
     [](BoardHistoryTest&, MainWindow& f) { Parts(f).boardHeightEdit->SetValue(2); },
     QStringLiteral("изменение размера платы")},
    {"the board size, stepped", PlacedAndConnected,
     [](BoardHistoryTest&, MainWindow& f) { QTest::keyClick(Parts(f).boardWidthEdit, Qt::Key_Up); },
     QStringLiteral("изменение размера платы")},
    {"more nodes", PlacedAndConnected,
     [](BoardHistoryTest&, MainWindow& f) { Parts(f).nodeCountEdit->SetValue(12); },
     QStringLiteral("изменение количества узлов")},
    {"fewer nodes", PlacedAndConnected,
     [](BoardHistoryTest&, MainWindow& f) { Parts(f).nodeCountEdit->SetValue(2); },
     QStringLiteral("изменение количества узлов")},
    // "Расположение точки №" stays at 5 above its new limit of 2, and comes back as it was.
    {"fewer nodes than the one being placed",
     [](BoardHistoryTest& t, MainWindow& f) {
         Parts(f).nodeCountEdit->SetValue(5);
         t.Connect(4, 5);  // an edit between: the two node counts are not merged
         Parts(f).placeNodeEdit->SetValue(5);
     },
     [](BoardHistoryTest&, MainWindow& f) { Parts(f).nodeCountEdit->SetValue(2); },
     QStringLiteral("изменение количества узлов")},
    {"opening a board", RoutedAfterPlacement,
     [](BoardHistoryTest& t, MainWindow&) {
         const QString path = t.BoardPath(QStringLiteral("другая.wtboard"));
         ASSERT_EQ(
             WriteBoardFile(
                 BoardDocument{8, 6, {{8, 6}, {1, 1}, {4, 4}, {}}, {{1, 2}, {3, 4}}, false}, path),
             QString());
         t.OpenThroughMenu(path);
     },
     QStringLiteral("открытие платы «другая.wtboard»")},
    {"placing again after a run", RoutedAfterPlacement,
     [](BoardHistoryTest&, MainWindow& f) { f.PlaceAgainAction->trigger(); },
     QStringLiteral("расстановку узлов заново")},
};

TEST_P(UndoTest, UndoAndRedoPutTheWindowBackExactly) {
    ASSERT_TRUE(boards.isValid());
    GetParam().before(*this, *form);
    const WindowState before = WindowState::Of(*form);
    const Layout layoutBefore = Layout::Of(*form);
    const QString titleBefore = form->windowTitle();
    const int index = History().Stack().index();

    GetParam().edit(*this, *form);
    const WindowState after = WindowState::Of(*form);
    const Layout layoutAfter = Layout::Of(*form);
    const QString titleAfter = form->windowTitle();
    ASSERT_FALSE(after == before);
    ASSERT_EQ(History().Stack().index(), index + 1) << "one edit, one step";
    EXPECT_EQ(History().UndoAction->text(), QStringLiteral("Отменить ") + GetParam().entry);
    ASSERT_TRUE(History().UndoAction->isEnabled());
    EXPECT_FALSE(History().RedoAction->isEnabled());

    // Twice each way, by the keys and by the entries.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "keys" : "entries");
        if (round == 0) {
            QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
        } else {
            History().UndoAction->trigger();
        }
        // Undone, the board is shown as opened from a file.
        EXPECT_SAME_BOARD(WindowState::Of(*form), before.AsOpened());
        const BoardPictures undone = BoardPictures::Of(*form);
        const BoardPictures opened = OpenedInAFreshWindow();
        EXPECT_TRUE(undone == opened) << "layers that differ: " << Differences(undone, opened);
        EXPECT_EQ(Layout::Of(*form), layoutBefore);
        EXPECT_EQ(form->windowTitle(), titleBefore);
        EXPECT_EQ(History().RedoAction->text(), QStringLiteral("Повторить ") + GetParam().entry);

        if (round == 0) {
            QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        } else {
            History().RedoAction->trigger();
        }
        EXPECT_SAME_BOARD(WindowState::Of(*form), after);
        const BoardPictures redone = BoardPictures::Of(*form);
        const BoardPictures openedAfter = OpenedInAFreshWindow();
        EXPECT_TRUE(redone == openedAfter)
            << "layers that differ: " << Differences(redone, openedAfter);
        EXPECT_EQ(Layout::Of(*form), layoutAfter);
        EXPECT_EQ(form->windowTitle(), titleAfter);
    }
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(form.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_SAME_BOARD(WindowState::Of(*form), after);
    EXPECT_TRUE(Texts(true).empty());
}

INSTANTIATE_TEST_SUITE_P(Edits, UndoTest, ::testing::ValuesIn(EditCases),
                         [](const ::testing::TestParamInfo<EditCase>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) {
                                     name += *c;
                                 }
                             }
                             return name;
                         });

TEST_F(BoardHistoryTest, NothingToUndoGreysTheEntriesAndTheKeysDoNothing) {
    EXPECT_FALSE(History().UndoAction->isEnabled());
    EXPECT_FALSE(History().RedoAction->isEnabled());
    EXPECT_EQ(History().UndoAction->text(), QStringLiteral("Отменить"));
    EXPECT_EQ(History().RedoAction->text(), QStringLiteral("Повторить"));
    // Over the first crossing, as the first placement finds the pointer.
    MovePointer(Parts(*form).cursorLayer, PixelOf({1, 1}));
    const WindowState fresh = WindowState::Of(*form);
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(form.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_SAME_BOARD(WindowState::Of(*form), fresh);
    // An edit that changes nothing is none: a click on a crossing another node holds.
    PlaceNodes({{1, 1}, {2, 2}, {3, 3}});
    const int edits = History().Stack().count();
    Parts(*form).placeNodeEdit->SetValue(2);
    ClickCrossing({1, 1});
    EXPECT_EQ(History().Stack().count(), edits);
    // Undone to the start, the window is the fresh one again.
    while (History().UndoAction->isEnabled()) {
        History().UndoAction->trigger();
    }
    EXPECT_SAME_BOARD(WindowState::Of(*form), fresh);
}

TEST_F(BoardHistoryTest, DuringARunUndoIsGreyAndDoesNothing) {
    PlaceNodes({{1, 1}, {3, 3}, {3, 1}});
    Connect(1, 2);
    bool checked = false;
    QTimer::singleShot(0, form.get(), [&] {
        ASSERT_TRUE(form->IsRouting());
        EXPECT_FALSE(History().UndoAction->isEnabled());
        EXPECT_FALSE(form->PlaceAgainAction->isEnabled());
        const WindowState during = WindowState::Of(*form);
        QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
        History().Undo();
        EXPECT_SAME_BOARD(WindowState::Of(*form), during);
        // An edit made during the run goes on the stack all the same.
        Connect(3, 1);
        EXPECT_FALSE(History().UndoAction->isEnabled());
        checked = true;
    });
    Route();
    EXPECT_TRUE(checked);
    EXPECT_TRUE(History().UndoAction->isEnabled());
    EXPECT_EQ(History().UndoAction->text(), QStringLiteral("Отменить изменение связи 1 — 3"));
    History().UndoAction->trigger();
    EXPECT_EQ(Parts(*form).connectionTable->Cell(1, 3), QStringLiteral("0"));
    EXPECT_EQ(Parts(*form).connectionTable->Cell(3, 1), QStringLiteral("0"));
    EXPECT_EQ(Parts(*form).connectionTable->Cell(1, 2), QStringLiteral("1"));
}

// An edit made mid-wave, undone after the run: the board as a fresh window opens it, with no
// half-drawn routing, tint or number; a run after it with the wave view off leaves the wave's
// layers white.
TEST_F(BoardHistoryTest, UndoingAnEditMadeMidWaveGivesTheBoardAsOpenedFromAFile) {
    PlaceNodes({{1, 1}, {3, 3}, {3, 1}});
    Connect(1, 2);
    QAction* waveView = BoardMenuEntry(ShowWaveText());
    ASSERT_NE(waveView, nullptr);
    waveView->trigger();
    ASSERT_TRUE(form->WaveShown());
    int pumps = 0;
    bool edited = false;
    SetPaceProbe({[&] {
                      // A few rings into the wave of 1-2.
                      if (++pumps == 4) {
                          Connect(3, 1);
                          edited = true;
                      }
                  },
                  nullptr});
    Route();
    SetPaceProbe({});
    ASSERT_TRUE(edited);
    ASSERT_EQ(History().UndoAction->text(), QStringLiteral("Отменить изменение связи 1 — 3"));

    History().UndoAction->trigger();
    const BoardPictures undone = BoardPictures::Of(*form);
    const BoardPictures opened = OpenedInAFreshWindow();
    EXPECT_TRUE(undone == opened) << "layers that differ: " << Differences(undone, opened);

    waveView->trigger();
    ASSERT_FALSE(form->WaveShown());
    Route();
    QImage white(LayerSide, LayerSide, QImage::Format_RGB32);
    white.fill(PaperColour);
    const BoardPictures after = BoardPictures::Of(*form);
    EXPECT_TRUE(after.layers[1] == white) << "a tint left on the wave layer";
    EXPECT_TRUE(after.layers[4] == white) << "a number left on the wave's marks layer";
}

// Placement finished, an edit made during the run, undone after it: the board on the screen is
// the board a fresh window opens from its file, pixel for pixel, the cursor layer's corner pixel
// included.
TEST_F(BoardHistoryTest, UndoingAnEditMadeDuringARunShowsTheBoardAsAFreshWindowOpensIt) {
    PlaceNodes({{1, 1}, {3, 3}, {3, 1}});
    Connect(1, 2);
    QTest::mouseClick(Parts(*form).finishPlacementButton, Qt::LeftButton);
    bool edited = false;
    QTimer::singleShot(0, form.get(), [&] {
        Connect(3, 1);
        edited = true;
    });
    Route();
    ASSERT_TRUE(edited);
    History().UndoAction->trigger();
    const QImage undone = Parts(*form).boardPanel->grab().toImage();

    const QImage opened = LookAtAFreshOpening(
        [](MainWindow& window) { return Parts(window).boardPanel->grab().toImage(); });
    ASSERT_EQ(undone.size(), opened.size());
    EXPECT_TRUE(undone == opened);
}

// Steps of a spin edit in a row are one edit; stepped there and back, they are none.
TEST_F(BoardHistoryTest, StepsOfOneSpinEditAreOneEdit) {
    const int start = History().Stack().index();
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(Parts(*form).boardWidthEdit, Qt::Key_Up);
    }
    ASSERT_EQ(form->BoardWidth(), 6);
    EXPECT_EQ(History().Stack().index(), start + 1);
    History().Undo();
    EXPECT_EQ(form->BoardWidth(), 3);
    History().Redo();
    EXPECT_EQ(form->BoardWidth(), 6);

    Connect(1, 2);
    const int connected = History().Stack().index();
    QTest::keyClick(Parts(*form).nodeCountEdit, Qt::Key_Up);
    QTest::keyClick(Parts(*form).nodeCountEdit, Qt::Key_Down);
    EXPECT_EQ(History().Stack().index(), connected);
    EXPECT_EQ(History().UndoAction->text(), QStringLiteral("Отменить изменение связи 1 — 2"));
}

// Steps of the node count and steps of the board size right after them are two edits, each
// undone on its own.
TEST_F(BoardHistoryTest, NodeCountStepsAndBoardSizeStepsStayApart) {
    const int start = History().Stack().index();
    const int nodes = Parts(*form).nodeCountEdit->Value();
    const int width = form->BoardWidth();
    QTest::keyClick(Parts(*form).nodeCountEdit, Qt::Key_Up);
    QTest::keyClick(Parts(*form).nodeCountEdit, Qt::Key_Up);
    QTest::keyClick(Parts(*form).boardWidthEdit, Qt::Key_Up);
    QTest::keyClick(Parts(*form).boardWidthEdit, Qt::Key_Up);
    EXPECT_EQ(History().Stack().index(), start + 2);
    EXPECT_EQ(History().UndoAction->text(), QStringLiteral("Отменить изменение размера платы"));
    History().Undo();
    EXPECT_EQ(form->BoardWidth(), width);
    EXPECT_EQ(Parts(*form).nodeCountEdit->Value(), nodes + 2);
    EXPECT_EQ(History().UndoAction->text(), QStringLiteral("Отменить изменение количества узлов"));
    History().Undo();
    EXPECT_EQ(Parts(*form).nodeCountEdit->Value(), nodes);
    EXPECT_EQ(History().Stack().index(), start);
}

TEST_F(BoardHistoryTest, ASpinEditBeingTypedIntoKeepsItsOwnUndo) {
    PlaceNodes({{1, 1}, {3, 3}, {3, 1}});
    const int placed = History().Stack().index();
    // The focus in a spin edit that nobody typed into: the keys undo the last placement.
    Parts(*form).boardWidthEdit->setFocus();
    QTest::keyClick(Parts(*form).boardWidthEdit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(History().Stack().index(), placed - 1);
    EXPECT_FALSE(IsPlaced(form->Board().Nodes[2]));
    QTest::keyClick(Parts(*form).boardWidthEdit, Qt::Key_Z,
                    Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(History().Stack().index(), placed);

    // Typing "12" over the width: the edit's own undo takes the keys while it is typed into.
    auto* line = Parts(*form).boardWidthEdit->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    line->selectAll();
    QTest::keyClicks(Parts(*form).boardWidthEdit, QStringLiteral("12"));
    ASSERT_EQ(form->BoardWidth(), 12);
    const QString text = line->text();
    ASSERT_FALSE(History().Stack().canRedo());
    QTest::keyClick(Parts(*form).boardWidthEdit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(line->text(), text) << "the spin edit's own undo";
    // The window's undo would leave its edit to redo. (The spin edit's own undo may take the
    // width back to where it was, and with it the window's edit of the width, merged away.)
    EXPECT_FALSE(History().Stack().canRedo()) << "the window's undo did not act";
    // Once Enter takes the value, the keys are the window's again.
    QTest::keyClick(Parts(*form).boardWidthEdit, Qt::Key_Return);
    const int settled = History().Stack().index();
    QTest::keyClick(Parts(*form).boardWidthEdit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(History().Stack().index(), settled - 1);
}

TEST_F(BoardHistoryTest, AnOpenCellEditorKeepsItsOwnUndo) {
    PlaceNodes({{1, 1}, {3, 3}, {3, 1}});
    const int placed = History().Stack().index();
    // "1" typed into cell (1, 2), the editor still open.
    StringGrid* table = Parts(*form).connectionTable;
    table->setFocus();
    table->setCurrentCell(2, 1);
    QTest::keyClick(table, Qt::Key_1);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(qobject_cast<QLineEdit*>(editor), nullptr);
    ASSERT_EQ(table->Cell(1, 2), QStringLiteral("1"));
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_GT(History().Stack().index(), placed) << "the window's undo did not act";
    EXPECT_TRUE(IsPlaced(form->Board().Nodes[2]));
    QTest::keyClick(editor, Qt::Key_Escape);
    QCoreApplication::processEvents();
    // Closed, the keys are the window's again.
    const int before = History().Stack().index();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(History().Stack().index(), before - 1);
}

TEST_F(BoardHistoryTest, PlacingAgainAfterARunLetsClicksPlaceTheNodes) {
    Parts(*form).boardWidthEdit->SetValue(6);
    PlaceNodes({{1, 1}, {6, 3}, {3, 2}});
    Connect(1, 2);
    QTest::mouseClick(Parts(*form).finishPlacementButton, Qt::LeftButton);
    Route();
    ASSERT_TRUE(Parts(*form).cursorLayer->isHidden());
    ASSERT_EQ(CountColour(Parts(*form).schemeLayer->Picture(), TraceColour) > 0, true)
        << "a routed trace";
    const NodeSlots nodes = form->Board().Nodes;

    form->PlaceAgainAction->trigger();
    EXPECT_FALSE(Parts(*form).cursorLayer->isHidden());
    EXPECT_EQ(form->Board().PlacementDone, 0);
    EXPECT_EQ(form->PlaceIndex(), 1);
    EXPECT_TRUE(Parts(*form).finishPlacementButton->isEnabled());
    EXPECT_TRUE(form->Board().Nodes == nodes) << "the nodes keep their crossings";
    // The schematic, as a double click draws it: no trace left.
    EXPECT_EQ(CountColour(Parts(*form).schemeLayer->Picture(), TraceColour), 0);
    const QImage shown = Parts(*form).schemeLayer->Picture();
    form->SchemeDoubleClicked();
    EXPECT_TRUE(Parts(*form).schemeLayer->Picture() == shown);

    // Clicks place node 1 and node 2 anew; node 3 stays.
    ClickCrossing({2, 3});
    ClickCrossing({5, 1});
    EXPECT_EQ(form->Board().Nodes[0], (GridPoint{2, 3}));
    EXPECT_EQ(form->Board().Nodes[1], (GridPoint{5, 1}));
    EXPECT_EQ(form->Board().Nodes[2], nodes[2]);
    EXPECT_EQ(form->PlaceIndex(), 3);
    EXPECT_EQ(
        PixelAt(Parts(*form).schemeLayer->Picture(), 2 * form->CellPitch(), 3 * form->CellPitch()),
        NodeFillColour);
    // And the board routes again.
    QTest::mouseClick(Parts(*form).finishPlacementButton, Qt::LeftButton);
    Route();
    EXPECT_GT(CountColour(Parts(*form).schemeLayer->Picture(), TraceColour), 0);
}

TEST_F(BoardHistoryTest, ABoardNotFinishedOpenedAfterARunIsPlacedWithTheMouse) {
    ASSERT_TRUE(boards.isValid());
    PlaceNodes({{1, 1}, {3, 3}, {3, 1}});
    Connect(1, 2);
    Route();
    ASSERT_TRUE(Parts(*form).cursorLayer->isHidden());
    const QString path = BoardPath(QStringLiteral("начатая.wtboard"));
    ASSERT_EQ(WriteBoardFile(BoardDocument{4, 4, {{1, 1}, {}, {4, 4}}, {{1, 3}}, false}, path),
              QString());
    OpenThroughMenu(path);
    EXPECT_FALSE(Parts(*form).cursorLayer->isHidden());
    EXPECT_EQ(form->PlaceIndex(), 2);
    ClickCrossing({2, 4});
    EXPECT_EQ(form->Board().Nodes[1], (GridPoint{2, 4}));
    QTest::mouseClick(Parts(*form).finishPlacementButton, Qt::LeftButton);
    EXPECT_EQ(form->Board().PlacementDone, 1);
    EXPECT_TRUE(Texts(true).empty());
}

TEST_F(BoardHistoryTest, TheStackKeepsAHundredEditsInLittleMemory) {
    PlaceNodes({{1, 1}, {3, 3}, {3, 1}});
    Parts(*form).nodeCountEdit->SetValue(15);
    for (int i = 0; i < 2 * UndoLimit; ++i) {
        TypeIntoCell(1 + i % 14, 2 + i % 14,
                     (i / 14) % 2 == 0 ? QStringLiteral("1") : QStringLiteral("0"));
    }
    EXPECT_EQ(History().Stack().count(), UndoLimit);
    // What the stack holds is what the heap gets back when it lets its edits go.
    const size_t full = mallinfo2().uordblks;
    if (full == 0) {
        GTEST_SKIP() << "the heap keeps no count here (a sanitizer's allocator)";
    }
    History().Stack().clear();
    const size_t held = full - std::min(full, mallinfo2().uordblks);
    RecordProperty("heldBytes", static_cast<int>(held));
    // About 1.1 KB a step (108 000 bytes measured): two boards' values and the command. Pictures
    // coming back (160 KB a layer) would pass the bound at the second step.
    EXPECT_GT(held, size_t{UndoLimit} * 800);
    EXPECT_LT(held, size_t{UndoLimit} * 1536);
}

}  // namespace
}  // namespace wt::testing
