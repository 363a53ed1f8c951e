// --route beside the window's run: for the same boards both write the same pictures, byte for
// byte, and the report tells what the window's messages tell. Exit codes and errors of --route.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <random>

#include "app/board_document_window.h"
#include "board_file/board_file_reader.h"
#include "board_file/board_file_writer.h"
#include "command_line/route_command.h"
#include "routing_run/routing_choice_texts.h"
#include "routing_run/routing_run.h"
#include "run_animation/run_animation.h"
#include "tests/run_animation/gif_reading.h"
#include "tests/support/test_board.h"
#include "tests/support/window_fixture.h"

namespace wt::testing {
namespace {

// The name does double duty: it is the stem of the board's file and so the name of its folder
// under --out when several files are routed in one run.
struct NamedBoard {
    const char* name;
    BoardDocument document;
};

// The large board is built from the shared test constants, and its connections go through
// NormaliseConnections like any list put together by hand, before a file or a window sees them.
BoardDocument LargeBoard() {
    BoardDocument d{LargeTestBoard::Side, LargeTestBoard::Side, {}, {}, true};
    d.nodes.assign(LargeTestBoard::NodeCells.begin(), LargeTestBoard::NodeCells.end());
    for (const auto& [a, b] : LargeTestBoard::Connections) {
        d.connections.push_back({a, b});
    }
    NormaliseConnections(d.connections);
    return d;
}

// Boards with failures (a node not placed, one off the board, one walled in), ties of length,
// a long detour, two nodes on one crossing, and the large test board.
std::vector<NamedBoard> Boards() {
    // Tests pick boards by position as well as walking the list: 0, 1, 3 and 4 are used directly,
    // so a new board belongs at the end. "example" alone makes a run of the whole list end in
    // RouteSomeFailed, since its connection 1-4 names a node that stands at (0, 0), not placed.
    return {
        {"example",
         {6, 5, {{1, 1}, {6, 5}, {1, 5}, {0, 0}, {3, 3}}, {{1, 2}, {1, 4}, {2, 5}, {3, 5}}, false}},
        {"walled", {3, 3, {{2, 1}, {1, 1}, {2, 3}, {3, 2}, {3, 3}}, {{2, 5}, {1, 3}}, false}},
        {"ties",
         {5,
          5,
          {{1, 1}, {5, 1}, {5, 5}, {1, 5}, {3, 3}},
          {{1, 2}, {2, 3}, {3, 4}, {1, 4}, {2, 4}},
          true}},
        {"detour", {15, 15, {{8, 1}, {8, 14}, {1, 8}, {15, 8}}, {{1, 2}, {3, 4}}, false}},
        {"shared and off the board",
         {4, 4, {{2, 2}, {2, 2}, {6, 6}, {4, 4}}, {{1, 2}, {1, 3}, {1, 4}, {2, 4}}, false}},
        {"large", LargeBoard()},
    };
}

// A file that cannot be opened fails the test and gives empty bytes, so two missing pictures that
// compare equal still do not pass unnoticed.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Runs a board through --route and through the window and keeps what each gave. The pictures of
// --route go to out_, those of the window to the Img folder of the work path, so neither run
// overwrites the other's.
class RouteTest : public WindowFixture {
protected:
    // The base fixture comes first, as the tests use its window, clock and message list.
    void SetUp() override {
        WindowFixture::SetUp();
        ASSERT_TRUE(files_.isValid());
    }

    // Writes the board under files_ and returns the full path. WriteBoardFile gives an empty
    // string when it succeeds and a reason otherwise, which the expectation then prints.
    QString BoardFile(const QString& name, const BoardDocument& document) {
        const QString path = files_.filePath(name + QStringLiteral(".wtboard"));
        EXPECT_EQ(WriteBoardFile(document, path), QString());
        return path;
    }

    // --route in this process; the report and the errors are kept.
    int Route(const QStringList& paths, const QString& out, bool json = false) {
        // The command line is filled in by hand, past the parser, so files and paths take the same
        // full paths and every field not set here keeps its default.
        CommandLine line;
        line.action = CommandLine::Action::Route;
        line.files = paths;
        line.paths = paths;
        line.outFolder = out;
        line.json = json;
        // Both texts start empty for each run, so a test may call this several times and compare
        // the whole report each time.
        report.clear();
        errors.clear();
        // The two functions append, so the text is complete however many pieces it arrives in.
        return RouteBoards(line, {[this](const QByteArray& t) { report += t; },
                                  [this](const QByteArray& t) { errors += t; }});
    }

    // A window fresh from start-up opens the board and routes it; its pictures and its failure
    // messages.
    struct WindowRun {
        // The bytes of the picture files, not decoded images: a difference in the header counts as
        // much as one in a pixel.
        QByteArray start, stop;
        // The messages on connections that failed, in the order the window showed them.
        std::vector<QString> failures;
    };
    // Nothing that an earlier board left in a window can reach this run. The window is destroyed
    // on return, which is harmless to the result because it holds copies of the bytes and texts.
    WindowRun RouteInAFreshWindow(const BoardDocument& document) {
        auto window = std::make_unique<MainWindow>(dialogs, clock);
        // With an empty function here the window cannot end the test program through this hook.
        window->ExitProcess = [] {};
        window->Bench().SetTracePauseMs(0);
        window->ShowAtStart();
        return RouteInWindow(*window, document);
    }
    // Works on a window the caller keeps, so the caller decides whether state from an earlier run
    // is still there.
    WindowRun RouteInWindow(MainWindow& window, const BoardDocument& document) {
        EnterDocumentIntoWindow(window.Bench(), document);
        // Cleared after the board is entered and before the click, so that what is collected below
        // comes from this run alone.
        messages.clear();
        QTest::mouseClick(Parts(window).routeButton, Qt::LeftButton);
        // The pictures and the messages are complete only once the run has ended; reading them
        // sooner could find those of the run before.
        WaitForRunEnd(window);
        WindowRun run;
        for (const QString& text : Texts(false)) {
            // Other messages may appear during a run; those that name a failed pair of nodes are
            // told apart by this first word.
            if (text.startsWith(QStringLiteral("Точки "))) {
                run.failures.push_back(text);
            }
        }
        EXPECT_TRUE(Texts(true).empty());
        // Each run in the window writes to these same two paths, so the bytes are taken into
        // memory before the next run replaces them.
        run.start = Bytes(WorkPath(QStringLiteral("Img/Image_Start.bmp")));
        run.stop = Bytes(WorkPath(QStringLiteral("Img/Image_Stop.bmp")));
        return run;
    }

    // Kept apart from out_, so that a listing of out_ shows only what --route and the test itself
    // put there.
    QTemporaryDir files_;
    QTemporaryDir out_;
    // The output of the last run only.
    QByteArray report;
    QByteArray errors;
};

// One --route run over the whole list is set against one fresh window per board, first by the
// pictures and then by what the JSON report says of each connection.
TEST_F(RouteTest, WritesTheWindowsPicturesByteForByteForEveryBoard) {
    const std::vector<NamedBoard> boards = Boards();
    QStringList paths;
    for (const NamedBoard& board : boards) {
        paths << BoardFile(QString::fromUtf8(board.name), board.document);
    }
    // All boards in one run, each into its own folder: nothing of one board reaches the next.
    const int code = Route(paths, out_.path(), true);
    EXPECT_EQ(code, RouteSomeFailed) << errors.toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
    const QList<QByteArray> documents = report.split('\n');
    // Each document ends in a newline, so splitting six boards' output gives seven pieces, the
    // seventh being empty.
    ASSERT_EQ(documents.size(), static_cast<qsizetype>(boards.size()) + 1);  // last is empty

    for (size_t k = 0; k < boards.size(); ++k) {
        const NamedBoard& board = boards[k];
        SCOPED_TRACE(board.name);
        const WindowRun window = RouteInAFreshWindow(board.document);
        const QDir folder(out_.filePath(QString::fromUtf8(board.name)));
        // Compared inside EXPECT_TRUE, so that a mismatch does not print two whole bitmaps.
        EXPECT_TRUE(window.start == Bytes(folder.filePath(QStringLiteral("Image_Start.bmp"))));
        EXPECT_TRUE(window.stop == Bytes(folder.filePath(QStringLiteral("Image_Stop.bmp"))));

        // The report fails the connections that the window names, in the same order, and its
        // paths walk from crossing to neighbouring crossing between the two nodes.
        const QJsonObject root = QJsonDocument::fromJson(documents[k]).object();
        // Documents come in the order the files were given, which is what lets k serve for the
        // board, its path and its document alike.
        EXPECT_EQ(root.value("file").toString(), paths[k]);
        std::vector<QString> failures;
        for (const QJsonValue& value : root.value("connections").toArray()) {
            const QJsonObject c = value.toObject();
            const int from = c.value("from").toInt(), to = c.value("to").toInt();
            // The report numbers nodes from 1 and puts the smaller number first.
            EXPECT_LT(from, to);
            const QJsonArray path = c.value("path").toArray();
            if (!c.value("routed").toBool()) {
                // UnroutableMessage counts nodes from 0, hence the two subtractions: the report's
                // 1 and 4 are passed as 0 and 3.
                failures.push_back(UnroutableMessage(from - 1, to - 1));
                EXPECT_TRUE(path.isEmpty());
                // Where the trace stood, for a wave that never reached the target only.
                EXPECT_TRUE(c.contains("reason"));
                // The two must agree both ways: a walled-off connection has to say where it
                // stopped, and one that failed for another reason, such as a node not placed, must
                // not.
                EXPECT_EQ(c.contains("stoppedAt"), c.value("reason").toString() == "walledOff");
                continue;
            }
            // Reads entry i of the path, a pair [x, y], as a crossing.
            const auto at = [&](qsizetype i) {
                const QJsonArray p = path[i].toArray();
                return GridPoint{p[0].toInt(), p[1].toInt()};
            };
            ASSERT_FALSE(path.isEmpty());
            // Node numbers start at 1 and the vector at 0. For two nodes on one crossing the path
            // is that single crossing, which passes both this check and the next, and the loop
            // below then has no step to look at.
            EXPECT_EQ(at(0), board.document.nodes[from - 1]);
            EXPECT_EQ(at(path.size() - 1), board.document.nodes[to - 1]);
            for (qsizetype i = 1; i < path.size(); ++i) {
                const GridPoint a = at(i - 1), b = at(i);
                // The sum is 1 only for a move of one crossing along a row or a column: (2, 2) to
                // (3, 2) gives 1, the diagonal to (3, 3) gives 2 and a repeated crossing gives 0.
                EXPECT_EQ(std::abs(a.x - b.x) + std::abs(a.y - b.y), 1);
                EXPECT_TRUE(IsOnBoard(b, board.document.width, board.document.height));
            }
        }
        // Comparing the vectors whole checks number, wording and order at once.
        EXPECT_EQ(failures, window.failures);
    }
}

// Every method and order (and fewest bends) in the window, with the wave view on, writes the
// pictures --route writes with the same choice, and fails the connections --route reports.
TEST_F(RouteTest, EveryMethodAndOrderGivesTheWindowsPicturesToo) {
    // Copied out of the list, since the list itself is a temporary that ends with this statement.
    const BoardDocument board = Boards()[0].document;  // the README's board
    const QString path = BoardFile(QStringLiteral("example"), board);
    auto window = std::make_unique<MainWindow>(dialogs, clock);
    window->ExitProcess = [] {};
    window->Bench().SetTracePauseMs(0);
    window->ShowAtStart();
    // One window serves every combination with the wave view left on, so a choice that left
    // something behind would show up in the pictures of the next.
    window->Bench().SetWaveShown(true);
    for (const RoutingMethod method : AllMethods) {
        for (const RoutingOrder order : AllOrders) {
            for (const bool fewestBends : {false, true}) {
                const RoutingChoice choice{method, order, fewestBends};
                SCOPED_TRACE((MethodKey(method) + ' ' + OrderKey(order) +
                              (fewestBends ? " fewest bends" : ""))
                                 .toStdString());
                // Set before the run starts, so that the window and the command line below work
                // with the same choice.
                window->Bench().SetChoice(choice);
                const WindowRun run = RouteInWindow(*window, board);
                // Built here because Route() takes no choice.
                CommandLine line;
                line.action = CommandLine::Action::Route;
                line.files = line.paths = QStringList{path};
                // With a single file the pictures go straight into out_, without a folder of their
                // own, and each combination replaces those of the one before.
                line.outFolder = out_.path();
                line.choice = choice;
                report.clear();
                errors.clear();
                RouteBoards(line, {[this](const QByteArray& t) { report += t; },
                                   [this](const QByteArray& t) { errors += t; }});
                EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
                EXPECT_TRUE(run.start == Bytes(out_.filePath(QStringLiteral("Image_Start.bmp"))));
                EXPECT_TRUE(run.stop == Bytes(out_.filePath(QStringLiteral("Image_Stop.bmp"))));
                // In the text report each failed connection has one line, and these words stand in
                // it once. The window must show at least that many failure messages.
                const int failed = static_cast<int>(report.count("не соединяются"));
                EXPECT_GE(static_cast<int>(run.failures.size()), failed);
            }
        }
    }
}

// Random boards of every size, with nodes not placed, nodes beyond the board and nodes sharing a
// crossing, all in one --route.
TEST_F(RouteTest, RandomBoardsGiveTheWindowsPicturesToo) {
    // The fixed seed brings a failure back with the same boards. How the distribution turns the
    // generator's numbers into a range is left to the standard library, so another library may
    // draw other boards. Adding, dropping or reordering a call of pick changes every board drawn
    // after it.
    std::mt19937 random(2026);
    // Both ends are included: pick(0, 3) gives 0, 1, 2 or 3.
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    std::vector<BoardDocument> documents;
    QStringList paths;
    for (int b = 0; b < 40; ++b) {
        // The calls run from left to right, as the language demands inside braces: width, height,
        // then the flag.
        BoardDocument d{pick(2, 15), pick(2, 15), {}, {}, pick(0, 1) == 1};
        const int n = pick(2, 15);
        for (int k = 0; k < n; ++k) {
            // Of twenty equally likely kinds, 0 leaves the node unplaced, 1 puts it anywhere in 15
            // x 15 and so perhaps beyond the board (say (12, 3) on a board 5 wide), and 2 repeats
            // an earlier node's crossing. The other seventeen fall on the board. The first node
            // has none to repeat, so kind 2 places it on the board too.
            const int kind = pick(0, 19);
            d.nodes.push_back(kind == 0   ? GridPoint{}
                              : kind == 1 ? GridPoint{pick(1, 15), pick(1, 15)}
                              : kind == 2 && k > 0
                                  ? d.nodes[pick(0, k - 1)]
                                  : GridPoint{pick(1, d.width), pick(1, d.height)});
        }
        // Each pair is met once with its smaller number first, so no connection is doubled or
        // joins a node to itself. One pair in four is taken: 15 nodes have 105 pairs and get about
        // 26 connections, while a board of 2 nodes often gets none.
        for (int a = 1; a <= n; ++a) {
            for (int c = a + 1; c <= n; ++c) {
                if (pick(0, 3) == 0) {
                    d.connections.push_back({a, c});
                }
            }
        }
        documents.push_back(d);
        paths << BoardFile(QStringLiteral("r%1").arg(b), d);
    }
    const int code = Route(paths, out_.path());
    // Whether all connections succeed depends on the boards drawn, so either of the other codes
    // will do; only a failure to read or write is ruled out.
    EXPECT_NE(code, RouteCannotReadOrWrite) << errors.toStdString();
    for (size_t b = 0; b < documents.size(); ++b) {
        SCOPED_TRACE(b);
        const WindowRun window = RouteInAFreshWindow(documents[b]);
        const QDir folder(out_.filePath(QStringLiteral("r%1").arg(b)));
        EXPECT_TRUE(window.start == Bytes(folder.filePath(QStringLiteral("Image_Start.bmp"))));
        EXPECT_TRUE(window.stop == Bytes(folder.filePath(QStringLiteral("Image_Stop.bmp"))));
    }
}

TEST_F(RouteTest, ALongDetourAndTwoNodesOnOneCrossingAreReportedWithTheirSteps) {
    const std::vector<NamedBoard> boards = Boards();
    const QString detour = BoardFile(QStringLiteral("detour"), boards[3].document);
    // The wave of 1 — 2 covers what lies 1 to 12 steps from (8, 1). A column d away from the
    // middle has 13 - d crossings within 12 steps, so the 15 columns have 195 - 56 = 139, and
    // without node 1 itself 138. The wave of 3 — 4 covers 1 to 27 steps from (1, 8): 104 crossings
    // left of the wall, the one below it at (8, 15), and 70 to its right, 175 in all.
    EXPECT_EQ(Route({detour}, out_.path()), RouteAllRouted);
    // 1 — 2 straight down the middle; 3 — 4 around its lower end: 14 across and twice 7 down
    // and up, the wall being 14 long.
    EXPECT_EQ(report.toStdString(),
              "1 — 2: проложено, 13 шагов, 0 изгибов, охват волны 138\n"
              "3 — 4: проложено, 28 шагов, 3 изгиба, охват волны 175\n");
    const QString shared = BoardFile(QStringLiteral("shared"), boards[4].document);
    // 1 — 4 and 2 — 4 are equally long and go in the order they are met; node 3 lies off the
    // board.
    EXPECT_EQ(Route({shared}, out_.path()), RouteSomeFailed);
    // The wave of 1 — 4 reaches the whole 4 x 4 board but its two end crossings, 16 - 2 = 14. That
    // trace then takes three crossings between its ends, which leaves 11 for 2 — 4. Nodes 1 and 2
    // share (2, 2), so 1 — 2 needs no step and no wave. Node 3 at (6, 6) is outside, and its
    // connection spreads no wave either.
    EXPECT_EQ(report.toStdString(),
              "1 — 2: проложено, 0 шагов, 0 изгибов, охват волны 0\n"
              "1 — 4: проложено, 4 шага, 1 изгиб, охват волны 14\n"
              "2 — 4: проложено, 4 шага, 3 изгиба, охват волны 11\n"
              "1 — 3: не соединяются, узел 3 за пределами платы, охват волны 0\n");
}

TEST_F(RouteTest, TheWindowWritesTheSamePicturesWhateverItRoutedBefore) {
    // The window first routes a board whose last connection fails (its blue stroke leaves the
    // thick pen), then opens another: its pictures are a fresh window's.
    const std::vector<NamedBoard> boards = Boards();
    // Only the state this run leaves behind matters, so its result is dropped. Connection 2-5 of
    // this board is the longer one, goes last and fails.
    RouteInWindow(*form, boards[1].document);
    const WindowRun after = RouteInWindow(*form, boards[0].document);
    ASSERT_EQ(Route({BoardFile(QStringLiteral("example"), boards[0].document)}, out_.path()),
              RouteSomeFailed);
    EXPECT_TRUE(after.start == Bytes(out_.filePath(QStringLiteral("Image_Start.bmp"))));
    EXPECT_TRUE(after.stop == Bytes(out_.filePath(QStringLiteral("Image_Stop.bmp"))));
}

// The three codes in turn: everything routed, something not routed, and a file that could not be
// read.
TEST_F(RouteTest, ExitCodeSaysWhetherEverythingWasRouted) {
    const QString good =
        BoardFile(QStringLiteral("good"), {3, 3, {{1, 1}, {3, 3}}, {{1, 2}}, false});
    EXPECT_EQ(Route({good}, out_.path()), RouteAllRouted);
    // From (1, 1) two crossings are one step away, three are two steps and two are three steps;
    // node 2 stands at four, so the wave has covered 2 + 3 + 2 = 7.
    EXPECT_EQ(report.toStdString(), "1 — 2: проложено, 4 шага, 1 изгиб, охват волны 7\n");
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(QFile::exists(out_.filePath(QStringLiteral("Image_Stop.bmp"))));

    // With no connection to route none has failed, so the code is that of success and the text
    // report has no line at all.
    const QString none = BoardFile(QStringLiteral("none"), {3, 3, {{1, 1}, {3, 3}}, {}, false});
    EXPECT_EQ(Route({none}, out_.path()), RouteAllRouted);
    EXPECT_TRUE(report.isEmpty());

    const QString failing = BoardFile(QStringLiteral("failing"), Boards()[1].document);
    // With more than one file each board's lines follow a heading with its path and folder. On the
    // second board 1 — 3 comes first though listed second, being 2 steps long against 4. Its trace
    // fills column 2, so the wave from node 2 at (1, 1) finds only (1, 2) and (1, 3): two
    // crossings.
    EXPECT_EQ(Route({good, failing}, out_.path()), RouteSomeFailed);
    EXPECT_EQ(report.toStdString(),
              good.toStdString() +
                  " (папка good):\n1 — 2: проложено, 4 шага, 1 изгиб, охват волны 7\n" +
                  failing.toStdString() +
                  " (папка failing):\n1 — 3: проложено, 2 шага, 0 изгибов, охват волны 2\n"
                  "2 — 5: не соединяются, волна не дошла до узла 5, охват волны 2\n");

    // A file that cannot be read outweighs a connection that was not routed, whichever comes
    // first.
    const QString missing = files_.filePath(QStringLiteral("missing.wtboard"));
    // Both orders are tried, so neither the first nor the last file's result may simply stand for
    // the whole run.
    EXPECT_EQ(Route({missing, failing}, out_.path()), RouteCannotReadOrWrite);
    EXPECT_EQ(Route({failing, missing}, out_.path()), RouteCannotReadOrWrite);
}

// The good file stands between two bad ones, so the run has to carry on past a failure and also
// keep its result when a later one comes.
TEST_F(RouteTest, ABadFileIsNamedOnTheErrorsAndTheOthersAreRoutedAllTheSame) {
    const QString good =
        BoardFile(QStringLiteral("good"), {3, 3, {{1, 1}, {3, 3}}, {{1, 2}}, false});
    const QString bad = files_.filePath(QStringLiteral("bad.wtboard"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The board is 3 x 3, but the reader's limit for a coordinate is 15, not the board's side: a
    // node at (6, 6) on a 4 x 4 board is accepted and fails only when routed, while 16 makes the
    // file unreadable.
    file.write(R"({"format": "wavetrace-board", "version": 1, "board": {"width": 3, "height": 3},
                  "nodes": [[1, 1], [16, 2]], "connections": []})");
    // Closed before routing, so that the text has reached the disk when --route opens the file.
    file.close();
    const QString missing = files_.filePath(QStringLiteral("missing.wtboard"));
    EXPECT_EQ(Route({bad, good, missing}, out_.path()), RouteCannotReadOrWrite);
    EXPECT_EQ(errors.toStdString(),
              "wavetrace: " + bad.toStdString() + ": Узел 2: координата 16 вне пределов 1…15\n" +
                  "wavetrace: " + missing.toStdString() + ": Файл не найден\n");
    EXPECT_EQ(
        report.toStdString(),
        good.toStdString() + " (папка good):\n1 — 2: проложено, 4 шага, 1 изгиб, охват волны 7\n");
    // Folders depend on how many files were given, not on how many could be read: the one good
    // board still gets its own.
    EXPECT_TRUE(QFile::exists(out_.filePath(QStringLiteral("good/Image_Stop.bmp"))));
    // A board that was not read leaves no empty folder behind.
    EXPECT_FALSE(QFileInfo::exists(out_.filePath(QStringLiteral("bad"))));
}

TEST_F(RouteTest, WithJsonEveryFileGivenHasExactlyOneDocument) {
    const QString good =
        BoardFile(QStringLiteral("good"), {3, 3, {{1, 1}, {3, 3}}, {{1, 2}}, false});
    const QString missing = files_.filePath(QStringLiteral("missing.wtboard"));
    const QString notJson = files_.filePath(QStringLiteral("text.wtboard"));
    QFile file(notJson);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain text");
    file.close();
    EXPECT_EQ(Route({missing, good, notJson}, out_.path(), true), RouteCannotReadOrWrite);
    QList<QByteArray> lines = report.split('\n');
    // Three documents and the empty piece after the last newline. The assertion keeps the indexing
    // below within bounds.
    ASSERT_EQ(lines.size(), 4) << report.toStdString();
    // Removes the empty piece as well as checking it, so lines now has one entry for each file.
    EXPECT_TRUE(lines.takeLast().isEmpty());
    // Refers to lines rather than copying it, so it sees the list as it is when called.
    const auto document = [&](int k) { return QJsonDocument::fromJson(lines[k]).object(); };
    // A document is the file and the error, nothing else.
    const auto text = [&](int k) { return QJsonDocument(document(k)).toJson().toStdString(); };
    // Comparing the whole text catches an extra key, which looking up single values would miss.
    // The order in which the keys are written here does not matter, as QJsonObject keeps them
    // sorted.
    EXPECT_EQ(text(0), QJsonDocument(QJsonObject{{"file", missing}, {"error", "Файл не найден"}})
                           .toJson()
                           .toStdString());
    EXPECT_EQ(document(1).value("file").toString(), good);
    EXPECT_EQ(document(1).value("folder").toString(), "good");
    EXPECT_EQ(document(1).value("connections").toArray().size(), 1);
    // The expected reason comes from the parser itself, so this follows its wording and checks
    // only that the reason is passed on unchanged.
    EXPECT_EQ(text(2),
              QJsonDocument(QJsonObject{{"file", notJson},
                                        {"error", ParseBoardDocument("plain text").reason}})
                  .toJson()
                  .toStdString());
    // Standard error names both as before.
    EXPECT_EQ(errors.count('\n'), 2) << errors.toStdString();
}

// A folder standing where a file should go makes the write fail whatever the user's rights are.
// The test does this to the stop picture, then to the start picture, and last blocks the output
// folder itself.
TEST_F(RouteTest, APictureThatCannotBeWrittenIsNamed) {
    const QString good =
        BoardFile(QStringLiteral("good"), {3, 3, {{1, 1}, {3, 3}}, {{1, 2}}, false});
    // The stop picture's name is taken by a folder.
    ASSERT_TRUE(QDir(out_.path()).mkdir(QStringLiteral("Image_Stop.bmp")));
    EXPECT_EQ(Route({good}, out_.path()), RouteCannotReadOrWrite);
    // The line names the board's file first and the picture's path after it, so both can be found
    // from the message alone.
    EXPECT_TRUE(errors.startsWith(("wavetrace: " + good + ": ").toUtf8()));
    EXPECT_TRUE(errors.contains(out_.filePath(QStringLiteral("Image_Stop.bmp")).toUtf8()))
        << errors.toStdString();
    // One picture failed, so there is one line; the other picture adds none.
    EXPECT_EQ(errors.count('\n'), 1) << errors.toStdString();
    // The board is routed and reported all the same, and its other picture is written.
    EXPECT_EQ(report.toStdString(), "1 — 2: проложено, 4 шага, 1 изгиб, охват волны 7\n");
    EXPECT_TRUE(QFileInfo(out_.filePath(QStringLiteral("Image_Start.bmp"))).isFile());
    // The start picture fails: the board is still routed, and both reports say so.
    const QString failing = BoardFile(QStringLiteral("failing"), Boards()[1].document);
    // A second output folder, since out_ still has the blocked name and this run, with two files,
    // needs folders for each board.
    QTemporaryDir other;
    // This makes the folder "failing" as well, so --route also has to accept a board folder that
    // is already there.
    ASSERT_TRUE(QDir(other.path()).mkpath(QStringLiteral("failing/Image_Start.bmp")));
    EXPECT_EQ(Route({good, failing}, other.path(), true), RouteCannotReadOrWrite);
    // The last newline is trimmed first, so here the pieces are exactly the two documents.
    const QList<QByteArray> documents = report.trimmed().split('\n');
    ASSERT_EQ(documents.size(), 2) << report.toStdString();
    const QJsonArray connections =
        QJsonDocument::fromJson(documents[1]).object().value("connections").toArray();
    // The shorter 1 — 3 is entry 0 and the failing 2 — 5 entry 1.
    ASSERT_EQ(connections.size(), 2);
    EXPECT_FALSE(connections[1].toObject().value("routed").toBool());
    EXPECT_TRUE(errors.contains(other.filePath(QStringLiteral("failing/Image_Start.bmp")).toUtf8()))
        << errors.toStdString();
    EXPECT_TRUE(QFileInfo(other.filePath(QStringLiteral("failing/Image_Stop.bmp"))).isFile());
    // An output folder that cannot be made.
    QFile blocker(out_.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A folder cannot be made beneath a plain file, so neither picture has a place to go.
    EXPECT_EQ(Route({good}, out_.filePath(QStringLiteral("file/sub"))), RouteCannotReadOrWrite);
    EXPECT_TRUE(errors.startsWith("wavetrace: " + good.toUtf8() + ": Не удаётся создать папку"))
        << errors.toStdString();
    EXPECT_EQ(errors.count('\n'), 1) << errors.toStdString();
    // The report does not depend on the pictures: the connection is still told in full.
    EXPECT_EQ(report.toStdString(), "1 — 2: проложено, 4 шага, 1 изгиб, охват волны 7\n");
}

TEST_F(RouteTest, FilesOfOneNameGetFoldersOfTheirOwnAndTheReportSaysWhichIsWhose) {
    QTemporaryDir other;
    const BoardDocument small{3, 3, {{1, 1}, {3, 3}}, {{1, 2}}, false};
    const BoardDocument walled = Boards()[1].document;
    // The two files share a stem but lie in different folders and hold different boards, so
    // mixed-up pictures would show.
    const QString first = BoardFile(QStringLiteral("same"), small);
    const QString second = other.filePath(QStringLiteral("same.wtboard"));
    ASSERT_EQ(WriteBoardFile(walled, second), QString());
    // Only the last extension is dropped from the name, so "a.v1" and "a.v2" stay apart and need
    // no number.
    const QString v1 = BoardFile(QStringLiteral("a.v1"), small);
    const QString v2 = BoardFile(QStringLiteral("a.v2"), walled);
    // The same file twice is routed twice.
    EXPECT_EQ(Route({first, second, first, v1, v2}, out_.path()), RouteSomeFailed)
        << errors.toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
    const std::string smallReport = "1 — 2: проложено, 4 шага, 1 изгиб, охват волны 7\n";
    const std::string walledReport =
        "1 — 3: проложено, 2 шага, 0 изгибов, охват волны 2\n"
        "2 — 5: не соединяются, волна не дошла до узла 5, охват волны 2\n";
    // Numbers are given in the order of the files: "same", then "same-2", then "same-3" for the
    // first file met again. The heading is what tells a reader which folder belongs to which path.
    EXPECT_EQ(report.toStdString(), first.toStdString() + " (папка same):\n" + smallReport +
                                        second.toStdString() + " (папка same-2):\n" + walledReport +
                                        first.toStdString() + " (папка same-3):\n" + smallReport +
                                        v1.toStdString() + " (папка a.v1):\n" + smallReport +
                                        v2.toStdString() + " (папка a.v2):\n" + walledReport);
    // QDir sorts by name by default, so the expected list is alphabetical and not in the order of
    // routing.
    EXPECT_EQ(QDir(out_.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{"a.v1", "a.v2", "same", "same-2", "same-3"}));
    // Each folder holds the pictures of its own board.
    const auto stop = [&](const char* folder) {
        return Bytes(QDir(out_.filePath(QString::fromUtf8(folder)))
                         .filePath(QStringLiteral("Image_Stop.bmp")));
    };
    EXPECT_TRUE(stop("same") == stop("same-3"));
    EXPECT_TRUE(stop("same") == stop("a.v1"));
    EXPECT_TRUE(stop("same-2") == stop("a.v2"));
    // Shows that the equalities above mean something: the two boards do give different pictures.
    EXPECT_FALSE(stop("same") == stop("same-2"));
}

TEST_F(RouteTest, FilesNamedWithDotsAloneBeforeTheExtensionKeepTheirPicturesInsideTheOutFolder) {
    // As folder names, the stems ".." and "." would be the folder above --out and --out itself.
    const BoardDocument small{3, 3, {{1, 1}, {3, 3}}, {{1, 2}}, false};
    // Without the extension these are "..", "." and "a". The first two keep their whole file name
    // as the folder's name instead.
    const QStringList names{"...wtboard", "..wtboard", "a.wtboard"};
    QStringList paths;
    for (const QString& name : names) {
        paths << files_.filePath(name);
        ASSERT_EQ(WriteBoardFile(small, paths.back()), QString());
    }
    // This folder does not exist yet and --route has to make it. Standing one level inside out_,
    // it lets the test see anything written above it.
    const QString out = out_.filePath(QStringLiteral("pictures"));
    EXPECT_EQ(Route(paths, out), RouteAllRouted) << errors.toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
    // Everything in a folder, names of dots included.
    const auto entries = [](const QString& folder) {
        // Names that start with a dot count as hidden on Unix and would be missing from the list
        // without the Hidden flag; the entries for the folder itself and its parent are left out.
        return QDir(folder)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
            .join(QStringLiteral(" | "))
            .toStdString();
    };
    // A picture that escaped through ".." would be listed here beside "pictures".
    EXPECT_EQ(entries(out_.path()), "pictures");
    // A picture written for the stem "." would be listed here beside the three folders.
    EXPECT_EQ(entries(out), "...wtboard | ..wtboard | a");
    for (const char* folder : {"...wtboard", "..wtboard", "a"}) {
        EXPECT_EQ(entries(QDir(out).filePath(QString::fromUtf8(folder))),
                  "Image_Start.bmp | Image_Stop.bmp")
            << folder;
    }
    EXPECT_TRUE(report.contains(" (папка ...wtboard):\n")) << report.toStdString();
    EXPECT_TRUE(report.contains(" (папка ..wtboard):\n")) << report.toStdString();
}

TEST_F(RouteTest, AnimateWritesTheRunAsAGifBesideThePictures) {
    const QString good =
        BoardFile(QStringLiteral("good"), {3, 3, {{1, 1}, {3, 3}}, {{1, 2}}, false});
    const auto routeAnimated = [&](const QStringList& options, const QString& out) {
        // These options go through the parser as a user would type them, unlike in Route().
        const CommandLine line = ParseCommandLine(
            QStringList{"wavetrace", "--route", good, "--out", out, "--animate"} + options,
            files_.path());
        EXPECT_EQ(line.action, CommandLine::Action::Route) << line.error.toStdString();
        report.clear();
        errors.clear();
        return RouteBoards(line, {[this](const QByteArray& t) { report += t; },
                                  [this](const QByteArray& t) { errors += t; }});
    };
    // Four steps at the pace given; with the wave view, three rings before them at a fifth.
    EXPECT_EQ(routeAnimated({"--step-ms", "100"}, out_.path()), RouteAllRouted);
    EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
    const ReadGif plain = ReadGifBytes(Bytes(out_.filePath(RunAnimationFileName)));
    // Four steps make five frames, as the board is also shown before the first step. The last
    // frame, with the finished trace, is held for 3000 ms instead of the pace.
    EXPECT_EQ(plain.delaysMs, (std::vector<int>{100, 100, 100, 100, 3000}));
    // Taking the last frame of an empty list would be undefined behaviour, so the test stops here
    // if there is none.
    ASSERT_FALSE(plain.frames.empty());
    // Its last frame holds the stop picture wherever that is not white.
    const QImage stop(out_.filePath(QStringLiteral("Image_Stop.bmp")));
    int inked = 0;
    for (int y = 0; y < stop.height(); ++y) {
        for (int x = 0; x < stop.width(); ++x) {
            // The top byte is set on both sides, so only the colour is compared and not the alpha
            // a picture format happens to give.
            const QRgb colour = stop.pixel(x, y) | 0xFF000000u;
            if (colour != 0xFFFFFFFFu) {
                ++inked;
                // Stops at the first wrong pixel instead of reporting thousands.
                ASSERT_EQ(plain.frames.back().pixel(x, y) | 0xFF000000u, colour);
            }
        }
    }
    // A picture that failed to load has no rows and a blank one no ink, and either would go
    // through the loop without a single comparison.
    EXPECT_GT(inked, 500);

    QTemporaryDir waveOut;
    EXPECT_EQ(routeAnimated({"--wave"}, waveOut.path()), RouteAllRouted);
    // Without --step-ms the pace is 250 ms, and a fifth of it is 50. The order is the empty board,
    // rings 1 to 3, the first three steps, and the finished trace held for 3000.
    EXPECT_EQ(ReadGifBytes(Bytes(waveOut.filePath(RunAnimationFileName))).delaysMs,
              (std::vector<int>{250, 50, 50, 50, 250, 250, 250, 3000}));

    // --size 1200: the same frames at the same pace, the board 1200 pixels square, drawn by the
    // board's painter.
    QTemporaryDir largeOut;
    EXPECT_EQ(routeAnimated({"--wave", "--size", "1200"}, largeOut.path()), RouteAllRouted);
    const ReadGif large = ReadGifBytes(Bytes(largeOut.filePath(RunAnimationFileName)));
    EXPECT_EQ(large.delaysMs, (std::vector<int>{250, 50, 50, 50, 250, 250, 250, 3000}));
    ASSERT_FALSE(large.frames.empty());
    EXPECT_EQ(large.frames.front().size(), QSize(1200, 1200));

    // Run.gif's name taken by a folder: named, and the board routed and reported all the same.
    QTemporaryDir blocked;
    ASSERT_TRUE(QDir(blocked.path()).mkdir(RunAnimationFileName));
    EXPECT_EQ(routeAnimated({}, blocked.path()), RouteCannotReadOrWrite);
    EXPECT_TRUE(errors.startsWith(("wavetrace: " + good + ": ").toUtf8()));
    EXPECT_TRUE(errors.contains(blocked.filePath(RunAnimationFileName).toUtf8()))
        << errors.toStdString();
    EXPECT_EQ(errors.count('\n'), 1) << errors.toStdString();
    EXPECT_EQ(report.toStdString(), "1 — 2: проложено, 4 шага, 1 изгиб, охват волны 7\n");
    // The still pictures do not depend on the animation: one that cannot be written changes the
    // exit code and adds an error line, but the stop picture is still there.
    EXPECT_TRUE(QFileInfo(blocked.filePath(QStringLiteral("Image_Stop.bmp"))).isFile());
}

}  // namespace
}  // namespace wt::testing
