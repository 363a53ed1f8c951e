#include "core/exercise_questions.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <queue>
#include <random>
#include <utility>
#include <vector>

#include "core/grid_search.h"
#include "core/record_figures.h"
#include "core/record_measures.h"

namespace wt {

namespace {

// A draw from 0 to count - 1. The engine's sequence is fixed by the language; the distributions
// of the library are not, so the draw is made here.
uint32_t Draw(std::mt19937& engine, size_t count) {
    return static_cast<uint32_t>(engine() % static_cast<uint32_t>(count));
}

struct PointLess {
    bool operator()(GridPoint a, GridPoint b) const { return a.x != b.x ? a.x < b.x : a.y < b.y; }
};

// The length of the shortest way from the source to each crossing, over the crossings the wave
// reached: they were free when it spread, so any way over them is one a trace could take.
std::map<GridPoint, int, PointLess> DistancesFromSource(const RoutingRecord& record) {
    std::map<GridPoint, int, PointLess> free;
    for (const GridPoint p : record.wave.crossings) {
        free.emplace(p, -1);
    }
    free[record.source] = 0;
    std::deque<GridPoint> queue{record.source};
    while (!queue.empty()) {
        const GridPoint p = queue.front();
        queue.pop_front();
        const int d = free[p];
        for (const GridPoint offset : NeighbourOffsets) {
            const auto next = free.find(GridPoint{p.x + offset.x, p.y + offset.y});
            if (next != free.end() && next->second < 0) {
                next->second = d + 1;
                queue.push_back(next->first);
            }
        }
    }
    return free;
}

// The cheapest cost from the source to every state of the board over the crossings the wave
// labelled and those the trace took between its ends (all were free when it spread; A* may trace
// over a crossing it labelled without taking it from its queue): a state is a crossing of a layer,
// and with a bend penalty the axis of the last planar move onto it (0 along a row, 1 along a
// column; a via keeps it). The source is seeded on every axis with its own crossing's cost, the
// first move bending nothing, as the trace's cost counts it.
class CheapestFromSource {
public:
    CheapestFromSource(const LayeredBoard& board, const RoutingRecord& record,
                       std::span<const LayerPoint> path, std::span<const LayerPoint> sources)
        : board_(board), axes_(board.bendPenalty > 0 ? 2 : 1) {
        const size_t crossings = static_cast<size_t>(board.width) *
                                 static_cast<size_t>(board.height) *
                                 static_cast<size_t>(board.layers);
        free_.assign(crossings, 0);
        labels_.assign(crossings * static_cast<size_t>(axes_), -1);
        for (size_t i = 0; i < record.wave.crossings.size(); ++i) {
            const LayerPoint p{record.wave.LayerAt(i), record.wave.crossings[i]};
            if (Usable(p)) {
                free_[board.IndexOf(p)] = 1;
            }
        }
        for (size_t i = 1; i + 1 < path.size(); ++i) {
            if (Usable(path[i])) {
                free_[board.IndexOf(path[i])] = 1;
            }
        }
        using Entry = std::pair<int64_t, size_t>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
        const auto label = [&](LayerPoint p, int axis, int64_t value) {
            int64_t& here = labels_[State(p, axis)];
            if (here < 0 || value < here) {
                here = value;
                queue.emplace(value, State(p, axis));
            }
        };
        for (const LayerPoint p : sources) {
            if (Usable(p)) {
                for (int axis = 0; axis < axes_; ++axis) {
                    label(p, axis, board.Cost(p));
                }
            }
        }
        while (!queue.empty()) {
            const auto [value, state] = queue.top();
            queue.pop();
            if (value != labels_[state]) {
                continue;
            }
            const int axis = static_cast<int>(state % static_cast<size_t>(axes_));
            const LayerPoint p = PointOf(state / static_cast<size_t>(axes_));
            for (size_t k = 0; k < 4; ++k) {
                const LayerPoint next{
                    p.layer, {p.at.x + NeighbourOffsets[k].x, p.at.y + NeighbourOffsets[k].y}};
                if (!Free(next)) {
                    continue;
                }
                const int moveAxis = axes_ == 2 ? (k < 2 ? 0 : 1) : 0;
                label(next, moveAxis,
                      value + board.Cost(next) + (moveAxis != axis ? board.bendPenalty : 0));
            }
            if (board.layers == 2) {
                const LayerPoint next{3 - p.layer, p.at};
                if (Free(next)) {
                    label(next, axis, value + board.Cost(next) + board.viaPenalty);
                }
            }
        }
    }

    int Axes() const { return axes_; }
    // The cheapest cost onto p arriving along `axis`; none when no path reaches it so.
    std::optional<int64_t> At(LayerPoint p, int axis) const {
        if (!board_.Contains(p)) {
            return std::nullopt;
        }
        const int64_t value = labels_[State(p, axis)];
        return value < 0 ? std::nullopt : std::optional<int64_t>(value);
    }

private:
    bool Usable(LayerPoint p) const { return board_.Contains(p) && !board_.IsBlocked(p); }
    bool Free(LayerPoint p) const { return Usable(p) && free_[board_.IndexOf(p)] != 0; }
    size_t State(LayerPoint p, int axis) const {
        return board_.IndexOf(p) * static_cast<size_t>(axes_) + static_cast<size_t>(axis);
    }
    LayerPoint PointOf(size_t index) const {
        const size_t plane = static_cast<size_t>(board_.width) * static_cast<size_t>(board_.height);
        const size_t spot = index % plane;
        return LayerPoint{static_cast<int32_t>(index / plane) + 1,
                          {static_cast<int32_t>(spot % static_cast<size_t>(board_.width)) + 1,
                           static_cast<int32_t>(spot / static_cast<size_t>(board_.width)) + 1}};
    }

    const LayeredBoard& board_;
    int axes_ = 1;
    std::vector<uint8_t> free_;
    std::vector<int64_t> labels_;
};

// What the path pays from path[first] on to its end, arriving at path[first] along `axis`: each
// crossing after the first, each via's penalty, each bend's.
int64_t CostOnFrom(const LayeredBoard& board, std::span<const LayerPoint> path, size_t first,
                   int axis) {
    int64_t cost = 0;
    for (size_t i = first; i + 1 < path.size(); ++i) {
        const LayerPoint a = path[i];
        const LayerPoint b = path[i + 1];
        cost += board.Cost(b);
        if (a.layer != b.layer) {
            cost += board.viaPenalty;
            continue;
        }
        const int moveAxis = a.at.y == b.at.y ? 0 : 1;
        if (board.bendPenalty > 0 && moveAxis != axis) {
            cost += board.bendPenalty;
        }
        axis = moveAxis;
    }
    return cost;
}

// The crossings of the connection's source node on the layers it sits on.
std::vector<LayerPoint> SourcePoints(const RoutingRecord& record, const BoardToRoute& board,
                                     const std::vector<LayerPoint>& path) {
    std::vector<LayerPoint> points;
    const int node = record.pair.first;
    const NodeLayer sits = node >= 0 && node < MaxNodes
                               ? board.nodeLayers[static_cast<size_t>(node)]
                               : NodeLayer::Both;
    for (int layer = 1; layer <= board.layers; ++layer) {
        if (sits == NodeLayer::Both || static_cast<int>(sits) == layer) {
            points.push_back(LayerPoint{layer, record.source});
        }
    }
    // The trace's own end is one, whatever the node's layer says.
    if (!path.empty() && std::find(points.begin(), points.end(), path.front()) == points.end()) {
        points.push_back(path.front());
    }
    return points;
}

}  // namespace

std::vector<LayerPoint> StepCosts::Cheapest() const {
    std::vector<LayerPoint> cheapestSteps;
    for (const NextStepCost& s : steps) {
        if (s.cost && *s.cost == cheapest) {
            cheapestSteps.push_back(s.to);
        }
    }
    return cheapestSteps;
}

std::optional<int64_t> StepCosts::CostOf(LayerPoint to) const {
    for (const NextStepCost& s : steps) {
        if (s.to == to) {
            return s.cost;
        }
    }
    return std::nullopt;
}

std::optional<StepCosts> NextStepCosts(const RoutingRecord& record, const BoardToRoute& board,
                                       int step) {
    if (!record.Routed() || step < 0 || step >= static_cast<int>(record.steps.size())) {
        return std::nullopt;
    }
    const LayeredBoard layered = LayeredBoardOf(board);
    const std::vector<LayerPoint> path = TracePath(record);
    const std::optional<int64_t> traceCost = PathCost(layered, path);
    if (!traceCost || path.size() != record.steps.size() + 1) {
        return std::nullopt;
    }
    // The steps are drawn from the target back: step k starts on path[n - 1 - k].
    const size_t at = path.size() - 1 - static_cast<size_t>(step);
    const LayerPoint from = path[at];
    const std::vector<LayerPoint> sources = SourcePoints(record, board, path);
    const CheapestFromSource labels(layered, record, path, sources);
    const int axes = labels.Axes();

    StepCosts costs;
    costs.cheapest = *traceCost;
    const auto cheapestVia = [&](LayerPoint next, int moveAxis) {
        // Onto `next` along any axis, then onto `from` and on along the trace's steps.
        std::optional<int64_t> best;
        for (int axis = 0; axis < axes; ++axis) {
            const std::optional<int64_t> before = labels.At(next, axis);
            if (!before) {
                continue;
            }
            const bool via = moveAxis < 0;
            const int arrival = via ? axis : (axes == 2 ? moveAxis : 0);
            int64_t cost = *before + layered.Cost(from) + CostOnFrom(layered, path, at, arrival);
            cost += via ? layered.viaPenalty
                        : (axes == 2 && axis != moveAxis ? layered.bendPenalty : 0);
            if (!best || cost < *best) {
                best = cost;
            }
        }
        return best;
    };
    for (size_t k = 0; k < 4; ++k) {
        const LayerPoint next{
            from.layer, {from.at.x + NeighbourOffsets[k].x, from.at.y + NeighbourOffsets[k].y}};
        if (layered.Contains(next)) {
            costs.steps.push_back({next, cheapestVia(next, k < 2 ? 0 : 1)});
        }
    }
    if (layered.layers == 2) {
        const LayerPoint next{3 - from.layer, from.at};
        costs.steps.push_back({next, cheapestVia(next, -1)});
    }
    return costs;
}

LayerPoint AnsweredStep(const TraceStep& taken, GridPoint answer, int layers) {
    if (layers == 2 && answer == taken.from) {
        return LayerPoint{3 - taken.fromLayer, answer};
    }
    return LayerPoint{taken.fromLayer, answer};
}

StepVerdict GradeCostTraceStep(const RoutingRecord& record, const BoardToRoute& board, int step,
                               GridPoint answer) {
    const std::optional<StepCosts> costs = NextStepCosts(record, board, step);
    if (!costs) {
        return StepVerdict::Wrong;
    }
    const TraceStep taken = record.steps[static_cast<size_t>(step)];
    const LayerPoint next = AnsweredStep(taken, answer, board.layers);
    if (next == LayerPoint{taken.toLayer, taken.to}) {
        return StepVerdict::Right;
    }
    const std::optional<int64_t> cost = costs->CostOf(next);
    return cost && *cost == costs->cheapest ? StepVerdict::AlsoShortest : StepVerdict::Wrong;
}

std::optional<RingQuestion> RingQuestionOf(const RoutingRecord& record, uint32_t seed) {
    const int rings = ShownRingCount(record);
    if (record.kind != RoutingRecord::Kind::Route || rings < 1) {
        return std::nullopt;
    }
    std::mt19937 engine(seed);
    RingQuestion question;
    question.ring = rings == 1 ? 1 : 2 + static_cast<int>(Draw(engine, rings - 1));
    const std::span<const GridPoint> ring = record.wave.Ring(question.ring);
    if (ring.empty()) {
        return std::nullopt;
    }
    const size_t drawn = Draw(engine, ring.size());
    question.crossing = ring[drawn];
    question.number = record.wave.Label(question.ring);
    question.layer = record.wave.LayerAt(record.wave.CrossingsUpTo(question.ring - 1) + drawn);
    return question;
}

std::optional<int32_t> WaveNumberAt(const WaveRings& wave, GridPoint crossing) {
    for (int k = 1; k <= wave.Count(); ++k) {
        const std::span<const GridPoint> ring = wave.Ring(k);
        if (std::find(ring.begin(), ring.end(), crossing) != ring.end()) {
            return wave.Label(k);
        }
    }
    return std::nullopt;
}

std::optional<int32_t> ShownWaveNumberAt(const RoutingRecord& record, GridPoint crossing) {
    const int shown = ShownRingCount(record);
    for (int k = 1; k <= std::min(shown, record.wave.Count()); ++k) {
        const std::span<const GridPoint> ring = record.wave.Ring(k);
        if (std::find(ring.begin(), ring.end(), crossing) != ring.end()) {
            return record.wave.Label(k);
        }
    }
    return std::nullopt;
}

StepVerdict GradeTraceStep(const RoutingRecord& record, int step, GridPoint answer) {
    if (step < 0 || step >= static_cast<int>(record.steps.size())) {
        return StepVerdict::Wrong;
    }
    const TraceStep taken = record.steps[static_cast<size_t>(step)];
    if (answer == taken.to) {
        return StepVerdict::Right;
    }
    if (!AreNeighbours(taken.from, answer)) {
        return StepVerdict::Wrong;
    }
    // Another neighbour is as good when the rest of the way from it is as short: the steps
    // after this one.
    const auto distances = DistancesFromSource(record);
    const auto found = distances.find(answer);
    const int rest = static_cast<int>(record.steps.size()) - step - 1;
    return found != distances.end() && found->second == rest ? StepVerdict::AlsoShortest
                                                             : StepVerdict::Wrong;
}

}  // namespace wt
