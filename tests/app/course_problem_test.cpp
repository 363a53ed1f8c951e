// A course problem opened in the window, through the board menu's entry and from the command
// line: the board it gives, one edit that undo takes back, and the errors (a bad file, a problem
// that does not fit the window) that leave the board as it was.
#include <QAction>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include "app/board_document_window.h"
#include "app/board_history.h"
#include "app/course_problem_actions.h"
#include "tests/support/window_fixture.h"

namespace wt::testing {
namespace {

// A 4 x 3 grid, bend penalty 2, via penalty 5; on layer 1 the crossing (1, 1) of the file is a
// wall and (2, 1) costs 3. Net 1 from layer 1 (0, 0) to layer 1 (3, 2); net 2 from layer 2
// (0, 2) to layer 2 (3, 0).
const char* const GoodGrid =
    "4 3 2 5\n"
    "1 1 1 1\n1 -1 3 1\n1 1 1 1\n"
    "1 1 1 1\n1 1 1 1\n1 1 1 1\n";
// The files count crossings from 0 and the board counts from 1, so net 1's pins (0, 0) and (3, 2)
// become nodes at (1, 1) and (4, 3).
const char* const GoodNets =
    "2\n"
    "1 1 0 0 1 3 2\n"
    "2 2 0 2 2 3 0\n";

// Works on real files in a temporary folder and replaces the two path dialogs with functions, so a
// test runs the menu entry's own code with no dialog waiting for a user.
class CourseProblemTest : public WindowFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(settings_.isValid());
        // Must come before the base SetUp: Qt applies a new settings path to QSettings objects
        // created after the call, not to those that already exist.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
        WindowFixture::SetUp();
        ASSERT_TRUE(files_.isValid());
    }

    // The file is closed, and so flushed, when `file` goes out of scope, before the caller can use
    // the path. Writing the same name twice replaces the contents. A failed open is recorded as a
    // test failure, but the path is still returned.
    QString Write(const QString& name, const QByteArray& bytes) const {
        QFile file(files_.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return files_.filePath(name);
    }
    // Creates nothing, so the path stays missing as long as the test has not passed the same name
    // to Write.
    QString Missing(const QString& name) const { return files_.filePath(name); }

    // Looks the object up by type among the window's children and dereferences it unchecked, so
    // `form` must already hold a window that owns one.
    CourseProblemActions& Actions() { return *form->findChild<CourseProblemActions*>(); }

    // Through the menu's entry, the two dialogs answering with the paths.
    void OpenThroughMenu(const QString& grid, const QString& nets) {
        // The paths are captured by value because the functions stay stored in the actions object
        // after this call returns. An empty path stands for a cancelled dialog.
        Actions().AskGridPath = [grid](const QString&) { return grid; };
        Actions().AskNetsPath = [nets](const QString&) { return nets; };
        Actions().OpenAction->trigger();
    }

    // The 4 x 3 board of GoodGrid and GoodNets, placed on a board of 3 x 3 made by the window.
    void ExpectTheGoodProblem(const BoardModel& board) {
        EXPECT_EQ(board.Width, 4);
        EXPECT_EQ(board.Height, 3);
        EXPECT_EQ(LayersAndPenaltiesOf(board), (LayersAndPenalties{2, 2, 5}));
        // The second row of layer 1 is "1 -1 3 1": its -1 at file (1, 1) is the wall at board (2,
        // 2), and its 3 at file (2, 1) is the cost at board (3, 2). Layer 2 is all ones, so the
        // same crossing (2, 2) is plain there.
        EXPECT_EQ(board.CrossingCost(1, {2, 2}), BlockedCrossing);
        EXPECT_EQ(board.CrossingCost(1, {3, 2}), 3);
        EXPECT_EQ(board.CrossingCost(2, {2, 2}), 1);
        // Two pins for each of the two nets: net 1 gives nodes 1 and 2, net 2 gives nodes 3 and 4.
        // The wanted pairs below rest on this numbering.
        EXPECT_EQ(board.NodeCount, 4);
        const NodeSlots& nodes = board.Nodes;
        // Slots count from 0 but node numbers from 1, so nodes[2] is node 3, the pin at file (0,
        // 2).
        EXPECT_TRUE(nodes[0] == (GridPoint{1, 1}) && nodes[1] == (GridPoint{4, 3}) &&
                    nodes[2] == (GridPoint{1, 3}) && nodes[3] == (GridPoint{4, 1}));
        EXPECT_EQ(board.LayerOfNode(1), NodeLayer::First);
        EXPECT_EQ(board.LayerOfNode(2), NodeLayer::First);
        EXPECT_EQ(board.LayerOfNode(3), NodeLayer::Second);
        EXPECT_EQ(board.LayerOfNode(4), NodeLayer::Second);
        EXPECT_EQ(board.WantedNodePairs(), (std::vector<std::pair<int, int>>{{1, 2}, {3, 4}}));
        EXPECT_EQ(board.PlacementDone, 1);
    }

    QTemporaryDir settings_;
    QTemporaryDir files_;
};

TEST_F(CourseProblemTest, TheEntryOpensTheProblemAsOneEditTiedToNoFile) {
    PlaceNodes({{1, 1}, {3, 3}});
    const BoardModel before = form->Board();
    // Placing nodes may itself have added edits, so the count is compared with this one and not
    // with zero.
    const int editsBefore = form->History->Stack().count();
    const QString grid = Write(QStringLiteral("grid.txt"), GoodGrid);
    const QString nets = Write(QStringLiteral("nets.txt"), GoodNets);
    QString netsAskedIn;
    Actions().AskGridPath = [grid](const QString&) { return grid; };
    // Set by hand rather than through OpenThroughMenu, to record the folder the second dialog is
    // asked to start in; it should be the one holding the chosen grid.
    Actions().AskNetsPath = [&](const QString& folder) {
        netsAskedIn = folder;
        return nets;
    };
    Actions().OpenAction->trigger();
    // The streamed text is evaluated only when the assertion fails, so front() is never called on
    // an empty list.
    ASSERT_TRUE(Texts(true).empty()) << Texts(true).front().toStdString();
    EXPECT_EQ(netsAskedIn, files_.path());
    ExpectTheGoodProblem(form->Board());
    EXPECT_TRUE(form->Bench().FileTie.Path().isEmpty());
    EXPECT_EQ(form->History->Stack().count(), editsBefore + 1);
    EXPECT_TRUE(form->History->UndoAction->text().contains(QStringLiteral("grid.txt")));
    // The board is shown whole, as an opened board is: the spin edits show its size.
    EXPECT_EQ(Parts(*form).boardWidthEdit->Value(), 4);
    EXPECT_EQ(Parts(*form).nodeCountEdit->Value(), 4);

    // Comparing whole boards shows that size, costs, nodes and nets all go back in one step; redo
    // must then bring all of them again.
    form->History->Undo();
    EXPECT_TRUE(form->Board() == before);
    form->History->Redo();
    ExpectTheGoodProblem(form->Board());
}

// The tie to a file is part of what the edit changes: opening the problem clears it, so that the
// board no longer counts as the saved one, and undo restores the path along with the board.
TEST_F(CourseProblemTest, ABoardTiedToAFileIsUntiedAndUndoTiesItAgain) {
    const QString board = files_.filePath(QStringLiteral("tied.wtboard"));
    ASSERT_TRUE(SaveBoardAs(form->Bench(), board));
    OpenThroughMenu(Write(QStringLiteral("grid.txt"), GoodGrid),
                    Write(QStringLiteral("nets.txt"), GoodNets));
    ASSERT_TRUE(Texts(true).empty());
    EXPECT_TRUE(form->Bench().FileTie.Path().isEmpty());
    EXPECT_FALSE(form->windowTitle().contains(QStringLiteral("tied.wtboard")));
    form->History->Undo();
    EXPECT_EQ(form->Bench().FileTie.Path(), board);
}

TEST_F(CourseProblemTest, CancellingEitherDialogChangesNothing) {
    const QString grid = Write(QStringLiteral("grid.txt"), GoodGrid);
    const QString nets = Write(QStringLiteral("nets.txt"), GoodNets);
    const BoardModel before = form->Board();
    // First the grid dialog is cancelled, then the grid is chosen and the netlist dialog
    // cancelled; neither may leave a half-opened problem.
    OpenThroughMenu(QString(), nets);
    EXPECT_TRUE(form->Board() == before);
    OpenThroughMenu(grid, QString());
    EXPECT_TRUE(form->Board() == before);
    // No nodes are placed in this test, so the history starts empty and zero is the exact count.
    EXPECT_EQ(form->History->Stack().count(), 0);
    EXPECT_TRUE(messages.empty());
}

// A problem the window refuses: the files, and parts of the one error box it gives.
struct RefusedCase {
    // Becomes the end of the test's name, so it must be unique in the list and made of letters and
    // digits.
    const char* name;
    const char* grid;  // nullptr: no such file
    const char* nets;
    // Every part must occur somewhere in the box's text; the full wording is left free.
    QStringList says;
};

// GoogleTest finds this by the argument's type and prints the case's name instead of its raw
// bytes.
void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusedProblemTest : public CourseProblemTest,
                           public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedProblemTest, OneErrorBoxSaysWhyAndTheBoardStaysAsItWas) {
    const RefusedCase& c = GetParam();
    // With nodes placed, an unchanged board differs from a new one, so a refusal that reset the
    // board would be noticed.
    PlaceNodes({{2, 2}, {3, 1}});
    const BoardModel before = form->Board();
    const int editsBefore = form->History->Stack().count();
    const QString grid = c.grid != nullptr ? Write(QStringLiteral("grid.txt"), c.grid)
                                           : Missing(QStringLiteral("grid.txt"));
    const QString nets = c.nets != nullptr ? Write(QStringLiteral("nets.txt"), c.nets)
                                           : Missing(QStringLiteral("nets.txt"));
    OpenThroughMenu(grid, nets);
    // Fatal, because the loop below indexes the first error. The next check counts boxes of every
    // kind, so no other message may come with the error.
    ASSERT_EQ(Texts(true).size(), 1u);
    EXPECT_EQ(messages.size(), 1u);
    for (const QString& part : c.says) {
        EXPECT_TRUE(Texts(true)[0].contains(part))
            << Texts(true)[0].toStdString() << " lacks " << part.toStdString();
    }
    EXPECT_TRUE(form->Board() == before);
    EXPECT_EQ(form->History->Stack().count(), editsBefore);
}

// Eight nets of two pins each on a 15 x 15 grid.
QByteArray EightNets() {
    // Net k + 1 runs along row k of layer 1 from x = 0 to x = 5; the last line is "8 1 0 7 1 5 7".
    // No two pins share a crossing, so the number of nets is the one thing to refuse.
    QByteArray nets = "8\n";
    for (int k = 0; k < 8; ++k) {
        nets += QByteArray::number(k + 1) + " 1 0 " + QByteArray::number(k) + " 1 5 " +
                QByteArray::number(k) + "\n";
    }
    return nets;
}
// Costs 1 everywhere on both layers, written on a single line: 15 x 15 gives 2 * 15 * 15 = 450
// ones.
QByteArray Grid(int width, int height, int bend, int via) {
    QByteArray grid = QByteArray::number(width) + " " + QByteArray::number(height) + " " +
                      QByteArray::number(bend) + " " + QByteArray::number(via) + "\n";
    for (int k = 0; k < 2 * width * height; ++k) {
        grid += "1 ";
    }
    return grid;
}
// Kept at namespace scope because the cases below store bare constData() pointers, which must stay
// valid until the tests run.
const QByteArray Grid15 = Grid(15, 15, 0, 0);
// One column over the width limit of 15, with the height well within it.
const QByteArray Grid16 = Grid(16, 3, 0, 0);
// One over the largest penalty of 1000, on a grid whose size fits.
const QByteArray GridDearBend = Grid(4, 3, 1001, 0);
const QByteArray Nets8 = EightNets();
const QString Route = QStringLiteral("--route");

// Files that are well formed but do not suit the window must be answered with a mention of
// `--route`; unreadable or invalid files are answered with the file's name. In
// TwoPinsOnOneCrossing the pins are on different layers, yet both want board crossing (1, 1).
// PinOnAWall starts its net at file (1, 1), the wall of GoodGrid.
INSTANTIATE_TEST_SUITE_P(
    Problems, RefusedProblemTest,
    ::testing::Values(
        RefusedCase{"GridTooWide",
                    Grid16.constData(),
                    "1\n1 1 0 0 1 1 1\n",
                    {QStringLiteral("16 × 3"), QStringLiteral("15 × 15"), Route}},
        RefusedCase{"TooManyNets",
                    Grid15.constData(),
                    Nets8.constData(),
                    {QStringLiteral("цепей 8"), QStringLiteral("не больше 7"), Route}},
        RefusedCase{"NoNet", GoodGrid, "0\n", {QStringLiteral("ни одной цепи"), Route}},
        RefusedCase{"PenaltyTooLarge",
                    GridDearBend.constData(),
                    GoodNets,
                    {QStringLiteral("1001"), QStringLiteral("1000"), Route}},
        RefusedCase{"TwoPinsOnOneCrossing",
                    GoodGrid,
                    "2\n1 1 0 0 1 3 2\n2 2 0 0 2 3 0\n",
                    {QStringLiteral("цепи 2"), Route}},
        RefusedCase{"GridNotANumber",
                    "4 3 x",
                    GoodNets,
                    {QStringLiteral("grid.txt"), QStringLiteral("«x»")}},
        RefusedCase{"NoGridFile",
                    nullptr,
                    GoodNets,
                    {QStringLiteral("grid.txt"), QStringLiteral("не открывается")}},
        RefusedCase{"NoNetlistFile",
                    GoodGrid,
                    nullptr,
                    {QStringLiteral("nets.txt"), QStringLiteral("не открывается")}},
        RefusedCase{"PinOnAWall", GoodGrid, "1\n1 1 1 1 1 3 2\n", {QStringLiteral("nets.txt")}}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST_F(CourseProblemTest, TheEntryIsGreyDuringARun) {
    PlaceNodes({{1, 1}, {3, 3}, {3, 1}});
    Connect(1, 2);
    bool checked = false;
    // Queued before the run starts because PressRoute returns after it; the timer fires when the
    // run lets events through. `checked` proves that it did, as otherwise the expectations inside
    // would be skipped unnoticed.
    QTimer::singleShot(0, form.get(), [&] {
        EXPECT_TRUE(form->IsRouting());
        EXPECT_FALSE(Actions().OpenAction->isEnabled());
        checked = true;
    });
    PressRoute();
    EXPECT_TRUE(checked);
    EXPECT_TRUE(Actions().OpenAction->isEnabled());
}

TEST_F(CourseProblemTest, TheCommandLinesProblemIsOpenedAsTheWindowComesUp) {
    const QString grid = Write(QStringLiteral("grid.txt"), GoodGrid);
    const QString nets = Write(QStringLiteral("nets.txt"), GoodNets);
    // The first line has three numbers where a grid needs four, and no costs follow.
    const QString bad = Write(QStringLiteral("bad.txt"), "4 3 2");
    struct Case {
        const char* name;
        QString grid;
        // The number of error boxes expected; zero also means that the board must change.
        size_t errors;
    };
    for (const Case& c : {Case{"good", grid, 0}, Case{"bad", bad, 1}}) {
        SCOPED_TRACE(c.name);
        // The list is shared by both cases, so the second must not count boxes left from the
        // first.
        messages.clear();
        MainWindow window(dialogs, clock);
        window.ExitProcess = [] {};
        const BoardModel untouched = window.Board();
        OpenCourseProblemWhenShown(window, window.Bench(), {c.grid, nets}, {c.grid, nets});
        // Gives anything already queued a chance to run, so that opening too early would show in
        // the next check.
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.Board() == untouched) << "opened before the window is shown";
        window.ShowAtStart();
        // Whether and when the window becomes active is the platform's business; the box waits
        // for that at most a moment.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                // The good problem is known to have arrived by the changed board. The bad one
                // never changes it, so there the box is awaited. A timeout is not reported here;
                // the checks below fail instead.
                return c.errors == 0 ? !(window.Board() == untouched) : messages.size() == c.errors;
            },
            3000));
        // Time for a surplus box to appear before the errors are counted.
        QTest::qWait(50);
        EXPECT_EQ(Texts(true).size(), c.errors);
        if (c.errors == 0) {
            ExpectTheGoodProblem(window.Board());
        } else {
            EXPECT_TRUE(window.Board() == untouched);
            EXPECT_TRUE(Texts(true)[0].contains(QStringLiteral("bad.txt")));
        }
    }
}

}  // namespace
}  // namespace wt::testing
