#pragma once

#include <vector>

#include "core/board_routing.h"
#include "core/routing_choice.h"
#include "core/routing_record.h"

namespace wt {

inline constexpr int RipUpRoundLimit = 10;

// What rip-up and reroute found.
struct RipUpResult {
    // The records of the routing that gave the best result, in order: the first pass, then each
    // round up to that one, its rip-ups first. Replayed from the grids as PrepareGrids makes
    // them (a route takes its `taken`, a rip-up gives back its `released`, the trace of the
    // record it names in `takesUp`), they end in the best result; each connection's last route
    // record in them is its final state.
    std::vector<RoutingRecord> records;
    int roundsRun = 0;    // rounds of rip-up run, at most RipUpRoundLimit
    int bestRound = 0;    // the round whose routing gave the result; 0 is the first pass
    int routed = 0;       // connections routed in the result
    int totalLength = 0;  // the steps of their traces together
};

// Rip-up and reroute. The first pass routes the connections shortest first, exactly as that order
// does. Then, round by round, while some connection has failed because no free path reached its
// target: the first such connection (in the order they were last routed) whose wave's reach (the
// crossings its wave reached and its two ends) has traces in it or next to it gets room: those
// traces are taken up, then the failed connection is routed, then the taken-up ones in the order
// they had, then the other failed ones. At most RipUpRoundLimit rounds; it also stops when every
// connection that can be helped is routed, or no failed connection has a trace to take up. The
// result is the best of the passes: the most connections routed, then the shortest total length,
// then the earliest.
RipUpResult RipUpAndReroute(const BoardToRoute& board, RoutingMethod method, bool fewestBends);

}  // namespace wt
