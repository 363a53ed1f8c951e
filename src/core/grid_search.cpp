#include "core/grid_search.h"

#include <algorithm>

namespace wt {

namespace {

bool BeforeInRowOrder(GridPoint a, GridPoint b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
}

}  // namespace

void SortRowByRow(std::span<GridPoint> crossings) {
    // A ring spread from a ring already in row order is almost in row order itself: an
    // insertion sort puts it in order in a few moves a crossing. Where the moves pile up (a
    // ring in no such order), the library's sort takes over.
    const size_t budget = 8 * crossings.size() + 64;
    size_t moves = 0;
    for (size_t i = 1; i < crossings.size(); ++i) {
        const GridPoint p = crossings[i];
        size_t j = i;
        while (j > 0 && BeforeInRowOrder(p, crossings[j - 1])) {
            crossings[j] = crossings[j - 1];
            --j;
        }
        crossings[j] = p;
        moves += i - j;
        if (moves > budget) {
            std::sort(crossings.begin(), crossings.end(), BeforeInRowOrder);
            return;
        }
    }
}

void ClearRings(WaveRings& rings) {
    rings.crossings.clear();
    rings.ringEnd.clear();
    rings.labels.clear();
    rings.sides.clear();
    rings.layers.clear();
}

void CopyRings(const WaveRings& from, WaveRings& to) {
    to.crossings.assign(from.crossings.begin(), from.crossings.end());
    to.ringEnd.assign(from.ringEnd.begin(), from.ringEnd.end());
    to.labels.assign(from.labels.begin(), from.labels.end());
    to.sides.assign(from.sides.begin(), from.sides.end());
    to.layers.assign(from.layers.begin(), from.layers.end());
}

void AddRingRowByRow(WaveRings& rings, std::span<const GridPoint> ring, int32_t label, int side) {
    if (ring.empty()) {
        return;
    }
    const size_t begin = rings.crossings.size();
    rings.Add(ring, label, side);
    SortRowByRow(std::span<GridPoint>(rings.crossings).subspan(begin));
}

void AppendStepsAlong(std::span<const GridPoint> path, std::vector<TraceStep>& steps) {
    if (path.size() < 2) {
        return;
    }
    steps.reserve(steps.size() + path.size() - 1);
    for (size_t k = 1; k < path.size(); ++k) {
        steps.push_back(TraceStep{path[k - 1], path[k]});
    }
}

}  // namespace wt
