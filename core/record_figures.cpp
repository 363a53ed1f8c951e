/*
 * Derives figures from finished routing records without routing again: how many wave rings to
 * show, which crossings were held at a given moment, a straight distance and a text key for a
 * failure.
 */
#include "core/record_figures.h"

#include <algorithm>
#include <cmath>

namespace wt {

int ShownRingCount(const RoutingRecord& record) {
    if (!record.waveSpread) {
        return 0;
    }
    const int rings = record.wave.Count();
    // A routed wave is shown up to the ring of its target, held within the rings recorded: target
    // ring 7 with 5 rings gives 5. A failed wave shows them all.
    return record.Routed() ? std::clamp(record.targetRing, 0, rings) : rings;
}

// Replays the records before `index`, that one excluded, adding what each took and removing what
// it released. An index past the end replays the whole run.
std::vector<GridPoint> TracesBefore(const std::vector<RoutingRecord>& records, size_t index) {
    std::vector<GridPoint> held;
    const size_t end = std::min(index, records.size());
    for (size_t k = 0; k < end; ++k) {
        const RoutingRecord& record = records[k];
        held.insert(held.end(), record.taken.begin(), record.taken.end());
        for (const GridPoint p : record.released) {
            const auto at = std::find(held.begin(), held.end(), p);
            if (at != held.end()) {
                // One entry goes for each released crossing, so a crossing taken twice and
                // released once is still held.
                held.erase(at);
            }
        }
    }
    return held;
}

double StraightLength(GridPoint a, GridPoint b) {
    // In whole numbers first, as the ordering does, so that both give the same length.
    const int32_t dx = a.x - b.x;
    const int32_t dy = a.y - b.y;
    // The root is narrowed to float and widened again, so equal lengths compare equal: (1, 1) to
    // (4, 5) gives the root of 25, 5.
    return static_cast<double>(
        static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy))));
}

const char* FailureReasonKey(FailureReason reason) {
    switch (reason) {
        case FailureReason::Unplaced:
            return "unplaced";
        case FailureReason::OffBoard:
            return "offBoard";
        case FailureReason::WalledOff:
            return "walledOff";
        case FailureReason::None:
            break;
    }
    return "";
}

}  // namespace wt
