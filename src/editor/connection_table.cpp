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
    if (column == row) {
        table.SetCell(column, row, QStringLiteral("0"));
    }
    table.SetCell(column, row, NormalisedConnectionText(table.Cell(column, row)));
    table.SetCell(row, column, table.Cell(column, row));
}

void WriteConnectionTable(StringGrid& table, const std::vector<std::pair<int, int>>& pairs) {
    for (int i = 1; i <= TableSlots; ++i) {
        for (int j = 1; j <= TableSlots; ++j) {
            table.SetCell(i, j, QStringLiteral("0"));
        }
    }
    for (const auto& [a, b] : pairs) {
        if (a != b) {
            table.SetCell(a, b, QStringLiteral("1"));
            table.SetCell(b, a, QStringLiteral("1"));
        }
    }
}

}  // namespace wt
