#pragma once

// Routing a course problem: the nets of a netlist one after another, each by the cheapest path
// between its pins over the crossings the nets before it left free.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/cost_search.h"
#include "core/course_format.h"
#include "core/layered_board.h"

namespace wt {

// What of the board the nets hold: every net's pins, reserved for it on their layers, and the
// paths laid so far.
class CourseCrossings {
public:
    CourseCrossings(const LayeredBoard& board, const std::vector<CourseNet>& nets);

    // The net (index into the netlist, from 1) a crossing's path or pin belongs to; 0 for none.
    int32_t PathOwner(LayerPoint p) const { return pathOwner_[board_.IndexOf(p)]; }
    int32_t PinOwner(LayerPoint p) const;
    // Lays a path for the net of index `net` (from 0): its crossings are taken for the nets after.
    void Take(const std::vector<LayerPoint>& path, size_t net);
    // The cheapest path between the pins of the net of index `net` over the crossings free of
    // paths and of other nets' pins; nothing when there is none.
    std::optional<std::vector<LayerPoint>> Cheapest(size_t net, bool astar);

private:
    const LayeredBoard& board_;
    const std::vector<CourseNet>& nets_;
    std::vector<int32_t> pathOwner_;
    std::vector<uint8_t> taken_;
    // Pin crossings, by IndexOf, to the first net (from 1) whose pin they are, and how many
    // nets have a pin there.
    std::unordered_map<size_t, std::pair<int32_t, int32_t>> pins_;
    CostSearch search_;
};

enum class CourseOrder {
    NetId,     // as the netlist lists them
    Shortest,  // by the distance between their pins, shortest first; NetID among equals
    Longest,   // longest first; NetID among equals
};

// The indices into the netlist in the order given.
std::vector<size_t> CourseNetOrder(const std::vector<CourseNet>& nets, CourseOrder order);

// Routes the nets in the order given, with A* or with the wave with costs: the nets in routing
// order, each with its path (empty when it could not be routed).
std::vector<RoutedNet> RouteCourse(const LayeredBoard& board, const std::vector<CourseNet>& nets,
                                   CourseOrder order, bool astar);

}  // namespace wt
