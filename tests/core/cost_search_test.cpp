// The wave with costs and A* against a plain Dijkstra's search written here: on random two-layer
// boards with costs, blocked crossings and penalties, every net routed in order finds the cost
// the reference finds, over crossings it may use, and A* reaches no more states than the wave.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <queue>
#include <random>
#include <tuple>
#include <vector>

#include "core/cost_search.h"
#include "core/layered_board.h"
#include "cost_search_test_support.h"

namespace wt {
namespace {

struct Net {
    std::vector<LayerPoint> from;
    std::vector<LayerPoint> to;
};

// A pin: through-hole (both layers) or on one layer.
std::vector<LayerPoint> RandomPin(std::mt19937& rng, const LayeredBoard& board, GridPoint at) {
    const int kind = std::uniform_int_distribution<int>(0, board.layers == 2 ? 2 : 0)(rng);
    if (kind == 0) {
        std::vector<LayerPoint> pin;
        for (int layer = 1; layer <= board.layers; ++layer) {
            pin.push_back(LayerPoint{layer, at});
        }
        return pin;
    }
    return {LayerPoint{kind, at}};
}

LayeredBoard RandomBoard(std::mt19937& rng) {
    const auto pick = [&rng](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    LayeredBoard board = LayeredBoard::Plain(pick(2, 14), pick(2, 14), pick(1, 2));
    board.bendPenalty = pick(0, 2) == 0 ? 0 : pick(1, 12);
    board.viaPenalty = board.layers == 1 ? 0 : pick(0, 15);
    const int blockedPercent = pick(0, 30);
    for (int layer = 1; layer <= board.layers; ++layer) {
        for (int y = 1; y <= board.height; ++y) {
            for (int x = 1; x <= board.width; ++x) {
                const uint8_t cost = pick(1, 100) <= blockedPercent
                                         ? BlockedCrossing
                                         : static_cast<uint8_t>(pick(1, MaxCrossingCost));
                board.SetCost(At(layer, x, y), cost);
            }
        }
    }
    return board;
}

TEST(CostSearch, RandomBoardsNetByNetAgainstPlainDijkstra) {
    std::mt19937 rng(20261218);
    int routed = 0;
    int unrouted = 0;
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(testing::Message() << "board " << round);
        const LayeredBoard board = RandomBoard(rng);
        // Pins on distinct free crossings, all reserved before the first net is routed.
        std::vector<GridPoint> spots;
        for (int y = 1; y <= board.height; ++y) {
            for (int x = 1; x <= board.width; ++x) {
                bool open = false;
                for (int layer = 1; layer <= board.layers; ++layer) {
                    open = open || !board.IsBlocked(At(layer, x, y));
                }
                if (open) {
                    spots.push_back(GridPoint{x, y});
                }
            }
        }
        std::shuffle(spots.begin(), spots.end(), rng);
        std::vector<uint8_t> taken(static_cast<size_t>(board.layers * board.width * board.height),
                                   0);
        std::vector<Net> nets;
        const auto freePin = [&](GridPoint at) {
            std::vector<LayerPoint> pin = RandomPin(rng, board, at);
            std::erase_if(pin, [&](LayerPoint p) { return board.IsBlocked(p); });
            return pin;
        };
        for (size_t k = 0; k + 1 < spots.size() && nets.size() < 6; k += 2) {
            Net net{freePin(spots[k]), freePin(spots[k + 1])};
            if (net.from.empty() || net.to.empty()) {
                continue;
            }
            for (const auto* pin : {&net.from, &net.to}) {
                for (const LayerPoint p : *pin) {
                    taken[board.IndexOf(p)] = 1;
                }
            }
            nets.push_back(net);
        }
        CostSearch reused(board);
        for (const Net& net : nets) {
            const std::optional<int64_t> expected = ReferenceCost(board, taken, net.from, net.to);
            const auto wave = FindCheapestPath(board, taken, net.from, net.to, false);
            const auto astar = FindCheapestPath(board, taken, net.from, net.to, true);
            const auto again = reused.Find(taken, net.from, net.to, true);
            ASSERT_EQ(wave.has_value(), expected.has_value());
            ASSERT_EQ(astar.has_value(), expected.has_value());
            ASSERT_EQ(again.has_value(), expected.has_value());
            if (!expected) {
                ++unrouted;
                continue;
            }
            ++routed;
            for (const CheapestPath* found : {&*wave, &*astar, &*again}) {
                EXPECT_EQ(found->cost, *expected);
                EXPECT_EQ(PathCost(board, found->path), *expected);
                ASSERT_FALSE(found->path.empty());
                EXPECT_NE(std::find(net.from.begin(), net.from.end(), found->path.front()),
                          net.from.end());
                EXPECT_NE(std::find(net.to.begin(), net.to.end(), found->path.back()),
                          net.to.end());
                for (size_t i = 1; i + 1 < found->path.size(); ++i) {
                    EXPECT_EQ(taken[board.IndexOf(found->path[i])], 0);
                }
            }
            EXPECT_EQ(astar->path, again->path);
            EXPECT_EQ(astar->reached, again->reached);
            EXPECT_LE(astar->reached, wave->reached);
            for (const LayerPoint p : wave->path) {
                taken[board.IndexOf(p)] = 1;
            }
        }
    }
    // The boards are varied enough that both outcomes occur often.
    EXPECT_GT(routed, 800);
    EXPECT_GT(unrouted, 100);
}

// A 5 x 1 row whose middle crossing costs 9 on layer 1: the cheapest way dives to layer 2 when
// the via is cheap, and stays on layer 1 when it is dear.
TEST(CostSearch, ViaTakenOnlyWhenItPays) {
    LayeredBoard board = LayeredBoard::Plain(5, 1, 2);
    board.SetCost(At(1, 3, 1), 9);
    const std::vector<LayerPoint> from = {At(1, 1, 1)};
    const std::vector<LayerPoint> to = {At(1, 5, 1)};
    board.viaPenalty = 1;
    // Seven crossings of cost 1 and two vias of 1, whether it dives at x = 1 or at x = 2; the
    // trace back takes its left neighbour before the via, so the dive is at x = 1.
    auto path = FindCheapestPath(board, {}, from, to, false);
    ASSERT_TRUE(path);
    EXPECT_EQ(path->cost, 9);
    EXPECT_EQ(path->path,
              (std::vector<LayerPoint>{At(1, 1, 1), At(2, 1, 1), At(2, 2, 1), At(2, 3, 1),
                                       At(2, 4, 1), At(1, 4, 1), At(1, 5, 1)}));
    board.viaPenalty = 5;
    path = FindCheapestPath(board, {}, from, to, true);
    ASSERT_TRUE(path);
    EXPECT_EQ(path->cost, 1 + 1 + 9 + 1 + 1);
    EXPECT_EQ(path->path.size(), 5u);
}

// On an open 3 x 3 board with unit costs, the trace goes back left first, then up: from the
// bottom right corner to the top left one it runs along the bottom row and up the left column.
TEST(CostSearch, TieRuleLeftRightUpDown) {
    const LayeredBoard board = LayeredBoard::Plain(3, 3);
    const std::vector<LayerPoint> from = {At(1, 1, 1)};
    const std::vector<LayerPoint> to = {At(1, 3, 3)};
    const auto path = FindCheapestPath(board, {}, from, to, false);
    ASSERT_TRUE(path);
    EXPECT_EQ(path->path, (std::vector<LayerPoint>{At(1, 1, 1), At(1, 1, 2), At(1, 1, 3),
                                                   At(1, 2, 3), At(1, 3, 3)}));
    EXPECT_EQ(path->cost, 5);
}

// With a bend penalty the path with one bend wins over a staircase of the same length.
TEST(CostSearch, BendPenaltyStraightensThePath) {
    LayeredBoard board = LayeredBoard::Plain(4, 4);
    board.bendPenalty = 3;
    const std::vector<LayerPoint> from = {At(1, 1, 1)};
    const std::vector<LayerPoint> to = {At(1, 4, 4)};
    const auto path = FindCheapestPath(board, {}, from, to, true);
    ASSERT_TRUE(path);
    EXPECT_EQ(path->cost, 7 + 3);
}

TEST(CostSearch, RefusesWhatItCannotSearch) {
    const LayeredBoard board = LayeredBoard::Plain(3, 3);
    const std::vector<LayerPoint> inside = {At(1, 1, 1)};
    const std::vector<LayerPoint> offBoard = {At(1, 4, 1)};
    const std::vector<LayerPoint> secondLayer = {At(2, 1, 1)};
    const std::vector<uint8_t> wrongSize(5, 0);
    EXPECT_FALSE(FindCheapestPath(board, {}, inside, offBoard, false));
    EXPECT_FALSE(FindCheapestPath(board, {}, secondLayer, inside, false));
    EXPECT_FALSE(FindCheapestPath(board, {}, {}, inside, false));
    EXPECT_FALSE(FindCheapestPath(board, wrongSize, inside, inside, false));
    // A source that is also a target: the path is that crossing alone.
    const auto alone = FindCheapestPath(board, {}, inside, inside, false);
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->path, inside);
    EXPECT_EQ(alone->cost, 1);
}

// Penalties so large that the search leaves its buckets for a heap find the same paths.
TEST(CostSearch, HugePenaltiesStillCheapest) {
    LayeredBoard board = LayeredBoard::Plain(6, 6, 2);
    board.bendPenalty = 100000;
    board.viaPenalty = 90000;
    board.SetCost(At(1, 3, 1), BlockedCrossing);
    const std::vector<LayerPoint> from = {At(1, 1, 1)};
    const std::vector<LayerPoint> to = {At(1, 6, 1)};
    const auto path = FindCheapestPath(board, {}, from, to, false);
    ASSERT_TRUE(path);
    // Around the blocked crossing on layer 1 costs at least two bends (8 crossings, 200008);
    // under it on layer 2, two vias.
    EXPECT_EQ(path->cost, 6 + 2 + 2 * 90000);
    EXPECT_EQ(path->path.size(), 8u);
    EXPECT_EQ(PathCost(board, path->path), path->cost);
}

}  // namespace
}  // namespace wt
