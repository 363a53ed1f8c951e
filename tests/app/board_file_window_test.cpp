// Board files in the window: saving what the window shows, opening a board as the user would
// have entered it, refusing bad files without touching the window, and the context menu entries
// with their dialogs, shortcuts and remembered folder.
#include <QAction>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QTimer>

#include "app/board_document_window.h"
#include "app/board_file_actions.h"
#include "board_file/board_file_reader.h"
#include "board_file/board_file_writer.h"
#include "drawing/colors.h"
#include "tests/support/window_fixture.h"

namespace wt::testing {
namespace {

// Everything of the window that opening a board may change.
struct WindowState {
    // In the order of `edits` in Of(): width, height, number of nodes, node to place.
    // ExpectEqual() names them CSpinEdit1 to CSpinEdit4.
    int values[4] = {};
    int increments[4] = {};
    int placeMax = 0;
    NodeSlots nodes{};
    int32_t placementDone = 0;
    bool finishEnabled = false;
    int columns = 0;
    int rows = 0;
    // Column by column: the cell (c, r) is at c * 17 + r, so (2, 3) is at 37.
    std::vector<QString> cells;
    QImage grid, scheme, cursor;
    QSize size;

    // Holds values and images and no pointers into the window, so a state taken earlier stays as
    // it was while the window changes and can be compared with a later one.
    static WindowState Of(const MainWindow& form) {
        WindowState s;
        const SpinEdit* edits[4] = {Parts(form).boardWidthEdit, Parts(form).boardHeightEdit,
                                    Parts(form).nodeCountEdit, Parts(form).placeNodeEdit};
        for (int i = 0; i < 4; ++i) {
            s.values[i] = edits[i]->Value();
            s.increments[i] = edits[i]->Increment();
        }
        s.placeMax = Parts(form).placeNodeEdit->MaxValue();
        s.nodes = form.Board().Nodes;
        s.placementDone = form.Board().PlacementDone;
        s.finishEnabled = Parts(form).finishPlacementButton->isEnabled();
        s.columns = Parts(form).connectionTable->ColCount();
        s.rows = Parts(form).connectionTable->RowCount();
        // Runs over 17 by 17 cells whatever ColCount() and RowCount() say, so text left outside
        // the part in use counts as a difference too.
        for (int c = 0; c <= 16; ++c) {
            for (int r = 0; r <= 16; ++r) {
                s.cells.push_back(Parts(form).connectionTable->Cell(c, r));
            }
        }
        s.grid = Parts(form).gridLayer->Picture();
        s.scheme = Parts(form).schemeLayer->Picture();
        s.cursor = Parts(form).cursorLayer->Picture();
        s.size = form.size();
        return s;
    }

    // Field by field, so that a failure says what differs.
    void ExpectEqual(const WindowState& other) const {
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(values[i], other.values[i]) << "CSpinEdit" << i + 1;
            EXPECT_EQ(increments[i], other.increments[i]) << "CSpinEdit" << i + 1;
        }
        EXPECT_EQ(placeMax, other.placeMax);
        EXPECT_TRUE(nodes == other.nodes);
        EXPECT_EQ(placementDone, other.placementDone);
        EXPECT_EQ(finishEnabled, other.finishEnabled);
        EXPECT_EQ(columns, other.columns);
        EXPECT_EQ(rows, other.rows);
        EXPECT_TRUE(cells == other.cells);
        EXPECT_TRUE(grid == other.grid);
        EXPECT_TRUE(scheme == other.scheme);
        EXPECT_TRUE(cursor == other.cursor);
        EXPECT_EQ(size, other.size);
    }
};

// Keeps two temporary folders for each test, one for the settings and one for the boards, so a
// folder remembered by one test is not found by the next.
class BoardFileWindowTest : public WindowFixture {
protected:
    void SetUp() override {
        // The user's own settings are never read or written here.
        ASSERT_TRUE(settings_.isValid());
        // Must come before the base SetUp(), which brings up the window: setPath() has no effect
        // on QSettings objects that exist already.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
        WindowFixture::SetUp();
        ASSERT_TRUE(boards_.isValid());
    }

    // Takes the window as an argument because a test may hold a second one beside form.
    BoardFileActions& Actions(MainWindow& window) {
        auto* actions = window.findChild<BoardFileActions*>();
        EXPECT_NE(actions, nullptr);
        return *actions;
    }

    QString BoardPath(const QString& name) const { return boards_.filePath(name); }

    // Writes raw bytes past the board writer, so a test can make files the writer would not
    // produce. The QFile is closed on return, so the bytes are on disk before the caller opens the
    // path.
    QString WriteBytes(const QString& name, const QByteArray& bytes) const {
        QFile file(BoardPath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return BoardPath(name);
    }

    QByteArray ReadBytes(const QString& path) const {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }

    QTemporaryDir settings_;
    QTemporaryDir boards_;
};

// Declared ahead because the two types need each other: EnteredBoard names the test class in its
// function pointer, and the test class takes EnteredBoard as its parameter.
class RoundTripTest;

// Boards entered through the window's handlers, as a user enters them.
struct EnteredBoard {
    const char* name;
    // A plain function pointer, so the lambdas of the table cannot capture; the test and its
    // window come in as arguments instead.
    void (*enter)(RoundTripTest& test, MainWindow& form);
};

class RoundTripTest : public BoardFileWindowTest,
                      public ::testing::WithParamInterface<EnteredBoard> {
public:
    // Exposes the fixture's input helpers to the table below.
    using WindowFixture::ClickCrossing;
    using WindowFixture::Connect;
    using WindowFixture::PlaceNodes;
};

const EnteredBoard EnteredBoards[] = {
    {"placing, node 4 not placed yet",
     [](RoundTripTest& test, MainWindow& f) {
         Parts(f).boardWidthEdit->SetValue(5);
         Parts(f).boardHeightEdit->SetValue(4);
         Parts(f).nodeCountEdit->SetValue(4);
         // A click carries no node number: the window moves on to the next node after each one.
         // Three clicks therefore place nodes 1 to 3 and leave node 4 without a crossing.
         test.ClickCrossing({1, 1});
         test.ClickCrossing({5, 4});
         test.ClickCrossing({3, 2});
         test.Connect(1, 2);
         // A connection may name a node that is not placed, and it has to survive the file as
         // well.
         test.Connect(4, 2);
         test.Connect(3, 1);
     }},
    {"placement finished",
     [](RoundTripTest& test, MainWindow& f) {
         Parts(f).boardWidthEdit->SetValue(6);
         Parts(f).boardHeightEdit->SetValue(6);
         test.PlaceNodes({{2, 2}, {5, 5}, {2, 5}});
         test.Connect(3, 1);
         QTest::mouseClick(Parts(f).finishPlacementButton, Qt::LeftButton);
     }},
    {"nodes on one crossing and beyond a board made smaller",
     [](RoundTripTest& test, MainWindow& f) {
         Parts(f).boardWidthEdit->SetValue(8);
         Parts(f).boardHeightEdit->SetValue(8);
         test.PlaceNodes({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {8, 8}});
         test.Connect(1, 5);
         test.Connect(2, 3);
         // Takes nodes 4 and 5 out of use without forgetting where they are, which frees crossing
         // (8, 8) for node 1.
         Parts(f).nodeCountEdit->SetValue(3);
         Parts(f).placeNodeEdit->SetValue(1);
         test.ClickCrossing({8, 8});  // node 5 is not in use: node 1 may go there
         // Node 5 returns with its old crossing, so nodes 1 and 5 now share (8, 8), a state that
         // clicking alone would not allow while both are in use.
         Parts(f).nodeCountEdit->SetValue(5);
         // The board shrinks to 4 by 7 while nodes 1 and 5 stay at (8, 8), outside it. The file
         // must keep such coordinates as they are.
         Parts(f).boardWidthEdit->SetValue(4);
         Parts(f).boardHeightEdit->SetValue(7);
     }},
    {"finished, then a node more",
     [](RoundTripTest& test, MainWindow& f) {
         test.PlaceNodes({{1, 1}, {3, 3}, {1, 3}});
         test.Connect(1, 2);
         QTest::mouseClick(Parts(f).finishPlacementButton, Qt::LeftButton);
         // Node 4 arrives after the placement was finished and has no crossing, yet it takes a
         // connection in the next line.
         Parts(f).nodeCountEdit->SetValue(4);
         test.Connect(4, 3);
     }},
};

// The board goes from the first window to a file, from there into a fresh window, and from that
// one to a second file. The two windows are compared part by part and the two files byte by byte.
TEST_P(RoundTripTest, AFreshWindowOpensWhatTheWindowSaved) {
    GetParam().enter(*this, *form);
    ASSERT_TRUE(Texts(true).empty());
    const QString path = BoardPath(QStringLiteral("board.wtboard"));
    SaveThroughMenu(*form, path);
    ASSERT_TRUE(Texts(true).empty()) << Texts(true).front().toStdString();

    // A new window has nothing left over from entering the board, so what it shows must come from
    // the file.
    auto fresh = FreshWindow();
    OpenThroughMenu(*fresh, path);
    ASSERT_TRUE(Texts(true).empty()) << Texts(true).front().toStdString();

    // The user's window shows the schematic after a double click on the board.
    form->SchemeDoubleClicked();
    const WindowState before = WindowState::Of(*form);
    const WindowState after = WindowState::Of(*fresh);
    // The fourth edit, the node to place, is left out: after opening it has a value of its own,
    // checked further down.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(after.values[i], before.values[i]) << "CSpinEdit" << i + 1;
        EXPECT_EQ(after.increments[i], before.increments[i]) << "CSpinEdit" << i + 1;
    }
    const int n = form->NodeCount();
    // Stops at the number of nodes in use. Slots beyond it are not in the file and may differ
    // between the windows.
    for (int k = 0; k < n; ++k) {
        EXPECT_EQ(fresh->Board().Nodes[k], form->Board().Nodes[k]) << "node " << k + 1;
    }
    for (int a = 1; a <= n; ++a) {
        for (int b = 1; b <= n; ++b) {
            EXPECT_EQ(Parts(*fresh).connectionTable->Cell(a, b),
                      Parts(*form).connectionTable->Cell(a, b))
                << a << ", " << b;
        }
    }
    EXPECT_EQ(fresh->Board().PlacementDone, form->Board().PlacementDone);
    EXPECT_EQ(Parts(*fresh).finishPlacementButton->isEnabled(),
              Parts(*form).finishPlacementButton->isEnabled());
    EXPECT_EQ(after.increments[3], before.increments[3]);
    EXPECT_EQ(after.size, before.size);
    EXPECT_TRUE(after.grid == before.grid);
    EXPECT_TRUE(after.scheme == before.scheme);
    if (form->Board().PlacementDone == 1) {
        // The finished cursor layer: white with one black pixel in its corner.
        EXPECT_TRUE(after.cursor == before.cursor);
    } else {
        // "Расположение точки №": the first node not placed, 1 when all are.
        const auto& nodes = form->Board().Nodes;
        int expected = 1;
        for (int k = n - 1; k >= 0; --k) {
            // Going from the last node to the first lets the lowest unplaced one win. With nodes 2
            // and 4 unplaced, expected becomes 4 and then 2; with all placed it stays 1.
            expected = IsPlaced(nodes[k]) ? expected : k + 1;
        }
        EXPECT_EQ(fresh->PlaceIndex(), expected);
    }
    // And the opened window saves the same bytes.
    const QString again = BoardPath(QStringLiteral("again.wtboard"));
    SaveThroughMenu(*fresh, again);
    // Equal bytes also catch a loss that neither the pictures nor the edits would show.
    EXPECT_EQ(ReadBytes(again), ReadBytes(path));
}

INSTANTIATE_TEST_SUITE_P(Boards, RoundTripTest, ::testing::ValuesIn(EnteredBoards),
                         [](const ::testing::TestParamInfo<EnteredBoard>& info) {
                             // gtest takes no spaces or commas in a name, so they are dropped:
                             // "placement finished" becomes "placementfinished". The names must
                             // still differ after that.
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c) {
                                 // The cast is needed because isalnum() is undefined for a
                                 // negative char.
                                 if (std::isalnum(static_cast<unsigned char>(*c))) {
                                     name += *c;
                                 }
                             }
                             return name;
                         });

TEST_F(BoardFileWindowTest, SavedFileHoldsWhatTheWindowShows) {
    Parts(*form).boardWidthEdit->SetValue(7);
    PlaceNodes({{1, 1}, {7, 3}, {4, 2}, {2, 3}});
    // Entered as 4-1 and expected in the file as {1, 4}: a pair is kept with the lower node first.
    Connect(4, 1);
    Connect(2, 3);
    TypeIntoCell(3, 3, QStringLiteral("1"));  // the diagonal stays "0"
    const QString path = BoardPath(QStringLiteral("b.wtboard"));
    ASSERT_TRUE(SaveWindowToBoardFile(form->Bench(), path));
    const BoardReadResult read = ReadBoardFile(path);
    ASSERT_TRUE(read.Ok());
    // The height of 3 was never set here; it is the one the window starts with.
    EXPECT_EQ(*read.document,
              (BoardDocument{7, 3, {{1, 1}, {7, 3}, {4, 2}, {2, 3}}, {{1, 4}, {2, 3}}, false}));
    // The file holds exactly what the serializer gives for the document read back, with nothing
    // before or after it.
    EXPECT_EQ(ReadBytes(path), SerializeBoardDocument(*read.document));
}

// The measure is a fresh window that opened the same file: whatever form kept of its former board
// shows up as a difference between the two states.
TEST_F(BoardFileWindowTest, OpeningReplacesEverythingOfTheBoardBefore) {
    // A window with a finished placement, a routed picture and nodes beyond the count...
    PlaceNodes({{1, 1}, {3, 3}, {3, 1}, {1, 3}, {2, 2}});
    Connect(1, 2);
    Connect(4, 5);
    QTest::mouseClick(Parts(*form).finishPlacementButton, Qt::LeftButton);
    // Nodes 4 and 5 go out of use but keep their crossings, the kind of remainder that opening has
    // to clear.
    Parts(*form).nodeCountEdit->SetValue(3);
    // ...takes a board as a fresh window takes it.
    const BoardDocument document{4, 3, {{4, 3}, {0, 0}, {2, 2}}, {{1, 3}}, false};
    const QString path = BoardPath(QStringLiteral("c.wtboard"));
    ASSERT_EQ(WriteBoardFile(document, path), QString());
    OpenThroughMenu(*form, path);
    auto fresh = FreshWindow();
    OpenThroughMenu(*fresh, path);
    ASSERT_TRUE(Texts(true).empty());
    WindowState::Of(*form).ExpectEqual(WindowState::Of(*fresh));
    // Node 2 is {0, 0} in the document, which means not placed, so it is the next one to place.
    EXPECT_EQ(form->PlaceIndex(), 2);
    EXPECT_EQ(DocumentFromWindow(form->Bench()), document);
    // Placement goes on: a click places node 2.
    ClickCrossing({1, 1});
    EXPECT_EQ(form->Board().Nodes[1], (GridPoint{1, 1}));
    // The nodes beyond the count are gone with the old board.
    Parts(*form).nodeCountEdit->SetValue(5);
    // Index 3 is node 4, which was at (1, 3) before the opening; index 4 is node 5, which was at
    // (2, 2).
    EXPECT_FALSE(IsPlaced(form->Board().Nodes[3]));
    EXPECT_FALSE(IsPlaced(form->Board().Nodes[4]));

    // A finished board opened over a window that was placing node 3 of 5.
    Parts(*form).placeNodeEdit->SetValue(3);
    const QString finished = BoardPath(QStringLiteral("finished.wtboard"));
    ASSERT_EQ(WriteBoardFile(BoardDocument{5, 5, {{1, 1}, {5, 5}}, {{1, 2}}, true}, finished),
              QString());
    OpenThroughMenu(*form, finished);
    // This window is no longer new: it shows the previous board with 3 nodes, while form has 5.
    // Both must end up in the same state from different starting points.
    OpenThroughMenu(*fresh, finished);
    ASSERT_TRUE(Texts(true).empty());
    WindowState::Of(*form).ExpectEqual(WindowState::Of(*fresh));
    EXPECT_EQ(form->PlaceIndex(), 1);
    EXPECT_FALSE(Parts(*form).finishPlacementButton->isEnabled());
    EXPECT_EQ(PixelAt(Parts(*form).cursorLayer->Picture(), 0, 0), InkColour);
}

// A bad file, and the reason its error box gives.
struct BadFile {
    const char* name;
    // A function and not ready bytes, because Replaced() has an EXPECT that belongs inside a
    // running test. Null means that no file is written at all.
    QByteArray (*bytes)();
    const char* reason;
};

// The board the bad files are made from. Most rows change it in one place, so the reason reported
// can be traced to that change. Node 4 is null, that is, not placed.
QByteArray GoodText() {
    return R"({"format": "wavetrace-board", "version": 1, "board": {"width": 6, "height": 5},
               "nodes": [[1, 1], [6, 5], [1, 5], null, [3, 3]], "connections": [[1, 2]]})";
}

QByteArray Replaced(const char* from, const char* to) {
    QByteArray text = GoodText();
    // If the text no longer held `from`, replace() would change nothing and the row would try a
    // good file. All occurrences are replaced, so `from` should occur once.
    EXPECT_TRUE(text.contains(from));
    return text.replace(from, to);
}

// Nodes and connections are counted from 1 in the reasons: adding [2, 9] makes it connection 2,
// and node 9 is refused because there are 5. The oversized file is the good text followed by
// MaxBoardFileBytes spaces, which JSON permits, so its size is the sole reason to refuse it.
const BadFile BadFiles[] = {
    {"not JSON", [] { return QByteArray("<board/>"); },
     "Файл не в формате JSON (ошибка в позиции 1)"},
    {"another format", [] { return Replaced("wavetrace-board", "maze"); },
     "Это не файл платы: поле \"format\" должно быть \"wavetrace-board\""},
    {"another version", [] { return Replaced("\"version\": 1", "\"version\": 3"); },
     "Версия формата 3 не поддерживается, программа читает версии 1 и 2"},
    {"board too wide", [] { return Replaced("\"width\": 6", "\"width\": 16"); },
     "Ширина платы 16 вне пределов 2…15"},
    {"coordinate off limits", [] { return Replaced("[1, 5]", "[16, 5]"); },
     "Узел 3: координата 16 вне пределов 1…15"},
    {"coordinate not whole", [] { return Replaced("[3, 3]", "[3, 2.5]"); },
     "Узел 5: координата 2.5 не целое число"},
    {"pair beyond the count", [] { return Replaced("[[1, 2]]", "[[1, 2], [2, 9]]"); },
     "Связь 2: узла 9 нет, узлов 5"},
    {"node with itself", [] { return Replaced("[[1, 2]]", "[[4, 4]]"); },
     "Связь 1: узел 4 соединён сам с собой"},
    {"larger than 1 MiB", [] { return GoodText() + QByteArray(MaxBoardFileBytes, ' '); },
     "Файл больше 1 МиБ"},
    {"missing", nullptr, "Файл не найден"},
};

TEST_F(BoardFileWindowTest, BadFileIsRefusedWithItsMessageAndTheWindowUntouched) {
    Parts(*form).boardWidthEdit->SetValue(4);
    PlaceNodes({{1, 1}, {4, 3}, {2, 2}});
    Connect(1, 2);
    // Taken once for all rows: a refused file must leave no trace, so the same state has to hold
    // after each of them.
    const WindowState before = WindowState::Of(*form);
    for (const BadFile& bad : BadFiles) {
        SCOPED_TRACE(bad.name);
        // Cleared for each row, so that exactly one box is counted per file.
        messages.clear();
        const QString path = bad.bytes ? WriteBytes(QStringLiteral("bad.wtboard"), bad.bytes())
                                       : BoardPath(QStringLiteral("missing.wtboard"));
        OpenThroughMenu(*form, path);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].isError);
        // Compared as std::string so that a failure prints the Russian text in readable form.
        EXPECT_EQ(messages[0].text.toStdString(),
                  OpenBoardErrorText(path, QString::fromUtf8(bad.reason)).toStdString());
        EXPECT_TRUE(messages[0].text.contains(path));
        WindowState::Of(*form).ExpectEqual(before);
    }
}

TEST_F(BoardFileWindowTest, BoardOfTheCommandLineIsOpenedAsTheWindowComesUp) {
    const BoardDocument board{5, 4, {{1, 1}, {5, 4}, {2, 3}}, {{1, 3}, {2, 3}}, true};
    const QString good = BoardPath(QStringLiteral("given.wtboard"));
    ASSERT_EQ(WriteBoardFile(board, good), QString());
    // Valid JSON whose "format" is a number, so the file is read and then refused.
    const QString bad = WriteBytes(QStringLiteral("bad.wtboard"), "{\"format\": 1}");
    const BoardDocument untouched = DocumentFromWindow(FreshWindow()->Bench());

    struct Case {
        const char* name;
        QString path;
        BoardDocument shown;
        size_t errors;
    };
    for (const Case& c : {Case{"good", good, board, 0}, Case{"bad", bad, untouched, 1}}) {
        SCOPED_TRACE(c.name);
        messages.clear();
        // Built here by hand because the opening has to be arranged between making the window and
        // showing it.
        MainWindow window(dialogs, clock);
        window.ExitProcess = [] {};
        OpenBoardFileWhenShown(window, window.Bench(), c.path);
        // Gives an opening that comes too early the chance to happen, so that the two checks below
        // can catch it.
        QCoreApplication::processEvents();
        EXPECT_EQ(DocumentFromWindow(window.Bench()), untouched)
            << "opened before the window is shown";
        EXPECT_TRUE(messages.empty()) << "a box before the window is shown";
        window.ShowAtStart();
        // Whether and when the window becomes active is the platform's business; the box waits
        // for that at most a moment.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                // For the bad file the board condition holds from the start, so the wait is in
                // fact for the error box. The result of the wait is dropped because the checks
                // after it say what differs.
                return DocumentFromWindow(window.Bench()) == c.shown && messages.size() == c.errors;
            },
            3000));
        // A little longer, to catch a second box that comes after the first.
        QTest::qWait(50);
        EXPECT_EQ(DocumentFromWindow(window.Bench()), c.shown);
        EXPECT_EQ(Texts(true).size(), c.errors);
        if (c.errors != 0) {
            EXPECT_TRUE(Texts(true)[0].contains(c.path));
        }
        // Counts boxes of both kinds, where the check above counts errors alone, so a notice
        // beside the error would fail here.
        EXPECT_EQ(messages.size(), c.errors);
    }
}

TEST_F(BoardFileWindowTest, FailedSaveIsReportedAndTheEarlierFileStays) {
    PlaceNodes({{1, 1}, {3, 3}, {1, 3}});
    const QString path = BoardPath(QStringLiteral("kept.wtboard"));
    SaveThroughMenu(*form, path);
    const QByteArray earlier = ReadBytes(path);
    // A folder with a board file's name is a target that cannot be written as a file.
    ASSERT_TRUE(QDir(boards_.path()).mkdir(QStringLiteral("taken.wtboard")));
    const QString folder = BoardPath(QStringLiteral("taken.wtboard"));
    SaveThroughMenu(*form, folder);
    ASSERT_EQ(Texts(true).size(), 1u);
    EXPECT_EQ(Texts(true)[0], SaveBoardErrorText(folder, QStringLiteral("Это папка, а не файл")));
    EXPECT_EQ(ReadBytes(path), earlier);
}

TEST_F(BoardFileWindowTest, ContextMenuOfTheBoardHoldsBothEntriesWithTheirShortcuts) {
    const QList<QAction*> entries = form->ContextMenu->Menu().actions();
    // The first two places are fixed; further entries may follow them.
    ASSERT_GE(entries.size(), 2);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("Открыть плату…"));
    EXPECT_EQ(entries[0]->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(entries[1]->text(), QStringLiteral("Сохранить плату…"));
    EXPECT_EQ(entries[1]->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
}

TEST_F(BoardFileWindowTest, RightClickOnTheBoardThenTheEntryOpensABoard) {
    const QString path = BoardPath(QStringLiteral("d.wtboard"));
    ASSERT_EQ(WriteBoardFile(BoardDocument{5, 5, {{1, 1}, {5, 5}}, {{1, 2}}, true}, path),
              QString());
    QString askedIn;
    Actions(*form).AskOpenPath = [&](const QString& folder) {
        askedIn = folder;
        return path;
    };
    QMenu& menu = form->ContextMenu->Menu();
    // A right click on the board: the platform turns it into a context menu request on the layer
    // under the pointer (the real pointer does so in the end-to-end test).
    const QPoint at(200, 200);
    QTest::mouseClick(Parts(*form).cursorLayer, Qt::RightButton, {}, at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at,
                              Parts(*form).cursorLayer->mapToGlobal(at));
    QApplication::sendEvent(Parts(*form).cursorLayer, &request);
    // The menu must be on screen before its entry is measured, as the next line takes the place to
    // click from the menu's layout.
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu.isVisible(); }, 2000));
    const QRect entry = menu.actionGeometry(Actions(*form).OpenAction);
    QTest::mouseClick(&menu, Qt::LeftButton, {}, entry.center());
    // askedIn is filled when the entry asks for a path, so waiting for it shows that the click
    // reached the action.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !askedIn.isEmpty(); }, 2000));
    // No settings yet: the dialog starts in the home folder.
    EXPECT_EQ(askedIn, QDir::homePath());
    EXPECT_EQ(form->BoardWidth(), 5);
    EXPECT_EQ(form->Board().PlacementDone, 1);
    EXPECT_EQ(PixelAt(Parts(*form).schemeLayer->Picture(), 300, 300),
              NodeFillColour);  // the schematic's line
    EXPECT_TRUE(Texts(true).empty());
}

TEST_F(BoardFileWindowTest, ShortcutsOpenTheDialogsAndCancellingChangesNothing) {
    PlaceNodes({{1, 1}, {2, 2}, {3, 3}});
    const WindowState before = WindowState::Of(*form);
    int opens = 0, saves = 0;
    Actions(*form).AskOpenPath = [&](const QString&) {
        ++opens;
        // An empty path stands for a cancelled dialog.
        return QString();
    };
    Actions(*form).AskSavePath = [&](const QString&) {
        ++saves;
        return QString();
    };
    QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(messages.empty());
    WindowState::Of(*form).ExpectEqual(before);
}

TEST_F(BoardFileWindowTest, DuringARunBothEntriesAreGreyAndTheShortcutsDoNothing) {
    PlaceNodes({{1, 1}, {3, 3}, {3, 1}});
    Connect(1, 2);
    int asked = 0;
    Actions(*form).AskOpenPath = [&](const QString&) {
        ++asked;
        return QString();
    };
    // The copy refers to the same counter, so `asked` adds up both dialogs.
    Actions(*form).AskSavePath = Actions(*form).AskOpenPath;
    bool checked = false;
    QTimer::singleShot(0, form.get(), [&] {
        // A failed ASSERT leaves just the lambda, but `checked` then stays false and the test
        // fails after the run.
        ASSERT_TRUE(form->IsRouting());
        EXPECT_FALSE(Actions(*form).OpenAction->isEnabled());
        EXPECT_FALSE(Actions(*form).SaveAction->isEnabled());
        QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
        QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
        checked = true;
    });
    PressRoute();
    EXPECT_TRUE(checked);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(Actions(*form).OpenAction->isEnabled());
    EXPECT_TRUE(Actions(*form).SaveAction->isEnabled());
    // The same key asks again after the run, which shows that the zero above came from the run and
    // not from a dead shortcut.
    QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(asked, 1);
}

TEST_F(BoardFileWindowTest, DialogsStartInTheFolderUsedLastEvenInALaterSession) {
    // A folder apart from the fixture's two, so that finding it again cannot be a coincidence, and
    // one that can be removed while the test goes on.
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    const QString path = other.filePath(QStringLiteral("e.wtboard"));
    SaveThroughMenu(*form, path);
    ASSERT_TRUE(QFile::exists(path));
    // The folder is kept in the settings, which lie in the test's own folder.
    EXPECT_EQ(QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("wavetrace"),
                        QStringLiteral("wavetrace"))
                  .fileName(),
              settings_.filePath(QStringLiteral("wavetrace/wavetrace.conf")));
    EXPECT_TRUE(QFile::exists(settings_.filePath(QStringLiteral("wavetrace/wavetrace.conf"))));

    // A second window stands for a later session: the settings file is what the two have in
    // common.
    auto later = FreshWindow();
    QString askedIn;
    Actions(*later).AskOpenPath = [&](const QString& folder) {
        askedIn = folder;
        return path;
    };
    Actions(*later).OpenAction->trigger();
    EXPECT_EQ(askedIn, QDir(other.path()).absolutePath());
    // A folder that has gone since: back to the home folder.
    const QString gone = other.path();
    other.remove();
    // LastFolder() checks the remembered folder when asked, so a window that is already open
    // notices that it has gone.
    EXPECT_EQ(Actions(*later).LastFolder(), QDir::homePath());
    EXPECT_FALSE(QDir(gone).exists());
}

TEST_F(BoardFileWindowTest, QtsOwnDialogOffersBoardFilesInTheLastFolder) {
    const QString path = BoardPath(QStringLiteral("f.wtboard"));
    ASSERT_EQ(WriteBoardFile(BoardDocument{9, 9, {{9, 9}, {1, 1}}, {}, false}, path), QString());
    // Written before the action is triggered, so the dialog finds it. The temporary QSettings
    // writes its changes out when it is destroyed at the end of the statement.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("wavetrace"),
              QStringLiteral("wavetrace"))
        .setValue(QStringLiteral("BoardFiles/LastFolder"), boards_.path());
    bool seen = false;
    // AskOpenPath is left alone here, so trigger() opens the real dialog and blocks until it
    // closes. The timer is therefore set first and fires from the dialog's own event loop.
    QTimer::singleShot(0, form.get(), [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Открыть плату"));
        EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("Платы (*.wtboard)")});
        EXPECT_EQ(QDir(dialog->directory()).absolutePath(), QDir(boards_.path()).absolutePath());
        // A native dialog would have no Qt child widgets, and the name field could not be found
        // and filled in below.
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        // The user types the name and presses Enter.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        // A bare name: the dialog looks for it in its current folder, so the opening also depends
        // on the remembered folder.
        name->setText(QStringLiteral("f.wtboard"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    Actions(*form).OpenAction->trigger();
    EXPECT_TRUE(seen);
    // The width of 9 comes from the file, so the name typed into the dialog led to the right
    // board.
    EXPECT_EQ(form->BoardWidth(), 9);
    EXPECT_EQ(form->Board().Nodes[0], (GridPoint{9, 9}));
    EXPECT_TRUE(Texts(true).empty());
}

}  // namespace
}  // namespace wt::testing
