#include "core/exercise_questions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/record_figures.h"
#include "core/wave_router.h"

namespace wt {
namespace {

RoutingRecord Route(int width, int height, const std::vector<GridPoint>& nodes, int s, int t) {
    NodeSlots slots{};
    std::copy(nodes.begin(), nodes.end(), slots.begin());
    WaveRouter router;
    router.PrepareGrids(width, height, slots, static_cast<int>(nodes.size()));
    return router.RouteConnection(s, t);
}

// 4 x 4, node 1 at (1, 1), node 2 at (3, 3), node 3 at (3, 2) above node 2:
//   1 . . .
//   . . 3 .
//   . . 2 .
//   . . . .
// The trace from node 2 goes left, left, up, up: at each crossing the rule takes the first of
// left, right, up, down that is one nearer the source.
RoutingRecord Corner() {
    return Route(4, 4, {{1, 1}, {3, 3}, {3, 2}}, 0, 1);
}

struct StepCase {
    const char* name;
    int step;
    GridPoint answer;
    StepVerdict verdict;
};

void PrintTo(const StepCase& c, std::ostream* out) {
    *out << c.name;
}

class TraceStepGrades : public ::testing::TestWithParam<StepCase> {};

TEST_P(TraceStepGrades, AsTheRuleAndTheShortestPathsSay) {
    const RoutingRecord record = Corner();
    ASSERT_TRUE(record.Routed());
    const std::vector<TraceStep> expected = {
        {{3, 3}, {2, 3}}, {{2, 3}, {1, 3}}, {{1, 3}, {1, 2}}, {{1, 2}, {1, 1}}};
    ASSERT_EQ(record.steps, expected);
    EXPECT_EQ(GradeTraceStep(record, GetParam().step, GetParam().answer), GetParam().verdict);
}

const StepCase StepCases[] = {
    {"TheStepTheRuleTakes", 0, {2, 3}, StepVerdict::Right},
    {"ANodeIsNoWayOn", 0, {3, 2}, StepVerdict::Wrong},
    {"AwayFromTheSource", 0, {4, 3}, StepVerdict::Wrong},
    {"NoNeighbour", 0, {1, 1}, StepVerdict::Wrong},
    {"AsNearTheSourceButNoNeighbour", 0, {1, 4}, StepVerdict::Wrong},
    {"UpIsAsShortAsLeft", 1, {2, 2}, StepVerdict::AlsoShortest},
    {"BackOntoTheTarget", 1, {3, 3}, StepVerdict::Wrong},
    {"OnlyTheSourceEndsIt", 3, {2, 2}, StepVerdict::Wrong},
    {"TheLastStepOntoTheSource", 3, {1, 1}, StepVerdict::Right},
    {"AStepTheTraceHasNot", 4, {1, 1}, StepVerdict::Wrong},
};

INSTANTIATE_TEST_SUITE_P(Corner, TraceStepGrades, ::testing::ValuesIn(StepCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RingQuestion, IsACrossingOfARingTheShowTakesWithItsNumberAndTheSameForTheSameSeed) {
    const RoutingRecord record = Route(7, 7, {{1, 1}, {7, 6}}, 0, 1);
    const int shown = ShownRingCount(record);
    ASSERT_GE(shown, 3);
    std::set<std::tuple<int, int, int>> drawn;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        const std::optional<RingQuestion> question = RingQuestionOf(record, seed);
        ASSERT_TRUE(question);
        EXPECT_EQ(RingQuestionOf(record, seed), question);
        EXPECT_GE(question->ring, 2);
        EXPECT_LE(question->ring, shown);
        const auto ring = record.wave.Ring(question->ring);
        EXPECT_NE(std::find(ring.begin(), ring.end(), question->crossing), ring.end());
        EXPECT_EQ(question->number, record.wave.Label(question->ring));
        EXPECT_EQ(WaveNumberAt(record.wave, question->crossing), question->number);
        drawn.emplace(question->ring, question->crossing.x, question->crossing.y);
    }
    // The seed chooses: thirty runs do not all ask about one crossing.
    EXPECT_GT(drawn.size(), 5u);
}

TEST(RingQuestion, TakesTheOnlyRingOrNoneWithoutAShownWave) {
    // One ring shown: the wave reaches (2, 2) from ring 1, (2, 1) and (1, 2).
    const RoutingRecord oneRing = Route(3, 3, {{1, 1}, {2, 2}}, 0, 1);
    ASSERT_EQ(ShownRingCount(oneRing), 1);
    ASSERT_TRUE(RingQuestionOf(oneRing, 1));
    EXPECT_EQ(RingQuestionOf(oneRing, 1)->ring, 1);
    // Neighbours: the target is reached before any ring is shown.
    EXPECT_FALSE(RingQuestionOf(Route(3, 3, {{1, 1}, {2, 1}}, 0, 1), 1));
    // Node 2 not placed: no wave at all.
    EXPECT_FALSE(RingQuestionOf(Route(3, 3, {{1, 1}, {0, 0}}, 0, 1), 1));
}

}  // namespace
}  // namespace wt
