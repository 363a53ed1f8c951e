// Benchmarks of the maze router's search: the wave with costs on a 1024 x 1024 board of two
// layers with random costs and bend and via penalties, corner to corner, in nanoseconds per
// crossing state reached, beside Lee's wave on the same board with one layer and unit costs, and
// beside Boost.Graph's dijkstra_shortest_paths on the same graph of states; and the share of the
// states A* reaches against the wave with costs, on open boards and on boards with walls.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/graph/compressed_sparse_row_graph.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>
#include <boost/property_map/property_map.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "core/cost_search.h"
#include "core/layered_board.h"
#include "core/record_measures.h"
#include "core/wave_router.h"

namespace {

using wt::GridPoint;
using wt::LayeredBoard;
using wt::LayerPoint;

constexpr int Side = 1024;
constexpr int BendPenalty = 3;
constexpr int ViaPenalty = 5;

// Two layers, every crossing costing 1 to 9 at random (a fixed seed), the penalties above.
const LayeredBoard& CostlyBoard() {
    static const LayeredBoard board = [] {
        LayeredBoard made = LayeredBoard::Plain(Side, Side, 2);
        made.bendPenalty = BendPenalty;
        made.viaPenalty = ViaPenalty;
        std::mt19937 rng(1024);
        std::uniform_int_distribution<int> cost(wt::MinCrossingCost, wt::MaxCrossingCost);
        made.costs.resize(static_cast<size_t>(2 * Side * Side));
        for (uint8_t& c : made.costs) {
            c = static_cast<uint8_t>(cost(rng));
        }
        return made;
    }();
    return board;
}

const std::vector<LayerPoint> CornerFrom = {LayerPoint{1, GridPoint{1, 1}}};
const std::vector<LayerPoint> CornerTo = {LayerPoint{1, GridPoint{Side, Side}}};

void ReportPerState(benchmark::State& state, int64_t reached) {
    state.counters["reached"] = static_cast<double>(reached) /
                                static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["ns_per_reached"] =
        benchmark::Counter(static_cast<double>(reached) * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The wave with costs (and A*) corner to corner, its memory kept from one search to the next as a
// run of many connections keeps it.
void BM_CostSearchCornerToCorner(benchmark::State& state, bool astar) {
    const LayeredBoard& board = CostlyBoard();
    wt::CostSearch search(board);
    int64_t reached = 0;
    int64_t cost = 0;
    for (auto _ : state) {
        const std::optional<wt::CheapestPath> path = search.Find({}, CornerFrom, CornerTo, astar);
        if (!path) {
            state.SkipWithError("corner to corner was not routed");
            return;
        }
        reached += static_cast<int64_t>(path->reached);
        cost = path->cost;
    }
    ReportPerState(state, reached);
    state.counters["cost"] = static_cast<double>(cost);
}
BENCHMARK_CAPTURE(BM_CostSearchCornerToCorner, CostWave, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CostSearchCornerToCorner, AStar, true)->Unit(benchmark::kMillisecond);

// Lee's wave as the program has always spread it, corner to corner on the same board with one
// layer and unit costs: it spreads over every crossing and gives its record. The grids are made
// afresh for every connection with the clock paused.
void BM_LeeCornerToCorner(benchmark::State& state) {
    wt::NodeSlots nodes{};
    nodes[0] = GridPoint{1, 1};
    nodes[1] = GridPoint{Side, Side};
    wt::WaveRouter router;
    int64_t reached = 0;
    for (auto _ : state) {
        state.PauseTiming();
        router.PrepareGrids(Side, Side, nodes, 2);
        state.ResumeTiming();
        const wt::RoutingRecord record = router.RouteConnection(0, 1);
        if (!record.Routed()) {
            state.SkipWithError("corner to corner was not routed");
            return;
        }
        reached += static_cast<int64_t>(record.wave.crossings.size());
    }
    ReportPerState(state, reached);
}
BENCHMARK(BM_LeeCornerToCorner)->Unit(benchmark::kMillisecond);

// The same graph of states the wave with costs searches (a crossing of a layer and the axis of the
// move onto it; a step costs the crossing stepped onto, a bend or a via its penalty more), built
// once for Boost.Graph.
using StateGraph =
    boost::compressed_sparse_row_graph<boost::directedS, boost::no_property,
                                       boost::property<boost::edge_weight_t, uint32_t>>;

struct BoostBoard {
    std::unique_ptr<StateGraph> graph;
    uint32_t source = 0;
    uint32_t target[2] = {0, 0};
};

const BoostBoard& StatesForBoost() {
    static const BoostBoard made = [] {
        const LayeredBoard& board = CostlyBoard();
        const auto id = [](int layer, int x, int y, int axis) {
            return static_cast<uint32_t>((((layer * Side) + y) * Side + x) * 2 + axis);
        };
        const uint32_t states = static_cast<uint32_t>(2 * Side * Side * 2);
        std::vector<std::pair<uint32_t, uint32_t>> edges;
        std::vector<uint32_t> weights;
        edges.reserve(static_cast<size_t>(states) * 5 + 2);
        weights.reserve(edges.capacity());
        const int dx[4] = {-1, 1, 0, 0};
        const int dy[4] = {0, 0, -1, 1};
        for (int layer = 0; layer < 2; ++layer) {
            for (int y = 0; y < Side; ++y) {
                for (int x = 0; x < Side; ++x) {
                    for (int axis = 0; axis < 2; ++axis) {
                        const uint32_t from = id(layer, x, y, axis);
                        for (int d = 0; d < 4; ++d) {
                            const int nx = x + dx[d];
                            const int ny = y + dy[d];
                            if (nx < 0 || ny < 0 || nx >= Side || ny >= Side) {
                                continue;
                            }
                            const int moveAxis = d < 2 ? 0 : 1;
                            edges.emplace_back(from, id(layer, nx, ny, moveAxis));
                            weights.push_back(board.Cost(LayerPoint{layer + 1, {nx + 1, ny + 1}}) +
                                              (moveAxis != axis ? BendPenalty : 0));
                        }
                        edges.emplace_back(from, id(1 - layer, x, y, axis));
                        weights.push_back(board.Cost(LayerPoint{2 - layer, {x + 1, y + 1}}) +
                                          ViaPenalty);
                    }
                }
            }
        }
        // A source of its own ahead of the corner's two states, each reached for its crossing's
        // cost, as the wave with costs seeds them.
        const uint32_t source = states;
        const uint32_t seed = board.Cost(CornerFrom[0]);
        edges.emplace_back(source, id(0, 0, 0, 0));
        weights.push_back(seed);
        edges.emplace_back(source, id(0, 0, 0, 1));
        weights.push_back(seed);
        BoostBoard result;
        result.graph = std::make_unique<StateGraph>(boost::edges_are_unsorted_multi_pass,
                                                    edges.begin(), edges.end(), weights.begin(),
                                                    static_cast<size_t>(states) + 1);
        result.source = source;
        result.target[0] = id(0, Side - 1, Side - 1, 0);
        result.target[1] = id(0, Side - 1, Side - 1, 1);
        return result;
    }();
    return made;
}

struct TargetReached {};

// Stops the search when it takes the target out of its queue, as the wave with costs stops, and
// counts the states it took.
class StopAtTarget : public boost::default_dijkstra_visitor {
public:
    StopAtTarget(const BoostBoard& board, int64_t& examined)
        : board_(&board), examined_(&examined) {}
    template <class Vertex, class Graph>
    void examine_vertex(Vertex v, const Graph&) {
        ++*examined_;
        if (v == board_->target[0] || v == board_->target[1]) {
            throw TargetReached{};
        }
    }

private:
    const BoostBoard* board_;
    int64_t* examined_;
};

void BM_BoostDijkstraCornerToCorner(benchmark::State& state) {
    const BoostBoard& boost = StatesForBoost();
    const StateGraph& graph = *boost.graph;
    const size_t vertices = num_vertices(graph);
    std::vector<uint64_t> distances(vertices);
    std::vector<uint32_t> predecessors(vertices);
    int64_t reached = 0;
    for (auto _ : state) {
        int64_t examined = 0;
        try {
            boost::dijkstra_shortest_paths(
                graph, boost.source,
                boost::distance_map(boost::make_iterator_property_map(
                                        distances.begin(), get(boost::vertex_index, graph)))
                    .predecessor_map(boost::make_iterator_property_map(
                        predecessors.begin(), get(boost::vertex_index, graph)))
                    .visitor(StopAtTarget(boost, examined)));
            state.SkipWithError("the target was not reached");
            return;
        } catch (const TargetReached&) {
        }
        // The source of its own is no state of the board.
        reached += examined - 1;
    }
    ReportPerState(state, reached);
    state.counters["cost"] =
        static_cast<double>(std::min(distances[boost.target[0]], distances[boost.target[1]]));
}
BENCHMARK(BM_BoostDijkstraCornerToCorner)->Unit(benchmark::kMillisecond);

// A* against the wave with costs: the states each reaches, and A*'s share, from the middle of the
// left edge to the middle of the right on boards of side 512 with two layers and the penalties
// above: open with unit costs, open with random costs, and with walls on both layers (every 64
// columns a wall the whole height, open at one random row).
enum class Kind { OpenUnitCosts, OpenRandomCosts, Walls };

LayeredBoard ShareBoard(Kind kind) {
    constexpr int side = 512;
    LayeredBoard board = LayeredBoard::Plain(side, side, 2);
    board.bendPenalty = BendPenalty;
    board.viaPenalty = ViaPenalty;
    std::mt19937 rng(512);
    if (kind != Kind::OpenUnitCosts) {
        std::uniform_int_distribution<int> cost(wt::MinCrossingCost, wt::MaxCrossingCost);
        board.costs.resize(static_cast<size_t>(2 * side * side));
        for (uint8_t& c : board.costs) {
            c = static_cast<uint8_t>(cost(rng));
        }
    }
    if (kind == Kind::Walls) {
        std::uniform_int_distribution<int> row(1, side);
        for (int x = 64; x < side; x += 64) {
            const int gap = row(rng);
            for (int y = 1; y <= side; ++y) {
                for (int layer = 1; layer <= 2; ++layer) {
                    if (y != gap) {
                        board.SetCost(LayerPoint{layer, GridPoint{x, y}}, wt::BlockedCrossing);
                    }
                }
            }
        }
    }
    return board;
}

void BM_AStarShare(benchmark::State& state, Kind kind) {
    const LayeredBoard board = ShareBoard(kind);
    const std::vector<LayerPoint> from = {LayerPoint{1, GridPoint{1, board.height / 2}}};
    const std::vector<LayerPoint> to = {LayerPoint{1, GridPoint{board.width, board.height / 2}}};
    wt::CostSearch search(board);
    const std::optional<wt::CheapestPath> wave = search.Find({}, from, to, false);
    int64_t reached = 0;
    std::optional<wt::CheapestPath> astar;
    for (auto _ : state) {
        astar = search.Find({}, from, to, true);
        if (!astar || !wave || astar->cost != wave->cost) {
            state.SkipWithError("A* and the wave with costs disagree");
            return;
        }
        reached += static_cast<int64_t>(astar->reached);
    }
    ReportPerState(state, reached);
    state.counters["wave_reached"] = static_cast<double>(wave->reached);
    state.counters["astar_share"] =
        static_cast<double>(astar->reached) / static_cast<double>(wave->reached);
}
BENCHMARK_CAPTURE(BM_AStarShare, OpenUnitCosts, Kind::OpenUnitCosts)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AStarShare, OpenRandomCosts, Kind::OpenRandomCosts)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AStarShare, Walls, Kind::Walls)->Unit(benchmark::kMillisecond);

}  // namespace
