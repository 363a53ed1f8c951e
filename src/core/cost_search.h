#pragma once

// The maze router's search: the cheapest path over a layered board, by the wave with costs
// (Dijkstra's search over the crossings, spread with a bucket queue since the costs are small
// whole numbers) or by A* (the same search steered by a lower bound of the remaining cost).
//
// Labels. Each crossing state gets the cost of the cheapest path to it from a source, the source's
// own crossing included. With a bend penalty a state is a crossing of a layer together with the
// axis of the last planar move that came onto it (along a row or along a column; a via keeps it),
// since the cost of going on depends on it; without one, a state is just a crossing of a layer.
// A source is seeded on both axes with its own cost, so that its first move bends nothing.
//
// The trace. From the target reached first, the path goes back one state at a time to a
// predecessor whose label plus the cost of the step equals the state's label. Where several do,
// the first in this order wins: the planar neighbours left, right, up, down (each first on the
// same axis, then across a bend), then the via. The trace ends on a source state that carries
// its own seed cost.
//
// Labels are kept as 32-bit numbers: a path that would cost 2^32 - 2 or more is not found.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/layered_board.h"

namespace wt {

struct CheapestPath {
    std::vector<LayerPoint> path;  // from one of `from` to one of `to`, both ends included
    int64_t cost = 0;              // PathCost(board, path)
    size_t reached = 0;            // crossing states the search took out of its queue
};

// The cheapest path over crossings that are not blocked and not marked in `taken` (one byte per
// crossing of every layer, in LayeredBoard::IndexOf order, or empty when nothing is taken; the
// ends may be marked). A via needs its crossing free on both layers. With `astar`, the search is
// steered by a lower bound of the remaining cost: the Manhattan distance to the nearest target
// times the least crossing cost of the board. Nothing when no path exists, when `from` or `to`
// is empty or holds a crossing off the board or blocked, or when `taken` has the wrong size.
//
// This form sets up the search's memory for the whole board on every call; a run of many
// connections keeps one CostSearch instead.
std::optional<CheapestPath> FindCheapestPath(const LayeredBoard& board,
                                             std::span<const uint8_t> taken,
                                             std::span<const LayerPoint> from,
                                             std::span<const LayerPoint> to, bool astar);

// The least cost of a crossing of the board that is not blocked (1 when every crossing is
// blocked).
int LeastCrossingCost(const LayeredBoard& board);

// What A* takes as the least that is still to pay from the crossing `at` (of either layer) to the
// target's crossing: their Manhattan distance times the least crossing cost of the board. It
// never overestimates (each step costs at least the least crossing cost; vias and bends cost
// nothing less than nothing), so the path A* finds is a cheapest one; the search steers by it.
int64_t AStarEstimate(const LayeredBoard& board, GridPoint at, GridPoint target);

// One state the search labelled: its crossing, and its label (the cost of the cheapest path to it
// found, which is final for every state taken out of the queue).
struct LabelledCrossing {
    LayerPoint at;
    int64_t label = 0;
};

// The search with memory kept from one call to the next: the labels of the whole board are
// allocated once, and each call resets only the states it touched. It reads the board given to it
// at construction, which must outlive it and stay unchanged.
class CostSearch {
public:
    explicit CostSearch(const LayeredBoard& board);

    // As FindCheapestPath.
    std::optional<CheapestPath> Find(std::span<const uint8_t> taken,
                                     std::span<const LayerPoint> from,
                                     std::span<const LayerPoint> to, bool astar);

    // The crossings the last Find took out of its queue, in the order it took them, each with
    // its label: the wave as it spread. Kept only while `KeepOrder(true)`.
    void KeepOrder(bool keep) { keepOrder_ = keep; }
    const std::vector<LabelledCrossing>& Order() const { return order_; }

    // Whether Find spreads over every crossing it can reach, as Lee's wave does, instead of
    // stopping at the first target it takes; it still spreads from no target, and the path is
    // the same.
    void SpreadWhole(bool whole) { spreadWhole_ = whole; }

    // The least cost of a crossing that is not blocked (1 when every crossing is blocked).
    int LeastCost() const { return leastCost_; }

private:
    static constexpr uint32_t Unreached = 0xFFFFFFFFu;

    uint32_t CrossingCost(uint32_t crossing) const {
        return board_.costs.empty() ? 1u : board_.costs[crossing];
    }
    template <class Queue>
    std::optional<uint32_t> Spread(Queue& queue, std::span<const uint8_t> taken,
                                   std::span<const LayerPoint> from, bool astar, size_t& reached);
    std::vector<LayerPoint> TraceBack(uint32_t targetState) const;
    void Reset();

    const LayeredBoard& board_;
    // A state's place among the labels: the crossing's spot on the board (y * width + x), then
    // its layer, then the axis of arrival, so that the states of one spot lie side by side.
    uint32_t StateOf(uint32_t spot, uint32_t layer, uint32_t axis) const {
        return (spot * layers_ + layer) * axes_ + axis;
    }

    uint32_t axes_ = 1;
    uint32_t layers_ = 1;
    uint32_t plane_ = 0;  // crossings of one layer
    int leastCost_ = 1;
    bool keepOrder_ = false;
    bool spreadWhole_ = false;
    std::vector<uint32_t> labels_;
    std::vector<uint32_t> touched_;
    std::vector<uint8_t> marks_;  // per crossing: target, source
    std::vector<GridPoint> targetSpots_;
    std::vector<LabelledCrossing> order_;
    std::vector<std::vector<uint32_t>> buckets_;
};

}  // namespace wt
