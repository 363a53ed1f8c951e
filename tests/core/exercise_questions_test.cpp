#include "core/exercise_questions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/record_figures.h"
#include "core/record_measures.h"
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

// A board for the wave with costs: each layer's rows of digits (the crossings' costs) and '#'
// (walls), node 1 the source and node 2 the target with the layers they sit on.
BoardToRoute CostBoard(const std::vector<std::vector<std::string>>& layers, GridPoint source,
                       GridPoint target, NodeLayer sourceLayer = NodeLayer::Both,
                       NodeLayer targetLayer = NodeLayer::Both, int bend = 0, int via = 0) {
    BoardToRoute board;
    board.height = static_cast<int>(layers.front().size());
    board.width = static_cast<int>(layers.front().front().size());
    board.layers = static_cast<int>(layers.size());
    board.bendPenalty = bend;
    board.viaPenalty = via;
    for (const std::vector<std::string>& rows : layers) {
        for (const std::string& row : rows) {
            for (const char c : row) {
                board.costs.push_back(c == '#' ? BlockedCrossing : static_cast<uint8_t>(c - '0'));
            }
        }
    }
    board.nodes[0] = source;
    board.nodes[1] = target;
    board.nodeCount = 2;
    board.wanted = {{0, 1}};
    board.nodeLayers[0] = sourceLayer;
    board.nodeLayers[1] = targetLayer;
    return board;
}

RoutingRecord RouteByCost(const BoardToRoute& board, RoutingMethod method) {
    WaveRouter router;
    router.PrepareGrids(board);
    return router.RouteConnection(0, 1, method, false);
}

constexpr LayerPoint L1(int x, int y) {
    return LayerPoint{1, {x, y}};
}
constexpr LayerPoint L2(int x, int y) {
    return LayerPoint{2, {x, y}};
}

// A costly middle on 3 x 3, from (1, 1) to (3, 3): round either side costs 5, through the
// middle 13.
const std::vector<std::vector<std::string>> CostlyMiddle = {{"111", "191", "111"}};
// 3 x 2, its second row walled on both layers: layer 1 costs 1 3 1, layer 2 1 1 1.
const std::vector<std::vector<std::string>> DearMiddleOnLayer1 = {{"131", "###"}, {"111", "###"}};
// The same with layer 1 costing 1 9 1.
const std::vector<std::vector<std::string>> CostlyLayer1 = {{"191", "###"}, {"111", "###"}};

struct CostStepCase {
    const char* name;
    BoardToRoute board;
    RoutingMethod method;
    // The trace's path from the source, and its cost, worked out by hand.
    std::vector<LayerPoint> path;
    int64_t cheapest;
    int step;
    // The steps from where that step starts, each with the least cost of the whole path through
    // it, worked out by hand; -1 for none.
    std::vector<std::pair<LayerPoint, int64_t>> steps;
};

void PrintTo(const CostStepCase& c, std::ostream* out) {
    *out << c.name;
}

class CostStepCosts : public ::testing::TestWithParam<CostStepCase> {};

TEST_P(CostStepCosts, AreThoseOfTheCheapestPathsOnFromEachStep) {
    const CostStepCase& c = GetParam();
    const RoutingRecord record = RouteByCost(c.board, c.method);
    ASSERT_TRUE(record.Routed());
    ASSERT_EQ(TracePath(record), c.path);
    const std::optional<StepCosts> costs = NextStepCosts(record, c.board, c.step);
    ASSERT_TRUE(costs);
    EXPECT_EQ(costs->cheapest, c.cheapest);
    std::vector<NextStepCost> expected;
    std::vector<LayerPoint> cheapest;
    for (const auto& [to, cost] : c.steps) {
        expected.push_back({to, cost < 0 ? std::nullopt : std::optional<int64_t>(cost)});
        if (cost == c.cheapest) {
            cheapest.push_back(to);
        }
    }
    EXPECT_EQ(costs->steps, expected);
    EXPECT_EQ(costs->Cheapest(), cheapest);
    // The trace's own step is always one of the cheapest.
    const TraceStep taken = record.steps[static_cast<size_t>(c.step)];
    EXPECT_EQ(costs->CostOf({taken.toLayer, taken.to}), c.cheapest);
}

const CostStepCase CostStepCases[] = {
    {"EitherWayRoundTheCostlyMiddle",
     CostBoard(CostlyMiddle, {1, 1}, {3, 3}),
     RoutingMethod::CostWave,
     {L1(1, 1), L1(1, 2), L1(1, 3), L1(2, 3), L1(3, 3)},
     5,
     0,
     {{L1(2, 3), 5}, {L1(3, 2), 5}}},
    {"ThroughTheMiddleCostsMoreAndTheTargetIsNoWay",
     CostBoard(CostlyMiddle, {1, 1}, {3, 3}),
     RoutingMethod::CostWave,
     {L1(1, 1), L1(1, 2), L1(1, 3), L1(2, 3), L1(3, 3)},
     5,
     1,
     {{L1(1, 3), 5}, {L1(3, 3), -1}, {L1(2, 2), 13}}},
    {"ABendPaysItsPenalty",
     CostBoard({{"111", "191", "111"}}, {1, 1}, {3, 3}, NodeLayer::Both, NodeLayer::Both, 2),
     RoutingMethod::CostWave,
     {L1(1, 1), L1(1, 2), L1(1, 3), L1(2, 3), L1(3, 3)},
     7,
     1,
     // Up from (2, 3) onto the middle: 1 + 1 + 9 + 1 + 1, and bends at (2, 1) and (2, 3).
     {{L1(1, 3), 7}, {L1(3, 3), -1}, {L1(2, 2), 17}}},
    {"ABendOffTheStraightWay",
     CostBoard({{"111", "111", "111"}}, {1, 2}, {3, 2}, NodeLayer::Both, NodeLayer::Both, 3),
     RoutingMethod::CostWave,
     {L1(1, 2), L1(2, 2), L1(3, 2)},
     3,
     0,
     // Onto (3, 1) or (3, 3) the cheapest way is round the edge, with two bends.
     {{L1(2, 2), 3}, {L1(3, 1), 11}, {L1(3, 3), 11}}},
    {"AViaIsAsCheapAsTheDearCrossing",
     CostBoard(DearMiddleOnLayer1, {1, 1}, {3, 1}, NodeLayer::First, NodeLayer::First),
     RoutingMethod::CostWave,
     {L1(1, 1), L1(2, 1), L1(3, 1)},
     5,
     0,
     // Down to layer 2 at (1, 1), along it, up again at (3, 1): five crossings.
     {{L1(2, 1), 5}, {L1(3, 2), -1}, {L2(3, 1), 5}}},
    {"AViaPaysItsPenalty",
     CostBoard(DearMiddleOnLayer1, {1, 1}, {3, 1}, NodeLayer::First, NodeLayer::First, 0, 2),
     RoutingMethod::CostWave,
     {L1(1, 1), L1(2, 1), L1(3, 1)},
     5,
     0,
     {{L1(2, 1), 5}, {L1(3, 2), -1}, {L2(3, 1), 9}}},
    {"OnTheCheapLayerAViaCostsMore",
     CostBoard(CostlyLayer1, {1, 1}, {3, 1}, NodeLayer::Both, NodeLayer::Both, 0, 1),
     RoutingMethod::CostWave,
     {L2(1, 1), L2(2, 1), L2(3, 1)},
     3,
     1,
     // Onto (2, 1) of layer 1 costs 1 + 9, then the via 1 + 1 and the target 1.
     {{L2(1, 1), 3}, {L2(3, 1), -1}, {L2(2, 2), -1}, {L1(2, 1), 13}}},
};

INSTANTIATE_TEST_SUITE_P(Boards, CostStepCosts, ::testing::ValuesIn(CostStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CostTraceStep, WithAStarCountsOnlyTheLabelledCrossings) {
    // A* stops once it takes the target: a crossing it never took shows no label, and a step onto
    // it is not one the student can read off the board.
    const BoardToRoute board = CostBoard(CostlyMiddle, {1, 1}, {3, 3});
    const RoutingRecord record = RouteByCost(board, RoutingMethod::AStar);
    ASSERT_TRUE(record.Routed());
    const std::optional<StepCosts> costs = NextStepCosts(record, board, 0);
    ASSERT_TRUE(costs);
    EXPECT_EQ(costs->cheapest, 5);
    const TraceStep taken = record.steps[0];
    EXPECT_EQ(costs->CostOf({1, taken.to}), 5);
    for (const GridPoint other : {GridPoint{2, 3}, GridPoint{3, 2}}) {
        if (other != taken.to) {
            const bool labelled = WaveNumberAt(record.wave, other).has_value();
            EXPECT_EQ(costs->CostOf({1, other}),
                      labelled ? std::optional<int64_t>(5) : std::nullopt);
        }
    }
}

TEST(CostTraceStep, GradesTheTracesStepRightAnotherCheapOneAlsoAndTheRestWrong) {
    const BoardToRoute board =
        CostBoard(DearMiddleOnLayer1, {1, 1}, {3, 1}, NodeLayer::First, NodeLayer::First);
    const RoutingRecord record = RouteByCost(board, RoutingMethod::CostWave);
    ASSERT_TRUE(record.Routed());
    // The trace stands on (3, 1): left is its step, the crossing itself the via as cheap, (1, 1)
    // no neighbour.
    EXPECT_EQ(GradeCostTraceStep(record, board, 0, {2, 1}), StepVerdict::Right);
    EXPECT_EQ(GradeCostTraceStep(record, board, 0, {3, 1}), StepVerdict::AlsoShortest);
    EXPECT_EQ(GradeCostTraceStep(record, board, 0, {1, 1}), StepVerdict::Wrong);
    EXPECT_EQ(GradeCostTraceStep(record, board, 0, {3, 2}), StepVerdict::Wrong);
    EXPECT_EQ(GradeCostTraceStep(record, board, 2, {1, 1}), StepVerdict::Wrong);
    // On one layer the crossing itself is no step.
    const BoardToRoute plain = CostBoard(CostlyMiddle, {1, 1}, {3, 3});
    const RoutingRecord round = RouteByCost(plain, RoutingMethod::CostWave);
    EXPECT_EQ(GradeCostTraceStep(round, plain, 0, {3, 3}), StepVerdict::Wrong);
    EXPECT_EQ(GradeCostTraceStep(round, plain, 0, {3, 2}), StepVerdict::AlsoShortest);
}

TEST(CostTraceStep, WithUnitCostsGradesAsLeesWaveOverTheSameBoard) {
    // Lee's grading by the shortest ways is the reference: every crossing as the answer to each
    // step of the corner's trace.
    const RoutingRecord lee = Corner();
    BoardToRoute board;
    board.width = 4;
    board.height = 4;
    board.nodes[0] = {1, 1};
    board.nodes[1] = {3, 3};
    board.nodes[2] = {3, 2};
    board.nodeCount = 3;
    WaveRouter router;
    router.PrepareGrids(board);
    const RoutingRecord costs = router.RouteConnection(0, 1, RoutingMethod::CostWave, false);
    ASSERT_EQ(costs.steps, lee.steps);
    int alsoShortest = 0;
    for (int step = 0; step < static_cast<int>(lee.steps.size()); ++step) {
        for (int x = 1; x <= 4; ++x) {
            for (int y = 1; y <= 4; ++y) {
                const StepVerdict expected = GradeTraceStep(lee, step, {x, y});
                EXPECT_EQ(GradeCostTraceStep(costs, board, step, {x, y}), expected)
                    << "step " << step << " at (" << x << ", " << y << ")";
                alsoShortest += expected == StepVerdict::AlsoShortest ? 1 : 0;
            }
        }
    }
    EXPECT_GT(alsoShortest, 0);
}

TEST(RingQuestion, WithCostsAsksForALabelOnItsLayer) {
    // Before the target (label 2) only layer 2's (2, 1) is reached, label 1; layer 1's costs 9.
    const BoardToRoute board = CostBoard(CostlyLayer1, {1, 1}, {3, 1});
    const RoutingRecord record = RouteByCost(board, RoutingMethod::CostWave);
    ASSERT_TRUE(record.Routed());
    const std::optional<RingQuestion> question = RingQuestionOf(record, 1);
    ASSERT_TRUE(question);
    EXPECT_EQ(question->crossing, (GridPoint{2, 1}));
    EXPECT_EQ(question->layer, 2);
    EXPECT_EQ(question->number, 1);
}

}  // namespace
}  // namespace wt
