// A*'s estimate of what is left to pay, as the wave view writes it beside a crossing's label:
// fixed values on small boards, and on random boards the order in which the search took its
// crossings, which the estimate must explain.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/cost_search.h"
#include "core/layered_board.h"
#include "cost_search_test_support.h"

namespace wt {
namespace {

struct EstimateCase {
    const char* name;
    LayeredBoard board;
    GridPoint at;
    GridPoint target;
    int64_t estimate;
};

LayeredBoard Costed(int width, int height, int layers, uint8_t everywhere,
                    std::vector<std::pair<LayerPoint, uint8_t>> costs) {
    LayeredBoard board = LayeredBoard::Plain(width, height, layers);
    for (int layer = 1; layer <= layers; ++layer) {
        for (int y = 1; y <= height; ++y) {
            for (int x = 1; x <= width; ++x) {
                board.SetCost(At(layer, x, y), everywhere);
            }
        }
    }
    for (const auto& [p, cost] : costs) {
        board.SetCost(p, cost);
    }
    return board;
}

const EstimateCase EstimateCases[] = {
    // Unit costs: the Manhattan distance, 3 + 4.
    {"plain", LayeredBoard::Plain(5, 5), {1, 1}, {4, 5}, 7},
    // The least cost is that of one crossing of the second layer: 3 per step.
    {"least_cost_on_layer_two", Costed(5, 5, 2, 7, {{At(2, 5, 5), 3}}), {2, 4}, {5, 1}, 6 * 3},
    // A wall costs nothing less: the least is among the crossings that are not walls.
    {"wall_left_out",
     Costed(4, 4, 1, 5, {{At(1, 2, 2), BlockedCrossing}, {At(1, 4, 4), 2}}),
     {4, 1},
     {1, 4},
     6 * 2},
    // A board of walls only counts each step at 1.
    {"walls_only", Costed(3, 3, 1, BlockedCrossing, {}), {1, 1}, {3, 2}, 3},
    // At the target nothing is left.
    {"at_target", Costed(4, 4, 2, 4, {}), {3, 2}, {3, 2}, 0},
};

class AStarEstimateOf : public ::testing::TestWithParam<EstimateCase> {};

TEST_P(AStarEstimateOf, IsTheDistanceTimesTheLeastCrossingCost) {
    const EstimateCase& c = GetParam();
    EXPECT_EQ(AStarEstimate(c.board, c.at, c.target), c.estimate);
    // Either way round.
    EXPECT_EQ(AStarEstimate(c.board, c.target, c.at), c.estimate);
}

INSTANTIATE_TEST_SUITE_P(Boards, AStarEstimateOf, ::testing::ValuesIn(EstimateCases),
                         [](const ::testing::TestParamInfo<EstimateCase>& info) {
                             return std::string(info.param.name);
                         });

// A* takes the crossings by label plus estimate, never a smaller sum after a larger one (the
// estimate never drops by more than a step costs), and the last it takes is the target, with
// nothing left to estimate and the path's cost as its label. An estimate other than the search's
// breaks the order on boards whose least cost is above 1.
TEST(AStarEstimate, ExplainsTheOrderInWhichTheSearchTookTheCrossings) {
    std::mt19937 rng(20270103);
    const auto pick = [&rng](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    int searched = 0;
    for (int trial = 0; trial < 200; ++trial) {
        LayeredBoard board = LayeredBoard::Plain(pick(3, 12), pick(3, 12), pick(1, 2));
        board.bendPenalty = pick(0, 1) * pick(1, 5);
        board.viaPenalty = board.layers == 1 ? 0 : pick(0, 6);
        const int least = pick(1, 4);
        for (int layer = 1; layer <= board.layers; ++layer) {
            for (int y = 1; y <= board.height; ++y) {
                for (int x = 1; x <= board.width; ++x) {
                    board.SetCost(At(layer, x, y),
                                  pick(1, 100) <= 15
                                      ? BlockedCrossing
                                      : static_cast<uint8_t>(pick(least, MaxCrossingCost)));
                }
            }
        }
        const GridPoint s{pick(1, board.width), pick(1, board.height)};
        const GridPoint t{pick(1, board.width), pick(1, board.height)};
        const std::vector<LayerPoint> from{At(1, s.x, s.y)};
        const std::vector<LayerPoint> to{At(board.layers, t.x, t.y)};
        if (s == t || board.IsBlocked(from[0]) || board.IsBlocked(to[0])) {
            continue;
        }
        CostSearch search(board);
        search.KeepOrder(true);
        const auto found = search.Find({}, from, to, true);
        if (!found) {
            continue;
        }
        ++searched;
        const std::vector<LabelledCrossing>& order = search.Order();
        ASSERT_FALSE(order.empty());
        int64_t before = 0;
        for (size_t k = 0; k < order.size(); ++k) {
            const int64_t sum = order[k].label + AStarEstimate(board, order[k].at.at, t);
            ASSERT_GE(sum, before) << "trial " << trial << ", crossing " << k;
            before = sum;
        }
        EXPECT_EQ(order.back().at, to[0]);
        EXPECT_EQ(AStarEstimate(board, order.back().at.at, t), 0);
        EXPECT_EQ(order.back().label, found->cost);
    }
    EXPECT_GT(searched, 100);
}

}  // namespace
}  // namespace wt
