#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/board_model.h"
#include "core/routing_record.h"

namespace wt {

// A crossing a shortest path from the source to the target may run over, and its level: the
// number of steps from the source to it along such a path.
struct LevelledCrossing {
    GridPoint at{};
    int32_t level = 0;
};

// Room the fewest-bends trace reuses from one connection to the next.
struct FewestBendsScratch {
    std::vector<int32_t> levels;  // a level per cell of the grid with its border ring, else 0
    std::vector<int32_t> best;    // four a cell: the fewest bends arriving in each direction
    std::vector<uint32_t> firstOfLevel;
    std::vector<uint32_t> fill;
    std::vector<GridPoint> byLevel;
};

// Traces back, from the target to the source, a path of `length` steps that runs over crossings
// of levels 1, 2, ..., length - 1 in turn, with the fewest bends among all such paths. Where
// several have the fewest bends, it takes at every crossing the first of the neighbours left,
// right, up, down. Candidates of other levels are passed over.
//
// `length` must be the length of the shortest paths, so that every path of that many steps is a
// shortest one, and every crossing of every shortest path must be among the free crossings of the
// board given as candidates, with its place on that path as its level; other candidates may carry
// any level. A method passes the crossings of its wave. Returns false, with `steps` empty, when no
// such path exists.
bool TraceFewestBends(int width, int height, GridPoint source, GridPoint target, int length,
                      std::span<const LevelledCrossing> candidates, FewestBendsScratch& scratch,
                      std::vector<TraceStep>& steps);

}  // namespace wt
