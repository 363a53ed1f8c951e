// The comparison of methods and orders (what "Сравнить методы" and --compare show): the figures of
// every row on a small board worked out by hand, fewest bends as asked for, and the rows kept when
// a method or an order is given.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/method_comparison.h"
#include "routing_methods_test_support.h"

namespace wt {
namespace {

constexpr RoutingOrder AllOrders[] = {RoutingOrder::ShortestFirst, RoutingOrder::LongestFirst,
                                      RoutingOrder::AsInTable, RoutingOrder::RipUpReroute};
// The comparison's methods: those of one layer and unit costs, then the wave with costs and A*.
constexpr RoutingMethod ComparedMethods[] = {RoutingMethod::Lee,      RoutingMethod::TwoSided,
                                             RoutingMethod::Hadlock,  RoutingMethod::Akers,
                                             RoutingMethod::CostWave, RoutingMethod::AStar};

// A (node 1) to B (node 2), 8 steps:
//
//   A......
//   .......
//   #......
//   ..#..B.
//
// Lee's trace from B takes the first neighbour one nearer, left, right, up, down: left, left, up
// (round the '#' at 3, 4), left, left, up (round the '#' at 1, 3), left, up: five bends. Along the
// top row and down the sixth column takes one, the fewest any shortest path can have. The ring
// before B's neighbour on the path is ring 7: the free crossings 1 to 7 steps from A are 22 (all
// of the first two rows but A, 2..6 of the third, 1, 2, 4 and 5 of the fourth). Node 5 is not
// placed: its connection with A fails in every order, spreads no wave and takes nothing, so
// every order gives the same figures and rip-up and reroute runs no second round.
BoardToRoute ZigzagBoard() {
    BoardToRoute board = ToRoute(DrawBoard({
                                     "A......",
                                     ".......",
                                     "#......",
                                     "..#..B.",
                                 }),
                                 {{0, 1}, {0, 4}});
    board.nodes[4] = GridPoint{0, 0};
    board.nodeCount = 5;
    return board;
}

struct ComparisonCase {
    const char* name;
    bool fewestBends;
};

void PrintTo(const ComparisonCase& c, std::ostream* out) {
    *out << c.name;
}

class MethodComparison : public ::testing::TestWithParam<ComparisonCase> {};

TEST_P(MethodComparison, EveryMethodAndOrderWithTheFiguresOfItsRun) {
    const bool fewestBends = GetParam().fewestBends;
    const std::vector<ComparisonRow> rows = CompareMethods(ZigzagBoard(), fewestBends);
    ASSERT_EQ(rows.size(), 24u);
    size_t k = 0;
    for (const RoutingMethod method : ComparedMethods) {
        for (const RoutingOrder order : AllOrders) {
            const ComparisonRow& row = rows[k++];
            SCOPED_TRACE(std::string(MethodName(method)) + " order " +
                         std::to_string(static_cast<int>(order)));
            EXPECT_EQ(row.choice, (RoutingChoice{method, order, fewestBends}));
            EXPECT_EQ(row.summary.connections, 2);
            EXPECT_EQ(row.summary.routed, 1);
            EXPECT_EQ(row.summary.totalLength, 8);
            EXPECT_TRUE(row.applicable);
            if (fewestBends && IsUnitCostMethod(method)) {
                // Every method's shortest path, with the fewest bends.
                EXPECT_EQ(row.summary.totalBends, 1);
            }
            if (method == RoutingMethod::Lee || method == RoutingMethod::Akers) {
                // Akers' marking takes Lee's path; both label the same rings.
                EXPECT_EQ(row.summary.totalBends, fewestBends ? 1 : 5);
                EXPECT_EQ(row.summary.reached, 22);
            }
            if (method == RoutingMethod::CostWave) {
                // On this plain board, Lee's path and rings; the fewest bends changes nothing.
                EXPECT_EQ(row.summary.totalBends, 5);
                EXPECT_EQ(row.summary.reached, 22);
            }
            EXPECT_GT(row.microseconds, 0.0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Comparison, MethodComparison,
                         ::testing::Values(ComparisonCase{"Plain", false},
                                           ComparisonCase{"FewestBends", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MethodComparisonRows, AMethodOrAnOrderGivenKeepsOnlyItsRows) {
    const BoardToRoute board = ZigzagBoard();
    const std::vector<ComparisonRow> hadlock = CompareMethods(board, true, RoutingMethod::Hadlock);
    ASSERT_EQ(hadlock.size(), 4u);
    for (size_t k = 0; k < hadlock.size(); ++k) {
        EXPECT_EQ(hadlock[k].choice, (RoutingChoice{RoutingMethod::Hadlock, AllOrders[k], true}));
    }
    const std::vector<ComparisonRow> longest =
        CompareMethods(board, false, std::nullopt, RoutingOrder::LongestFirst);
    ASSERT_EQ(longest.size(), 6u);
    for (size_t k = 0; k < longest.size(); ++k) {
        EXPECT_EQ(longest[k].choice,
                  (RoutingChoice{ComparedMethods[k], RoutingOrder::LongestFirst, false}));
    }
    const std::vector<ComparisonRow> one =
        CompareMethods(board, false, RoutingMethod::Akers, RoutingOrder::RipUpReroute);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one.front().choice,
              (RoutingChoice{RoutingMethod::Akers, RoutingOrder::RipUpReroute, false}));
    EXPECT_EQ(one.front().summary.totalBends, 5);
}

// On a board with a bend penalty, the methods of unit costs are listed as not applicable, with
// no figures, and the wave with costs and A* route it.
TEST(MethodComparisonRows, MethodsOfUnitCostsNotApplicableOnABoardWithCosts) {
    BoardToRoute board = ZigzagBoard();
    board.bendPenalty = 2;
    const std::vector<ComparisonRow> rows =
        CompareMethods(board, false, std::nullopt, RoutingOrder::ShortestFirst);
    ASSERT_EQ(rows.size(), 6u);
    for (size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(MethodName(ComparedMethods[k]));
        EXPECT_EQ(rows[k].applicable, !IsUnitCostMethod(ComparedMethods[k]));
        EXPECT_EQ(rows[k].summary.connections, rows[k].applicable ? 2 : 0);
        EXPECT_EQ(rows[k].summary.routed, rows[k].applicable ? 1 : 0);
        // The bend penalty makes one bend cheaper than five: along the top row and down.
        EXPECT_EQ(rows[k].summary.totalBends, rows[k].applicable ? 1 : 0);
        EXPECT_EQ(rows[k].summary.totalLength, rows[k].applicable ? 8 : 0);
    }
}

}  // namespace
}  // namespace wt
