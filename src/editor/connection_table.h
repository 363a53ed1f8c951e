#pragma once

#include <QString>

#include "core/board_model.h"
#include "toolkit/string_grid.h"

namespace wt {

// Headers first (for n = 1..16: cell (n, 0), then cell (0, n)), then "0" in every node cell,
// column by column.
void FillConnectionTable(StringGrid& table);

}  // namespace wt
