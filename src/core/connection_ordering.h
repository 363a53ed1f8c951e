#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/board_model.h"

namespace wt {

inline constexpr int RouteSlots = 200;
// Marks a slot without an entry; greater than every length a board of 15 x 15 can give.
inline constexpr float EmptySlotLength = 10000.0f;

// The two nodes of one connection, as 0-based node indices; `first` < `second`.
struct RoutePair {
    int32_t first = 0;
    int32_t second = 0;
    friend bool operator==(RoutePair, RoutePair) = default;
};

// The connections of one routing run, in ascending order of their straight-line length.
struct RouteList {
    std::array<float, RouteSlots> RouteLengths{};
    std::array<RoutePair, RouteSlots> RoutePairs{};
    int32_t RouteCount = 0;

    RouteList() { RouteLengths[0] = EmptySlotLength; }
};

// Puts one entry behind every entry of the same or a smaller length.
void InsertRoute(RouteList& list, float length, int32_t first, int32_t second);

// Makes one entry for every wanted pair of the first n nodes (0-based, in either order; a pair
// given twice counts once; pairs of a node with itself or beyond the first n are left out); pairs
// are met as {0,1}, {0,2}, {1,2}, {0,3}, ... Expects an empty list.
void OrderConnections(RouteList& list, int n, const NodeSlots& nodes,
                      const std::vector<RoutePair>& wanted);
// The same for the pairs whose cell above the diagonal of the connection table reads "1".
void OrderConnections(RouteList& list, int n, const NodeSlots& nodes, const CellTextReader& cell);
// The pairs of the first n nodes whose cell above the diagonal reads "1", smaller node first.
std::vector<RoutePair> WantedPairs(int n, const CellTextReader& cell);
// The board's wanted connections, as every run, file and comparison takes them.
std::vector<RoutePair> WantedPairs(const BoardModel& board);

void EmptyRouteList(RouteList& list);

}  // namespace wt
