// --compare as its table and its JSON give it: the figures of every row for boards worked out by
// hand (and the table of README.md's "Methods and orders" for the board of its "Board files"),
// with fewest bends as asked for.
#include "command_line/compare_command.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <ostream>
#include <string>
#include <vector>

#include "board_file/board_file_writer.h"
#include "command_line/headless_routing.h"
#include "core/board_routing.h"

namespace wt {
namespace {

// The board of README.md's "Board files": nodes 1 (1, 1), 2 (6, 5), 3 (1, 5), 4 not placed,
// 5 (3, 3); connections 1-2, 2-5, 3-5.
const BoardDocument ReadmeBoard{
    6, 5, {{1, 1}, {6, 5}, {1, 5}, {0, 0}, {3, 3}}, {{1, 2}, {2, 5}, {3, 5}}, false};

// Node 1 to node 2, 8 steps, on 7 x 4 with nodes 3 and 4 in the way:
//
//   1......
//   .......
//   3......
//   ..4..2.
//
// Lee's trace from node 2 takes the first neighbour one nearer, left, right, up, down: left, left,
// up, left, left, up, left, up, five bends; with fewest bends it runs along the top row and down
// the sixth column, one bend. The ring before node 2's neighbour on the path is ring 7, and the
// free crossings 1 to 7 steps from node 1 are 22. Node 5 is not placed, so 1-5 fails in every
// order and spreads no wave: routed 1 of 2.
const BoardDocument ZigzagBoard{
    7, 4, {{1, 1}, {6, 4}, {1, 3}, {3, 4}, {0, 0}}, {{1, 2}, {1, 5}}, false};

// A row of the table without its time, which varies.
struct TableRow {
    QString method;
    QString order;
    QString routed;  // "k из n"
    int length;
    int bends;
    int reached;
};

// README.md's table for its example board (Lee's wave shortest first matches the report of
// --route in "Command line": 4 + 5 steps, a bend each, 9 + 14 + 11 crossings reached).
const TableRow ReadmeTable[] = {
    {"Волна Ли", "Сначала короткие", "2 из 3", 9, 2, 34},
    {"Волна Ли", "Сначала длинные", "2 из 3", 14, 4, 36},
    {"Волна Ли", "По таблице", "2 из 3", 14, 4, 36},
    {"Волна Ли", "Перекладка", "2 из 3", 9, 2, 34},
    {"Встречная волна", "Сначала короткие", "2 из 3", 9, 2, 46},
    {"Встречная волна", "Сначала длинные", "3 из 3", 18, 5, 50},
    {"Встречная волна", "По таблице", "3 из 3", 18, 5, 50},
    {"Встречная волна", "Перекладка", "3 из 3", 18, 5, 95},
    {"Хэдлок", "Сначала короткие", "2 из 3", 9, 2, 18},
    {"Хэдлок", "Сначала длинные", "2 из 3", 14, 4, 12},
    {"Хэдлок", "По таблице", "2 из 3", 14, 4, 12},
    {"Хэдлок", "Перекладка", "2 из 3", 9, 2, 18},
    {"Кодирование Акерса", "Сначала короткие", "2 из 3", 9, 2, 34},
    {"Кодирование Акерса", "Сначала длинные", "2 из 3", 14, 4, 36},
    {"Кодирование Акерса", "По таблице", "2 из 3", 14, 4, 36},
    {"Кодирование Акерса", "Перекладка", "2 из 3", 9, 2, 34},
    {"Волна со стоимостью", "Сначала короткие", "2 из 3", 9, 2, 34},
    {"Волна со стоимостью", "Сначала длинные", "2 из 3", 14, 4, 36},
    {"Волна со стоимостью", "По таблице", "2 из 3", 14, 4, 36},
    {"Волна со стоимостью", "Перекладка", "2 из 3", 9, 2, 34},
    {"A*", "Сначала короткие", "2 из 3", 9, 2, 18},
    {"A*", "Сначала длинные", "2 из 3", 14, 4, 12},
    {"A*", "По таблице", "2 из 3", 14, 4, 12},
    {"A*", "Перекладка", "2 из 3", 9, 2, 18},
};

const QString LeesOrders[] = {"Сначала короткие", "Сначала длинные", "По таблице", "Перекладка"};
const std::string OrderKeys[] = {"shortest", "longest", "table", "reroute"};

class CompareCommandTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // `wavetrace --compare` with the board written to a file and the arguments given after it;
    // the report, checked to come with no errors and exit code 0.
    QByteArray Compare(const BoardDocument& board, const QStringList& arguments) {
        const QString path = dir_.filePath(QStringLiteral("board.wtboard"));
        EXPECT_EQ(WriteBoardFile(board, path), QString());
        const CommandLine line = ParseCommandLine(
            QStringList{"wavetrace", "--compare", QStringLiteral("board.wtboard")} + arguments,
            dir_.path());
        EXPECT_EQ(line.action, CommandLine::Action::Compare) << line.error.toStdString();
        QByteArray report;
        QByteArray errors;
        EXPECT_EQ(CompareBoards(line, {[&](const QByteArray& t) { report += t; },
                                       [&](const QByteArray& t) { errors += t; }}),
                  0);
        EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
        return report;
    }

    // The table's lines cut into their cells: the columns stand two spaces apart at least, and
    // no cell holds two spaces in a row.
    static std::vector<QStringList> Cells(const QByteArray& table) {
        std::vector<QStringList> lines;
        for (const QString& line : QString::fromUtf8(table).split(QLatin1Char('\n'))) {
            if (!line.isEmpty()) {
                lines.push_back(line.split(QRegularExpression(QStringLiteral(" {2,}"))));
            }
        }
        return lines;
    }

    // The rows of the table after its heading, each without its time, which is checked to be
    // microseconds with one decimal or none.
    static std::vector<TableRow> Rows(const QByteArray& table) {
        const std::vector<QStringList> lines = Cells(table);
        EXPECT_FALSE(lines.empty());
        if (lines.empty()) {
            return {};
        }
        EXPECT_EQ(lines.front(), (QStringList{"Метод", "Порядок", "Проложено", "Длина", "Изгибы",
                                              "Охват волны", "Время, мкс"}));
        std::vector<TableRow> rows;
        const QRegularExpression time(QStringLiteral("^[0-9]+(\\.[0-9])?$"));
        for (size_t k = 1; k < lines.size(); ++k) {
            const QStringList& cells = lines[k];
            EXPECT_EQ(cells.size(), 7) << cells.join('|').toStdString();
            if (cells.size() != 7) {
                continue;
            }
            EXPECT_TRUE(time.match(cells[6]).hasMatch()) << cells[6].toStdString();
            rows.push_back({cells[0], cells[1], cells[2], cells[3].toInt(), cells[4].toInt(),
                            cells[5].toInt()});
        }
        return rows;
    }

    static QJsonArray JsonRows(const QByteArray& report) {
        EXPECT_TRUE(report.endsWith('\n'));
        EXPECT_EQ(report.count('\n'), 1) << "one document on one line";
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(report, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << report.toStdString();
        EXPECT_EQ(document.object().value("file").toString(), QStringLiteral("board.wtboard"));
        return document.object().value("rows").toArray();
    }

    QTemporaryDir dir_;
};

void ExpectRows(const std::vector<TableRow>& rows, const std::vector<TableRow>& expected) {
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE("row " + std::to_string(k + 1));
        EXPECT_EQ(rows[k].method.toStdString(), expected[k].method.toStdString());
        EXPECT_EQ(rows[k].order.toStdString(), expected[k].order.toStdString());
        EXPECT_EQ(rows[k].routed.toStdString(), expected[k].routed.toStdString());
        EXPECT_EQ(rows[k].length, expected[k].length);
        EXPECT_EQ(rows[k].bends, expected[k].bends);
        EXPECT_EQ(rows[k].reached, expected[k].reached);
    }
}

TEST_F(CompareCommandTest, TheTableGivesReadmesFiguresForItsExampleBoard) {
    ExpectRows(Rows(Compare(ReadmeBoard, {})),
               std::vector<TableRow>(std::begin(ReadmeTable), std::end(ReadmeTable)));
}

TEST_F(CompareCommandTest, TheJsonGivesReadmesFiguresForItsExampleBoard) {
    const QJsonArray rows = JsonRows(Compare(ReadmeBoard, {"--json"}));
    ASSERT_EQ(rows.size(), 24);
    const std::string methodKeys[] = {"lee", "two-sided", "hadlock", "akers", "cost", "astar"};
    for (qsizetype k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE("row " + std::to_string(k + 1));
        const QJsonObject row = rows[k].toObject();
        const TableRow& expected = ReadmeTable[k];
        EXPECT_EQ(row.value("method").toString().toStdString(), methodKeys[k / 4]);
        EXPECT_EQ(row.value("order").toString().toStdString(), OrderKeys[k % 4]);
        EXPECT_EQ(row.value("fewestBends").toBool(true), false);
        EXPECT_EQ(QStringLiteral("%1 из %2")
                      .arg(row.value("routed").toInt(-1))
                      .arg(row.value("connections").toInt(-1))
                      .toStdString(),
                  expected.routed.toStdString());
        EXPECT_EQ(row.value("length").toInt(-1), expected.length);
        EXPECT_EQ(row.value("bends").toInt(-1), expected.bends);
        EXPECT_EQ(row.value("reached").toInt(-1), expected.reached);
        EXPECT_GT(row.value("microseconds").toDouble(), 0.0);
    }
}

struct BendsCase {
    const char* name;
    QStringList arguments;  // after the board's file
    QString method;         // as the table names it
    bool fewestBends;
    int bends;
};

void PrintTo(const BendsCase& c, std::ostream* out) {
    *out << c.name;
}

class CompareBendsTest : public CompareCommandTest,
                         public ::testing::WithParamInterface<BendsCase> {};

TEST_P(CompareBendsTest, TheTableGivesTheFiguresOfTheTracesChosen) {
    const BendsCase& c = GetParam();
    std::vector<TableRow> expected;
    for (const QString& order : LeesOrders) {
        expected.push_back({c.method, order, "1 из 2", 8, c.bends, 22});
    }
    ExpectRows(Rows(Compare(ZigzagBoard, c.arguments)), expected);
}

TEST_P(CompareBendsTest, TheJsonGivesTheFiguresOfTheTracesChosen) {
    const BendsCase& c = GetParam();
    const QJsonArray rows = JsonRows(Compare(ZigzagBoard, c.arguments + QStringList{"--json"}));
    ASSERT_EQ(rows.size(), 4);
    for (qsizetype k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE("row " + std::to_string(k + 1));
        const QJsonObject row = rows[k].toObject();
        EXPECT_EQ(row.value("order").toString().toStdString(), OrderKeys[k]);
        EXPECT_EQ(row.value("fewestBends").toBool(!c.fewestBends), c.fewestBends);
        EXPECT_EQ(row.value("routed").toInt(-1), 1);
        EXPECT_EQ(row.value("connections").toInt(-1), 2);
        EXPECT_EQ(row.value("length").toInt(-1), 8);
        EXPECT_EQ(row.value("bends").toInt(-1), c.bends);
        EXPECT_EQ(row.value("reached").toInt(-1), 22);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Zigzag, CompareBendsTest,
    ::testing::Values(BendsCase{"LeesTrace", {"--method", "lee"}, "Волна Ли", false, 5},
                      BendsCase{"LeeWithFewestBends",
                                {"--method", "lee", "--fewest-bends"},
                                "Волна Ли (меньше изгибов)",
                                true,
                                1},
                      // Akers' marking takes Lee's path, with fewest bends too.
                      BendsCase{"AkersTrace", {"--method=akers"}, "Кодирование Акерса", false, 5},
                      BendsCase{"AkersWithFewestBends",
                                {"--fewest-bends", "--method=akers"},
                                "Кодирование Акерса (меньше изгибов)",
                                true,
                                1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wt

namespace wt {
namespace {

// A version 2 board reaches the router whole: its blocked crossing and its costs steer the wave
// with costs, and Lee's wave, which knows neither, is not offered it.
TEST(HeadlessBoardTest, AVersionTwoBoardIsRoutedWithItsCostsAndWalls) {
    BoardDocument document;
    document.width = 3;
    document.height = 3;
    document.nodes = {GridPoint{1, 2}, GridPoint{3, 2}};
    document.connections = {NodePair{1, 2}};
    document.placementFinished = true;
    // Row 2's middle crossing is blocked, row 1's middle one costs 9: the cheapest way goes
    // round by row 3.
    document.costs = {1, 9, 1,  //
                      1, 0, 1,  //
                      1, 1, 1};
    const RunBoard run = RunBoardOf(document);
    EXPECT_FALSE(ChoiceApplies(RoutingChoice{}, run.board));
    const std::vector<RoutingRecord> records =
        RouteBoard(run.board, RoutingChoice{RoutingMethod::CostWave});
    ASSERT_EQ(records.size(), 1u);
    ASSERT_TRUE(records[0].Routed());
    const std::vector<GridPoint> expected = {{3, 3}, {2, 3}, {1, 3}, {1, 2}};
    EXPECT_EQ(records[0].taken, expected);
}

}  // namespace
}  // namespace wt
