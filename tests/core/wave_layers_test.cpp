// A wave and the traces it goes around, one layer at a time, as the wave view shows a board of
// two layers: a wave of two layers made by hand, and one of one layer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/routing_record.h"
#include "core/wave_layers.h"

namespace wt {
namespace {

// Ring 1 (label 2): (2, 1) on layer 1, (1, 1) on layer 2; ring 2 (label 3): (3, 1) and (2, 2)
// on layer 1, (2, 1) on layer 2; ring 3 (label 7): (1, 2) on layer 2 alone.
WaveRings TwoLayerWave() {
    WaveRings wave;
    wave.crossings = {{2, 1}, {1, 1}, {3, 1}, {2, 2}, {2, 1}, {1, 2}};
    wave.layers = {1, 2, 1, 1, 2, 2};
    wave.ringEnd = {2, 5, 6};
    wave.labels = {2, 3, 7};
    wave.sides = {0, 0, 0};
    return wave;
}

WaveRings OneLayerWave() {
    WaveRings wave;
    wave.Add(std::vector<GridPoint>{{1, 2}, {2, 1}}, 1, 0);
    wave.Add(std::vector<GridPoint>{{3, 1}}, 2, 0);
    return wave;
}

struct RingCase {
    const char* name;
    WaveRings wave;
    int ring;
    int layer;
    std::vector<GridPoint> crossings;
};

const RingCase RingCases[] = {
    {"first_ring_layer_one", TwoLayerWave(), 1, 1, {{2, 1}}},
    {"first_ring_layer_two", TwoLayerWave(), 1, 2, {{1, 1}}},
    {"second_ring_layer_one_in_order", TwoLayerWave(), 2, 1, {{3, 1}, {2, 2}}},
    {"second_ring_layer_two", TwoLayerWave(), 2, 2, {{2, 1}}},
    {"ring_of_the_other_layer_only", TwoLayerWave(), 3, 1, {}},
    {"last_ring_layer_two", TwoLayerWave(), 3, 2, {{1, 2}}},
    {"no_ring_zero", TwoLayerWave(), 0, 1, {}},
    {"no_ring_past_the_last", TwoLayerWave(), 4, 2, {}},
    {"one_layer_wave_is_all_layer_one", OneLayerWave(), 1, 1, {{1, 2}, {2, 1}}},
    {"one_layer_wave_has_no_layer_two", OneLayerWave(), 1, 2, {}},
};

class RingOnLayerOf : public ::testing::TestWithParam<RingCase> {};

TEST_P(RingOnLayerOf, KeepsTheRingsCrossingsOfThatLayerInOrder) {
    const RingCase& c = GetParam();
    EXPECT_EQ(RingOnLayer(c.wave, c.ring, c.layer), c.crossings);
}

INSTANTIATE_TEST_SUITE_P(Waves, RingOnLayerOf, ::testing::ValuesIn(RingCases),
                         [](const ::testing::TestParamInfo<RingCase>& info) {
                             return std::string(info.param.name);
                         });

struct HoldingCase {
    const char* name;
    GridPoint at;
    int layer;
    int rings;
    int ring;
};

const HoldingCase HoldingCases[] = {
    // (2, 1) lies in ring 1 on layer 1 and in ring 2 on layer 2.
    {"same_crossing_layer_one", {2, 1}, 1, 3, 1},
    {"same_crossing_layer_two", {2, 1}, 2, 3, 2},
    {"crossing_of_the_other_layer", {2, 2}, 2, 3, 0},
    {"beyond_the_rings_shown", {1, 2}, 2, 2, 0},
    {"last_ring_shown", {1, 2}, 2, 3, 3},
    {"not_in_the_wave", {3, 3}, 1, 3, 0},
};

class RingHoldingOf : public ::testing::TestWithParam<HoldingCase> {};

TEST_P(RingHoldingOf, FindsTheRingOfTheCrossingOnItsLayer) {
    const HoldingCase& c = GetParam();
    EXPECT_EQ(RingHolding(TwoLayerWave(), c.at, c.layer, c.rings), c.ring);
}

INSTANTIATE_TEST_SUITE_P(Crossings, RingHoldingOf, ::testing::ValuesIn(HoldingCases),
                         [](const ::testing::TestParamInfo<HoldingCase>& info) {
                             return std::string(info.param.name);
                         });

// Two routed connections: the first runs (1, 1) -> (2, 1) on layer 1, drops by a via at (2, 1)
// and goes on to (3, 1) on layer 2; the second, one layer, takes (1, 3). The first is taken up
// by a rip-up before the third record.
std::vector<RoutingRecord> Traces() {
    RoutingRecord first;
    first.pair = {0, 1};
    first.outcome = RouteOutcome::Routed;
    first.taken = {{2, 1}, {2, 1}, {3, 1}};
    first.takenLayers = {1, 2, 2};
    RoutingRecord second;
    second.pair = {2, 3};
    second.outcome = RouteOutcome::Routed;
    second.taken = {{1, 3}};
    second.takenLayers = {1};
    RoutingRecord ripUp;
    ripUp.kind = RoutingRecord::Kind::RipUp;
    ripUp.pair = {0, 1};
    ripUp.takesUp = 0;
    ripUp.released = first.taken;
    ripUp.releasedLayers = first.takenLayers;
    return {first, second, ripUp, RoutingRecord{}};
}

TEST(TracesBeforeOnLayer, HoldsTheStandingTracesCrossingsOfThatLayer) {
    const std::vector<RoutingRecord> records = Traces();
    EXPECT_EQ(TracesBeforeOnLayer(records, 0, 1), std::vector<GridPoint>{});
    EXPECT_EQ(TracesBeforeOnLayer(records, 2, 1), (std::vector<GridPoint>{{2, 1}, {1, 3}}));
    EXPECT_EQ(TracesBeforeOnLayer(records, 2, 2), (std::vector<GridPoint>{{2, 1}, {3, 1}}));
    // Taken up: only the second trace stands.
    EXPECT_EQ(TracesBeforeOnLayer(records, 3, 1), (std::vector<GridPoint>{{1, 3}}));
    EXPECT_EQ(TracesBeforeOnLayer(records, 3, 2), std::vector<GridPoint>{});
}

TEST(TracesBeforeOnLayer, TakesEveryCrossingOfAOneLayerTraceForLayerOne) {
    RoutingRecord trace;
    trace.outcome = RouteOutcome::Routed;
    trace.taken = {{2, 2}, {2, 3}};
    const std::vector<RoutingRecord> records{trace, RoutingRecord{}};
    EXPECT_EQ(TracesBeforeOnLayer(records, 1, 1), (std::vector<GridPoint>{{2, 2}, {2, 3}}));
    EXPECT_EQ(TracesBeforeOnLayer(records, 1, 2), std::vector<GridPoint>{});
}

}  // namespace
}  // namespace wt
