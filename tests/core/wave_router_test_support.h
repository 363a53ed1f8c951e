#pragma once

// Helpers shared by the router tests: a router that keeps its records with their steps and
// failures as one list, and the reference search, a plain textbook BFS.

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

// One step of a record's trace, or its failure.
struct TraceEvent {
    enum class Kind { Step, Failed };
    Kind kind = Kind::Step;
    GridPoint from{};  // the step's from, or where the connection failed (its `stoppedAt`)
    GridPoint to{};    // the step's to; unused for a failure
    int s = -1;        // the failed connection's nodes; unused for a step
    int t = -1;
    friend bool operator==(const TraceEvent&, const TraceEvent&) = default;
};

inline TraceEvent Step(GridPoint from, GridPoint to) {
    return TraceEvent{TraceEvent::Kind::Step, from, to, -1, -1};
}
inline TraceEvent Failed(GridPoint at, int s, int t) {
    return TraceEvent{TraceEvent::Kind::Failed, at, {}, s, t};
}

inline void PrintTo(const TraceEvent& event, std::ostream* out) {
    if (event.kind == TraceEvent::Kind::Step) {
        *out << "Step" << event.from << "->" << event.to;
    } else {
        *out << "Failed at " << event.from << " s=" << event.s << " t=" << event.t;
    }
}

// The events of a record: its steps in order, then its failure, if it failed.
inline std::vector<TraceEvent> EventsOf(const RoutingRecord& record) {
    std::vector<TraceEvent> events;
    for (const TraceStep& step : record.steps) {
        events.push_back(Step(step.from, step.to));
    }
    if (!record.Routed()) {
        events.push_back(Failed(record.stoppedAt, record.pair.first, record.pair.second));
    }
    return events;
}

// What a run of connections recorded: every step and failure of the records in order, and what
// TrackGrid held at each step's `to` before its connection was routed.
struct RecordedRun {
    std::vector<TraceEvent> events;
    std::vector<int32_t> trackAtStep;
    std::vector<RoutingRecord> records;
};

// A router whose connections are written into a RecordedRun as they are routed.
class RecordedRouter : public WaveRouter {
public:
    explicit RecordedRouter(RecordedRun& recorded) : recorded_(recorded) {}

    RouteOutcome RouteConnection(int s, int t) {
        const RoutingGrid before = TrackGrid();
        RoutingRecord record = WaveRouter::RouteConnection(s, t);
        for (const TraceStep& step : record.steps) {
            if (before.Contains(step.to)) {
                recorded_.trackAtStep.push_back(before.at(step.to));
            }
        }
        const std::vector<TraceEvent> events = EventsOf(record);
        recorded_.events.insert(recorded_.events.end(), events.begin(), events.end());
        const RouteOutcome outcome = record.outcome;
        recorded_.records.push_back(std::move(record));
        return outcome;
    }

private:
    RecordedRun& recorded_;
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

// The distances of the reference search from one crossing, read by crossing.
struct Distances {
    int width = 0;
    std::vector<int> values;
    int at(GridPoint p) const { return values[static_cast<size_t>(p.y * (width + 2) + p.x)]; }
};

inline Distances DistancesFrom(const RoutingGrid& track, GridPoint from) {
    return Distances{track.Width(), ReferenceDistances(track, from)};
}

// The length of the shortest free path from `source` to `target` (a neighbour is 1), -1 if none.
inline int ShortestLength(const RoutingGrid& track, const Distances& fromSource, GridPoint source,
                          GridPoint target) {
    if (AreGridNeighbours(source, target)) {
        return 1;
    }
    int length = -1;
    const GridPoint around[4] = {{target.x - 1, target.y},
                                 {target.x + 1, target.y},
                                 {target.x, target.y - 1},
                                 {target.x, target.y + 1}};
    for (const GridPoint q : around) {
        if (!IsOnBoard(q, track.Width(), track.Height())) {
            continue;
        }
        const int d = fromSource.at(q);
        if (d >= 1 && (length == -1 || d + 1 < length)) {
            length = d + 1;
        }
    }
    return length;
}

// Checks one call RouteConnection(s, t) against the textbook BFS over `trackBefore`, what
// TrackGrid held before the call; `events` are the steps and failure of that one connection. The
// rules:
// a connection with a node off the board fails at once; two nodes on one crossing are routed with
// no step; otherwise the connection is routed exactly when a free path exists (a neighbour counts
// as a path of length 1), its trace is a shortest one that at every crossing takes the first of
// the neighbours left, right, up, down that lies one nearer to the source, and it takes exactly
// the crossings it steps onto; a failed connection tells one failure at the target and takes
// nothing. The wave numbers of WaveGrid are 1 + the BFS distance of every reached crossing.
inline void CheckAgainstBfs(const WaveRouter& router, const RoutingGrid& trackBefore, int s, int t,
                            RouteOutcome outcome, const std::vector<TraceEvent>& events) {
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
        EXPECT_EQ(events, (std::vector<TraceEvent>{Failed(target, s, t)}));
        EXPECT_EQ(trackAfter.cells(), trackBefore.cells()) << "a failed connection took a crossing";
    };
    if (!IsOnBoard(source, w, h) || !IsOnBoard(target, w, h)) {
        expectFailedAtOnce();
        return;
    }
    if (source == target) {
        EXPECT_EQ(outcome, RouteOutcome::Routed);
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(trackAfter.cells(), trackBefore.cells());
        return;
    }

    const Distances fromSource = DistancesFrom(trackBefore, source);
    const std::vector<int>& dist = fromSource.values;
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

    const int length = ShortestLength(trackBefore, fromSource, source, target);
    if (length == -1) {
        expectFailedAtOnce();
        return;
    }

    EXPECT_EQ(outcome, RouteOutcome::Routed);
    ASSERT_EQ(events.size(), static_cast<size_t>(length)) << "the trace is not a shortest path";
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
    for (const TraceEvent& event : events) {
        ASSERT_EQ(event.kind, TraceEvent::Kind::Step);
        ASSERT_EQ(event.from, current);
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
        ASSERT_EQ(event.to, expectedNext) << "the step from " << current;
        expectedTrack[index(event.to)] = CellTaken;
        current = event.to;
        --remaining;
    }
    EXPECT_EQ(current, source);
    EXPECT_EQ(trackAfter.cells(), expectedTrack);
}

}  // namespace wt
