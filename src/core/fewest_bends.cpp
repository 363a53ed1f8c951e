#include "core/fewest_bends.h"

#include <algorithm>
#include <cstddef>

#include "core/grid_search.h"

namespace wt {

namespace {

// More bends than any path on a board can have.
constexpr int32_t NoPath = 1 << 29;

// The direction of a step from `from` onto its neighbour `to`, as the index of its offset among
// left, right, up, down.
int DirectionOf(GridPoint from, GridPoint to) {
    if (to.x != from.x) {
        return to.x < from.x ? 0 : 1;
    }
    return to.y < from.y ? 2 : 3;
}

// The candidates of one trace, sorted by level, and the fewest bends found onto each of them, on
// the grid with its border ring. The levels grid is all zero between traces: only the
// candidates' cells are written, and Clear wipes them again.
class BendGrid {
public:
    BendGrid(int width, int height, FewestBendsScratch& scratch)
        : width_(width), height_(height), stride_(width + 2), scratch_(scratch) {
        const auto cellCount = static_cast<size_t>(stride_ * (height + 2));
        if (scratch.levels.size() != cellCount) {
            scratch.levels.assign(cellCount, 0);
            scratch.best.assign(4 * cellCount, NoPath);
        }
    }

    // Takes the candidates of levels 1 to length - 1, level by level.
    void Take(std::span<const LevelledCrossing> candidates, int length) {
        std::vector<uint32_t>& first = scratch_.firstOfLevel;
        first.assign(static_cast<size_t>(length) + 1, 0);
        for (const LevelledCrossing& c : candidates) {
            if (c.level >= 1 && c.level < length && OnBoard(c.at)) {
                ++first[static_cast<size_t>(c.level) + 1];
            }
        }
        for (size_t k = 1; k < first.size(); ++k) {
            first[k] += first[k - 1];
        }
        scratch_.byLevel.resize(first.back());
        std::vector<uint32_t>& fill = scratch_.fill;
        fill.assign(first.begin(), first.end() - 1);
        for (const LevelledCrossing& c : candidates) {
            if (c.level >= 1 && c.level < length && OnBoard(c.at)) {
                scratch_.byLevel[fill[static_cast<size_t>(c.level)]++] = c.at;
                scratch_.levels[Index(c.at)] = c.level;
            }
        }
    }

    void Clear() {
        for (const GridPoint p : scratch_.byLevel) {
            scratch_.levels[Index(p)] = 0;
        }
    }

    int LevelOf(GridPoint p) const { return OnBoard(p) ? scratch_.levels[Index(p)] : 0; }
    std::span<const GridPoint> CrossingsOf(int level) const {
        const std::vector<uint32_t>& first = scratch_.firstOfLevel;
        return std::span<const GridPoint>(scratch_.byLevel)
            .subspan(first[static_cast<size_t>(level)],
                     first[static_cast<size_t>(level) + 1] - first[static_cast<size_t>(level)]);
    }
    // The fewest bends of a path arriving at p, for each direction of its last step.
    int32_t* Arriving(GridPoint p) { return &scratch_.best[4 * Index(p)]; }
    // The fewest bends of a path that arrives at p and leaves it in `direction`.
    int32_t Leaving(GridPoint p, int direction) {
        const int32_t* arriving = Arriving(p);
        int32_t fewest = NoPath;
        for (int d = 0; d < 4; ++d) {
            if (arriving[d] < NoPath) {
                fewest = std::min(fewest, arriving[d] + (d == direction ? 0 : 1));
            }
        }
        return fewest;
    }

private:
    bool OnBoard(GridPoint p) const { return IsOnBoard(p, width_, height_); }
    size_t Index(GridPoint p) const { return static_cast<size_t>(p.y * stride_ + p.x); }

    int width_;
    int height_;
    ptrdiff_t stride_;
    FewestBendsScratch& scratch_;
};

// The fewest bends from the source onto every candidate, for each direction of the last step
// onto it, level by level: a crossing of level k is reached only from level k - 1, so a level is
// done once the one below it is.
void CountBends(BendGrid& grid, GridPoint source, int length) {
    for (int level = 1; level < length; ++level) {
        for (const GridPoint p : grid.CrossingsOf(level)) {
            int32_t* arriving = grid.Arriving(p);
            for (int d = 0; d < 4; ++d) {
                arriving[d] = NoPath;
                // The step onto p in direction d comes from the crossing behind it.
                const GridPoint from{p.x - NeighbourOffsets[d].x, p.y - NeighbourOffsets[d].y};
                if (level == 1) {
                    if (from == source) {
                        arriving[d] = 0;
                    }
                } else if (grid.LevelOf(from) == level - 1) {
                    arriving[d] = grid.Leaving(from, d);
                }
            }
        }
    }
}

// Back from the target: at each crossing the neighbour one level down that keeps the fewest bends
// of the whole path, the first of them in the order left, right, up, down. False when the trace
// finds no way down.
bool TraceBack(BendGrid& grid, GridPoint source, GridPoint target, int length,
               std::vector<TraceStep>& steps) {
    GridPoint current = target;
    int leavingDirection = -1;  // none at the target
    for (int level = length; level > 0; --level) {
        GridPoint next = current;
        int nextDirection = -1;
        if (level == 1) {
            if (AreNeighbours(current, source)) {
                next = source;
            }
        } else {
            int32_t fewest = NoPath;
            for (const GridPoint d : NeighbourOffsets) {
                const GridPoint candidate = Offset(current, d);
                if (grid.LevelOf(candidate) != level - 1) {
                    continue;
                }
                // The fewest bends of the whole path through the step candidate -> current: at
                // the target those up to the candidate and at it; further back those up to
                // `current`, arriving by this step, and at `current`.
                const int direction = DirectionOf(candidate, current);
                int32_t bends = NoPath;
                if (current == target) {
                    bends = grid.Leaving(candidate, direction);
                } else if (grid.Arriving(current)[direction] < NoPath) {
                    bends =
                        grid.Arriving(current)[direction] + (direction == leavingDirection ? 0 : 1);
                }
                if (bends < fewest) {
                    fewest = bends;
                    next = candidate;
                    nextDirection = direction;
                }
            }
        }
        if (next == current) {
            return false;
        }
        steps.push_back(TraceStep{current, next});
        current = next;
        leavingDirection = nextDirection;
    }
    return true;
}

}  // namespace

bool TraceFewestBends(int width, int height, GridPoint source, GridPoint target, int length,
                      std::span<const LevelledCrossing> candidates, FewestBendsScratch& scratch,
                      std::vector<TraceStep>& steps) {
    steps.clear();
    if (length < 1) {
        return false;
    }
    if (length == 1) {
        if (!AreNeighbours(source, target)) {
            return false;
        }
        steps.push_back(TraceStep{target, source});
        return true;
    }
    BendGrid grid(width, height, scratch);
    grid.Take(candidates, length);
    CountBends(grid, source, length);
    const bool found = TraceBack(grid, source, target, length, steps);
    grid.Clear();
    if (!found) {
        steps.clear();
    }
    return found;
}

}  // namespace wt
