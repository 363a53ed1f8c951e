#pragma once

#include <cstddef>
#include <vector>

#include "core/board_model.h"
#include "core/routing_record.h"

namespace wt {

// Figures of one routed or failed connection, as the wave view, the routing protocol and the
// command line's reports give them.

// How many rings of the record's wave the show takes, from ring 1 on: a routed connection stops
// at the ring that reached the target's neighbour on the path (d - 1 rings for a path of d steps;
// none for neighbouring nodes), a failed one shows every ring its wave reached. 0 when no wave
// was spread.
int ShownRingCount(const RoutingRecord& record);

// The crossings reached in the rings the show takes, and the bends of a trace, are WaveReached
// and Bends (core/record_measures.h).

// The crossings held by the traces that stand after the records before `index` (a trace taken up
// again gives its crossings back), in the order they were taken: the earlier traces a wave must
// go around.
std::vector<GridPoint> TracesBefore(const std::vector<RoutingRecord>& records, size_t index);

// The straight-line distance between two crossings, by which the shortest-first order sorts.
double StraightLength(GridPoint a, GridPoint b);

// The reason's name in the command line's JSON report: "unplaced", "offBoard", "walledOff";
// empty for a routed connection.
const char* FailureReasonKey(FailureReason reason);

}  // namespace wt
