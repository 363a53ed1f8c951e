/*
 * Builds boards, edits their crossing costs and prices a path in one pass over its crossings. The
 * cost vector stays empty until the first SetCost sizes it, so width, height and layers must be
 * final by then.
 */
#include "core/layered_board.h"

#include <algorithm>

namespace wt {

LayeredBoard LayeredBoard::Plain(int width, int height, int layers) {
    LayeredBoard board;
    board.width = width;
    board.height = height;
    board.layers = layers;
    return board;
}

void LayeredBoard::SetCost(LayerPoint p, uint8_t cost) {
    if (costs.empty()) {
        costs.assign(
            static_cast<size_t>(layers) * static_cast<size_t>(width) * static_cast<size_t>(height),
            1);
    }
    costs[IndexOf(p)] = cost;
}

// An empty cost vector passes all_of, and so does a filled one whose entries are all 1.
bool LayeredBoard::IsPlain() const {
    return layers == 1 && bendPenalty == 0 && viaPenalty == 0 &&
           std::all_of(costs.begin(), costs.end(), [](uint8_t c) { return c == 1; });
}

std::optional<int64_t> PathCost(const LayeredBoard& board, std::span<const LayerPoint> path) {
    if (path.empty()) {
        return std::nullopt;
    }
    int64_t cost = 0;
    // The direction of the last planar move: 0 none yet, 1 along a row, 2 along a column.
    int lastAxis = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        const LayerPoint p = path[i];
        // The bounds test comes first because IsBlocked indexes costs unchecked.
        if (!board.Contains(p) || board.IsBlocked(p)) {
            return std::nullopt;
        }
        cost += board.Cost(p);
        if (i == 0) {
            continue;
        }
        const LayerPoint q = path[i - 1];
        if (p.at == q.at && p.layer != q.layer) {
            cost += board.viaPenalty;
            // lastAxis is kept, so a turn made across a via still pays: with unit costs, bend
            // penalty 5 and via penalty 2, right, via, down costs 4 + 2 + 5 = 11.
            continue;
        }
        const int32_t dx = p.at.x - q.at.x;
        const int32_t dy = p.at.y - q.at.y;
        const bool planar = p.layer == q.layer && ((dx == 0 && (dy == 1 || dy == -1)) ||
                                                   (dy == 0 && (dx == 1 || dx == -1)));
        if (!planar) {
            return std::nullopt;
        }
        const int axis = dy == 0 ? 1 : 2;
        if (lastAxis != 0 && axis != lastAxis) {
            cost += board.bendPenalty;
        }
        lastAxis = axis;
    }
    return cost;
}

}  // namespace wt
