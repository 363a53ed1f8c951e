#pragma once

// Helpers shared by the tests of the methods of routing and the orders: boards drawn in text, the
// check of one connection's record against a textbook breadth-first search, a brute-force search
// of the fewest bends over all shortest paths, and the replay of a run's records.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/akers_marking.h"
#include "core/board_routing.h"
#include "core/record_measures.h"
#include "core/routing_choice.h"
#include "core/wave_router.h"
#include "wave_router_test_support.h"

namespace wt {

inline const char* MethodName(RoutingMethod method) {
    switch (method) {
        case RoutingMethod::Lee:
            return "Lee";
        case RoutingMethod::TwoSided:
            return "TwoSided";
        case RoutingMethod::Hadlock:
            return "Hadlock";
        case RoutingMethod::Akers:
            return "Akers";
        case RoutingMethod::CostWave:
            return "CostWave";
        case RoutingMethod::AStar:
            return "AStar";
    }
    return "?";
}

inline constexpr RoutingMethod AllMethods[] = {RoutingMethod::Lee, RoutingMethod::TwoSided,
                                               RoutingMethod::Hadlock, RoutingMethod::Akers};

// A board drawn in text, one string a row. Letters are nodes, numbered in the order of the
// letters ('A' node 0, 'B' node 1, ...); '#' is a node of its own that only takes its crossing
// (numbered after the letters); '.' is a free crossing.
struct DrawnBoard {
    int width = 0;
    int height = 0;
    NodeSlots nodes{};
    int nodeCount = 0;
};

inline DrawnBoard DrawBoard(const std::vector<std::string>& rows) {
    DrawnBoard board;
    board.height = static_cast<int>(rows.size());
    board.width = static_cast<int>(rows.front().size());
    std::vector<GridPoint> letters(26);
    std::vector<GridPoint> walls;
    int letterCount = 0;
    for (int y = 1; y <= board.height; ++y) {
        const std::string& row = rows[static_cast<size_t>(y - 1)];
        EXPECT_EQ(static_cast<int>(row.size()), board.width) << "row " << y;
        for (int x = 1; x <= static_cast<int>(row.size()); ++x) {
            const char mark = row[static_cast<size_t>(x - 1)];
            if (mark >= 'A' && mark <= 'Z') {
                letters[static_cast<size_t>(mark - 'A')] = GridPoint{x, y};
                letterCount = std::max(letterCount, mark - 'A' + 1);
            } else if (mark == '#') {
                walls.push_back(GridPoint{x, y});
            } else {
                EXPECT_EQ(mark, '.') << "at " << x << ", " << y;
            }
        }
    }
    for (int k = 0; k < letterCount; ++k) {
        board.nodes[static_cast<size_t>(k)] = letters[static_cast<size_t>(k)];
    }
    board.nodeCount = letterCount;
    for (const GridPoint wall : walls) {
        EXPECT_LT(board.nodeCount, MaxNodes) << "too many nodes";
        if (board.nodeCount < MaxNodes) {
            board.nodes[static_cast<size_t>(board.nodeCount++)] = wall;
        }
    }
    return board;
}

inline BoardToRoute ToRoute(const DrawnBoard& drawn, std::vector<RoutePair> wanted) {
    BoardToRoute board;
    board.width = drawn.width;
    board.height = drawn.height;
    board.nodes = drawn.nodes;
    board.nodeCount = drawn.nodeCount;
    board.wanted = std::move(wanted);
    return board;
}

// The fewest bends of all shortest free paths from `source` to `target`, found by walking every
// one of them; -1 when there are more than `limit` of them (or none).
inline int BruteForceFewestBends(const RoutingGrid& track, GridPoint source, GridPoint target,
                                 long limit) {
    const Distances fromSource = DistancesFrom(track, source);
    const Distances fromTarget = DistancesFrom(track, target);
    const int length = ShortestLength(track, fromSource, source, target);
    if (length < 1) {
        return -1;
    }
    const int w = track.Width();
    const int h = track.Height();
    // On a shortest path: a free crossing whose distances from both ends add up to the length.
    const auto onPath = [&](GridPoint q, int place) {
        return IsOnBoard(q, w, h) && track.at(q) == CellFree && fromSource.at(q) == place &&
               fromTarget.at(q) == length - place;
    };
    long paths = 0;
    int fewest = -1;
    std::vector<GridPoint> path{source};
    const auto walk = [&](const auto& self, int bends) -> void {
        if (paths > limit) {
            return;
        }
        const GridPoint at = path.back();
        const int place = static_cast<int>(path.size()) - 1;
        const auto turned = [&](GridPoint next) {
            if (path.size() < 2) {
                return 0;
            }
            const GridPoint before = path[path.size() - 2];
            return (at.x - before.x != next.x - at.x || at.y - before.y != next.y - at.y) ? 1 : 0;
        };
        if (place == length - 1) {
            if (AreGridNeighbours(at, target)) {
                ++paths;
                const int total = bends + turned(target);
                fewest = fewest < 0 ? total : std::min(fewest, total);
            }
            return;
        }
        const GridPoint around[4] = {
            {at.x - 1, at.y}, {at.x + 1, at.y}, {at.x, at.y - 1}, {at.x, at.y + 1}};
        for (const GridPoint q : around) {
            if (onPath(q, place + 1)) {
                const int more = turned(q);
                path.push_back(q);
                self(self, bends + more);
                path.pop_back();
            }
        }
    };
    walk(walk, 0);
    return paths > limit ? -1 : fewest;
}

// Checks one record of RouteConnection(s, t, method, fewestBends) against a textbook
// breadth-first search over `trackBefore`, what TrackGrid held before the call, and
// `trackAfter`, what it held after. Returns the length of the shortest path (-1 when there is
// none, 0 when the connection spread no wave).
inline int CheckMethodRecord(const RoutingRecord& record, const RoutingGrid& trackBefore,
                             const RoutingGrid& trackAfter, const NodeSlots& nodes, int s, int t,
                             RoutingMethod method) {
    const int w = trackBefore.Width();
    const int h = trackBefore.Height();
    const GridPoint source = nodes[static_cast<size_t>(s)];
    const GridPoint target = nodes[static_cast<size_t>(t)];
    SCOPED_TRACE(std::string(MethodName(method)) + " connection " + std::to_string(s) + " " +
                 ToString(source) + " -> " + std::to_string(t) + " " + ToString(target));
    EXPECT_EQ(record.kind, RoutingRecord::Kind::Route);
    EXPECT_EQ(record.pair, (RoutePair{s, t}));
    EXPECT_EQ(record.source, source);
    EXPECT_EQ(record.target, target);

    if (!IsOnBoard(source, w, h) || !IsOnBoard(target, w, h) || source == target) {
        EXPECT_EQ(record.Routed(), source == target && IsOnBoard(source, w, h));
        EXPECT_FALSE(record.waveSpread);
        EXPECT_TRUE(record.steps.empty());
        EXPECT_EQ(WaveReached(record), 0);
        EXPECT_EQ(trackAfter.cells(), trackBefore.cells());
        return 0;
    }

    const Distances fromSource = DistancesFrom(trackBefore, source);
    // The distances from the target matter to the two-sided wave alone.
    const Distances fromTarget =
        method == RoutingMethod::TwoSided ? DistancesFrom(trackBefore, target) : Distances{};
    const int length = ShortestLength(trackBefore, fromSource, source, target);
    EXPECT_TRUE(record.waveSpread);

    // Every crossing of the wave is a free one, labelled once.
    RoutingGrid seen(w, h);
    for (const GridPoint p : record.wave.crossings) {
        // Plain checks in the loops over crossings: an assertion a crossing costs much in a
        // debug build with sanitizers.
        if (!IsOnBoard(p, w, h) || trackBefore.at(p) != CellFree || p == source || p == target) {
            ADD_FAILURE() << "the wave labelled " << p;
            return 0;
        }
        if (seen.at(p) != CellFree) {
            ADD_FAILURE() << p << " labelled twice";
        }
        seen.at(p) = CellTaken;
    }
    EXPECT_EQ(record.wave.ringEnd.size(), record.wave.labels.size());
    EXPECT_EQ(record.wave.ringEnd.size(), record.wave.sides.size());

    // The labels of every method, against the distances of the textbook search.
    const int straight = std::abs(source.x - target.x) + std::abs(source.y - target.y);
    int sideRings[2] = {0, 0};
    for (int k = 1; k <= record.wave.Count(); ++k) {
        const int label = record.wave.Label(k);
        const int side = record.wave.Side(k);
        EXPECT_FALSE(record.wave.Ring(k).empty()) << "ring " << k << " is empty";
        EXPECT_EQ(side, method == RoutingMethod::TwoSided ? side : 0);
        EXPECT_TRUE(side == 0 || side == 1);
        if (method == RoutingMethod::Lee) {
            EXPECT_EQ(label, k);
        } else if (method == RoutingMethod::Akers) {
            EXPECT_EQ(label, AkersMark(k));
        }
        for (const GridPoint p : record.wave.Ring(k)) {
            // The distance from the source (Lee, Akers), from the ring's own end (two-sided),
            // and the detour number (Hadlock), all from the textbook search.
            int expected = k;
            int found = fromSource.at(p);
            if (method == RoutingMethod::TwoSided) {
                expected = label;
                found = (side == 0 ? fromSource : fromTarget).at(p);
            } else if (method == RoutingMethod::Hadlock) {
                const int toTarget = std::abs(p.x - target.x) + std::abs(p.y - target.y);
                expected = 2 * label;
                found = fromSource.at(p) + toTarget - straight;
            }
            if (found != expected) {
                ADD_FAILURE() << "ring " << k << " (label " << label << ", side " << side
                              << ") holds " << p << ", which the textbook search puts at " << found
                              << " instead of " << expected;
            }
        }
        if (method == RoutingMethod::TwoSided) {
            // Each side numbers its own rings 1, 2, 3, ...; the sides take turns, the source's
            // first.
            EXPECT_EQ(label, ++sideRings[side]) << "ring " << k;
            if (k > 1 && k < record.wave.Count()) {
                EXPECT_NE(side, record.wave.Side(k - 1)) << "ring " << k;
            }
        } else if (method == RoutingMethod::Hadlock) {
            EXPECT_TRUE(k == 1 || label > record.wave.Label(k - 1)) << "ring " << k;
        }
        // Row by row within a ring.
        const auto ring = record.wave.Ring(k);
        for (size_t i = 1; i < ring.size(); ++i) {
            if (!(ring[i - 1].y < ring[i].y ||
                  (ring[i - 1].y == ring[i].y && ring[i - 1].x < ring[i].x))) {
                ADD_FAILURE() << "ring " << k << " out of row order at " << ring[i];
            }
        }
    }
    // Lee's wave and Akers' marking reach every crossing a free path reaches.
    if (method == RoutingMethod::Lee || method == RoutingMethod::Akers) {
        size_t reachable = 0;
        for (const int d : fromSource.values) {
            reachable += d > 0 ? 1 : 0;
        }
        EXPECT_EQ(record.wave.crossings.size(), reachable);
    }

    if (length < 0) {
        EXPECT_FALSE(record.Routed());
        EXPECT_EQ(record.reason, FailureReason::WalledOff);
        EXPECT_EQ(record.reasonNode, t);
        EXPECT_EQ(record.stoppedAt, target);
        EXPECT_TRUE(record.steps.empty());
        EXPECT_TRUE(record.taken.empty());
        EXPECT_EQ(record.targetRing, 0);
        EXPECT_EQ(WaveReached(record), static_cast<int>(record.wave.crossings.size()));
        EXPECT_EQ(trackAfter.cells(), trackBefore.cells()) << "a failed connection took a crossing";
        return -1;
    }

    EXPECT_TRUE(record.Routed());
    EXPECT_EQ(record.reason, FailureReason::None);
    if (record.steps.size() != static_cast<size_t>(length)) {
        ADD_FAILURE() << "the trace has " << record.steps.size() << " steps, the shortest path "
                      << length;
        return length;
    }
    // The steps run from the target to the source over free crossings, one neighbour at a time,
    // and take exactly what they step onto.
    RoutingGrid expectedTrack = trackBefore;
    GridPoint current = target;
    std::vector<GridPoint> taken;
    for (size_t k = 0; k < record.steps.size(); ++k) {
        const TraceStep step = record.steps[k];
        if (step.from != current || !AreGridNeighbours(step.from, step.to)) {
            ADD_FAILURE() << "step " << k << " from " << step.from << " to " << step.to
                          << " does not go on from " << current;
        }
        if (k + 1 < record.steps.size() &&
            !(IsOnBoard(step.to, w, h) && expectedTrack.at(step.to) == CellFree)) {
            ADD_FAILURE() << "step " << k << " onto " << step.to << ", which is not free";
        }
        if (IsOnBoard(step.to, w, h)) {
            expectedTrack.at(step.to) = CellTaken;
        }
        taken.push_back(step.to);
        current = step.to;
    }
    EXPECT_EQ(current, source);
    EXPECT_EQ(record.taken, taken);
    EXPECT_EQ(trackAfter.cells(), expectedTrack.cells());

    // What the view shows of a routed connection.
    if (method == RoutingMethod::Lee || method == RoutingMethod::Akers) {
        EXPECT_EQ(record.targetRing, length - 1);
        int shown = 0;
        for (const int d : fromSource.values) {
            shown += (d >= 1 && d <= length - 1) ? 1 : 0;
        }
        EXPECT_EQ(WaveReached(record), shown);
    } else {
        EXPECT_EQ(record.targetRing, record.wave.Count());
        EXPECT_EQ(WaveReached(record), static_cast<int>(record.wave.crossings.size()));
    }
    return length;
}

// Replays a run's records on the grids as PrepareGrids makes them and checks that they fit: a
// route steps only over crossings free at that moment and takes them, a rip-up gives back
// exactly the crossings its connection's last trace took (less the nodes) while that trace is
// down, and the rounds never go back.
inline void CheckReplay(const BoardToRoute& board, const std::vector<RoutingRecord>& records) {
    RoutingGrid track(board.width, board.height);
    RoutingGrid nodes(board.width, board.height);
    for (int k = 0; k < board.nodeCount; ++k) {
        if (IsOnBoard(board.nodes[static_cast<size_t>(k)], board.width, board.height)) {
            track.at(board.nodes[static_cast<size_t>(k)]) = CellTaken;
            nodes.at(board.nodes[static_cast<size_t>(k)]) = CellTaken;
        }
    }
    struct Down {
        RoutePair pair;
        std::vector<GridPoint> crossings;
    };
    std::vector<Down> down;  // the traces lying on the board
    int round = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        const RoutingRecord& record = records[i];
        SCOPED_TRACE("record " + std::to_string(i));
        EXPECT_GE(record.round, round) << "rounds go back";
        round = record.round;
        const auto same = std::find_if(down.begin(), down.end(),
                                       [&](const Down& d) { return d.pair == record.pair; });
        if (record.kind == RoutingRecord::Kind::RipUp) {
            ASSERT_NE(same, down.end()) << "a rip-up of a trace that is not down";
            EXPECT_EQ(record.released, same->crossings);
            EXPECT_TRUE(record.steps.empty());
            EXPECT_FALSE(record.waveSpread);
            for (const GridPoint p : record.released) {
                track.at(p) = CellFree;
            }
            down.erase(same);
            continue;
        }
        EXPECT_EQ(same, down.end()) << "a connection routed again while its trace is down";
        if (record.waveSpread) {
            // The crossings the replay holds free are those the router had free: a routed
            // connection is a shortest path over them, a walled-off one has none.
            const Distances fromSource = DistancesFrom(track, record.source);
            const int length = ShortestLength(track, fromSource, record.source, record.target);
            EXPECT_EQ(record.Routed() ? static_cast<int>(record.steps.size()) : -1, length)
                << "connection " << record.pair.first << "-" << record.pair.second;
        }
        if (!record.Routed()) {
            continue;
        }
        Down trace{record.pair, {}};
        for (const GridPoint p : record.taken) {
            if (nodes.at(p) == CellTaken) {
                continue;
            }
            if (track.at(p) != CellFree) {
                ADD_FAILURE() << "the trace steps onto a taken crossing " << p;
            }
            track.at(p) = CellTaken;
            trace.crossings.push_back(p);
        }
        down.push_back(trace);
    }
}

inline int RoutedCount(const std::vector<RoutingRecord>& records) {
    int routed = 0;
    for (const size_t k : FinalConnections(records)) {
        routed += records[k].Routed() ? 1 : 0;
    }
    return routed;
}

}  // namespace wt
