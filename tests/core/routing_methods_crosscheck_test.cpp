// A randomized cross-check of every method of routing, with and without fewest bends, and of
// rip-up and reroute, against a plain textbook breadth-first search
// (routing_methods_test_support.h), on the random boards of random_boards_test_support.h. Every
// board has its own fixed seed, printed on failure: to replay one, set FirstSeed to it and Boards
// to 1.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/board_routing.h"
#include "core/record_measures.h"
#include "core/rip_up_reroute.h"
#include "core/wave_router.h"
#include "random_boards_test_support.h"
#include "routing_methods_test_support.h"

namespace wt {
namespace {

constexpr uint32_t FirstSeed = 20000;
constexpr int Boards = 10000;

constexpr RandomBoardShape Shape{0.1, 30, 0.05, 0.02, 0.02};

struct Variant {
    RoutingMethod method;
    bool fewestBends;
};

TEST(RoutingMethodsCrossCheck, RandomBoardsAgainstTextbookSearch) {
    int routed = 0;
    int walledOff = 0;
    int bendsChecked = 0;
    int ripUpGained = 0;
    int ripUpRounds = 0;
    for (int iteration = 0; iteration < Boards; ++iteration) {
        const uint32_t seed = FirstSeed + static_cast<uint32_t>(iteration);
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);

        const RandomBoard drawn = MakeRandomBoard(rng, Shape);
        const int w = drawn.width;
        const int h = drawn.height;
        const int n = drawn.nodeCount;
        const NodeSlots& nodes = drawn.nodes;
        std::vector<RoutePair> connections;
        const int count = Uniform(rng, 1, 10);
        for (int c = 0; c < count; ++c) {
            const int s = Uniform(rng, 0, n - 1);
            int t = Uniform(rng, 0, n - 1);
            if (s == t && !Chance(rng, 0.05)) {
                t = (s + 1) % n;
            }
            connections.push_back(RoutePair{s, t});
        }

        // Each method, with and without fewest bends, routes the connections in turn on a board
        // of its own: the traces differ, and so do the crossings left free.
        std::vector<Variant> variants;
        for (const bool fewestBends : {false, true}) {
            for (const RoutingMethod method : AllMethods) {
                variants.push_back(Variant{method, fewestBends});
            }
        }
        std::vector<WaveRouter> routers(variants.size());
        for (WaveRouter& router : routers) {
            router.PrepareGrids(w, h, nodes, n);
        }
        for (const RoutePair pair : connections) {
            std::vector<RoutingRecord> records;
            for (size_t v = 0; v < variants.size(); ++v) {
                const Variant variant = variants[v];
                WaveRouter& router = routers[v];
                const RoutingGrid before = router.TrackGrid();
                RoutingRecord record =
                    variant.method == RoutingMethod::Lee && !variant.fewestBends
                        ? router.RouteConnection(pair.first, pair.second)
                        : router.RouteConnection(pair.first, pair.second, variant.method,
                                                 variant.fewestBends);
                SCOPED_TRACE(variant.fewestBends ? "fewest bends" : "plain");
                const int length = CheckMethodRecord(record, before, router.TrackGrid(), nodes,
                                                     pair.first, pair.second, variant.method);
                if (variant.method == RoutingMethod::Lee && !variant.fewestBends) {
                    // Lee's wave as it always was: its trace takes the first neighbour left,
                    // right, up, down, one nearer.
                    CheckAgainstBfs(router, before, pair.first, pair.second, record.outcome,
                                    EventsOf(record));
                    routed += record.Routed() ? 1 : 0;
                    walledOff += length < 0 ? 1 : 0;
                }
                if (variant.fewestBends && length > 1 && w * h <= 64) {
                    const int fewest =
                        BruteForceFewestBends(before, nodes[static_cast<size_t>(pair.first)],
                                              nodes[static_cast<size_t>(pair.second)], 5000);
                    if (fewest >= 0) {
                        EXPECT_EQ(Bends(record), fewest);
                        ++bendsChecked;
                    }
                }
                records.push_back(std::move(record));
            }
            // Akers' marking takes Lee's path, with fewest bends too, so their boards stay alike.
            EXPECT_EQ(records[3].steps, records[0].steps);
            EXPECT_EQ(records[7].steps, records[4].steps);
            if (HasFailure()) {
                return;
            }
        }

        // Rip-up and reroute on the same board, by one method in turn.
        BoardToRoute board;
        board.width = w;
        board.height = h;
        board.nodes = nodes;
        board.nodeCount = n;
        board.wanted = connections;
        const Variant variant = variants[static_cast<size_t>(seed % variants.size())];
        const RoutingChoice shortest{variant.method, RoutingOrder::ShortestFirst,
                                     variant.fewestBends};
        const int shortestRouted = RoutedCount(RouteBoard(board, shortest));
        const RipUpResult ripUp = RipUpAndReroute(board, variant.method, variant.fewestBends);
        EXPECT_GE(ripUp.routed, shortestRouted);
        EXPECT_LE(ripUp.roundsRun, RipUpRoundLimit);
        EXPECT_LE(ripUp.bestRound, ripUp.roundsRun);
        EXPECT_EQ(RoutedCount(ripUp.records), ripUp.routed);
        EXPECT_EQ(FinalConnections(ripUp.records).size(),
                  RoutingOrderOf(board, RoutingOrder::ShortestFirst).size());
        CheckReplay(board, ripUp.records);
        ripUpGained += ripUp.routed > shortestRouted ? 1 : 0;
        ripUpRounds += ripUp.roundsRun;
        if (HasFailure()) {
            return;
        }
    }
    // Every outcome must be well represented for the check to mean something.
    EXPECT_GT(routed, Boards);
    EXPECT_GT(walledOff, Boards / 4);
    EXPECT_GT(bendsChecked, Boards);
    EXPECT_GT(ripUpGained, Boards / 100);
    RecordProperty("routed", routed);
    RecordProperty("walledOff", walledOff);
    RecordProperty("bendsChecked", bendsChecked);
    RecordProperty("ripUpGained", ripUpGained);
    RecordProperty("ripUpRounds", ripUpRounds);
    std::printf(
        "routed %d, walled off %d, bends checked %d, rip-up gained on %d boards in %d "
        "rounds\n",
        routed, walledOff, bendsChecked, ripUpGained, ripUpRounds);
}

}  // namespace
}  // namespace wt
