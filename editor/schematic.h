#pragma once

#include "core/board_model.h"
#include "drawing/picture_layer.h"
#include "toolkit/string_grid.h"

namespace wt {

// Every wanted connection of the visible table as a line (from each end, column by column),
// then the markers of the placed nodes among the first nodeCount. Draws over what the layer
// holds; the schematic redraw fills it white first.
void DrawConnectionsAndMarkers(PictureLayer& scheme, const StringGrid& table,
                               const NodeSlots& nodes, int nodeCount, int cellPitch);

// The whole schematic on a white scheme layer.
void DrawSchematic(PictureLayer& scheme, const StringGrid& table, const NodeSlots& nodes,
                   int nodeCount, int cellPitch);

// The whole schematic of the board on a white scheme layer: its table as it reads, its nodes.
void DrawSchematic(PictureLayer& scheme, const BoardModel& board);

}  // namespace wt
