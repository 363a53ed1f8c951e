#pragma once

#include "core/board_model.h"
#include "drawing/picture_layer.h"

namespace wt {

// The whole schematic of the board on a white scheme layer: its table as it reads, its nodes.
void DrawSchematic(PictureLayer& scheme, const BoardModel& board);

}  // namespace wt
