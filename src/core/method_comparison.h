#pragma once

#include <optional>
#include <vector>

#include "core/board_routing.h"
#include "core/record_measures.h"
#include "core/routing_choice.h"

namespace wt {

// One method and order on one board: what the run gave, and how long it took.
struct ComparisonRow {
    RoutingChoice choice;
    // Whether the choice can route the board at all (ChoiceApplies); a row that cannot has no
    // figures.
    bool applicable = true;
    RunSummary summary;
    // The time of one whole run (ordering and routing), the mean of several, in microseconds.
    double microseconds = 0;
};

// Every method with every order on the board (fewest bends as given to all), methods first, in
// the order of RoutingMethod and RoutingOrder. A method or an order given keeps only its rows.
std::vector<ComparisonRow> CompareMethods(const BoardToRoute& board, bool fewestBends,
                                          std::optional<RoutingMethod> onlyMethod = std::nullopt,
                                          std::optional<RoutingOrder> onlyOrder = std::nullopt);

}  // namespace wt
