// The orders of a run: longest first and as in the table, a whole run by RouteBoard with the
// default choice against the router driven directly, and rip-up and reroute on boards built so
// that shortest first fails and another order succeeds, and on boards no order routes
// completely.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/board_routing.h"
#include "core/connection_ordering.h"
#include "core/record_measures.h"
#include "core/rip_up_reroute.h"
#include "core/wave_router.h"
#include "routing_methods_test_support.h"

namespace wt {
namespace {

// Routes the pairs in the given order with Lee's wave; how many are routed.
int RoutedInOrder(const BoardToRoute& board, const std::vector<RoutePair>& order) {
    WaveRouter router;
    router.PrepareGrids(board.width, board.height, board.nodes, board.nodeCount);
    int routed = 0;
    for (const RoutePair pair : order) {
        routed += router.RouteConnection(pair.first, pair.second).Routed() ? 1 : 0;
    }
    return routed;
}

// Whether some order of the pairs routes them all with Lee's wave, trying every one.
bool SomeOrderRoutesAll(const BoardToRoute& board) {
    std::vector<RoutePair> order = RoutingOrderOf(board, RoutingOrder::AsInTable);
    const auto before = [](RoutePair a, RoutePair b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    };
    do {
        if (RoutedInOrder(board, order) == static_cast<int>(order.size())) {
            return true;
        }
    } while (std::next_permutation(order.begin(), order.end(), before));
    return false;
}

TEST(RoutingOrders, LongestFirstAndAsInTable) {
    // Lengths: A-B 3, A-C 1, B-C 3.16, A-D 2.83, B-D 2.24, C-D 2.24.
    const DrawnBoard drawn = DrawBoard({
        "A..B",
        "C...",
        "..D.",
    });
    const BoardToRoute board =
        ToRoute(drawn, {{0, 1}, {2, 0}, {1, 2}, {0, 3}, {3, 1}, {2, 3}, {0, 1}, {4, 0}});
    using P = RoutePair;
    EXPECT_EQ(RoutingOrderOf(board, RoutingOrder::ShortestFirst),
              (std::vector<P>{{0, 2}, {1, 3}, {2, 3}, {0, 3}, {0, 1}, {1, 2}}));
    // Equal lengths keep the order shortest first has them in: B-D before C-D.
    EXPECT_EQ(RoutingOrderOf(board, RoutingOrder::LongestFirst),
              (std::vector<P>{{1, 2}, {0, 1}, {0, 3}, {1, 3}, {2, 3}, {0, 2}}));
    EXPECT_EQ(RoutingOrderOf(board, RoutingOrder::AsInTable),
              (std::vector<P>{{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}));
    EXPECT_EQ(RoutingOrderOf(board, RoutingOrder::RipUpReroute),
              RoutingOrderOf(board, RoutingOrder::ShortestFirst));
}

TEST(RoutingOrders, EachOrderRoutesInItsOrderByEveryMethod) {
    const DrawnBoard drawn = DrawBoard({
        "A....C",
        "..#...",
        "D..B..",
        "...#.E",
    });
    const BoardToRoute board = ToRoute(drawn, {{0, 1}, {0, 2}, {1, 3}, {2, 4}, {3, 4}, {0, 4}});
    for (const RoutingOrder order :
         {RoutingOrder::ShortestFirst, RoutingOrder::LongestFirst, RoutingOrder::AsInTable}) {
        for (const RoutingMethod method : AllMethods) {
            SCOPED_TRACE(std::string(MethodName(method)) + " order " +
                         std::to_string(static_cast<int>(order)));
            const std::vector<RoutingRecord> records =
                RouteBoard(board, RoutingChoice{method, order, true});
            WaveRouter router;
            router.PrepareGrids(board.width, board.height, board.nodes, board.nodeCount);
            std::vector<RoutingRecord> direct;
            for (const RoutePair pair : RoutingOrderOf(board, order)) {
                direct.push_back(router.RouteConnection(pair.first, pair.second, method, true));
            }
            EXPECT_EQ(records, direct);
        }
    }
}

// The default choice is today's run: the route list shortest first, each connection by Lee's
// wave as the router gives it, nothing more.
TEST(RoutingOrders, DefaultRunIsTheRouterDrivenDirectly) {
    std::mt19937 rng(4242);
    const auto uniform = [&rng](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    for (int iteration = 0; iteration < 1000; ++iteration) {
        SCOPED_TRACE("board " + std::to_string(iteration));
        BoardToRoute board;
        board.width = uniform(2, 15);
        board.height = uniform(2, 15);
        board.nodeCount = uniform(2, MaxNodes);
        for (GridPoint& node : board.nodes) {
            node = uniform(0, 40) == 0
                       ? GridPoint{0, 0}
                       : GridPoint{uniform(1, board.width), uniform(1, board.height)};
        }
        for (int i = 0; i < MaxNodes; ++i) {
            for (int j = i + 1; j < MaxNodes; ++j) {
                if (uniform(0, 4) == 0) {
                    board.wanted.push_back(RoutePair{j, i});
                }
            }
        }
        RouteList list;
        OrderConnections(list, board.nodeCount, board.nodes, board.wanted);
        WaveRouter router;
        router.PrepareGrids(board.width, board.height, board.nodes, board.nodeCount);
        std::vector<RoutingRecord> direct;
        for (int k = 0; k < list.RouteCount; ++k) {
            direct.push_back(
                router.RouteConnection(list.RoutePairs[k].first, list.RoutePairs[k].second));
        }
        ASSERT_EQ(RouteBoard(board), direct);
        ASSERT_EQ(RouteBoard(board, RoutingChoice{}), direct);
    }
}

// Boards built so that shortest first leaves a connection out and another order routes them
// all. Letters not in a wanted pair are nodes in the way.
struct RipUpCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<RoutePair> wanted;
    std::vector<RoutePair> orderThatRoutesAll;
};

void PrintTo(const RipUpCase& c, std::ostream* out) {
    *out << c.name;
}

// clang-format off
const RipUpCase RipUpCases[] = {
    // C-D, the shortest, runs down between B and D and walls C in against the edge; A-C must
    // go first.
    {"short_connection_walls_in_a_node", {
        "..BC.",
        "A....",
        "...D.",
     }, {{2, 3}, {0, 2}}, {{0, 2}, {2, 3}}},
    // Neither longest first nor the table's order routes all four.
    {"neither_longest_first_nor_the_table", {
        ".E....",
        ".....A",
        ".D....",
        "..BC..",
     }, {{1, 3}, {0, 4}, {2, 3}, {2, 4}}, {{0, 4}, {2, 3}, {1, 3}, {2, 4}}},
    {"four_nodes_on_the_top_row", {
        ".A.C.D.",
        ".B.....",
        ".......",
        ".......",
     }, {{0, 3}, {1, 2}, {0, 1}, {1, 3}}, {{0, 1}, {1, 2}, {1, 3}, {0, 3}}},
    {"three_rounds_among_nodes_in_the_way", {
        "......A",
        "....C..",
        "...FE..",
        ".DG...B",
        ".....H.",
     }, {{2, 5}, {1, 2}, {0, 6}, {0, 1}}, {{0, 1}, {1, 2}, {2, 5}, {0, 6}}},
};
// clang-format on

using RipUpParam = std::tuple<RipUpCase, RoutingMethod, bool>;

class RipUpRoutesWhatShortestFirstFails : public testing::TestWithParam<RipUpParam> {};

TEST_P(RipUpRoutesWhatShortestFirstFails, RoutesEveryConnection) {
    const auto& [c, method, fewestBends] = GetParam();
    const BoardToRoute board = ToRoute(DrawBoard(c.rows), c.wanted);
    const int count = static_cast<int>(RoutingOrderOf(board, RoutingOrder::ShortestFirst).size());
    ASSERT_EQ(RoutedInOrder(board, c.orderThatRoutesAll), count) << "the board is no case";

    const std::vector<RoutingRecord> shortest =
        RouteBoard(board, RoutingChoice{method, RoutingOrder::ShortestFirst, fewestBends});
    EXPECT_LT(RoutedCount(shortest), count);

    const RipUpResult result = RipUpAndReroute(board, method, fewestBends);
    EXPECT_EQ(result.routed, count);
    EXPECT_EQ(RoutedCount(result.records), count);
    EXPECT_GE(result.bestRound, 1);
    EXPECT_LE(result.roundsRun, RipUpRoundLimit);
    EXPECT_EQ(RouteBoard(board, RoutingChoice{method, RoutingOrder::RipUpReroute, fewestBends}),
              result.records);

    // The first pass is shortest first, record for record; then come the rounds, each with its
    // rip-ups before the routing that follows them.
    ASSERT_GT(result.records.size(), shortest.size());
    EXPECT_EQ(std::vector<RoutingRecord>(
                  result.records.begin(),
                  result.records.begin() + static_cast<std::ptrdiff_t>(shortest.size())),
              shortest);
    int ripUps = 0;
    for (size_t k = shortest.size(); k < result.records.size(); ++k) {
        const RoutingRecord& record = result.records[k];
        EXPECT_GE(record.round, 1);
        if (record.kind == RoutingRecord::Kind::RipUp) {
            ++ripUps;
            EXPECT_FALSE(record.released.empty());
            EXPECT_TRUE(k == shortest.size() ||
                        result.records[k - 1].kind == RoutingRecord::Kind::RipUp ||
                        result.records[k - 1].round < record.round)
                << "a rip-up after its round's routing began";
        }
    }
    EXPECT_GE(ripUps, 1);
    CheckReplay(board, result.records);

    int totalLength = 0;
    for (const size_t k : FinalConnections(result.records)) {
        totalLength += TraceLength(result.records[k]);
    }
    EXPECT_EQ(totalLength, result.totalLength);
}

std::string RipUpParamName(const testing::TestParamInfo<RipUpParam>& info) {
    const auto& [c, method, fewestBends] = info.param;
    return std::string(c.name) + "_" + MethodName(method) + (fewestBends ? "_FewestBends" : "");
}

INSTANTIATE_TEST_SUITE_P(Boards, RipUpRoutesWhatShortestFirstFails,
                         testing::Combine(testing::ValuesIn(RipUpCases),
                                          testing::ValuesIn(AllMethods), testing::Bool()),
                         RipUpParamName);

// Boards no order routes completely: rip-up and reroute runs out of rounds and keeps the best
// it found.
struct HopelessCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<RoutePair> wanted;
};

// clang-format off
const HopelessCase HopelessCases[] = {
    // A-B and C-D both need the middle crossing.
    {"two_connections_cross_in_the_middle", {
        ".C.",
        "A.B",
        ".D.",
     }, {{0, 1}, {2, 3}}},
    // Shortest first routes one; taking traces up finds room for two.
    {"rounds_find_one_more_than_shortest_first", {
        "...C..",
        "A....E",
        ".B..D.",
     }, {{1, 4}, {2, 3}, {0, 3}}},
    {"nodes_in_a_row_cut_the_board", {
        "A....C",
        "..DE..",
        ".BF...",
     }, {{1, 4}, {4, 5}, {0, 1}, {0, 5}}},
};
// clang-format on

TEST(RipUpReroute, StopsWithinItsLimitWhereNoOrderRoutesAll) {
    bool gainedSomewhere = false;
    for (const HopelessCase& c : HopelessCases) {
        const BoardToRoute board = ToRoute(DrawBoard(c.rows), c.wanted);
        const auto count = RoutingOrderOf(board, RoutingOrder::ShortestFirst).size();
        ASSERT_FALSE(SomeOrderRoutesAll(board)) << c.name << " is no case";
        for (const RoutingMethod method : AllMethods) {
            for (const bool fewestBends : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + " " + MethodName(method) +
                             (fewestBends ? " fewest bends" : ""));
                const int shortest = RoutedCount(RouteBoard(
                    board, RoutingChoice{method, RoutingOrder::ShortestFirst, fewestBends}));
                const RipUpResult result = RipUpAndReroute(board, method, fewestBends);
                EXPECT_LT(result.routed, static_cast<int>(count));
                EXPECT_GE(result.routed, shortest);
                EXPECT_LE(result.roundsRun, RipUpRoundLimit);
                EXPECT_LE(result.bestRound, RipUpRoundLimit);
                size_t routes = 0;
                for (const RoutingRecord& record : result.records) {
                    routes += record.kind == RoutingRecord::Kind::Route ? 1 : 0;
                }
                EXPECT_LE(routes, count * (RipUpRoundLimit + 1));
                CheckReplay(board, result.records);
                gainedSomewhere = gainedSomewhere || result.routed > shortest;
            }
        }
    }
    EXPECT_TRUE(gainedSomewhere);
}

// Where shortest first routes everything, or nothing can be helped, the result is shortest
// first's own records.
TEST(RipUpReroute, LeavesAFullRoutingAsItIs) {
    const BoardToRoute board = ToRoute(DrawBoard({
                                           "A..B",
                                           "....",
                                           "C..D",
                                       }),
                                       {{0, 1}, {2, 3}, {0, 2}});
    const RipUpResult result = RipUpAndReroute(board, RoutingMethod::Lee, false);
    EXPECT_EQ(result.roundsRun, 0);
    EXPECT_EQ(result.records, RouteBoard(board));

    // A node off the board cannot be helped by taking traces up.
    BoardToRoute offBoard = board;
    offBoard.nodes[3] = GridPoint{9, 9};
    const RipUpResult unhelped = RipUpAndReroute(offBoard, RoutingMethod::Lee, false);
    EXPECT_EQ(unhelped.roundsRun, 0);
    EXPECT_EQ(unhelped.records, RouteBoard(offBoard));
}

}  // namespace
}  // namespace wt
