// The board drawn by the painter at a large pitch: numbers centred in their circles, the
// hatching of neighbouring cells running on without a seam, lines growing with the pitch, and
// the board fitted into an area at the largest pitch, centred.
#include "board_view/board_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <set>
#include <utility>

#include "board_view/board_view.h"
#include "drawing/colors.h"

namespace wt {
namespace {

constexpr QRgb Blocked = 0xFFB4B4B4;
// The pale of a trace about to be taken up.
constexpr QRgb PaleTrace = 0xFFFFB4B4;

// A 3 x 3 board (pitch 100 at the layers) painted at `scale`.
QImage Paint(const BoardScene& scene, qreal scale) {
    const BoardGeometry g = ScaledLayers(scene.width, scene.height, QPointF(0, 0), scale);
    const QSize size = BoardExtent(scene.width, scene.height, g.pitch).toSize();
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(PaperColour);
    QPainter painter(&picture);
    PaintBoard(painter, scene, g);
    return picture;
}

BoardScene ThreeByThree() {
    BoardScene scene;
    scene.width = 3;
    scene.height = 3;
    return scene;
}

struct NumberRow {
    const char* name;
    int index;  // 0-based
    qreal scale;
};

class MarkerNumbers : public ::testing::TestWithParam<NumberRow> {};

// The dark pixels inside the circle, away from its outline, are the number: their box's middle
// is the crossing's point.
TEST_P(MarkerNumbers, AreCentredInTheirCircles) {
    BoardScene scene = ThreeByThree();
    scene.markers.push_back({GetParam().index, {2, 2}});
    const qreal scale = GetParam().scale;
    const QImage picture = Paint(scene, scale);
    const BoardGeometry g = ScaledLayers(3, 3, QPointF(0, 0), scale);
    const QPointF centre = CrossingPoint({2, 2}, g);
    const qreal inside = 8 * scale;
    QRectF ink;
    for (int y = qFloor(centre.y() - inside); y <= qCeil(centre.y() + inside); ++y) {
        for (int x = qFloor(centre.x() - inside); x <= qCeil(centre.x() + inside); ++x) {
            if (std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y()) < inside &&
                qGray(picture.pixel(x, y)) < 96) {
                ink |= QRectF(x, y, 1, 1);
            }
        }
    }
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.center().x(), centre.x(), 1.0 + scale / 4);
    EXPECT_NEAR(ink.center().y(), centre.y(), 1.0 + scale / 4);
    // The number grows with the pitch: about 8 pixels high at the layers' size.
    EXPECT_GT(ink.height(), 6 * scale);
}

INSTANTIATE_TEST_SUITE_P(Rows, MarkerNumbers,
                         ::testing::Values(NumberRow{"OneDigitAtTwice", 6, 2.0},
                                           NumberRow{"TwoDigitsAtTwice", 11, 2.0},
                                           NumberRow{"OneDigitAtFourTimes", 0, 4.0},
                                           NumberRow{"TwoDigitsAtThreeAndAHalf", 14, 3.5}),
                         [](const auto& info) { return std::string(info.param.name); });

// The offsets (x + y) modulo the spacing of the hatching's pixels (grey, smoothed or not) along a
// row of a cell, away from the grid's lines, which run through x = 200k + 1 at scale 2.
std::set<int> HatchPhases(const QImage& picture, int y, int left, int right, int spacing) {
    std::set<int> phases;
    for (int x = left; x < right; ++x) {
        const QRgb p = picture.pixel(x, y);
        const bool grey = qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) < 0xE0;
        if (grey && std::abs((x - 1) % 200 - 100) < 96) {
            phases.insert((x + y) % spacing);
        }
    }
    return phases;
}

// Two blocked cells side by side: the lines of the right one go on those of the left one.
TEST(Hatching, RunsOnAcrossNeighbouringCellsWithoutASeam) {
    BoardScene scene = ThreeByThree();
    BoardScene::Wave wave;
    wave.blockedColour = Blocked;
    wave.hatchSpacing = 12;  // a pitch of 100 is no whole number of spacings
    wave.blocked = {{1, 2}, {2, 2}};
    scene.wave = wave;
    const qreal scale = 2;
    const QImage picture = Paint(scene, scale);
    // Row 170 px at the layers' size (between the grid lines), well inside both cells.
    const int y = qRound(170 * scale);
    const int border = qRound(150 * scale);  // between the cells of (1, 2) and (2, 2)
    const int spacing = qRound(12 * scale);
    const std::set<int> left = HatchPhases(picture, y, qRound(60 * scale), border - 2, spacing);
    const std::set<int> right = HatchPhases(picture, y, border + 2, qRound(240 * scale), spacing);
    ASSERT_FALSE(left.empty());
    ASSERT_FALSE(right.empty());
    EXPECT_EQ(left, right);
    // The crossing's own cell only: nothing hatched beyond (2, 2)'s cell.
    EXPECT_TRUE(HatchPhases(picture, y, qRound(260 * scale), qRound(340 * scale), spacing).empty());
}

// A trace three pixels wide at the layers is three times the scale wide when drawn larger.
TEST(Traces, GrowWithThePitch) {
    BoardScene scene = ThreeByThree();
    scene.traces.push_back({{TraceStep{{1, 1}, {3, 1}}}, TraceColour});
    for (const qreal scale : {1.0, 2.0, 4.0}) {
        SCOPED_TRACE(scale);
        const QImage picture = Paint(scene, scale);
        const int x = qRound(200 * scale);
        int red = 0;
        for (int y = 0; y < picture.height(); ++y) {
            red += picture.pixel(x, y) == TraceColour;
        }
        EXPECT_NEAR(red, 3 * scale, 1.0);
    }
}

// A trace of a two-layer board: the first layer's step red, the second layer's green, and the
// via between them a dark ring with a white hole, over the lines that meet there.
TEST(Traces, TakeTheirLayersColourAndAViaIsARingWithAHole) {
    BoardScene scene = ThreeByThree();
    scene.traces.push_back({{TraceStep{{1, 1}, {2, 1}, 1, 1}, TraceStep{{2, 1}, {2, 1}, 1, 2},
                             TraceStep{{2, 1}, {2, 3}, 2, 2}},
                            TraceColour});
    for (const qreal scale : {1.0, 3.0}) {
        SCOPED_TRACE(scale);
        const QImage picture = Paint(scene, scale);
        const auto at = [&](int x, int y) {
            return picture.pixel(qRound(x * scale), qRound(y * scale));
        };
        EXPECT_EQ(at(150, 100), TraceColour);
        EXPECT_EQ(at(200, 250), SecondLayerTraceColour);
        EXPECT_EQ(at(200, 100), PaperColour) << "the via's hole";
        EXPECT_LT(qGray(at(200 + ViaRadius, 100)), 64) << "the via's ring, right";
        EXPECT_LT(qGray(at(200, 100 + ViaRadius)), 64) << "the via's ring over the green line";
    }
    // A trace in another colour (a pale one about to be taken up) keeps it on either layer.
    constexpr QRgb Pale = 0xFFFFB4B4;
    scene.traces.front().colour = Pale;
    EXPECT_EQ(Paint(scene, 1.0).pixel(200, 250), Pale);
}

// The layer not shown of a two-layer board, faint and under the layer shown where their traces
// cross, drawn alike by the painter and on the 400-pixel layers' canvas. The first layer's trace
// runs along row 2, the second's down column 2, drawn in that order; they cross at (2, 2).
struct FadedRow {
    const char* name;
    int fadedLayer;
    QRgb first;
    QRgb second;
    QRgb crossing;
};

void PrintTo(const FadedRow& row, std::ostream* out) {
    *out << row.name;
}

class FadedLayerTest : public ::testing::TestWithParam<FadedRow> {
protected:
    static BoardScene CrossingTraces(int fadedLayer) {
        BoardScene scene = ThreeByThree();
        scene.gridOverhang = 5;
        scene.traces.push_back(
            {{TraceStep{{1, 2}, {2, 2}, 1, 1}, TraceStep{{2, 2}, {3, 2}, 1, 1}}, TraceColour});
        scene.traces.push_back(
            {{TraceStep{{2, 1}, {2, 2}, 2, 2}, TraceStep{{2, 2}, {2, 3}, 2, 2}}, TraceColour});
        scene.fadedLayer = fadedLayer;
        return scene;
    }
};

TEST_P(FadedLayerTest, TheLayerNotShownIsFaintUnderTheLayerShown) {
    const FadedRow& row = GetParam();
    const BoardScene scene = CrossingTraces(row.fadedLayer);
    PictureLayer layer;
    DrawRoutingPicture(layer, scene, LayerPitch(3, 3));
    for (const auto& [drawn, picture] :
         {std::pair("painter", Paint(scene, 1.0)), std::pair("canvas", layer.Picture())}) {
        SCOPED_TRACE(drawn);
        EXPECT_EQ(picture.pixel(150, 200) | 0xFF000000u, row.first);
        EXPECT_EQ(picture.pixel(200, 150) | 0xFF000000u, row.second);
        EXPECT_EQ(picture.pixel(200, 200) | 0xFF000000u, row.crossing);
    }
}

INSTANTIATE_TEST_SUITE_P(Layers, FadedLayerTest,
                         ::testing::Values(FadedRow{"NoneFadedTheLaterOnTop", 0, TraceColour,
                                                    SecondLayerTraceColour, SecondLayerTraceColour},
                                           FadedRow{"FirstFaded", 1, FaintTraceColour,
                                                    SecondLayerTraceColour, SecondLayerTraceColour},
                                           FadedRow{"SecondFadedUnderTheFirstDrawnBeforeIt", 2,
                                                    TraceColour, FaintSecondLayerTraceColour,
                                                    TraceColour}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the traces of the run's own colour fade: a failure's stroke and a trace about to be taken
// up keep theirs, and a via stays a dark ring on the faded layer.
TEST(FadedLayer, LeavesFailuresPaleTracesAndViasAsTheyAre) {
    const TraceStep second{{1, 1}, {3, 1}, 2, 2};
    EXPECT_EQ(TraceStepColour(second, FailureColour, 2), FailureColour);
    EXPECT_EQ(TraceStepColour(second, PaleTrace, 2), PaleTrace);
    EXPECT_EQ(TraceStepColour(second, TraceColour, 1), SecondLayerTraceColour);
    EXPECT_EQ(TraceStepColour(second, TraceColour, 2), FaintSecondLayerTraceColour);
    EXPECT_EQ(FadedLayerOf(1, 1), 0);
    EXPECT_EQ(FadedLayerOf(2, 1), 2);
    EXPECT_EQ(FadedLayerOf(2, 2), 1);

    BoardScene scene = ThreeByThree();
    scene.traces.push_back({{TraceStep{{1, 1}, {2, 1}, 1, 1}, TraceStep{{2, 1}, {2, 1}, 1, 2},
                             TraceStep{{2, 1}, {2, 3}, 2, 2}},
                            TraceColour});
    scene.fadedLayer = 2;
    const QImage picture = Paint(scene, 1.0);
    EXPECT_EQ(picture.pixel(200, 250), FaintSecondLayerTraceColour);
    EXPECT_EQ(picture.pixel(150, 100), TraceColour);
    EXPECT_LT(qGray(picture.pixel(200, 100 + ViaRadius)), 64) << "the via's ring, full";
}

// Each layer of a two-layer board drawn beside the other: its own traces in front in their
// colour, the other layer's faint under them, its costs and its wave's plates alone.
TEST(Traces, OfTheOtherLayerAreFaintOnALayersOwnBoard) {
    BoardScene scene = ThreeByThree();
    scene.traces.push_back({{TraceStep{{1, 1}, {2, 1}, 1, 1}, TraceStep{{2, 1}, {2, 1}, 1, 2},
                             TraceStep{{2, 1}, {2, 3}, 2, 2}},
                            TraceColour});
    BoardScene::Wave wave;
    wave.plates.push_back({{3, 1}, QStringLiteral("4"), 0xFFFFFF00, false, 1});
    wave.plates.push_back({{3, 2}, QStringLiteral("5"), 0xFF00FFFF, false, 2});
    // A node blocks both layers, an earlier trace its own.
    wave.blocked = {{1, 1}, {2, 2}, {2, 3}};
    wave.blockedLayers = {0, 1, 2};
    scene.wave = wave;
    BoardModel board;
    board.Width = 3;
    board.Height = 3;
    board.Layers = 2;
    board.SetCrossingCost(2, {1, 3}, 7);
    board.SetCrossingCost(1, {3, 3}, BlockedCrossing);

    const BoardScene first = SceneOfLayer(scene, board, 1);
    const BoardScene second = SceneOfLayer(scene, board, 2);
    ASSERT_EQ(first.wave->plates.size(), 1u);
    EXPECT_EQ(first.wave->plates.front().at, (GridPoint{3, 1}));
    ASSERT_EQ(second.wave->plates.size(), 1u);
    EXPECT_EQ(second.wave->plates.front().at, (GridPoint{3, 2}));
    EXPECT_EQ(first.wave->blocked, (std::vector<GridPoint>{{1, 1}, {2, 2}}));
    EXPECT_EQ(second.wave->blocked, (std::vector<GridPoint>{{1, 1}, {2, 3}}));
    EXPECT_TRUE(first.costs.empty());
    EXPECT_EQ(first.walls, (std::vector<GridPoint>{GridPoint{3, 3}}));
    ASSERT_EQ(second.costs.size(), 1u);
    EXPECT_EQ(second.costs.front().at, (GridPoint{1, 3}));
    EXPECT_TRUE(second.walls.empty());

    // Faint: the faded layer's colours.
    EXPECT_EQ(FaintColour(TraceColour), FaintTraceColour);
    const QImage one = Paint(first, 1.0);
    EXPECT_EQ(one.pixel(150, 100), TraceColour);
    EXPECT_EQ(one.pixel(200, 250), FaintColour(SecondLayerTraceColour));
    EXPECT_EQ(one.pixel(200, 100), PaperColour) << "the via on both";
    const QImage two = Paint(second, 1.0);
    EXPECT_EQ(two.pixel(150, 100), FaintColour(TraceColour));
    EXPECT_EQ(two.pixel(200, 250), SecondLayerTraceColour);
    // A question's frame goes with its layer; without one, on both.
    scene.framed = GridPoint{2, 2};
    scene.marksLayer = 2;
    EXPECT_FALSE(SceneOfLayer(scene, board, 1).framed);
    EXPECT_EQ(SceneOfLayer(scene, board, 2).framed, (GridPoint{2, 2}));
    scene.marksLayer = 0;
    EXPECT_TRUE(SceneOfLayer(scene, board, 1).framed);
    scene.framed.reset();
    // Without a layer, every trace in its colour, as the window draws it.
    const QImage both = Paint(scene, 1.0);
    EXPECT_EQ(both.pixel(150, 100), TraceColour);
    EXPECT_EQ(both.pixel(200, 250), SecondLayerTraceColour);
}

// The shade of a cost deepens with it, from white for a cost of 1.
TEST(Costs, ShadeDeepensWithTheCost) {
    EXPECT_EQ(CostShade(1), PaperColour);
    for (int cost = 2; cost <= MaxCrossingCost; ++cost) {
        SCOPED_TRACE(cost);
        const QRgb lighter = CostShade(cost - 1);
        const QRgb shade = CostShade(cost);
        EXPECT_LT(qRed(shade) + qGreen(shade) + qBlue(shade),
                  qRed(lighter) + qGreen(lighter) + qBlue(lighter));
    }
}

// A crossing that costs more than 1 is its cell shaded with its digit in the top-left corner; a
// wall is its cell hatched; at any scale.
// A costly crossing the wave reached keeps its shade over the ring's tint, as the window's cost
// layer lies over its wave layer; a cheap one shows the tint.
TEST(Costs, StayInSightOverTheWavesTints) {
    BoardScene scene = ThreeByThree();
    scene.costs.push_back({{1, 1}, 5});
    BoardScene::Wave wave;
    wave.plates.push_back({{1, 1}, QStringLiteral("5"), 0xFFFFFF00, false, 1});
    wave.plates.push_back({{2, 1}, QStringLiteral("6"), 0xFFFFFF00, false, 1});
    scene.wave = wave;
    const QImage picture = Paint(scene, 1.0);
    EXPECT_EQ(picture.pixel(125, 125), CostShade(5));
    EXPECT_EQ(picture.pixel(225, 125), 0xFFFFFF00u);
}

TEST(Costs, AreShadedWithTheirDigitAndWallsAreHatched) {
    BoardScene scene = ThreeByThree();
    scene.costs.push_back({{1, 1}, 5});
    scene.walls.push_back({3, 3});
    for (const qreal scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        const QImage picture = Paint(scene, scale);
        const auto count = [&](QRect layerArea, auto matches) {
            const QRect area(
                QPoint(qRound(layerArea.left() * scale), qRound(layerArea.top() * scale)),
                QPoint(qRound(layerArea.right() * scale), qRound(layerArea.bottom() * scale)));
            int n = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    n += matches(picture.pixel(x, y)) ? 1 : 0;
                }
            }
            return n;
        };
        // The cell of (1, 1) runs from 50 to 150 at the layers; the digit in its top-left corner.
        EXPECT_EQ(picture.pixel(qRound(125 * scale), qRound(125 * scale)), CostShade(5));
        const auto dark = [](QRgb pixel) { return qGray(pixel) < 160; };
        EXPECT_GT(count(QRect(50, 50, 20, 20), dark), 3) << "the digit";
        EXPECT_EQ(count(QRect(105, 105, 40, 40), dark), 0) << "nothing but the corner's digit";
        // Between the grid's lines: the wall's cell hatched grey, another cell white.
        const auto grey = [](QRgb pixel) {
            return qGray(pixel) < 240 && qRed(pixel) == qGreen(pixel) &&
                   qGreen(pixel) == qBlue(pixel);
        };
        EXPECT_GT(count(QRect(255, 255, 40, 40), grey), 50) << "the wall's hatching";
        EXPECT_EQ(count(QRect(155, 155, 40, 40), [](QRgb pixel) { return pixel != PaperColour; }),
                  0)
            << "nothing elsewhere";
    }
}

struct FitRow {
    const char* name;
    int width, height;  // crossings
    QRectF area;
    qreal pitch;
    QPointF origin;
};

class FittedBoards : public ::testing::TestWithParam<FitRow> {};

// The largest pitch at which the board fits, and only the margins of the other side left.
TEST_P(FittedBoards, TakeTheLargestPitchCentred) {
    const FitRow& row = GetParam();
    const BoardGeometry g = FitBoard(row.width, row.height, row.area);
    EXPECT_DOUBLE_EQ(g.pitch, row.pitch);
    EXPECT_DOUBLE_EQ(g.origin.x(), row.origin.x());
    EXPECT_DOUBLE_EQ(g.origin.y(), row.origin.y());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FittedBoards,
    ::testing::Values(
        // 9 x 7 pitches on 1600 x 1050: the height binds (150), 1350 wide, 125 each side.
        FitRow{"EightBySixOnAWideScreen", 8, 6, QRectF(0, 0, 1600, 1050), 150, {125, 0}},
        // 16 x 16 on 1920 x 945: 945 / 16 = 59.0625 a pitch, centred across.
        FitRow{"FifteenSquareOnFullHd", 15, 15, QRectF(0, 0, 1920, 945), 59.0625, {487.5, 0}},
        // A tall board on a wide area, offset: the height binds.
        FitRow{"TallBoard", 3, 9, QRectF(10, 20, 1000, 500), 50, {410, 20}},
        // A wide board on a square area: the width binds, centred down.
        FitRow{"WideBoard", 15, 3, QRectF(0, 0, 800, 800), 50, {0, 300}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wt
