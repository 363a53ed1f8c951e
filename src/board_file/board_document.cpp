/*
 * Converts a stored board to the editable BoardModel and back, and judges a document: whether its
 * values are within limits and whether it needs the layered format. Neither conversion calls
 * IsValidBoardDocument, so checking is left to the caller, as WriteBoardFile does before it
 * serializes. Vectors are indexed from 0 while pairs and the model's per-node setters number nodes
 * from 1, hence the + 1 at each crossing between the two.
 */
#include "board_file/board_document.h"

#include <algorithm>

namespace wt {

void NormaliseConnections(std::vector<NodePair>& connections) {
    // The swap comes before the sort so that both spellings of a connection become equal: (3, 1)
    // and (1, 3) end as a single (1, 3).
    for (NodePair& pair : connections) {
        if (pair.first > pair.second) {
            std::swap(pair.first, pair.second);
        }
    }
    // std::unique drops only neighbouring equals, so the list has to be sorted first.
    std::sort(connections.begin(), connections.end());
    connections.erase(std::unique(connections.begin(), connections.end()), connections.end());
}

BoardModel ModelFromDocument(const BoardDocument& document) {
    BoardModel board;
    board.SetSize(document.width, document.height);
    board.SetNodeCount(document.NodeCount());
    // The copy stops at MaxNodes, however many entries the document has.
    std::copy_n(document.nodes.begin(), std::min(document.NodeCount(), MaxNodes),
                board.Nodes.begin());
    std::vector<std::pair<int, int>> pairs;
    for (const NodePair& pair : document.connections) {
        pairs.emplace_back(pair.first, pair.second);
    }
    board.SetConnections(pairs);
    board.PlacementDone = document.placementFinished ? 1 : 0;
    board.SetLayers(document.layers);
    board.SetPenalties(document.bendPenalty, document.viaPenalty);
    for (size_t k = 0; k < document.nodeLayers.size() && k < MaxNodes; ++k) {
        board.SetNodeLayer(static_cast<int>(k) + 1, document.nodeLayers[k]);
    }
    // Costs are read in the order layer, row, column, so on a 3 by 3 board entry 9 is crossing (1,
    // 1) of layer 2. An empty list sets no cost at all.
    if (!document.costs.empty()) {
        size_t at = 0;
        for (int layer = 1; layer <= document.layers; ++layer) {
            for (int y = 1; y <= document.height; ++y) {
                for (int x = 1; x <= document.width && at < document.costs.size(); ++x) {
                    board.SetCrossingCost(layer, GridPoint{x, y}, document.costs[at++]);
                }
            }
        }
    }
    if (!document.placementFinished) {
        // With nodes (2, 2), (0, 0), (4, 1) the search stops at index 1 and placing goes on with
        // node 2. When all are placed the index is not touched.
        const auto unplaced = std::find_if(document.nodes.begin(), document.nodes.end(),
                                           [](GridPoint node) { return !IsPlaced(node); });
        if (unplaced != document.nodes.end()) {
            board.SetPlaceIndex(static_cast<int>(unplaced - document.nodes.begin()) + 1);
        }
    }
    return board;
}

BoardDocument DocumentFromModel(const BoardModel& board) {
    BoardDocument document;
    document.width = board.Width;
    document.height = board.Height;
    // The clamp keeps the iterator ranges below inside the model's fixed arrays.
    const int n = std::clamp(board.NodeCount, 0, MaxNodes);
    document.nodes.assign(board.Nodes.begin(), board.Nodes.begin() + n);
    for (const auto& [a, b] : board.WantedNodePairs()) {
        document.connections.push_back(NodePair{a, b});
    }
    NormaliseConnections(document.connections);
    document.placementFinished = board.PlacementDone == 1;
    // The maze router's part stays at the defaults of a version 1 file unless the board needs it.
    document.layers = board.Layers;
    document.bendPenalty = board.BendPenalty;
    document.viaPenalty = board.ViaPenalty;
    document.costs = board.BoardCosts();
    // Once one node in use is not on Both, the list gets an entry for every node, because
    // IsValidBoardDocument accepts only an empty list or one as long as the nodes.
    const std::array<NodeLayer, MaxNodes> layers = board.BoardNodeLayers();
    if (std::any_of(layers.begin(), layers.begin() + n,
                    [](NodeLayer layer) { return layer != NodeLayer::Both; })) {
        document.nodeLayers.assign(layers.begin(), layers.begin() + n);
    }
    return document;
}

// Tests the values and not whether the lists are filled: a full list of costs that are all 1 still
// counts as plain.
bool NeedsLayeredFile(const BoardDocument& document) {
    return document.layers != 1 || document.bendPenalty != 0 || document.viaPenalty != 0 ||
           std::any_of(document.costs.begin(), document.costs.end(),
                       [](uint8_t cost) { return cost != 1; }) ||
           std::any_of(document.nodeLayers.begin(), document.nodeLayers.end(),
                       [](NodeLayer layer) { return layer != NodeLayer::Both; });
}

bool IsValidBoardDocument(const BoardDocument& document) {
    const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    // A negative side counts as 0 here, since the cast would otherwise turn it into a huge number.
    // Two layers of 15 by 10 need 300 costs.
    const size_t crossings = static_cast<size_t>(document.layers) *
                             static_cast<size_t>(std::max(document.width, 0)) *
                             static_cast<size_t>(std::max(document.height, 0));
    if (!within(document.layers, 1, MaxLayers) ||
        !within(document.bendPenalty, 0, MaxBoardPenalty) ||
        !within(document.viaPenalty, 0, MaxBoardPenalty) ||
        (!document.costs.empty() && document.costs.size() != crossings) ||
        std::any_of(document.costs.begin(), document.costs.end(),
                    [](uint8_t cost) { return cost > MaxCrossingCost; }) ||
        (!document.nodeLayers.empty() && document.nodeLayers.size() != document.nodes.size()) ||
        std::any_of(
            document.nodeLayers.begin(), document.nodeLayers.end(),
            [&document](NodeLayer layer) { return static_cast<int>(layer) > document.layers; })) {
        return false;
    }
    if (!within(document.width, MinBoardSide, MaxBoardSide) ||
        !within(document.height, MinBoardSide, MaxBoardSide) ||
        !within(document.NodeCount(), MinNodeCount, MaxNodeCount)) {
        return false;
    }
    for (const GridPoint node : document.nodes) {
        const bool onCrossing = within(node.x, MinNodeCoordinate, MaxNodeCoordinate) &&
                                within(node.y, MinNodeCoordinate, MaxNodeCoordinate);
        // An unplaced node is exempt, as its (0, 0) lies below MinNodeCoordinate.
        if (IsPlaced(node) && !onCrossing) {
            return false;
        }
    }
    // Order and duplicates are not checked: (2, 1) beside (1, 2) passes, and so does an empty
    // list.
    return std::all_of(
        document.connections.begin(), document.connections.end(), [&](const NodePair& pair) {
            return within(pair.first, 1, document.NodeCount()) &&
                   within(pair.second, 1, document.NodeCount()) && pair.first != pair.second;
        });
}

}  // namespace wt
