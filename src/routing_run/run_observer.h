#pragma once

#include <cstddef>
#include <vector>

#include "core/board_routing.h"
#include "core/routing_choice.h"
#include "core/routing_record.h"

namespace wt {

// Told how a routing run's show goes, connection by connection, for an account of the run.
// Observers only take note: they draw nothing and change nothing of the show. The records'
// indices are those of the run's records.
class RunObserver {
public:
    virtual ~RunObserver() = default;

    // The method the run routes by; told before RunStarted.
    virtual void MethodChosen(RoutingMethod method) { (void)method; }
    // The connections of `board` were routed into `records`; their show begins. The records live
    // until RunEnded.
    virtual void RunStarted(const BoardToRoute& board,
                            const std::vector<RoutingRecord>& records) = 0;
    // The show of a connection begins, or is over (routed or failed, as its record says).
    virtual void ConnectionStarted(size_t record) = 0;
    virtual void ConnectionEnded(size_t record) = 0;
    // The show of a rip-up begins: the trace it names is taken up, and its connection is routed
    // again later in the run.
    virtual void TraceTakenUp(size_t record) = 0;
    // The show was stepped back: the records from `record` on are no longer shown, except that
    // the one of `record` itself is under way when `underWay` (for a rip-up: its trace taken up).
    virtual void ShowSteppedBack(size_t record, bool underWay) = 0;
    // The show was broken off before its end (RunEnded follows).
    virtual void RunBrokenOff() {}
    // The show is over, finished or broken off.
    virtual void RunEnded() = 0;
};

}  // namespace wt
