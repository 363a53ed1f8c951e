/*
 * Turns routing records into figures, for one record or for a whole run. ConnectionsAfter replays
 * routes and rip-ups to tell how each connection stands. FinalConnections runs that replay over
 * all the records, and SummarizeRun takes lengths and bends from its result. Connections are
 * passed on as indices into the caller's records, so they hold only while those records keep their
 * places.
 */
#include "core/record_measures.h"

#include <algorithm>
#include <cstddef>

namespace wt {

int WaveReached(const RoutingRecord& record) {
    if (record.kind != RoutingRecord::Kind::Route || !record.waveSpread) {
        return 0;
    }
    // A targetRing of 0 counts nothing, even when the wave holds rings.
    if (record.Routed()) {
        return static_cast<int>(record.wave.CrossingsUpTo(record.targetRing));
    }
    return static_cast<int>(record.wave.crossings.size());
}

int Bends(const RoutingRecord& record) {
    // A failure has no trace to turn.
    if (!record.Routed()) {
        return 0;
    }
    // Between two planar steps in a row, vias between them passed over.
    int bends = 0;
    const TraceStep* last = nullptr;
    for (const TraceStep& step : record.steps) {
        if (step.IsVia()) {
            continue;
        }
        if (last != nullptr) {
            // Steps are compared by their offsets: (3,2) to (4,2) gives (1,0), (4,2) to (4,3)
            // gives (0,1), so one bend.
            const bool sameDirection = last->to.x - last->from.x == step.to.x - step.from.x &&
                                       last->to.y - last->from.y == step.to.y - step.from.y;
            bends += sameDirection ? 0 : 1;
        }
        // Vias never get here, so a turn made across a via still counts once.
        last = &step;
    }
    return bends;
}

int Vias(const RoutingRecord& record) {
    return record.Routed()
               ? static_cast<int>(std::count_if(record.steps.begin(), record.steps.end(),
                                                [](const TraceStep& step) { return step.IsVia(); }))
               : 0;
}

int TraceLength(const RoutingRecord& record) {
    return static_cast<int>(record.steps.size());
}

std::vector<LayerPoint> TracePath(const RoutingRecord& record) {
    std::vector<LayerPoint> path;
    if (record.steps.empty()) {
        path.push_back(LayerPoint{1, record.source});
        return path;
    }
    // The steps run from target to source, each `from` nearer the target. Read backwards, steps
    // C-B and B-A give A, B, C: one crossing more than there are steps.
    for (auto step = record.steps.rbegin(); step != record.steps.rend(); ++step) {
        if (path.empty()) {
            path.push_back(LayerPoint{step->toLayer, step->to});
        }
        path.push_back(LayerPoint{step->fromLayer, step->from});
    }
    return path;
}

std::optional<int64_t> TraceCost(const LayeredBoard& board, const RoutingRecord& record) {
    // Needed because TracePath gives the source alone for a record without steps, which would
    // otherwise be priced as a path.
    if (!record.Routed()) {
        return std::nullopt;
    }
    return PathCost(board, TracePath(record));
}

std::vector<ConnectionState> ConnectionsAfter(std::span<const RoutingRecord> records,
                                              size_t count) {
    std::vector<ConnectionState> connections;
    const size_t end = std::min(count, records.size());
    for (size_t k = 0; k < end; ++k) {
        const RoutingRecord& record = records[k];
        if (record.kind == RoutingRecord::Kind::RipUp) {
            for (ConnectionState& connection : connections) {
                // Matched by record index, not by pair: a rip-up naming an attempt that has since
                // been replaced changes nothing.
                if (connection.record == record.takesUp) {
                    connection.takenUp = true;
                    connection.traceStands = false;
                }
            }
            // The connection keeps its entry and place until it is routed again.
            continue;
        }
        // A connection routed again moves behind the others, with its latest attempt.
        std::erase_if(connections, [&](const ConnectionState& connection) {
            return records[connection.record].pair == record.pair;
        });
        // With the erasure above this keeps one entry a pair: routes of A, B, A at indices 0, 1, 2
        // leave 1, then 2.
        connections.push_back({k, false, record.Routed()});
    }
    return connections;
}

std::vector<size_t> FinalConnections(std::span<const RoutingRecord> records) {
    std::vector<size_t> last;
    for (const ConnectionState& connection : ConnectionsAfter(records, records.size())) {
        last.push_back(connection.record);
    }
    return last;
}

bool RoutedAgainLater(std::span<const RoutingRecord> records, size_t index) {
    if (index >= records.size()) {
        return false;
    }
    const RoutePair pair = records[index].pair;
    return std::any_of(records.begin() + static_cast<std::ptrdiff_t>(index) + 1, records.end(),
                       [pair](const RoutingRecord& later) {
                           // A later rip-up of the same pair does not count as routing it again.
                           return later.kind == RoutingRecord::Kind::Route && later.pair == pair;
                       });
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
    // Goes over all records, not just the final ones, so the waves of replaced attempts count too;
    // rip-ups add 0.
    for (const RoutingRecord& record : records) {
        summary.reached += WaveReached(record);
    }
    return summary;
}

}  // namespace wt
