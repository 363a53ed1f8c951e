#pragma once

namespace wt {

// How the wave is spread and traced back.
enum class RoutingMethod {
    Lee,       // one wave from the source, numbered ring by ring
    TwoSided,  // waves from both ends that meet
    Hadlock,   // detour numbers: the search steered toward the target
    Akers,     // Lee's wave marked 1 1 2 2 1 1 2 2 ...
    CostWave,  // the wave with costs: crossings labelled with the cost of the cheapest path
    AStar,     // the wave with costs steered toward the target by a lower bound of what is left
};

// The methods that know only one layer of crossings that all cost the same.
inline bool IsUnitCostMethod(RoutingMethod method) {
    return method != RoutingMethod::CostWave && method != RoutingMethod::AStar;
}

// In what order the wanted connections are routed.
enum class RoutingOrder {
    ShortestFirst,  // by straight-line length, shortest first (equal lengths as met)
    LongestFirst,
    AsInTable,     // by row, then column of the connection table
    RipUpReroute,  // shortest first, then failed connections get room by taking up traces
};

struct RoutingChoice {
    RoutingMethod method = RoutingMethod::Lee;
    RoutingOrder order = RoutingOrder::ShortestFirst;
    // Among the shortest paths, trace back one with the fewest bends.
    bool fewestBends = false;

    bool IsDefault() const {
        return method == RoutingMethod::Lee && order == RoutingOrder::ShortestFirst && !fewestBends;
    }
    friend bool operator==(const RoutingChoice&, const RoutingChoice&) = default;
};

}  // namespace wt
