#include "core/exercise_questions.h"

#include <algorithm>
#include <deque>
#include <map>
#include <random>
#include <vector>

#include "core/grid_search.h"
#include "core/record_figures.h"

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

}  // namespace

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
    question.crossing = ring[Draw(engine, ring.size())];
    question.number = record.wave.Label(question.ring);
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
