#pragma once

#include <cstddef>
#include <vector>

#include "core/board_model.h"
#include "core/routing_record.h"

namespace wt {

// A wave and the traces it goes around, one layer at a time: what the wave view shows of a
// board of two layers is the layer shown. On a board of one layer every crossing lies on layer 1.

// The crossings of ring k (1 to wave.Count()) that lie on `layer`, in the ring's order; empty
// for any other k.
std::vector<GridPoint> RingOnLayer(const WaveRings& wave, int k, int layer);

// The ring, among rings 1 to `rings`, that holds the crossing p of `layer`; 0 when none does.
int RingHolding(const WaveRings& wave, GridPoint p, int layer, int rings);

// The crossings of `layer` held by the traces that stand after the records before `index`, in
// the order they were taken (see TracesBefore).
std::vector<GridPoint> TracesBeforeOnLayer(const std::vector<RoutingRecord>& records, size_t index,
                                           int layer);

}  // namespace wt
