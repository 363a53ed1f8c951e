/*
 * Checks the board model from the outside: how far apart crossings lie for a given board size,
 * which points count as placed or on the board, and how edits change sizes, connections,
 * placement, layers and costs. Edits go through the model's setters, whose bool result tells
 * whether anything changed, and the tests then read the state back through its fields and queries.
 * Each test builds its own model, but inside a test the order of the edits matters, since later
 * expectations rest on what earlier calls left behind. Out-of-range sizes, counts, costs and
 * penalties are brought to the nearest limit, while a node, layer or crossing that does not exist
 * is refused.
 */
#include "core/board_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace wt {
namespace {

// 400 div (n + 1) for n = 2 to 15.
constexpr int32_t ExpectedAxisPitch[16] = {0,  0,  133, 100, 80, 66, 57, 50,
                                           44, 40, 36,  33,  30, 28, 26, 25};

// The table is indexed by the side itself, so its first two entries are only fillers. Each axis
// depends on its own side alone, and the cell pitch is the smaller of the two: 7 x 4 gives 50 and
// 80, so 50.
TEST(PitchRule, EverySizeFromTwoToFifteen) {
    for (int w = MinBoardSide; w <= MaxBoardSide; ++w) {
        for (int h = MinBoardSide; h <= MaxBoardSide; ++h) {
            SCOPED_TRACE("board " + std::to_string(w) + " x " + std::to_string(h));
            const Pitch pitch = ComputePitch(w, h);
            EXPECT_EQ(pitch.PitchX, ExpectedAxisPitch[w]);
            EXPECT_EQ(pitch.PitchY, ExpectedAxisPitch[h]);
            EXPECT_EQ(pitch.CellPitch, std::min(ExpectedAxisPitch[w], ExpectedAxisPitch[h]));
        }
    }
}

// 400 div 16 is 25 and 400 div 3 is 133. Trying both orientations shows that neither axis is
// favoured.
TEST(PitchRule, LongNarrowBoardsTakeTheSmallerPitch) {
    const Pitch wide = ComputePitch(15, 2);
    EXPECT_EQ(wide.PitchX, 25);
    EXPECT_EQ(wide.PitchY, 133);
    EXPECT_EQ(wide.CellPitch, 25);

    const Pitch tall = ComputePitch(2, 15);
    EXPECT_EQ(tall.PitchX, 133);
    EXPECT_EQ(tall.PitchY, 25);
    EXPECT_EQ(tall.CellPitch, 25);
}

// A new model is 3 x 3, hence 400 div 4 = 100.
TEST(PitchRule, TheModelsPitchFollowsItsSize) {
    BoardModel model;
    EXPECT_EQ(CellPitchOf(model), 100);
    model.SetSize(15, 2);
    EXPECT_EQ(CellPitchOf(model), 25);
}

TEST(BoardModel, StartsEmpty) {
    const BoardModel model;
    for (const GridPoint node : model.Nodes) {
        EXPECT_FALSE(IsPlaced(node));
    }
    EXPECT_EQ(model.PlacementDone, 0);
}

// Only {0, 0} means not placed; one coordinate other than 0 is enough. Being on the board is
// stricter: both coordinates must lie from 1 to the side, ends included.
TEST(BoardModel, PlacedAndOnBoard) {
    EXPECT_FALSE(IsPlaced({0, 0}));
    EXPECT_TRUE(IsPlaced({1, 0}));
    EXPECT_TRUE(IsPlaced({0, 1}));
    // A node placed on a 15 x 15 board stays where it is when the board shrinks, off the board.
    EXPECT_TRUE(IsOnBoard({10, 10}, 15, 15));
    EXPECT_FALSE(IsOnBoard({10, 10}, 3, 3));
    EXPECT_FALSE(IsOnBoard({0, 0}, 3, 3));
    EXPECT_TRUE(IsOnBoard({3, 3}, 3, 3));
    EXPECT_FALSE(IsOnBoard({4, 3}, 3, 3));
    EXPECT_FALSE(IsOnBoard({3, 4}, 3, 3));
}

// The text is compared whole, with no trimming and no reading as a number. WriteCell is looser:
// there "0 " makes a connection.
TEST(ConnectionTableCell, OnlyExactlyOneIsWanted) {
    EXPECT_TRUE(IsWantedConnection("1"));
    for (const char* text : {"", "0", "1 ", " 1", "01", "1.0", "11", "l", "I"}) {
        SCOPED_TRACE(std::string("cell text \"") + text + "\"");
        EXPECT_FALSE(IsWantedConnection(text));
    }
}

}  // namespace
}  // namespace wt

namespace wt {
namespace {

// The model's edits keep the board's rules: the limits, the table's reading rule, connections
// both ways and never from a node to itself, placement's order.
TEST(BoardModelEdits, ValuesAreKeptWithinTheirLimits) {
    BoardModel board;
    EXPECT_TRUE(board.SetSize(1, 40));
    EXPECT_EQ(board.Width, MinBoardSide);
    EXPECT_EQ(board.Height, MaxBoardSide);
    // The height is already 15 and 0 is raised to the 2 that is stored, so the result compares
    // values after limiting, not the arguments.
    EXPECT_FALSE(board.SetSize(0, 15)) << "brought to the same values: no change";
    EXPECT_TRUE(board.SetNodeCount(99));
    EXPECT_EQ(board.NodeCount, MaxNodeCount);
    EXPECT_TRUE(board.SetNodeCount(0));
    EXPECT_EQ(board.NodeCount, MinNodeCount);
    // The limit here is MaxNodes, not the number of nodes in use, which is at its minimum at this
    // point.
    EXPECT_TRUE(board.SetPlaceIndex(20));
    EXPECT_EQ(board.PlaceIndex, MaxNodes);
}

struct CellRow {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    int column, row;
    const char* text;
    bool connects;  // whether (column, row) and (row, column) then read "1"
    // What WriteCell must return. It is separate from connects because writing a connection that
    // already exists leaves "1" but changes nothing.
    bool changes;
};

class TableCellEdits : public ::testing::TestWithParam<CellRow> {};

TEST_P(TableCellEdits, TheRuleDecidesAndTheMirrorFollows) {
    BoardModel board;
    // Connecting 1 and 3 beforehand gives the rows something to clear and something to find
    // already there.
    board.SetConnection(1, 3, true);
    const CellRow& row = GetParam();
    EXPECT_EQ(board.WriteCell(row.column, row.row, row.text), row.changes);
    const char* expected = row.connects ? "1" : "0";
    EXPECT_EQ(board.Cell(row.column, row.row), expected);
    EXPECT_EQ(board.Cell(row.row, row.column), expected);
    EXPECT_EQ(board.IsConnected(row.row, row.column), row.connects);
}

INSTANTIATE_TEST_SUITE_P(Rows, TableCellEdits,
                         ::testing::Values(CellRow{"One", 2, 1, "1", true, true},
                                           CellRow{"AnyOtherText", 1, 2, "x", true, true},
                                           CellRow{"ZeroAndSpace", 2, 1, "0 ", true, true},
                                           CellRow{"Zero", 3, 1, "0", false, true},
                                           CellRow{"Empty", 1, 3, "", false, true},
                                           CellRow{"AlreadyThere", 3, 1, "7", true, false},
                                           CellRow{"TheDiagonal", 2, 2, "1", false, false}),
                         [](const auto& info) { return info.param.name; });

TEST(BoardModelEdits, TheTableReadsOnlyNodeCells) {
    BoardModel board;
    board.SetConnection(2, 1, true);
    EXPECT_EQ(board.Cell(1, 2), "1");
    EXPECT_EQ(board.Cell(0, 1), "") << "a header is the view's";
    // Node cells run from 1 to TableCells - 1. Outside them reading gives an empty text and
    // writing is refused.
    EXPECT_EQ(board.Cell(1, TableCells), "");
    EXPECT_FALSE(board.SetConnection(0, 1, true));
    EXPECT_FALSE(board.SetConnection(1, TableCells, true));
    // The reader is a copy: a later edit does not change it.
    const CellTextReader reader = board.CellReader();
    board.SetConnection(1, 2, false);
    EXPECT_EQ(reader(1, 2), "1");
    EXPECT_EQ(board.CellReader()(1, 2), "0");
}

TEST(BoardModelEdits, WantedPairsAreTheNodesInUseInTableOrder) {
    BoardModel board;
    board.SetNodeCount(4);
    // {4, 1} comes back as {1, 4}, smaller node first, and {3, 3} is dropped. The pairs are
    // ordered by their larger node, which puts {2, 3} before {1, 4}.
    EXPECT_TRUE(board.SetConnections({{4, 1}, {2, 3}, {1, 2}, {3, 3}, {5, 1}}));
    // Node 5 is not in use: its connection is kept, as the table keeps it, and not wanted.
    EXPECT_EQ(board.WantedNodePairs(), (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {1, 4}}));
    EXPECT_TRUE(board.IsConnected(5, 1));
    // The same connections in another order and direction, so nothing changes. {1, 5} has to be
    // listed because the call replaces the whole table, nodes not in use included.
    EXPECT_FALSE(board.SetConnections({{1, 2}, {2, 3}, {1, 4}, {1, 5}}));
    EXPECT_TRUE(board.SetConnections({}));
    EXPECT_TRUE(board.WantedNodePairs().empty());
}

TEST(BoardModelEdits, PlacementGoesNodeByNodeAndFinishesWhenAllArePlaced) {
    BoardModel board;  // three nodes on 3 x 3
    EXPECT_FALSE(board.FinishPlacement());
    EXPECT_TRUE(board.PlaceNodeAt({1, 1}));
    EXPECT_EQ(board.PlaceIndex, 2);
    // A refused placement does not advance PlaceIndex, so the next call still places node 2, held
    // in Nodes[1].
    EXPECT_FALSE(board.PlaceNodeAt({1, 1})) << "node 1 stands there";
    EXPECT_TRUE(board.PlaceNodeAt({9, 2})) << "brought onto the board";
    EXPECT_EQ(board.Nodes[1], (GridPoint{3, 2}));
    EXPECT_TRUE(board.PlaceNodeAt({2, 2}));
    EXPECT_EQ(board.PlaceIndex, 1) << "back to node 1 after the last";
    EXPECT_TRUE(board.FinishPlacement());
    // {3, 3} is free and on the board, so only the finished state can refuse it.
    EXPECT_FALSE(board.PlaceNodeAt({3, 3})) << "placement is finished";
    EXPECT_FALSE(board.FinishPlacement());
    // The index already went back to 1 after the last node; moving it to 2 makes the reset by
    // ReopenPlacement visible.
    board.SetPlaceIndex(2);
    EXPECT_TRUE(board.ReopenPlacement());
    EXPECT_EQ(board.PlacementDone, 0);
    EXPECT_EQ(board.PlaceIndex, 1);
    EXPECT_EQ(board.Nodes[1], (GridPoint{3, 2})) << "the nodes stay where they stand";
    EXPECT_FALSE(board.ReopenPlacement());
}

}  // namespace
}  // namespace wt

namespace wt {
namespace {

TEST(BoardModelLayers, CostsAreKeptOnTheLargestBoardAndTheBoardTakesItsOwn) {
    BoardModel board;  // 3 x 3
    EXPECT_TRUE(board.IsPlain());
    EXPECT_TRUE(board.SetCrossingCost(1, {2, 2}, 5));
    EXPECT_TRUE(board.SetCrossingCost(1, {3, 1}, BlockedCrossing));
    EXPECT_TRUE(board.SetCrossingCost(1, {15, 15}, 12)) << "brought to 9, beyond the board";
    EXPECT_EQ(board.CrossingCost(1, {15, 15}), MaxCrossingCost);
    EXPECT_FALSE(board.SetCrossingCost(3, {1, 1}, 2)) << "no third layer";
    EXPECT_FALSE(board.SetCrossingCost(1, {16, 1}, 2)) << "off the largest board";
    // Row by row from y = 1, with x running fastest: {3, 1} is entry 2, where a wall reads 0, and
    // {2, 2} is entry 4.
    EXPECT_EQ(board.BoardCosts(), (std::vector<uint8_t>{1, 1, 0, 1, 5, 1, 1, 1, 1}));
    EXPECT_FALSE(board.IsPlain());
    // A smaller board keeps the costs beyond it; they come back with the size.
    board.SetSize(2, 2);
    // Costs belong to coordinates, not to positions in this list: at width 2, {2, 2} moves from
    // entry 4 to entry 3.
    EXPECT_EQ(board.BoardCosts(), (std::vector<uint8_t>{1, 1, 1, 5}));
    board.SetSize(3, 3);
    EXPECT_EQ(board.CrossingCost(1, {3, 1}), BlockedCrossing);
    // Every crossing back to 1: the model holds no costs, as a fresh one does.
    board.SetCrossingCost(1, {2, 2}, 1);
    board.SetCrossingCost(1, {3, 1}, 1);
    // This crossing lies off the 3 x 3 board but its cost is still held, so Costs would not be
    // empty without this reset.
    board.SetCrossingCost(1, {15, 15}, 1);
    EXPECT_TRUE(board.Costs.empty());
    EXPECT_EQ(board, BoardModel{});
}

TEST(BoardModelLayers, TheSecondLayerAndThePenalties) {
    BoardModel board;
    EXPECT_TRUE(board.SetLayers(2));
    EXPECT_FALSE(board.SetLayers(5)) << "brought to 2";
    EXPECT_TRUE(board.SetCrossingCost(2, {1, 1}, BlockedCrossing));
    // Two layers of 3 x 3 crossings.
    EXPECT_EQ(board.BoardCosts().size(), 18U);
    EXPECT_TRUE(board.SetNodeLayer(2, NodeLayer::Second));
    EXPECT_FALSE(board.SetNodeLayer(16, NodeLayer::First));
    EXPECT_EQ(board.LayerOfNode(2), NodeLayer::Second);
    // One layer again: layer 2's wall is kept but not the board's, node 2 sits on both.
    EXPECT_TRUE(board.SetLayers(1));
    // Empty stands for a board whose own crossings all cost 1; the wall on layer 2 does not count
    // while there is one layer.
    EXPECT_TRUE(board.BoardCosts().empty());
    EXPECT_EQ(board.CrossingCost(2, {1, 1}), BlockedCrossing);
    EXPECT_EQ(board.LayerOfNode(2), NodeLayer::Both);
    EXPECT_TRUE(board.IsPlain());
    // One call limits both ends: -3 rises to 0 and 2000 drops to the maximum.
    EXPECT_TRUE(board.SetPenalties(-3, 2000));
    EXPECT_EQ(board.BendPenalty, 0);
    EXPECT_EQ(board.ViaPenalty, MaxBoardPenalty);
    // The via penalty alone ends plainness, even on a single layer.
    EXPECT_FALSE(board.IsPlain());
}

}  // namespace
}  // namespace wt
