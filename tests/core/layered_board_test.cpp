// The cost of a path over the layered board: a table of paths whose costs were worked out by hand.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/layered_board.h"

namespace wt {
namespace {

// A 4 x 3 board of two layers, bend penalty 5, via penalty 7. Costs, row by row:
//   layer 1:  1 2 3 4      layer 2:  9 1 1 1
//             1 # 1 1                1 1 1 1
//             2 2 2 2                1 1 1 3
// (# is blocked).
LayeredBoard HandBoard() {
    LayeredBoard board = LayeredBoard::Plain(4, 3, 2);
    board.bendPenalty = 5;
    board.viaPenalty = 7;
    const int first[3][4] = {{1, 2, 3, 4}, {1, 0, 1, 1}, {2, 2, 2, 2}};
    const int second[3][4] = {{9, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 3}};
    for (int y = 1; y <= 3; ++y) {
        for (int x = 1; x <= 4; ++x) {
            board.SetCost(LayerPoint{1, GridPoint{x, y}},
                          static_cast<uint8_t>(first[y - 1][x - 1]));
            board.SetCost(LayerPoint{2, GridPoint{x, y}},
                          static_cast<uint8_t>(second[y - 1][x - 1]));
        }
    }
    return board;
}

LayerPoint L1(int x, int y) {
    return LayerPoint{1, GridPoint{x, y}};
}
LayerPoint L2(int x, int y) {
    return LayerPoint{2, GridPoint{x, y}};
}

struct PathCase {
    std::string name;
    std::vector<LayerPoint> path;
    std::optional<int64_t> cost;
};

void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.name;
}

class PathCostTest : public testing::TestWithParam<PathCase> {};

TEST_P(PathCostTest, CostsAsWorkedByHand) {
    EXPECT_EQ(PathCost(HandBoard(), GetParam().path), GetParam().cost);
}

INSTANTIATE_TEST_SUITE_P(
    HandBoard, PathCostTest,
    testing::Values(
        PathCase{"OneCrossing", {L1(3, 1)}, 3},
        PathCase{"StraightRow", {L1(1, 1), L1(2, 1), L1(3, 1), L1(4, 1)}, 1 + 2 + 3 + 4},
        // 1 + 2 + 3 along the row, then down onto 1: one bend.
        PathCase{"OneBend", {L1(1, 1), L1(2, 1), L1(3, 1), L1(3, 2)}, 1 + 2 + 3 + 1 + 5},
        // Down, right, down again: two bends.
        PathCase{
            "TwoBends", {L1(1, 1), L1(1, 2), L1(1, 3), L1(2, 3), L1(3, 3)}, 1 + 1 + 2 + 2 + 2 + 5},
        PathCase{"Reversal", {L1(3, 1), L1(4, 1), L1(3, 1)}, 3 + 4 + 3},
        // Both layers of (2, 1) count, and the via its penalty.
        PathCase{"ViaAlone", {L1(2, 1), L2(2, 1)}, 2 + 1 + 7},
        PathCase{"ViaAndBack", {L2(2, 1), L1(2, 1), L2(2, 1)}, 1 + 2 + 1 + 7 + 7},
        // Right on layer 1, via, right on layer 2: the via does not break the straight line.
        PathCase{"StraightAcrossVia", {L1(1, 1), L1(2, 1), L2(2, 1), L2(3, 1)}, 1 + 2 + 1 + 1 + 7},
        // Right on layer 1, via, down on layer 2: a bend across the via.
        PathCase{"BendAcrossVia", {L1(1, 1), L1(2, 1), L2(2, 1), L2(2, 2)}, 1 + 2 + 1 + 1 + 7 + 5},
        // Two vias in a row between a move along a row and one along a column.
        PathCase{"BendAcrossTwoVias",
                 {L1(3, 2), L1(4, 2), L2(4, 2), L1(4, 2), L1(4, 3)},
                 1 + 1 + 1 + 1 + 2 + 7 + 7 + 5},
        PathCase{"ViaBeforeFirstMove", {L2(1, 2), L1(1, 2), L1(1, 3)}, 1 + 1 + 2 + 7},
        PathCase{"LayerTwoCorner", {L2(3, 3), L2(4, 3), L2(4, 2)}, 1 + 3 + 1 + 5},
        PathCase{"Empty", {}, std::nullopt},
        PathCase{"OntoBlocked", {L1(1, 2), L1(2, 2)}, std::nullopt},
        PathCase{"StartsBlocked", {L1(2, 2)}, std::nullopt},
        PathCase{"OffBoardColumn", {L1(4, 1), L1(5, 1)}, std::nullopt},
        PathCase{"OffBoardRow", {L1(1, 0), L1(1, 1)}, std::nullopt},
        PathCase{"NoThirdLayer", {L2(1, 1), LayerPoint{3, GridPoint{1, 1}}}, std::nullopt},
        PathCase{"Diagonal", {L1(1, 1), L1(2, 2)}, std::nullopt},
        PathCase{"Jump", {L1(1, 1), L1(3, 1)}, std::nullopt},
        PathCase{"StandsStill", {L1(1, 1), L1(1, 1)}, std::nullopt},
        PathCase{"ChangesLayerAndMoves", {L1(1, 1), L2(2, 1)}, std::nullopt}),
    [](const testing::TestParamInfo<PathCase>& info) { return info.param.name; });

TEST(PathCost, PlainBoardCountsCrossingsAndIgnoresBends) {
    const LayeredBoard plain = LayeredBoard::Plain(5, 5);
    const std::vector<LayerPoint> path = {L1(1, 1), L1(2, 1), L1(2, 2), L1(3, 2), L1(3, 3)};
    EXPECT_EQ(PathCost(plain, path), 5);
    EXPECT_EQ(PathCost(plain, std::vector<LayerPoint>{L2(1, 1)}), std::nullopt);
}

TEST(LayeredBoard, PlainOnlyWithOneLayerUnitCostsAndNoPenalty) {
    LayeredBoard board = LayeredBoard::Plain(3, 3);
    EXPECT_TRUE(board.IsPlain());
    board.SetCost(L1(2, 2), 1);
    EXPECT_TRUE(board.IsPlain());  // explicit unit costs are still plain
    board.SetCost(L1(2, 2), BlockedCrossing);
    EXPECT_FALSE(board.IsPlain());
    board.SetCost(L1(2, 2), 1);
    board.bendPenalty = 1;
    EXPECT_FALSE(board.IsPlain());
    board.bendPenalty = 0;
    board.viaPenalty = 1;
    EXPECT_FALSE(board.IsPlain());
    EXPECT_FALSE(LayeredBoard::Plain(3, 3, 2).IsPlain());
}

}  // namespace
}  // namespace wt
