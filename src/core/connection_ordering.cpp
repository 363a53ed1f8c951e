#include "core/connection_ordering.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace wt {

void InsertRoute(RouteList& list, float length, int32_t first, int32_t second) {
    // The first slot whose length is strictly greater: an entry of equal length is passed over,
    // so the new one goes behind every entry of the same length.
    int p = 0;
    while (p < RouteSlots && !(list.RouteLengths[p] > length)) {
        ++p;
    }
    if (p == RouteSlots) {
        // No slot holds a greater length. The limits of the program exclude this (slot
        // RouteCount holds EmptySlotLength); the entry is dropped and the list left as it is.
        return;
    }

    // Move the tail one slot toward the end, always from slot 199 down; slot 199 is dropped.
    for (int m = RouteSlots - 1; m > p; --m) {
        list.RouteLengths[m] = list.RouteLengths[m - 1];
        list.RoutePairs[m] = list.RoutePairs[m - 1];
    }
    list.RouteLengths[p] = length;
    list.RoutePairs[p] = RoutePair{first, second};
    ++list.RouteCount;
}

void OrderConnections(RouteList& list, int n, const NodeSlots& nodes,
                      const std::vector<RoutePair>& wanted) {
    // n is 2 to 15 in the program; it is kept within the node slots so that no slot beyond them
    // is read.
    const int count = std::clamp(n, 0, MaxNodes);
    std::array<std::array<bool, MaxNodes>, MaxNodes> asked{};
    for (const RoutePair pair : wanted) {
        if (pair.first >= 0 && pair.first < count && pair.second >= 0 && pair.second < count) {
            asked[static_cast<size_t>(std::min(pair.first, pair.second))]
                 [static_cast<size_t>(std::max(pair.first, pair.second))] = true;
        }
    }
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < i; ++j) {
            if (!asked[static_cast<size_t>(j)][static_cast<size_t>(i)]) {
                continue;
            }
            const int32_t dx = nodes[i].x - nodes[j].x;
            const int32_t dy = nodes[i].y - nodes[j].y;
            const int32_t s = dx * dx + dy * dy;
            const float length = static_cast<float>(std::sqrt(static_cast<double>(s)));
            InsertRoute(list, length, j, i);
        }
    }
}

std::vector<RoutePair> WantedPairs(const BoardModel& board) {
    std::vector<RoutePair> pairs;
    for (const auto& [a, b] : board.WantedNodePairs()) {
        pairs.push_back(RoutePair{a - 1, b - 1});
    }
    return pairs;
}

std::vector<RoutePair> WantedPairs(int n, const CellTextReader& cell) {
    std::vector<RoutePair> pairs;
    const int count = std::clamp(n, 0, MaxNodes);
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < i; ++j) {
            // Column i + 1 (node i + 1), row j + 1 (node j + 1): above the diagonal only.
            if (IsWantedConnection(cell(i + 1, j + 1))) {
                pairs.push_back(RoutePair{j, i});
            }
        }
    }
    return pairs;
}

void OrderConnections(RouteList& list, int n, const NodeSlots& nodes, const CellTextReader& cell) {
    OrderConnections(list, n, nodes, WantedPairs(n, cell));
}

void EmptyRouteList(RouteList& list) {
    list.RouteLengths.fill(EmptySlotLength);
    list.RoutePairs.fill(RoutePair{0, 0});
    list.RouteCount = 0;
}

}  // namespace wt
