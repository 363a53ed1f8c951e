/*
 * Runs a board through the pairings of method and order and gives a row for each one the caller's
 * filters let through. A pairing that applies is routed once for its figures, then again in a
 * timed loop for its mean time. The rows follow the order of the two tables below, methods
 * outermost.
 */
#include "core/method_comparison.h"

#include <chrono>

namespace wt {

namespace {

constexpr RoutingMethod Methods[] = {RoutingMethod::Lee,      RoutingMethod::TwoSided,
                                     RoutingMethod::Hadlock,  RoutingMethod::Akers,
                                     RoutingMethod::CostWave, RoutingMethod::AStar};
constexpr RoutingOrder Orders[] = {RoutingOrder::ShortestFirst, RoutingOrder::LongestFirst,
                                   RoutingOrder::AsInTable, RoutingOrder::RipUpReroute};

// Runs are repeated until they took this long together, so that a run of a few microseconds is
// timed as well as a long one.
constexpr auto TimedAtLeast = std::chrono::milliseconds(5);
// Bounds the loop for tiny boards: runs shorter than 5 microseconds reach this count before the 5
// milliseconds are up.
constexpr int MaxRepeats = 1000;

}  // namespace

std::vector<ComparisonRow> CompareMethods(const BoardToRoute& board, bool fewestBends,
                                          std::optional<RoutingMethod> onlyMethod,
                                          std::optional<RoutingOrder> onlyOrder) {
    using Clock = std::chrono::steady_clock;
    std::vector<ComparisonRow> rows;
    for (const RoutingMethod method : Methods) {
        if (onlyMethod && *onlyMethod != method) {
            continue;
        }
        for (const RoutingOrder order : Orders) {
            if (onlyOrder && *onlyOrder != order) {
                continue;
            }
            ComparisonRow row;
            row.choice = RoutingChoice{method, order, fewestBends};
            row.applicable = ChoiceApplies(row.choice, board);
            // The row is kept, with its summary and time at their defaults, so a table of results
            // still shows that the pairing was considered.
            if (!row.applicable) {
                rows.push_back(row);
                continue;
            }
            // This run lies outside the timing, so the work of summarizing is not measured.
            row.summary = SummarizeRun(RouteBoard(board, row.choice));
            int repeats = 0;
            const Clock::time_point start = Clock::now();
            Clock::duration spent{};
            // The first run always takes place, which keeps the divisor below from being zero.
            // Runs of 2 ms each stop after the third, at 6 ms, and give 6000 / 3 = 2000
            // microseconds.
            while (repeats < MaxRepeats && (repeats == 0 || spent < TimedAtLeast)) {
                const std::vector<RoutingRecord> records = RouteBoard(board, row.choice);
                ++repeats;
                spent = Clock::now() - start;
            }
            row.microseconds = std::chrono::duration<double, std::micro>(spent).count() / repeats;
            rows.push_back(row);
        }
    }
    return rows;
}

}  // namespace wt
