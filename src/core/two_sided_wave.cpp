#include "core/two_sided_wave.h"

#include <algorithm>
#include <cstddef>

namespace wt {

namespace {

constexpr int SourceSide = 0;
constexpr int TargetSide = 1;

int32_t LabelOf(int side, int ring) {
    return side == SourceSide ? WaveStart + ring - 1 : -ring;
}

// The ring of a cell on the given side, 0 where the cell is not that side's.
int32_t RingOn(int side, int32_t value) {
    if (side == SourceSide) {
        return IsWaveNumber(value) ? value - WaveStart + 1 : 0;
    }
    return value < 0 ? -value : 0;
}

}  // namespace

// Each side's rings are exact distances from its end as long as the waves have not met: a ring
// is spread from the whole ring before it, and a crossing of the other side that the spread
// would have entered counts as the meeting instead. So when a ring of one side (i from its end)
// first touches the other side's latest ring (j), no shorter path exists than i + j + 1 steps,
// and every shortest path runs over rings 1 to i of one side and 1 to j of the other.
bool RouteByTwoSidedWave(RoutingGrid& wave, GridPoint source, GridPoint target, bool fewestBends,
                         SearchScratch& scratch, RoutingRecord& record) {
    record.targetRing = 0;
    if (AreNeighbours(source, target)) {
        record.steps.push_back(TraceStep{target, source});
        return true;
    }

    const GridCells cells = BeginSearchToTarget(wave, target, scratch);
    std::vector<GridPoint>* front = scratch.frontier;
    front[SourceSide].assign(1, source);
    front[TargetSide].assign(1, target);
    std::vector<GridPoint>& next = scratch.next;
    int ring[2] = {0, 0};
    // The rings gather in reused room and go into the record once, at their full size.
    WaveRings& rings = scratch.rings;

    bool met = false;
    GridPoint from{};  // the crossing whose spread touched the other side
    GridPoint touched{};
    int side = SourceSide;
    for (;; side = 1 - side) {
        next.clear();
        const int32_t label = LabelOf(side, ring[side] + 1);
        const int other = 1 - side;
        for (const GridPoint p : front[side]) {
            const ptrdiff_t at = cells.Index(p);
            for (int d = 0; d < 4; ++d) {
                int32_t& cell = cells[at + cells.step[d]];
                if (cell == CellFree) {
                    cell = label;
                    next.push_back(Offset(p, NeighbourOffsets[d]));
                } else if (RingOn(other, cell) != 0) {
                    met = true;
                    from = p;
                    touched = Offset(p, NeighbourOffsets[d]);
                    break;
                }
            }
            if (met) {
                break;
            }
        }
        // The ring is put in row order before it spreads in turn, as Lee's wave does: the next
        // ring of the side is then almost in row order already.
        ++ring[side];
        SortRowByRow(next);
        if (!next.empty()) {
            rings.Add(next, ring[side], side);
        }
        if (met || next.empty()) {
            break;
        }
        front[side].swap(next);
    }
    CopyRings(rings, record.wave);
    if (!met) {
        return false;
    }
    record.targetRing = record.wave.Count();

    // The ends of the meeting step on each side and their rings.
    const GridPoint sourceEnd = side == SourceSide ? from : touched;
    const GridPoint targetEnd = side == SourceSide ? touched : from;
    const int32_t sourceRing =
        side == SourceSide ? ring[SourceSide] - 1 : RingOn(SourceSide, wave.at(touched));
    const int32_t targetRing =
        side == SourceSide ? RingOn(TargetSide, wave.at(touched)) : ring[TargetSide] - 1;
    const int length = sourceRing + targetRing + 1;

    if (fewestBends) {
        // Every shortest path runs over crossings of the source's side at their ring and of the
        // target's side at `length` less theirs.
        const auto levelOf = [&wave, length](GridPoint p) -> int32_t {
            const int32_t value = wave.Contains(p) ? wave.at(p) : CellFree;
            if (const int32_t r = RingOn(SourceSide, value); r != 0) {
                return r;
            }
            const int32_t r = RingOn(TargetSide, value);
            return r == 0 ? -1 : length - r;
        };
        const WaveLevels levels{levelOf, length, record.wave.Count()};
        return TraceWave(TraceWay::FewestBends, record.wave, levels, wave.Width(), wave.Height(),
                         source, target, scratch, record.steps);
    }

    // Plain, the trace runs in two parts, each down one side's rings to its own end.
    const auto levelOn = [&wave](int onSide) {
        return [&wave, onSide](GridPoint p) {
            const int32_t r = wave.Contains(p) ? RingOn(onSide, wave.at(p)) : 0;
            return r == 0 ? -1 : r;
        };
    };
    // Up the target's side: found from the meeting point down to the target, then walked in
    // reverse.
    std::vector<GridPoint>& path = scratch.path;
    path.assign(1, targetEnd);
    if (!TraceDownLevels(targetEnd, targetRing, target, levelOn(TargetSide), path)) {
        return false;
    }
    std::reverse(path.begin(), path.end());
    path.push_back(sourceEnd);
    if (!TraceDownLevels(sourceEnd, sourceRing, source, levelOn(SourceSide), path)) {
        return false;
    }
    // path: the target, ..., targetEnd, sourceEnd, ..., the source.
    AppendStepsAlong(path, record.steps);
    return true;
}

}  // namespace wt
