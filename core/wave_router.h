#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "core/board_model.h"

namespace wt {

// Cell values of the routing grids. Wave numbers run from WaveStart up; the marks lie above
// every wave number a grid of any size can carry.
inline constexpr int32_t CellFree = 0;
inline constexpr int32_t WaveStart = 2;
inline constexpr int32_t CellTaken = std::numeric_limits<int32_t>::max() - 1;
inline constexpr int32_t CellBorder = std::numeric_limits<int32_t>::max();

inline bool IsWaveNumber(int32_t value) {
    return value >= WaveStart && value < CellTaken;
}

class RoutingGrid;

// Where the router tells about its work; the routing run draws here.
class TraceHooks {
public:
    virtual ~TraceHooks() = default;
    // The wave of the connection from the crossing `source` to the crossing `target` has been
    // spread. `wave` holds WaveStart + k - 1 on every crossing of the k-th ring around the source
    // (the crossings k steps away along free crossings), CellFree where the wave did not get to,
    // CellTaken on nodes and earlier traces (the source and the target included) and CellBorder
    // around the board. Told once for every connection whose wave is spread, before its first
    // trace step or its failure; a connection with a node off the board, or with both nodes on
    // one crossing, spreads no wave and is not told. Nothing is done when it is not overridden.
    virtual void OnWaveSpread(const RoutingGrid& /*wave*/, GridPoint /*source*/,
                              GridPoint /*target*/) {}
    // One trace step from the crossing `from` onto the crossing `to`; called before `to` is
    // taken.
    virtual void OnTraceStep(GridPoint from, GridPoint to) = 0;
    // The connection from node s to node t cannot be routed; the trace stands at `at`.
    virtual void OnTraceFailed(GridPoint at, int s, int t) = 0;
};

// A grid of Height() + 2 rows of Width() + 2 cells, indexed row first, with a one-cell border
// ring around the crossings of the board.
class RoutingGrid {
public:
    RoutingGrid() = default;
    RoutingGrid(int boardWidth, int boardHeight);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Contains(GridPoint p) const {
        return p.x >= 0 && p.x <= width_ + 1 && p.y >= 0 && p.y <= height_ + 1;
    }
    int32_t& at(GridPoint p) { return cells_[Index(p)]; }
    int32_t at(GridPoint p) const { return cells_[Index(p)]; }
    int32_t& at(int x, int y) { return at(GridPoint{x, y}); }
    int32_t at(int x, int y) const { return at(GridPoint{x, y}); }
    std::vector<int32_t>& cells() { return cells_; }
    const std::vector<int32_t>& cells() const { return cells_; }

private:
    size_t Index(GridPoint p) const {
        return static_cast<size_t>(p.y) * static_cast<size_t>(width_ + 2) +
               static_cast<size_t>(p.x);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<int32_t> cells_;
};

enum class RouteOutcome { Routed, Failed };

// Lee's wave router. One instance serves one routing run: PrepareGrids, RouteConnection for
// every connection in order, ReleaseGrids.
class WaveRouter {
public:
    explicit WaveRouter(TraceHooks& hooks) : hooks_(hooks) {}

    // Makes both grids for a board of the given size (any size from 2 x 2 on) and takes the
    // crossings of the first n nodes that lie on it. Keeps a copy of the node positions.
    void PrepareGrids(int boardWidth, int boardHeight, const NodeSlots& nodes, int n);
    // Routes node s (where the wave starts) to node t (where the trace starts).
    RouteOutcome RouteConnection(int s, int t);
    void ReleaseGrids();

    bool HasGrids() const { return hasGrids_; }
    // Whether p is a crossing of the board the grids were prepared for.
    bool IsOnGridBoard(GridPoint p) const;
    const RoutingGrid& WaveGrid() const { return wave_; }
    const RoutingGrid& TrackGrid() const { return track_; }
    const NodeSlots& Nodes() const { return nodes_; }

private:
    void SpreadWave(GridPoint source);

    TraceHooks& hooks_;
    bool hasGrids_ = false;
    NodeSlots nodes_{};
    RoutingGrid wave_;
    RoutingGrid track_;
    std::vector<GridPoint> frontier_;
};

}  // namespace wt
