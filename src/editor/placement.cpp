/*
 * Snaps pointer pixels to the nearest grid crossing and paints the disc that marks a cell.
 */
#include "editor/placement.h"

#include <algorithm>

#include "board_view/board_view.h"
#include "drawing/colors.h"

namespace wt {

int SnapToCrossing(int pixel, int cellPitch, int crossings) {
    int q = pixel / cellPitch;
    const int r = pixel - q * cellPitch;
    // Exactly half rounds down: at pitch 10, pixel 25 gives 2 and pixel 26 gives 3.
    if (r > cellPitch / 2) {
        ++q;
    }
    // Crossings count from 1, so pixels near or before the edge give 1.
    return std::clamp(q, 1, crossings);
}

GridPoint SnapToCell(int x, int y, int cellPitch, int boardWidth, int boardHeight) {
    return {SnapToCrossing(x, cellPitch, boardWidth), SnapToCrossing(y, cellPitch, boardHeight)};
}

void DrawCursorMarker(ImageLayer& cursorLayer, GridPoint cell, int cellPitch) {
    FillLayerWhite(cursorLayer);
    Canvas& canvas = cursorLayer.Canvas();
    const int px = CellToPixel(cell.x, cellPitch), py = CellToPixel(cell.y, cellPitch);
    canvas.SetBrushColour(CursorColour);
    // Right and bottom edges are left out, so the disc spans px - 15 to px + 14.
    canvas.DrawEllipse(px - 15, py - 15, px + 15, py + 15);
}

}  // namespace wt
