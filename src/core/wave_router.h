#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "core/board_model.h"
#include "core/board_routing.h"
#include "core/cost_search.h"
#include "core/grid_search.h"
#include "core/layered_board.h"
#include "core/routing_choice.h"
#include "core/routing_record.h"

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

// A routing grid's cells as a search spreads over them: one flat array, the index of a crossing
// in it and the offsets of the four neighbours in the order left, right, up, down. The border
// ring keeps every neighbour of a crossing of the board inside the array.
struct GridCells {
    explicit GridCells(RoutingGrid& grid)
        : cells(grid.cells().data()), stride(grid.Width() + 2), step{-1, 1, -stride, stride} {}

    ptrdiff_t Index(GridPoint p) const { return p.y * stride + p.x; }
    int32_t& operator[](ptrdiff_t index) const { return cells[index]; }

    int32_t* cells;
    ptrdiff_t stride;
    ptrdiff_t step[4];
};

// Sets up a search that stops at the target: `wave` holds the track grid with its border ring and
// the source taken; the target is taken in it too, so that the search never spreads over it, and
// the rings gathered in `scratch` are emptied.
GridCells BeginSearchToTarget(RoutingGrid& wave, GridPoint target, SearchScratch& scratch);

// The wave router: Lee's wave, and the other methods of routing on the same grids. One instance
// serves one routing run: PrepareGrids, RouteConnection for every connection in order,
// ReleaseGrids. It calls out to nobody: each connection's wave, trace and outcome come back as a
// record.
class WaveRouter {
public:
    // Makes both grids for a board of the given size (any size from 2 x 2 on) and takes the
    // crossings of the first n nodes that lie on it. Keeps a copy of the node positions.
    void PrepareGrids(int boardWidth, int boardHeight, const NodeSlots& nodes, int n);
    // The same for a board to route with its layers, costs and penalties. A node takes its
    // crossing on the layers it sits on.
    void PrepareGrids(const BoardToRoute& board);
    // Routes node s (where the wave starts) to node t (where the trace starts). After it,
    // WaveGrid holds the wave of this connection (when one was spread): WaveStart + k - 1 on every
    // crossing of the k-th ring around the source, CellFree where the wave did not get to,
    // CellTaken on nodes and earlier traces (the source and the target included) and CellBorder
    // around the board.
    RoutingRecord RouteConnection(int s, int t);
    // The same by any method. With `fewestBends`, the trace takes, among the shortest paths, one
    // with the fewest bends; without it, each method traces as it does alone, and Lee's wave
    // exactly as RouteConnection(s, t). The methods that spread no Lee's wave (the two-sided wave,
    // Hadlock's search) leave their own labels in WaveGrid; the wave with costs and A* leave
    // WaveGrid as it was and keep their labels in the record alone. The wave with costs spreads
    // over every crossing it can reach, as Lee's wave does; A* stops once it takes the target.
    // Either takes the cheapest path from any layer of node s to any layer of node t, over
    // crossings no node and no earlier trace took.
    RoutingRecord RouteConnection(int s, int t, RoutingMethod method, bool fewestBends);
    // Gives crossings back to the free ones of TrackGrid, as when a trace is taken up. Crossings
    // off the board are passed over; the caller leaves out those that hold nodes.
    void ReleaseCrossings(std::span<const GridPoint> crossings);
    // The same for crossings of the given layers (in step with them; empty: all layer 1).
    void ReleaseCrossings(std::span<const GridPoint> crossings, std::span<const uint8_t> layers);
    void ReleaseGrids();

    bool HasGrids() const { return hasGrids_; }
    // Whether p is a crossing of the board the grids were prepared for.
    bool IsOnGridBoard(GridPoint p) const;
    const RoutingGrid& WaveGrid() const { return wave_; }
    const RoutingGrid& TrackGrid() const { return track_; }
    const NodeSlots& Nodes() const { return nodes_; }

private:
    void SpreadWave(GridPoint source, std::vector<uint32_t>& ringEnds);
    // Lee's wave and Akers' marking of it: spreads, collects the rings and traces. Returns
    // whether the target was reached.
    bool RouteByLeesWave(RoutingRecord& record, GridPoint source, GridPoint target, bool akers,
                         bool fewestBends);
    // The wave with costs or A*: searches, gathers the rings and traces. Returns whether the
    // target was reached.
    bool RouteByCostSearch(RoutingRecord& record, int s, int t, bool astar);
    // The crossings of node k, on each layer it sits on that is not blocked.
    void NodePoints(int k, std::vector<LayerPoint>& points) const;
    void TakeLayerCrossing(GridPoint p, int layer, uint8_t taken);

    bool hasGrids_ = false;
    NodeSlots nodes_{};
    RoutingGrid wave_;
    RoutingGrid track_;
    std::vector<GridPoint> frontier_;
    SearchScratch scratch_;
    // The maze router's board and what is taken on each of its layers (nodes and traces, in
    // LayeredBoard::IndexOf order); the search over it is made at its first use.
    LayeredBoard layered_;
    std::array<NodeLayer, MaxNodes> nodeLayers_{};
    std::vector<uint8_t> layerTaken_;
    std::unique_ptr<CostSearch> costSearch_;
    std::vector<LayerPoint> ends_[2];
    std::vector<uint8_t> seen_;
};

}  // namespace wt
