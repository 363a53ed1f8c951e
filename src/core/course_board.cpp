/*
 * Turns a course grid and its netlist into a board model, or returns the first misfit met. Size,
 * net count and penalties are checked before any board exists; a shared crossing shows up only
 * while pins are being placed, and the half-filled local board is then dropped.
 */
#include "core/course_board.h"

#include <algorithm>

namespace wt {

namespace {

NodeLayer NodeLayerOf(const LayerPoint& pin) {
    // Any layer other than 2 counts as the first.
    return pin.layer == 2 ? NodeLayer::Second : NodeLayer::First;
}

}  // namespace

std::variant<BoardModel, CourseMisfitReason> ModelFromCourse(const LayeredBoard& grid,
                                                             const std::vector<CourseNet>& nets) {
    if (grid.width > MaxBoardSide || grid.height > MaxBoardSide || grid.width < MinBoardSide ||
        grid.height < MinBoardSide) {
        return CourseMisfitReason{CourseMisfit::TooLarge, grid.width, grid.height, 0};
    }
    if (nets.empty()) {
        return CourseMisfitReason{CourseMisfit::NoNets, 0, 0, 0};
    }
    if (nets.size() > static_cast<size_t>(MaxWindowNets)) {
        return CourseMisfitReason{CourseMisfit::TooManyNets, static_cast<int64_t>(nets.size()),
                                  MaxWindowNets, 0};
    }
    // The bend penalty is tested first, so it is the one reported when both are too large.
    for (const int32_t penalty : {grid.bendPenalty, grid.viaPenalty}) {
        if (penalty > MaxBoardPenalty) {
            return CourseMisfitReason{CourseMisfit::PenaltyTooLarge, penalty, MaxBoardPenalty, 0};
        }
    }
    BoardModel board;
    board.SetSize(grid.width, grid.height);
    board.SetLayers(grid.layers);
    board.SetPenalties(grid.bendPenalty, grid.viaPenalty);
    for (int layer = 1; layer <= grid.layers; ++layer) {
        for (int y = 1; y <= grid.height; ++y) {
            for (int x = 1; x <= grid.width; ++x) {
                const LayerPoint p{layer, GridPoint{x, y}};
                board.SetCrossingCost(layer, p.at, grid.Cost(p));
            }
        }
    }
    board.SetNodeCount(static_cast<int>(2 * nets.size()));
    std::vector<std::pair<int, int>> pairs;
    for (size_t k = 0; k < nets.size(); ++k) {
        const CourseNet& net = nets[k];
        // Nodes count from 1: the third net (k = 2) gets nodes 5 and 6.
        const int first = static_cast<int>(2 * k) + 1;
        for (const auto& [node, pin] :
             {std::pair(first, net.pin1), std::pair(first + 1, net.pin2)}) {
            // Only the nodes already placed are searched, so node 6 is compared with nodes 1 to 5,
            // its own net's first pin included. Layers are ignored: pins above one another on
            // different layers also clash.
            if (std::find(board.Nodes.begin(), board.Nodes.begin() + node - 1, pin.at) !=
                board.Nodes.begin() + node - 1) {
                return CourseMisfitReason{CourseMisfit::SharedCrossing, 0, 0, net.id};
            }
            board.Nodes[static_cast<size_t>(node - 1)] = pin.at;
            board.SetNodeLayer(node, NodeLayerOf(pin));
        }
        pairs.emplace_back(first, first + 1);
    }
    board.SetConnections(pairs);
    board.PlacementDone = 1;
    return board;
}

}  // namespace wt
