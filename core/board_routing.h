#pragma once

#include <vector>

#include "core/board_model.h"
#include "core/connection_ordering.h"
#include "core/routing_choice.h"
#include "core/routing_record.h"

namespace wt {

// A board as a routing run takes it: plain data, copied from the window or from a board file.
struct BoardToRoute {
    int width = 0;
    int height = 0;
    NodeSlots nodes{};
    int nodeCount = 0;
    // The wanted connections, 0-based node pairs in either order.
    std::vector<RoutePair> wanted;
};

// The wanted connections in the order the run takes them (rip-up and reroute starts shortest
// first).
std::vector<RoutePair> RoutingOrderOf(const BoardToRoute& board, RoutingOrder order);

// A whole run: orders the wanted connections and routes them one after another by the chosen
// method, each on what the ones before it left free. One record for each connection routed or
// failed, in order. For rip-up and reroute, the records of the routing that gave its best result,
// one for each trace taken up included (RipUpAndReroute); FinalConnections picks each
// connection's final record out of them.
std::vector<RoutingRecord> RouteBoard(const BoardToRoute& board, const RoutingChoice& choice = {});

}  // namespace wt
