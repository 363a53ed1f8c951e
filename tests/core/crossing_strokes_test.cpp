// A stroke of the pointer over the board: the crossings it passes, unbroken, and what it does to
// them.
#include "core/crossing_strokes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

namespace wt {

// GoogleTest finds PrintTo by argument-dependent lookup, so this overload stands in wt itself, not
// in the unnamed namespace below.
inline void PrintTo(GridPoint p, std::ostream* out) {
    *out << "(" << p.x << ", " << p.y << ")";
}

namespace {

// The crossings are listed in the order passed, both ends included; name becomes part of the
// test's name, so it must be unique and alphanumeric.
struct StrokeRow {
    const char* name;
    GridPoint from;
    GridPoint to;
    std::vector<GridPoint> crossings;
};

void PrintTo(const StrokeRow& row, std::ostream* out) {
    *out << row.name;
}

class StrokeCrossings : public ::testing::TestWithParam<StrokeRow> {};

TEST_P(StrokeCrossings, AreEveryCrossingPassedFromTheFirstToTheLast) {
    const StrokeRow& row = GetParam();
    EXPECT_EQ(CrossingsAlong(row.from, row.to), row.crossings);
}

// On an exact diagonal the step in x comes first in both directions, so the way back is not the
// way out reversed: out passes (2, 1) and (3, 2), back passes (2, 3) and (1, 2). Shallow and Steep
// make their one sideways step halfway, at x = 3 and y = 3.
INSTANTIATE_TEST_SUITE_P(
    Strokes, StrokeCrossings,
    ::testing::Values(
        StrokeRow{"OneCrossing", {3, 3}, {3, 3}, {{3, 3}}},
        StrokeRow{"Right", {1, 2}, {4, 2}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
        StrokeRow{"Up", {2, 4}, {2, 1}, {{2, 4}, {2, 3}, {2, 2}, {2, 1}}},
        StrokeRow{"Diagonal", {1, 1}, {3, 3}, {{1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 3}}},
        StrokeRow{"DiagonalBack", {3, 3}, {1, 1}, {{3, 3}, {2, 3}, {2, 2}, {1, 2}, {1, 1}}},
        StrokeRow{"Shallow", {1, 1}, {5, 2}, {{1, 1}, {2, 1}, {3, 1}, {3, 2}, {4, 2}, {5, 2}}},
        StrokeRow{"Steep", {1, 1}, {2, 5}, {{1, 1}, {1, 2}, {1, 3}, {2, 3}, {2, 4}, {2, 5}}}),
    [](const ::testing::TestParamInfo<StrokeRow>& info) { return std::string(info.param.name); });

// Whatever the ends, each crossing is next to the one before it and the stroke ends where it
// was going, in as few crossings as that takes.
TEST(StrokeCrossings, AreUnbrokenAndShortestForAnyEnds) {
    // The ends surround (4, 4) by up to three crossings each way, which covers every direction and
    // the stroke that stays put.
    for (int x = 1; x <= 7; ++x) {
        for (int y = 1; y <= 7; ++y) {
            const GridPoint from{4, 4};
            const GridPoint to{x, y};
            const std::vector<GridPoint> crossings = CrossingsAlong(from, to);
            ASSERT_EQ(crossings.front(), from);
            ASSERT_EQ(crossings.back(), to);
            // To (7, 5), for example, this is 3 + 1 + 1 = 5 crossings.
            EXPECT_EQ(crossings.size(), static_cast<size_t>(std::abs(x - 4) + std::abs(y - 4) + 1));
            for (size_t k = 1; k < crossings.size(); ++k) {
                // A sum of 0 would be a repeated crossing, 2 a diagonal jump.
                EXPECT_EQ(std::abs(crossings[k].x - crossings[k - 1].x) +
                              std::abs(crossings[k].y - crossings[k - 1].y),
                          1)
                    << "to (" << x << ", " << y << "), step " << k;
            }
        }
    }
}

TEST(StrokeCost, AStrokeFromAWallTakesWallsOffAndAnyOtherPutsThem) {
    EXPECT_EQ(StrokeCost(BlockedCrossing), MinCrossingCost);
    // The counter is an int so that a failure prints the cost as a number, not as a character.
    for (int cost = MinCrossingCost; cost <= MaxCrossingCost; ++cost) {
        EXPECT_EQ(StrokeCost(static_cast<uint8_t>(cost)), BlockedCrossing) << cost;
    }
}

}  // namespace
}  // namespace wt
