// A randomized cross-check of the wave router against a plain textbook BFS (router_test_support.h).
// Every iteration has its own fixed seed, printed on failure: to replay one, set FirstSeed to it
// and Iterations to 1.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/wave_router.h"
#include "wave_router_test_support.h"

namespace wt {
namespace {

constexpr uint32_t FirstSeed = 1000;
constexpr int Iterations = 4000;

int Uniform(std::mt19937& rng, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
}

bool Chance(std::mt19937& rng, double probability) {
    return std::bernoulli_distribution(probability)(rng);
}

// Places the 15 node slots. Most nodes sit on distinct crossings of the board; now and then one
// shares a crossing with another, is not placed, or lies beyond the board (as after the board
// was made smaller).
NodeSlots RandomNodes(std::mt19937& rng, int w, int h) {
    NodeSlots nodes{};
    std::vector<GridPoint> used;
    const bool allowShared = Chance(rng, 0.1);
    for (GridPoint& node : nodes) {
        if (Chance(rng, 0.03)) {
            node = GridPoint{0, 0};
            continue;
        }
        if (Chance(rng, 0.03)) {
            node = Chance(rng, 0.5) ? GridPoint{Uniform(rng, w + 1, w + 5), Uniform(rng, 1, h + 5)}
                                    : GridPoint{Uniform(rng, 1, w + 5), Uniform(rng, h + 1, h + 5)};
            continue;
        }
        GridPoint p{};
        for (int attempt = 0; attempt < 20; ++attempt) {
            p = GridPoint{Uniform(rng, 1, w), Uniform(rng, 1, h)};
            if (allowShared || std::find(used.begin(), used.end(), p) == used.end()) {
                break;
            }
        }
        used.push_back(p);
        node = p;
    }
    return nodes;
}

TEST(WaveRouterCrossCheck, RandomBoardsAgainstTextbookBfs) {
    int routed = 0;
    int failedOffBoard = 0;
    int failedNoPath = 0;
    for (int iteration = 0; iteration < Iterations; ++iteration) {
        const uint32_t seed = FirstSeed + static_cast<uint32_t>(iteration);
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);

        const bool large = Chance(rng, 0.15);
        const int w = large ? Uniform(rng, 2, 40) : Uniform(rng, 2, 15);
        const int h = large ? Uniform(rng, 2, 40) : Uniform(rng, 2, 15);
        const int n = Uniform(rng, 2, MaxNodes);
        const NodeSlots nodes = RandomNodes(rng, w, h);

        RecordingHooks hooks;
        RecordedRouter router(hooks);
        router.PrepareGrids(w, h, nodes, n);

        RoutingGrid expectedTrack(w, h);
        for (int k = 0; k < n; ++k) {
            if (IsOnBoard(nodes[k], w, h)) {
                expectedTrack.at(nodes[k]) = CellTaken;
            }
        }
        ASSERT_EQ(router.TrackGrid().cells(), expectedTrack.cells());

        // A run of connections: the earlier ones take crossings that the later ones must go
        // around. Pairs are mostly first < second, as the ordering makes them.
        const int connections = Uniform(rng, 1, large ? 16 : 8);
        for (int c = 0; c < connections; ++c) {
            int s = Uniform(rng, 0, n - 1);
            int t = Uniform(rng, 0, n - 1);
            if (s == t && !Chance(rng, 0.1)) {
                t = (s + 1) % n;
            }
            if (s > t && Chance(rng, 0.8)) {
                std::swap(s, t);
            }
            const RoutingGrid before = router.TrackGrid();
            hooks.calls.clear();
            const RouteOutcome outcome = router.RouteConnection(s, t);
            if (outcome == RouteOutcome::Routed) {
                ++routed;
            } else if (IsOnBoard(nodes[s], w, h) && IsOnBoard(nodes[t], w, h)) {
                ++failedNoPath;
            } else {
                ++failedOffBoard;
            }
            CheckAgainstBfs(router, before, s, t, outcome, hooks.calls);
            if (HasFailure()) {
                return;
            }
        }
        router.ReleaseGrids();
    }
    // Both outcomes must be well represented for the check to mean something.
    EXPECT_GT(routed, Iterations);
    EXPECT_GT(failedNoPath, Iterations / 4);
    EXPECT_GT(failedOffBoard, Iterations / 20);
    RecordProperty("routed", routed);
    RecordProperty("failedNoPath", failedNoPath);
    RecordProperty("failedOffBoard", failedOffBoard);
}

}  // namespace
}  // namespace wt
