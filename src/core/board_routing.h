#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/board_model.h"
#include "core/connection_ordering.h"
#include "core/layered_board.h"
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
    // The maze router's board: layers, the cost of each crossing (as in LayeredBoard::costs,
    // empty when every one costs 1), the penalties, and the layers each node sits on. The
    // defaults are the plain board every method routes.
    int layers = 1;
    int bendPenalty = 0;
    int viaPenalty = 0;
    std::vector<uint8_t> costs;
    std::array<NodeLayer, MaxNodes> nodeLayers{};
};

// The board of the window's model as a run takes it (a copy: later edits do not change it).
BoardToRoute BoardToRouteOf(const BoardModel& board);

// The layered board of a board to route.
LayeredBoard LayeredBoardOf(const BoardToRoute& board);

// Whether a choice can route the board. Lee's wave, the two-sided wave, Hadlock's search and
// Akers' marking, with or without the fewest bends, know one layer of crossings that all cost 1
// and nothing of penalties: they take only a plain board. The wave with costs and A* take every
// board; the fewest bends changes nothing for them (the bend penalty is their way to fewer
// bends). The four orders go with every method.
bool ChoiceApplies(const RoutingChoice& choice, const BoardToRoute& board);

// The wanted connections in the order the run takes them (rip-up and reroute starts shortest
// first).
std::vector<RoutePair> RoutingOrderOf(const BoardToRoute& board, RoutingOrder order);

// A whole run: orders the wanted connections and routes them one after another by the chosen
// method, each on what the ones before it left free. One record for each connection routed or
// failed, in order. For rip-up and reroute, the records of the routing that gave its best result,
// one for each trace taken up included (RipUpAndReroute); FinalConnections picks each
// connection's final record out of them. No record for a choice that does not apply to the board.
std::vector<RoutingRecord> RouteBoard(const BoardToRoute& board, const RoutingChoice& choice = {});

}  // namespace wt
