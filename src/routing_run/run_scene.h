#pragma once

#include <optional>
#include <vector>

#include "board_view/board_scene.h"
#include "core/board_model.h"
#include "core/routing_record.h"
#include "routing_run/run_player.h"
#include "routing_run/wave_view.h"

namespace wt {

// What the board shows outside a run: the grid, the wanted connections of a table of `side` rows
// and columns (headers included) and the markers of the placed nodes among the first nodeCount.
BoardScene StartScene(int boardWidth, int boardHeight, const CellTextReader& cell, int side,
                      const NodeSlots& nodes, int nodeCount);

// Where a run's show stands, as its scene needs it: the position, the record whose wave is on
// the board (none when the wave view is off or was cleared), and how that wave is shown (its
// labels and tints, and the layer shown).
struct RunMoment {
    ShowPosition position;
    std::optional<size_t> waveRecord;
    WaveStyle waveStyle;
};

// What the board shows at that moment of a run over a board of w x h crossings with the first
// nodeCount nodes: the routing grid, the traces that stand (a failure's stroke until a rip-up
// draws the routing anew), the trace under way and a trace being taken up, pale; the node
// markers once the first step or rip-up drew them (the routing grid leaves them out until
// then); and the wave of `waveRecord` as far as it is shown: its rings' tints and numbers, the
// crossings it goes around hatched, the plates the trace walked over framed, S and T; of a
// two-layer board, the rings, the earlier traces and the plates of the layer shown.
BoardScene RunScene(int boardWidth, int boardHeight, const NodeSlots& nodes, int nodeCount,
                    const std::vector<RoutingRecord>& records, const RunMoment& moment);

}  // namespace wt
