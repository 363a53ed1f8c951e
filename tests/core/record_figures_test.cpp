#include "core/record_figures.h"
#include "core/record_measures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "core/board_routing.h"
#include "core/wave_router.h"

namespace wt {
namespace {

struct FiguresCase {
    const char* name;
    int width;
    int height;
    std::vector<GridPoint> nodes;  // slot k holds node k + 1
    int s;                         // the record of node s to node t (0-based) after the others
    int t;
    std::vector<std::pair<int, int>> before;  // connections routed first
    int shownRings;
    size_t reached;
    int bends;
    FailureReason reason;
};

void PrintTo(const FiguresCase& c, std::ostream* out) {
    *out << c.name;
}

RoutingRecord RouteLast(const FiguresCase& c) {
    NodeSlots slots{};
    std::copy(c.nodes.begin(), c.nodes.end(), slots.begin());
    WaveRouter router;
    router.PrepareGrids(c.width, c.height, slots, static_cast<int>(c.nodes.size()));
    for (const auto& [s, t] : c.before) {
        router.RouteConnection(s, t);
    }
    return router.RouteConnection(c.s, c.t);
}

// The detour board: the wave from (1, 1) goes down, along the bottom row and up to (4, 2).
//   S # 6 7
//   1 # 5 T
//   2 3 4 5
const FiguresCase Cases[] = {
    // Rings 1 to 5 reach the target's neighbour (3, 2); ring 6 and 7 lie beyond. The trace turns
    // at (3, 2), (3, 3) and (1, 3).
    {"Detour", 4, 3, {{1, 1}, {4, 2}, {2, 1}, {2, 2}}, 0, 1, {}, 5, 6, 3, FailureReason::None},
    // Straight along a row: no bend, one ring short of the path's four steps.
    {"Straight", 5, 2, {{1, 1}, {5, 1}}, 0, 1, {}, 3, 6, 0, FailureReason::None},
    // Neighbours: one step, no ring shown although the wave covers the board.
    {"Neighbours", 3, 3, {{1, 1}, {2, 1}}, 0, 1, {}, 0, 0, 0, FailureReason::None},
    // One crossing: no wave, nothing traced.
    {"OneCrossing", 3, 3, {{2, 2}, {2, 2}}, 0, 1, {}, 0, 0, 0, FailureReason::None},
    // The target walled in: every ring of the wave is shown, all five crossings it reached.
    {"WalledOff",
     3,
     3,
     {{1, 1}, {3, 3}, {2, 3}, {3, 2}},
     0,
     1,
     {},
     2,
     5,
     0,
     FailureReason::WalledOff},
    {"Unplaced", 3, 3, {{1, 1}, {0, 0}}, 0, 1, {}, 0, 0, 0, FailureReason::Unplaced},
    {"OffBoard", 3, 3, {{1, 1}, {5, 5}}, 0, 1, {}, 0, 0, 0, FailureReason::OffBoard},
    // The first trace cuts the board in two along its middle row: the second connection's wave
    // reaches the two corners beside its source and no further.
    {"AcrossAnEarlierTrace",
     3,
     3,
     {{1, 2}, {3, 2}, {2, 1}, {2, 3}},
     2,
     3,
     {{0, 1}},
     1,
     2,
     0,
     FailureReason::WalledOff},
};

class RoutedRecordFiguresTest : public ::testing::TestWithParam<FiguresCase> {};

TEST_P(RoutedRecordFiguresTest, RingsReachedAndBends) {
    const FiguresCase& c = GetParam();
    const RoutingRecord record = RouteLast(c);
    EXPECT_EQ(record.reason, c.reason);
    EXPECT_EQ(ShownRingCount(record), c.shownRings);
    EXPECT_EQ(WaveReached(record), static_cast<int>(c.reached));
    EXPECT_EQ(Bends(record), c.bends);
    if (record.Routed() && !record.steps.empty()) {
        // The target's neighbour on the path lies on the last ring shown.
        const auto last = record.wave.Ring(ShownRingCount(record));
        const GridPoint neighbour = record.steps.front().to;
        if (record.steps.size() > 1) {
            EXPECT_NE(std::find(last.begin(), last.end(), neighbour), last.end());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Records, RoutedRecordFiguresTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<FiguresCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(RecordFiguresTest, BendsCountEveryTurnOfTheTrace) {
    RoutingRecord record;
    record.outcome = RouteOutcome::Routed;
    // Right, right, down, left, down, down: turns at the 3rd, 4th and 5th step.
    record.steps = {{{1, 1}, {2, 1}}, {{2, 1}, {3, 1}}, {{3, 1}, {3, 2}},
                    {{3, 2}, {2, 2}}, {{2, 2}, {2, 3}}, {{2, 3}, {2, 4}}};
    EXPECT_EQ(Bends(record), 3);
    record.outcome = RouteOutcome::Failed;
    EXPECT_EQ(Bends(record), 0);
}

TEST(RecordFiguresTest, EarlierTracesAreWhatTheRunTookAndDidNotGiveBack) {
    BoardToRoute board;
    board.width = 4;
    board.height = 4;
    board.nodeCount = 4;
    board.nodes[0] = {1, 1};
    board.nodes[1] = {1, 4};
    board.nodes[2] = {4, 1};
    board.nodes[3] = {4, 4};
    board.wanted = {{0, 1}, {2, 3}};
    std::vector<RoutingRecord> records = RouteBoard(board);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(TracesBefore(records, 0).empty());
    EXPECT_EQ(TracesBefore(records, 1), records[0].taken);
    std::vector<GridPoint> both = records[0].taken;
    both.insert(both.end(), records[1].taken.begin(), records[1].taken.end());
    EXPECT_EQ(TracesBefore(records, 2), both);
    EXPECT_EQ(TracesBefore(records, 7), both);

    // A trace taken up gives its crossings back.
    RoutingRecord ripUp;
    ripUp.kind = RoutingRecord::Kind::RipUp;
    ripUp.released = records[0].taken;
    records.insert(records.begin() + 1, ripUp);
    EXPECT_TRUE(TracesBefore(records, 2).empty());
    EXPECT_EQ(TracesBefore(records, 3), records[2].taken);
}

// Rip-up and reroute on a 5 x 3 board: shortest first routes 3-4 from (4, 1) by (4, 2) to (4, 3),
// which walls node 3 in for 1-3; the next round takes 3-4 up, routes 1-3 through (4, 2), then
// 3-4 around it by column 5.
TEST(RecordFiguresTest, ConnectionsAfterEachRecordOfARipUpRun) {
    BoardToRoute board;
    board.width = 5;
    board.height = 3;
    board.nodeCount = 4;
    board.nodes[0] = {1, 2};
    board.nodes[1] = {3, 1};
    board.nodes[2] = {4, 1};
    board.nodes[3] = {4, 3};
    board.wanted = {{2, 3}, {0, 2}};
    const std::vector<RoutingRecord> records =
        RouteBoard(board, {RoutingMethod::Lee, RoutingOrder::RipUpReroute, false});
    // 3-4 routed, 1-3 failed, 3-4 taken up, 1-3 routed, 3-4 routed.
    ASSERT_EQ(records.size(), 5u);
    const RoutePair threeFour{2, 3};
    const RoutePair oneThree{0, 2};
    EXPECT_TRUE(records[0].Routed() && records[0].pair == threeFour);
    EXPECT_TRUE(!records[1].Routed() && records[1].pair == oneThree);
    EXPECT_EQ(records[2].kind, RoutingRecord::Kind::RipUp);
    EXPECT_EQ(records[2].takesUp, 0u);
    EXPECT_TRUE(records[3].Routed() && records[3].pair == oneThree);
    EXPECT_TRUE(records[4].Routed() && records[4].pair == threeFour);

    // After k records: each connection's latest route record, taken up, trace standing.
    using State = std::tuple<size_t, bool, bool>;
    const std::vector<std::vector<State>> expected = {
        {},
        {{0, false, true}},
        {{0, false, true}, {1, false, false}},
        {{0, true, false}, {1, false, false}},
        {{0, true, false}, {3, false, true}},
        {{3, false, true}, {4, false, true}},
    };
    for (size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(k);
        std::vector<State> states;
        for (const ConnectionState& c : ConnectionsAfter(records, k)) {
            states.emplace_back(c.record, c.takenUp, c.traceStands);
        }
        EXPECT_EQ(states, expected[k]);
    }
    EXPECT_EQ(FinalConnections(records), (std::vector<size_t>{3, 4}));

    // The crossings of the standing traces, each trace's from its target on to its source.
    const std::vector<GridPoint> firstThreeFour = {{4, 2}, {4, 1}};
    const std::vector<GridPoint> oneThreeTrace = {{4, 2}, {3, 2}, {2, 2}, {1, 2}};
    const std::vector<GridPoint> secondThreeFour = {{5, 3}, {5, 2}, {5, 1}, {4, 1}};
    EXPECT_EQ(TracesBefore(records, 2), firstThreeFour);
    EXPECT_TRUE(TracesBefore(records, 3).empty());
    EXPECT_EQ(TracesBefore(records, 4), oneThreeTrace);
    std::vector<GridPoint> both = oneThreeTrace;
    both.insert(both.end(), secondThreeFour.begin(), secondThreeFour.end());
    EXPECT_EQ(TracesBefore(records, 5), both);
}

// Whether a failure is routed again later, from records as plain data.
struct RoutedAgainCase {
    const char* name;
    std::vector<RoutingRecord> records;
    size_t index;
    bool routedAgain;
};

void PrintTo(const RoutedAgainCase& c, std::ostream* out) {
    *out << c.name;
}

RoutingRecord Route(int s, int t, bool routed, FailureReason reason = FailureReason::WalledOff) {
    RoutingRecord record;
    record.pair = RoutePair{s, t};
    record.outcome = routed ? RouteOutcome::Routed : RouteOutcome::Failed;
    record.reason = routed ? FailureReason::None : reason;
    return record;
}

RoutingRecord RipUp(int s, int t, size_t takesUp) {
    RoutingRecord record;
    record.kind = RoutingRecord::Kind::RipUp;
    record.pair = RoutePair{s, t};
    record.takesUp = takesUp;
    return record;
}

class RoutedAgainTest : public ::testing::TestWithParam<RoutedAgainCase> {};

TEST_P(RoutedAgainTest, AFailureIsFinalUnlessALaterRecordRoutesItsConnection) {
    const RoutedAgainCase& c = GetParam();
    EXPECT_EQ(RoutedAgainLater(c.records, c.index), c.routedAgain);
}

INSTANTIATE_TEST_SUITE_P(
    Records, RoutedAgainTest,
    ::testing::Values(
        RoutedAgainCase{"RoutedInTheNextRound",
                        {Route(2, 3, true), Route(0, 2, false), RipUp(2, 3, 0), Route(0, 2, true),
                         Route(2, 3, true)},
                        1,
                        true},
        RoutedAgainCase{"FailedAgainInTheNextRound",
                        {Route(2, 3, true), Route(0, 2, false), RipUp(2, 3, 0), Route(0, 2, false),
                         Route(2, 3, true)},
                        1,
                        true},
        RoutedAgainCase{"FailureOfTheLastRound",
                        {Route(2, 3, true), Route(0, 2, false), RipUp(2, 3, 0), Route(0, 2, false),
                         Route(2, 3, true)},
                        3,
                        false},
        RoutedAgainCase{"OnlyOnePass", {Route(0, 1, true), Route(0, 2, false)}, 1, false},
        // A node not placed: rip-ups for another connection follow, but nothing routes it again.
        RoutedAgainCase{"NotRoutedAgainAfterARipUp",
                        {Route(0, 3, false, FailureReason::Unplaced), Route(1, 2, true),
                         Route(0, 2, false), RipUp(1, 2, 1), Route(0, 2, true), Route(1, 2, true)},
                        0,
                        false},
        RoutedAgainCase{
            "AnotherPairRoutedLater", {Route(0, 1, false), Route(0, 2, true)}, 0, false}),
    [](const ::testing::TestParamInfo<RoutedAgainCase>& info) {
        return std::string(info.param.name);
    });

TEST(RecordFiguresTest, LengthsAreThoseTheOrderSortsBy) {
    EXPECT_DOUBLE_EQ(StraightLength({1, 1}, {4, 5}), 5.0);
    EXPECT_DOUBLE_EQ(StraightLength({3, 3}, {3, 3}), 0.0);
    EXPECT_DOUBLE_EQ(StraightLength({1, 1}, {2, 2}), static_cast<double>(std::sqrt(2.0f)));
    // An unplaced node counts as standing at (0, 0).
    EXPECT_DOUBLE_EQ(StraightLength({0, 0}, {3, 4}), 5.0);
}

TEST(RecordFiguresTest, ReasonKeysOfTheJsonReport) {
    EXPECT_STREQ(FailureReasonKey(FailureReason::Unplaced), "unplaced");
    EXPECT_STREQ(FailureReasonKey(FailureReason::OffBoard), "offBoard");
    EXPECT_STREQ(FailureReasonKey(FailureReason::WalledOff), "walledOff");
    EXPECT_STREQ(FailureReasonKey(FailureReason::None), "");
}

}  // namespace
}  // namespace wt
