/*
 * Derives what a view or report shows of a connection from its record: the rings to draw, the
 * traces already standing, a straight distance and a name for a failure. Which traces stand is
 * left to ConnectionsAfter, so rip-ups are accounted for there.
 */
#include "core/record_figures.h"

#include <algorithm>
#include <cmath>

#include "core/record_measures.h"

namespace wt {

int ShownRingCount(const RoutingRecord& record) {
    if (!record.waveSpread) {
        return 0;
    }
    const int rings = record.wave.Count();
    // The clamp keeps the count within the rings the record holds, whatever targetRing says.
    return record.Routed() ? std::clamp(record.targetRing, 0, rings) : rings;
}

std::vector<GridPoint> TracesBefore(const std::vector<RoutingRecord>& records, size_t index) {
    std::vector<GridPoint> held;
    for (const ConnectionState& connection : ConnectionsAfter(records, index)) {
        if (connection.traceStands) {
            // The state carries an index into the same records, so the full list must be passed,
            // not a part cut from its middle.
            const std::vector<GridPoint>& taken = records[connection.record].taken;
            held.insert(held.end(), taken.begin(), taken.end());
        }
    }
    return held;
}

// The root is narrowed to float and widened again: offsets 3 and 4 give exactly 5, while 1 and 1
// give the float nearest to the root of 2, not the double.
double StraightLength(GridPoint a, GridPoint b) {
    // In whole numbers first, as the ordering does, so that both give the same length.
    const int32_t dx = a.x - b.x;
    const int32_t dy = a.y - b.y;
    return static_cast<double>(
        static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy))));
}

// Gives string literals, which the caller must not free.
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
