// A course problem opened as the window's board: the grid, the pins as nodes on their layers, a
// connection a net; and the problems the window cannot show, each with its reason.
#include "core/course_board.h"

#include "core/board_routing.h"
#include "core/record_measures.h"

#include <gtest/gtest.h>

#include <string>

namespace wt {
namespace {

// The README's worked example: 4 x 3, bend penalty 2, via penalty 5, two nets.
constexpr char ExampleGrid[] =
    "4 3 2 5\n"
    "1 1 1 1\n1 -1 1 1\n1 1 1 3\n"
    "-1 1 1 1\n1 1 1 1\n1 1 1 1\n";
constexpr char ExampleNets[] = "2\n1 1 0 0 1 3 0\n2 1 0 2 2 3 2\n";

LayeredBoard Grid(const std::string& text) {
    return std::get<LayeredBoard>(ReadCourseGrid(text));
}

std::vector<CourseNet> Nets(const std::string& text, const LayeredBoard& grid) {
    return std::get<std::vector<CourseNet>>(ReadCourseNets(text, grid));
}

TEST(CourseBoard, TheExampleIsABoardOfTheWindow) {
    const LayeredBoard grid = Grid(ExampleGrid);
    const auto opened = ModelFromCourse(grid, Nets(ExampleNets, grid));
    ASSERT_TRUE(std::holds_alternative<BoardModel>(opened));
    const BoardModel& board = std::get<BoardModel>(opened);
    EXPECT_EQ(board.Width, 4);
    EXPECT_EQ(board.Height, 3);
    EXPECT_EQ(board.Layers, 2);
    EXPECT_EQ(board.BendPenalty, 2);
    EXPECT_EQ(board.ViaPenalty, 5);
    EXPECT_EQ(board.BoardCosts(), grid.costs);
    EXPECT_EQ(board.NodeCount, 4);
    const GridPoint nodes[] = {{1, 1}, {4, 1}, {1, 3}, {4, 3}};
    const NodeLayer layers[] = {NodeLayer::First, NodeLayer::First, NodeLayer::First,
                                NodeLayer::Second};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(board.Nodes[static_cast<size_t>(k)], nodes[k]) << "node " << k + 1;
        EXPECT_EQ(board.LayerOfNode(k + 1), layers[k]) << "node " << k + 1;
    }
    // One connection a net, in NetID order as the table lists them.
    EXPECT_EQ(board.WantedNodePairs(), (std::vector<std::pair<int, int>>{{1, 2}, {3, 4}}));
    EXPECT_EQ(board.PlacementDone, 1);
}

// Routed with costs in the order of the table, the example's nets cost what the README works out
// by hand: 4 straight along row 0, 10 for net 2 with its via at (2, 2).
TEST(CourseBoard, TheExamplesNetsCostFourAndTen) {
    const LayeredBoard grid = Grid(ExampleGrid);
    const BoardToRoute board =
        BoardToRouteOf(std::get<BoardModel>(ModelFromCourse(grid, Nets(ExampleNets, grid))));
    for (const RoutingMethod method : {RoutingMethod::CostWave, RoutingMethod::AStar}) {
        SCOPED_TRACE(method == RoutingMethod::AStar ? "A*" : "wave with costs");
        const std::vector<RoutingRecord> records =
            RouteBoard(board, RoutingChoice{method, RoutingOrder::AsInTable, false});
        ASSERT_EQ(records.size(), 2U);
        EXPECT_EQ(TraceCost(grid, records[0]), 4);
        EXPECT_EQ(Vias(records[0]), 0);
        EXPECT_EQ(TraceCost(grid, records[1]), 10);
        EXPECT_EQ(Vias(records[1]), 1);
    }
}

struct MisfitRow {
    const char* name;
    std::string grid;
    std::string nets;
    CourseMisfit misfit;
    int64_t found;
    int32_t net;
};

class CourseMisfits : public ::testing::TestWithParam<MisfitRow> {};

TEST_P(CourseMisfits, SayWhy) {
    const MisfitRow& row = GetParam();
    const LayeredBoard grid = Grid(row.grid);
    const auto opened = ModelFromCourse(grid, Nets(row.nets, grid));
    ASSERT_TRUE(std::holds_alternative<CourseMisfitReason>(opened));
    const CourseMisfitReason& reason = std::get<CourseMisfitReason>(opened);
    EXPECT_EQ(reason.misfit, row.misfit);
    EXPECT_EQ(reason.found, row.found);
    EXPECT_EQ(reason.net, row.net);
}

std::string PlainGrid(int width, int height, int bend = 0, int via = 0) {
    std::string text = std::to_string(width) + " " + std::to_string(height) + " " +
                       std::to_string(bend) + " " + std::to_string(via) + "\n";
    for (int k = 0; k < 2 * width * height; ++k) {
        text += "1 ";
    }
    return text;
}

// Net k joins two neighbours on layer 1, seven nets a row.
std::string NetsInRows(int count) {
    std::string text = std::to_string(count) + "\n";
    for (int k = 0; k < count; ++k) {
        const std::string row = " " + std::to_string(k / 7) + " ";
        text += std::to_string(k + 1) + " 1 " + std::to_string(2 * (k % 7)) + row + "1 " +
                std::to_string(2 * (k % 7) + 1) + row + "\n";
    }
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CourseMisfits,
    ::testing::Values(
        MisfitRow{"SixteenColumns", PlainGrid(16, 3), NetsInRows(1), CourseMisfit::TooLarge, 16, 0},
        MisfitRow{"OneRow", PlainGrid(4, 1), NetsInRows(1), CourseMisfit::TooLarge, 4, 0},
        MisfitRow{"NoNet", PlainGrid(4, 3), "0\n", CourseMisfit::NoNets, 0, 0},
        MisfitRow{"EightNets", PlainGrid(15, 2), NetsInRows(8), CourseMisfit::TooManyNets, 8, 0},
        MisfitRow{"ABendPenaltyBeyondTheWindows", PlainGrid(4, 3, 1001), NetsInRows(1),
                  CourseMisfit::PenaltyTooLarge, 1001, 0},
        // Net 2's first pin on the crossing of net 1's second, on the other layer.
        MisfitRow{"TwoPinsOnOneCrossing", PlainGrid(4, 3), "2\n1 1 0 0 1 3 0\n2 2 3 0 1 3 2\n",
                  CourseMisfit::SharedCrossing, 0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CourseBoard, SevenNetsOnTheLargestBoardFit) {
    const LayeredBoard grid = Grid(PlainGrid(15, 15));
    const auto opened = ModelFromCourse(grid, Nets(NetsInRows(7), grid));
    ASSERT_TRUE(std::holds_alternative<BoardModel>(opened));
    EXPECT_EQ(std::get<BoardModel>(opened).NodeCount, 14);
}

}  // namespace
}  // namespace wt
