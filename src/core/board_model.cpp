#include "core/board_model.h"

#include <algorithm>

namespace wt {

Pitch ComputePitch(int boardWidth, int boardHeight) {
    // The sides must be at least 1; a smaller side (a number typed past the spin edit's limits)
    // is taken as 1, so that the division is always defined.
    const int32_t width = std::max(boardWidth, 1);
    const int32_t height = std::max(boardHeight, 1);

    Pitch pitch;
    // Integer division drops the remainder: a width of 3 gives 400 / 4 = 100, a height of 6 gives
    // 400 / 7 = 57, and CellPitch takes the smaller, 57.
    pitch.PitchX = LayerSide / (width + 1);
    pitch.PitchY = LayerSide / (height + 1);
    pitch.CellPitch = pitch.PitchY < pitch.PitchX ? pitch.PitchY : pitch.PitchX;
    return pitch;
}

bool AsksForConnection(const std::string& cellText) {
    return !cellText.empty() && cellText != "0";
}

GridPoint BringIntoBoard(GridPoint cell, int boardWidth, int boardHeight) {
    return {std::clamp(cell.x, 1, boardWidth), std::clamp(cell.y, 1, boardHeight)};
}

bool IsHeldByNodeInUse(const NodeSlots& nodes, int nodeCount, GridPoint cell) {
    const int count = std::clamp(nodeCount, 0, MaxNodes);
    return std::any_of(nodes.begin(), nodes.begin() + count,
                       [cell](GridPoint node) { return node == cell; });
}

bool AllNodesPlaced(const NodeSlots& nodes, int nodeCount) {
    const int count = std::clamp(nodeCount, 0, MaxNodes);
    return std::all_of(nodes.begin(), nodes.begin() + count, IsPlaced);
}

int NextPlaceIndex(int placeIndex, int maxPlaceIndex) {
    if (placeIndex == maxPlaceIndex) {
        return 1;
    }
    // An index left above the maximum does not wrap: with 5 and a maximum of 3 the result is 3,
    // not 1.
    return std::clamp(placeIndex + 1, 1, maxPlaceIndex);
}

namespace {

template <typename T>
bool Change(T& field, T value) {
    if (field == value) {
        return false;
    }
    field = value;
    return true;
}

bool IsNodeNumber(int k) {
    return k >= 1 && k < TableCells;
}

}  // namespace

bool BoardModel::SetSize(int width, int height) {
    // Two separate statements, since || on the calls themselves would skip the height once the
    // width had changed. Nodes are not moved, so after shrinking one may stand off the board.
    const bool w = Change(Width, std::clamp(width, MinBoardSide, MaxBoardSide));
    const bool h = Change(Height, std::clamp(height, MinBoardSide, MaxBoardSide));
    return w || h;
}

bool BoardModel::SetNodeCount(int nodeCount) {
    return Change(NodeCount, std::clamp(nodeCount, MinNodeCount, MaxNodeCount));
}

bool BoardModel::SetPlaceIndex(int index) {
    return Change(PlaceIndex, std::clamp(index, 1, MaxNodes));
}

bool BoardModel::PlaceNodeAt(GridPoint cell) {
    if (PlacementDone == 1) {
        return false;
    }
    const GridPoint at = BringIntoBoard(cell, Width, Height);
    // The crossing is tested after being brought onto the board, as that is where the node would
    // land. Nodes past NodeCount do not block it.
    if (IsHeldByNodeInUse(Nodes, NodeCount, at)) {
        return false;
    }
    const int index = std::clamp(PlaceIndex, 1, MaxNodes);
    Nodes[static_cast<size_t>(index - 1)] = at;
    PlaceIndex = NextPlaceIndex(index, NodeCount);
    return true;
}

bool BoardModel::FinishPlacement() {
    if (PlacementDone == 1 || !AllNodesPlaced(Nodes, NodeCount)) {
        return false;
    }
    PlacementDone = 1;
    return true;
}

bool BoardModel::ReopenPlacement() {
    const bool open = Change(PlacementDone, 0);
    const bool first = Change(PlaceIndex, 1);
    return open || first;
}

bool BoardModel::SetConnection(int a, int b, bool connected) {
    if (!IsNodeNumber(a) || !IsNodeNumber(b) || a == b) {
        return false;
    }
    const bool there = Change(Connected[static_cast<size_t>(a)][static_cast<size_t>(b)], connected);
    const bool back = Change(Connected[static_cast<size_t>(b)][static_cast<size_t>(a)], connected);
    return there || back;
}

bool BoardModel::WriteCell(int column, int row, const std::string& text) {
    return SetConnection(column, row, AsksForConnection(text));
}

bool BoardModel::SetConnections(const std::vector<std::pair<int, int>>& pairs) {
    // The old table is kept and compared as a whole, because clearing and refilling with the same
    // pairs must not count as a change.
    const auto before = Connected;
    Connected = {};
    for (const auto& [a, b] : pairs) {
        SetConnection(a, b, true);
    }
    return Connected != before;
}

bool BoardModel::IsConnected(int a, int b) const {
    return IsNodeNumber(a) && IsNodeNumber(b) &&
           Connected[static_cast<size_t>(a)][static_cast<size_t>(b)];
}

std::string BoardModel::Cell(int column, int row) const {
    if (!IsNodeNumber(column) || !IsNodeNumber(row)) {
        return {};
    }
    return IsConnected(column, row) ? "1" : "0";
}

CellTextReader BoardModel::CellReader() const {
    // The lambda owns a copy of the table and does not hold this, so it stays usable after the
    // model is gone.
    return [connected = Connected](int column, int row) -> std::string {
        if (!IsNodeNumber(column) || !IsNodeNumber(row)) {
            return {};
        }
        return connected[static_cast<size_t>(column)][static_cast<size_t>(row)] ? "1" : "0";
    };
}

namespace {

constexpr size_t CostsOfALayer = static_cast<size_t>(MaxBoardSide) * MaxBoardSide;

size_t CostIndex(int layer, GridPoint at) {
    return static_cast<size_t>(layer - 1) * CostsOfALayer +
           static_cast<size_t>(at.y - 1) * MaxBoardSide + static_cast<size_t>(at.x - 1);
}

}  // namespace

bool BoardModel::SetLayers(int layers) {
    return Change(Layers, std::clamp(layers, 1, MaxLayers));
}

bool BoardModel::SetPenalties(int bend, int via) {
    const bool b = Change(BendPenalty, std::clamp(bend, 0, MaxBoardPenalty));
    const bool v = Change(ViaPenalty, std::clamp(via, 0, MaxBoardPenalty));
    return b || v;
}

bool BoardModel::SetNodeLayer(int node, NodeLayer layer) {
    if (node < 1 || node > MaxNodes) {
        return false;
    }
    return Change(NodeLayers[static_cast<size_t>(node - 1)], layer);
}

bool BoardModel::SetCrossingCost(int layer, GridPoint at, int cost) {
    if (layer < 1 || layer > MaxLayers || !IsOnBoard(at, MaxBoardSide, MaxBoardSide)) {
        return false;
    }
    const auto value = static_cast<uint8_t>(
        cost == BlockedCrossing ? BlockedCrossing
                                : std::clamp(cost, MinCrossingCost, MaxCrossingCost));
    if (Costs.empty()) {
        if (value == 1) {
            return false;
        }
        Costs.assign(MaxLayers * CostsOfALayer, 1);
    }
    const bool changed = Change(Costs[CostIndex(layer, at)], value);
    // Every crossing costing 1 again: the model holds no costs, as a fresh one does.
    if (std::all_of(Costs.begin(), Costs.end(), [](uint8_t c) { return c == 1; })) {
        Costs.clear();
    }
    return changed;
}

NodeLayer BoardModel::LayerOfNode(int node) const {
    if (node < 1 || node > MaxNodes) {
        return NodeLayer::Both;
    }
    const NodeLayer layer = NodeLayers[static_cast<size_t>(node - 1)];
    return static_cast<int>(layer) > Layers ? NodeLayer::Both : layer;
}

std::array<NodeLayer, MaxNodes> BoardModel::BoardNodeLayers() const {
    std::array<NodeLayer, MaxNodes> layers{};
    for (int k = 1; k <= MaxNodes; ++k) {
        layers[static_cast<size_t>(k - 1)] = LayerOfNode(k);
    }
    return layers;
}

uint8_t BoardModel::CrossingCost(int layer, GridPoint at) const {
    if (Costs.empty() || layer < 1 || layer > MaxLayers ||
        !IsOnBoard(at, MaxBoardSide, MaxBoardSide)) {
        return 1;
    }
    return Costs[CostIndex(layer, at)];
}

std::vector<uint8_t> BoardModel::BoardCosts() const {
    std::vector<uint8_t> costs;
    bool plain = true;
    for (int layer = 1; layer <= Layers; ++layer) {
        for (int y = 1; y <= Height; ++y) {
            for (int x = 1; x <= Width; ++x) {
                costs.push_back(CrossingCost(layer, GridPoint{x, y}));
                plain = plain && costs.back() == 1;
            }
        }
    }
    if (plain) {
        costs.clear();
    }
    return costs;
}

bool BoardModel::IsPlain() const {
    const std::array<NodeLayer, MaxNodes> layers = BoardNodeLayers();
    const int count = std::clamp(NodeCount, 0, MaxNodes);
    return Layers == 1 && BendPenalty == 0 && ViaPenalty == 0 && BoardCosts().empty() &&
           std::all_of(layers.begin(), layers.begin() + count,
                       [](NodeLayer layer) { return layer == NodeLayer::Both; });
}

std::vector<std::pair<int, int>> BoardModel::WantedNodePairs() const {
    std::vector<std::pair<int, int>> pairs;
    const int count = std::clamp(NodeCount, 0, MaxNodes);
    for (int column = 1; column <= count; ++column) {
        // Only rows above the diagonal are visited, so a mirrored connection is listed once; 3
        // nodes fully connected give {1,2}, {1,3}, {2,3}. Connections of nodes past the count stay
        // stored but are left out.
        for (int row = 1; row < column; ++row) {
            if (IsConnected(column, row)) {
                pairs.emplace_back(row, column);
            }
        }
    }
    return pairs;
}

}  // namespace wt
