// The wave with costs and A* as methods of a routing run: on plain boards the wave with costs
// gives Lee's records exactly, and a board with every cost set to 1 routes as one with none; on
// two-layer boards with costs and penalties every connection, in order, gets the cheapest path
// the plain Dijkstra's search of cost_search_test_support.h finds over what the earlier ones
// left free; and which choice applies to which board.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "core/board_routing.h"
#include "core/layered_board.h"
#include "core/record_measures.h"
#include "core/routing_choice.h"
#include "cost_search_test_support.h"
#include "random_boards_test_support.h"
#include "routing_methods_test_support.h"

namespace wt {
namespace {

constexpr RoutingOrder Orders[] = {RoutingOrder::ShortestFirst, RoutingOrder::LongestFirst,
                                   RoutingOrder::AsInTable, RoutingOrder::RipUpReroute};

// Draws 1 to 10 connections, and the same pair may come up more than once. When both ends are the
// same node, the target moves on to the next node, except in about one case in twenty, which keeps
// a few connections from a node to itself in the tests.
std::vector<RoutePair> RandomWanted(std::mt19937& rng, int n) {
    std::vector<RoutePair> wanted;
    const int count = Uniform(rng, 1, 10);
    for (int c = 0; c < count; ++c) {
        const int s = Uniform(rng, 0, n - 1);
        int t = Uniform(rng, 0, n - 1);
        if (s == t && !Chance(rng, 0.05)) {
            t = (s + 1) % n;
        }
        wanted.push_back(RoutePair{s, t});
    }
    return wanted;
}

// Layers, costs, node layers and penalties keep their defaults, which is what makes the board
// plain.
BoardToRoute RandomPlainBoard(std::mt19937& rng) {
    const RandomBoard drawn = MakeRandomBoard(rng, RandomBoardShape{});
    BoardToRoute board;
    board.width = drawn.width;
    board.height = drawn.height;
    board.nodes = drawn.nodes;
    board.nodeCount = drawn.nodeCount;
    board.wanted = RandomWanted(rng, drawn.nodeCount);
    return board;
}

// The path of a routed record, from the source to the target.
std::vector<LayerPoint> PathOf(const RoutingRecord& record) {
    std::vector<LayerPoint> path;
    // Steps are stored from the target back to the source, so they are walked in reverse. For a
    // path A, B, C the steps are C to B and B to A: the last one gives A as the start, then the
    // "from" ends add B and C. A record without steps gives an empty path.
    for (auto step = record.steps.rbegin(); step != record.steps.rend(); ++step) {
        if (path.empty()) {
            path.push_back(At(step->toLayer, step->to.x, step->to.y));
        }
        path.push_back(At(step->fromLayer, step->from.x, step->from.y));
    }
    return path;
}

TEST(CostRouting, PlainBoardsGiveLeesRecordsInEveryOrder) {
    // The seed is fixed, so that the board number in a failure message leads to the same board on
    // the next run.
    std::mt19937 rng(4242);
    int routed = 0;
    for (int round = 0; round < 1500; ++round) {
        SCOPED_TRACE("board " + std::to_string(round));
        const BoardToRoute board = RandomPlainBoard(rng);
        for (const RoutingOrder order : Orders) {
            const std::vector<RoutingRecord> lee =
                RouteBoard(board, RoutingChoice{RoutingMethod::Lee, order, false});
            const std::vector<RoutingRecord> cost =
                RouteBoard(board, RoutingChoice{RoutingMethod::CostWave, order, false});
            // Compares whole records, not just path lengths, so the two methods must also agree on
            // everything else a record compares.
            ASSERT_EQ(cost, lee) << "order " << static_cast<int>(order);
            // A* finds paths of the same lengths, and reaches no more crossings, while the
            // traces before left the same crossings free.
            const std::vector<RoutingRecord> astar =
                RouteBoard(board, RoutingChoice{RoutingMethod::AStar, order, false});
            const RunSummary leeSummary = SummarizeRun(lee);
            // A* may choose another path of the same length, and under rip-up that can change
            // which traces are taken up later, so its records need not pair off with Lee's.
            if (order != RoutingOrder::RipUpReroute) {
                ASSERT_EQ(astar.size(), lee.size());
                for (size_t k = 0; k < lee.size(); ++k) {
                    EXPECT_EQ(astar[k].Routed(), lee[k].Routed());
                    EXPECT_EQ(astar[k].steps.size(), lee[k].steps.size());
                    EXPECT_LE(WaveReached(astar[k]), WaveReached(lee[k]));
                    // From the first differing trace on, the two runs have different crossings
                    // free, and later connections can no longer be compared. The connection at
                    // hand is still checked, since both runs met it with the same board.
                    if (astar[k].taken != lee[k].taken) {
                        break;
                    }
                }
            }
            routed += leeSummary.routed;
        }
    }
    // Keeps the test from passing on boards where hardly anything could be routed.
    EXPECT_GT(routed, 5000);
}

TEST(CostRouting, ExplicitUnitCostsRouteAsNoCosts) {
    std::mt19937 rng(777);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("board " + std::to_string(round));
        const BoardToRoute board = RandomPlainBoard(rng);
        BoardToRoute ones = board;
        ones.costs.assign(static_cast<size_t>(board.width * board.height), 1);
        // With a single layer, putting each node on the first one must make no difference to the
        // routes.
        ones.nodeLayers.fill(NodeLayer::First);
        for (const RoutingMethod method :
             {RoutingMethod::Lee, RoutingMethod::TwoSided, RoutingMethod::Hadlock,
              RoutingMethod::Akers, RoutingMethod::CostWave, RoutingMethod::AStar}) {
            for (const RoutingOrder order : Orders) {
                for (const bool fewestBends : {false, true}) {
                    const RoutingChoice choice{method, order, fewestBends};
                    // RouteBoard gives an empty list for a choice that does not apply, and two
                    // empty lists would compare equal, so this has to hold before the comparison
                    // means anything.
                    ASSERT_TRUE(ChoiceApplies(choice, ones));
                    ASSERT_EQ(RouteBoard(ones, choice), RouteBoard(board, choice))
                        << MethodName(method) << " order " << static_cast<int>(order);
                }
            }
        }
    }
}

// A board of one or two layers with costs from 1 to 9, some crossings blocked, penalties, nodes
// on one layer or both, and connections between them.
BoardToRoute RandomLayeredBoard(std::mt19937& rng) {
    BoardToRoute board = RandomPlainBoard(rng);
    board.layers = Uniform(rng, 1, 2);
    board.bendPenalty = Chance(rng, 0.3) ? 0 : Uniform(rng, 1, 10);
    // A via needs a second layer, so a board with one layer gets no penalty for it.
    board.viaPenalty = board.layers == 1 ? 0 : Uniform(rng, 0, 12);
    const int blockedPercent = Uniform(rng, 0, 25);
    // One entry for each crossing of each layer: a 10 x 8 board with two layers has 160.
    board.costs.resize(static_cast<size_t>(board.layers * board.width * board.height));
    for (uint8_t& cost : board.costs) {
        // The draw runs from 1 to 100, so a share of 0 blocks nothing and a share of 25 blocks
        // about a quarter of the crossings. The others get a cost within the allowed range.
        cost = Uniform(rng, 1, 100) <= blockedPercent
                   ? BlockedCrossing
                   : static_cast<uint8_t>(Uniform(rng, MinCrossingCost, MaxCrossingCost));
    }
    for (NodeLayer& layer : board.nodeLayers) {
        // The draw from 0 to 2 covers both layers and either single one; NodesTaken and NodeEnds
        // rely on a single layer's value being its layer number.
        layer = board.layers == 1 ? NodeLayer::Both : static_cast<NodeLayer>(Uniform(rng, 0, 2));
    }
    return board;
}

// Every crossing the nodes take: each node on the layers it sits on.
std::vector<uint8_t> NodesTaken(const BoardToRoute& board, const LayeredBoard& layered) {
    std::vector<uint8_t> taken(layered.costs.size(), 0);
    for (int k = 0; k < board.nodeCount; ++k) {
        const GridPoint at = board.nodes[static_cast<size_t>(k)];
        // Nodes without a place, or outside the board, have no crossing to mark and must be
        // skipped before an index is computed.
        if (!IsOnBoard(at, board.width, board.height)) {
            continue;
        }
        for (int layer = 1; layer <= board.layers; ++layer) {
            const NodeLayer sits = board.nodeLayers[static_cast<size_t>(k)];
            if (sits == NodeLayer::Both || static_cast<int>(sits) == layer) {
                taken[layered.IndexOf(At(layer, at.x, at.y))] = 1;
            }
        }
    }
    return taken;
}

// The crossings where a path may start or end at node k: its layers, less those blocked at that
// point. The result may be empty, and then the connection cannot be routed. The node must be on
// the board; the caller checks this first.
std::vector<LayerPoint> NodeEnds(const BoardToRoute& board, const LayeredBoard& layered, int k) {
    std::vector<LayerPoint> ends;
    const GridPoint at = board.nodes[static_cast<size_t>(k)];
    for (int layer = 1; layer <= board.layers; ++layer) {
        const NodeLayer sits = board.nodeLayers[static_cast<size_t>(k)];
        if ((sits == NodeLayer::Both || static_cast<int>(sits) == layer) &&
            !layered.IsBlocked(At(layer, at.x, at.y))) {
            ends.push_back(At(layer, at.x, at.y));
        }
    }
    return ends;
}

// Replays each run beside the reference search. The set of taken crossings starts with the nodes
// and grows by each routed trace, so each connection is searched on the same free crossings the
// router had when its turn came.
TEST(CostRouting, LayeredBoardsCheapestForEveryConnectionInOrder) {
    std::mt19937 rng(99);
    int checked = 0;
    int failed = 0;
    for (int round = 0; round < 800; ++round) {
        SCOPED_TRACE("board " + std::to_string(round));
        const BoardToRoute board = RandomLayeredBoard(rng);
        const LayeredBoard layered = LayeredBoardOf(board);
        for (const RoutingMethod method : {RoutingMethod::CostWave, RoutingMethod::AStar}) {
            SCOPED_TRACE(method == RoutingMethod::AStar ? "A*" : "wave with costs");
            const std::vector<RoutingRecord> records =
                RouteBoard(board, RoutingChoice{method, RoutingOrder::ShortestFirst, false});
            std::vector<uint8_t> taken = NodesTaken(board, layered);
            for (const RoutingRecord& record : records) {
                const int s = record.pair.first;
                const int t = record.pair.second;
                // Leaves out connections with an end off the board or with both ends on one point,
                // which includes a node connected to itself. There is no path to compare for them.
                if (!IsOnBoard(board.nodes[static_cast<size_t>(s)], board.width, board.height) ||
                    !IsOnBoard(board.nodes[static_cast<size_t>(t)], board.width, board.height) ||
                    board.nodes[static_cast<size_t>(s)] == board.nodes[static_cast<size_t>(t)]) {
                    continue;
                }
                const std::vector<LayerPoint> from = NodeEnds(board, layered, s);
                const std::vector<LayerPoint> to = NodeEnds(board, layered, t);
                // The reference search runs only when both nodes have an open crossing; otherwise
                // the expected result is no path at all.
                const std::optional<int64_t> expected =
                    from.empty() || to.empty() ? std::nullopt
                                               : ReferenceCost(layered, taken, from, to);
                ASSERT_EQ(record.Routed(), expected.has_value());
                // The rings in the order of their labels, below the target's for those shown.
                for (int k = 2; k <= record.wave.Count(); ++k) {
                    EXPECT_LT(record.wave.Label(k - 1), record.wave.Label(k));
                }
                // A connection without a path leaves no trace, so the taken crossings stay as they
                // are for the next one.
                if (!expected) {
                    ++failed;
                    continue;
                }
                ++checked;
                const std::vector<LayerPoint> path = PathOf(record);
                // Only the cost is compared, because several paths can be equally cheap and the
                // two searches may pick different ones.
                EXPECT_EQ(PathCost(layered, path), *expected);
                ASSERT_EQ(record.taken.size(), record.steps.size());
                // Each step adds the crossing it leads to, so the target's own crossing is not in
                // the list; it is already marked as a node's. An empty list of layers stands for
                // layer 1 throughout.
                for (size_t k = 0; k < record.taken.size(); ++k) {
                    const int layer = record.takenLayers.empty() ? 1 : record.takenLayers[k];
                    EXPECT_EQ(record.taken[k], record.steps[k].to);
                    EXPECT_EQ(layer, record.steps[k].toLayer);
                    taken[layered.IndexOf(At(layer, record.taken[k].x, record.taken[k].y))] = 1;
                }
                if (method == RoutingMethod::AStar) {
                    EXPECT_EQ(record.targetRing, record.wave.Count());
                } else if (record.targetRing > 0) {
                    // The wave with costs shows the rings of a label below the target's, labels
                    // counted from the source's cheapest crossing.
                    int64_t seed = MaxCrossingCost;
                    for (const LayerPoint p : from) {
                        seed = std::min<int64_t>(seed, layered.Cost(p));
                    }
                    EXPECT_LT(record.wave.Label(record.targetRing), *expected - seed);
                    if (record.targetRing < record.wave.Count()) {
                        EXPECT_GE(record.wave.Label(record.targetRing + 1), *expected - seed);
                    }
                }
            }
        }
    }
    // Both outcomes must come up often enough, or one side of the comparison would go untested.
    EXPECT_GT(checked, 2000);
    EXPECT_GT(failed, 200);
}

// Rip-up and reroute on layered boards: replayed, the records it keeps leave traces that never
// share a crossing of a layer, each as cheap as a path over the board can be given the others.
TEST(CostRouting, RipUpAndRerouteOnLayeredBoards) {
    std::mt19937 rng(5150);
    int ripUps = 0;
    for (int round = 0; round < 600; ++round) {
        SCOPED_TRACE("board " + std::to_string(round));
        const BoardToRoute board = RandomLayeredBoard(rng);
        const LayeredBoard layered = LayeredBoardOf(board);
        const std::vector<RoutingRecord> records = RouteBoard(
            board, RoutingChoice{RoutingMethod::CostWave, RoutingOrder::RipUpReroute, false});
        // For each crossing of a layer, the index of the record whose trace holds it, or -1 while
        // it is free.
        std::vector<int> owner(layered.costs.size(), -1);
        const std::vector<uint8_t> nodes = NodesTaken(board, layered);
        for (size_t k = 0; k < records.size(); ++k) {
            const RoutingRecord& record = records[k];
            const bool ripUp = record.kind == RoutingRecord::Kind::RipUp;
            // A rip-up record gives back the crossings of an earlier trace, and the other kinds
            // take crossings. Replaying both in list order rebuilds the board after each step.
            const auto& crossings = ripUp ? record.released : record.taken;
            const auto& layers = ripUp ? record.releasedLayers : record.takenLayers;
            ripUps += ripUp ? 1 : 0;
            for (size_t i = 0; i < crossings.size(); ++i) {
                const int layer = layers.empty() ? 1 : layers[i];
                const size_t at = layered.IndexOf(At(layer, crossings[i].x, crossings[i].y));
                if (ripUp) {
                    // Each released crossing must belong to the very trace that the record names.
                    // If record 4 took a crossing, a rip-up with takesUp 4 frees it, and a later
                    // record may then take it.
                    EXPECT_EQ(owner[at], static_cast<int>(record.takesUp));
                    owner[at] = -1;
                } else if (nodes[at] == 0) {
                    EXPECT_EQ(owner[at], -1) << "a crossing taken twice";
                    owner[at] = static_cast<int>(k);
                }
            }
        }
    }
    // Makes sure that traces really were taken up; without rip-ups the replay would show only that
    // plain routing does not overlap.
    EXPECT_GT(ripUps, 20);
}

struct AppliesCase {
    std::string name;
    RoutingMethod method;
    // Whether the choice asks for the fewest bends; Lee and the wave with costs each appear both
    // with and without it.
    bool fewestBends;
    bool onPlain;
    // Expected answer for two layers, and equally for unequal costs, a blocked crossing or a bend
    // penalty on a single layer.
    bool onLayered;
};

// GoogleTest finds this function by the argument's type and prints the case's name in messages
// instead of its raw bytes.
void PrintTo(const AppliesCase& c, std::ostream* out) {
    *out << c.name;
}

class ChoiceAppliesTest : public testing::TestWithParam<AppliesCase> {};

// Each board differs from the plain one in a single feature, so a wrong answer points to the
// feature that was misjudged. The order must have no influence, which is why all of them are
// tried.
TEST_P(ChoiceAppliesTest, OnAPlainAndALayeredBoard) {
    BoardToRoute plain;
    plain.width = plain.height = 5;
    const AppliesCase& c = GetParam();
    for (const RoutingOrder order : Orders) {
        const RoutingChoice choice{c.method, order, c.fewestBends};
        EXPECT_EQ(ChoiceApplies(choice, plain), c.onPlain);
        BoardToRoute twoLayers = plain;
        twoLayers.layers = 2;
        EXPECT_EQ(ChoiceApplies(choice, twoLayers), c.onLayered);
        BoardToRoute costly = plain;
        // One entry for each crossing of the 5 x 5 board. Costs that are all 1 still count as
        // plain, so one entry is raised to 3.
        costly.costs.assign(25, 1);
        costly.costs[12] = 3;
        EXPECT_EQ(ChoiceApplies(choice, costly), c.onLayered);
        BoardToRoute blocked = plain;
        blocked.costs.assign(25, 1);
        blocked.costs[0] = BlockedCrossing;
        EXPECT_EQ(ChoiceApplies(choice, blocked), c.onLayered);
        BoardToRoute bends = plain;
        bends.bendPenalty = 1;
        EXPECT_EQ(ChoiceApplies(choice, bends), c.onLayered);
        // A choice that does not apply is answered with an empty list of records, not with routes
        // that ignore the penalty.
        if (!c.onLayered) {
            EXPECT_TRUE(RouteBoard(bends, choice).empty());
        }
    }
}

// The methods that work by plain steps apply to plain boards alone, while the wave with costs and
// A* apply to both kinds. The names become part of the test names, so they must be unique and
// consist of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Methods, ChoiceAppliesTest,
    testing::Values(AppliesCase{"Lee", RoutingMethod::Lee, false, true, false},
                    AppliesCase{"LeeFewestBends", RoutingMethod::Lee, true, true, false},
                    AppliesCase{"TwoSided", RoutingMethod::TwoSided, false, true, false},
                    AppliesCase{"Hadlock", RoutingMethod::Hadlock, false, true, false},
                    AppliesCase{"Akers", RoutingMethod::Akers, false, true, false},
                    AppliesCase{"CostWave", RoutingMethod::CostWave, false, true, true},
                    AppliesCase{"CostWaveFewestBends", RoutingMethod::CostWave, true, true, true},
                    AppliesCase{"AStar", RoutingMethod::AStar, false, true, true}),
    [](const testing::TestParamInfo<AppliesCase>& info) { return info.param.name; });

}  // namespace
}  // namespace wt
