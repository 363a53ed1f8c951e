/*
 * Feeds short literal texts to the grid, net and routing readers and checks what comes back: the
 * parsed value, or an error holding a line number and a fault. The texts count x and y from 0
 * while the board counts from 1, so expected points are shifted by one. The net tests read their
 * pins against the same small grid that the grid tests parse, so changing that text moves the
 * expected results of both. The refusal tests share one row type and differ in the reader they
 * call; the routing writer is checked by its exact text and by reading that text back.
 */
#include "core/course_format.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace wt {
namespace {

// A 4 × 3 grid, bend penalty 2, via penalty 5; layer 1 has a blocked crossing at (1, 1) and a
// cost 3 at (3, 2); layer 2 is all 1 but (0, 0), blocked.
constexpr char Grid[] =
    "4 3 2 5\n"
    "1 1 1 1\n"
    "1 -1 1 1\n"
    "1 1 1 3\n"
    "-1 1 1 1\n"
    "1 1 1 1\n"
    "1 1 1 1\n";

// std::get throws if the reader refuses the text, so a broken grid shows up as an exception in
// each test that calls this.
LayeredBoard GridBoard() {
    return std::get<LayeredBoard>(ReadCourseGrid(Grid));
}

TEST(CourseGrid, ReadsSizePenaltiesAndCostsOfBothLayers) {
    const LayeredBoard board = GridBoard();
    EXPECT_EQ(board.width, 4);
    EXPECT_EQ(board.height, 3);
    EXPECT_EQ(board.layers, 2);
    EXPECT_EQ(board.bendPenalty, 2);
    EXPECT_EQ(board.viaPenalty, 5);
    // The file's (1, 1) is the board's (2, 2).
    EXPECT_TRUE(board.IsBlocked({1, {2, 2}}));
    // Rows run from y = 0 downwards, all of layer 1 before layer 2, so the last number of the
    // third cost row is the file's (3, 2), here (4, 3).
    EXPECT_EQ(board.Cost({1, {4, 3}}), 3);
    EXPECT_TRUE(board.IsBlocked({2, {1, 1}}));
    EXPECT_EQ(board.Cost({2, {2, 2}}), 1);
    EXPECT_EQ(board.Cost({1, {1, 1}}), 1);
}

TEST(CourseGrid, TakesTheNumbersHoweverSpreadOverLines) {
    std::string oneLine = Grid;
    for (char& c : oneLine) {
        c = c == '\n' ? ' ' : c;
    }
    // The first 8 characters of the joined text are "4 3 2 5 ", the head with its separator.
    // Cutting them off leaves only the costs, which follow a head spread over three lines.
    const LayeredBoard spread =
        std::get<LayeredBoard>(ReadCourseGrid("4 3\n2\n5 " + oneLine.substr(8)));
    const LayeredBoard board = GridBoard();
    EXPECT_EQ(spread.costs, board.costs);
    EXPECT_EQ(spread.viaPenalty, 5);
}

// The name becomes the suffix of the generated test's name, so it must be unique within its table
// and hold only characters googletest accepts there. Lines count from 1.
struct BadFile {
    const char* name;
    const char* text;
    int64_t line;
    CourseFault fault;
};

// Found by argument-dependent lookup, so it has to stay in the namespace of BadFile; without it
// googletest would print a failing row as raw bytes.
void PrintTo(const BadFile& row, std::ostream* out) {
    *out << row.name;
}

class CourseGridRefused : public testing::TestWithParam<BadFile> {};

TEST_P(CourseGridRefused, NamesTheLineAndTheReason) {
    const CourseRead<LayeredBoard> read = ReadCourseGrid(GetParam().text);
    // Asserted before std::get, so a text accepted by mistake ends the test with a plain failure
    // instead of an exception.
    ASSERT_TRUE(std::holds_alternative<CourseReadError>(read));
    const CourseReadError& error = std::get<CourseReadError>(read);
    EXPECT_EQ(error.line, GetParam().line);
    EXPECT_EQ(error.fault, GetParam().fault);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CourseGridRefused,
    testing::Values(BadFile{"Empty", "", 1, CourseFault::Truncated},
                    BadFile{"HeadCut", "2 2 0", 1, CourseFault::Truncated},
                    BadFile{"CostsCut", "2 1 0 0\n1 1\n1\n", 3, CourseFault::Truncated},
                    BadFile{"ExtraCost", "2 1 0 0\n1 1\n1 1\n1\n", 4, CourseFault::ExtraText},
                    BadFile{"ZeroCost", "2 1 0 0\n1 1\n0 1\n", 3, CourseFault::ZeroCost},
                    BadFile{"CostTen", "2 1 0 0\n1 10\n1 1\n", 2, CourseFault::BadCost},
                    BadFile{"CostMinusTwo", "2 1 0 0\n1 -2\n1 1\n", 2, CourseFault::BadCost},
                    BadFile{"Garbage", "2 1 0 0\n1 x1\n1 1\n", 2, CourseFault::Garbage},
                    BadFile{"HugeNumber", "2 99999999999999999999 0 0\n", 1, CourseFault::TooLarge},
                    BadFile{"WideGrid", "4097 1 0 0\n", 1, CourseFault::BadSize},
                    BadFile{"NoRows", "3 0 0 0\n", 1, CourseFault::BadSize},
                    BadFile{"NegativePenalty", "1 1\n-1 0\n1 1\n", 2, CourseFault::BadPenalty}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// A net's line is its id, then layer, x and y for each pin: "1 1 0 0 2 3 2" joins layer 1 (0, 0)
// to layer 2 (3, 2). Ids may skip numbers, as 1 to 4 does here.
TEST(CourseNets, ReadsPinsCountedFromZeroOntoTheBoard) {
    const auto read = ReadCourseNets("2\n1 1 0 0 2 3 2\n4 2 3 0 1 0 2\n", GridBoard());
    const auto& nets = std::get<std::vector<CourseNet>>(read);
    ASSERT_EQ(nets.size(), 2u);
    EXPECT_EQ(nets[0].id, 1);
    EXPECT_EQ(nets[0].pin1, (LayerPoint{1, {1, 1}}));
    EXPECT_EQ(nets[0].pin2, (LayerPoint{2, {4, 3}}));
    EXPECT_EQ(nets[1].id, 4);
    EXPECT_EQ(nets[1].pin1, (LayerPoint{2, {4, 1}}));
    EXPECT_EQ(nets[1].pin2, (LayerPoint{1, {1, 3}}));
}

class CourseNetsRefused : public testing::TestWithParam<BadFile> {};

TEST_P(CourseNetsRefused, NamesTheLineAndTheReason) {
    const auto read = ReadCourseNets(GetParam().text, GridBoard());
    ASSERT_TRUE(std::holds_alternative<CourseReadError>(read));
    const CourseReadError& error = std::get<CourseReadError>(read);
    EXPECT_EQ(error.line, GetParam().line);
    EXPECT_EQ(error.fault, GetParam().fault);
}

// On the 4 x 3 grid x ends at 3, so 4 is off it, and (1, 1) on layer 1 is the blocked crossing.
// Ids must rise strictly: 3 after 5 and 5 after 5 are both refused. The count 100001 stands alone
// yet gives BadNetCount rather than Truncated, so the count is judged before any net is missed.
INSTANTIATE_TEST_SUITE_P(
    Table, CourseNetsRefused,
    testing::Values(
        BadFile{"FewerNetsThanCounted", "2\n1 1 0 0 1 1 0\n", 2, CourseFault::Truncated},
        BadFile{"MoreNetsThanCounted", "1\n1 1 0 0 1 1 0\n2 1 2 0 1 3 0\n", 3,
                CourseFault::ExtraText},
        BadFile{"NetCut", "1\n1 1 0 0 1\n", 2, CourseFault::Truncated},
        BadFile{"PinOffGrid", "1\n1 1 0 0 1 4 0\n", 2, CourseFault::PinOffGrid},
        BadFile{"PinNegative", "1\n1 1 -1 0 1 3 0\n", 2, CourseFault::PinOffGrid},
        BadFile{"PinBlocked", "1\n1 1 0 0 1 1 1\n", 2, CourseFault::PinBlocked},
        BadFile{"PinLayerThree", "1\n1 3 0 0 1 1 0\n", 2, CourseFault::BadLayer},
        BadFile{"NetIdsFalling", "2\n5 1 0 0 1 1 0\n3 1 2 0 1 3 0\n", 3,
                CourseFault::NetIdOutOfOrder},
        BadFile{"NetIdTwice", "2\n5 1 0 0 1 1 0\n5 1 2 0 1 3 0\n", 3, CourseFault::NetIdOutOfOrder},
        BadFile{"NetIdZero", "1\n0 1 0 0 1 1 0\n", 2, CourseFault::BadNetId},
        BadFile{"TooManyNets", "100001\n", 1, CourseFault::BadNetCount},
        BadFile{"Garbage", "1\n1 1 0 0 1 1 zero\n", 2, CourseFault::Garbage}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// After the count, each net is its id, its points as layer, x, y, and a lone 0 that closes it; a 0
// straight after the id means an unrouted net.
TEST(CourseRouting, ReadsPathsViasAndUnroutedNets) {
    const auto read = ReadCourseRouting(
        "3\n"
        "1\n1 0 0\n1 1 0\n3 1 0\n2 1 0\n2 1 1\n0\n"
        "2\n0\n"
        "3\n1 2 0\n2 2 0\n0\n");
    const auto& nets = std::get<std::vector<RoutedNet>>(read);
    ASSERT_EQ(nets.size(), 3u);
    EXPECT_EQ(nets[0].id, 1);
    EXPECT_EQ(nets[0].line, 2);
    EXPECT_EQ(nets[0].path,
              (std::vector<LayerPoint>{{1, {1, 1}}, {1, {2, 1}}, {2, {2, 1}}, {2, {2, 2}}}));
    ASSERT_EQ(nets[0].viaLines.size(), 1u);
    // The `3` line adds no point to the path; it is kept apart with the index of the point that
    // follows it. Two points precede it here, so the index is 2.
    EXPECT_EQ(nets[0].viaLines[0].before, 2u);
    EXPECT_EQ(nets[0].viaLines[0].at, (GridPoint{2, 1}));
    EXPECT_TRUE(nets[1].path.empty());
    // A layer change with no `3` line between is a via all the same.
    EXPECT_EQ(nets[2].path, (std::vector<LayerPoint>{{1, {3, 1}}, {2, {3, 1}}}));
    EXPECT_TRUE(nets[2].viaLines.empty());
}

// The path changes layer between its first two points, so "3 0 0" must appear between them; the
// net with no path is still written, as its id and 0.
TEST(CourseRouting, WritesAViaLineAtEveryLayerChangeAndReadsItBack) {
    std::vector<RoutedNet> nets(2);
    nets[0].id = 7;
    nets[0].path = {{1, {1, 1}}, {2, {1, 1}}, {2, {1, 2}}};
    nets[1].id = 9;
    const std::string text = WriteCourseRouting(nets);
    EXPECT_EQ(text, "2\n7\n1 0 0\n3 0 0\n2 0 0\n2 0 1\n0\n9\n0\n");
    const auto back = std::get<std::vector<RoutedNet>>(ReadCourseRouting(text));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].path, nets[0].path);
    EXPECT_TRUE(back[1].path.empty());
}

class CourseRoutingRefused : public testing::TestWithParam<BadFile> {};

TEST_P(CourseRoutingRefused, NamesTheLineAndTheReason) {
    const auto read = ReadCourseRouting(GetParam().text);
    ASSERT_TRUE(std::holds_alternative<CourseReadError>(read));
    const CourseReadError& error = std::get<CourseReadError>(read);
    EXPECT_EQ(error.line, GetParam().line);
    EXPECT_EQ(error.fault, GetParam().fault);
}

// Layer 3 is the via mark in this format, so 4 is the number used for a bad layer. The reader is
// given no board, so the table has no rows for points off the grid or on blocked crossings.
INSTANTIATE_TEST_SUITE_P(
    Table, CourseRoutingRefused,
    testing::Values(BadFile{"NoEndOfNet", "1\n1\n1 0 0\n", 3, CourseFault::Truncated},
                    BadFile{"FewerNets", "2\n1\n0\n", 3, CourseFault::Truncated},
                    BadFile{"MoreNets", "1\n1\n0\n2\n0\n", 4, CourseFault::ExtraText},
                    BadFile{"LayerFour", "1\n1\n4 0 0\n0\n", 3, CourseFault::BadLayer},
                    BadFile{"NegativeX", "1\n1\n1 -1 0\n0\n", 3, CourseFault::BadCoordinate},
                    BadFile{"Garbage", "1\n1\n1 0 0;\n0\n", 3, CourseFault::Garbage}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wt
