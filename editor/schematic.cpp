#include "editor/schematic.h"

#include <algorithm>

#include "board_view/board_view.h"

namespace wt {

void DrawConnectionsAndMarkers(ImageLayer& scheme, const StringGrid& table, const NodeSlots& nodes,
                               int nodeCount, int cellPitch) {
    // The table never grows beyond the node slots; the bound only guards the array.
    const int r = std::min(table.RowCount(), MaxNodes + 1);
    for (int a = 1; a <= r - 1; ++a) {
        for (int b = 1; b <= r - 1; ++b) {
            if (table.Cell(a, b) == QLatin1String("1")) {
                DrawConnectionLine(scheme, nodes[a - 1], nodes[b - 1], cellPitch);
            }
        }
    }
    const int count = std::min(nodeCount, MaxNodes);
    for (int k = 0; k < count; ++k) {
        if (IsPlaced(nodes[k])) {
            DrawNodeMarker(scheme, k, nodes[k], LabelPadded, cellPitch);
        }
    }
}

void DrawSchematic(ImageLayer& scheme, const StringGrid& table, const NodeSlots& nodes,
                   int nodeCount, int cellPitch) {
    FillLayerWhite(scheme);
    DrawConnectionsAndMarkers(scheme, table, nodes, nodeCount, cellPitch);
}

}  // namespace wt
