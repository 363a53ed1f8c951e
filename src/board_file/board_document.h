#pragma once

#include <compare>
#include <vector>

#include "core/board_model.h"
#include "core/layered_board.h"

namespace wt {

// The extension of board files, and the versions of their format: 1 for a board of one layer
// with unit costs and no penalties, 2 for a board with layers, costs, blocked crossings,
// penalties or nodes on one layer.
inline constexpr char BoardFileSuffix[] = "wtboard";
inline constexpr char BoardFileFormat[] = "wavetrace-board";
inline constexpr int BoardFileVersion = 1;
inline constexpr int LayeredBoardFileVersion = 2;
// A penalty in a file is a whole number within 0..MaxBoardPenalty (see the board model).
// A board file is never larger than this; a larger one is refused before it is parsed.
inline constexpr long long MaxBoardFileBytes = 1024 * 1024;
// Node coordinates in a file lie within 1..MaxBoardSide on both axes, whatever the board size:
// a node may lie beyond a board that was made smaller after it was placed.
inline constexpr int MinNodeCoordinate = 1;
inline constexpr int MaxNodeCoordinate = MaxBoardSide;

// A wanted connection between two nodes, numbered from 1.
struct NodePair {
    int first = 0;
    int second = 0;
    friend auto operator<=>(const NodePair&, const NodePair&) = default;
};

// Everything a board file holds: what the window shows of a board, apart from the pictures.
struct BoardDocument {
    int width = 3;
    int height = 3;
    // Entry k is node k + 1's crossing, or (0, 0) when that node is not placed; there is one
    // entry per node in use, so the size is the node count.
    std::vector<GridPoint> nodes;
    // Node numbers from 1; after NormaliseConnections the smaller first, sorted, each once.
    std::vector<NodePair> connections;
    bool placementFinished = false;
    // The maze router's board: 1 or 2 layers; each crossing's cost, layer by layer and row by row
    // as LayeredBoard holds them (BlockedCrossing for a blocked one), or empty when every
    // crossing costs 1; the penalties; each node's layer, one entry per node, or empty when every
    // node sits on both layers.
    int layers = 1;
    std::vector<uint8_t> costs{};
    int bendPenalty = 0;
    int viaPenalty = 0;
    std::vector<NodeLayer> nodeLayers{};

    int NodeCount() const { return static_cast<int>(nodes.size()); }
    friend bool operator==(const BoardDocument&, const BoardDocument&) = default;
};

// Puts the smaller node number first in every pair, sorts the pairs and keeps each once.
void NormaliseConnections(std::vector<NodePair>& connections);

// The board of a document as the program edits it, and back. A finished placement goes on with
// "Расположение точки №" at 1, an open one with the first node not placed (1 when all are).
BoardModel ModelFromDocument(const BoardDocument& document);
// A plain board (BoardModel::IsPlain) gives a version 1 document.
BoardDocument DocumentFromModel(const BoardModel& board);

// Whether the document has anything of the maze router's board (a second layer, a cost other
// than 1, a blocked crossing, a penalty, a node on one layer): only such a document is written as
// version 2.
bool NeedsLayeredFile(const BoardDocument& document);

// Whether the document is one that a file can hold and the window can open: sizes, counts,
// coordinates and pairs within their limits. The reader returns only such documents.
bool IsValidBoardDocument(const BoardDocument& document);

}  // namespace wt
