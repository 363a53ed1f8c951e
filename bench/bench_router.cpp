// Benchmarks of the core's routing: a full run without drawing, and the wave router next to
// boost::breadth_first_search on the same grid.

#include <benchmark/benchmark.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/breadth_first_search.hpp>
#include <boost/graph/grid_graph.hpp>
#include <boost/graph/visitors.hpp>
#include <boost/property_map/property_map.hpp>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/board_model.h"
#include "core/connection_ordering.h"
#include "core/wave_router.h"

namespace {

using wt::GridPoint;

// Reports the cells of one board per iteration: items_per_second is then cells per second, and
// time_per_cell the time one cell costs.
void ReportCells(benchmark::State& state, int64_t cells) {
    state.SetItemsProcessed(state.iterations() * cells);
    state.SetComplexityN(cells);
    state.counters["cells"] = static_cast<double>(cells);
    state.counters["time_per_cell"] = benchmark::Counter(
        static_cast<double>(cells),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// (a) A full run of the core with no drawing: 15 nodes on a 15 x 15 board, every one of the
// 105 pairs connected: ordering, grids, 105 connections (each giving its record), release.
// `readRecord` is handed every record as it comes.
template <typename ReadRecord>
void FullRun15x15AllPairs(benchmark::State& state, ReadRecord readRecord) {
    const wt::NodeSlots nodes = {{{1, 1},
                                  {15, 15},
                                  {8, 8},
                                  {1, 15},
                                  {15, 1},
                                  {4, 11},
                                  {12, 4},
                                  {6, 2},
                                  {10, 14},
                                  {2, 7},
                                  {14, 9},
                                  {7, 12},
                                  {11, 6},
                                  {3, 4},
                                  {13, 12}}};
    const wt::CellTextReader everyPair = [](int, int) { return std::string("1"); };
    wt::WaveRouter router;
    wt::RouteList list;
    int64_t routed = 0;
    for (auto _ : state) {
        wt::OrderConnections(list, wt::MaxNodes, nodes, everyPair);
        router.PrepareGrids(15, 15, nodes, wt::MaxNodes);
        for (int k = 0; k < list.RouteCount; ++k) {
            const wt::RoutingRecord record =
                router.RouteConnection(list.RoutePairs[k].first, list.RoutePairs[k].second);
            readRecord(record);
            if (record.Routed()) {
                ++routed;
            }
        }
        router.ReleaseGrids();
        wt::EmptyRouteList(list);
    }
    state.SetItemsProcessed(state.iterations() * 105);  // connections
    state.counters["routed_per_run"] =
        static_cast<double>(routed) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}

// Nobody reads the records beyond their outcome.
void BM_FullRun15x15AllPairs(benchmark::State& state) {
    FullRun15x15AllPairs(
        state, [](const wt::RoutingRecord& record) { benchmark::DoNotOptimize(record.outcome); });
}
BENCHMARK(BM_FullRun15x15AllPairs);

// The same run with every record's wave read ring by ring, as the wave view reads it: the cost
// of reading the waves, set against the run above.
void BM_FullRun15x15AllPairsWaveListened(benchmark::State& state) {
    int64_t waves = 0;
    FullRun15x15AllPairs(state, [&waves](const wt::RoutingRecord& record) {
        if (!record.waveSpread) {
            return;
        }
        ++waves;
        for (int k = 1; k <= record.wave.Count(); ++k) {
            for (const GridPoint p : record.wave.Ring(k)) {
                benchmark::DoNotOptimize(p);
            }
        }
    });
    state.counters["waves_per_run"] =
        static_cast<double>(waves) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_FullRun15x15AllPairsWaveListened);

// The board sides every corner-to-corner search is timed on, side by side.
void BoardSides(benchmark::internal::Benchmark* b) {
    b->Arg(15)
        ->Arg(64)
        ->Arg(256)
        ->Arg(1024)
        ->Unit(benchmark::kMicrosecond)
        ->Complexity(benchmark::oN);
}

// (b) One connection from corner (1, 1) to corner (side, side) across an empty board. Each
// connection takes the crossings of its trace, so every timed connection gets freshly prepared
// grids; the preparation is left out of the timing, in batches so that pausing the clock costs
// little next to a small board.
void BM_WaveRouterCornerToCorner(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const int64_t cells = int64_t{side} * side;
    const int batch = cells <= 4096 ? 32 : 1;
    wt::NodeSlots nodes{};
    nodes[0] = GridPoint{1, 1};
    nodes[1] = GridPoint{side, side};

    std::vector<std::unique_ptr<wt::WaveRouter>> routers;
    for (int k = 0; k < batch; ++k) {
        routers.push_back(std::make_unique<wt::WaveRouter>());
    }
    int64_t failed = 0;
    while (state.KeepRunningBatch(batch)) {
        state.PauseTiming();
        for (auto& router : routers) {
            router->PrepareGrids(side, side, nodes, 2);
        }
        state.ResumeTiming();
        for (auto& router : routers) {
            const wt::RoutingRecord record = router->RouteConnection(0, 1);
            benchmark::DoNotOptimize(record.outcome);
            failed += record.Routed() ? 0 : 1;
        }
    }
    if (failed != 0) {
        state.SkipWithError("corner to corner was not routed");
    }
    ReportCells(state, cells);
}
BENCHMARK(BM_WaveRouterCornerToCorner)->Apply(BoardSides);

// Times breadth_first_search from vertex 0 (a corner) recording distances, as the wave does. The
// property maps are made once; only the search is timed (it whitens every vertex's colour first,
// as the router refills its wave grid).
template <typename Graph>
void TimeBoostBfs(benchmark::State& state, const Graph& graph, std::size_t side) {
    std::vector<int32_t> distances(num_vertices(graph), 0);
    std::vector<boost::default_color_type> colours(num_vertices(graph));
    const auto index = get(boost::vertex_index, graph);
    const auto distanceMap = boost::make_iterator_property_map(distances.begin(), index);
    const auto colourMap = boost::make_iterator_property_map(colours.begin(), index);
    for (auto _ : state) {
        boost::breadth_first_search(graph, vertex(0, graph),
                                    boost::visitor(boost::make_bfs_visitor(boost::record_distances(
                                                       distanceMap, boost::on_tree_edge())))
                                        .color_map(colourMap));
        benchmark::DoNotOptimize(distances.back());
    }
    if (distances.back() != static_cast<int32_t>(2 * (side - 1))) {
        state.SkipWithError("wrong distance to the far corner");
    }
    ReportCells(state, static_cast<int64_t>(side * side));
}

// The same search by Boost.Graph on a grid_graph of side x side vertices (the crossings, joined
// to their four neighbours), made once.
void BM_BoostBfsGridGraph(benchmark::State& state) {
    using Grid = boost::grid_graph<2>;
    const auto side = static_cast<std::size_t>(state.range(0));
    const Grid grid(boost::array<std::size_t, 2>{{side, side}});
    TimeBoostBfs(state, grid, side);
}
BENCHMARK(BM_BoostBfsGridGraph)->Apply(BoardSides);

// The same search on the textbook graph type, an adjacency_list built once from the grid.
void BM_BoostBfsAdjacencyList(benchmark::State& state) {
    using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;
    const auto side = static_cast<std::size_t>(state.range(0));
    Graph graph(side * side);
    for (std::size_t y = 0; y < side; ++y) {
        for (std::size_t x = 0; x < side; ++x) {
            const std::size_t v = y * side + x;
            if (x + 1 < side) {
                add_edge(v, v + 1, graph);
            }
            if (y + 1 < side) {
                add_edge(v, v + side, graph);
            }
        }
    }
    TimeBoostBfs(state, graph, side);
}
BENCHMARK(BM_BoostBfsAdjacencyList)->Apply(BoardSides);

}  // namespace
