// The shared trace of the methods of routing: one wave, walked down plain, by Akers' marks and
// with the fewest bends, each against a path worked out by hand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/grid_search.h"

namespace wt {
namespace {

// A 3 x 3 board with the source in its top left corner, the target in its bottom right one and
// the crossing left of the target taken. A crossing's level is its distance from the source.
constexpr int BoardSide = 3;
constexpr GridPoint Source{1, 1};
constexpr GridPoint Target{3, 3};
constexpr GridPoint Taken{2, 3};

int32_t LevelOnBoard(GridPoint p) {
    if (!IsOnBoard(p, BoardSide, BoardSide) || p == Taken) {
        return -1;
    }
    return ManhattanDistance(p, Source);
}

// Rings 1 to 3: the free crossings of each level, row by row.
WaveRings RingsOfBoard() {
    WaveRings rings;
    for (int32_t level = 1; level <= 3; ++level) {
        std::vector<GridPoint> ring;
        for (int y = 1; y <= BoardSide; ++y) {
            for (int x = 1; x <= BoardSide; ++x) {
                if (LevelOnBoard(GridPoint{x, y}) == level) {
                    ring.push_back(GridPoint{x, y});
                }
            }
        }
        rings.Add(ring, level, 0);
    }
    return rings;
}

struct TraceCase {
    std::string name;
    TraceWay way;
    std::vector<GridPoint> path;  // from the target to the source
};

class TraceWaveTest : public testing::TestWithParam<TraceCase> {};

TEST_P(TraceWaveTest, WalksTheWaveAsItsWaySays) {
    const TraceCase& row = GetParam();
    const WaveRings rings = RingsOfBoard();
    const WaveLevels levels{LevelOnBoard, 4, 3};
    SearchScratch scratch;
    std::vector<TraceStep> steps;

    ASSERT_TRUE(
        TraceWave(row.way, rings, levels, BoardSide, BoardSide, Source, Target, scratch, steps));

    ASSERT_EQ(steps.size(), row.path.size() - 1);
    for (size_t k = 0; k < steps.size(); ++k) {
        EXPECT_EQ(steps[k].from, row.path[k]) << "step " << k;
        EXPECT_EQ(steps[k].to, row.path[k + 1]) << "step " << k;
    }
}

// Plain and by the marks, the trace turns up at the target (nothing free to its left) and then
// left as soon as it can: two bends. With the fewest bends it keeps going up to the top row: one.
INSTANTIATE_TEST_SUITE_P(
    Ways, TraceWaveTest,
    testing::Values(
        TraceCase{"Plain", TraceWay::Plain, {{3, 3}, {3, 2}, {2, 2}, {1, 2}, {1, 1}}},
        TraceCase{"ByAkersMarks", TraceWay::ByAkersMarks, {{3, 3}, {3, 2}, {2, 2}, {1, 2}, {1, 1}}},
        TraceCase{"FewestBends", TraceWay::FewestBends, {{3, 3}, {3, 2}, {3, 1}, {2, 1}, {1, 1}}}),
    [](const testing::TestParamInfo<TraceCase>& info) { return info.param.name; });

// A wave that never comes near the target leaves every way without a path.
TEST(TraceWaveTest, FindsNoWayWhereTheLevelsStopShort) {
    const auto noLevels = [](GridPoint) { return -1; };
    WaveRings rings;
    const WaveLevels levels{noLevels, 4, 0};
    for (const TraceWay way : {TraceWay::Plain, TraceWay::ByAkersMarks, TraceWay::FewestBends}) {
        SearchScratch scratch;
        std::vector<TraceStep> steps;
        EXPECT_FALSE(
            TraceWave(way, rings, levels, BoardSide, BoardSide, Source, Target, scratch, steps))
            << static_cast<int>(way);
    }
}

}  // namespace
}  // namespace wt
