#include "editor/placement.h"

#include <algorithm>

#include "board_view/board_view.h"
#include "drawing/colors.h"

namespace wt {

int SnapToCrossing(int pixel, int cellPitch, int crossings) {
    int q = pixel / cellPitch;
    const int r = pixel - q * cellPitch;
    if (r > cellPitch / 2) {
        ++q;
    }
    return std::clamp(q, 1, crossings);
}

GridPoint SnapToCell(int x, int y, int cellPitch, int boardWidth, int boardHeight) {
    return {SnapToCrossing(x, cellPitch, boardWidth), SnapToCrossing(y, cellPitch, boardHeight)};
}

GridPoint BringIntoBoard(GridPoint cell, int boardWidth, int boardHeight) {
    return {std::clamp(cell.x, 1, boardWidth), std::clamp(cell.y, 1, boardHeight)};
}

bool IsHeldByNodeInUse(const NodeSlots& nodes, int nodeCount, GridPoint cell) {
    const int count = std::min(nodeCount, MaxNodes);
    return std::any_of(nodes.begin(), nodes.begin() + count,
                       [cell](GridPoint node) { return node == cell; });
}

bool AllNodesPlaced(const NodeSlots& nodes, int nodeCount) {
    const int count = std::min(nodeCount, MaxNodes);
    return std::all_of(nodes.begin(), nodes.begin() + count, IsPlaced);
}

int NextPlaceIndex(int placeIndex, int maxPlaceIndex) {
    if (placeIndex == maxPlaceIndex) {
        return 1;
    }
    return std::clamp(placeIndex + 1, 1, maxPlaceIndex);
}

void DrawCursorMarker(ImageLayer& cursorLayer, GridPoint cell, int cellPitch) {
    FillLayerWhite(cursorLayer);
    Canvas& canvas = cursorLayer.Canvas();
    const int px = CellToPixel(cell.x, cellPitch), py = CellToPixel(cell.y, cellPitch);
    canvas.SetBrushColour(CursorColour);
    canvas.DrawEllipse(px - 15, py - 15, px + 15, py + 15);
}

}  // namespace wt
