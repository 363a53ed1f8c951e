/*
 * Routes connections on boards worked out by hand and on a few large ones, and checks the
 * outcomes, the recorded events and the grids left behind. A RecordedRouter writes its steps and
 * failures into a RecordedRun, which the tests compare with lists built from Walk, Step and
 * Failed; a trace runs from the target t back to the source s. PrepareGrids must come before a
 * connection can route, and the traces then stay in the track grid, so the order of the
 * connections matters. On the large boards CheckAgainstBfs also judges the result, from a copy of
 * the track grid taken before the connection.
 */
#include "core/wave_router.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "wave_router_test_support.h"

namespace wt {
namespace {

// The unit steps of a trace that runs straight from each corner to the next.
std::vector<TraceEvent> Walk(std::initializer_list<GridPoint> corners) {
    // Neighbouring corners should share a row or a column. The corners (3,3), (1,3), (1,1) give
    // four steps: to (2,3), (1,3), (1,2) and (1,1). Two equal corners in a row add nothing.
    std::vector<TraceEvent> steps;
    const std::vector<GridPoint> points(corners);
    for (size_t k = 1; k < points.size(); ++k) {
        GridPoint at = points[k - 1];
        const GridPoint end = points[k];
        while (at != end) {
            GridPoint next = at;
            // Changes one coordinate at a time, x before y, so that each event is a step between
            // neighbouring crossings.
            if (next.x != end.x) {
                next.x += end.x > next.x ? 1 : -1;
            } else {
                next.y += end.y > next.y ? 1 : -1;
            }
            steps.push_back(Step(at, next));
            at = next;
        }
    }
    return steps;
}

// Slots after the placed nodes keep their initial value. The list must not be longer than the
// slots, since std::copy does not check the room.
NodeSlots ToSlots(const std::vector<GridPoint>& placed) {
    NodeSlots nodes{};
    std::copy(placed.begin(), placed.end(), nodes.begin());
    return nodes;
}

// What TrackGrid holds right after PrepareGrids: the nodes among the first n that lie on the
// board, nothing else.
std::vector<int32_t> PreparedTrack(int w, int h, const NodeSlots& nodes, int n) {
    RoutingGrid grid(w, h);
    for (int k = 0; k < n; ++k) {
        // A node such as (10,10) on a 3 x 3 board has no cell in the grid, so it must be skipped
        // before at() is called.
        if (IsOnBoard(nodes[k], w, h)) {
            grid.at(nodes[k]) = CellTaken;
        }
    }
    return grid.cells();
}

// One board with the connections routed on it one after the other on the same grids, so an early
// trace can block or divert a later one.
struct RouterCase {
    const char* name;
    int width;
    int height;
    std::vector<GridPoint> nodes;  // slot k holds node k + 1
    // May be smaller than nodes.size(): one case places four nodes but passes 2, and the other two
    // must then not block anything.
    int n;
    std::vector<std::pair<int, int>> connections;  // (s, t), 0-based, routed in this order
    // One outcome for each connection, in the same order.
    std::vector<RouteOutcome> outcomes;
    std::vector<TraceEvent> events;  // every step and failure of the run, in order
};

constexpr RouteOutcome Routed = RouteOutcome::Routed;
// Not called Failed, because that name already builds the failure events in the table below.
constexpr RouteOutcome Fails = RouteOutcome::Failed;

// The router cases: the worked examples of the wave method and its edge cases.
// clang-format off
const RouterCase RouterCases[] = {
    {"3 x 3 example", 3, 3, {{1, 1}, {3, 3}}, 2, {{0, 1}}, {Routed},
     Walk({{3, 3}, {1, 3}, {1, 1}})},
    {"empty 15 x 15 board, corner to corner", 15, 15, {{1, 1}, {15, 15}}, 2, {{0, 1}}, {Routed},
     Walk({{15, 15}, {1, 15}, {1, 1}})},
    {"two shortest paths, above and below a node: the trace takes the upper one", 3, 3,
     {{1, 2}, {3, 2}, {2, 2}}, 3, {{0, 1}}, {Routed}, Walk({{3, 2}, {3, 1}, {1, 1}, {1, 2}})},
    {"adjacent nodes: one step onto the source", 3, 3, {{1, 1}, {2, 1}}, 2, {{0, 1}}, {Routed},
     {Step({2, 1}, {1, 1})}},
    {"pocket next to the target: routed from the smallest wave number", 3, 3,
     {{1, 1}, {3, 2}, {2, 3}}, 3, {{0, 1}}, {Routed}, Walk({{3, 2}, {1, 2}, {1, 1}})},
    {"pocket next to a target beside the source", 3, 3, {{1, 2}, {2, 2}, {3, 1}, {3, 3}}, 4,
     {{0, 1}}, {Routed}, {Step({2, 2}, {1, 2})}},
    {"source walled in by the target and another node: one step onto the source", 3, 3,
     {{1, 1}, {2, 1}, {1, 2}}, 3, {{0, 1}}, {Routed}, {Step({2, 1}, {1, 1})}},
    {"walled-in target fails at once", 3, 3, {{1, 1}, {3, 3}, {2, 3}, {3, 2}}, 4, {{0, 1}},
     {Fails}, {Failed({3, 3}, 0, 1)}},
    {"walled-in source fails at once", 3, 3, {{1, 1}, {2, 1}, {1, 2}, {3, 3}}, 4, {{0, 3}},
     {Fails}, {Failed({3, 3}, 0, 3)}},
    {"nodes beyond n do not wall in", 3, 3, {{1, 1}, {3, 3}, {2, 3}, {3, 2}}, 2, {{0, 1}},
     {Routed}, Walk({{3, 3}, {1, 3}, {1, 1}})},
    {"two nodes on one crossing", 3, 3, {{2, 2}, {2, 2}}, 2, {{0, 1}}, {Routed}, {}},
    {"target not placed", 3, 3, {{1, 1}, {0, 0}}, 2, {{0, 1}}, {Fails}, {Failed({0, 0}, 0, 1)}},
    {"source not placed", 3, 3, {{0, 0}, {3, 3}}, 2, {{0, 1}}, {Fails}, {Failed({3, 3}, 0, 1)}},
    {"target beyond a board that shrank", 3, 3, {{1, 1}, {10, 10}}, 2, {{0, 1}}, {Fails},
     {Failed({10, 10}, 0, 1)}},
    {"source beyond a board that shrank", 3, 3, {{10, 10}, {3, 3}}, 2, {{0, 1}}, {Fails},
     {Failed({3, 3}, 0, 1)}},
    {"nodes just past the edges", 3, 2, {{4, 1}, {1, 3}, {4, 3}, {2, 2}}, 4,
     {{0, 3}, {3, 1}, {2, 3}, {0, 2}}, {Fails, Fails, Fails, Fails},
     {Failed({2, 2}, 0, 3), Failed({1, 3}, 3, 1), Failed({2, 2}, 2, 3), Failed({4, 3}, 0, 2)}},
    {"both nodes on one crossing off the board", 3, 3, {{10, 10}, {10, 10}}, 2, {{0, 1}}, {Fails},
     {Failed({10, 10}, 0, 1)}},
    {"a routed trace makes a later connection go around", 4, 4, {{2, 1}, {2, 3}, {1, 2}, {3, 2}},
     4, {{0, 1}, {2, 3}}, {Routed, Routed},
     [] {
         // The first trace takes column 2 from row 1 to row 3. Nodes 3 and 4, at (1,2) and (3,2),
         // are two apart, but only row 4 is still open between them, so the second trace needs six
         // steps. Both walks are joined because a case holds the events of its whole run in one
         // list.
         std::vector<TraceEvent> events = Walk({{2, 3}, {2, 1}});
         const std::vector<TraceEvent> second = Walk({{3, 2}, {3, 4}, {1, 4}, {1, 2}});
         events.insert(events.end(), second.begin(), second.end());
         return events;
     }()},
    {"a routed trace closes off a later connection", 3, 3, {{2, 1}, {2, 3}, {1, 2}, {3, 2}}, 4,
     {{0, 1}, {2, 3}}, {Routed, Fails}, {Step({2, 3}, {2, 2}), Step({2, 2}, {2, 1}),
                                         Failed({3, 2}, 2, 3)}},
    {"a failed connection takes nothing; the next one routes", 3, 3,
     {{1, 1}, {3, 3}, {2, 3}, {3, 2}, {3, 1}}, 5, {{0, 1}, {0, 4}, {3, 2}}, {Fails, Routed, Routed},
     {Failed({3, 3}, 0, 1), Step({3, 1}, {2, 1}), Step({2, 1}, {1, 1}), Step({2, 3}, {2, 2}),
      Step({2, 2}, {3, 2})}},
};
// clang-format on

TEST(WaveRouter, WorkedExamples) {
    for (const RouterCase& c : RouterCases) {
        SCOPED_TRACE(c.name);
        const NodeSlots nodes = ToSlots(c.nodes);
        // Declared before the router, which writes into it, so that it also outlives the router.
        RecordedRun recorded;
        RecordedRouter router(recorded);

        router.PrepareGrids(c.width, c.height, nodes, c.n);
        ASSERT_TRUE(router.HasGrids());
        ASSERT_EQ(router.TrackGrid().Width(), c.width);
        ASSERT_EQ(router.TrackGrid().Height(), c.height);
        // The grid has one extra cell on each side of the board: 3 x 3 crossings make 5 x 5 = 25
        // cells.
        ASSERT_EQ(router.TrackGrid().cells().size(),
                  static_cast<size_t>((c.width + 2) * (c.height + 2)));
        // Kept for the replay below, which starts from the nodes and adds the recorded steps.
        std::vector<int32_t> expectedTrack = PreparedTrack(c.width, c.height, nodes, c.n);
        EXPECT_EQ(router.TrackGrid().cells(), expectedTrack);

        std::vector<RouteOutcome> outcomes;
        for (const auto& [s, t] : c.connections) {
            outcomes.push_back(router.RouteConnection(s, t));
        }
        EXPECT_EQ(outcomes, c.outcomes);
        // Compares one list for all connections, so the order within a trace and the order of the
        // traces both count.
        EXPECT_EQ(recorded.events, c.events);

        // Every step's crossing is free when the step is recorded (except the source, a node) and
        // taken afterwards; nothing else is taken.
        ASSERT_EQ(recorded.trackAtStep.size(),
                  static_cast<size_t>(std::count_if(recorded.events.begin(), recorded.events.end(),
                                                    [](const TraceEvent& event) {
                                                        return event.kind == TraceEvent::Kind::Step;
                                                    })));
        // trackAtStep has an entry for each step and none for a failure, so it needs an index of
        // its own that moves on only at steps.
        size_t stepIndex = 0;
        // Replays the run on a second grid: first the nodes, then the end of each step. If the
        // router took a crossing without recording it, the two grids differ at the end.
        RoutingGrid taken(c.width, c.height);
        taken.cells() = expectedTrack;
        for (const TraceEvent& event : recorded.events) {
            if (event.kind != TraceEvent::Kind::Step) {
                continue;
            }
            // Searches the first n nodes only, since those after them were not marked in the track
            // grid.
            const bool ontoNode = std::find(c.nodes.begin(), c.nodes.begin() + c.n, event.to) !=
                                  c.nodes.begin() + c.n;
            // In the 3 x 3 example the values are free, free, free, taken: the fourth step ends on
            // the source (1,1), which was marked as a node from the start.
            EXPECT_EQ(recorded.trackAtStep[stepIndex++], ontoNode ? CellTaken : CellFree)
                << "step " << event.from << " -> " << event.to;
            // Marking the end is enough. A step begins at the target, which is a node, or where
            // the step before it ended.
            taken.at(event.to) = CellTaken;
        }
        EXPECT_EQ(router.TrackGrid().cells(), taken.cells());

        router.ReleaseGrids();
        EXPECT_FALSE(router.HasGrids());
    }
}

// Looks at the two grids after a single connection, which the cases above do not do for the wave
// grid.
TEST(WaveRouter, ThreeByThreeExampleWaveAndTrack) {
    RecordedRun recorded;
    RecordedRouter router(recorded);
    router.PrepareGrids(3, 3, ToSlots({{1, 1}, {3, 3}}), 2);
    ASSERT_EQ(router.RouteConnection(0, 1), RouteOutcome::Routed);

    // One-letter names keep the grids below readable as pictures of the board.
    const int32_t B = CellBorder;
    const int32_t T = CellTaken;
    // Row first: rows y = 0 to 4, each of columns x = 0 to 4.
    const std::vector<int32_t> expectedWave = {
        B, B, B, B, B,  //
        B, T, 2, 3, B,  //
        B, 2, 3, 4, B,  //
        B, 3, 4, T, B,  //
        B, B, B, B, B,  //
    };
    // A free crossing holds its distance from the source plus 1: (2,1) is one step away and holds
    // 2, (3,2) is three steps away and holds 4. The two nodes keep their mark, the target
    // included, so the trace has to start from the target's neighbours.
    EXPECT_EQ(router.WaveGrid().cells(), expectedWave);
    // at() takes x before y, while the cells lie row by row, five to a row: (3,2) is cell 2 * 5 +
    // 3 = 13.
    EXPECT_EQ(router.WaveGrid().at(2, 1), 2);
    EXPECT_EQ(router.WaveGrid().at(3, 2), 4);

    // The trace added (2,3), (1,3) and (1,2) to the two nodes. Unlike the wave grid, the track
    // grid has plain free cells around the board and no border marks.
    const std::vector<int32_t> expectedTrack = {
        0, 0, 0, 0, 0,  //
        0, T, 0, 0, 0,  //
        0, T, 0, 0, 0,  //
        0, T, T, T, 0,  //
        0, 0, 0, 0, 0,  //
    };
    EXPECT_EQ(router.TrackGrid().cells(), expectedTrack);
}

// Pins both ends of the range: WaveStart is the lowest number checked, CellTaken - 1 still counts,
// and CellTaken itself does not. A number that reached the marks could not be told from a taken
// crossing.
TEST(WaveRouter, WaveNumbersLieBelowTheMarks) {
    EXPECT_TRUE(IsWaveNumber(WaveStart));
    EXPECT_FALSE(IsWaveNumber(CellFree));
    EXPECT_FALSE(IsWaveNumber(CellTaken));
    EXPECT_FALSE(IsWaveNumber(CellBorder));
    EXPECT_TRUE(IsWaveNumber(CellTaken - 1));
}

// Six walls of traces across a 64 x 64 board leave one winding free path from corner to corner,
// far longer than 5 x 64 - 1 passes of a spread of fixed length would reach.
TEST(WaveRouter, LongSnakeOnABigBoardRoutes) {
    constexpr int Side = 64;
    NodeSlots nodes{};
    std::vector<std::pair<int, int>> walls;
    for (int wall = 0; wall < 6; ++wall) {
        // The walls stand in columns 9, 18 and so on to 54. Even ones run from row 1 to row 63 and
        // leave row 64 open, odd ones run from row 2 to row 64 and leave row 1 open, so the free
        // path must cross the board's height between one gap and the next.
        const int column = 9 * (wall + 1);
        const bool gapBelow = wall % 2 == 0;
        nodes[2 * wall] = GridPoint{column, gapBelow ? 1 : 2};
        nodes[2 * wall + 1] = GridPoint{column, gapBelow ? Side - 1 : Side};
        walls.emplace_back(2 * wall, 2 * wall + 1);
    }
    // Walls use slots 0 to 11, two each; the two corners to be joined take the next two, which
    // makes 14 nodes.
    nodes[12] = GridPoint{1, 1};
    nodes[13] = GridPoint{Side, Side};

    RecordedRun recorded;
    RecordedRouter router(recorded);
    router.PrepareGrids(Side, Side, nodes, 14);
    for (const auto& [s, t] : walls) {
        SCOPED_TRACE("wall " + std::to_string(s / 2));
        recorded.events.clear();
        // Must be a copy, because RouteConnection marks its trace in the router's own grid.
        const RoutingGrid before = router.TrackGrid();
        const RouteOutcome outcome = router.RouteConnection(s, t);
        EXPECT_EQ(outcome, RouteOutcome::Routed);
        // The ends of a wall are 62 rows apart, so 62 steps is the shortest way and can only be
        // the straight line. A bent wall could close the gap or open another one.
        EXPECT_EQ(recorded.events.size(), static_cast<size_t>(Side - 2));
        CheckAgainstBfs(router, before, s, t, outcome, recorded.events);
    }

    // Drops the last wall's steps, so that the count below is that of the long path alone.
    recorded.events.clear();
    const RoutingGrid before = router.TrackGrid();
    const RouteOutcome outcome = router.RouteConnection(12, 13);
    EXPECT_EQ(outcome, RouteOutcome::Routed);
    // The shortest path goes the full height seven times, 7 * 63 = 441 steps, and 63 steps across:
    // 504 in all, against the limit of 319 here.
    EXPECT_GT(recorded.events.size(), static_cast<size_t>(5 * Side - 1));
    const auto& waveCells = router.WaveGrid().cells();
    int32_t highest = 0;
    for (const int32_t value : waveCells) {
        // Taken and border cells hold marks above the wave numbers, so they are left out or the
        // maximum would be one of them.
        if (IsWaveNumber(value)) {
            highest = std::max(highest, value);
        }
    }
    EXPECT_GT(highest, 100);
    CheckAgainstBfs(router, before, 12, 13, outcome, recorded.events);
}

// The trace has 2 * 255 = 510 steps. Many paths are equally short here, so the exact list also
// pins which one is chosen: left along the bottom row, then up the first column.
TEST(WaveRouter, EmptyBigBoardCornerToCorner) {
    constexpr int Side = 256;
    RecordedRun recorded;
    RecordedRouter router(recorded);
    router.PrepareGrids(Side, Side, ToSlots({{1, 1}, {Side, Side}}), 2);
    const RoutingGrid before = router.TrackGrid();
    const RouteOutcome outcome = router.RouteConnection(0, 1);
    EXPECT_EQ(outcome, RouteOutcome::Routed);
    EXPECT_EQ(recorded.events, Walk({{Side, Side}, {1, Side}, {1, 1}}));
    CheckAgainstBfs(router, before, 0, 1, outcome, recorded.events);
}

TEST(WaveRouter, GridsOfTheBoardAtPreparation) {
    RecordedRun recorded;
    RecordedRouter router(recorded);
    // Before the first preparation there is no board, so even (1,1) does not lie on it.
    EXPECT_FALSE(router.HasGrids());
    EXPECT_FALSE(router.IsOnGridBoard({1, 1}));

    // Prepared on 15 x 15, then again on a board that shrank to 3 x 3: nodes placed on the
    // larger board mark nothing on the smaller one.
    const NodeSlots nodes = ToSlots({{10, 10}, {2, 2}, {15, 15}, {3, 3}});
    router.PrepareGrids(15, 15, nodes, 4);
    EXPECT_EQ(router.TrackGrid().at(10, 10), CellTaken);
    EXPECT_TRUE(router.IsOnGridBoard({15, 15}));
    router.ReleaseGrids();

    router.PrepareGrids(3, 3, nodes, 4);
    EXPECT_TRUE(router.IsOnGridBoard({3, 3}));
    EXPECT_FALSE(router.IsOnGridBoard({4, 3}));
    EXPECT_FALSE(router.IsOnGridBoard({0, 1}));
    // Of the four nodes only (2,2) and (3,3) fit on the small board, and the mark at (10,10) from
    // the larger one must be gone.
    EXPECT_EQ(router.TrackGrid().cells(), PreparedTrack(3, 3, nodes, 4));
    // The nodes are kept as given, those beyond the edge included; only their marks are left out.
    EXPECT_EQ(router.Nodes(), nodes);
    // The source (10,10) is off the board in this connection and the target (15,15) in the next;
    // the third has both ends on it.
    EXPECT_EQ(router.RouteConnection(0, 1), RouteOutcome::Failed);
    EXPECT_EQ(router.RouteConnection(1, 2), RouteOutcome::Failed);
    EXPECT_EQ(router.RouteConnection(1, 3), RouteOutcome::Routed);
    // A failure names the position of the target, even where the source is at fault or the target
    // lies off the board, as (15,15) does.
    EXPECT_EQ(recorded.events,
              (std::vector<TraceEvent>{Failed({2, 2}, 0, 1), Failed({15, 15}, 1, 2),
                                       Step({3, 3}, {2, 3}), Step({2, 3}, {2, 2})}));
    router.ReleaseGrids();
    EXPECT_FALSE(router.HasGrids());
    // Releasing empties both grids, not just the flag that HasGrids reports.
    EXPECT_TRUE(router.TrackGrid().cells().empty());
    EXPECT_TRUE(router.WaveGrid().cells().empty());
}

TEST(WaveRouter, ConnectionWithoutGridsFails) {
    RecordedRun recorded;
    RecordedRouter router(recorded);
    // No nodes have been given yet, so the failure is recorded at (0,0).
    EXPECT_EQ(router.RouteConnection(0, 1), RouteOutcome::Failed);
    router.PrepareGrids(3, 3, ToSlots({{1, 1}, {3, 3}}), 2);
    router.ReleaseGrids();
    // Releasing drops the grids but not the nodes: this failure is recorded at (3,3), the place of
    // node 2.
    EXPECT_EQ(router.RouteConnection(0, 1), RouteOutcome::Failed);
    EXPECT_EQ(recorded.events,
              (std::vector<TraceEvent>{Failed({0, 0}, 0, 1), Failed({3, 3}, 0, 1)}));
}

TEST(WaveRouter, NodeIndicesOutsideTheSlotsFail) {
    RecordedRun recorded;
    RecordedRouter router(recorded);
    router.PrepareGrids(3, 3, ToSlots({{1, 1}, {3, 3}}), 2);
    // The source index is bad but the target is a real node, so the failure still names (3,3). In
    // the next call the target index is one past the last slot; there is no position to look up
    // and (0,0) is recorded.
    EXPECT_EQ(router.RouteConnection(-1, 1), RouteOutcome::Failed);
    EXPECT_EQ(router.RouteConnection(0, MaxNodes), RouteOutcome::Failed);
    EXPECT_EQ(recorded.events,
              (std::vector<TraceEvent>{Failed({3, 3}, -1, 1), Failed({0, 0}, 0, MaxNodes)}));
    // A failed connection must leave the track as it was prepared.
    EXPECT_EQ(router.TrackGrid().cells(), PreparedTrack(3, 3, ToSlots({{1, 1}, {3, 3}}), 2));
}

// The second run must give the same trace as the first. Had the first trace stayed in the grid,
// (2,3) would be taken and the second would have to leave the target through (3,2).
TEST(WaveRouter, EveryRunStartsFromTheNodesAlone) {
    RecordedRun recorded;
    RecordedRouter router(recorded);
    const NodeSlots nodes = ToSlots({{1, 1}, {3, 3}});
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1));
        recorded.events.clear();
        router.PrepareGrids(3, 3, nodes, 2);
        EXPECT_EQ(router.TrackGrid().cells(), PreparedTrack(3, 3, nodes, 2));
        EXPECT_EQ(router.RouteConnection(0, 1), RouteOutcome::Routed);
        EXPECT_EQ(recorded.events, Walk({{3, 3}, {1, 3}, {1, 1}}));
        router.ReleaseGrids();
    }
}

TEST(WaveRouter, SmallestBoards) {
    // 2 x 2: every crossing is a corner of the board.
    RecordedRun recorded;
    RecordedRouter router(recorded);
    router.PrepareGrids(2, 2, ToSlots({{1, 1}, {2, 2}, {2, 1}}), 3);
    // This trace takes (1,2), the last free crossing of the board. The next connection still
    // routes, because its nodes (2,1) and (2,2) are neighbours and need no free crossing between
    // them.
    EXPECT_EQ(router.RouteConnection(0, 1), RouteOutcome::Routed);
    EXPECT_EQ(router.RouteConnection(2, 1), RouteOutcome::Routed);
    EXPECT_EQ(recorded.events, (std::vector<TraceEvent>{Step({2, 2}, {1, 2}), Step({1, 2}, {1, 1}),
                                                        Step({2, 2}, {2, 1})}));
    router.ReleaseGrids();

    // A one-crossing-wide board is no board of the program, but the router copes with it.
    recorded.events.clear();
    // Each crossing has the border on its left and on its right, so the trace can only go straight
    // up, in three steps.
    router.PrepareGrids(1, 4, ToSlots({{1, 1}, {1, 4}}), 2);
    EXPECT_EQ(router.RouteConnection(0, 1), RouteOutcome::Routed);
    EXPECT_EQ(recorded.events, Walk({{1, 4}, {1, 1}}));
}

}  // namespace
}  // namespace wt
