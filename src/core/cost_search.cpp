/*
 * Finds a cheapest path between two sets of crossings by labelling states with their cost and then
 * walking the labels back. Find checks its input, marks sources and targets, and picks a bucket
 * ring or a heap by the largest possible step; Spread fills the labels through that queue, and
 * TraceBack rebuilds the path from them. Labels, marks and buckets live in CostSearch between
 * calls, so each Find must leave labels and marks as it found them. TraceBack reads both, which is
 * why they are cleared only after it has run.
 */
#include "core/cost_search.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

// The search's inner steps are small lambdas; the compiler is told to inline them, as it would
// not always on its own.
#if defined(__GNUC__)
#define WT_INLINE __attribute__((always_inline))
#else
#define WT_INLINE
#endif

namespace wt {

namespace {

// A state in the queue, packed so that its crossing needs no division to be found again: x and y
// from 0 in 12 bits each, the layer from 0 in one bit and the axis of arrival in the next.
constexpr uint32_t PackState(uint32_t x, uint32_t y, uint32_t layer, uint32_t axis) {
    // For example x 3, y 2, layer 1, axis 0 packs to 3 + 8192 + 16777216 = 16785411. Spread
    // unpacks with the same shifts, so both places must change together.
    return x | (y << 12) | (layer << 24) | (axis << 25);
}

// The queue of the spread when every step raises the key by at most a few thousand: one bucket
// per key in a ring of buckets (the keys in the queue span no more than the largest step).
class BucketQueue {
public:
    BucketQueue(std::vector<std::vector<uint32_t>>& buckets, uint64_t span) : buckets_(buckets) {
        size_t count = 1;
        // Ends on the smallest power of two above span, so that key & mask_ can replace a
        // division. A span of 300 gives 512 buckets and the mask 511.
        while (count <= span) {
            count *= 2;
        }
        // The buckets belong to the caller and only grow here; the mask comes from count, so a
        // ring left larger by an earlier search is used in part.
        if (buckets_.size() < count) {
            buckets_.resize(count);
        }
        mask_ = count - 1;
    }
    ~BucketQueue() {
        // A search that stops at its first target leaves entries behind. They have to go before
        // the next queue borrows the same buckets; clear() keeps their memory for it.
        for (std::vector<uint32_t>& bucket : buckets_) {
            bucket.clear();
        }
    }
    BucketQueue(const BucketQueue&) = delete;
    BucketQueue& operator=(const BucketQueue&) = delete;

    WT_INLINE void Push(uint64_t key, uint32_t state) {
        // Seeds may arrive in any key order, so a smaller key pulls the scan position back. On an
        // empty queue the position jumps straight to the new key.
        if (size_ == 0 || key < current_) {
            current_ = key;
        }
        buckets_[key & mask_].push_back(state);
        ++size_;
    }
    bool Empty() const { return size_ == 0; }
    std::pair<uint64_t, uint32_t> Pop() {
        // The queue must not be empty here, or this scan would find nothing to stop at. Within a
        // bucket the entry pushed last comes out first.
        while (buckets_[current_ & mask_].empty()) {
            ++current_;
        }
        std::vector<uint32_t>& bucket = buckets_[current_ & mask_];
        const uint32_t state = bucket.back();
        bucket.pop_back();
        --size_;
        return {current_, state};
    }

private:
    std::vector<std::vector<uint32_t>>& buckets_;
    size_t mask_ = 0;
    uint64_t current_ = 0;
    size_t size_ = 0;
};

// The queue when a penalty is so large that a ring of buckets would not pay.
class HeapQueue {
public:
    // std::greater makes the smallest key come out first; equal keys come out by the smaller
    // packed state, not last in first out as in BucketQueue.
    void Push(uint64_t key, uint32_t state) { heap_.emplace(key, state); }
    bool Empty() const { return heap_.empty(); }
    std::pair<uint64_t, uint32_t> Pop() {
        const std::pair<uint64_t, uint32_t> top = heap_.top();
        heap_.pop();
        return top;
    }

private:
    std::priority_queue<std::pair<uint64_t, uint32_t>, std::vector<std::pair<uint64_t, uint32_t>>,
                        std::greater<>>
        heap_;
};

// Spans below this limit use the ring, which therefore has at most 65536 buckets.
constexpr uint64_t MaxBucketSpan = 1u << 16;

// Separate bits, because one crossing can be source and target at once.
enum Mark : uint8_t { IsTarget = 1, IsSource = 2 };

}  // namespace

// The second axis doubles the number of states, so it exists only when bends cost something.
// Layers are clamped because TraceBack divides by layers_; Find still turns down a board whose own
// layer count is out of range.
CostSearch::CostSearch(const LayeredBoard& board)
    : board_(board),
      axes_(board.bendPenalty > 0 ? 2u : 1u),
      layers_(static_cast<uint32_t>(std::clamp(board.layers, 1, MaxLayers))),
      plane_(static_cast<uint32_t>(std::max(board.width, 0)) *
             static_cast<uint32_t>(std::max(board.height, 0))),
      leastCost_(LeastCrossingCost(board)) {}

int LeastCrossingCost(const LayeredBoard& board) {
    // Starts above every allowed cost, so that a board with nothing but blocked crossings is
    // recognised at the end and yields 1.
    int least = MaxCrossingCost + 1;
    for (const uint8_t c : board.costs) {
        if (c != BlockedCrossing && c < least) {
            least = c;
        }
    }
    return board.costs.empty() || least > MaxCrossingCost ? 1 : least;
}

int64_t AStarEstimate(const LayeredBoard& board, GridPoint at, GridPoint target) {
    const int64_t dx = static_cast<int64_t>(at.x) - target.x;
    const int64_t dy = static_cast<int64_t>(at.y) - target.y;
    // From (2, 3) to (5, 1) with a least cost of 2 this gives (3 + 2) * 2 = 10. LeastCrossingCost
    // scans the whole cost table on each call, so Spread uses the stored leastCost_ instead.
    return ((dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy)) * LeastCrossingCost(board);
}

std::optional<CheapestPath> FindCheapestPath(const LayeredBoard& board,
                                             std::span<const uint8_t> taken,
                                             std::span<const LayerPoint> from,
                                             std::span<const LayerPoint> to, bool astar) {
    CostSearch search(board);
    return search.Find(taken, from, to, astar);
}

std::optional<CheapestPath> CostSearch::Find(std::span<const uint8_t> taken,
                                             std::span<const LayerPoint> from,
                                             std::span<const LayerPoint> to, bool astar) {
    // Emptied before the checks, so that a rejected call does not leave the previous wave in
    // Order().
    order_.clear();
    const LayeredBoard& b = board_;
    const size_t crossings = static_cast<size_t>(plane_) * static_cast<size_t>(b.layers);
    const bool shapeFits = b.width >= 1 && b.height >= 1 && b.width <= MaxEngineSide &&
                           b.height <= MaxEngineSide && b.layers >= 1 && b.layers <= MaxLayers &&
                           b.bendPenalty >= 0 && b.viaPenalty >= 0 &&
                           (b.costs.empty() || b.costs.size() == crossings);
    if (!shapeFits || from.empty() || to.empty() || (!taken.empty() && taken.size() != crossings)) {
        return std::nullopt;
    }
    // Contains comes first, so that IsBlocked is asked only about crossings on the board.
    const auto usable = [&b](LayerPoint p) { return b.Contains(p) && !b.IsBlocked(p); };
    if (!std::all_of(from.begin(), from.end(), usable) ||
        !std::all_of(to.begin(), to.end(), usable)) {
        return std::nullopt;
    }

    // Allocated by the first call that passes the checks. Later calls rely on Reset and on the
    // mark clearing below having restored these starting values.
    if (labels_.empty()) {
        labels_.assign(crossings * axes_, Unreached);
        marks_.assign(crossings, 0);
    }
    targetSpots_.clear();
    for (const LayerPoint p : to) {
        marks_[b.IndexOf(p)] |= IsTarget;
        // The estimate ignores the layer, so a target present on both layers at one place is
        // stored once.
        if (std::find(targetSpots_.begin(), targetSpots_.end(), p.at) == targetSpots_.end()) {
            targetSpots_.push_back(p.at);
        }
    }
    for (const LayerPoint p : from) {
        marks_[b.IndexOf(p)] |= IsSource;
    }

    size_t reached = 0;
    std::optional<uint32_t> found;
    // The most one step can raise a key: a crossing cost, plus a bend or a via but not both, plus
    // with A* the rise of the estimate when the step leads away from the target.
    const uint64_t largestStep = static_cast<uint64_t>(MaxCrossingCost) +
                                 static_cast<uint64_t>(std::max(b.bendPenalty, b.viaPenalty)) +
                                 (astar ? static_cast<uint64_t>(leastCost_) : 0);
    if (largestStep < MaxBucketSpan) {
        BucketQueue queue(buckets_, largestStep);
        found = Spread(queue, taken, from, astar, reached);
    } else {
        HeapQueue queue;
        found = Spread(queue, taken, from, astar, reached);
    }

    std::optional<CheapestPath> result;
    if (found) {
        CheapestPath cheapest;
        // The cost is simply the target's label, since seeds already include the source's own
        // crossing.
        cheapest.cost = labels_[*found];
        cheapest.path = TraceBack(*found);
        cheapest.reached = reached;
        result = std::move(cheapest);
    }
    // Clearing just the crossings that were set brings the marks back to zero without going over
    // the whole board.
    for (const LayerPoint p : to) {
        marks_[b.IndexOf(p)] = 0;
    }
    for (const LayerPoint p : from) {
        marks_[b.IndexOf(p)] = 0;
    }
    Reset();
    return result;
}

void CostSearch::Reset() {
    // The work grows with the states labelled, not with the size of the board.
    for (const uint32_t state : touched_) {
        labels_[state] = Unreached;
    }
    touched_.clear();
}

// Takes states out by rising key and relabels their neighbours. An improved state is queued again
// rather than moved, and its older entry is skipped when it surfaces. Returns the state of the
// first target taken out, or nothing if the queue runs dry without one.
template <class Queue>
std::optional<uint32_t> CostSearch::Spread(Queue& queue, std::span<const uint8_t> taken,
                                           std::span<const LayerPoint> from, bool astar,
                                           size_t& reached) {
    const LayeredBoard& b = board_;
    const uint32_t width = static_cast<uint32_t>(b.width);
    const uint32_t height = static_cast<uint32_t>(b.height);
    const uint64_t bend = static_cast<uint64_t>(b.bendPenalty);
    const uint64_t via = static_cast<uint64_t>(b.viaPenalty);
    const uint64_t least = static_cast<uint64_t>(leastCost_);
    const uint8_t* takenAt = taken.empty() ? nullptr : taken.data();
    const uint8_t* marks = marks_.data();
    uint32_t* labels = labels_.data();
    const uint8_t* costs = b.costs.empty() ? nullptr : b.costs.data();
    const bool keepOrder = keepOrder_;
    const bool spreadWhole = spreadWhole_;
    std::optional<uint32_t> firstTarget;

    const auto costAt = [costs](uint32_t crossing) WT_INLINE -> uint32_t {
        return costs == nullptr ? 1u : costs[crossing];
    };

    // The lower bound of the cost still to pay from (x, y), from 0.
    const auto bound = [&](uint32_t x, uint32_t y) WT_INLINE -> uint64_t {
        // Without A* the key is the label itself, which makes this plain Dijkstra.
        if (!astar) {
            return 0;
        }
        // Find refuses an empty target list, so the loop below always replaces this maximum before
        // it is multiplied.
        uint64_t nearest = std::numeric_limits<uint64_t>::max();
        for (const GridPoint t : targetSpots_) {
            // Targets count from 1 while x and y count from 0, hence the + 1.
            const int64_t dx = static_cast<int64_t>(x) + 1 - t.x;
            const int64_t dy = static_cast<int64_t>(y) + 1 - t.y;
            nearest =
                std::min(nearest, static_cast<uint64_t>((dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy)));
        }
        return nearest * least;
    };
    const auto label = [&](uint32_t state, uint64_t value, uint64_t key, uint32_t packed)
                           WT_INLINE {
                               // The first test keeps the value within 32 bits and apart from the
                               // Unreached marker. The second also refuses equal values, so a
                               // source listed twice is queued once.
                               if (value >= Unreached || value >= labels[state]) {
                                   return;
                               }
                               // Recorded on the first label only, so touched_ holds no state
                               // twice.
                               if (labels[state] == Unreached) {
                                   touched_.push_back(state);
                               }
                               labels[state] = static_cast<uint32_t>(value);
                               queue.Push(key, packed);
                           };
    // Whether the search may step onto a crossing: not blocked, and free unless it is a target.
    const auto enterable = [&](uint32_t crossing) WT_INLINE {
        // A blocked crossing is refused even as a target. A taken source needs no exception,
        // because seeding does not go through this test.
        return costAt(crossing) != BlockedCrossing &&
               (takenAt == nullptr || takenAt[crossing] == 0 || (marks[crossing] & IsTarget) != 0);
    };

    for (const LayerPoint p : from) {
        const uint32_t x = static_cast<uint32_t>(p.at.x - 1);
        const uint32_t y = static_cast<uint32_t>(p.at.y - 1);
        const uint32_t layer = static_cast<uint32_t>(p.layer - 1);
        const uint64_t seed = CrossingCost(static_cast<uint32_t>(b.IndexOf(p)));
        // Seeding both axes lets the first move go along a row or a column without paying for a
        // bend.
        for (uint32_t axis = 0; axis < axes_; ++axis) {
            label(StateOf(y * width + x, layer, axis), seed, seed + bound(x, y),
                  PackState(x, y, layer, axis));
        }
    }

    while (!queue.Empty()) {
        const auto [key, packed] = queue.Pop();
        const uint32_t x = packed & 0xFFFu;
        const uint32_t y = (packed >> 12) & 0xFFFu;
        const uint32_t layer = (packed >> 24) & 1u;
        const uint32_t axis = (packed >> 25) & 1u;
        const uint32_t spot = y * width + x;
        const uint32_t crossing = layer * plane_ + spot;
        const uint32_t state = StateOf(spot, layer, axis);
        const uint64_t here = labels[state];
        // A state queued at 9 and later improved to 7 is in the queue twice. The entry for 7 is
        // expanded; when the one for 9 comes out, the label 7 no longer matches its key.
        if (here + bound(x, y) != key) {
            continue;  // labelled again more cheaply since this entry was queued
        }
        // Counts states, so with a bend penalty one crossing can count once for each axis.
        ++reached;
        if (keepOrder) {
            order_.push_back(LabelledCrossing{
                LayerPoint{static_cast<int32_t>(layer + 1),
                           GridPoint{static_cast<int32_t>(x + 1), static_cast<int32_t>(y + 1)}},
                static_cast<int64_t>(here)});
        }
        // Tested when the state is taken out, not when it is labelled, since a cheaper way to the
        // target may still turn up in between.
        if ((marks[crossing] & IsTarget) != 0) {
            if (!spreadWhole) {
                return state;
            }
            if (!firstTarget) {
                firstTarget = state;
            }
            // The whole spread goes on past the target but not through it; TraceBack relies on
            // this when it refuses targets as predecessors.
            continue;
        }
        // Left, right, up, down; a move along a row has axis 0, along a column axis 1.
        const auto step = [&](bool inside, uint32_t nx, uint32_t ny, int32_t offset,
                              uint32_t moveAxis) WT_INLINE {
            // At the board's edge this sum, like nx or ny, may wrap around or land in another row.
            // It is harmless only because inside is tested before next is used as an index.
            const uint32_t next = crossing + static_cast<uint32_t>(offset);
            if (!inside || !enterable(next)) {
                return;
            }
            const uint32_t nextAxis = axes_ == 2 ? moveAxis : 0;
            // With a label of 10, a crossing cost of 3 and a bend penalty of 5, going straight on
            // gives 13 and turning gives 18. With a single axis both sides are 0 and no turn is
            // charged.
            const uint64_t turn = nextAxis != axis ? bend : 0;
            const uint64_t value = here + costAt(next) + turn;
            label(StateOf(spot + static_cast<uint32_t>(offset), layer, nextAxis), value,
                  value + bound(nx, ny), PackState(nx, ny, layer, nextAxis));
        };
        const int32_t row = static_cast<int32_t>(width);
        step(x > 0, x - 1, y, -1, 0);
        step(x + 1 < width, x + 1, y, 1, 0);
        step(y > 0, x, y - 1, -row, 1);
        step(y + 1 < height, x, y + 1, row, 1);
        if (layers_ == 2) {
            // A via stays on the same spot and flips the layer. It pays for the crossing it lands
            // on plus the via penalty, and keeps the axis, so a turn made across a via is still
            // charged at the next planar move.
            const uint32_t other = layer ^ 1u;
            const uint32_t next = other * plane_ + spot;
            if (enterable(next)) {
                const uint64_t value = here + costAt(next) + via;
                label(StateOf(spot, other, axis), value, value + bound(x, y),
                      PackState(x, y, other, axis));
            }
        }
    }
    // Set only in a whole spread; otherwise reaching this point means that no target could be
    // reached.
    return firstTarget;
}

// Needs the labels and marks of the Spread just finished. No predecessors are stored: each one is
// found again by arithmetic on the labels, which saves memory during the search.
std::vector<LayerPoint> CostSearch::TraceBack(uint32_t targetState) const {
    const LayeredBoard& b = board_;
    const uint32_t width = static_cast<uint32_t>(b.width);
    const uint32_t height = static_cast<uint32_t>(b.height);
    const uint64_t bend = static_cast<uint64_t>(b.bendPenalty);
    const uint64_t via = static_cast<uint64_t>(b.viaPenalty);

    std::vector<LayerPoint> path;
    uint32_t state = targetState;
    for (;;) {
        // Undoes StateOf. With two layers and two axes, spot 7, layer 1, axis 0 is state (7 * 2 +
        // 1) * 2 + 0 = 30, and 30 splits back into axis 0, layer 1, spot 7.
        const uint32_t axis = state % axes_;
        const uint32_t layer = state / axes_ % layers_;
        const uint32_t spot = state / axes_ / layers_;
        const uint32_t x = spot % width;
        const uint32_t y = spot / width;
        path.push_back(
            LayerPoint{static_cast<int32_t>(layer + 1),
                       GridPoint{static_cast<int32_t>(x + 1), static_cast<int32_t>(y + 1)}});
        const uint64_t here = labels_[state];
        const uint64_t cost = CrossingCost(layer * plane_ + spot);
        if ((marks_[layer * plane_ + spot] & IsSource) != 0 && here == cost) {
            break;
        }
        // A predecessor: labelled, no target (the search stops on the first target it takes), and
        // its label plus the step equal to this state's label.
        std::optional<uint32_t> previous;
        const auto fits = [&](uint32_t beforeSpot, uint32_t beforeLayer, uint32_t beforeAxis,
                              uint64_t stepCost) {
            const uint32_t before = StateOf(beforeSpot, beforeLayer, beforeAxis);
            const uint64_t value = labels_[before];
            // Testing previous first makes the earliest match win, so the order of the calls below
            // decides between equally cheap paths.
            if (!previous && value != Unreached &&
                (marks_[beforeLayer * plane_ + beforeSpot] & IsTarget) == 0 &&
                value + stepCost == here) {
                previous = before;
            }
        };
        // Onto this state by a planar move along `moveAxis`: from the same axis, or across a bend.
        const auto planar = [&](bool inside, uint32_t beforeSpot, uint32_t moveAxis) {
            // With two axes, the state's own axis tells which kind of move led onto it, so
            // neighbours along the other axis cannot be its planar predecessors.
            if (!inside || (axes_ == 2 && moveAxis != axis)) {
                return;
            }
            // The step is priced by the crossing stepped onto. For a label of 18, cost 3 and bend
            // 5, the predecessor holds 15 on the same axis or 10 on the other.
            fits(beforeSpot, layer, axis, cost);
            if (axes_ == 2) {
                fits(beforeSpot, layer, axis ^ 1u, cost + bend);
            }
        };
        // The spot may wrap at the edge, but planar returns on a false first argument before using
        // it.
        planar(x > 0, spot - 1, 0);
        planar(x + 1 < width, spot + 1, 0);
        planar(y > 0, spot - width, 1);
        planar(y + 1 < height, spot + width, 1);
        if (layers_ == 2) {
            fits(spot, layer ^ 1u, axis, cost + via);
        }
        if (!previous) {
            return {};  // cannot happen: every label was set from a predecessor's
        }
        state = *previous;
    }
    // Collected from the target backwards, while callers get the path from source to target.
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace wt
