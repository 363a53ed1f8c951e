// The command line's meaning and the report of --route; neither needs an application object.
#include "command_line/command_line.h"

#include <gtest/gtest.h>

#include <optional>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "command_line/bitmap_bytes.h"
#include "command_line/route_command.h"
#include "command_line/route_report.h"

#include <QBuffer>
#include <QImageWriter>
#include <random>

namespace wt {
namespace {

using Action = CommandLine::Action;

// One command line and what the parser must make of it. Rows leave off the trailing fields that
// keep their defaults and fill the rest by position, so a field added in the middle would shift
// the values of the longer rows.
struct LineCase {
    QStringList arguments;  // after the program's name
    Action action;
    // Expected absolute paths, in the order the parser must give them: for --check that is the
    // grid, the netlist, then the outputs. Their number is also the expected number of names in
    // line.files.
    QStringList paths = {};
    // With --route and no --out this is the start folder itself; the rows for the window and for
    // --check expect it empty.
    QString out = {};
    bool json = false;
    // Compared in Action::Window rows alone. 250 is the pause the parser must report when
    // --step-ms is absent.
    int stepMs = 250;
    // Searched for as a substring, so a row fixes the telling words or the quoted value and leaves
    // the rest of the sentence free. An empty text is found in any message.
    QString error = {};  // a part of the error text
};

// The folder that relative names are resolved against: "../x/a.wtboard" becomes
// /home/user/x/a.wtboard, while "/tmp/a.wtboard" stays as it is.
const QString Start = QStringLiteral("/home/user/boards");

// Called from inside the test, when the global Start that some rows copy has already been
// constructed.
std::vector<LineCase> LineCases() {
    // The pause is taken at both its limits, 0 and 2000, and refused one step outside them; "-1"
    // must be read as the value of --step-ms, not as an option. In the --frobnicate row the error
    // lists two names: the repeated --frobnicate is named once, "-z" is the value of --out, and
    // "--later" follows "--" and so is no option. "-h" with "--route" still gives help, though
    // "--route" without a file is an error by itself.
    return {
        {{}, Action::Window},
        {{"a.wtboard"}, Action::Window, {"/home/user/boards/a.wtboard"}},
        {{"../x/a.wtboard"}, Action::Window, {"/home/user/x/a.wtboard"}},
        {{"/tmp/a.wtboard"}, Action::Window, {"/tmp/a.wtboard"}},
        {{"--step-ms", "0"}, Action::Window, {}, {}, false, 0},
        {{"--step-ms=2000", "b.wtboard"},
         Action::Window,
         {"/home/user/boards/b.wtboard"},
         {},
         false,
         2000},
        {{"--step-ms", "2001"}, Action::Error, {}, {}, false, 250, "«2001»"},
        {{"--step-ms", "-1"}, Action::Error, {}, {}, false, 250, "«-1»"},
        {{"--step-ms", "fast"}, Action::Error, {}, {}, false, 250, "от 0 до 2000"},
        {{"a.wtboard", "b.wtboard"}, Action::Error, {}, {}, false, 250, "одну плату"},
        {{"--route", "a.wtboard"}, Action::Route, {"/home/user/boards/a.wtboard"}, Start},
        {{"a.wtboard", "--route", "../b.wtboard", "--json", "--out", "pics"},
         Action::Route,
         {"/home/user/boards/a.wtboard", "/home/user/b.wtboard"},
         "/home/user/boards/pics",
         true},
        {{"--route", "--out=/tmp/o/", "a.wtboard"},
         Action::Route,
         {"/home/user/boards/a.wtboard"},
         "/tmp/o"},
        {{"--route"}, Action::Error, {}, {}, false, 250, "хотя бы один файл"},
        {{"--route", "a.wtboard", "--step-ms", "10"},
         Action::Error,
         {},
         {},
         false,
         250,
         "--step-ms"},
        {{"--route", "a.wtboard", "--out"}, Action::Error},
        {{"--json", "a.wtboard"}, Action::Error, {}, {}, false, 250, "только с --route"},
        {{"--out", "x"}, Action::Error, {}, {}, false, 250, "только с --route"},
        {{"--bogus"}, Action::Error, {}, {}, false, 250, "Неизвестный параметр «--bogus»."},
        {{"-x", "a.wtboard"}, Action::Error, {}, {}, false, 250, "Неизвестный параметр «-x»."},
        {{"--frobnicate=3", "-hq", "--out", "-z", "--frobnicate", "--", "--later"},
         Action::Error,
         {},
         {},
         false,
         250,
         "Неизвестные параметры: «--frobnicate», «-hq»."},
        {{"--route", "a.wtboard", "--step-ms=0"}, Action::Error, {}, {}, false, 250, "--step-ms"},
        {{"--route", "g.txt", "--nets", "../n.txt"},
         Action::CourseRoute,
         {"/home/user/boards/g.txt", "/home/user/n.txt"},
         Start},
        {{"--check", "g.txt", "n.txt", "r1.txt", "r2.txt", "--json"},
         Action::Check,
         {"/home/user/boards/g.txt", "/home/user/boards/n.txt", "/home/user/boards/r1.txt",
          "/home/user/boards/r2.txt"},
         {},
         true},
        {{"--check", "g.txt", "n.txt"}, Action::Error, {}, {}, false, 250, "хотя бы один вывод"},
        {{"--nets", "n.txt", "g.txt"}, Action::Error, {}, {}, false, 250, "только с --route"},
        {{"--route", "g.txt", "--nets", "n.txt", "--method", "lee"},
         Action::Error,
         {},
         {},
         false,
         250,
         "cost или astar"},
        {{"--route", "g.txt", "--nets", "n.txt", "--order", "reroute"},
         Action::Error,
         {},
         {},
         false,
         250,
         "shortest или longest"},
        {{"--route", "g.txt", "h.txt", "--nets", "n.txt"},
         Action::Error,
         {},
         {},
         false,
         250,
         "ровно один файл сетки"},
        {{"--route", "a.wtboard", "--csv", "t.csv"},
         Action::Error,
         {},
         {},
         false,
         250,
         "только с --check"},
        {{"--check", "g.txt", "n.txt", "r.txt", "--out", "d"},
         Action::Error,
         {},
         {},
         false,
         250,
         "только --json, --csv"},
        {{"--help"}, Action::Help},
        {{"-h", "--route"}, Action::Help},
        {{"--version"}, Action::Version},
        {{"-v"}, Action::Version},
    };
}

// Covers the fields that LineCase has no column for: the search and order of a course problem, and
// the path of the --check table.
TEST(CommandLineTest, ACourseProblemTakesItsSearchOrderAndTable) {
    const CommandLine route = ParseCommandLine({"wavetrace", "--route", "g.txt", "--nets", "n.txt",
                                                "--method", "astar", "--order", "longest"},
                                               Start);
    EXPECT_TRUE(route.astar);
    EXPECT_EQ(route.courseOrder, CourseOrder::Longest);
    // The same line without the two options, which gives the defaults: no A*, and nets in the
    // order of CourseOrder::NetId.
    const CommandLine plain =
        ParseCommandLine({"wavetrace", "--route", "g.txt", "--nets", "n.txt"}, Start);
    EXPECT_FALSE(plain.astar);
    EXPECT_EQ(plain.courseOrder, CourseOrder::NetId);
    const CommandLine check = ParseCommandLine(
        {"wavetrace", "--check", "g.txt", "n.txt", "r.txt", "--csv", "../t.csv"}, Start);
    // The table's path is resolved like the input files: "../t.csv" from /home/user/boards is
    // /home/user/t.csv.
    EXPECT_EQ(check.csvPath, QStringLiteral("/home/user/t.csv"));
}

// Runs the LineCases() table. The checks are EXPECT, not ASSERT, so one wrong row doesn't hide the
// rows after it.
TEST(CommandLineTest, SaysWhatTheArgumentsAskFor) {
    for (const LineCase& c : LineCases()) {
        // Names the arguments in the message of a failed check, since the rows have no names of
        // their own.
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // The first element stands for the program's name, as in argv, so a row's own arguments
        // start at index 1.
        const CommandLine line = ParseCommandLine(QStringList{"wavetrace"} + c.arguments, Start);
        EXPECT_EQ(line.action, c.action) << line.error.toStdString();
        if (c.action == Action::Error) {
            // Needed beside the next check: the row where --out lacks its value gives no expected
            // text, and contains() with an empty string is true even for an empty error.
            EXPECT_FALSE(line.error.isEmpty());
            EXPECT_TRUE(line.error.contains(c.error)) << line.error.toStdString();
            continue;
        }
        // For help and version just the action counts; the rows state no paths or options to
        // compare.
        if (c.action == Action::Help || c.action == Action::Version) {
            continue;
        }
        EXPECT_EQ(line.paths, c.paths);
        // files holds the names as they were typed, paths the resolved ones; the two lists must
        // stay the same length, one name for each path.
        EXPECT_EQ(line.files.size(), c.paths.size());
        EXPECT_EQ(line.outFolder, c.out);
        EXPECT_EQ(line.json, c.json);
        if (c.action == Action::Window) {
            EXPECT_EQ(line.stepMs, c.stepMs);
            // Searching the joined arguments finds both spellings, "--step-ms 0" and
            // "--step-ms=2000". The flag is separate from stepMs because a value of 250 can't tell
            // whether the option was given.
            EXPECT_EQ(line.stepMsGiven, c.arguments.join(' ').contains("--step-ms"));
        }
    }
}

// Two files for the window: a course problem's grid and netlist unless one is a board file.
struct WindowFilesCase {
    // Becomes the last part of the test's name, so it must be unique within the table and made of
    // letters, digits or underscores.
    const char* name;
    QStringList arguments;
    // True when the two files are to be opened as a grid and a netlist, false for one board or
    // none.
    bool course;
    // Left empty while there are arguments, it marks a row that must be refused; empty for an
    // empty command line, it means a window without a file.
    QStringList paths;
    int stepMs = 250;
};

class WindowFilesTest : public ::testing::TestWithParam<WindowFilesCase> {};

// Checks how the number of file names and their extensions choose between a course problem, a
// board and an error.
TEST_P(WindowFilesTest, TwoFilesAreACourseProblemAndABoardFileStaysAlone) {
    const WindowFilesCase& c = GetParam();
    const CommandLine line = ParseCommandLine(QStringList{"wavetrace"} + c.arguments, Start);
    // Splits the refused rows from "NoFile", whose paths are empty too but whose arguments are as
    // well. Refused are three names, or two of which one is a board file; all of them get the
    // message about one board.
    if (c.paths.isEmpty() && !c.arguments.isEmpty()) {
        EXPECT_EQ(line.action, Action::Error);
        EXPECT_TRUE(line.error.contains(QStringLiteral("одну плату"))) << line.error.toStdString();
        return;
    }
    // ASSERT ends the test here, as the fields below mean nothing if the line was refused.
    ASSERT_EQ(line.action, Action::Window) << line.error.toStdString();
    EXPECT_EQ(line.courseInWindow, c.course);
    EXPECT_EQ(line.paths, c.paths);
    EXPECT_EQ(line.stepMs, c.stepMs);
}

// "WithAPace" uses names without an extension, so a pair counts as a course problem by not being
// board files, not by ending in .txt. "OneFileIsABoard" shows that a lone grid.txt is still taken
// as a board, and "ABoardFileSecondInCapitals" that .WTBOARD is recognised whatever its case and
// position.
INSTANTIATE_TEST_SUITE_P(
    Arguments, WindowFilesTest,
    ::testing::Values(
        WindowFilesCase{"GridAndNets",
                        {"grid.txt", "../nets.txt"},
                        true,
                        {"/home/user/boards/grid.txt", "/home/user/nets.txt"}},
        WindowFilesCase{"WithAPace",
                        {"--step-ms", "0", "g", "/tmp/n"},
                        true,
                        {"/home/user/boards/g", "/tmp/n"},
                        0},
        WindowFilesCase{"OneFileIsABoard", {"grid.txt"}, false, {"/home/user/boards/grid.txt"}},
        WindowFilesCase{"NoFile", {}, false, {}},
        WindowFilesCase{"ABoardFileFirst", {"a.wtboard", "nets.txt"}, false, {}},
        WindowFilesCase{"ABoardFileSecondInCapitals", {"grid.txt", "b.WTBOARD"}, false, {}},
        WindowFilesCase{"ThreeFiles", {"grid.txt", "nets.txt", "more.txt"}, false, {}}),
    [](const ::testing::TestParamInfo<WindowFilesCase>& info) {
        // Replaces GoogleTest's default numbering, so a failure shows the row's name and a single
        // row can be picked with a filter.
        return std::string(info.param.name);
    });

// Checks the printed help from start to end: the parse must ask for help, and then
// AnswerCommandLine must print it and return 0.
TEST(CommandLineTest, AnswersHelpWithTheWindowsMenuAndItsHelpKey) {
    // The help is printed by the program itself; here its text is taken from a parse.
    const CommandLine line = ParseCommandLine({"wavetrace", "--help"}, Start);
    ASSERT_EQ(line.action, Action::Help);
    ::testing::internal::CaptureStdout();
    // Writable arrays, because argv holds char* and a string literal can't be converted to that in
    // C++.
    char name[] = "wavetrace";
    char help[] = "--help";
    char* argv[] = {name, help, nullptr};
    // The count is 2 though the array has three elements: the closing null pointer is not an
    // argument.
    EXPECT_EQ(AnswerCommandLine(2, argv, Start), 0);
    // Reading the captured text also ends the capture, so it has to come before the checks whose
    // messages should reach the real output. The bytes are decoded as UTF-8 because the texts
    // searched for are Russian.
    const QString text = QString::fromUtf8(::testing::internal::GetCapturedStdout());
    EXPECT_TRUE(text.contains(QStringLiteral("правая кнопка мыши на плате открывает её меню")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("F1 — справка"))) << text.toStdString();
}

// The method, order and picture format of --route and --compare.
struct ChoiceCase {
    QStringList arguments;  // after the program's name
    Action action;
    // Method, order, and whether the fewest bends are wanted. The default must equal {Lee,
    // ShortestFirst, false}: the first row and the svg row ask for the same choice, one in full
    // and one as {}.
    RoutingChoice choice = {};
    // Expected whenever --format is absent, in --compare rows too, although --compare refuses the
    // option itself.
    QString format = QStringLiteral("bmp");
    QString error = {};  // a part of the error text
};

// Checks that the three routing options reach line.choice, and that they are refused for a window,
// where the error points to the board's menu.
TEST(CommandLineTest, MethodOrderAndFormatGoWithRouteAndCompare) {
    using enum RoutingMethod;
    using enum RoutingOrder;
    // Both spellings of a value occur, "--method hadlock" and "--method=two-sided". A wrong value
    // must be quoted in the error, so "gif" is looked for as «gif». --compare takes --fewest-bends
    // but no --format and no --step-ms, and can't be joined with --route.
    const ChoiceCase cases[] = {
        {{"--route", "a.wtboard"}, Action::Route, {Lee, ShortestFirst, false}},
        {{"--route", "a.wtboard", "--method", "hadlock", "--order", "reroute"},
         Action::Route,
         {Hadlock, RipUpReroute, false}},
        {{"--route", "a.wtboard", "--method=two-sided", "--fewest-bends", "--order=table"},
         Action::Route,
         {TwoSided, AsInTable, true}},
        {{"--route", "a.wtboard", "--method", "akers", "--order", "longest", "--format", "png"},
         Action::Route,
         {Akers, LongestFirst, false},
         "png"},
        {{"--route", "a.wtboard", "--format", "svg"}, Action::Route, {}, "svg"},
        {{"--route", "a.wtboard", "--format", "gif"}, Action::Error, {}, {}, "«gif»"},
        {{"--route", "a.wtboard", "--method", "dijkstra"}, Action::Error, {}, {}, "«dijkstra»"},
        {{"--route", "a.wtboard", "--order", "random"}, Action::Error, {}, {}, "«random»"},
        {{"--compare", "a.wtboard", "b.wtboard", "--json", "--fewest-bends"},
         Action::Compare,
         {Lee, ShortestFirst, true}},
        {{"--compare", "a.wtboard", "--format", "png"}, Action::Error, {}, {}, "--compare"},
        {{"--compare", "a.wtboard", "--step-ms", "10"}, Action::Error, {}, {}, "--compare"},
        {{"--compare", "a.wtboard", "--route"}, Action::Error, {}, {}, "не совмещаются"},
        {{"--compare"}, Action::Error, {}, {}, "хотя бы один файл"},
        {{"a.wtboard", "--method", "lee"}, Action::Error, {}, {}, "меню платы"},
        {{"a.wtboard", "--fewest-bends"}, Action::Error, {}, {}, "меню платы"},
        {{"a.wtboard", "--format", "png"}, Action::Error, {}, {}, "только с --route"},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CommandLine line = ParseCommandLine(QStringList{"wavetrace"} + c.arguments, Start);
        EXPECT_EQ(line.action, c.action) << line.error.toStdString();
        // Refused rows stop after the text check; their choice and format are placeholders and are
        // not compared.
        if (c.action == Action::Error) {
            EXPECT_TRUE(line.error.contains(c.error)) << line.error.toStdString();
            continue;
        }
        // Compares the whole choice at once, so an option that changed another part of it would
        // show as well.
        EXPECT_EQ(line.choice, c.choice);
        EXPECT_EQ(line.pictureFormat, c.format);
    }
}

// Checks the options that depend on --animate: --step-ms and --wave join --route only together
// with it, and the limits of the pause stay 0 to 2000.
TEST(CommandLineTest, AnimateGoesWithRouteWithItsPaceAndTheWaveView) {
    struct Case {
        QStringList arguments;  // after the program's name
        Action action;
        bool animate = false;
        bool wave = false;
        int stepMs = 250;
        QString error = {};  // a part of the error text
    };
    // The options may stand in any order, as the row starting with --animate shows. For --wave the
    // error depends on what is missing: with --route it names --animate, and alone it says that
    // --route is needed.
    const Case cases[] = {
        {{"--route", "a.wtboard", "--animate"}, Action::Route, true},
        {{"--route", "a.wtboard", "--animate", "--wave", "--step-ms", "100"},
         Action::Route,
         true,
         true,
         100},
        {{"--animate", "--route", "a.wtboard", "--step-ms=0"}, Action::Route, true, false, 0},
        {{"--route", "a.wtboard", "--animate", "--step-ms", "2001"},
         Action::Error,
         false,
         false,
         250,
         "«2001»"},
        {{"--route", "a.wtboard", "--animate", "--step-ms", "fast"},
         Action::Error,
         false,
         false,
         250,
         "от 0 до 2000"},
        // Without --animate, --route still makes no pauses.
        {{"--route", "a.wtboard", "--wave"}, Action::Error, false, false, 250, "--animate"},
        {{"--route", "a.wtboard", "--step-ms", "10", "--wave"},
         Action::Error,
         false,
         false,
         250,
         "--animate"},
        {{"a.wtboard", "--animate"}, Action::Error, false, false, 250, "только с --route"},
        {{"--wave"}, Action::Error, false, false, 250, "только с --route"},
        {{"--compare", "a.wtboard", "--animate"}, Action::Error, false, false, 250, "--compare"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CommandLine line = ParseCommandLine(QStringList{"wavetrace"} + c.arguments, Start);
        EXPECT_EQ(line.action, c.action) << line.error.toStdString();
        if (c.action == Action::Error) {
            EXPECT_TRUE(line.error.contains(c.error)) << line.error.toStdString();
            continue;
        }
        EXPECT_EQ(line.animate, c.animate);
        EXPECT_EQ(line.animateWave, c.wave);
        // Checked for --route here, unlike in the LineCases() table. Without --step-ms an
        // animation must keep 250; with "--step-ms=0" it must keep the 0 and not fall back to the
        // default.
        EXPECT_EQ(line.stepMs, c.stepMs);
    }
}

struct SizeRow {
    const char* name;
    QStringList arguments;  // after the program's name
    // No value means that --size was not given, which the parser must pass on as such instead of
    // putting in a default side. In refused rows it is not compared.
    std::optional<int> side;
    // Also chooses the branch of the test: a row with a text here expects Action::Error.
    QString error;  // a part of the error text; empty when the line is taken
};

class AnimationSizes : public ::testing::TestWithParam<SizeRow> {};

// --size gives the GIF's board its side, from 400 to 1600, with --animate only.
TEST_P(AnimationSizes, GoWithAnimateWithinTheirLimits) {
    // A row is either refused or taken as Action::Route, so the table needs no column for the
    // action.
    const SizeRow& row = GetParam();
    const CommandLine line = ParseCommandLine(QStringList{"wavetrace"} + row.arguments, Start);
    if (!row.error.isEmpty()) {
        EXPECT_EQ(line.action, Action::Error);
        EXPECT_TRUE(line.error.contains(row.error)) << line.error.toStdString();
        return;
    }
    EXPECT_EQ(line.action, Action::Route) << line.error.toStdString();
    EXPECT_EQ(line.animationSide, row.side);
}

// Both limits are taken, 400 and 1600, and their neighbours 399 and 1601 refused. The three last
// rows give 800, which is within the limits, so what is refused there is the missing --animate or
// --route, or the presence of --compare.
INSTANTIATE_TEST_SUITE_P(
    Rows, AnimationSizes,
    ::testing::Values(
        SizeRow{"None", {"--route", "a.wtboard", "--animate"}, std::nullopt, {}},
        SizeRow{"Largest", {"--route", "a.wtboard", "--animate", "--size", "1600"}, 1600, {}},
        SizeRow{"Smallest", {"--route", "a.wtboard", "--animate", "--size=400"}, 400, {}},
        SizeRow{"TooSmall",
                {"--route", "a.wtboard", "--animate", "--size", "399"},
                std::nullopt,
                "«399»"},
        SizeRow{"TooLarge",
                {"--route", "a.wtboard", "--animate", "--size", "1601"},
                std::nullopt,
                "от 400 до 1600"},
        SizeRow{"NotANumber",
                {"--route", "a.wtboard", "--animate", "--size", "big"},
                std::nullopt,
                "«big»"},
        SizeRow{
            "WithoutAnimate", {"--route", "a.wtboard", "--size", "800"}, std::nullopt, "--animate"},
        SizeRow{"WithoutRoute", {"a.wtboard", "--size", "800"}, std::nullopt, "--route"},
        SizeRow{
            "WithCompare", {"--compare", "a.wtboard", "--size", "800"}, std::nullopt, "--compare"}),
    [](const auto& info) { return std::string(info.param.name); });

// The report repeats what the user typed, while the program opens the cleaned absolute path; both
// must survive the parse.
TEST(CommandLineTest, KeepsTheFileNamesAsGivenForTheReport) {
    const CommandLine line =
        ParseCommandLine({"wavetrace", "--route", "./a.wtboard", "sub/../b.wtboard"}, Start);
    // Neither "./" nor "sub/.." may be tidied away here, though both disappear from paths below.
    EXPECT_EQ(line.files, (QStringList{"./a.wtboard", "sub/../b.wtboard"}));
    EXPECT_EQ(line.paths,
              (QStringList{"/home/user/boards/a.wtboard", "/home/user/boards/b.wtboard"}));
}

// Folder names come from the file names without their last extension, with "-2", "-3" and so on
// added when a name is taken. Result i belongs to path i, so the order of the paths decides who
// gets the bare name.
TEST(RouteFoldersTest, EachBoardGetsAFolderOfItsOwnInTheOrderGiven) {
    struct Case {
        const char* name;
        QStringList paths;
        QStringList folders;
    };
    // In the third row "a-2" goes to the first file by its own name and "a" to the second; the
    // third also wants "a", finds both "a" and "a-2" taken, and gets "a-3". Where the stem would
    // be empty or just dots, the whole file name is used: "..wtboard" would leave ".", so the
    // folder is "..wtboard", while "a..wtboard" may keep its stem "a.".
    const Case cases[] = {
        {"one stem in three folders, the same file twice",
         {"/x/a.wtboard", "/y/a.wtboard", "/x/a.wtboard"},
         {"a", "a-2", "a-3"}},
        {"only the last extension goes", {"/x/a.v1.wtboard", "/x/a.v2.wtboard"}, {"a.v1", "a.v2"}},
        {"a suffix already taken by a name",
         {"/x/a-2.wtboard", "/x/a.wtboard", "/y/a.wtboard"},
         {"a-2", "a", "a-3"}},
        {"no extension at all", {"/x/b", "/x/b.wtboard"}, {"b", "b-2"}},
        {"no stem", {"/x/.wtboard", "/y/.wtboard"}, {".wtboard", ".wtboard-2"}},
        // As folders, "." and ".." would be the output folder and the one above it.
        {"a stem of dots alone",
         {"/x/...wtboard", "/x/..wtboard", "/y/..wtboard", "/x/a..wtboard"},
         {"...wtboard", "..wtboard", "..wtboard-2", "a."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PictureFolderNames(c.paths), c.folders);
    }
}

// Russian has three forms, chosen by the last two digits: one for numbers ending in 1, one for 2
// to 4, one for the rest, with 11 to 14 always in the last group. So 21 takes the form of 1, but
// 11, 111 and 1011 take that of 5.
TEST(RouteReportTest, StepsTakeTheirRussianPluralForm) {
    const std::pair<int, const char*> cases[] = {
        {0, "0 шагов"},     {1, "1 шаг"},         {2, "2 шага"},      {3, "3 шага"},
        {4, "4 шага"},      {5, "5 шагов"},       {10, "10 шагов"},   {11, "11 шагов"},
        {12, "12 шагов"},   {13, "13 шагов"},     {14, "14 шагов"},   {15, "15 шагов"},
        {21, "21 шаг"},     {22, "22 шага"},      {24, "24 шага"},    {25, "25 шагов"},
        {101, "101 шаг"},   {111, "111 шагов"},   {112, "112 шагов"}, {122, "122 шага"},
        {1001, "1001 шаг"}, {1011, "1011 шагов"},
    };
    for (const auto& [steps, text] : cases) {
        EXPECT_EQ(StepsText(steps).toStdString(), text);
    }
    // The same rule with another noun, so fewer numbers are enough: one or two for each form, and
    // 11 as the exception.
    const std::pair<int, const char*> bends[] = {
        {0, "0 изгибов"},   {1, "1 изгиб"},   {3, "3 изгиба"},
        {11, "11 изгибов"}, {21, "21 изгиб"}, {24, "24 изгиба"},
    };
    for (const auto& [count, text] : bends) {
        EXPECT_EQ(BendsText(count).toStdString(), text);
    }
}

// Node indices count from 0, as the run gives them; the reports count from 1.
std::vector<ConnectionOutcome> SampleConnections() {
    // Three routed connections and one for each of three failures. The number after the reason is
    // the index of the node at fault, or -1: the fourth row has 1, and the report says node 2. The
    // last two numbers are the bends and the wave's reach. A path of five crossings is 4 steps,
    // and one crossing is 0 steps.
    return {
        {0, 4, true, {{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}}, {}, FailureReason::None, -1, 1, 7},
        {2, 3, true, {{2, 2}}, {}, FailureReason::None, -1, 0, 0},
        {1, 2, true, {{4, 4}, {4, 5}}, {}, FailureReason::None, -1, 0, 0},
        {0, 1, false, {}, {6, 5}, FailureReason::WalledOff, 1, 0, 12},
        {0, 5, false, {}, {0, 0}, FailureReason::Unplaced, 5, 0, 0},
        {2, 6, false, {}, {9, 9}, FailureReason::OffBoard, 6, 0, 0},
    };
}

// The lines keep the order of the list, which is not sorted by node: "3 — 4" comes before "2 — 3".
// The failures differ in wording, and each names the node at fault, counted from 1.
TEST(RouteReportTest, TextReportHasOneLinePerConnectionInRoutingOrder) {
    EXPECT_EQ(TextReport(SampleConnections()).toStdString(),
              "1 — 5: проложено, 4 шага, 1 изгиб, охват волны 7\n"
              "3 — 4: проложено, 0 шагов, 0 изгибов, охват волны 0\n"
              "2 — 3: проложено, 1 шаг, 0 изгибов, охват волны 0\n"
              "1 — 2: не соединяются, волна не дошла до узла 2, охват волны 12\n"
              "1 — 6: не соединяются, узел 6 не расставлен, охват волны 0\n"
              "3 — 7: не соединяются, узел 7 за пределами платы, охват волны 0\n");
    // With no connections there is no text at all, not even an empty line.
    EXPECT_EQ(TextReport({}).toStdString(), "");
}

TEST(RouteReportTest, AmongSeveralBoardsEachReportNamesItsFolder) {
    EXPECT_EQ(TextReportHeading("x/a.wtboard", "a-2").toStdString(), "x/a.wtboard (папка a-2):\n");
    // The folder is an optional last argument; the calls without it, further down, expect no
    // "folder" key.
    const QByteArray json = JsonReport("x/a.wtboard", SampleConnections(), "a-2");
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    EXPECT_EQ(root.value("file").toString(), "x/a.wtboard");
    EXPECT_EQ(root.value("folder").toString(), "a-2");
    EXPECT_EQ(root.value("connections").toArray().size(),
              static_cast<qsizetype>(SampleConnections().size()));
    // The order of the keys has to be checked on the raw bytes, because a parsed QJsonObject does
    // not keep it.
    EXPECT_TRUE(json.startsWith("{\"file\": \"x/a.wtboard\", \"folder\": \"a-2\", "));
    // A single line break for the whole document, so the reports of several boards can be read
    // line by line.
    EXPECT_EQ(json.count('\n'), 1);
}

// A board that fails to load still gives one line of JSON, with "error" in place of "connections",
// so a reader can tell the two by the key.
TEST(RouteReportTest, ABoardThatCouldNotBeReadHasADocumentWithTheError) {
    const QByteArray json = JsonErrorReport("dir/\"b\".wtboard", "Файл не найден");
    EXPECT_EQ(json.toStdString(),
              "{\"file\": \"dir/\\\"b\\\".wtboard\", \"error\": \"Файл не найден\"}\n");
    // Parsing the bytes back shows that they are valid JSON and that the escaped name returns
    // unchanged.
    QJsonParseError error{};
    const QJsonObject root = QJsonDocument::fromJson(json, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(root.value("file").toString(), "dir/\"b\".wtboard");
    EXPECT_EQ(root.value("error").toString(), QStringLiteral("Файл не найден"));
}

// Fixes the exact bytes first, with key order and spacing, then reads them back as JSON. A change
// to the format, even in a space, has to be made here too.
TEST(RouteReportTest, JsonReportIsOneDocumentPerBoardOnOneLine) {
    const QByteArray json = JsonReport(QStringLiteral("dir/\"a\".wtboard"), SampleConnections());
    // "reason" appears for failures only, and "stoppedAt" only for the walled-off one. The
    // sample's off-board connection holds {9, 9} as its crossing, and that must not get into the
    // report. "path" is always there, empty for a failure.
    EXPECT_EQ(json.toStdString(),
              "{\"file\": \"dir/\\\"a\\\".wtboard\", \"connections\": ["
              "{\"from\": 1, \"to\": 5, \"routed\": true, \"bends\": 1, \"reached\": 7, "
              "\"path\": [[1, 1], [2, 1], [3, 1], [3, 2], [3, 3]]}, "
              "{\"from\": 3, \"to\": 4, \"routed\": true, \"bends\": 0, \"reached\": 0, "
              "\"path\": [[2, 2]]}, "
              "{\"from\": 2, \"to\": 3, \"routed\": true, \"bends\": 0, \"reached\": 0, "
              "\"path\": [[4, 4], [4, 5]]}, "
              "{\"from\": 1, \"to\": 2, \"routed\": false, \"reason\": \"walledOff\", "
              "\"stoppedAt\": [6, 5], \"bends\": 0, \"reached\": 12, \"path\": []}, "
              "{\"from\": 1, \"to\": 6, \"routed\": false, \"reason\": \"unplaced\", "
              "\"bends\": 0, \"reached\": 0, \"path\": []}, "
              "{\"from\": 3, \"to\": 7, \"routed\": false, \"reason\": \"offBoard\", "
              "\"bends\": 0, \"reached\": 0, \"path\": []}"
              "]}\n");
    QJsonParseError error{};
    const QJsonObject root = QJsonDocument::fromJson(json, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(root.value("file").toString(), QStringLiteral("dir/\"a\".wtboard"));
    const QJsonArray connections = root.value("connections").toArray();
    // ASSERT, because the lines below index into the array up to 5.
    ASSERT_EQ(connections.size(), 6);
    EXPECT_EQ(connections[3].toObject().value("stoppedAt").toArray(), (QJsonArray{6, 5}));
    EXPECT_FALSE(connections[0].toObject().contains("stoppedAt"));
    // Nothing stands for "no crossing": an unplaced node or one off the board has no stoppedAt.
    EXPECT_FALSE(connections[4].toObject().contains("stoppedAt"));
    EXPECT_FALSE(connections[5].toObject().contains("stoppedAt"));
    EXPECT_FALSE(connections[0].toObject().contains("reason"));
    // A board without connections still has the "connections" key, with an empty array.
    EXPECT_EQ(JsonReport("e.wtboard", {}).toStdString(),
              "{\"file\": \"e.wtboard\", \"connections\": []}\n");
}

// Gives the bytes Qt's own BMP writer makes for the picture, the measure for BitmapBytes. It
// returns a value, so it uses EXPECT: a fatal ASSERT works only in functions returning void.
QByteArray QtBitmap(const QImage& picture) {
    QByteArray bytes;
    // The buffer writes straight into bytes, which must therefore outlive it; it is declared after
    // bytes and so destroyed first.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(QImageWriter(&buffer, "bmp").write(picture));
    return bytes;
}

// Compares BitmapBytes with Qt's writer byte for byte, header included, on random pictures of
// several sizes.
TEST(BitmapBytesTest, AreQtsBmpBytesForEveryPictureAndSize) {
    // A fixed seed, so a failure comes back with the same pictures on the next run.
    std::mt19937 random(7);
    // One object serves all the pictures, so anything it keeps from one must not spoil the next.
    // That is why 400 x 400 stands both first and last, with smaller sizes between, and each size
    // is drawn three times in a row.
    BitmapBytes bitmap;
    // The layers' size, and sizes whose rows need padding.
    for (const QSize size :
         {QSize(400, 400), QSize(7, 5), QSize(1, 1), QSize(13, 2), QSize(400, 400)}) {
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
            QImage picture(size, QImage::Format_RGB32);
            for (int y = 0; y < size.height(); ++y) {
                for (int x = 0; x < size.width(); ++x) {
                    // The top byte is kept at 0xFF, as Format_RGB32 expects, and the random bits
                    // fill the three colour bytes.
                    picture.setPixel(x, y, 0xFF000000u | (random() & 0xFFFFFFu));
                }
            }
            // EXPECT_TRUE on the comparison keeps a failure short; EXPECT_EQ would try to print
            // both byte arrays.
            EXPECT_TRUE(bitmap.Of(picture) == QtBitmap(picture));
            // Equal bytes alone don't tell how they were made, so this is asked as well after each
            // of the RGB32 pictures. It is not asked for the two special pictures below.
            EXPECT_TRUE(bitmap.LaysOutRows());
        }
    }
    // Another format, and another resolution: Qt's bytes all the same.
    QImage other(9, 4, QImage::Format_ARGB32);
    // Half-transparent red, so the alpha byte is not the 0xFF of the pictures above.
    other.fill(0x80FF0000u);
    EXPECT_TRUE(bitmap.Of(other) == QtBitmap(other));
    QImage finer(400, 400, QImage::Format_RGB32);
    finer.fill(0xFF00FF00u);
    // A BMP header stores the resolution, so this picture differs from the earlier ones in its
    // header too, although its size and format are the same. A header reused by size alone would
    // fail here.
    finer.setDotsPerMeterX(5000);
    EXPECT_TRUE(bitmap.Of(finer) == QtBitmap(finer));
}

}  // namespace
}  // namespace wt

namespace wt {
namespace {

// --lang: read on its own before anything else (RequestedLanguage), and checked by the parser.
struct LangCase {
    const char* name;
    QStringList arguments;
    // Expected from both readers: RequestedLanguage, and line.language when the line is accepted.
    // Empty when the option is absent or its value is not a known language.
    std::optional<InterfaceLanguage> requested;
    CommandLine::Action action;
};

class LangOptionTest : public ::testing::TestWithParam<LangCase> {};

// The language is read twice, by RequestedLanguage and by the parser, and the two must agree. A
// bad value gives no language in the early reading, and it is the parser that reports it.
TEST_P(LangOptionTest, IsReadEarlyAndChecked) {
    const LangCase& c = GetParam();
    const QStringList arguments = QStringList{"wavetrace"} + c.arguments;
    EXPECT_EQ(RequestedLanguage(arguments), c.requested);
    const CommandLine line = ParseCommandLine(arguments, QStringLiteral("/tmp"));
    EXPECT_EQ(line.action, c.action) << line.error.toStdString();
    if (c.action == CommandLine::Action::Error) {
        // The start of the message is fixed up to the opening quote, so it must name the option
        // and then quote the value, even the empty one of "--lang=".
        EXPECT_TRUE(line.error.startsWith(QStringLiteral("Параметр --lang: «")))
            << line.error.toStdString();
    } else {
        EXPECT_EQ(line.language, c.requested);
    }
}

// The last of several --lang options counts. Values are matched exactly, so "EN" is refused. After
// "--" the word "--lang" is a file name: no language is read, and the line opens a window.
INSTANTIATE_TEST_SUITE_P(
    Arguments, LangOptionTest,
    ::testing::Values(
        LangCase{"None", {}, std::nullopt, CommandLine::Action::Window},
        LangCase{
            "English", {"--lang", "en"}, InterfaceLanguage::English, CommandLine::Action::Window},
        LangCase{"RussianWithEquals",
                 {"--lang=ru"},
                 InterfaceLanguage::Russian,
                 CommandLine::Action::Window},
        LangCase{"WithRoute",
                 {"--route", "a.wtboard", "--lang", "en"},
                 InterfaceLanguage::English,
                 CommandLine::Action::Route},
        LangCase{"WithCompare",
                 {"--lang=en", "--compare", "a.wtboard"},
                 InterfaceLanguage::English,
                 CommandLine::Action::Compare},
        LangCase{"LastCounts",
                 {"--lang", "en", "--lang", "ru"},
                 InterfaceLanguage::Russian,
                 CommandLine::Action::Window},
        LangCase{"NotALanguage", {"--lang", "de"}, std::nullopt, CommandLine::Action::Error},
        LangCase{"CapitalLetters", {"--lang", "EN"}, std::nullopt, CommandLine::Action::Error},
        LangCase{"Empty", {"--lang="}, std::nullopt, CommandLine::Action::Error},
        LangCase{"AfterDoubleDash", {"--", "--lang"}, std::nullopt, CommandLine::Action::Window}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wt
