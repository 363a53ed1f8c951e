// The costs and walls of a board in the window: drawn under the wave on a layer of their own for
// the layer shown, none of it for a board where every crossing costs 1, L turning to the other
// layer of a two-layer board, and the pictures holding what the window shows.
#include <QImage>
#include <QTest>

#include "app/workbench.h"
#include "board_picture/board_picture.h"
#include "board_view/board_painter.h"
#include "tests/support/window_fixture.h"

namespace wt::testing {
namespace {

class BoardCostsViewTest : public WindowFixture {
protected:
    void SetCost(int layer, GridPoint at, int cost) {
        form->Bench().EditCrossingCost(form->Bench().NewStroke(), layer, at, cost);
    }
    const QImage& CostPicture() const { return Parts(*form).costLayer->Picture(); }
    // The middle of the top-left quarter of the crossing's cell: away from the grid, the digit
    // and the node markers.
    QRgb CellPixel(GridPoint at) const {
        const int c = form->CellPitch();
        return CostPicture().pixel(at.x * c - c / 4, at.y * c + c / 4);
    }
    // Pixels of the wall's colour within the crossing's cell.
    int WallPixels(GridPoint at) const {
        const int c = form->CellPitch();
        int count = 0;
        for (int y = at.y * c - c / 2 + 1; y < at.y * c + c / 2; ++y) {
            for (int x = at.x * c - c / 2 + 1; x < at.x * c + c / 2; ++x) {
                count += CostPicture().pixel(x, y) == WallColour;
            }
        }
        return count;
    }
};

TEST_F(BoardCostsViewTest, CostsAndWallsOfTheLayerShownAreDrawnAndNothingForUnitCosts) {
    Parts(*form).boardWidthEdit->SetValue(5);
    Parts(*form).boardHeightEdit->SetValue(5);
    EXPECT_TRUE(CostPicture().isNull()) << "a plain board draws nothing of costs";

    SetCost(1, {2, 2}, 7);
    SetCost(1, {4, 4}, BlockedCrossing);
    ASSERT_FALSE(CostPicture().isNull());
    EXPECT_EQ(CellPixel({2, 2}), CostShade(7));
    EXPECT_EQ(CellPixel({3, 3}), PaperColour) << "a crossing that costs 1 is not shaded";
    EXPECT_GT(WallPixels({4, 4}), 10);
    EXPECT_EQ(WallPixels({2, 4}), 0);
    // The costs lie under the scheme: the picture of the board holds them.
    const QImage board = ComposeBoardPicture(form->PictureLayers());
    EXPECT_EQ(board.pixel(2 * form->CellPitch() - form->CellPitch() / 4,
                          2 * form->CellPitch() + form->CellPitch() / 4),
              CostShade(7));

    // Undone, the board is plain again and the layer has no picture.
    form->Bench().Edits().Undo();
    form->Bench().Edits().Undo();
    EXPECT_TRUE(CostPicture().isNull());
}

TEST_F(BoardCostsViewTest, LTurnsToTheOtherLayerOfATwoLayerBoardOnly) {
    SetCost(1, {1, 1}, 3);
    SetCost(2, {2, 2}, 9);
    Parts(*form).boardPanel->setFocus();
    QTest::keyClick(Parts(*form).boardPanel, Qt::Key_L);
    EXPECT_EQ(form->Bench().ShownLayer(), 1) << "one layer: L changes nothing";
    EXPECT_EQ(CellPixel({1, 1}), CostShade(3));

    form->Bench().EditLayersAndPenalties({2, 0, 0});
    QTest::keyClick(Parts(*form).boardPanel, Qt::Key_L);
    EXPECT_EQ(form->Bench().ShownLayer(), 2);
    EXPECT_EQ(CellPixel({2, 2}), CostShade(9));
    EXPECT_EQ(CellPixel({1, 1}), PaperColour);
    QTest::keyClick(Parts(*form).boardPanel, Qt::Key_L);
    EXPECT_EQ(form->Bench().ShownLayer(), 1);
    EXPECT_EQ(CellPixel({1, 1}), CostShade(3));
}

}  // namespace
}  // namespace wt::testing
