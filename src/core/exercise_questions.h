#pragma once

#include <cstdint>
#include <optional>

#include "core/board_model.h"
#include "core/routing_record.h"

namespace wt {

// What "Проверь себя" asks of a connection before its units are shown, and how an answer is
// graded: plain functions of the connection's record.

// The ring question: after ring - 1 rings, one crossing of the next ring is framed and the
// student says the number the method writes there (its label: Lee's ring, Akers' mark, the
// side's ring, Hadlock's detour number).
struct RingQuestion {
    int ring = 0;
    GridPoint crossing{};
    int32_t number = 0;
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

// The number the record's wave wrote on a crossing, if it reached it.
std::optional<int32_t> WaveNumberAt(const WaveRings& wave, GridPoint crossing);
// The number the wave view shows on a crossing: only the rings the show takes are drawn (a routed
// connection's up to the ring that reached the target).
std::optional<int32_t> ShownWaveNumberAt(const RoutingRecord& record, GridPoint crossing);

}  // namespace wt
