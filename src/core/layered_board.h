#pragma once

// The board of the maze router: one or two layers of crossings, each with a cost from 1 to 9 or
// blocked, a penalty for every bend and one for every via, and the cost of a path over it.
// Coordinates here are those of the board, counted from 1; the course format's files count from
// 0 and are turned into these when read.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/board_model.h"

namespace wt {

// The largest board the engine and the command line take (the window keeps 2..15).
inline constexpr int MaxEngineSide = 4096;
inline constexpr int MaxEngineConnections = 100000;

// A crossing of one layer: layer 1 or 2, and the crossing on it.
struct LayerPoint {
    int32_t layer = 1;
    GridPoint at{};
    friend bool operator==(LayerPoint, LayerPoint) = default;
};

struct LayeredBoard {
    int32_t width = 0;
    int32_t height = 0;
    int32_t layers = 1;
    int32_t bendPenalty = 0;
    int32_t viaPenalty = 0;
    // Layer by layer, row by row, left to right: the cost of each crossing, BlockedCrossing for
    // a blocked one. Empty means every crossing of every layer costs 1.
    std::vector<uint8_t> costs;

    // A board of the given size with every crossing costing 1.
    static LayeredBoard Plain(int width, int height, int layers = 1);

    bool Contains(LayerPoint p) const {
        return p.layer >= 1 && p.layer <= layers && IsOnBoard(p.at, width, height);
    }
    size_t IndexOf(LayerPoint p) const {
        return (static_cast<size_t>(p.layer - 1) * static_cast<size_t>(height) +
                static_cast<size_t>(p.at.y - 1)) *
                   static_cast<size_t>(width) +
               static_cast<size_t>(p.at.x - 1);
    }
    // The cost of a crossing of the board; BlockedCrossing when it is blocked.
    uint8_t Cost(LayerPoint p) const { return costs.empty() ? 1 : costs[IndexOf(p)]; }
    bool IsBlocked(LayerPoint p) const { return Cost(p) == BlockedCrossing; }
    void SetCost(LayerPoint p, uint8_t cost);
    // One layer, every crossing costing 1, no penalty: a board Lee's wave routes as it always has.
    bool IsPlain() const;
};

// The cost of a path: each element a crossing of the board, each after the first a neighbour of
// the one before on the same layer, or the same crossing on the other layer (a via). It is the sum
// of the costs of every crossing the path occupies, both ends included (a via occupies its crossing
// on both layers, and each counts), plus the bend penalty for every two planar moves in a row (vias
// between them allowed) in perpendicular directions, plus the via penalty for every via. Nothing
// when the path is empty, leaves the board, crosses a blocked crossing or makes a step that is no
// neighbour and no via.
std::optional<int64_t> PathCost(const LayeredBoard& board, std::span<const LayerPoint> path);

}  // namespace wt
