/*
 * Re-sorts a route list that arrives shortest first into two other orders, each returned as a new
 * vector.
 */
#include "core/connection_orders.h"

#include <algorithm>
#include <cstddef>

namespace wt {

std::vector<RoutePair> LongestFirst(const RouteList& shortestFirst) {
    std::vector<size_t> slots(static_cast<size_t>(shortestFirst.RouteCount));
    for (size_t k = 0; k < slots.size(); ++k) {
        slots[k] = k;
    }
    // Stability matters: routes of equal length must keep their input order, so lengths 2, 2, 5 in
    // slots 0, 1, 2 come out as slots 2, 0, 1.
    std::stable_sort(slots.begin(), slots.end(), [&shortestFirst](size_t a, size_t b) {
        return shortestFirst.RouteLengths[a] > shortestFirst.RouteLengths[b];
    });
    std::vector<RoutePair> pairs;
    pairs.reserve(slots.size());
    for (const size_t k : slots) {
        pairs.push_back(shortestFirst.RoutePairs[k]);
    }
    return pairs;
}

std::vector<RoutePair> AsInTable(const RouteList& shortestFirst) {
    std::vector<RoutePair> pairs(shortestFirst.RoutePairs.begin(),
                                 shortestFirst.RoutePairs.begin() + shortestFirst.RouteCount);
    // Ties on the first node fall to the second.
    std::sort(pairs.begin(), pairs.end(), [](RoutePair a, RoutePair b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });
    return pairs;
}

}  // namespace wt
