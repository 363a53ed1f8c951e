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

}  // namespace

// The fewest bends from the source onto every candidate, for each direction of the last step
// onto it, level by level (a crossing of level k is reached only from level k - 1, so a level is
// done once the one below it is); then the trace from the target back, taking at every crossing
// the step that keeps the fewest bends of the whole path.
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

    const ptrdiff_t stride = width + 2;
    const auto cellCount = static_cast<size_t>(stride * (height + 2));
    const auto index = [stride](GridPoint p) { return static_cast<size_t>(p.y * stride + p.x); };
    const auto onBoard = [width, height](GridPoint p) { return IsOnBoard(p, width, height); };

    // The levels grid is all zero between calls: only the candidates' cells are written, and
    // they are cleared again before returning.
    if (scratch.levels.size() != cellCount) {
        scratch.levels.assign(cellCount, 0);
        scratch.best.assign(4 * cellCount, NoPath);
    }
    std::vector<int32_t>& levels = scratch.levels;
    std::vector<int32_t>& best = scratch.best;

    // The candidates of levels 1 to length - 1, level by level.
    std::vector<uint32_t>& first = scratch.firstOfLevel;
    first.assign(static_cast<size_t>(length) + 1, 0);
    for (const LevelledCrossing& c : candidates) {
        if (c.level >= 1 && c.level < length && onBoard(c.at)) {
            ++first[static_cast<size_t>(c.level) + 1];
        }
    }
    for (size_t k = 1; k < first.size(); ++k) {
        first[k] += first[k - 1];
    }
    std::vector<GridPoint>& byLevel = scratch.byLevel;
    byLevel.resize(first.back());
    std::vector<uint32_t>& fill = scratch.fill;
    fill.assign(first.begin(), first.end() - 1);
    for (const LevelledCrossing& c : candidates) {
        if (c.level >= 1 && c.level < length && onBoard(c.at)) {
            byLevel[fill[static_cast<size_t>(c.level)]++] = c.at;
            levels[index(c.at)] = c.level;
        }
    }
    const auto levelOf = [&](GridPoint p) { return onBoard(p) ? levels[index(p)] : 0; };
    const auto crossingsOf = [&](int level) {
        return std::span<const GridPoint>(byLevel).subspan(
            first[static_cast<size_t>(level)],
            first[static_cast<size_t>(level) + 1] - first[static_cast<size_t>(level)]);
    };
    const auto bestInto = [&](GridPoint p) -> int32_t* { return &best[4 * index(p)]; };
    // The fewest bends of a path that arrives at p and leaves it in `direction`.
    const auto leaving = [&](GridPoint p, int direction) {
        const int32_t* arriving = bestInto(p);
        int32_t fewest = NoPath;
        for (int d = 0; d < 4; ++d) {
            if (arriving[d] < NoPath) {
                fewest = std::min(fewest, arriving[d] + (d == direction ? 0 : 1));
            }
        }
        return fewest;
    };

    for (int level = 1; level < length; ++level) {
        for (const GridPoint p : crossingsOf(level)) {
            int32_t* arriving = bestInto(p);
            for (int d = 0; d < 4; ++d) {
                arriving[d] = NoPath;
                // The step onto p in direction d comes from the crossing behind it.
                const GridPoint from{p.x - NeighbourOffsets[d].x, p.y - NeighbourOffsets[d].y};
                if (level == 1) {
                    if (from == source) {
                        arriving[d] = 0;
                    }
                } else if (levelOf(from) == level - 1) {
                    arriving[d] = leaving(from, d);
                }
            }
        }
    }

    // Back from the target: at each crossing the neighbour one level down that keeps the fewest
    // bends, the first of them in the order left, right, up, down.
    GridPoint current = target;
    int level = length;
    int leavingDirection = -1;  // none at the target
    bool found = true;
    while (level > 0) {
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
                if (levelOf(candidate) != level - 1) {
                    continue;
                }
                // The fewest bends of the whole path through the step candidate -> current: at
                // the target those up to the candidate and at it; further back those up to
                // `current`, arriving by this step, and at `current`.
                const int direction = DirectionOf(candidate, current);
                int32_t bends = NoPath;
                if (current == target) {
                    bends = leaving(candidate, direction);
                } else if (bestInto(current)[direction] < NoPath) {
                    bends = bestInto(current)[direction] + (direction == leavingDirection ? 0 : 1);
                }
                if (bends < fewest) {
                    fewest = bends;
                    next = candidate;
                    nextDirection = direction;
                }
            }
        }
        if (next == current) {
            found = false;
            break;
        }
        steps.push_back(TraceStep{current, next});
        current = next;
        leavingDirection = nextDirection;
        --level;
    }

    for (const GridPoint p : byLevel) {
        levels[index(p)] = 0;
    }
    if (!found) {
        steps.clear();
    }
    return found;
}

}  // namespace wt
