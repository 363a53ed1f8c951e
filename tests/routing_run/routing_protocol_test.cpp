// The routing protocol as a model of its own: a run's records shown connection by connection, with
// no window, and the rows, the last line and the answers it keeps.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <cctype>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/board_routing.h"
#include "core/layered_board.h"
#include "routing_run/routing_protocol.h"

namespace wt {
namespace {

// A run of the protocol's table: the board and its routing, the answers given when there were
// questions, and what the protocol reads at the end (each row as order, pair, steps, bends,
// reached and status, then the answers when there is that column).
struct ProtocolRun {
    const char* name;
    BoardToRoute board;
    RoutingChoice choice;
    std::map<std::pair<int, int>, AnswerCount> answers;
    std::vector<QStringList> rows;
    QString summary;
    QString answersLine;
};

BoardToRoute Board(int width, int height, std::vector<GridPoint> nodes,
                   std::vector<RoutePair> wanted) {
    BoardToRoute board;
    board.width = width;
    board.height = height;
    board.nodeCount = static_cast<int>(nodes.size());
    for (size_t k = 0; k < nodes.size(); ++k) {
        board.nodes[k] = nodes[k];
    }
    board.wanted = std::move(wanted);
    return board;
}

const QString WalledIn = QStringLiteral("не соединяются: волна не дошла до узла 3");

const ProtocolRun Runs[] = {
    // 1-2 along the top row, its wave's first ring (2, 1) and (1, 2); then 1-3 down the left
    // column, its first ring (1, 2) alone beside the trace.
    {"plain",
     Board(3, 3, {{1, 1}, {3, 1}, {1, 3}}, {{0, 1}, {0, 2}}),
     {},
     {},
     {{"1", "1 — 2", "2", "0", "2", "проложено"}, {"2", "1 — 3", "2", "0", "1", "проложено"}},
     QStringLiteral("проложено 2 из 2"),
     {}},
    // 2-3 (the shortest) fails, node 3 walled in by nodes 4 and 5 in the corner, after its wave
    // took every free crossing (25 less 6 nodes); 1-6 is routed down the left column, rings 1 to
    // 3 of its wave holding 2 + 3 + 4 crossings.
    {"failure",
     Board(5, 5, {{1, 1}, {3, 3}, {5, 5}, {4, 5}, {5, 4}, {1, 5}}, {{1, 2}, {0, 5}}),
     {},
     {},
     {{"1", "2 — 3", "", "", "19", WalledIn}, {"2", "1 — 6", "4", "0", "9", "проложено"}},
     QStringLiteral("проложено 1 из 2"),
     {}},
    // 3-4 first walls node 3 in for 1-3; the next round takes 3-4 up, routes 1-3 through (4, 2)
    // and 3-4 around it by column 5: one row for each connection, with its final outcome.
    {"rip-up",
     Board(5, 3, {{1, 2}, {3, 1}, {4, 1}, {4, 3}}, {{2, 3}, {0, 2}}),
     {RoutingMethod::Lee, RoutingOrder::RipUpReroute, false},
     {},
     {{"1", "1 — 3", "4", "1", "8", "проложено"}, {"2", "3 — 4", "4", "2", "3", "проложено"}},
     QStringLiteral("проложено 2 из 2"),
     {}},
    // The wave with costs on the plain board: the traces and reach of Lee's wave.
    {"cost wave on a plain board",
     Board(3, 3, {{1, 1}, {3, 1}, {1, 3}}, {{0, 1}, {0, 2}}),
     {RoutingMethod::CostWave, RoutingOrder::ShortestFirst, false},
     {},
     {{"1", "1 — 2", "2", "0", "2", "проложено"}, {"2", "1 — 3", "2", "0", "1", "проложено"}},
     QStringLiteral("проложено 2 из 2"),
     {}},
    // A* goes straight for the target: only the crossing between the ends is taken each time.
    {"astar on a plain board",
     Board(3, 3, {{1, 1}, {3, 1}, {1, 3}}, {{0, 1}, {0, 2}}),
     {RoutingMethod::AStar, RoutingOrder::ShortestFirst, false},
     {},
     {{"1", "1 — 2", "2", "0", "1", "проложено"}, {"2", "1 — 3", "2", "0", "1", "проложено"}},
     QStringLiteral("проложено 2 из 2"),
     {}},
    // With questions: each row gets its answers, and the run its score.
    {"exercises",
     Board(3, 3, {{1, 1}, {3, 1}, {1, 3}}, {{0, 1}, {0, 2}}),
     {},
     {{{0, 1}, AnswerCount{2, 3}}, {{0, 2}, AnswerCount{0, 0}}},
     {{"1", "1 — 2", "2", "0", "2", "проложено", "2 из 3"},
      {"2", "1 — 3", "2", "0", "1", "проложено", ""}},
     QStringLiteral("проложено 2 из 2"),
     QStringLiteral("Ответы: верно 2 из 3")},
};

class RoutingProtocolRun : public ::testing::TestWithParam<ProtocolRun> {};

TEST_P(RoutingProtocolRun, KeepsOneRowForEachConnectionWithItsFinalOutcome) {
    const ProtocolRun& run = GetParam();
    const std::vector<RoutingRecord> records = RouteBoard(run.board, run.choice);
    RoutingProtocol protocol;
    int changes = 0;
    QObject::connect(&protocol, &RoutingProtocol::Changed, [&changes] { ++changes; });
    EXPECT_EQ(protocol.Summary(), QString());

    // The show, record by record, as a window's run tells it.
    protocol.RunStarted(run.board, records);
    for (size_t k = 0; k < records.size(); ++k) {
        if (records[k].kind == RoutingRecord::Kind::RipUp) {
            protocol.TraceTakenUp(k);
        } else {
            protocol.ConnectionStarted(k);
            ASSERT_EQ(protocol.Text(protocol.Rows().size() - 1, RoutingProtocol::Status),
                      QStringLiteral("прокладывается"));
            protocol.ConnectionEnded(k);
        }
    }
    if (!run.answers.empty()) {
        AnswerCount total;
        for (const auto& [pair, count] : run.answers) {
            total.right += count.right;
            total.asked += count.asked;
        }
        protocol.SetAnswers(run.answers, total);
    }
    protocol.RunEnded();

    const int columns[] = {RoutingProtocol::Order,   RoutingProtocol::Pair,
                           RoutingProtocol::Steps,   RoutingProtocol::Bends,
                           RoutingProtocol::Reached, RoutingProtocol::Status,
                           RoutingProtocol::Answers};
    std::vector<QStringList> rows;
    for (size_t row = 0; row < protocol.Rows().size(); ++row) {
        QStringList texts;
        for (const int column : columns) {
            if (column < protocol.Columns()) {
                texts << protocol.Text(row, column);
            }
        }
        rows.push_back(texts);
    }
    EXPECT_EQ(rows, run.rows);
    EXPECT_EQ(protocol.Summary(), run.summary);
    EXPECT_EQ(protocol.AnswersLine(), run.answersLine);
    EXPECT_GE(changes, static_cast<int>(records.size()));
}

INSTANTIATE_TEST_SUITE_P(Runs, RoutingProtocolRun, ::testing::ValuesIn(Runs),
                         [](const ::testing::TestParamInfo<ProtocolRun>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c) {
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

// A run whose protocol has the cost and the vias: the board, the method told before the run
// starts, the headers in the order shown, and each row in that order (the straight-line length,
// written in the user's locale, left out).
struct FiguresRun {
    const char* name;
    BoardToRoute board;
    RoutingMethod method;
    QStringList headers;
    std::vector<QStringList> rows;
};

const QStringList PlainHeaders{"№",      "Соединение",  "Расстояние", "Длина",
                               "Изгибы", "Охват волны", "Состояние"};
const QStringList CostHeaders{"№",        "Соединение", "Расстояние",  "Длина",    "Стоимость",
                              "Переходы", "Изгибы",     "Охват волны", "Состояние"};

// A row of five crossings on two layers: a wall at (3, 1) on layer 1, layer 2 costing 2 each, a
// via 3. Nodes 1 at (1, 1) and 2 at (5, 1) lie on layer 1 alone: the trace drops to layer 2 at
// (2, 1) and comes back at (4, 1), 1 + 1 + (2 + 3) + 2 + 2 + (1 + 3) + 1 = 16, in four steps
// and two vias. Below the target's label (15, the source's cost left out) the wave took (2, 1)
// on layer 1 and (4, 1) there, and every crossing of layer 2: seven; A*, stopping at the target,
// the same seven.
BoardToRoute ViaBoard() {
    BoardToRoute board = Board(5, 1, {{1, 1}, {5, 1}}, {{0, 1}});
    board.layers = 2;
    board.viaPenalty = 3;
    LayeredBoard costs = LayeredBoard::Plain(5, 1, 2);
    costs.SetCost(LayerPoint{1, {3, 1}}, BlockedCrossing);
    for (int x = 1; x <= 5; ++x) {
        costs.SetCost(LayerPoint{2, {x, 1}}, 2);
    }
    board.costs = costs.costs;
    board.nodeLayers[0] = NodeLayer::First;
    board.nodeLayers[1] = NodeLayer::First;
    return board;
}

// A wall between the two nodes of a one-layer row: the wave reaches nothing.
BoardToRoute WalledBoard() {
    BoardToRoute board = Board(3, 1, {{1, 1}, {3, 1}}, {{0, 1}});
    LayeredBoard costs = LayeredBoard::Plain(3, 1);
    costs.SetCost(LayerPoint{1, {2, 1}}, BlockedCrossing);
    board.costs = costs.costs;
    return board;
}

const FiguresRun FiguresRuns[] = {
    // Lee's wave on a plain board: the columns of every run, nothing more.
    {"lee_plain_as_before",
     Board(3, 3, {{1, 1}, {3, 1}, {1, 3}}, {{0, 1}, {0, 2}}),
     RoutingMethod::Lee,
     PlainHeaders,
     {{"1", "1 — 2", "2", "0", "2", "проложено"}, {"2", "1 — 3", "2", "0", "1", "проложено"}}},
    // A cost method on a plain board: each trace costs its three crossings.
    {"cost_wave_plain",
     Board(3, 3, {{1, 1}, {3, 1}, {1, 3}}, {{0, 1}, {0, 2}}),
     RoutingMethod::CostWave,
     CostHeaders,
     {{"1", "1 — 2", "2", "3", "0", "0", "2", "проложено"},
      {"2", "1 — 3", "2", "3", "0", "0", "1", "проложено"}}},
    {"cost_wave_vias",
     ViaBoard(),
     RoutingMethod::CostWave,
     CostHeaders,
     {{"1", "1 — 2", "6", "16", "2", "0", "7", "проложено"}}},
    {"astar_vias",
     ViaBoard(),
     RoutingMethod::AStar,
     CostHeaders,
     {{"1", "1 — 2", "6", "16", "2", "0", "7", "проложено"}}},
    // A failure has no trace: no steps, cost, vias or bends.
    {"walled_off",
     WalledBoard(),
     RoutingMethod::CostWave,
     CostHeaders,
     {{"1", "1 — 2", "", "", "", "", "0", "не соединяются: волна не дошла до узла 2"}}},
};

class RoutingProtocolFigures : public ::testing::TestWithParam<FiguresRun> {};

TEST_P(RoutingProtocolFigures, GiveEachTracesCostAndViasWhereTheRunHadCosts) {
    const FiguresRun& run = GetParam();
    RoutingChoice choice;
    choice.method = run.method;
    const std::vector<RoutingRecord> records = RouteBoard(run.board, choice);
    RoutingProtocol protocol;
    protocol.MethodChosen(run.method);
    protocol.RunStarted(run.board, records);
    for (size_t k = 0; k < records.size(); ++k) {
        protocol.ConnectionStarted(k);
        protocol.ConnectionEnded(k);
    }
    protocol.RunEnded();

    ASSERT_EQ(protocol.Columns(), run.headers.size());
    QStringList headers;
    for (int k = 0; k < protocol.Columns(); ++k) {
        headers << RoutingProtocol::Header(protocol.ShownColumn(k));
    }
    EXPECT_EQ(headers, run.headers);
    std::vector<QStringList> rows;
    for (size_t row = 0; row < protocol.Rows().size(); ++row) {
        QStringList texts;
        for (int k = 0; k < protocol.Columns(); ++k) {
            if (protocol.ShownColumn(k) != RoutingProtocol::Length) {
                texts << protocol.Text(row, protocol.ShownColumn(k));
            }
        }
        rows.push_back(texts);
    }
    EXPECT_EQ(rows, run.rows);
    // The copied table in the same order.
    EXPECT_TRUE(protocol.TabSeparated().startsWith(run.headers.join(QLatin1Char('\t')) + "\n"));
}

INSTANTIATE_TEST_SUITE_P(Runs, RoutingProtocolFigures, ::testing::ValuesIn(FiguresRuns),
                         [](const ::testing::TestParamInfo<FiguresRun>& info) {
                             return std::string(info.param.name);
                         });

// The method told is the next run's alone: a run told nothing after it is Lee's again.
TEST(RoutingProtocolFigures, AMethodToldHoldsForTheNextRunOnly) {
    const BoardToRoute board = Board(3, 3, {{1, 1}, {3, 1}}, {{0, 1}});
    RoutingChoice choice;
    choice.method = RoutingMethod::CostWave;
    const std::vector<RoutingRecord> records = RouteBoard(board, choice);
    RoutingProtocol protocol;
    protocol.MethodChosen(RoutingMethod::CostWave);
    protocol.RunStarted(board, records);
    EXPECT_TRUE(protocol.CostsShown());
    protocol.RunEnded();
    protocol.RunStarted(board, records);
    EXPECT_FALSE(protocol.CostsShown());
}

}  // namespace
}  // namespace wt
