// The methods of routing on drawn boards: every method's record against a textbook
// breadth-first search, what each method labels, Akers' marking against Lee's wave, the fewest
// bends against a brute-force search, and the figures of a record.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "core/akers_marking.h"
#include "core/record_measures.h"
#include "core/wave_router.h"
#include "routing_methods_test_support.h"

namespace wt {
namespace {

// A connection looked at: from A (node 0, the source) to B (node 1, the target), after the
// connections `before` were routed by the same method, each walling in the later ones.
struct MethodCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<RoutePair> before;
    bool routed;
};

// clang-format off
const MethodCase MethodCases[] = {
    {"open_corner_to_corner", {
        "A..............",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "..............B",
     }, {}, true},
    {"open_middle", {
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "...A.......B...",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
     }, {}, true},
    {"wall_with_a_gap_at_the_bottom", {
        "A#..",
        ".#.B",
        "....",
     }, {}, true},
    {"next_to_each_other", {
        "AB.",
        "...",
     }, {}, true},
    {"cup_facing_away_from_the_target", {
        "..........",
        ".#######..",
        ".#.....#..",
        ".#..A..#.B",
        ".#.....#..",
        "..........",
     }, {}, true},
    {"spiral", {
        "......",
        ".####.",
        ".#..#.",
        ".#.A#.",
        ".##.#.",
        "B.....",
     }, {}, true},
    {"around_an_earlier_trace", {
        "..A...",
        "C...D.",
        "..B...",
     }, {{2, 3}}, true},
    {"comb", {
        "A..............",
        ".#.#.#.#.#.#.#.",
        "...............",
        "...#.#.#.#.#...",
        "...............",
        "..............B",
     }, {}, true},
    {"staircase_of_walls", {
        "A......",
        ".......",
        "#......",
        "..#..B.",
     }, {}, true},
    {"target_walled_off", {
        "A.#..",
        "..#..",
        "###..",
        "....B",
     }, {}, false},
    {"source_walled_in", {
        "A#...",
        "#....",
        "....B",
     }, {}, false},
    {"closed_off_by_an_earlier_trace", {
        ".C.",
        "A.B",
        ".D.",
     }, {{2, 3}}, false},
};
// clang-format on

void PrintTo(const MethodCase& c, std::ostream* out) {
    *out << c.name;
}

using MethodParam = std::tuple<MethodCase, RoutingMethod, bool>;

class MethodOnBoard : public testing::TestWithParam<MethodParam> {};

TEST_P(MethodOnBoard, RecordAgreesWithATextbookSearch) {
    const auto& [c, method, fewestBends] = GetParam();
    const DrawnBoard board = DrawBoard(c.rows);
    WaveRouter router;
    router.PrepareGrids(board.width, board.height, board.nodes, board.nodeCount);
    for (const RoutePair pair : c.before) {
        ASSERT_TRUE(router.RouteConnection(pair.first, pair.second, method, fewestBends).Routed());
    }
    const RoutingGrid before = router.TrackGrid();
    const RoutingRecord record = router.RouteConnection(0, 1, method, fewestBends);
    EXPECT_EQ(record.Routed(), c.routed);
    const int length =
        CheckMethodRecord(record, before, router.TrackGrid(), board.nodes, 0, 1, method);
    if (fewestBends && length > 0) {
        const int fewest = BruteForceFewestBends(before, board.nodes[0], board.nodes[1], 200000);
        if (fewest >= 0) {
            EXPECT_EQ(Bends(record), fewest);
        } else {
            // Too many shortest paths to walk them all (an open board): no more bends than Lee's
            // own trace, and a turn only where the ends are not in line.
            ASSERT_TRUE(c.before.empty());
            WaveRouter lee;
            lee.PrepareGrids(board.width, board.height, board.nodes, board.nodeCount);
            const GridPoint a = board.nodes[0];
            const GridPoint b = board.nodes[1];
            EXPECT_LE(Bends(record), Bends(lee.RouteConnection(0, 1)));
            EXPECT_GE(Bends(record), (a.x != b.x && a.y != b.y) ? 1 : 0);
        }
    }
}

std::string MethodParamName(const testing::TestParamInfo<MethodParam>& info) {
    const auto& [c, method, fewestBends] = info.param;
    return std::string(c.name) + "_" + MethodName(method) + (fewestBends ? "_FewestBends" : "");
}

INSTANTIATE_TEST_SUITE_P(Boards, MethodOnBoard,
                         testing::Combine(testing::ValuesIn(MethodCases),
                                          testing::ValuesIn(AllMethods), testing::Bool()),
                         MethodParamName);

// Akers' marking traces from its marks alone and must still take Lee's path, step for step.
TEST(AkersMarking, TakesLeesPathOnEveryBoard) {
    for (const MethodCase& c : MethodCases) {
        SCOPED_TRACE(c.name);
        const DrawnBoard board = DrawBoard(c.rows);
        for (const bool fewestBends : {false, true}) {
            WaveRouter lee;
            WaveRouter akers;
            lee.PrepareGrids(board.width, board.height, board.nodes, board.nodeCount);
            akers.PrepareGrids(board.width, board.height, board.nodes, board.nodeCount);
            for (const RoutePair pair : c.before) {
                lee.RouteConnection(pair.first, pair.second, RoutingMethod::Lee, fewestBends);
                akers.RouteConnection(pair.first, pair.second, RoutingMethod::Akers, fewestBends);
            }
            const RoutingRecord byLee = lee.RouteConnection(0, 1, RoutingMethod::Lee, fewestBends);
            const RoutingRecord byAkers =
                akers.RouteConnection(0, 1, RoutingMethod::Akers, fewestBends);
            EXPECT_EQ(byAkers.steps, byLee.steps);
            EXPECT_EQ(byAkers.wave.crossings, byLee.wave.crossings);
            EXPECT_EQ(byAkers.wave.ringEnd, byLee.wave.ringEnd);
            EXPECT_EQ(byAkers.targetRing, byLee.targetRing);
            EXPECT_EQ(WaveReached(byAkers), WaveReached(byLee));
        }
    }
}

TEST(AkersMarking, MarksRunOneOneTwoTwo) {
    const int expected[] = {1, 1, 2, 2, 1, 1, 2, 2, 1, 1};
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(AkersMark(k), expected[k - 1]) << "ring " << k;
    }
    // On a corridor of 9 crossings the wave's rings carry the marks in turn.
    const DrawnBoard board = DrawBoard({"A........B"});
    WaveRouter router;
    router.PrepareGrids(board.width, board.height, board.nodes, board.nodeCount);
    const RoutingRecord record = router.RouteConnection(0, 1, RoutingMethod::Akers, false);
    ASSERT_EQ(record.wave.Count(), 8);
    EXPECT_EQ(record.wave.labels, (std::vector<int32_t>{1, 1, 2, 2, 1, 1, 2, 2}));
}

// A corridor of seven crossings between the ends: the sides take turns, each numbering its own
// rings, and the source's side spreads the ring that meets the target's third ring-to-be.
TEST(TwoSidedWave, SidesTakeTurnsAndMeetHalfWay) {
    const DrawnBoard board = DrawBoard({"A.....B"});
    WaveRouter router;
    router.PrepareGrids(board.width, board.height, board.nodes, board.nodeCount);
    const RoutingRecord record = router.RouteConnection(0, 1, RoutingMethod::TwoSided, false);
    ASSERT_TRUE(record.Routed());
    EXPECT_EQ(record.wave.crossings,
              (std::vector<GridPoint>{{2, 1}, {6, 1}, {3, 1}, {5, 1}, {4, 1}}));
    EXPECT_EQ(record.wave.labels, (std::vector<int32_t>{1, 1, 2, 2, 3}));
    EXPECT_EQ(record.wave.sides, (std::vector<uint8_t>{0, 1, 0, 1, 0}));
    EXPECT_EQ(record.targetRing, 5);
    EXPECT_EQ(WaveReached(record), 5);
    EXPECT_EQ(record.steps, (std::vector<TraceStep>{{{7, 1}, {6, 1}},
                                                    {{6, 1}, {5, 1}},
                                                    {{5, 1}, {4, 1}},
                                                    {{4, 1}, {3, 1}},
                                                    {{3, 1}, {2, 1}},
                                                    {{2, 1}, {1, 1}}}));
}

// On open boards the steered searches reach fewer crossings than Lee's wave shows; Hadlock's
// search, with no detour to make, takes only the crossings of its path.
TEST(SteeredSearches, ReachFewerCrossingsOnAnOpenBoard) {
    for (const char* name : {"open_corner_to_corner", "open_middle"}) {
        SCOPED_TRACE(name);
        const auto c =
            std::find_if(std::begin(MethodCases), std::end(MethodCases),
                         [name](const MethodCase& m) { return std::string(m.name) == name; });
        ASSERT_NE(c, std::end(MethodCases));
        const DrawnBoard board = DrawBoard(c->rows);
        int reached[4] = {};
        int length = 0;
        for (const RoutingMethod method : AllMethods) {
            WaveRouter router;
            router.PrepareGrids(board.width, board.height, board.nodes, board.nodeCount);
            const RoutingRecord record = router.RouteConnection(0, 1, method, false);
            ASSERT_TRUE(record.Routed());
            reached[static_cast<int>(method)] = WaveReached(record);
            length = TraceLength(record);
        }
        const int lee = reached[static_cast<int>(RoutingMethod::Lee)];
        EXPECT_EQ(reached[static_cast<int>(RoutingMethod::Hadlock)], length - 1);
        EXPECT_LT(reached[static_cast<int>(RoutingMethod::Hadlock)], lee);
        EXPECT_LE(reached[static_cast<int>(RoutingMethod::TwoSided)], lee);
        EXPECT_EQ(reached[static_cast<int>(RoutingMethod::Akers)], lee);
    }
}

// Where the wave must first go away from the target, Hadlock's rings are the detour levels: the
// cup's inside first (no detour), then the crossings one detour out, and so on.
TEST(HadlockSearch, RingsAreDetourLevelsInTheOrderTaken) {
    const auto c =
        std::find_if(std::begin(MethodCases), std::end(MethodCases), [](const MethodCase& m) {
            return std::string(m.name) == "cup_facing_away_from_the_target";
        });
    const DrawnBoard board = DrawBoard(c->rows);
    WaveRouter router;
    router.PrepareGrids(board.width, board.height, board.nodes, board.nodeCount);
    const RoutingRecord record = router.RouteConnection(0, 1, RoutingMethod::Hadlock, false);
    ASSERT_TRUE(record.Routed());
    ASSERT_GE(record.wave.Count(), 3);
    for (int k = 1; k <= record.wave.Count(); ++k) {
        EXPECT_EQ(record.wave.Label(k), k - 1);
    }
    // The search left the cup over its rim: at least one detour each way round the wall.
    EXPECT_GE(record.wave.Label(record.wave.Count()), 2);
}

TEST(FewestBends, OffLeavesLeesTraceAsItIs) {
    for (const MethodCase& c : MethodCases) {
        SCOPED_TRACE(c.name);
        const DrawnBoard board = DrawBoard(c.rows);
        WaveRouter plain;
        WaveRouter chosen;
        plain.PrepareGrids(board.width, board.height, board.nodes, board.nodeCount);
        chosen.PrepareGrids(board.width, board.height, board.nodes, board.nodeCount);
        for (const RoutePair pair : c.before) {
            EXPECT_EQ(chosen.RouteConnection(pair.first, pair.second, RoutingMethod::Lee, false),
                      plain.RouteConnection(pair.first, pair.second));
        }
        EXPECT_EQ(chosen.RouteConnection(0, 1, RoutingMethod::Lee, false),
                  plain.RouteConnection(0, 1));
    }
}

// Boards where Lee's trace, taking the first neighbour left, right, up, down, bends more than it
// must.
TEST(FewestBends, BendLessThanLeesTraceWhereItZigzags) {
    const std::vector<std::vector<std::string>> boards = {
        {
            "A......",
            ".......",
            "#......",
            "..#..B.",
        },
        {
            ".B.#..",
            ".....#",
            ".....A",
            ".....#",
        },
        {
            "..A...",
            "......",
            "......",
            "..#..#",
            "####.B",
        },
    };
    for (const auto& rows : boards) {
        SCOPED_TRACE(rows.front());
        const DrawnBoard board = DrawBoard(rows);
        WaveRouter lee;
        lee.PrepareGrids(board.width, board.height, board.nodes, board.nodeCount);
        const RoutingGrid before = lee.TrackGrid();
        const RoutingRecord leesRecord = lee.RouteConnection(0, 1);
        const int leesBends = Bends(leesRecord);
        const int fewest = BruteForceFewestBends(before, board.nodes[0], board.nodes[1], 100000);
        ASSERT_GE(fewest, 0);
        EXPECT_GT(leesBends, fewest);
        for (const RoutingMethod method : AllMethods) {
            SCOPED_TRACE(MethodName(method));
            WaveRouter router;
            router.PrepareGrids(board.width, board.height, board.nodes, board.nodeCount);
            const RoutingRecord record = router.RouteConnection(0, 1, method, true);
            EXPECT_EQ(TraceLength(record), TraceLength(leesRecord));
            EXPECT_EQ(Bends(record), fewest);
        }
    }
}

TEST(RecordFigures, BendsCountTheTurnsOfTheTrace) {
    RoutingRecord record;
    record.outcome = RouteOutcome::Routed;
    EXPECT_EQ(Bends(record), 0);
    record.steps = {{{4, 1}, {3, 1}}, {{3, 1}, {2, 1}}};
    EXPECT_EQ(Bends(record), 0);
    // Left, left, up, left, down: three turns.
    record.steps = {
        {{5, 2}, {4, 2}}, {{4, 2}, {3, 2}}, {{3, 2}, {3, 1}}, {{3, 1}, {2, 1}}, {{2, 1}, {2, 2}}};
    EXPECT_EQ(Bends(record), 3);
    EXPECT_EQ(TraceLength(record), 5);
}

TEST(RecordFigures, WaveReachedOfFailuresAndRipUps) {
    const DrawnBoard board = DrawBoard({
        "A.#..",
        "..#..",
        "###.B",
    });
    WaveRouter router;
    router.PrepareGrids(board.width, board.height, board.nodes, board.nodeCount);
    // Walled off: every crossing the wave reached counts, the three beside the source.
    const RoutingRecord failed = router.RouteConnection(0, 1);
    ASSERT_FALSE(failed.Routed());
    EXPECT_EQ(WaveReached(failed), 3);
    // No wave: a node off the board.
    NodeSlots nodes = board.nodes;
    nodes[1] = GridPoint{9, 9};
    router.PrepareGrids(board.width, board.height, nodes, board.nodeCount);
    EXPECT_EQ(WaveReached(router.RouteConnection(0, 1)), 0);
    RoutingRecord ripUp = failed;
    ripUp.kind = RoutingRecord::Kind::RipUp;
    EXPECT_EQ(WaveReached(ripUp), 0);
    EXPECT_FALSE(ripUp.Routed());
}

TEST(RecordFigures, FinalConnectionsAreEachConnectionsLastRoute) {
    const auto route = [](int s, int t, bool routed) {
        RoutingRecord record;
        record.pair = RoutePair{s, t};
        record.outcome = routed ? RouteOutcome::Routed : RouteOutcome::Failed;
        return record;
    };
    RoutingRecord ripUp = route(0, 1, false);
    ripUp.kind = RoutingRecord::Kind::RipUp;
    // 0-1 routed, 2-3 failed, 0-1 taken up, 2-3 routed, 0-1 routed again, 1-2 routed.
    const std::vector<RoutingRecord> records = {
        route(0, 1, true), route(2, 3, false), ripUp,
        route(2, 3, true), route(0, 1, true),  route(1, 2, true)};
    EXPECT_EQ(FinalConnections(records), (std::vector<size_t>{3, 4, 5}));
    EXPECT_EQ(FinalConnections(std::vector<RoutingRecord>(records.begin(), records.begin() + 3)),
              (std::vector<size_t>{0, 1}));
    EXPECT_TRUE(FinalConnections({}).empty());
}

TEST(RecordFigures, SummaryOfARunCountsFinalTracesAndEveryWave) {
    // Shortest first: A-B, C-D, E-F.
    // - A-B routes straight over (3, 3): 2 steps, no bend; its wave shows ring 1, A's four free
    //   neighbours.
    // - C-D must go round A-B's trace, down the right side: the trace from D takes right, up,
    //   right, up, up, left, left, up, 8 steps with 5 bends; rings 1 to 7 hold 2, 3, 1, 1, 1, 1
    //   and 2 crossings, 11 in all.
    // - E-F finds no way out of its corner: no trace, and its wave reaches nothing.
    const DrawnBoard drawn = DrawBoard({
        "E#C..",
        "#....",
        ".A.B.",
        ".....",
        "..D.F",
    });
    const BoardToRoute board = ToRoute(drawn, {{0, 1}, {2, 3}, {4, 5}});
    const std::vector<RoutingRecord> records = RouteBoard(board);
    const RunSummary summary = SummarizeRun(records);
    EXPECT_EQ(summary.connections, 3);
    EXPECT_EQ(summary.routed, 2);
    const int length = 2 + 8;
    const int bends = 0 + 5;
    const long long reached = 4 + 11 + 0;
    const long long reachedByAB = 4;
    EXPECT_EQ(summary.totalLength, length);
    EXPECT_EQ(summary.totalBends, bends);
    EXPECT_EQ(summary.reached, reached);

    // With rip-up records, only each connection's final route counts toward the traces.
    RoutingRecord ripUp;
    ripUp.kind = RoutingRecord::Kind::RipUp;
    ripUp.pair = records.front().pair;
    std::vector<RoutingRecord> replayed = records;
    replayed.push_back(ripUp);
    replayed.push_back(records.front());
    const RunSummary again = SummarizeRun(replayed);
    EXPECT_EQ(again.connections, 3);
    EXPECT_EQ(again.routed, 2);
    EXPECT_EQ(again.totalLength, length);
    EXPECT_EQ(again.totalBends, bends);
    EXPECT_EQ(again.reached, reached + reachedByAB);
}

}  // namespace
}  // namespace wt
