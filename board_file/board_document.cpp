/*
 * Brings a list of node pairs to one canonical form and checks a whole document against the limits
 * without changing it; the check accepts reversed and repeated pairs, so neither function needs
 * the other first.
 */
#include "board_file/board_document.h"

#include <algorithm>

namespace wt {

void NormaliseConnections(std::vector<NodePair>& connections) {
    for (NodePair& pair : connections) {
        if (pair.first > pair.second) {
            std::swap(pair.first, pair.second);
        }
    }
    // std::unique drops only equal neighbours, so the swaps and the sort must come first: {3, 1}
    // and {1, 3} both become {1, 3}, then one remains.
    std::sort(connections.begin(), connections.end());
    connections.erase(std::unique(connections.begin(), connections.end()), connections.end());
}

bool IsValidBoardDocument(const BoardDocument& document) {
    const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    if (!within(document.width, MinBoardSide, MaxBoardSide) ||
        !within(document.height, MinBoardSide, MaxBoardSide) ||
        !within(document.NodeCount(), MinNodeCount, MaxNodeCount)) {
        return false;
    }
    for (const GridPoint node : document.nodes) {
        const bool onCrossing = within(node.x, MinNodeCoordinate, MaxNodeCoordinate) &&
                                within(node.y, MinNodeCoordinate, MaxNodeCoordinate);
        // An unplaced node's (0, 0) is below the range, so it has to be let through here.
        if (IsPlaced(node) && !onCrossing) {
            return false;
        }
    }
    // An empty list passes; with 3 nodes, {1, 4} and {2, 2} both fail.
    return std::all_of(
        document.connections.begin(), document.connections.end(), [&](const NodePair& pair) {
            return within(pair.first, 1, document.NodeCount()) &&
                   within(pair.second, 1, document.NodeCount()) && pair.first != pair.second;
        });
}

}  // namespace wt
