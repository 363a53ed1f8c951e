// A randomized cross-check of the wave router against a plain textbook BFS
// (wave_router_test_support.h), on the random boards of random_boards_test_support.h. Every
// iteration has its own fixed seed, printed on failure: to replay one, set FirstSeed to it and
// Iterations to 1.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/wave_router.h"
#include "random_boards_test_support.h"
#include "wave_router_test_support.h"

namespace wt {
namespace {

constexpr uint32_t FirstSeed = 1000;
constexpr int Iterations = 4000;

// Large boards and odd nodes more often than in the cross-check of the methods: the plain router
// is cheap.
constexpr RandomBoardShape Shape{0.15, 40, 0.1, 0.03, 0.03};

TEST(WaveRouterCrossCheck, RandomBoardsAgainstTextbookBfs) {
    int routed = 0;
    int failedOffBoard = 0;
    int failedNoPath = 0;
    for (int iteration = 0; iteration < Iterations; ++iteration) {
        const uint32_t seed = FirstSeed + static_cast<uint32_t>(iteration);
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);

        const RandomBoard board = MakeRandomBoard(rng, Shape);
        const int w = board.width;
        const int h = board.height;
        const int n = board.nodeCount;
        const NodeSlots& nodes = board.nodes;
        const bool large = board.large;

        RecordedRun recorded;
        RecordedRouter router(recorded);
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
            recorded.events.clear();
            const RouteOutcome outcome = router.RouteConnection(s, t);
            if (outcome == RouteOutcome::Routed) {
                ++routed;
            } else if (IsOnBoard(nodes[s], w, h) && IsOnBoard(nodes[t], w, h)) {
                ++failedNoPath;
            } else {
                ++failedOffBoard;
            }
            CheckAgainstBfs(router, before, s, t, outcome, recorded.events);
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
