#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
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

// The board the main window shows and edits: its size, the node count, the node to place next,
// the nodes, the placement's state and the connection table's cells as they read. The controls
// show it; each edit of the user changes it, and the view follows. The run, the board files and
// the comparison read it, never a control. The pitch and the crossing under the pointer go with
// it, worked out from it for the drawing.
struct BoardModel {
    int32_t Width = 3;
    int32_t Height = 3;
    int32_t NodeCount = 3;
    // "Расположение точки №": the node the next click places.
    int32_t PlaceIndex = 1;
    NodeSlots Nodes{};
    // Column by column, headers included (row 0 and column 0), TableCells on each side; a cell
    // the table never showed reads "".
    std::vector<std::string> Cells = std::vector<std::string>(TableCells * TableCells);
    int32_t PlacementDone = 0;
    GridPoint CursorCell{};
    int32_t PitchX = 0;
    int32_t PitchY = 0;
    int32_t CellPitch = 0;

    void ApplyPitchRule(int boardWidth, int boardHeight);
    // "" outside the table.
    std::string Cell(int column, int row) const;
    // The table as it reads now (a copy: later edits do not change what it reads).
    CellTextReader CellReader() const;
};

// A cell asks for a connection only when it reads exactly "1".
inline bool IsWantedConnection(const std::string& cellText) {
    return cellText == "1";
}

}  // namespace wt
