#pragma once

// The checker of routing outputs: for each net of an output, whether its path is legal (and the
// first fault when it is not), its cost, and the cheapest cost the net could have had given the
// crossings the nets before it in the output took.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/course_format.h"
#include "core/layered_board.h"

namespace wt {

// The first fault of a net, in the order its path is walked.
enum class NetFault {
    None,
    UnknownNet,   // a NetID the netlist does not have
    ListedTwice,  // a net listed again
    Missing,      // a net of the netlist the output does not list
    WrongStart,   // the path does not start on pin 1
    WrongEnd,     // the path does not end on pin 2
    OffGrid,      // a crossing off the grid
    BadStep,      // a step that is no neighbour on the same layer and no via
    BadViaLine,   // a `3 X Y` line that stands between no layer change at its crossing
    Blocked,      // a blocked crossing
    ViaBlocked,   // a via onto a blocked crossing
    Taken,        // a crossing a net before it took: `otherNet`
    OtherPin,     // another net's pin: `otherNet`
    Repeated,     // a crossing its own path passed before
};

struct NetCheck {
    int32_t id = 0;
    // The line of its NetID in the output; 0 for a missing net.
    int64_t line = 0;
    NetFault fault = NetFault::None;
    // Where the fault is: the index in the path and the crossing (on the board, from 1).
    size_t faultIndex = 0;
    LayerPoint faultAt{};
    // The line of the output the fault stands on (its NetID's line when the fault is the net's).
    int64_t faultLine = 0;
    int32_t otherNet = 0;
    bool routed = false;
    // Its cost (PathCost), when its path has one.
    std::optional<int64_t> cost;
    // The cheapest cost of a path between its pins over the crossings the nets before it left
    // free; nothing when there is no such path.
    std::optional<int64_t> cheapest;

    bool Legal() const { return fault == NetFault::None; }
    // Legal, and as cheap as possible: routed at the cheapest cost, or not routed where no path
    // was possible.
    bool Optimal() const { return Legal() && cost == cheapest; }
};

struct RoutingCheck {
    // The nets as the output lists them, then the missing ones in NetID order.
    std::vector<NetCheck> nets;
    size_t legal = 0;
    size_t routed = 0;
    size_t optimal = 0;
    // Over the legal routed nets: the sum of their costs and the sum of their cheapest costs.
    int64_t totalCost = 0;
    int64_t cheapestTotal = 0;

    bool AllLegal() const { return legal == nets.size(); }
};

// Checks a routing output against its board and netlist. A net's pins are reserved for it on
// their layers; every net of the netlist the output lists takes its crossings for the nets after
// it, legal or not.
RoutingCheck CheckRouting(const LayeredBoard& board, const std::vector<CourseNet>& nets,
                          const std::vector<RoutedNet>& output);

}  // namespace wt
