/*
 * Brings both sources of a schematic, the editor's string grid and the board model, to one drawing
 * routine that sees the connections only through a cell reader. The white fill has to come before
 * that routine, which draws over what the layer already holds.
 */
#include "editor/schematic.h"

#include <algorithm>

#include "board_view/board_view.h"
#include "editor/connection_table.h"

namespace wt {

void DrawConnectionsAndMarkers(PictureLayer& scheme, const StringGrid& table,
                               const NodeSlots& nodes, int nodeCount, int cellPitch) {
    // The row count includes the header row, the same measure as NodeCount + 1 for a board.
    DrawConnectionsAndMarkers(scheme, ConnectionCellReader(table), table.RowCount(), nodes,
                              nodeCount, cellPitch);
}

void DrawSchematic(PictureLayer& scheme, const StringGrid& table, const NodeSlots& nodes,
                   int nodeCount, int cellPitch) {
    FillLayerWhite(scheme);
    DrawConnectionsAndMarkers(scheme, table, nodes, nodeCount, cellPitch);
}

void DrawSchematic(PictureLayer& scheme, const BoardModel& board) {
    FillLayerWhite(scheme);
    // The table shows a header row and column and one row and column per node.
    DrawConnectionsAndMarkers(scheme, board.CellReader(), board.NodeCount + 1, board.Nodes,
                              board.NodeCount, board.CellPitch);
}

}  // namespace wt
