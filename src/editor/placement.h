#pragma once

#include "core/board_model.h"
#include "toolkit/image_layer.h"

namespace wt {

// The crossing nearest to a pixel along one axis: rounds to the nearer crossing, to the lower
// one at the exact midpoint, and keeps the result within 1..crossings.
int SnapToCrossing(int pixel, int cellPitch, int crossings);
GridPoint SnapToCell(int x, int y, int cellPitch, int boardWidth, int boardHeight);

// Brings a crossing of an earlier, larger board onto the current one.
GridPoint BringIntoBoard(GridPoint cell, int boardWidth, int boardHeight);

// Whether one of nodes 1..nodeCount stands on the crossing.
bool IsHeldByNodeInUse(const NodeSlots& nodes, int nodeCount, GridPoint cell);
bool AllNodesPlaced(const NodeSlots& nodes, int nodeCount);

// The node to place after `placeIndex`: the next one, back to 1 after the last.
int NextPlaceIndex(int placeIndex, int maxPlaceIndex);

// The blue circle of radius 15 around the crossing, alone on the cursor layer.
void DrawCursorMarker(ImageLayer& cursorLayer, GridPoint cell, int cellPitch);

}  // namespace wt
