#pragma once

// A plain Dijkstra's search over the maze router's board, written for the tests alone, that the
// wave with costs and A* are held against.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <queue>
#include <tuple>
#include <vector>

#include "core/layered_board.h"

namespace wt {

inline LayerPoint At(int layer, int x, int y) {
    return LayerPoint{layer, GridPoint{x, y}};
}

// Dijkstra's search with a binary heap over (layer, x, y, direction of the last planar move:
// none, along a row, along a column), expanding every state; the answer is the least label of a
// target.
inline std::optional<int64_t> ReferenceCost(const LayeredBoard& board,
                                            const std::vector<uint8_t>& taken,
                                            const std::vector<LayerPoint>& from,
                                            const std::vector<LayerPoint>& to) {
    const int w = board.width;
    const int h = board.height;
    const auto id = [&](int layer, int x, int y, int dir) {
        return (((layer - 1) * h + (y - 1)) * w + (x - 1)) * 3 + dir;
    };
    const auto isTarget = [&](LayerPoint p) {
        return std::find(to.begin(), to.end(), p) != to.end();
    };
    const auto mayEnter = [&](LayerPoint p) {
        return board.Contains(p) && !board.IsBlocked(p) &&
               (taken[board.IndexOf(p)] == 0 || isTarget(p));
    };
    constexpr int64_t Infinite = std::numeric_limits<int64_t>::max();
    std::vector<int64_t> dist(static_cast<size_t>(board.layers * w * h * 3), Infinite);
    using Entry = std::tuple<int64_t, int, int, int, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> heap;
    for (const LayerPoint p : from) {
        const int64_t c = board.Cost(p);
        if (c < dist[id(p.layer, p.at.x, p.at.y, 0)]) {
            dist[id(p.layer, p.at.x, p.at.y, 0)] = c;
            heap.emplace(c, p.layer, p.at.x, p.at.y, 0);
        }
    }
    const auto relax = [&](int64_t d, LayerPoint p, int dir) {
        int64_t& slot = dist[id(p.layer, p.at.x, p.at.y, dir)];
        if (d < slot) {
            slot = d;
            heap.emplace(d, p.layer, p.at.x, p.at.y, dir);
        }
    };
    while (!heap.empty()) {
        const auto [d, layer, x, y, dir] = heap.top();
        heap.pop();
        if (d != dist[id(layer, x, y, dir)]) {
            continue;
        }
        const int moves[4][3] = {{1, 0, 1}, {-1, 0, 1}, {0, 1, 2}, {0, -1, 2}};
        for (const auto& m : moves) {
            const LayerPoint next = At(layer, x + m[0], y + m[1]);
            if (mayEnter(next)) {
                const int64_t bend = (dir != 0 && dir != m[2]) ? board.bendPenalty : 0;
                relax(d + board.Cost(next) + bend, next, m[2]);
            }
        }
        const LayerPoint other = At(3 - layer, x, y);
        if (mayEnter(other)) {
            relax(d + board.Cost(other) + board.viaPenalty, other, dir);
        }
    }
    int64_t best = Infinite;
    for (const LayerPoint p : to) {
        for (int dir = 0; dir < 3; ++dir) {
            best = std::min(best, dist[id(p.layer, p.at.x, p.at.y, dir)]);
        }
    }
    return best == Infinite ? std::nullopt : std::optional<int64_t>(best);
}

}  // namespace wt
