#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/board_model.h"
#include "core/board_routing.h"
#include "core/layered_board.h"
#include "core/routing_record.h"

namespace wt {

// What "Проверь себя" asks of a connection before its units are shown, and how an answer is
// graded: plain functions of the connection's record.

// The ring question: after ring - 1 rings, one crossing of the next ring is framed and the
// student says the number the method writes there (its label: Lee's ring, Akers' mark, the
// side's ring, Hadlock's detour number, and for the wave with costs and A* the cost of the
// cheapest path to it).
struct RingQuestion {
    int ring = 0;
    GridPoint crossing{};
    int32_t number = 0;
    int layer = 1;  // the layer of the crossing
    friend bool operator==(const RingQuestion&, const RingQuestion&) = default;
};
// The ring question of a record, drawn from its rings by a generator seeded with `seed` (the
// connection's number in the run): a ring after the first among those the show takes (the first
// when it takes one), and a crossing of it. None when no wave was shown.
std::optional<RingQuestion> RingQuestionOf(const RoutingRecord& record, uint32_t seed);

// The trace steps asked about: the first three of each connection.
inline constexpr int AskedTraceSteps = 3;

// How a crossing named as the next one of a trace is graded: the crossing the trace takes; one
// that is also on a shortest path but not the one the rule of the neighbours' order takes; any
// other.
enum class StepVerdict { Right, AlsoShortest, Wrong };
StepVerdict GradeTraceStep(const RoutingRecord& record, int step, GridPoint answer);

// The trace of the wave with costs or A*, one step on: where it may go from the crossing its
// step `step` starts on (a neighbour on the same layer, or the same crossing on the other layer,
// a via), and what the whole path costs at the least when it goes there. The path keeps the
// steps before this one, makes this step, and reaches the source over crossings the wave
// labelled, paying the board's costs and penalties as the record's trace pays them.
struct NextStepCost {
    LayerPoint to{};
    // None when no path goes on from there: a wall, a node or an earlier trace, a crossing the
    // wave never labelled, or the target again.
    std::optional<int64_t> cost;
    friend bool operator==(const NextStepCost&, const NextStepCost&) = default;
};
struct StepCosts {
    // What the record's trace costs: no path costs less.
    int64_t cheapest = 0;
    // Left, right, up, down (those on the board), then the via on a board of two layers.
    std::vector<NextStepCost> steps;
    // The steps from which a path as cheap as the trace goes on, in the same order.
    std::vector<LayerPoint> Cheapest() const;
    // The cost of going to `to`; none when `to` is none of the steps or no path goes on from it.
    std::optional<int64_t> CostOf(LayerPoint to) const;
};
// Nothing for a record that was not routed or has no such step. `board` is the board the run
// routed: its costs, penalties, layers and where the source node sits.
std::optional<StepCosts> NextStepCosts(const RoutingRecord& record, const BoardToRoute& board,
                                       int step);
// The next crossing a trace question's answer names on a board of `layers`: a neighbour of the
// crossing the trace stands on is on the trace's layer; the crossing itself, on a board of two
// layers, is the via onto the other one.
LayerPoint AnsweredStep(const TraceStep& taken, GridPoint answer, int layers);
// The trace question graded by cost: Right for the step the trace takes, AlsoShortest for
// another from which a path as cheap goes on, Wrong for any other.
StepVerdict GradeCostTraceStep(const RoutingRecord& record, const BoardToRoute& board, int step,
                               GridPoint answer);

// The number the record's wave wrote on a crossing, if it reached it.
std::optional<int32_t> WaveNumberAt(const WaveRings& wave, GridPoint crossing);
// The number the wave view shows on a crossing: only the rings the show takes are drawn (a routed
// connection's up to the ring that reached the target).
std::optional<int32_t> ShownWaveNumberAt(const RoutingRecord& record, GridPoint crossing);

}  // namespace wt
