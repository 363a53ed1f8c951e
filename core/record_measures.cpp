/*
 * Measures single records and sums up whole runs. A run may hold several records for one pair, so
 * the summary takes its routed count, lengths and bends from the last route record of each pair,
 * but counts the wave's work over all records, superseded attempts included.
 */
#include "core/record_measures.h"

#include <algorithm>

namespace wt {

int WaveReached(const RoutingRecord& record) {
    if (record.kind != RoutingRecord::Kind::Route || !record.waveSpread) {
        return 0;
    }
    if (record.Routed()) {
        // Rings beyond the target's are left out for a routed connection; a failed wave counts in
        // full.
        return static_cast<int>(record.wave.CrossingsUpTo(record.targetRing));
    }
    return static_cast<int>(record.wave.crossings.size());
}

int Bends(const RoutingRecord& record) {
    // A failure has no trace to turn.
    if (!record.Routed()) {
        return 0;
    }
    int bends = 0;
    for (size_t k = 1; k < record.steps.size(); ++k) {
        const TraceStep a = record.steps[k - 1];
        const TraceStep b = record.steps[k];
        // Two steps go the same way when their x and y differences match: right, right, down makes
        // one bend. With fewer than two steps the loop does not run.
        const bool sameDirection =
            a.to.x - a.from.x == b.to.x - b.from.x && a.to.y - a.from.y == b.to.y - b.from.y;
        bends += sameDirection ? 0 : 1;
    }
    return bends;
}

int TraceLength(const RoutingRecord& record) {
    return static_cast<int>(record.steps.size());
}

std::vector<size_t> FinalConnections(std::span<const RoutingRecord> records) {
    std::vector<size_t> last;
    for (size_t k = 0; k < records.size(); ++k) {
        if (records[k].kind != RoutingRecord::Kind::Route) {
            continue;
        }
        // An earlier record of the same pair is dropped and the new one appended, so the result
        // follows the order of last routing: records A, B, A give indices 1 and 2.
        const auto same = std::find_if(
            last.begin(), last.end(), [&](size_t i) { return records[i].pair == records[k].pair; });
        if (same != last.end()) {
            last.erase(same);
        }
        last.push_back(k);
    }
    return last;
}

RunSummary SummarizeRun(std::span<const RoutingRecord> records) {
    RunSummary summary;
    for (const size_t k : FinalConnections(records)) {
        ++summary.connections;
        if (records[k].Routed()) {
            ++summary.routed;
            summary.totalLength += TraceLength(records[k]);
            summary.totalBends += Bends(records[k]);
        }
    }
    // Rip-up records pass through here too and add 0.
    for (const RoutingRecord& record : records) {
        summary.reached += WaveReached(record);
    }
    return summary;
}

}  // namespace wt
