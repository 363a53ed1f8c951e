/*
 * Turns a board model into plain routing data and runs the wanted connections through the chosen
 * method and order. RouteBoard first asks ChoiceApplies, then either hands the whole run to
 * RipUpAndReroute or sorts the pairs with RoutingOrderOf and feeds them one by one to a single
 * WaveRouter, whose grids must be prepared before the first connection.
 */
#include "core/board_routing.h"

#include <algorithm>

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
        // The list is already sorted shortest first, so both cases fall out to the plain copy
        // below.
        case RoutingOrder::RipUpReroute:
            break;
    }
    // Only the first RouteCount slots hold entries; the rest of the fixed array is filler and must
    // stay out of the result.
    return std::vector<RoutePair>(list.RoutePairs.begin(),
                                  list.RoutePairs.begin() + list.RouteCount);
}

BoardToRoute BoardToRouteOf(const BoardModel& board) {
    BoardToRoute routed;
    routed.width = board.Width;
    routed.height = board.Height;
    routed.nodes = board.Nodes;
    routed.nodeCount = board.NodeCount;
    // WantedPairs shifts the model's 1-based nodes to 0-based: nodes 1 and 3 become {0, 2}.
    routed.wanted = WantedPairs(board);
    routed.layers = board.Layers;
    routed.bendPenalty = board.BendPenalty;
    routed.viaPenalty = board.ViaPenalty;
    routed.costs = board.BoardCosts();
    routed.nodeLayers = board.BoardNodeLayers();
    return routed;
}

LayeredBoard LayeredBoardOf(const BoardToRoute& board) {
    LayeredBoard layered = LayeredBoard::Plain(board.width, board.height, board.layers);
    layered.bendPenalty = board.bendPenalty;
    layered.viaPenalty = board.viaPenalty;
    layered.costs = board.costs;
    return layered;
}

bool ChoiceApplies(const RoutingChoice& choice, const BoardToRoute& board) {
    if (!IsUnitCostMethod(choice.method)) {
        return true;
    }
    // Looks at every slot of the array, those past nodeCount included.
    const bool nodesOnTheLayer =
        std::all_of(board.nodeLayers.begin(), board.nodeLayers.end(),
                    [](NodeLayer layer) { return layer != NodeLayer::Second; });
    return nodesOnTheLayer && LayeredBoardOf(board).IsPlain();
}

std::vector<RoutingRecord> RouteBoard(const BoardToRoute& board, const RoutingChoice& choice) {
    if (!ChoiceApplies(choice, board)) {
        return {};
    }
    if (choice.order == RoutingOrder::RipUpReroute) {
        return RipUpAndReroute(board, choice.method, choice.fewestBends).records;
    }
    const std::vector<RoutePair> order = RoutingOrderOf(board, choice.order);
    // Declared outside the loop so that one router serves all connections of the run.
    WaveRouter router;
    router.PrepareGrids(board);
    std::vector<RoutingRecord> records;
    records.reserve(order.size());
    for (const RoutePair pair : order) {
        records.push_back(
            router.RouteConnection(pair.first, pair.second, choice.method, choice.fewestBends));
    }
    return records;
}

}  // namespace wt
