#pragma once

#include <vector>

#include "core/connection_ordering.h"

namespace wt {

// The orders other than shortest first, made from the route list that shortest first fills
// (OrderConnections): the same connections, each smaller node first.

// By straight-line length, longest first; equal lengths in the order shortest first has them.
std::vector<RoutePair> LongestFirst(const RouteList& shortestFirst);

// As in the connection table: by row, then column, that is by the smaller node, then the larger.
std::vector<RoutePair> AsInTable(const RouteList& shortestFirst);

}  // namespace wt
