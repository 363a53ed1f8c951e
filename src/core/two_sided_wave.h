#pragma once

#include "core/board_model.h"
#include "core/grid_search.h"
#include "core/routing_record.h"
#include "core/wave_router.h"

namespace wt {

// The two-sided wave: one wave from the source and one from the target, a ring each in turn
// (the source's first), until a crossing of one touches a crossing of the other.
//
// `wave` holds the track grid with its border ring and the source taken; the target is taken in
// it too. Ring k of the source's side gets WaveStart + k - 1 in it, ring k of the target's side
// -k. The record gets the rings in the order they were spread, each with its side (0 the source's,
// 1 the target's) and its side's own ring number as its label, the last one cut short where the
// waves met; `targetRing` is the number of rings. When they met, `steps` holds a shortest path
// from the target to the source: up the target's rings to where they met, then down the source's,
// each part taking the first of the neighbours left, right, up, down one ring nearer its own end
// (with `fewestBends`, one with the fewest bends of all shortest paths). Returns whether they met.
bool RouteByTwoSidedWave(RoutingGrid& wave, GridPoint source, GridPoint target, bool fewestBends,
                         SearchScratch& scratch, RoutingRecord& record);

}  // namespace wt
