/*
 * Resets a table to numbered headers and zeros; every loop starts at 1, so cell (0, 0) is never
 * written.
 */
#include "editor/connection_table.h"

namespace wt {

void FillConnectionTable(StringGrid& table) {
    for (int n = 1; n <= TableSlots; ++n) {
        table.SetCell(n, 0, QString::number(n));
        table.SetCell(0, n, QString::number(n));
    }
    for (int i = 1; i <= TableSlots; ++i) {
        for (int j = 1; j <= TableSlots; ++j) {
            table.SetCell(i, j, QStringLiteral("0"));
        }
    }
}

}  // namespace wt
