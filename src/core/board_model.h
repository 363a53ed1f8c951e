#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace wt {

// A crossing of the board's grid: x is the column (growing to the right), y the row (growing
// downward), both counted from 1 on the board. (0, 0) is no crossing; in Nodes it marks a
// node that is not placed.
struct GridPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(GridPoint, GridPoint) = default;
};

inline constexpr int MaxNodes = 15;
inline constexpr int MinBoardSide = 2;
inline constexpr int MaxBoardSide = 15;
inline constexpr int MinNodeCount = 2;
inline constexpr int MaxNodeCount = 15;
// Side of every drawing layer, in pixels.
inline constexpr int LayerSide = 400;

// The maze router's board: one or two layers, each crossing costing 1 to 9 or blocked (a wall),
// and the penalties for a bend and a via, 0 to MaxBoardPenalty each.
inline constexpr int MaxLayers = 2;
inline constexpr int MinCrossingCost = 1;
inline constexpr int MaxCrossingCost = 9;
// A crossing's cost that marks it blocked.
inline constexpr uint8_t BlockedCrossing = 0;
inline constexpr int MaxBoardPenalty = 1000;

// Where a node sits: on both layers (a through-hole pad) or on one of them alone.
enum class NodeLayer : uint8_t { Both = 0, First = 1, Second = 2 };

// Slot k holds node number k + 1.
using NodeSlots = std::array<GridPoint, MaxNodes>;

inline bool IsPlaced(GridPoint p) {
    return p.x != 0 || p.y != 0;
}

inline bool IsOnBoard(GridPoint p, int boardWidth, int boardHeight) {
    return p.x >= 1 && p.x <= boardWidth && p.y >= 1 && p.y <= boardHeight;
}

// The pitch rule: the pixel distance between neighbouring crossings on a 400-pixel layer.
struct Pitch {
    int32_t PitchX = 0;
    int32_t PitchY = 0;
    int32_t CellPitch = 0;
};
// Both sides must be at least 1.
Pitch ComputePitch(int boardWidth, int boardHeight);

// A read-only view of the connection table: the text of the cell in `column` and `row`.
using CellTextReader = std::function<std::string(int column, int row)>;

// The largest connection table: node numbers 1..16 in the headers, so that every size the node
// count can take is filled in advance. With the headers, a side of TableCells cells.
inline constexpr int TableSlots = 16;
inline constexpr int TableCells = TableSlots + 1;

// The table's reading rule: a cell's text asks for a connection unless it is empty or "0".
bool AsksForConnection(const std::string& cellText);

// Placement's rules. A crossing of an earlier, larger board brought onto the current one; whether
// one of nodes 1..nodeCount stands on a crossing, or all of them are placed; the node to place
// after `placeIndex`: the next one, back to 1 after the last.
GridPoint BringIntoBoard(GridPoint cell, int boardWidth, int boardHeight);
bool IsHeldByNodeInUse(const NodeSlots& nodes, int nodeCount, GridPoint cell);
bool AllNodesPlaced(const NodeSlots& nodes, int nodeCount);
int NextPlaceIndex(int placeIndex, int maxPlaceIndex);

// The board the program edits: its size, the node count, the node to place next, the nodes, the
// placement's state and the wanted connections. Every edit goes through the functions below, which
// keep the board's rules (the limits, the connections symmetric and never from a node to itself);
// the fields are there to be read. The window's controls, the run, the board files and the
// comparison read the model, never a control.
struct BoardModel {
    int32_t Width = 3;
    int32_t Height = 3;
    int32_t NodeCount = 3;
    // "Расположение точки №": the node the next click places. It may stand above the node count
    // after the count was lowered.
    int32_t PlaceIndex = 1;
    NodeSlots Nodes{};
    int32_t PlacementDone = 0;
    // Connected[a][b] for node numbers a, b from 1; row and column 0 stay false. Slot 16 is the
    // table's spare row, which no node count reaches.
    std::array<std::array<bool, TableCells>, TableCells> Connected{};
    // The maze router's part. Each crossing's cost is kept on the largest board, so that a
    // crossing beyond a board made smaller keeps its cost as a node there keeps its place:
    // MaxBoardSide x MaxBoardSide a layer, layer by layer and row by row, BlockedCrossing for a
    // wall; empty while every crossing costs 1.
    int32_t Layers = 1;
    int32_t BendPenalty = 0;
    int32_t ViaPenalty = 0;
    std::array<NodeLayer, MaxNodes> NodeLayers{};
    std::vector<uint8_t> Costs;

    friend bool operator==(const BoardModel&, const BoardModel&) = default;

    // The edits; each returns whether it changed the board. Values beyond the limits are brought
    // within them.
    bool SetSize(int width, int height);
    bool SetNodeCount(int nodeCount);
    bool SetPlaceIndex(int index);
    // Places node PlaceIndex on `cell` (brought onto the board) unless another node in use stands
    // there, and moves PlaceIndex on to the next node. Nothing once placement is finished.
    bool PlaceNodeAt(GridPoint cell);
    // Finishing asks for every node in use to be placed.
    bool FinishPlacement();
    // Placement open again from node 1, the nodes where they stand.
    bool ReopenPlacement();
    // The connection of nodes a and b (from 1), both ways; none from a node to itself.
    bool SetConnection(int a, int b, bool connected);
    // The user wrote `text` into the table's cell (column, row): the reading rule decides.
    bool WriteCell(int column, int row, const std::string& text);
    // Every connection at once: exactly these pairs of node numbers, the others none.
    bool SetConnections(const std::vector<std::pair<int, int>>& pairs);
    // The maze router's part: the layers (1 or 2; the second layer's costs are kept while it is
    // away), the penalties, node k's layer (k from 1), and a crossing's cost on a layer
    // (BlockedCrossing for a wall, else 1 to 9; a crossing outside the largest board is none).
    bool SetLayers(int layers);
    bool SetPenalties(int bend, int via);
    bool SetNodeLayer(int node, NodeLayer layer);
    bool SetCrossingCost(int layer, GridPoint at, int cost);

    bool IsConnected(int a, int b) const;
    // The table's cell as the table shows it: "1" or "0" for two nodes, "" for a header or outside.
    std::string Cell(int column, int row) const;
    // The table as it reads now (a copy: later edits do not change what it reads).
    CellTextReader CellReader() const;
    // The wanted connections of the nodes in use, as pairs of node numbers, smaller first, in the
    // table's order (column by column above the diagonal).
    std::vector<std::pair<int, int>> WantedNodePairs() const;
    // Node k's layer on the board (k from 1): a node set on the second layer of a board that has
    // one sits on both, the board's only layer.
    NodeLayer LayerOfNode(int node) const;
    // Every node's layer on the board, slot k for node k + 1.
    std::array<NodeLayer, MaxNodes> BoardNodeLayers() const;
    // A crossing's cost on a layer; 1 off the largest board.
    uint8_t CrossingCost(int layer, GridPoint at) const;
    // The costs of the board's own crossings as the maze router takes them (LayeredBoard::costs:
    // its layers, row by row over its width), empty when every one costs 1.
    std::vector<uint8_t> BoardCosts() const;
    // One layer, every crossing of the board costing 1, no penalty and every node in use on both
    // layers: the board Lee's wave routes as it always has, and a version 1 file holds.
    bool IsPlain() const;
};

// The layers and the penalties of a board, as one edit sets them together.
struct LayersAndPenalties {
    int32_t layers = 1;
    int32_t bendPenalty = 0;
    int32_t viaPenalty = 0;
    friend bool operator==(const LayersAndPenalties&, const LayersAndPenalties&) = default;
};
inline LayersAndPenalties LayersAndPenaltiesOf(const BoardModel& board) {
    return {board.Layers, board.BendPenalty, board.ViaPenalty};
}

// A cell of the table as the model shows it asks for a connection only when it reads exactly "1".
inline bool IsWantedConnection(const std::string& cellText) {
    return cellText == "1";
}

// The pitch of the board's 400-pixel layers for the model's size.
inline int CellPitchOf(const BoardModel& board) {
    return ComputePitch(board.Width, board.Height).CellPitch;
}

}  // namespace wt
