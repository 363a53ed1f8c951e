#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/board_model.h"
#include "core/connection_ordering.h"

namespace wt {

enum class RouteOutcome { Routed, Failed };

// Why a connection was not routed.
enum class FailureReason {
    None,       // routed
    Unplaced,   // `reasonNode` is not placed
    OffBoard,   // `reasonNode` lies beyond a board made smaller
    WalledOff,  // the wave never reached `reasonNode`, the target
};

// One step of a trace, from the crossing `from` onto its neighbour `to` on the same layer, or a
// via: onto the same crossing on the other layer. Layers count from 1; a board of one layer
// leaves both at 1.
struct TraceStep {
    GridPoint from{};
    GridPoint to{};
    int32_t fromLayer = 1;
    int32_t toLayer = 1;

    bool IsVia() const { return fromLayer != toLayer; }
    friend bool operator==(TraceStep, TraceStep) = default;
};

// The crossings a wave labelled, ring after ring, in the order the method labelled them. Ring k
// (from 1) holds the crossings that got the label of ring k; within a ring they lie row by row,
// left to right, the order in which the wave view draws them. `labels[k - 1]` is the number
// written on ring k's crossings: its ring number for Lee's wave, the mark 1 or 2 for Akers'
// marking, the side's own ring number for the two-sided wave, the detour number (from 0) for
// Hadlock's search, and for the wave with costs and A* the cost of the cheapest path found from
// the source to the crossing, the source's own crossing left out (so that with unit costs it is
// Lee's ring number); their rings group the crossings of one label, in the order of the labels.
// `sides[k - 1]` is 0 for a ring spread from the source and 1 for one spread from the target (the
// two-sided wave's alone). `layers` gives the layer of each crossing, in step with `crossings`;
// it is empty when every crossing lies on layer 1.
struct WaveRings {
    std::vector<GridPoint> crossings;
    std::vector<uint32_t> ringEnd;  // ring k takes crossings [ringEnd[k - 2], ringEnd[k - 1])
    std::vector<int32_t> labels;
    std::vector<uint8_t> sides;
    std::vector<uint8_t> layers;

    // The layer of crossings[i].
    int LayerAt(size_t i) const { return layers.empty() ? 1 : layers[i]; }

    int Count() const { return static_cast<int>(ringEnd.size()); }
    // The crossings of ring k (1 to Count()); empty for any other k.
    std::span<const GridPoint> Ring(int k) const {
        if (k < 1 || k > Count()) {
            return {};
        }
        const uint32_t begin = k == 1 ? 0 : ringEnd[static_cast<size_t>(k - 2)];
        return std::span<const GridPoint>(crossings).subspan(begin, ringEnd[k - 1] - begin);
    }
    int32_t Label(int k) const { return labels[static_cast<size_t>(k - 1)]; }
    int Side(int k) const { return sides[static_cast<size_t>(k - 1)]; }
    // Crossings in rings 1 to k.
    size_t CrossingsUpTo(int k) const {
        return k < 1 ? 0 : ringEnd[static_cast<size_t>(std::min(k, Count()) - 1)];
    }
    void Add(std::span<const GridPoint> ring, int32_t label, int side) {
        crossings.insert(crossings.end(), ring.begin(), ring.end());
        ringEnd.push_back(static_cast<uint32_t>(crossings.size()));
        labels.push_back(label);
        sides.push_back(static_cast<uint8_t>(side));
    }
    friend bool operator==(const WaveRings&, const WaveRings&) = default;
};

// What routing one connection did, as plain data: the routers call out to nobody, and whoever
// shows or reports a run reads these.
struct RoutingRecord {
    enum class Kind {
        Route,  // a connection routed or failed
        RipUp,  // an earlier connection's trace taken up again (`released` holds its crossings)
    };
    Kind kind = Kind::Route;
    // The route list entry: the wave starts at node pair.first, the trace at node pair.second.
    RoutePair pair;
    // The round of rip-up and reroute the record belongs to: 0 for the first pass over the
    // connections (and for every record of the other orders), k for the rip-ups of round k and
    // the routing that follows them.
    int round = 0;
    GridPoint source{};
    GridPoint target{};
    // Whether a wave was spread; a connection with a node off the board or not placed, or with
    // both nodes on one crossing, spreads none.
    bool waveSpread = false;
    WaveRings wave;
    // A routed connection shows rings 1 to targetRing of its wave. For Lee's wave and Akers'
    // marking, which spread over every crossing they can reach, it is the ring on which the wave
    // reached the target's neighbour on the path (the path's length less one); the two-sided wave
    // and Hadlock's search stop once they reach the target, so for them it is the number of
    // rings. 0 when the target was not reached or no wave was spread.
    int targetRing = 0;
    // The steps from the target back to the source, in the order they are drawn.
    std::vector<TraceStep> steps;
    RouteOutcome outcome = RouteOutcome::Failed;
    // Failed: where the trace stood (the target's crossing, as given, even when it is no crossing
    // of the board), why, and which node (0-based) the reason names.
    GridPoint stoppedAt{};
    FailureReason reason = FailureReason::None;
    int reasonNode = -1;
    // The crossings the connection took (each step's `to`, in order), or, for a rip-up, gave back
    // (its trace's `taken` less the crossings of nodes). A rip-up record has the pair, the ends,
    // its round, `released` and `takesUp`; no wave, no steps, and Failed as its outcome with no
    // reason. `takenLayers` and `releasedLayers` give the layer of each, in step; each is empty
    // when every one lies on layer 1.
    std::vector<GridPoint> taken;
    std::vector<GridPoint> released;
    std::vector<uint8_t> takenLayers;
    std::vector<uint8_t> releasedLayers;
    // A rip-up: the index, among the run's records, of the route record whose trace it takes up
    // (an earlier one, of the same pair, whose trace stands until this record).
    size_t takesUp = 0;

    bool Routed() const { return kind == Kind::Route && outcome == RouteOutcome::Routed; }
    friend bool operator==(const RoutingRecord&, const RoutingRecord&) = default;
};

}  // namespace wt
