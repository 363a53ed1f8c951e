#include "core/hadlock_search.h"

#include <algorithm>
#include <cstddef>

namespace wt {

// The crossings waiting with the current detour number form a stack: a step toward the target
// (no detour) goes on top and is taken next, so the search runs at the target as far as it can;
// a detour waits in the list of the next number, taken in the order its crossings were met. This
// is a double-ended queue of a 0-1 breadth-first search. A crossing met again with fewer detours
// waits again; the copy left behind is passed over once the crossing is taken.
bool RouteByHadlock(RoutingGrid& wave, GridPoint source, GridPoint target, bool fewestBends,
                    SearchScratch& scratch, RoutingRecord& record) {
    record.targetRing = 0;
    if (AreNeighbours(source, target)) {
        record.steps.push_back(TraceStep{target, source});
        return true;
    }

    const GridCells cells = BeginSearchToTarget(wave, target, scratch);
    std::vector<GridPoint>& current = scratch.frontier[0];
    std::vector<GridPoint>& following = scratch.frontier[1];
    std::vector<GridPoint>& ring = scratch.next;
    current.clear();
    following.clear();
    ring.clear();
    // The rings gather in reused room and go into the record once, at their full size.
    WaveRings& rings = scratch.rings;

    const auto spreadFrom = [&](GridPoint p, int32_t detours) {
        const ptrdiff_t at = cells.Index(p);
        const int32_t toTarget = ManhattanDistance(p, target);
        for (int d = 0; d < 4; ++d) {
            int32_t& cell = cells[at + cells.step[d]];
            const GridPoint q = Offset(p, NeighbourOffsets[d]);
            const bool detour = ManhattanDistance(q, target) > toTarget;
            const int32_t label = WaveStart + detours + (detour ? 1 : 0);
            if (cell == CellFree || (IsWaveNumber(cell) && cell > label)) {
                cell = label;
                (detour ? following : current).push_back(q);
            }
        }
    };

    spreadFrom(source, 0);
    int32_t detours = 0;
    bool reached = false;
    for (;;) {
        while (!current.empty()) {
            const GridPoint p = current.back();
            current.pop_back();
            int32_t& cell = cells[cells.Index(p)];
            if (cell < 0) {
                continue;  // taken already, with fewer detours
            }
            cell = -(detours + 1);
            ring.push_back(p);
            if (AreNeighbours(p, target)) {
                reached = true;
                if (!fewestBends) {
                    break;
                }
            }
            spreadFrom(p, detours);
        }
        AddRingRowByRow(rings, ring, detours, 0);
        ring.clear();
        if (reached || following.empty()) {
            break;
        }
        ++detours;
        std::reverse(following.begin(), following.end());
        current.swap(following);
        following.clear();
    }
    CopyRings(rings, record.wave);
    if (!reached) {
        return false;
    }
    record.targetRing = record.wave.Count();

    // A crossing taken with d detours lies 2d + M - (its distance to the target) steps from the
    // source, M the distance from the source to the target.
    const int32_t straight = ManhattanDistance(source, target);
    const int length = 2 * detours + straight;
    const auto levelOf = [&wave, target, straight](GridPoint p) -> int32_t {
        const int32_t value = wave.Contains(p) ? wave.at(p) : 0;
        if (value >= 0) {
            return -1;
        }
        return 2 * (-value - 1) + straight - ManhattanDistance(p, target);
    };

    const WaveLevels levels{levelOf, length, record.wave.Count()};
    return TraceWave(fewestBends ? TraceWay::FewestBends : TraceWay::Plain, record.wave, levels,
                     wave.Width(), wave.Height(), source, target, scratch, record.steps);
}

}  // namespace wt
