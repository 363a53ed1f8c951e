#pragma once

#include <compare>
#include <vector>

#include "core/board_model.h"

namespace wt {

// The extension of board files, and the one version of their format this program knows.
inline constexpr char BoardFileSuffix[] = "wtboard";
inline constexpr char BoardFileFormat[] = "wavetrace-board";
inline constexpr int BoardFileVersion = 1;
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

    int NodeCount() const { return static_cast<int>(nodes.size()); }
    friend bool operator==(const BoardDocument&, const BoardDocument&) = default;
};

// Puts the smaller node number first in every pair, sorts the pairs and keeps each once.
void NormaliseConnections(std::vector<NodePair>& connections);

// Whether the document is one that a file can hold and the window can open: sizes, counts,
// coordinates and pairs within their limits. The reader returns only such documents.
bool IsValidBoardDocument(const BoardDocument& document);

}  // namespace wt
