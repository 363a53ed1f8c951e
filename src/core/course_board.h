#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "core/board_model.h"
#include "core/course_format.h"

namespace wt {

// The most nets of a course problem the window shows: two nodes a net, fourteen nodes.
inline constexpr int MaxWindowNets = 7;

// Why a course problem does not fit the window, and the figure that does not fit.
enum class CourseMisfit {
    TooLarge,         // the grid beyond 15 x 15 crossings: `found` columns, `expected` rows
    NoNets,           // a netlist with no net
    TooManyNets,      // more than MaxWindowNets nets: `found`
    PenaltyTooLarge,  // a penalty beyond MaxBoardPenalty: `found`
    SharedCrossing,   // two pins on one crossing (the window's nodes each hold their own): `net`
};
struct CourseMisfitReason {
    CourseMisfit misfit = CourseMisfit::TooLarge;
    int64_t found = 0;
    int64_t expected = 0;
    int32_t net = 0;
};

// A course problem as the window's board: the grid's size, layers, costs and penalties; net k's
// pins as nodes 2k - 1 and 2k on their layers, each net one wanted connection; placement finished.
// Routed in the order of the table, the nets go in NetID order.
std::variant<BoardModel, CourseMisfitReason> ModelFromCourse(const LayeredBoard& grid,
                                                             const std::vector<CourseNet>& nets);

}  // namespace wt
