#include "core/akers_marking.h"

#include <cstddef>

#include "core/grid_search.h"

namespace wt {

void LabelRingsWithAkersMarks(WaveRings& rings) {
    for (int k = 1; k <= rings.Count(); ++k) {
        rings.labels[static_cast<size_t>(k - 1)] = AkersMark(k);
    }
}

bool TraceByAkersMarks(const WaveRings& rings, int width, int height, GridPoint source,
                       GridPoint target, std::vector<uint8_t>& marks,
                       std::vector<TraceStep>& steps) {
    steps.clear();
    if (AreNeighbours(source, target)) {
        steps.push_back(TraceStep{target, source});
        return true;
    }

    // The ring on which the wave reached the target: the wave counts its rings as it spreads.
    int reachedRing = 0;
    for (int k = 1; k <= rings.Count() && reachedRing == 0; ++k) {
        for (const GridPoint p : rings.Ring(k)) {
            if (AreNeighbours(p, target)) {
                reachedRing = k;
                break;
            }
        }
    }
    if (reachedRing == 0) {
        return false;
    }

    // The marks written up to that ring; 0 where there is none.
    const ptrdiff_t stride = width + 2;
    const auto index = [stride](GridPoint p) { return static_cast<size_t>(p.y * stride + p.x); };
    marks.assign(static_cast<size_t>(stride * (height + 2)), 0);
    for (int k = 1; k <= reachedRing; ++k) {
        for (const GridPoint p : rings.Ring(k)) {
            marks[index(p)] = static_cast<uint8_t>(AkersMark(k));
        }
    }

    // The crossings beside the target that carry marks all lie on the ring that reached it; past
    // the target, the neighbour one ring nearer carries the mark before the crossing's own in the
    // sequence and the one a ring farther the mark after it, and these two differ.
    GridPoint current = target;
    int ring = reachedRing;  // the ring of the crossing the next step goes onto
    while (current != source) {
        GridPoint next = current;
        if (AreNeighbours(current, source)) {
            next = source;
        } else if (ring >= 1) {
            const auto expected = static_cast<uint8_t>(AkersMark(ring));
            for (const GridPoint d : NeighbourOffsets) {
                const GridPoint candidate = Offset(current, d);
                if (IsOnBoard(candidate, width, height) && marks[index(candidate)] == expected) {
                    next = candidate;
                    break;
                }
            }
        }
        if (next == current) {
            steps.clear();
            return false;
        }
        steps.push_back(TraceStep{current, next});
        current = next;
        --ring;
    }
    return true;
}

}  // namespace wt
