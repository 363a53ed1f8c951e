#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "core/board_model.h"
#include "toolkit/string_grid.h"

namespace wt {

// "0" for "0" and for an empty text, "1" for any other text.
QString NormalisedConnectionText(const QString& text);

// Headers first (for n = 1..16: cell (n, 0), then cell (0, n)), then "0" in every node cell,
// column by column.
void FillConnectionTable(StringGrid& table);

// After the user changed cell (column, row): the diagonal stays "0", the cell becomes "0" or
// "1", and its mirror takes the same text.
void ApplyConnectionEdit(StringGrid& table, int column, int row);

// Writes every node cell from the program, as a board that is opened fills the table: "1" in both
// cells of each pair (node numbers from 1), "0" in every other node cell, hidden ones included.
// The headers stay.
void WriteConnectionTable(StringGrid& table, const std::vector<std::pair<int, int>>& pairs);

}  // namespace wt
