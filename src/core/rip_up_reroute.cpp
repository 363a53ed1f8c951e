#include "core/rip_up_reroute.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "core/grid_search.h"
#include "core/record_measures.h"
#include "core/wave_router.h"

namespace wt {

namespace {

// A flag a cell of a board with its border ring.
class CellFlags {
public:
    CellFlags(int width, int height)
        : width_(width),
          height_(height),
          flags_(static_cast<size_t>((width + 2) * (height + 2)), 0) {}

    void Set(GridPoint p) {
        if (IsOnBoard(p, width_, height_)) {
            flags_[Index(p)] = 1;
        }
    }
    bool At(GridPoint p) const { return IsOnBoard(p, width_, height_) && flags_[Index(p)] != 0; }
    // Whether p or one of its neighbours is set.
    bool AtOrNextTo(GridPoint p) const {
        if (At(p)) {
            return true;
        }
        for (const GridPoint d : NeighbourOffsets) {
            if (At(Offset(p, d))) {
                return true;
            }
        }
        return false;
    }
    void Clear() { std::fill(flags_.begin(), flags_.end(), 0); }

private:
    size_t Index(GridPoint p) const { return static_cast<size_t>(p.y * (width_ + 2) + p.x); }

    int width_;
    int height_;
    std::vector<uint8_t> flags_;
};

struct PassResult {
    int round = 0;
    size_t recordCount = 0;
    int routed = 0;
    int totalLength = 0;
    // The cost of the standing traces together; with unit costs, each trace's length and one.
    int64_t totalCost = 0;
};

bool Better(const PassResult& a, const PassResult& b) {
    return a.routed != b.routed ? a.routed > b.routed : a.totalCost < b.totalCost;
}

// The crossings of nodes, layer by layer: a node takes its crossing on the layers it sits on.
std::vector<CellFlags> NodeCrossingsOf(const BoardToRoute& board, int width, int height) {
    std::vector<CellFlags> nodeCrossings(static_cast<size_t>(std::clamp(board.layers, 1, 2)),
                                         CellFlags(width, height));
    for (int k = 0; k < std::clamp(board.nodeCount, 0, MaxNodes); ++k) {
        const NodeLayer sits = board.nodeLayers[static_cast<size_t>(k)];
        for (size_t layer = 0; layer < nodeCrossings.size(); ++layer) {
            if (sits == NodeLayer::Both || (sits == NodeLayer::First && layer == 0) ||
                (sits == NodeLayer::Second && layer == 1)) {
                nodeCrossings[layer].Set(board.nodes[static_cast<size_t>(k)]);
            }
        }
    }
    return nodeCrossings;
}

// What taking up a route record's trace gives back: its crossings less those of nodes, and their
// layers into `layers` (none on a board of one layer) when it is given.
std::vector<GridPoint> TraceCrossings(const RoutingRecord& record,
                                      const std::vector<CellFlags>& nodeCrossings,
                                      std::vector<uint8_t>* layers) {
    std::vector<GridPoint> crossings;
    for (size_t i = 0; i < record.taken.size(); ++i) {
        const GridPoint p = record.taken[i];
        const uint8_t layer = i < record.takenLayers.size() ? record.takenLayers[i] : 1;
        if (layer < 1 || layer > nodeCrossings.size() || nodeCrossings[layer - 1].At(p)) {
            continue;
        }
        crossings.push_back(p);
        if (layers != nullptr && !record.takenLayers.empty()) {
            layers->push_back(layer);
        }
    }
    return crossings;
}

// The figures of a pass: the connections whose traces stand, their length and their cost.
PassResult MeasurePass(int round, const std::vector<RoutingRecord>& records,
                       const std::vector<ConnectionState>& connections,
                       const LayeredBoard& layered) {
    PassResult pass{round, records.size(), 0, 0};
    for (const ConnectionState& connection : connections) {
        if (connection.traceStands) {
            ++pass.routed;
            pass.totalLength += static_cast<int>(records[connection.record].steps.size());
            pass.totalCost += PathCost(layered, TracePath(records[connection.record])).value_or(0);
        }
    }
    return pass;
}

// The route records of the connections a wave could not get through.
std::vector<size_t> WalledOff(const std::vector<RoutingRecord>& records,
                              const std::vector<ConnectionState>& connections) {
    std::vector<size_t> failed;
    for (const ConnectionState& connection : connections) {
        const RoutingRecord& record = records[connection.record];
        if (!record.Routed() && record.reason == FailureReason::WalledOff) {
            failed.push_back(connection.record);
        }
    }
    return failed;
}

// The first failed connection with traces in or next to its wave's reach, and the route records
// of those traces; no connection when none of them has any.
struct Blocking {
    std::optional<size_t> helped;
    std::vector<size_t> blockers;
};
Blocking FindBlockers(const std::vector<size_t>& failed, const std::vector<RoutingRecord>& records,
                      const std::vector<ConnectionState>& connections,
                      const std::vector<CellFlags>& nodeCrossings, CellFlags& reach) {
    Blocking blocking;
    for (const size_t f : failed) {
        const RoutingRecord& failure = records[f];
        reach.Clear();
        for (const GridPoint p : failure.wave.crossings) {
            reach.Set(p);
        }
        reach.Set(failure.source);
        reach.Set(failure.target);
        for (const ConnectionState& connection : connections) {
            if (!connection.traceStands) {
                continue;
            }
            const std::vector<GridPoint> trace =
                TraceCrossings(records[connection.record], nodeCrossings, nullptr);
            if (std::any_of(trace.begin(), trace.end(),
                            [&reach](GridPoint p) { return reach.AtOrNextTo(p); })) {
                blocking.blockers.push_back(connection.record);
            }
        }
        if (!blocking.blockers.empty()) {
            blocking.helped = f;
            break;
        }
    }
    return blocking;
}

}  // namespace

RipUpResult RipUpAndReroute(const BoardToRoute& board, RoutingMethod method, bool fewestBends) {
    const int width = std::max(board.width, 0);
    const int height = std::max(board.height, 0);

    WaveRouter router;
    router.PrepareGrids(board);
    const LayeredBoard layered = LayeredBoardOf(board);
    const std::vector<CellFlags> nodeCrossings = NodeCrossingsOf(board, width, height);
    CellFlags reach(width, height);

    std::vector<RoutingRecord> records;
    // The connections the pass routes, in turn: the first pass every one, shortest first.
    std::vector<RoutePair> pending = RoutingOrderOf(board, RoutingOrder::ShortestFirst);
    PassResult best;
    int round = 0;
    for (;;) {
        for (const RoutePair pair : pending) {
            RoutingRecord record =
                router.RouteConnection(pair.first, pair.second, method, fewestBends);
            record.round = round;
            records.push_back(std::move(record));
        }

        // Every connection as the pass leaves it, in the order they were last routed; none is
        // taken up, since a round routes again every trace it takes up.
        const std::vector<ConnectionState> connections = ConnectionsAfter(records, records.size());
        const PassResult pass = MeasurePass(round, records, connections, layered);
        if (round == 0 || Better(pass, best)) {
            best = pass;
        }
        const std::vector<size_t> failed = WalledOff(records, connections);
        if (failed.empty() || round == RipUpRoundLimit) {
            break;
        }
        const Blocking blocking = FindBlockers(failed, records, connections, nodeCrossings, reach);
        if (!blocking.helped) {
            break;
        }

        // The blockers' traces taken up; the helped connection routed first, then the blockers,
        // then the other failures.
        ++round;
        for (const size_t b : blocking.blockers) {
            RoutingRecord ripUp;
            ripUp.kind = RoutingRecord::Kind::RipUp;
            ripUp.pair = records[b].pair;
            ripUp.round = round;
            ripUp.source = records[b].source;
            ripUp.target = records[b].target;
            ripUp.released = TraceCrossings(records[b], nodeCrossings, &ripUp.releasedLayers);
            ripUp.takesUp = b;
            router.ReleaseCrossings(ripUp.released, ripUp.releasedLayers);
            records.push_back(std::move(ripUp));
        }
        pending.assign(1, records[*blocking.helped].pair);
        for (const size_t b : blocking.blockers) {
            pending.push_back(records[b].pair);
        }
        for (const size_t f : failed) {
            if (f != *blocking.helped) {
                pending.push_back(records[f].pair);
            }
        }
    }
    router.ReleaseGrids();

    records.resize(best.recordCount);
    RipUpResult result;
    result.records = std::move(records);
    result.roundsRun = round;
    result.bestRound = best.round;
    result.routed = best.routed;
    result.totalLength = best.totalLength;
    return result;
}

}  // namespace wt
