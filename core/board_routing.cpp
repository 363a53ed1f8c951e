/*
 * Turns a board's wanted connections into an ordered list and routes them one by one on a single
 * router, whose grids carry the earlier traces over to the later connections. The rip-up choice
 * leaves early for its own loop, which comes back here only for its starting order.
 */
#include "core/board_routing.h"

#include "core/connection_orders.h"
#include "core/rip_up_reroute.h"
#include "core/wave_router.h"

namespace wt {

std::vector<RoutePair> RoutingOrderOf(const BoardToRoute& board, RoutingOrder order) {
    RouteList list;
    OrderConnections(list, board.nodeCount, board.nodes, board.wanted);
    switch (order) {
        case RoutingOrder::LongestFirst:
            return LongestFirst(list);
        case RoutingOrder::AsInTable:
            return AsInTable(list);
        case RoutingOrder::ShortestFirst:
        case RoutingOrder::RipUpReroute:
            // OrderConnections has already left the list shortest first, so these two need no
            // further sorting.
            break;
    }
    // Only the first RouteCount entries of RoutePairs belong to the list.
    return std::vector<RoutePair>(list.RoutePairs.begin(),
                                  list.RoutePairs.begin() + list.RouteCount);
}

std::vector<RoutingRecord> RouteBoard(const BoardToRoute& board, const RoutingChoice& choice) {
    if (choice.order == RoutingOrder::RipUpReroute) {
        return RipUpAndReroute(board, choice.method, choice.fewestBends).records;
    }
    const std::vector<RoutePair> order = RoutingOrderOf(board, choice.order);
    WaveRouter router;
    // The grids are prepared once, before the first connection; doing it again inside the loop
    // would lose the traces already laid.
    router.PrepareGrids(board.width, board.height, board.nodes, board.nodeCount);
    std::vector<RoutingRecord> records;
    records.reserve(order.size());
    for (const RoutePair pair : order) {
        records.push_back(
            router.RouteConnection(pair.first, pair.second, choice.method, choice.fewestBends));
    }
    return records;
}

}  // namespace wt
