/*
 * Keeps the connection table symmetric with "0" or "1" in its cells, and lends it to the drawing
 * code as a cell reader.
 */
#include "editor/connection_table.h"

namespace wt {

QString NormalisedConnectionText(const QString& text) {
    return (text != QLatin1String("0") && !text.isEmpty()) ? QStringLiteral("1")
                                                           : QStringLiteral("0");
}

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

void ApplyConnectionEdit(StringGrid& table, int column, int row) {
    // The diagonal is reset first, so a node is never joined to itself. The mirrored cell is
    // copied last, after normalising: "5" typed at (2, 3) leaves "1" at both (2, 3) and (3, 2).
    if (column == row) {
        table.SetCell(column, row, QStringLiteral("0"));
    }
    table.SetCell(column, row, NormalisedConnectionText(table.Cell(column, row)));
    table.SetCell(row, column, table.Cell(column, row));
}

CellTextReader ConnectionCellReader(const StringGrid& table) {
    // The reader keeps a reference, so the table must outlive it, and later edits show through it.
    return [&table](int column, int row) { return table.Cell(column, row).toStdString(); };
}

}  // namespace wt
