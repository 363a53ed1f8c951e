#pragma once

#include "core/board_model.h"
#include "toolkit/image_layer.h"

namespace wt {

// The crossing nearest to a pixel along one axis: rounds to the nearer crossing, to the lower
// one at the exact midpoint, and keeps the result within 1..crossings.
int SnapToCrossing(int pixel, int cellPitch, int crossings);
GridPoint SnapToCell(int x, int y, int cellPitch, int boardWidth, int boardHeight);

// The blue circle of radius 15 around the crossing, alone on the cursor layer.
void DrawCursorMarker(ImageLayer& cursorLayer, GridPoint cell, int cellPitch);

}  // namespace wt
