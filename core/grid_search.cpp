#include "core/grid_search.h"

#include <algorithm>

namespace wt {

namespace {

bool BeforeInRowOrder(GridPoint a, GridPoint b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
}

}  // namespace

void SortRowByRow(std::span<GridPoint> crossings) {
    // The rings of a wave are short on the program's boards: an insertion sort costs least
    // there; long rings of large boards take the library's sort.
    if (crossings.size() > 48) {
        std::sort(crossings.begin(), crossings.end(), BeforeInRowOrder);
        return;
    }
    for (size_t i = 1; i < crossings.size(); ++i) {
        const GridPoint p = crossings[i];
        size_t j = i;
        while (j > 0 && BeforeInRowOrder(p, crossings[j - 1])) {
            crossings[j] = crossings[j - 1];
            --j;
        }
        crossings[j] = p;
    }
}

void AddRingRowByRow(WaveRings& rings, std::span<const GridPoint> ring, int32_t label, int side) {
    if (ring.empty()) {
        return;
    }
    const size_t begin = rings.crossings.size();
    rings.Add(ring, label, side);
    SortRowByRow(std::span<GridPoint>(rings.crossings).subspan(begin));
}

}  // namespace wt
