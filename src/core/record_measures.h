#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/layered_board.h"
#include "core/routing_record.h"

namespace wt {

// Figures of one connection's record, as reports and the comparison of methods give them.

// The crossings labelled in the rings the wave view shows: for a routed connection rings 1 to
// targetRing (for Lee's wave and Akers' marking those before the target's neighbour on the path
// was reached, for the other methods every crossing they labelled before they reached the
// target), for a failed one every crossing the wave reached; 0 for a rip-up or where no wave was
// spread.
int WaveReached(const RoutingRecord& record);

// The direction changes along the trace of a routed connection, between planar steps (vias
// between them passed over); 0 for a failure.
int Bends(const RoutingRecord& record);

// The vias along the trace of a routed connection; 0 for a failure.
int Vias(const RoutingRecord& record);

// The steps of the trace, vias included.
int TraceLength(const RoutingRecord& record);

// The crossings the trace of a routed record occupies, from the source to the target (a via's
// crossing on both layers); the source alone when both nodes stand on one crossing.
std::vector<LayerPoint> TracePath(const RoutingRecord& record);
// What the trace of a routed connection costs on the board it was routed on (see PathCost);
// nothing for a failure.
std::optional<int64_t> TraceCost(const LayeredBoard& board, const RoutingRecord& record);

// One connection of a run as some of its records leave it.
struct ConnectionState {
    size_t record = 0;         // the connection's latest route record (not a rip-up)
    bool takenUp = false;      // a later rip-up took that record's trace up
    bool traceStands = false;  // routed, and not taken up: its trace is on the board
};

// Every connection of a run as its first `count` records leave it, one for each pair routed, in
// the order of their latest route records: after all the records, the order of the final
// routing. A rip-up takes up the trace of the record it names (`takesUp`) when that is still its
// connection's latest route. Everything that asks which traces stand part way through a run, or
// how each connection ended, asks this.
std::vector<ConnectionState> ConnectionsAfter(std::span<const RoutingRecord> records, size_t count);

// Where the final state of every connection of a run lies among its records: the index of each
// connection's last route record (not a rip-up), in the order of those records, which is the
// order of the final routing. For a run of any order but rip-up and reroute these are all the
// records in turn.
std::vector<size_t> FinalConnections(std::span<const RoutingRecord> records);

// Whether a later record routes the connection of records[index] again. For a failure: one of a
// round of rip-up and reroute that a later round routes again, not the connection's final state.
bool RoutedAgainLater(std::span<const RoutingRecord> records, size_t index);

// The figures of a whole run, as the comparison of methods and orders gives them.
struct RunSummary {
    int connections = 0;  // the connections of the run (each counted once)
    int routed = 0;       // of those, routed in their final state
    int totalLength = 0;  // the steps of the final traces together
    int totalBends = 0;   // the bends of the final traces together
    // The crossings reached by every wave the run spread, rip-up and reroute's rounds included.
    long long reached = 0;
};

RunSummary SummarizeRun(std::span<const RoutingRecord> records);

}  // namespace wt
