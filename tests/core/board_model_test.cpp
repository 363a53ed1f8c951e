#include "core/board_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace wt {
namespace {

// 400 div (n + 1) for n = 2 to 15.
constexpr int32_t ExpectedAxisPitch[16] = {0,  0,  133, 100, 80, 66, 57, 50,
                                           44, 40, 36,  33,  30, 28, 26, 25};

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

TEST(PitchRule, ApplyPitchRuleSetsTheModel) {
    BoardModel model;
    EXPECT_EQ(model.PitchX, 0);
    EXPECT_EQ(model.PitchY, 0);
    EXPECT_EQ(model.CellPitch, 0);

    model.ApplyPitchRule(3, 3);
    EXPECT_EQ(model.PitchX, 100);
    EXPECT_EQ(model.PitchY, 100);
    EXPECT_EQ(model.CellPitch, 100);

    model.ApplyPitchRule(15, 2);
    EXPECT_EQ(model.PitchX, 25);
    EXPECT_EQ(model.PitchY, 133);
    EXPECT_EQ(model.CellPitch, 25);
}

TEST(BoardModel, StartsEmpty) {
    const BoardModel model;
    for (const GridPoint node : model.Nodes) {
        EXPECT_FALSE(IsPlaced(node));
    }
    EXPECT_EQ(model.CursorCell, (GridPoint{0, 0}));
    EXPECT_EQ(model.PlacementDone, 0);
}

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

TEST(ConnectionTableCell, OnlyExactlyOneIsWanted) {
    EXPECT_TRUE(IsWantedConnection("1"));
    for (const char* text : {"", "0", "1 ", " 1", "01", "1.0", "11", "l", "I"}) {
        SCOPED_TRACE(std::string("cell text \"") + text + "\"");
        EXPECT_FALSE(IsWantedConnection(text));
    }
}

}  // namespace
}  // namespace wt
