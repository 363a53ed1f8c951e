#pragma once

#include "core/board_model.h"
#include "core/grid_search.h"
#include "core/routing_record.h"
#include "core/wave_router.h"

namespace wt {

// Hadlock's search: a step away from the target is a detour, and the search takes the crossings
// in order of their detour number, the fewest detours from the source, until it takes a
// neighbour of the target. A path with d detours has M + 2d steps (M the distance from the source
// to the target counted along the grid), so the path it finds is a shortest one; on an open
// board it runs straight at the target.
//
// `wave` holds the track grid with its border ring and the source taken; the target is taken in
// it too. A crossing waiting to be taken holds WaveStart + its detour number, a taken one
// -(1 + its detour number). The record gets one ring for each detour number, with that number as
// its label, holding the crossings the search took with it (row by row); `targetRing` is the
// number of rings. `steps` holds the path from the target to the source: at every crossing the
// first of the neighbours left, right, up, down that the search took and that lies one step
// nearer the source (with `fewestBends`, the search takes every crossing of the target's detour
// number before the trace takes one path with the fewest bends of all shortest paths). Returns
// whether the search reached the target.
bool RouteByHadlock(RoutingGrid& wave, GridPoint source, GridPoint target, bool fewestBends,
                    SearchScratch& scratch, RoutingRecord& record);

}  // namespace wt
