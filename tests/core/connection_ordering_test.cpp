/*
 * Checks how wanted connections become a route list sorted by length. A fake table hands out cell
 * texts through a reader, OrderConnections reads one cell for each pair of nodes, and the wanted
 * pairs go into the list by the rule of InsertRoute, where equal lengths keep the order of
 * arrival. Tables number nodes from 1 while the list's pairs number them from 0, so expected
 * values are shifted by one. The slot behind the last entry holds EmptySlotLength, and a list used
 * again is emptied between runs.
 */
#include "core/connection_ordering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace wt {
namespace {

// A connection table held as text cells; cells never set read "0". `Connect` sets both cells of
// a pair, as the table editor keeps the table symmetric.
class FakeTable {
public:
    void SetCell(int column, int row, std::string text) { cells_[{column, row}] = std::move(text); }
    // Node numbers from 1.
    void Connect(int a, int b) {
        SetCell(a, b, "1");
        SetCell(b, a, "1");
    }
    // The reader keeps a pointer to this table, not a copy of its cells, so the table must outlive
    // it and cells set later show through.
    CellTextReader Reader() const {
        return [this](int column, int row) {
            const auto found = cells_.find({column, row});
            return found == cells_.end() ? std::string("0") : found->second;
        };
    }

private:
    std::map<std::pair<int, int>, std::string> cells_;
};

// Fills slots from the front and leaves the rest at (0, 0), which means not placed. The list must
// not be longer than the slots, as k is not checked.
NodeSlots MakeNodes(std::initializer_list<GridPoint> placed) {
    NodeSlots nodes{};
    int k = 0;
    for (const GridPoint p : placed) {
        nodes[k++] = p;
    }
    return nodes;
}

struct ExpectedEntry {
    RoutePair pair;
    float length;
};

void ExpectEntries(const RouteList& list, const std::vector<ExpectedEntry>& expected) {
    // An ASSERT leaves only this helper, which is enough to keep the loop from comparing slots
    // when the count is wrong.
    ASSERT_EQ(list.RouteCount, static_cast<int32_t>(expected.size()));
    for (size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE("slot " + std::to_string(k));
        EXPECT_EQ(list.RoutePairs[k], expected[k].pair);
        // Lengths are compared exactly, without a tolerance, so expected values must be the same
        // floats the code computes.
        EXPECT_EQ(list.RouteLengths[k], expected[k].length);
    }
    // The slot behind the last entry must still carry the end mark; a wrong shift during insertion
    // would show here.
    EXPECT_EQ(list.RouteLengths[expected.size()], EmptySlotLength);
}

// Compares unused slots as well, so a write behind the last entry is noticed even when the count
// is right.
void ExpectSameSlots(const RouteList& a, const RouteList& b) {
    EXPECT_EQ(a.RouteCount, b.RouteCount);
    for (int k = 0; k < RouteSlots; ++k) {
        SCOPED_TRACE("slot " + std::to_string(k));
        EXPECT_EQ(a.RouteLengths[k], b.RouteLengths[k]);
        EXPECT_EQ(a.RoutePairs[k], b.RoutePairs[k]);
    }
}

TEST(RouteList, InitialState) {
    const RouteList list;
    EXPECT_EQ(list.RouteCount, 0);
    EXPECT_EQ(list.RouteLengths[0], EmptySlotLength);
    // A new list differs from an emptied one: only slot 0 carries EmptySlotLength and the others
    // hold 0.0, while EmptyRouteList sets the mark in every slot.
    for (int k = 1; k < RouteSlots; ++k) {
        EXPECT_EQ(list.RouteLengths[k], 0.0f) << "slot " << k;
    }
    for (int k = 0; k < RouteSlots; ++k) {
        EXPECT_EQ(list.RoutePairs[k], (RoutePair{0, 0})) << "slot " << k;
    }
}

TEST(RouteList, EmptyRouteListClearsEverySlot) {
    RouteList list;
    InsertRoute(list, 3.0f, 1, 2);
    InsertRoute(list, 1.0f, 0, 4);
    EmptyRouteList(list);
    EXPECT_EQ(list.RouteCount, 0);
    for (int k = 0; k < RouteSlots; ++k) {
        EXPECT_EQ(list.RouteLengths[k], EmptySlotLength) << "slot " << k;
        EXPECT_EQ(list.RoutePairs[k], (RoutePair{0, 0})) << "slot " << k;
    }
}

// The second 1.0 goes behind the first 1.0 but ahead of the 2.0 that was already there, and the
// second 2.0 goes to the end. Inserting in front of equals would swap both pairs.
TEST(InsertRoute, EqualLengthGoesBehind) {
    RouteList list;
    EmptyRouteList(list);
    InsertRoute(list, 2.0f, 0, 1);
    InsertRoute(list, 1.0f, 0, 2);
    InsertRoute(list, 2.0f, 1, 2);
    InsertRoute(list, 1.0f, 0, 3);
    ExpectEntries(list, {{{0, 2}, 1.0f}, {{0, 3}, 1.0f}, {{0, 1}, 2.0f}, {{1, 2}, 2.0f}});
}

TEST(InsertRoute, ShiftStartsAtTheLastSlot) {
    // On the initial list slots 1 to 199 hold 0.0: the first insertion lands in slot 0 and
    // pushes the EmptySlotLength of slot 0 into slot 1, dropping what slot 199 held.
    RouteList list;
    // A marker in the last slot: it must fall off the end, and the 0.0 of the slot before it moves
    // into its place.
    list.RouteLengths[RouteSlots - 1] = 7.0f;
    list.RoutePairs[RouteSlots - 1] = {5, 6};
    InsertRoute(list, 4.0f, 2, 3);
    EXPECT_EQ(list.RouteCount, 1);
    EXPECT_EQ(list.RouteLengths[0], 4.0f);
    EXPECT_EQ(list.RoutePairs[0], (RoutePair{2, 3}));
    EXPECT_EQ(list.RouteLengths[1], EmptySlotLength);
    EXPECT_EQ(list.RouteLengths[RouteSlots - 1], 0.0f);
    EXPECT_EQ(list.RoutePairs[RouteSlots - 1], (RoutePair{0, 0}));
}

// The ordering cases, as a table.
struct OrderingCase {
    const char* name;
    std::vector<GridPoint> nodes;  // slot k holds node k + 1
    // Number of nodes in use, which may be smaller than the number of nodes listed; the extra ones
    // must not be read.
    int n;
    std::vector<std::pair<int, int>> connections;  // node numbers from 1
    // Pairs here are slot numbers from 0, so the connection {1, 3} is expected as {0, 2}.
    std::vector<ExpectedEntry> expected;
};

// clang-format off
const OrderingCase OrderingCases[] = {
    {"three nodes, all pairs", {{1, 1}, {3, 1}, {1, 2}}, 3, {{1, 2}, {1, 3}, {2, 3}},
     {{{0, 2}, 1.0f}, {{0, 1}, 2.0f}, {{1, 2}, 2.236068f}}},
    {"tie: the pair met first stays first", {{1, 1}, {3, 3}, {3, 5}, {1, 3}}, 4, {{2, 3}, {1, 4}},
     {{{1, 2}, 2.0f}, {{0, 3}, 2.0f}}},
    {"a node not placed is measured from (0, 0)", {{0, 0}, {3, 4}}, 2, {{1, 2}},
     {{{0, 1}, 5.0f}}},
    {"both nodes not placed", {{0, 0}, {0, 0}, {2, 2}}, 3, {{1, 2}}, {{{0, 1}, 0.0f}}},
    {"nodes beyond n are not read", {{1, 1}, {2, 1}, {3, 1}, {1, 3}}, 3, {{1, 2}, {1, 4}, {3, 4}},
     {{{0, 1}, 1.0f}}},
    {"the longest length on a 15 x 15 board", {{15, 15}, {0, 0}}, 2, {{1, 2}},
     {{{0, 1}, static_cast<float>(std::sqrt(450.0))}}},
};
// clang-format on

TEST(OrderConnections, WorkedExamples) {
    // In the first case node 1 at (1, 1) is 1 from node 3 and 2 from node 2, while nodes 2 and 3
    // are the root of 2 * 2 + 1 * 1 apart, so the order is 1-3, 1-2, 2-3. In the tie case both
    // lengths are 2, and 2-3 stays first because its larger node is reached earlier.
    for (const OrderingCase& c : OrderingCases) {
        SCOPED_TRACE(c.name);
        FakeTable table;
        for (const auto& [a, b] : c.connections) {
            table.Connect(a, b);
        }
        NodeSlots nodes{};
        std::copy(c.nodes.begin(), c.nodes.end(), nodes.begin());
        RouteList list;
        OrderConnections(list, c.n, nodes, table.Reader());
        ExpectEntries(list, c.expected);
    }
}

// The worked examples write this length as a literal and compare it exactly, which holds only if
// the literal rounds to the same float.
TEST(OrderConnections, RootOfFiveIsTheNearestFloat) {
    EXPECT_EQ(2.236068f, static_cast<float>(std::sqrt(5.0)));
}

// With nothing to add, the list is not even cleared: a new list keeps its 0.0 slots and an emptied
// one keeps its marks. Clearing is left to the caller.
TEST(OrderConnections, NoWantedCellLeavesTheListUnchanged) {
    for (const bool emptiedFirst : {false, true}) {
        SCOPED_TRACE(emptiedFirst ? "after EmptyRouteList" : "initial list");
        RouteList list;
        if (emptiedFirst) {
            EmptyRouteList(list);
        }
        const RouteList before = list;
        FakeTable table;
        OrderConnections(list, 15, MakeNodes({{1, 1}, {2, 2}, {3, 3}}), table.Reader());
        ExpectSameSlots(list, before);
    }
}

TEST(OrderConnections, FifteenNodesEveryPair) {
    NodeSlots nodes{};
    for (int k = 0; k < MaxNodes; ++k) {
        // Spread over a 15 x 15 board, with many equal lengths.
        nodes[k] = GridPoint{k % 5 + 1, k / 5 + 1};
    }
    FakeTable table;
    for (int a = 1; a <= MaxNodes; ++a) {
        for (int b = a + 1; b <= MaxNodes; ++b) {
            table.Connect(a, b);
        }
    }
    RouteList list;
    OrderConnections(list, MaxNodes, nodes, table.Reader());

    // Fifteen nodes make 15 * 14 / 2 = 105 pairs.
    ASSERT_EQ(list.RouteCount, 105);
    EXPECT_EQ(list.RouteLengths[105], EmptySlotLength);
    std::map<std::pair<int, int>, int> seen;
    for (int k = 0; k < 105; ++k) {
        SCOPED_TRACE("slot " + std::to_string(k));
        const RoutePair pair = list.RoutePairs[k];
        EXPECT_LT(pair.first, pair.second);
        // Counts distinct pairs. Together with the route count of 105, a final size of 105 means
        // that no pair is missing or listed twice.
        ++seen[{pair.first, pair.second}];
        const int32_t dx = nodes[pair.second].x - nodes[pair.first].x;
        const int32_t dy = nodes[pair.second].y - nodes[pair.first].y;
        // The root is taken in double and then narrowed to float, because a root computed another
        // way could differ in the last bit and fail the exact comparison.
        EXPECT_EQ(list.RouteLengths[k],
                  static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy))));
        if (k > 0) {
            const RoutePair before = list.RoutePairs[k - 1];
            EXPECT_LE(list.RouteLengths[k - 1], list.RouteLengths[k]);
            if (list.RouteLengths[k - 1] == list.RouteLengths[k]) {
                // Ties in the order the pairs were met: by second, then by first.
                EXPECT_TRUE(before.second < pair.second ||
                            (before.second == pair.second && before.first < pair.first));
            }
        }
    }
    EXPECT_EQ(seen.size(), 105u);
}

TEST(OrderConnections, ReadsOnlyAboveTheDiagonal) {
    // Every cell on or below the diagonal reads "1", every cell above it "0": nothing is added.
    std::vector<std::pair<int, int>> reads;
    // Records each read as well as answering it, so the test can check which cells were asked for
    // and in what order.
    const CellTextReader lowerOnly = [&reads](int column, int row) {
        reads.emplace_back(column, row);
        return std::string(column <= row ? "1" : "0");
    };
    RouteList list;
    OrderConnections(list, 6, MakeNodes({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}),
                     lowerOnly);
    EXPECT_EQ(list.RouteCount, 0);
    // Each pair is read once, in column i + 1 and row j + 1 with j < i, in the order met.
    std::vector<std::pair<int, int>> expectedReads;
    // For six nodes this gives 15 reads, starting with (2, 1), (3, 1), (3, 2). This order matters
    // because it settles ties between equal lengths.
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < i; ++j) {
            expectedReads.emplace_back(i + 1, j + 1);
        }
    }
    EXPECT_EQ(reads, expectedReads);
}

// The two cells of a pair disagree here on purpose. The one whose column is larger than its row
// decides, so 1-2 is added and 1-3 is not, whatever the mirrored cells say.
TEST(OrderConnections, UpperCellDecidesForAnUnsymmetricTable) {
    FakeTable table;
    table.SetCell(2, 1, "1");  // column 2, row 1: pair 1-2 wanted
    table.SetCell(1, 2, "0");
    table.SetCell(3, 1, "0");  // column 3, row 1: pair 1-3 not wanted
    table.SetCell(1, 3, "1");
    RouteList list;
    OrderConnections(list, 3, MakeNodes({{1, 1}, {2, 1}, {3, 1}}), table.Reader());
    ExpectEntries(list, {{{0, 1}, 1.0f}});
}

TEST(OrderConnections, OnlyTheExactTextOneCounts) {
    for (const char* text : {"1 ", " 1", "01", "1.0", "11", "", "0", "+1"}) {
        SCOPED_TRACE(std::string("cell text \"") + text + "\"");
        FakeTable table;
        // Both cells get the same text, so the result does not depend on which of them is read.
        table.SetCell(2, 1, text);
        table.SetCell(1, 2, text);
        RouteList list;
        OrderConnections(list, 2, MakeNodes({{1, 1}, {2, 1}}), table.Reader());
        EXPECT_EQ(list.RouteCount, 0);
    }
}

TEST(OrderConnections, SecondRunHoldsOnlyItsOwnConnections) {
    const NodeSlots nodes = MakeNodes({{1, 1}, {3, 1}, {1, 2}, {3, 3}});
    RouteList list;

    FakeTable first;
    first.Connect(1, 2);
    first.Connect(1, 3);
    first.Connect(2, 4);
    OrderConnections(list, 4, nodes, first.Reader());
    ExpectEntries(list, {{{0, 2}, 1.0f}, {{0, 1}, 2.0f}, {{1, 3}, 2.0f}});
    // OrderConnections adds to what the list holds, so without this call the first run's three
    // entries would still be there beside the second run's.
    EmptyRouteList(list);

    FakeTable second;
    second.Connect(3, 4);
    OrderConnections(list, 4, nodes, second.Reader());
    ExpectEntries(list, {{{2, 3}, static_cast<float>(std::sqrt(5.0))}});
    // Slot 0 holds the one entry and ExpectEntries has checked the mark in slot 1. The rest must
    // show no trace of the first run, which filled slots up to 2.
    for (int k = 2; k < RouteSlots; ++k) {
        EXPECT_EQ(list.RouteLengths[k], EmptySlotLength) << "slot " << k;
        EXPECT_EQ(list.RoutePairs[k], (RoutePair{0, 0})) << "slot " << k;
    }
}

}  // namespace
}  // namespace wt
