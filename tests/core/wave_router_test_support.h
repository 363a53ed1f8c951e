#pragma once

// Helpers shared by the router tests: a router that keeps its records as a list of calls, and a
// plain textbook BFS.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "core/wave_router.h"

namespace wt {

inline std::ostream& operator<<(std::ostream& out, GridPoint p) {
    return out << "(" << p.x << ", " << p.y << ")";
}

inline std::string ToString(GridPoint p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

// One call of a hook.
struct HookCall {
    enum class Kind { Step, Failed };
    Kind kind = Kind::Step;
    GridPoint from{};  // the step's from, or the failure's `at`
    GridPoint to{};    // the step's to; unused for a failure
    int s = -1;        // unused for a step
    int t = -1;
    friend bool operator==(const HookCall&, const HookCall&) = default;
};

inline HookCall Step(GridPoint from, GridPoint to) {
    return HookCall{HookCall::Kind::Step, from, to, -1, -1};
}
inline HookCall Failed(GridPoint at, int s, int t) {
    return HookCall{HookCall::Kind::Failed, at, {}, s, t};
}

inline void PrintTo(const HookCall& call, std::ostream* out) {
    if (call.kind == HookCall::Kind::Step) {
        *out << "Step" << call.from << "->" << call.to;
    } else {
        *out << "Failed at " << call.from << " s=" << call.s << " t=" << call.t;
    }
}

// The calls of a record: its steps in order, then its failure, if it failed.
inline std::vector<HookCall> CallsOf(const RoutingRecord& record) {
    std::vector<HookCall> calls;
    for (const TraceStep& step : record.steps) {
        calls.push_back(Step(step.from, step.to));
    }
    if (!record.Routed()) {
        calls.push_back(Failed(record.stoppedAt, record.pair.first, record.pair.second));
    }
    return calls;
}

// What a run of connections recorded: every step and failure of the records in order, and what
// TrackGrid held at each step's `to` before its connection was routed.
struct RecordingHooks {
    const class WaveRouter* router = nullptr;
    std::vector<HookCall> calls;
    std::vector<int32_t> trackAtStep;
    std::vector<RoutingRecord> records;
};

// A router whose connections are written into a RecordingHooks as they are routed.
class RecordedRouter : public WaveRouter {
public:
    explicit RecordedRouter(RecordingHooks& hooks) : hooks_(hooks) {}

    RouteOutcome RouteConnection(int s, int t) {
        const RoutingGrid before = TrackGrid();
        RoutingRecord record = WaveRouter::RouteConnection(s, t);
        for (const TraceStep& step : record.steps) {
            if (before.Contains(step.to)) {
                hooks_.trackAtStep.push_back(before.at(step.to));
            }
        }
        const std::vector<HookCall> calls = CallsOf(record);
        hooks_.calls.insert(hooks_.calls.end(), calls.begin(), calls.end());
        const RouteOutcome outcome = record.outcome;
        hooks_.records.push_back(std::move(record));
        return outcome;
    }

private:
    RecordingHooks& hooks_;
};

// Shortest free-path distances from `source` over the crossings of a board that are free
// (CellFree) in `track`, by a plain queue BFS; -1 where no free path reaches. The source itself
// gets 0 whatever it holds; other cells that are not free are never entered.
inline std::vector<int> ReferenceDistances(const RoutingGrid& track, GridPoint source) {
    const int w = track.Width();
    const int h = track.Height();
    std::vector<int> dist(static_cast<size_t>((w + 2) * (h + 2)), -1);
    const auto index = [w](GridPoint p) { return static_cast<size_t>(p.y * (w + 2) + p.x); };
    std::queue<GridPoint> queue;
    dist[index(source)] = 0;
    queue.push(source);
    while (!queue.empty()) {
        const GridPoint p = queue.front();
        queue.pop();
        const GridPoint neighbours[4] = {
            {p.x - 1, p.y}, {p.x + 1, p.y}, {p.x, p.y - 1}, {p.x, p.y + 1}};
        for (const GridPoint q : neighbours) {
            if (q.x < 1 || q.x > w || q.y < 1 || q.y > h) {
                continue;
            }
            if (track.at(q) != CellFree || dist[index(q)] != -1) {
                continue;
            }
            dist[index(q)] = dist[index(p)] + 1;
            queue.push(q);
        }
    }
    return dist;
}

inline bool AreGridNeighbours(GridPoint a, GridPoint b) {
    const int dx = a.x - b.x;
    const int dy = a.y - b.y;
    return dx * dx + dy * dy == 1;
}

// Checks one call RouteConnection(s, t) against the textbook BFS over `trackBefore`, what
// TrackGrid held before the call; `calls` are the hook calls of that one connection. The rules:
// a connection with a node off the board fails at once; two nodes on one crossing are routed with
// no step; otherwise the connection is routed exactly when a free path exists (a neighbour counts
// as a path of length 1), its trace is a shortest one that at every crossing takes the first of
// the neighbours left, right, up, down that lies one nearer to the source, and it takes exactly
// the crossings it steps onto; a failed connection tells one failure at the target and takes
// nothing. The wave numbers of WaveGrid are 1 + the BFS distance of every reached crossing.
inline void CheckAgainstBfs(const WaveRouter& router, const RoutingGrid& trackBefore, int s, int t,
                            RouteOutcome outcome, const std::vector<HookCall>& calls) {
    const GridPoint source = router.Nodes()[s];
    const GridPoint target = router.Nodes()[t];
    const int w = trackBefore.Width();
    const int h = trackBefore.Height();
    const RoutingGrid& trackAfter = router.TrackGrid();
    SCOPED_TRACE("connection " + std::to_string(s) + " " + ToString(source) + " -> " +
                 std::to_string(t) + " " + ToString(target) + " on " + std::to_string(w) + " x " +
                 std::to_string(h));

    const auto expectFailedAtOnce = [&] {
        EXPECT_EQ(outcome, RouteOutcome::Failed);
        EXPECT_EQ(calls, (std::vector<HookCall>{Failed(target, s, t)}));
        EXPECT_EQ(trackAfter.cells(), trackBefore.cells()) << "a failed connection took a crossing";
    };
    if (!IsOnBoard(source, w, h) || !IsOnBoard(target, w, h)) {
        expectFailedAtOnce();
        return;
    }
    if (source == target) {
        EXPECT_EQ(outcome, RouteOutcome::Routed);
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(trackAfter.cells(), trackBefore.cells());
        return;
    }

    const std::vector<int> dist = ReferenceDistances(trackBefore, source);
    const auto index = [w](GridPoint p) { return static_cast<size_t>(p.y * (w + 2) + p.x); };
    const auto neighbours = [](GridPoint p) {
        return std::vector<GridPoint>{
            {p.x - 1, p.y}, {p.x + 1, p.y}, {p.x, p.y - 1}, {p.x, p.y + 1}};
    };

    // The wave: border ring, taken crossings, 1 + distance where reached, 0 elsewhere.
    const RoutingGrid& wave = router.WaveGrid();
    for (int y = 0; y <= h + 1; ++y) {
        for (int x = 0; x <= w + 1; ++x) {
            const GridPoint p{x, y};
            int32_t expected = CellFree;
            if (x == 0 || y == 0 || x == w + 1 || y == h + 1) {
                expected = CellBorder;
            } else if (trackBefore.at(p) != CellFree || p == source) {
                expected = CellTaken;
            } else if (dist[index(p)] >= 1) {
                expected = dist[index(p)] + 1;
            }
            if (wave.at(p) != expected) {
                ADD_FAILURE() << "WaveGrid at " << p << " holds " << wave.at(p) << ", expected "
                              << expected;
                return;
            }
        }
    }

    // The length of the shortest free path, -1 if there is none.
    int length = -1;
    if (AreGridNeighbours(source, target)) {
        length = 1;
    } else {
        for (const GridPoint q : neighbours(target)) {
            const int d = dist[index(q)];
            if (d >= 1 && (length == -1 || d + 1 < length)) {
                length = d + 1;
            }
        }
    }
    if (length == -1) {
        expectFailedAtOnce();
        return;
    }

    EXPECT_EQ(outcome, RouteOutcome::Routed);
    ASSERT_EQ(calls.size(), static_cast<size_t>(length)) << "the trace is not a shortest path";
    // Distance to the source of a crossing the trace may step onto.
    const auto distanceOf = [&](GridPoint q) {
        if (q == source) {
            return 0;
        }
        if (!IsOnBoard(q, w, h) || trackBefore.at(q) != CellFree) {
            return INT_MAX;
        }
        return dist[index(q)] >= 0 ? dist[index(q)] : INT_MAX;
    };
    std::vector<int32_t> expectedTrack = trackBefore.cells();
    GridPoint current = target;
    int remaining = length;
    for (const HookCall& call : calls) {
        ASSERT_EQ(call.kind, HookCall::Kind::Step);
        ASSERT_EQ(call.from, current);
        GridPoint expectedNext{};
        bool found = false;
        for (const GridPoint q : neighbours(current)) {
            if (distanceOf(q) == remaining - 1) {
                expectedNext = q;
                found = true;
                break;
            }
        }
        ASSERT_TRUE(found) << "no neighbour of " << current << " is one nearer";
        ASSERT_EQ(call.to, expectedNext) << "the step from " << current;
        expectedTrack[index(call.to)] = CellTaken;
        current = call.to;
        --remaining;
    }
    EXPECT_EQ(current, source);
    EXPECT_EQ(trackAfter.cells(), expectedTrack);
}

}  // namespace wt
