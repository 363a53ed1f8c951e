#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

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

// The part of the board that is not held in the window's controls. The board size, the node
// count, the node to place next and the connection table live in the main window's controls and
// are read from them whenever they are needed.
struct BoardModel {
    NodeSlots Nodes{};
    GridPoint CursorCell{};
    int32_t PlacementDone = 0;
    int32_t PitchX = 0;
    int32_t PitchY = 0;
    int32_t CellPitch = 0;

    void ApplyPitchRule(int boardWidth, int boardHeight);
};

// A read-only view of the connection table: the text of the cell in `column` and `row`.
using CellTextReader = std::function<std::string(int column, int row)>;

// A cell asks for a connection only when it reads exactly "1".
inline bool IsWantedConnection(const std::string& cellText) {
    return cellText == "1";
}

}  // namespace wt
