/*
 * Lays nets greedily: a path once laid is never moved, so the order decides which nets still get
 * through. RouteCourse builds one CourseCrossings, whose constructor marks every pin as taken,
 * then for each net in the chosen order asks Cheapest for a path and hands it to Take before the
 * next net is searched. The search is given taken_, while pathOwner_ and pins_ tell whose a
 * crossing is.
 */
#include "core/course_routing.h"

#include <algorithm>
#include <cstdlib>

namespace wt {

// Both arguments are kept by reference and must outlive the object. Pins index taken_ unchecked,
// so they must lie on the board. taken_ gets its size from pathOwner_, which the class must
// therefore declare first.
CourseCrossings::CourseCrossings(const LayeredBoard& board, const std::vector<CourseNet>& nets)
    : board_(board),
      nets_(nets),
      pathOwner_(static_cast<size_t>(board.layers) * static_cast<size_t>(board.width) *
                     static_cast<size_t>(board.height),
                 0),
      taken_(pathOwner_.size(), 0),
      search_(board) {
    pins_.reserve(nets.size() * 2);
    for (size_t k = 0; k < nets.size(); ++k) {
        for (const LayerPoint pin : {nets[k].pin1, nets[k].pin2}) {
            const size_t at = board.IndexOf(pin);
            // Nets 1 and 2 with a pin on the same crossing leave {1, 2} there, and Cheapest then
            // refuses both.
            const auto [entry, added] = pins_.try_emplace(at, static_cast<int32_t>(k + 1), 0);
            // A net whose two pins are one crossing holds it once.
            if (added || entry->second.first != static_cast<int32_t>(k + 1)) {
                ++entry->second.second;
            }
            taken_[at] = 1;
        }
    }
}

int32_t CourseCrossings::PinOwner(LayerPoint p) const {
    const auto found = pins_.find(board_.IndexOf(p));
    return found == pins_.end() ? 0 : found->second.first;
}

void CourseCrossings::Take(const std::vector<LayerPoint>& path, size_t net) {
    for (const LayerPoint p : path) {
        if (board_.Contains(p)) {
            const size_t at = board_.IndexOf(p);
            // The first path keeps a crossing that a later one also names; net + 1 leaves 0 to
            // mean no owner.
            if (pathOwner_[at] == 0) {
                pathOwner_[at] = static_cast<int32_t>(net + 1);
            }
            taken_[at] = 1;
        }
    }
}

std::optional<std::vector<LayerPoint>> CourseCrossings::Cheapest(size_t net, bool astar) {
    const CourseNet& pins = nets_[net];
    // The search may start and end on marked crossings: a pin that an earlier path took, or that
    // another net has too, leaves the net no path.
    for (const LayerPoint pin : {pins.pin1, pins.pin2}) {
        const size_t at = board_.IndexOf(pin);
        if (pathOwner_[at] != 0 || pins_.at(at).second != 1) {
            return std::nullopt;
        }
    }
    const LayerPoint from[] = {pins.pin1};
    const LayerPoint to[] = {pins.pin2};
    std::optional<CheapestPath> found = search_.Find(taken_, from, to, astar);
    if (!found) {
        return std::nullopt;
    }
    return std::move(found->path);
}

std::vector<size_t> CourseNetOrder(const std::vector<CourseNet>& nets, CourseOrder order) {
    std::vector<size_t> indices(nets.size());
    for (size_t k = 0; k < indices.size(); ++k) {
        indices[k] = k;
    }
    if (order == CourseOrder::NetId) {
        return indices;
    }
    // A layer change counts as one step: pins at (2, 3) on layer 1 and (5, 1) on layer 2 are 3 + 2
    // + 1 = 6 apart.
    const auto distance = [&nets](size_t k) {
        const CourseNet& net = nets[k];
        return std::abs(net.pin1.at.x - net.pin2.at.x) + std::abs(net.pin1.at.y - net.pin2.at.y) +
               std::abs(net.pin1.layer - net.pin2.layer);
    };
    // Both comparisons are strict, as the sort requires, and stability leaves equal nets in
    // netlist order.
    std::stable_sort(indices.begin(), indices.end(), [&](size_t a, size_t b) {
        return order == CourseOrder::Shortest ? distance(a) < distance(b)
                                              : distance(a) > distance(b);
    });
    return indices;
}

std::vector<RoutedNet> RouteCourse(const LayeredBoard& board, const std::vector<CourseNet>& nets,
                                   CourseOrder order, bool astar) {
    CourseCrossings crossings(board, nets);
    std::vector<RoutedNet> routed;
    routed.reserve(nets.size());
    for (const size_t k : CourseNetOrder(nets, order)) {
        RoutedNet net;
        net.id = nets[k].id;
        // A net with no path still gets its entry, and its pins stay taken for the nets after it.
        if (std::optional<std::vector<LayerPoint>> path = crossings.Cheapest(k, astar)) {
            net.path = std::move(*path);
            crossings.Take(net.path, k);
        }
        routed.push_back(std::move(net));
    }
    return routed;
}

}  // namespace wt
