#include "core/crossing_strokes.h"

#include <cstdlib>

namespace wt {

std::vector<GridPoint> CrossingsAlong(GridPoint from, GridPoint to) {
    std::vector<GridPoint> crossings{from};
    const int dx = std::abs(to.x - from.x);
    const int dy = std::abs(to.y - from.y);
    const int sx = to.x > from.x ? 1 : -1;
    const int sy = to.y > from.y ? 1 : -1;
    // Each step goes along the axis that keeps the crossing nearer the line: the error compares
    // the line's progress on both axes, scaled by the other axis's length, so no division.
    GridPoint at = from;
    int stepsX = 0;
    int stepsY = 0;
    while (stepsX < dx || stepsY < dy) {
        // Going across next leaves the line (2 * stepsX + 1) / (2 * dx) of the way across against
        // (2 * stepsY + 1) / (2 * dy) down; the smaller goes first, across on a tie.
        const bool across =
            stepsY == dy || (stepsX < dx && (2 * stepsX + 1) * dy <= (2 * stepsY + 1) * dx);
        if (across) {
            at.x += sx;
            ++stepsX;
        } else {
            at.y += sy;
            ++stepsY;
        }
        crossings.push_back(at);
    }
    return crossings;
}

uint8_t StrokeCost(uint8_t firstCrossingCost) {
    return firstCrossingCost == BlockedCrossing ? MinCrossingCost : BlockedCrossing;
}

}  // namespace wt
