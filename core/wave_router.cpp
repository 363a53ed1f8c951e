#include "core/wave_router.h"

#include <algorithm>
#include <cstddef>

namespace wt {

namespace {

// The four neighbours of a crossing, in the fixed order left, right, up, down.
constexpr GridPoint NeighbourOffsets[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

GridPoint Offset(GridPoint p, GridPoint d) {
    return GridPoint{p.x + d.x, p.y + d.y};
}

bool AreNeighbours(GridPoint a, GridPoint b) {
    const int32_t dx = a.x - b.x;
    const int32_t dy = a.y - b.y;
    return (dx == 0 && (dy == 1 || dy == -1)) || (dy == 0 && (dx == 1 || dx == -1));
}

}  // namespace

RoutingGrid::RoutingGrid(int boardWidth, int boardHeight)
    : width_(std::max(boardWidth, 0)), height_(std::max(boardHeight, 0)) {
    cells_.assign(static_cast<size_t>(width_ + 2) * static_cast<size_t>(height_ + 2), CellFree);
}

void WaveRouter::PrepareGrids(int boardWidth, int boardHeight, const NodeSlots& nodes, int n) {
    nodes_ = nodes;
    track_ = RoutingGrid(boardWidth, boardHeight);
    wave_ = RoutingGrid(boardWidth, boardHeight);
    hasGrids_ = true;

    // The wave visits every crossing at most once: the frontier never grows past the board's
    // area, so it is sized once here and never reallocates during a run.
    frontier_.clear();
    frontier_.reserve(static_cast<size_t>(track_.Width()) * static_cast<size_t>(track_.Height()));

    // Only the nodes in use that lie on this board are taken; a node that is not placed, or
    // that lies beyond a board made smaller, marks nothing.
    const int count = std::clamp(n, 0, MaxNodes);
    for (int k = 0; k < count; ++k) {
        if (IsOnGridBoard(nodes_[k])) {
            track_.at(nodes_[k]) = CellTaken;
            wave_.at(nodes_[k]) = CellTaken;
        }
    }
}

void WaveRouter::ReleaseGrids() {
    wave_ = RoutingGrid();
    track_ = RoutingGrid();
    frontier_ = std::vector<GridPoint>();
    hasGrids_ = false;
}

bool WaveRouter::IsOnGridBoard(GridPoint p) const {
    return hasGrids_ && IsOnBoard(p, track_.Width(), track_.Height());
}

// Breadth-first spread from `source` over the free crossings of WaveGrid, which must already
// hold the copy of TrackGrid and the border ring. Each free crossing reached gets 1 + the length
// of its shortest free path from the source: WaveStart next to the source, one more per ring.
// The cells are visited once each, in the order of their distance, so the cost grows with the
// number of crossings reached and the numbers are those of repeated full passes over the grid.
void WaveRouter::SpreadWave(GridPoint source) {
    int32_t* const cells = wave_.cells().data();
    const ptrdiff_t stride = wave_.Width() + 2;
    // Offsets of the four neighbours in the flat cell array, in the order left, right, up, down.
    const ptrdiff_t step[4] = {-1, 1, -stride, stride};
    const auto index = [stride](GridPoint p) { return p.y * stride + p.x; };

    frontier_.clear();

    // Seed: the free neighbours of the source. The border ring is marked already, so only
    // crossings of the board are seeded.
    const ptrdiff_t sourceIndex = index(source);
    for (int d = 0; d < 4; ++d) {
        int32_t& cell = cells[sourceIndex + step[d]];
        if (cell == CellFree) {
            cell = WaveStart;
            frontier_.push_back(Offset(source, NeighbourOffsets[d]));
        }
    }

    // Spread: the frontier vector serves as the queue; `head` is its front. The border ring
    // holds CellBorder, so a neighbour index never leaves the grid.
    for (size_t head = 0; head < frontier_.size(); ++head) {
        const GridPoint p = frontier_[head];
        const ptrdiff_t at = index(p);
        const int32_t next = cells[at] + 1;
        for (int d = 0; d < 4; ++d) {
            int32_t& cell = cells[at + step[d]];
            if (cell == CellFree) {
                cell = next;
                frontier_.push_back(Offset(p, NeighbourOffsets[d]));
            }
        }
    }
}

namespace {

// The crossings the wave reached, ring by ring and row by row within a ring: first how many each
// ring has, then where each ring begins, then the crossings row by row into their ring's places.
void CollectRings(const RoutingGrid& wave, WaveRings& rings) {
    std::vector<uint32_t>& ends = rings.ringEnd;
    ends.clear();
    int32_t highest = 0;
    for (int y = 1; y <= wave.Height(); ++y) {
        for (int x = 1; x <= wave.Width(); ++x) {
            const int32_t value = wave.at(x, y);
            if (IsWaveNumber(value)) {
                const auto ring = static_cast<size_t>(value - WaveStart);
                if (ends.size() <= ring) {
                    ends.resize(ring + 1, 0);
                }
                ++ends[ring];
                highest = std::max(highest, value);
            }
        }
    }
    std::vector<uint32_t> next(ends.size(), 0);
    uint32_t total = 0;
    for (size_t ring = 0; ring < ends.size(); ++ring) {
        next[ring] = total;
        total += ends[ring];
        ends[ring] = total;
    }
    rings.crossings.assign(total, GridPoint{});
    for (int y = 1; y <= wave.Height(); ++y) {
        for (int x = 1; x <= wave.Width(); ++x) {
            const int32_t value = wave.at(x, y);
            if (IsWaveNumber(value)) {
                rings.crossings[next[static_cast<size_t>(value - WaveStart)]++] = GridPoint{x, y};
            }
        }
    }
    rings.labels.resize(ends.size());
    for (size_t ring = 0; ring < ends.size(); ++ring) {
        rings.labels[ring] = static_cast<int32_t>(ring + 1);
    }
    rings.sides.assign(ends.size(), 0);
}

}  // namespace

RoutingRecord WaveRouter::RouteConnection(int s, int t) {
    RoutingRecord record;
    record.pair = RoutePair{s, t};
    const bool validIndices = s >= 0 && s < MaxNodes && t >= 0 && t < MaxNodes;
    const GridPoint target = (t >= 0 && t < MaxNodes) ? nodes_[t] : GridPoint{};
    record.target = target;
    record.source = (s >= 0 && s < MaxNodes) ? nodes_[s] : GridPoint{};

    const auto fail = [&record](GridPoint at, FailureReason reason, int node) {
        record.outcome = RouteOutcome::Failed;
        record.stoppedAt = at;
        record.reason = reason;
        record.reasonNode = node;
        return record;
    };

    // A connection with a node that is not placed, or that lies off the board the grids were
    // prepared for, fails at once: no cell of any grid is read or written for it. The reason
    // names the smaller of the nodes at fault.
    if (!validIndices || !IsOnGridBoard(nodes_[s]) || !IsOnGridBoard(target)) {
        const int first = std::min(s, t);
        const int second = std::max(s, t);
        for (const int node : {first, second}) {
            if (node < 0 || node >= MaxNodes || !IsPlaced(nodes_[node])) {
                return fail(target, FailureReason::Unplaced, node);
            }
            if (!IsOnGridBoard(nodes_[node])) {
                return fail(target, hasGrids_ ? FailureReason::OffBoard : FailureReason::Unplaced,
                            node);
            }
        }
        return fail(target, FailureReason::Unplaced, first);
    }
    const GridPoint source = nodes_[s];

    // Both nodes on one crossing: nothing to trace.
    if (source == target) {
        record.outcome = RouteOutcome::Routed;
        return record;
    }

    // Fill, border, seed, spread. The border ring is marked before the spread, so that the wave
    // never enters it and the seed covers only crossings of the board. The source is kept out of
    // the wave even if it is not among the nodes marked by PrepareGrids.
    wave_.cells() = track_.cells();
    const int width = wave_.Width();
    const int height = wave_.Height();
    for (int x = 0; x <= width + 1; ++x) {
        wave_.at(x, 0) = CellBorder;
        wave_.at(x, height + 1) = CellBorder;
    }
    for (int y = 1; y <= height; ++y) {
        wave_.at(0, y) = CellBorder;
        wave_.at(width + 1, y) = CellBorder;
    }
    wave_.at(source) = CellTaken;
    SpreadWave(source);
    record.waveSpread = true;
    CollectRings(wave_, record.wave);

    // Start counter: the smallest wave number among the target's neighbours. Unreached (0),
    // taken and border neighbours carry no wave number and do not count.
    const bool targetNextToSource = AreNeighbours(target, source);
    int32_t counter = CellTaken;
    for (const GridPoint d : NeighbourOffsets) {
        const int32_t value = wave_.at(Offset(target, d));
        if (IsWaveNumber(value) && value < counter) {
            counter = value;
        }
    }
    if (!targetNextToSource && !IsWaveNumber(counter)) {
        // No free path reaches the target: fail at once, with no step and nothing taken.
        return fail(target, FailureReason::WalledOff, t);
    }
    record.targetRing = targetNextToSource ? 0 : counter - WaveStart + 1;

    // Trace: from the target down the falling wave numbers to the source. Every crossing with a
    // wave number k > WaveStart has a neighbour with k - 1, and every crossing with WaveStart is
    // a neighbour of the source, so the trace always arrives; it reads only WaveGrid and takes
    // only in TrackGrid.
    record.steps.reserve(static_cast<size_t>(record.targetRing + 1));
    record.taken.reserve(static_cast<size_t>(record.targetRing + 1));
    GridPoint current = target;
    while (current != source) {
        GridPoint next = current;
        if (AreNeighbours(current, source)) {
            next = source;
        } else {
            for (const GridPoint d : NeighbourOffsets) {
                const GridPoint candidate = Offset(current, d);
                if (wave_.at(candidate) == counter) {
                    next = candidate;
                    break;
                }
            }
        }
        if (next == current) {
            // Cannot happen with a wave spread as above; kept so that a broken wave can never
            // make the trace step in place or loop.
            return fail(current, FailureReason::WalledOff, t);
        }
        record.steps.push_back(TraceStep{current, next});
        track_.at(next) = CellTaken;
        record.taken.push_back(next);
        --counter;
        current = next;
    }
    record.outcome = RouteOutcome::Routed;
    return record;
}

}  // namespace wt
