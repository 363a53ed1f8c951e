// Benchmarks of the methods of routing side by side, and of rip-up and reroute: the crossings
// each method's wave reaches (as WaveReached counts them for the wave view) and its time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/board_model.h"
#include "core/board_routing.h"
#include "core/record_measures.h"
#include "core/rip_up_reroute.h"
#include "core/routing_choice.h"
#include "core/wave_router.h"

namespace {

using wt::GridPoint;
using wt::RoutingMethod;

double PerIteration(const benchmark::State& state, int64_t total) {
    return static_cast<double>(total) /
           static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}

void BoardSides(benchmark::internal::Benchmark* b) {
    b->Arg(15)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);
}

// One connection across an empty board. Each connection takes the crossings of its trace, so
// every timed connection gets freshly prepared grids, prepared with the clock paused, in batches
// on small boards.
void OneConnection(benchmark::State& state, RoutingMethod method, GridPoint source,
                   GridPoint target, bool fewestBends = false) {
    const int side = static_cast<int>(state.range(0));
    const int batch = side <= 64 ? 32 : 1;
    wt::NodeSlots nodes{};
    nodes[0] = source;
    nodes[1] = target;
    std::vector<std::unique_ptr<wt::WaveRouter>> routers;
    for (int k = 0; k < batch; ++k) {
        routers.push_back(std::make_unique<wt::WaveRouter>());
    }
    int64_t reached = 0;
    int64_t failed = 0;
    while (state.KeepRunningBatch(batch)) {
        state.PauseTiming();
        for (auto& router : routers) {
            router->PrepareGrids(side, side, nodes, 2);
        }
        state.ResumeTiming();
        for (auto& router : routers) {
            const wt::RoutingRecord record = router->RouteConnection(0, 1, method, fewestBends);
            reached += wt::WaveReached(record);
            failed += record.Routed() ? 0 : 1;
        }
    }
    if (failed != 0) {
        state.SkipWithError("corner to corner was not routed");
    }
    state.counters["reached"] = PerIteration(state, reached);
}

// From corner (1, 1) to corner (side, side). Each end's wave fills a triangle of the board before
// they meet, so the two-sided wave reaches as much as Lee's here.
void BM_CornerToCorner(benchmark::State& state, RoutingMethod method) {
    const int side = static_cast<int>(state.range(0));
    OneConnection(state, method, GridPoint{1, 1}, GridPoint{side, side});
}
BENCHMARK_CAPTURE(BM_CornerToCorner, Lee, RoutingMethod::Lee)->Apply(BoardSides);
BENCHMARK_CAPTURE(BM_CornerToCorner, TwoSided, RoutingMethod::TwoSided)->Apply(BoardSides);
BENCHMARK_CAPTURE(BM_CornerToCorner, Hadlock, RoutingMethod::Hadlock)->Apply(BoardSides);
BENCHMARK_CAPTURE(BM_CornerToCorner, Akers, RoutingMethod::Akers)->Apply(BoardSides);

// The same with the trace of fewest bends, whose pass over the wave's crossings comes on top.
void BM_CornerToCornerFewestBends(benchmark::State& state, RoutingMethod method) {
    const int side = static_cast<int>(state.range(0));
    OneConnection(state, method, GridPoint{1, 1}, GridPoint{side, side}, true);
}
BENCHMARK_CAPTURE(BM_CornerToCornerFewestBends, Lee, RoutingMethod::Lee)->Apply(BoardSides);

// Along the middle row, from a quarter of the side to three quarters, away from the edges.
void BM_AcrossTheMiddle(benchmark::State& state, RoutingMethod method) {
    const int side = static_cast<int>(state.range(0));
    const int row = (side + 1) / 2;
    OneConnection(state, method, GridPoint{1 + (side - 1) / 4, row},
                  GridPoint{1 + 3 * (side - 1) / 4, row});
}
BENCHMARK_CAPTURE(BM_AcrossTheMiddle, Lee, RoutingMethod::Lee)->Apply(BoardSides);
BENCHMARK_CAPTURE(BM_AcrossTheMiddle, TwoSided, RoutingMethod::TwoSided)->Apply(BoardSides);
BENCHMARK_CAPTURE(BM_AcrossTheMiddle, Hadlock, RoutingMethod::Hadlock)->Apply(BoardSides);
BENCHMARK_CAPTURE(BM_AcrossTheMiddle, Akers, RoutingMethod::Akers)->Apply(BoardSides);

// The 15 nodes of the full run on 15 x 15, spread the same way over a board of any side.
wt::NodeSlots NodesSpreadOver(int side) {
    const GridPoint on15[wt::MaxNodes] = {{1, 1},  {15, 15}, {8, 8},  {1, 15},  {15, 1},
                                          {4, 11}, {12, 4},  {6, 2},  {10, 14}, {2, 7},
                                          {14, 9}, {7, 12},  {11, 6}, {3, 4},   {13, 12}};
    wt::NodeSlots nodes{};
    for (int k = 0; k < wt::MaxNodes; ++k) {
        const auto scale = [side](int at) { return 1 + (at - 1) * (side - 1) / 14; };
        nodes[static_cast<size_t>(k)] = GridPoint{scale(on15[k].x), scale(on15[k].y)};
    }
    return nodes;
}

// The full run: 15 nodes spread over the side x side board, all 105 pairs, shortest first, each
// connection by the method. The records are read one at a time and let go, as a run with no
// window does; on the largest boards the waves of all 105 would not fit in memory at once.
void BM_FullRunAllPairs(benchmark::State& state, RoutingMethod method) {
    const int side = static_cast<int>(state.range(0));
    wt::BoardToRoute board;
    board.width = side;
    board.height = side;
    board.nodes = NodesSpreadOver(side);
    board.nodeCount = wt::MaxNodes;
    for (int i = 0; i < wt::MaxNodes; ++i) {
        for (int j = i + 1; j < wt::MaxNodes; ++j) {
            board.wanted.push_back(wt::RoutePair{i, j});
        }
    }
    int64_t reached = 0;
    int64_t routed = 0;
    int64_t length = 0;
    wt::WaveRouter router;
    for (auto _ : state) {
        const std::vector<wt::RoutePair> order =
            wt::RoutingOrderOf(board, wt::RoutingOrder::ShortestFirst);
        router.PrepareGrids(board.width, board.height, board.nodes, board.nodeCount);
        for (const wt::RoutePair pair : order) {
            const wt::RoutingRecord record =
                router.RouteConnection(pair.first, pair.second, method, false);
            reached += wt::WaveReached(record);
            routed += record.Routed() ? 1 : 0;
            length += wt::TraceLength(record);
        }
        router.ReleaseGrids();
    }
    state.counters["reached"] = PerIteration(state, reached);
    state.counters["routed"] = PerIteration(state, routed);
    state.counters["length"] = PerIteration(state, length);
}
void FullRunSides(benchmark::internal::Benchmark* b) {
    b->Arg(15)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
}
BENCHMARK_CAPTURE(BM_FullRunAllPairs, Lee, RoutingMethod::Lee)->Apply(FullRunSides);
BENCHMARK_CAPTURE(BM_FullRunAllPairs, TwoSided, RoutingMethod::TwoSided)->Apply(FullRunSides);
BENCHMARK_CAPTURE(BM_FullRunAllPairs, Hadlock, RoutingMethod::Hadlock)->Apply(FullRunSides);
BENCHMARK_CAPTURE(BM_FullRunAllPairs, Akers, RoutingMethod::Akers)->Apply(FullRunSides);

// A board drawn in text: letters are nodes (A node 0, B node 1, ...); the pairs are 0-based.
wt::BoardToRoute DrawnBoard(const std::vector<std::string>& rows,
                            std::vector<wt::RoutePair> wanted) {
    wt::BoardToRoute board;
    board.height = static_cast<int>(rows.size());
    board.width = static_cast<int>(rows.front().size());
    for (int y = 1; y <= board.height; ++y) {
        for (int x = 1; x <= board.width; ++x) {
            const char mark = rows[static_cast<size_t>(y - 1)][static_cast<size_t>(x - 1)];
            if (mark >= 'A' && mark <= 'Z') {
                board.nodes[static_cast<size_t>(mark - 'A')] = GridPoint{x, y};
                board.nodeCount = std::max(board.nodeCount, mark - 'A' + 1);
            }
        }
    }
    board.wanted = std::move(wanted);
    return board;
}

// The named boards of the core tests on which shortest first fails and another order succeeds.
void BM_RipUpNamedBoard(benchmark::State& state, std::vector<std::string> rows,
                        std::vector<wt::RoutePair> wanted) {
    const wt::BoardToRoute board = DrawnBoard(rows, std::move(wanted));
    int64_t routed = 0;
    int64_t rounds = 0;
    for (auto _ : state) {
        const wt::RipUpResult result = wt::RipUpAndReroute(board, RoutingMethod::Lee, false);
        routed += result.routed;
        rounds += result.roundsRun;
    }
    state.counters["routed"] = PerIteration(state, routed);
    state.counters["rounds"] = PerIteration(state, rounds);
}
BENCHMARK_CAPTURE(BM_RipUpNamedBoard, short_connection_walls_in_a_node, {"..BC.", "A....", "...D."},
                  {{2, 3}, {0, 2}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RipUpNamedBoard, neither_longest_first_nor_the_table,
                  {".E....", ".....A", ".D....", "..BC.."}, {{1, 3}, {0, 4}, {2, 3}, {2, 4}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RipUpNamedBoard, four_nodes_on_the_top_row,
                  {".A.C.D.", ".B.....", ".......", "......."}, {{0, 3}, {1, 2}, {0, 1}, {1, 3}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RipUpNamedBoard, three_rounds_among_nodes_in_the_way,
                  {"......A", "....C..", "...FE..", ".DG...B", ".....H."},
                  {{2, 5}, {1, 2}, {0, 6}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// 1,000 random 15 x 15 boards, made once from a fixed seed: 6 to 15 nodes on distinct crossings,
// each pair wanted with probability 0.15.
const std::vector<wt::BoardToRoute>& RandomBoards() {
    static const std::vector<wt::BoardToRoute> boards = [] {
        std::mt19937 rng(2024);
        const auto uniform = [&rng](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(rng);
        };
        std::vector<wt::BoardToRoute> made;
        for (int b = 0; b < 1000; ++b) {
            wt::BoardToRoute board;
            board.width = 15;
            board.height = 15;
            board.nodeCount = uniform(6, wt::MaxNodes);
            std::vector<GridPoint> used;
            for (int k = 0; k < board.nodeCount; ++k) {
                GridPoint p{};
                do {
                    p = GridPoint{uniform(1, 15), uniform(1, 15)};
                } while (std::find(used.begin(), used.end(), p) != used.end());
                used.push_back(p);
                board.nodes[static_cast<size_t>(k)] = p;
            }
            for (int i = 0; i < board.nodeCount; ++i) {
                for (int j = i + 1; j < board.nodeCount; ++j) {
                    if (std::bernoulli_distribution(0.15)(rng)) {
                        board.wanted.push_back(wt::RoutePair{i, j});
                    }
                }
            }
            made.push_back(std::move(board));
        }
        return made;
    }();
    return boards;
}

int RoutedOf(const std::vector<wt::RoutingRecord>& records) {
    int routed = 0;
    for (const size_t k : wt::FinalConnections(records)) {
        routed += records[k].Routed() ? 1 : 0;
    }
    return routed;
}

// Shortest first on the 1,000 boards, for the time rip-up and reroute is set against.
void BM_ShortestFirst1000Random15x15(benchmark::State& state) {
    const auto& boards = RandomBoards();
    int64_t complete = 0;
    for (auto _ : state) {
        for (const wt::BoardToRoute& board : boards) {
            const std::vector<wt::RoutingRecord> records = wt::RouteBoard(board);
            complete += RoutedOf(records) == static_cast<int>(records.size()) ? 1 : 0;
        }
    }
    state.counters["complete"] = PerIteration(state, complete);
}
BENCHMARK(BM_ShortestFirst1000Random15x15)->Unit(benchmark::kMillisecond);

// Rip-up and reroute on the same boards; `rescued` counts the boards it routes completely that
// shortest first does not.
void BM_RipUp1000Random15x15(benchmark::State& state) {
    const auto& boards = RandomBoards();
    std::vector<bool> shortestComplete;
    for (const wt::BoardToRoute& board : boards) {
        const std::vector<wt::RoutingRecord> records = wt::RouteBoard(board);
        shortestComplete.push_back(RoutedOf(records) == static_cast<int>(records.size()));
    }
    int64_t complete = 0;
    int64_t rescued = 0;
    int64_t rounds = 0;
    for (auto _ : state) {
        for (size_t b = 0; b < boards.size(); ++b) {
            const wt::RipUpResult result =
                wt::RipUpAndReroute(boards[b], RoutingMethod::Lee, false);
            const auto count =
                wt::RoutingOrderOf(boards[b], wt::RoutingOrder::ShortestFirst).size();
            const bool full = result.routed == static_cast<int>(count);
            complete += full ? 1 : 0;
            rescued += full && !shortestComplete[b] ? 1 : 0;
            rounds += result.roundsRun;
        }
    }
    const auto incomplete = std::count(shortestComplete.begin(), shortestComplete.end(), false);
    state.counters["complete"] = PerIteration(state, complete);
    state.counters["rescued"] = PerIteration(state, rescued);
    state.counters["shortest_incomplete"] = static_cast<double>(incomplete);
    state.counters["rounds"] = PerIteration(state, rounds);
}
BENCHMARK(BM_RipUp1000Random15x15)->Unit(benchmark::kMillisecond);

}  // namespace
