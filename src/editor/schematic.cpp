#include "editor/schematic.h"

#include <algorithm>

#include "board_view/board_view.h"

namespace wt {

void DrawSchematic(PictureLayer& scheme, const BoardModel& board) {
    FillLayerWhite(scheme);
    // The table shows a header row and column and one row and column per node.
    DrawConnectionsAndMarkers(scheme, board.CellReader(), board.NodeCount + 1, board.Nodes,
                              board.NodeCount, CellPitchOf(board));
}

}  // namespace wt
