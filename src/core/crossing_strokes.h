#pragma once

#include <cstdint>
#include <vector>

#include "core/board_model.h"

namespace wt {

// The crossings a stroke of the pointer passes from crossing `from` to crossing `to`, both
// included, each next to the one before it (left, right, up or down), closest to the straight
// line between them: a quick drag that skips crossings between two reports of the pointer still
// draws an unbroken wall.
std::vector<GridPoint> CrossingsAlong(GridPoint from, GridPoint to);

// What a stroke of walls does to each crossing it passes, decided by the crossing it starts on:
// a stroke that starts on a wall takes walls off (cost 1), any other puts them there.
uint8_t StrokeCost(uint8_t firstCrossingCost);

}  // namespace wt
