/*
 * Slices a wave's flat crossing list into rings through ringEnd and filters it by layer, and
 * gathers by the same filter what standing traces hold.
 */
#include "core/wave_layers.h"

#include <algorithm>

#include "core/record_measures.h"

namespace wt {

namespace {

// Where ring k's crossings begin among the wave's crossings.
size_t RingBegin(const WaveRings& wave, int k) {
    // ringEnd[k - 1] is one past ring k's last crossing, so ring k begins where ring k - 1 ends:
    // with ringEnd {4, 10}, ring 2 covers indices 4 to 9.
    return k <= 1 ? 0 : wave.ringEnd[static_cast<size_t>(k - 2)];
}

}  // namespace

std::vector<GridPoint> RingOnLayer(const WaveRings& wave, int k, int layer) {
    std::vector<GridPoint> on;
    if (k < 1 || k > wave.Count()) {
        return on;
    }
    const size_t end = wave.ringEnd[static_cast<size_t>(k - 1)];
    for (size_t i = RingBegin(wave, k); i < end; ++i) {
        if (wave.LayerAt(i) == layer) {
            on.push_back(wave.crossings[i]);
        }
    }
    return on;
}

int RingHolding(const WaveRings& wave, GridPoint p, int layer, int rings) {
    // The clamp keeps ringEnd[k - 1] in range when `rings` exceeds the wave's count; zero or less
    // skips the loop.
    const int last = std::min(rings, wave.Count());
    for (int k = 1; k <= last; ++k) {
        const size_t end = wave.ringEnd[static_cast<size_t>(k - 1)];
        for (size_t i = RingBegin(wave, k); i < end; ++i) {
            if (wave.crossings[i] == p && wave.LayerAt(i) == layer) {
                return k;
            }
        }
    }
    return 0;
}

std::vector<GridPoint> TracesBeforeOnLayer(const std::vector<RoutingRecord>& records, size_t index,
                                           int layer) {
    std::vector<GridPoint> held;
    for (const ConnectionState& connection : ConnectionsAfter(records, index)) {
        if (!connection.traceStands) {
            continue;
        }
        const RoutingRecord& record = records[connection.record];
        for (size_t i = 0; i < record.taken.size(); ++i) {
            // Routing fills takenLayers only for a cost search over several layers, in step with
            // `taken`; left empty, every crossing counts as layer 1.
            const int at = record.takenLayers.empty() ? 1 : record.takenLayers[i];
            if (at == layer) {
                held.push_back(record.taken[i]);
            }
        }
    }
    return held;
}

}  // namespace wt
