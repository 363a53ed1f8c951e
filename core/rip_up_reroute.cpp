/*
 * Routes the connections shortest first, then works in rounds: it picks a walled-off connection,
 * takes up the traces its wave ran into, routes it first and lays the others again. The records
 * grow as one log, `latest` points to each connection's newest route record in it, and the
 * router's grids must stay in step with both. Each round is scored, and the log is finally cut
 * back to the end of the best one.
 */
#include "core/rip_up_reroute.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "core/grid_search.h"
#include "core/wave_router.h"

namespace wt {

namespace {

// A flag a cell of a board with its border ring.
class CellFlags {
public:
    // The border ring lets coordinates that count from 1 index directly: with width 4 a row takes
    // 6 cells, so (3, 2) lies at 2 * 6 + 3 = 15.
    CellFlags(int width, int height)
        : width_(width),
          height_(height),
          flags_(static_cast<size_t>((width + 2) * (height + 2)), 0) {}

    // Points off the board are ignored, so an unplaced node at (0, 0) sets nothing.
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
        // Neighbours may fall off the board at its edge; At answers false for those.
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

// The state of the board after one round; recordCount is the length of the log at that moment.
struct PassResult {
    int round = 0;
    size_t recordCount = 0;
    int routed = 0;
    int totalLength = 0;
};

// More routed connections win whatever the length: 5 routed with length 40 beat 4 with length 20.
// A full tie is not better, so the earlier round stays the best.
bool Better(const PassResult& a, const PassResult& b) {
    return a.routed != b.routed ? a.routed > b.routed : a.totalLength < b.totalLength;
}

}  // namespace

RipUpResult RipUpAndReroute(const BoardToRoute& board, RoutingMethod method, bool fewestBends) {
    const std::vector<RoutePair> order = RoutingOrderOf(board, RoutingOrder::ShortestFirst);
    const size_t count = order.size();
    // A negative side would give the flag vector a wrong size.
    const int width = std::max(board.width, 0);
    const int height = std::max(board.height, 0);

    WaveRouter router;
    router.PrepareGrids(board.width, board.height, board.nodes, board.nodeCount);
    CellFlags nodeCrossings(width, height);
    for (int k = 0; k < std::clamp(board.nodeCount, 0, MaxNodes); ++k) {
        nodeCrossings.Set(board.nodes[static_cast<size_t>(k)]);
    }
    CellFlags reach(width, height);

    std::vector<RoutingRecord> records;
    // Each connection's (by its place in `order`) latest route record.
    std::vector<size_t> latest(count, 0);
    std::vector<size_t> pending(count);
    for (size_t c = 0; c < count; ++c) {
        pending[c] = c;
    }
    // The crossings a connection's latest trace holds, without those of nodes: these must stay
    // occupied when the trace is taken up, and they do not make it a blocker.
    const auto traceOf = [&](size_t c) {
        std::vector<GridPoint> crossings;
        for (const GridPoint p : records[latest[c]].taken) {
            if (!nodeCrossings.At(p)) {
                crossings.push_back(p);
            }
        }
        return crossings;
    };

    PassResult best;
    int round = 0;
    for (;;) {
        for (const size_t c : pending) {
            RoutingRecord record =
                router.RouteConnection(order[c].first, order[c].second, method, fewestBends);
            record.round = round;
            // The index is noted before the push, when the log's size is still the new record's
            // place.
            latest[c] = records.size();
            records.push_back(std::move(record));
        }

        // The score covers all connections, not just those routed in this round, since the
        // untouched traces still stand.
        PassResult pass{round, records.size(), 0, 0};
        for (size_t c = 0; c < count; ++c) {
            if (records[latest[c]].Routed()) {
                ++pass.routed;
                pass.totalLength += static_cast<int>(records[latest[c]].steps.size());
            }
        }
        if (round == 0 || Better(pass, best)) {
            best = pass;
        }

        // The connections a wave could not get through, in the order they were last routed.
        std::vector<size_t> failed;
        for (size_t c = 0; c < count; ++c) {
            const RoutingRecord& record = records[latest[c]];
            // Taking up traces cannot help an unplaced or off-board node, so those failures are
            // not tried again.
            if (!record.Routed() && record.reason == FailureReason::WalledOff) {
                failed.push_back(c);
            }
        }
        std::sort(failed.begin(), failed.end(),
                  [&latest](size_t a, size_t b) { return latest[a] < latest[b]; });
        // The limit is tested after scoring, so the last round allowed can still become the best.
        if (failed.empty() || round == RipUpRoundLimit) {
            break;
        }

        // The first failed connection with traces in or next to its wave's reach.
        size_t helped = count;
        std::vector<size_t> blockers;
        for (const size_t f : failed) {
            const RoutingRecord& failure = records[latest[f]];
            reach.Clear();
            for (const GridPoint p : failure.wave.crossings) {
                reach.Set(p);
            }
            // The failed wave did not reach the target, so a trace hemming it in is found only
            // because the target's own crossing is set as well.
            reach.Set(failure.source);
            reach.Set(failure.target);
            for (size_t c = 0; c < count; ++c) {
                if (!records[latest[c]].Routed()) {
                    continue;
                }
                const std::vector<GridPoint> trace = traceOf(c);
                if (std::any_of(trace.begin(), trace.end(),
                                [&reach](GridPoint p) { return reach.AtOrNextTo(p); })) {
                    blockers.push_back(c);
                }
            }
            if (!blockers.empty()) {
                helped = f;
                break;
            }
        }
        // No trace borders the reach of a failed wave, so another round would change nothing.
        if (helped == count) {
            break;
        }

        // Raised before the rip-up records are made: they belong to the new round and are cut off
        // with it if it turns out worse.
        ++round;
        std::sort(blockers.begin(), blockers.end(),
                  [&latest](size_t a, size_t b) { return latest[a] < latest[b]; });
        for (const size_t b : blockers) {
            RoutingRecord ripUp;
            ripUp.kind = RoutingRecord::Kind::RipUp;
            ripUp.pair = records[latest[b]].pair;
            ripUp.round = round;
            ripUp.source = records[latest[b]].source;
            ripUp.target = records[latest[b]].target;
            // `latest` still names the old route record here, which is where the trace is read
            // from; the next pass replaces it, as all blockers go into `pending`.
            ripUp.released = traceOf(b);
            router.ReleaseCrossings(ripUp.released);
            records.push_back(std::move(ripUp));
        }
        // The helped connection goes first, while the freed crossings are still open. With 3
        // helped, blockers 0 and 2, and 5 failed as well, the order is 3, 0, 2, 5.
        pending.assign(1, helped);
        pending.insert(pending.end(), blockers.begin(), blockers.end());
        for (const size_t f : failed) {
            if (f != helped) {
                pending.push_back(f);
            }
        }
    }
    router.ReleaseGrids();

    // Rounds after the best one are dropped: if round 0 ended at 5 records and round 1 at 9
    // without being better, 5 remain. roundsRun still counts the dropped rounds.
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
