// The wave view in routing runs started from the window: the rings in order with their pauses,
// as many as the method needed, the pixels of the wave layers and of the window, the obstacles
// in sight, failures, clearing, and the pace of the showing.
#include <QAction>
#include <algorithm>
#include <map>
#include <set>

#include "app/wave_view_actions.h"
#include "board_view/board_view.h"
#include "core/board_routing.h"
#include "core/record_figures.h"
#include "drawing/colors.h"
#include "routing_run/routing_run.h"
#include "routing_run/wave_view.h"
#include "tests/support/window_fixture.h"

namespace wt::testing {
namespace {

struct CrossingLess {
    bool operator()(GridPoint a, GridPoint b) const { return a.y != b.y ? a.y < b.y : a.x < b.x; }
};
using Crossings = std::set<GridPoint, CrossingLess>;

class WaveViewTest : public WindowFixture {
protected:
    void TearDown() override {
        SetPaceProbe({});
        WindowFixture::TearDown();
    }

    void Choose(const QString& entry) {
        QAction* action = BoardMenuEntry(entry);
        ASSERT_NE(action, nullptr) << entry.toStdString();
        action->trigger();
    }
    void TurnWaveOn() {
        Choose(ShowWaveText());
        ASSERT_TRUE(form->WaveShown());
    }

    // Pumps and pauses of the run, counted through the pace probe; the pauses take no time.
    // `atPump` runs at every pump with the pump's number from 0.
    void WatchThePace() {
        SetPaceProbe({[this] {
                          if (atPump) {
                              atPump(pumps);
                          }
                          ++pumps;
                      },
                      [this](int ms) { pauses.push_back(ms); }, nullptr});
    }

    void StartRouting() { PressRoute(); }

    int Pitch() const { return form->CellPitch(); }

    // A pixel of the crossing's cell away from its number: the cell's tint, or white.
    QRgb CellCorner(const QImage& picture, GridPoint p) const {
        const QRect cell = CrossingCell(p, Pitch());
        return PixelAt(picture, cell.left() + 1, cell.top() + 1);
    }

    // The crossings of the board whose cell is tinted on the wave layer (not white, and not the
    // hatching of a crossing the wave cannot enter).
    Crossings Tinted(const QImage& picture) const {
        Crossings tinted;
        if (picture.isNull()) {
            return tinted;
        }
        for (int y = 1; y <= form->BoardHeight(); ++y) {
            for (int x = 1; x <= form->BoardWidth(); ++x) {
                const QRgb corner = CellCorner(picture, {x, y});
                if (corner != PaperColour && corner != WaveBlockedColor) {
                    tinted.insert({x, y});
                }
            }
        }
        return tinted;
    }

    // The pixels of one colour inside the crossing's cell, relative to the cell.
    std::set<std::pair<int, int>> CellPixels(const QImage& picture, GridPoint p,
                                             QRgb colour) const {
        std::set<std::pair<int, int>> pixels;
        const QRect cell = CrossingCell(p, Pitch());
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) {
                if (PixelAt(picture, x, y) == colour) {
                    pixels.insert({x - cell.left(), y - cell.top()});
                }
            }
        }
        return pixels;
    }

    bool AllWhite(const QImage& picture) const {
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (PixelAt(picture, x, y) != PaperColour) {
                    return false;
                }
            }
        }
        return true;
    }

    // The board as the window shows it now: the layers of the board's panel, composed.
    QImage Window() const {
        const QImage panel =
            Parts(*form).boardPanel->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint at = Parts(*form).gridLayer->pos();
        return panel.copy(at.x(), at.y(), LayerSide, LayerSide);
    }

    // The time report for showing, counted from the pauses asked for.
    void ExpectShowingReport(long long ms) {
        ASSERT_FALSE(Texts(false).empty());
        EXPECT_EQ(Texts(false).back(), ShowingTimeReport(ms));
    }

    std::function<void(int)> atPump;
    int pumps = 0;
    std::vector<int> pauses;
};

// A 4 x 3 board with a wall: the wave from node 1 goes down, along the bottom row and up again
// to node 2, whose neighbour (3, 2) on the path it reaches with ring 5: rings 6 and 7 lie beyond
// and are not shown. Pitch 80.
//   S # . .      rings:  S # 6 7
//   . # . T              1 # 5 T
//   . . . .              2 3 4 5
class DetourBoardTest : public WaveViewTest {
protected:
    void SetUp() override {
        WaveViewTest::SetUp();
        Parts(*form).boardWidthEdit->SetValue(4);
        PlaceNodes({{1, 1}, {4, 2}, {2, 1}, {2, 2}});
        Connect(1, 2);
    }

    const std::map<int, Crossings> rings = {
        {1, {{1, 2}}},         {2, {{1, 3}}}, {3, {{2, 3}}}, {4, {{3, 3}}},
        {5, {{3, 2}, {4, 3}}}, {6, {{3, 1}}}, {7, {{4, 1}}},
    };
    static constexpr int Steps = 6;
    static constexpr int Shown = 5;

    Crossings UpToRing(int k) const {
        Crossings upTo;
        for (const auto& [ring, crossings] : rings) {
            if (ring <= k) {
                upTo.insert(crossings.begin(), crossings.end());
            }
        }
        return upTo;
    }
};

TEST_F(DetourBoardTest, RingsAppearInOrderEachWithItsPause) {
    Choose(QStringLiteral("250 мс"));
    TurnWaveOn();
    ASSERT_EQ(Pitch(), 80);
    std::vector<Crossings> seen;
    atPump = [&](int) { seen.push_back(Tinted(Parts(*form).waveLayer->Picture())); };
    WatchThePace();
    StartRouting();

    // The bare grid, one pump per ring up to the target's, one per step, the end of the run.
    ASSERT_EQ(pumps, 1 + Shown + Steps + 1);
    EXPECT_TRUE(seen.front().empty());
    for (int k = 1; k <= Shown; ++k) {
        SCOPED_TRACE("ring " + std::to_string(k));
        EXPECT_EQ(seen[static_cast<size_t>(k)], UpToRing(k));
    }
    // The wave stays while the trace walks down it, and is gone at the end.
    for (int step = 1; step <= Steps; ++step) {
        EXPECT_EQ(seen[static_cast<size_t>(Shown + step)], UpToRing(Shown)) << "step " << step;
    }
    EXPECT_TRUE(seen.back().empty());
    EXPECT_TRUE(AllWhite(Parts(*form).waveLayer->Picture()));
    EXPECT_TRUE(AllWhite(Parts(*form).waveMarksLayer->Picture()));

    std::vector<int> expected(Shown, 50);
    expected.insert(expected.end(), Steps, 250);
    EXPECT_EQ(pauses, expected);
    // Counted, not measured: the rings beyond the target take no showing time.
    ExpectShowingReport(6 * 250 + Shown * 50);
}

TEST_F(DetourBoardTest, DigitsTintsAndEndsOnTheWaveLayers) {
    TurnWaveOn();
    QImage wave;
    QImage marks;
    QImage marksAfterStep;
    atPump = [&](int pump) {
        if (pump == Shown) {  // after the last ring
            wave = Parts(*form).waveLayer->Picture().copy();
            marks = Parts(*form).waveMarksLayer->Picture().copy();
        }
        if (pump == Shown + 1) {  // the first trace step, from T onto (3, 2)
            marksAfterStep = Parts(*form).waveMarksLayer->Picture().copy();
        }
    };
    WatchThePace();
    StartRouting();
    ASSERT_FALSE(wave.isNull());
    ASSERT_FALSE(marks.isNull());

    // Every crossing of the rings shown: the ring's tint under the scheme, and grey digits on a
    // plate of that tint above it; the rings beyond the target have neither.
    for (const auto& [ring, crossings] : rings) {
        for (GridPoint p : crossings) {
            SCOPED_TRACE("ring " + std::to_string(ring) + " at " + std::to_string(p.x) + "," +
                         std::to_string(p.y));
            if (ring > Shown) {
                EXPECT_EQ(CellCorner(wave, p), PaperColour);
                EXPECT_TRUE(CellPixels(marks, p, WaveDigitColor).empty());
                continue;
            }
            EXPECT_EQ(CellCorner(wave, p), WaveTint(ring, Shown));
            EXPECT_GT(CellPixels(marks, p, WaveDigitColor).size(), 5u);
            EXPECT_GT(CellPixels(marks, p, WaveTint(ring, Shown)).size(), 20u);
            EXPECT_TRUE(CellPixels(marks, p, WaveEndColor).empty());
        }
    }
    // The nearest and the farthest ring shown are told apart by their tint.
    EXPECT_NE(WaveTint(1, Shown), WaveTint(Shown, Shown));

    // The digits of ring 4 at (3, 3) are those of "4" written centred on the crossing at the
    // size of this pitch, and not those of a neighbouring number.
    const auto rendered = [&](const QString& label) {
        QImage picture(marks.size(), QImage::Format_RGB32);
        picture.fill(PaperColour);
        Canvas canvas(picture, nullptr);
        canvas.SetTextColour(WaveDigitColor);
        canvas.SetTextPixelSize(RingNumberPixelSize(Pitch()));
        canvas.DrawTextCentred(3 * Pitch(), 3 * Pitch(), label);
        return CellPixels(picture, {3, 3}, WaveDigitColor);
    };
    const auto digits = CellPixels(marks, {3, 3}, WaveDigitColor);
    EXPECT_EQ(digits, rendered(QStringLiteral("4")));
    EXPECT_NE(digits, rendered(QStringLiteral("5")));
    EXPECT_NE(digits, rendered(QStringLiteral("3")));
    EXPECT_GT(RingNumberPixelSize(Pitch()), WaveDigitPixelSize);

    // The crossings the wave cannot enter, the nodes 3 and 4 of the wall, are hatched, with no
    // tint, and carry their markers above the scheme; the source shows S and the target T on
    // their tags, in no tint either.
    for (GridPoint p : {GridPoint{2, 1}, GridPoint{2, 2}, GridPoint{1, 1}, GridPoint{4, 2}}) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_GT(CellPixels(wave, p, WaveBlockedColor).size(), 50u);
        EXPECT_EQ(
            CellPixels(wave, p, PaperColour).size() + CellPixels(wave, p, WaveBlockedColor).size(),
            static_cast<size_t>(Pitch() * Pitch()));
        EXPECT_GT(CellPixels(marks, p, InkColour).size(), 40u);  // the marker's outline and number
        EXPECT_TRUE(CellPixels(marks, p, WaveDigitColor).empty());
    }
    for (GridPoint p : {GridPoint{2, 1}, GridPoint{2, 2}}) {
        EXPECT_TRUE(CellPixels(marks, p, WaveEndColor).empty());
    }
    for (GridPoint p : {GridPoint{1, 1}, GridPoint{4, 2}}) {
        EXPECT_GT(CellPixels(marks, p, WaveEndColor).size(), 60u);
        EXPECT_GT(CellPixels(marks, p, WaveEndLetterColor).size(), 5u);
    }
    EXPECT_NE(CellPixels(marks, {1, 1}, WaveEndLetterColor),
              CellPixels(marks, {4, 2}, WaveEndLetterColor));

    // The trace's first step frames the plate it steps onto in red, and no other.
    ASSERT_FALSE(marksAfterStep.isNull());
    EXPECT_TRUE(CellPixels(marks, {3, 2}, TraceColour).empty());
    EXPECT_GT(CellPixels(marksAfterStep, {3, 2}, TraceColour).size(), 20u);
    EXPECT_EQ(CellPixels(marksAfterStep, {3, 2}, WaveDigitColor),
              CellPixels(marks, {3, 2}, WaveDigitColor));
    EXPECT_TRUE(CellPixels(marksAfterStep, {4, 3}, TraceColour).empty());
}

TEST_F(DetourBoardTest, WithoutPausesEveryStepAndRingIsStillPumped) {
    Choose(QStringLiteral("без пауз"));
    EXPECT_EQ(form->TracePauseMs(), 0);
    TurnWaveOn();
    WatchThePace();
    StartRouting();
    EXPECT_EQ(pumps, 1 + Shown + Steps + 1);
    EXPECT_TRUE(std::all_of(pauses.begin(), pauses.end(), [](int ms) { return ms == 0; }));
    ExpectShowingReport(0);
}

TEST_F(DetourBoardTest, SwitchedOffDuringTheWaveTheRestIsNotShown) {
    Choose(QStringLiteral("250 мс"));
    TurnWaveOn();
    std::vector<Crossings> seen;
    atPump = [&](int pump) {
        seen.push_back(Tinted(Parts(*form).waveLayer->Picture()));
        if (pump == 3) {
            Choose(ShowWaveText());
        }
    };
    WatchThePace();
    StartRouting();
    EXPECT_FALSE(form->WaveShown());
    ASSERT_EQ(pumps, 1 + 3 + Steps + 1);
    EXPECT_EQ(seen[3], UpToRing(3));
    for (size_t k = 4; k < seen.size(); ++k) {
        EXPECT_TRUE(seen[k].empty()) << "pump " << k;
    }
    std::vector<int> expected(3, 50);
    expected.insert(expected.end(), Steps, 250);
    EXPECT_EQ(pauses, expected);
    ExpectShowingReport(6 * 250 + 3 * 50);
}

TEST_F(DetourBoardTest, DuringTheWaveASecondClickStartsNothingAndClosingEndsTheProgram) {
    TurnWaveOn();
    int closedAt = -1;
    atPump = [&](int pump) {
        if (pump == 2) {  // the second ring is shown
            QTest::mouseClick(Parts(*form).routeButton, Qt::LeftButton);
            form->close();
            closedAt = pump;
        }
    };
    WatchThePace();
    StartRouting();
    EXPECT_EQ(closedAt, 2);
    EXPECT_EQ(exitRequests, 1);
    // The close ends the one run at that pump: no pump after it (pumps 0 to 2), and no
    // completion message.
    EXPECT_EQ(pumps, 3);
    const std::vector<QString> texts = Texts(false);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("Трассировка завершена!")), 0);
}

TEST_F(DetourBoardTest, ViewOffLeavesTheWaveLayerUntouched) {
    Choose(QStringLiteral("250 мс"));
    WatchThePace();
    StartRouting();
    EXPECT_EQ(pumps, 1 + Steps + 1);
    EXPECT_EQ(pauses, std::vector<int>(Steps, 250));
    EXPECT_TRUE(Parts(*form).waveLayer->Picture().isNull());
    ExpectShowingReport(6 * 250);
}

TEST_F(WaveViewTest, PaceChosenDuringTheRunHoldsFromThatStepOn) {
    Choose(QStringLiteral("250 мс"));
    Parts(*form).nodeCountEdit->SetValue(2);
    PlaceNodes({{1, 1}, {3, 3}});
    Connect(1, 2);
    atPump = [&](int pump) {
        if (pump == 2) {  // the second step is drawn, its pause to come
            Choose(QStringLiteral("50 мс"));
        }
    };
    WatchThePace();
    StartRouting();
    EXPECT_EQ(pauses, (std::vector<int>{250, 50, 50, 50}));
    ExpectShowingReport(250 + 3 * 50);
}

TEST_F(WaveViewTest, FailedConnectionKeepsItsWaveUntilItsMessageIsClosed) {
    // Node 2 at (3, 3) is walled in by nodes 3 and 4; the wave from node 1 fills the rest.
    PlaceNodes({{1, 1}, {3, 3}, {2, 3}, {3, 2}});
    Connect(1, 2);
    TurnWaveOn();
    QImage wave;
    QImage marks;
    QImage board;
    onMessage = [&](const QString& text) {
        // With the wave view on, the box says why, on a second line.
        if (text == UnroutableMessage(0, 1) + QStringLiteral("\nволна не дошла до узла 2")) {
            wave = Parts(*form).waveLayer->Picture().copy();
            marks = Parts(*form).waveMarksLayer->Picture().copy();
            board = Parts(*form).boardPanel->grab().toImage().convertToFormat(QImage::Format_RGB32);
        }
    };
    StartRouting();
    ASSERT_FALSE(wave.isNull());
    EXPECT_EQ(Tinted(wave), (Crossings{{2, 1}, {3, 1}, {1, 2}, {2, 2}, {1, 3}}));
    EXPECT_GT(CellPixels(marks, {3, 3}, WaveEndColor).size(), 5u);
    EXPECT_GT(CellPixels(marks, {1, 1}, WaveEndColor).size(), 5u);

    // On screen: the tint shows through the scheme layer, under its grid line and the blue
    // stroke from (300, 300) to (95, 95); the walled-in corner has none.
    const QPoint layers = Parts(*form).gridLayer->pos();
    const auto onScreen = [&](int x, int y) {
        return PixelAt(board, layers.x() + x, layers.y() + y);
    };
    EXPECT_EQ(onScreen(160, 205), WaveTint(2, 2));  // in the cell of (2, 2), off its lines
    EXPECT_EQ(onScreen(160, 200), GridColour);      // the grid line over it
    EXPECT_EQ(onScreen(250, 250), FailureColour);   // the stroke over it
    EXPECT_EQ(onScreen(340, 340), PaperColour);     // beyond the walls
    EXPECT_TRUE(AllWhite(Parts(*form).waveLayer->Picture()));
    EXPECT_TRUE(AllWhite(Parts(*form).waveMarksLayer->Picture()));
}

TEST_F(WaveViewTest, NextConnectionStartsOnAWhiteLayer) {
    // 1-2 is routed first, through (1, 2); then node 1 is walled in by node 4 and that trace, so
    // 1-3 spreads no ring at all and fails.
    PlaceNodes({{1, 1}, {1, 3}, {3, 3}, {2, 1}});
    Connect(1, 2);
    Connect(1, 3);
    TurnWaveOn();
    QImage wave;
    QImage marks;
    const QString failure = UnroutableMessage(0, 2) + QStringLiteral("\nволна не дошла до узла 3");
    onMessage = [&](const QString& text) {
        if (text == failure) {
            wave = Parts(*form).waveLayer->Picture().copy();
            marks = Parts(*form).waveMarksLayer->Picture().copy();
        }
    };
    WatchThePace();
    StartRouting();
    ASSERT_FALSE(wave.isNull());
    EXPECT_TRUE(Tinted(wave).empty());
    EXPECT_EQ(CountColour(marks, WaveDigitColor), 0);
    EXPECT_GT(CellPixels(marks, {1, 1}, WaveEndColor).size(), 5u);  // S
    EXPECT_GT(CellPixels(marks, {3, 3}, WaveEndColor).size(), 5u);  // T
    EXPECT_TRUE(CellPixels(marks, {1, 3}, WaveEndColor).empty());   // the first connection's T
    EXPECT_EQ(Texts(false).front(), failure);
}

TEST(WaveTintTest, TheTwoSidedWaveTintsEachSideOnItsOwnRamp) {
    // Rings from the source (side 0) and from the target (side 1) in turn, labelled with each
    // side's own ring number.
    WaveRings twoSided;
    const GridPoint p{1, 1};
    twoSided.Add(std::span(&p, 1), 1, 0);
    twoSided.Add(std::span(&p, 1), 1, 1);
    twoSided.Add(std::span(&p, 1), 2, 0);
    twoSided.Add(std::span(&p, 1), 2, 1);
    EXPECT_EQ(RingTint(twoSided, 1, 4), WaveTint(1, 2));
    EXPECT_EQ(RingTint(twoSided, 3, 4), WaveTint(2, 2));
    EXPECT_EQ(RingTint(twoSided, 2, 4), TargetSideTint(1, 2));
    EXPECT_EQ(RingTint(twoSided, 4, 4), TargetSideTint(2, 2));
    EXPECT_NE(RingTint(twoSided, 1, 4), RingTint(twoSided, 2, 4));
    for (int k = 1; k <= 4; ++k) {
        EXPECT_NE(RingTint(twoSided, k, 4), PaperColour);
    }
    // A wave from the source alone keeps the one ramp over its rings.
    WaveRings lee;
    for (int k = 1; k <= 3; ++k) {
        lee.Add(std::span(&p, 1), k, 0);
    }
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(RingTint(lee, k, 3), WaveTint(k, 3));
    }
}

TEST(WaveTintTest, OneLightRampFromNearToFar) {
    for (int last : {1, 2, 3, 7, 28, 224}) {
        SCOPED_TRACE(last);
        int previousBlue = -1;
        for (int ring = 1; ring <= last; ++ring) {
            const QRgb tint = WaveTint(ring, last);
            EXPECT_NE(tint | 0xFF000000u, PaperColour);
            // Light: the grid's grey, the red trace and the black outlines stand out on it.
            EXPECT_GE(qGray(tint), 200);
            // Bluer the farther out.
            EXPECT_GE(qBlue(tint), previousBlue);
            previousBlue = qBlue(tint);
        }
        EXPECT_EQ(WaveTint(1, last), WaveTint(1, 7));
        if (last > 1) {
            EXPECT_EQ(WaveTint(last, last), WaveTint(7, 7));
        }
    }
}

TEST(WaveDigitsTest, ThreeDigitsFitTheSmallestCell) {
    QImage picture(10, 10, QImage::Format_RGB32);
    Canvas canvas(picture, nullptr);
    canvas.SetTextPixelSize(WaveDigitPixelSize);
    const int smallest = ComputePitch(MaxBoardSide, MaxBoardSide).CellPitch;
    for (const char* number : {"100", "188", "224", "888"}) {
        EXPECT_LE(canvas.TextExtent(QString::fromLatin1(number)).width(), smallest - 2) << number;
    }
}

TEST(WaveDigitsTest, NumbersGrowWithThePitchAndTheirPlatesStayInTheCell) {
    QImage picture(LayerSide, LayerSide, QImage::Format_RGB32);
    Canvas canvas(picture, nullptr);
    int previous = 0;
    for (int side = MaxBoardSide; side >= MinBoardSide; --side) {
        const int pitch = ComputePitch(side, side).CellPitch;
        SCOPED_TRACE(pitch);
        canvas.SetTextPixelSize(RingNumberPixelSize(pitch));
        EXPECT_GE(canvas.TextPixelSize(), previous);
        previous = canvas.TextPixelSize();
        const int margin = RingPlateMargin(pitch);
        for (const char* number : {"7", "88", "188", "888"}) {
            const QRect plate = canvas.CentredTextBox(200, 200, QString::fromLatin1(number))
                                    .adjusted(-margin, -margin, margin, margin);
            EXPECT_TRUE(
                CrossingCell({1, 1}, pitch).translated(200 - pitch, 200 - pitch).contains(plate))
                << number;
        }
    }
    // At 2 x 2 a number is not written at the size of the smallest cell's.
    EXPECT_GE(RingNumberPixelSize(ComputePitch(2, 2).CellPitch), 3 * WaveDigitPixelSize);
}

// The layers of the board's panel as the window lays them on one another, bottom first: where a
// layer is white, the ones under it show through.
QImage Composed(const std::vector<const QImage*>& layers) {
    QImage picture(LayerSide, LayerSide, QImage::Format_RGB32);
    picture.fill(PaperColour);
    for (const QImage* layer : layers) {
        for (int y = 0; y < LayerSide; ++y) {
            for (int x = 0; x < LayerSide; ++x) {
                const QRgb pixel = PixelAt(*layer, x, y);
                if (pixel != PaperColour) {
                    picture.setPixel(x, y, pixel);
                }
            }
        }
    }
    return picture;
}

// The box of a ring number's digits as the window shows them, in the crossing's cell: it holds
// the digits and their plate's tint and nothing else, no grid line above all. Returns the box.
QRect ExpectReadable(const QImage& window, GridPoint p, int pitch, QRgb tint) {
    const QRect cell = CrossingCell(p, pitch).intersected(QRect(0, 0, LayerSide, LayerSide));
    QRect box;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            if (PixelAt(window, x, y) == WaveDigitColor) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    EXPECT_FALSE(box.isEmpty()) << "no digits at " << p.x << "," << p.y;
    int grey = 0;
    int other = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb pixel = PixelAt(window, x, y);
            grey += pixel == GridColour;
            other += pixel != WaveDigitColor && pixel != tint;
        }
    }
    EXPECT_EQ(grey, 0) << "grid lines through the number at " << p.x << "," << p.y;
    EXPECT_EQ(other, 0) << "other pixels in the number at " << p.x << "," << p.y;
    return box;
}

// Numbers of up to three digits, drawn on the wave layers over the grid of the window and the
// scheme's routing grid, at the smallest and the largest pitch.
TEST(WaveDigitsTest, NoGridLineCrossesANumberOfUpToThreeDigits) {
    for (const int side : {MaxBoardSide, MinBoardSide}) {
        const int pitch = ComputePitch(side, side).CellPitch;
        SCOPED_TRACE(pitch);
        PictureLayer grid, area, scheme, marks;
        ClearLayer(grid);
        DrawGridLines(grid, 3, side, side, pitch);
        ClearLayer(scheme);
        scheme.Canvas().SetPenColour(GridColour);
        DrawGridLines(scheme, 5, side, side, pitch);
        RoutingRecord record;
        record.waveSpread = true;
        const std::vector<std::pair<GridPoint, int>> numbers = {
            {{1, 2}, 7}, {{2, 1}, 88}, {{2, 2}, 188}, {{1, 1}, 888}};
        for (const auto& [p, label] : numbers) {
            const GridPoint ring[] = {p};
            record.wave.Add(ring, label, 0);
        }
        WaveView view(area, marks);
        view.Start(record, {}, record.wave.Count(), pitch);
        for (int k = 1; k <= view.RingCount(); ++k) {
            view.DrawRing(k, pitch);
        }
        const QImage window =
            Composed({&grid.Picture(), &area.Picture(), &scheme.Picture(), &marks.Picture()});
        for (size_t k = 0; k < numbers.size(); ++k) {
            SCOPED_TRACE(numbers[k].second);
            const QRect box = ExpectReadable(window, numbers[k].first, pitch,
                                             WaveTint(static_cast<int>(k) + 1, view.RingCount()));
            EXPECT_GE(box.height(), RingNumberPixelSize(pitch) / 2);
        }
    }
}

// A board as a test of the window enters it, and the same board as a run takes it.
struct WaveBoard {
    const char* name;
    int side;
    std::vector<GridPoint> nodes;
    std::vector<std::pair<int, int>> connections;  // node numbers from 1
};

void PrintTo(const WaveBoard& board, std::ostream* out) {
    *out << board.name;
}

class WaveBoardTest : public WaveViewTest, public ::testing::WithParamInterface<WaveBoard> {
protected:
    void SetUp() override {
        WaveViewTest::SetUp();
        const WaveBoard& board = GetParam();
        Parts(*form).boardWidthEdit->SetValue(board.side);
        Parts(*form).boardHeightEdit->SetValue(board.side);
        PlaceNodes(board.nodes);
        for (const auto& [a, b] : board.connections) {
            Connect(a, b);
        }
    }

    std::vector<RoutingRecord> Records() const {
        const WaveBoard& board = GetParam();
        BoardToRoute run;
        run.width = run.height = board.side;
        run.nodeCount = static_cast<int>(board.nodes.size());
        std::copy(board.nodes.begin(), board.nodes.end(), run.nodes.begin());
        for (const auto& [a, b] : board.connections) {
            run.wanted.push_back({a - 1, b - 1});
        }
        return RouteBoard(run);
    }
};

class ReadableNumbersTest : public WaveBoardTest {};

// In the window at pitch 25 and 133: every number of the last ring shown, and of the rings before
// it, reads without a grid line through it.
TEST_P(ReadableNumbersTest, NoGridLineCrossesARingNumberInTheWindow) {
    const std::vector<RoutingRecord> records = Records();
    ASSERT_EQ(records.size(), 1u);
    const int shown = ShownRingCount(records[0]);
    ASSERT_GT(shown, 0);
    TurnWaveOn();
    QImage window;
    atPump = [&](int pump) {
        if (pump == shown) {
            window = Window();
        }
    };
    WatchThePace();
    StartRouting();
    ASSERT_FALSE(window.isNull());
    for (int k = 1; k <= shown; ++k) {
        for (const GridPoint p : records[0].wave.Ring(k)) {
            SCOPED_TRACE("ring " + std::to_string(k));
            ExpectReadable(window, p, Pitch(), WaveTint(k, shown));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pitches, ReadableNumbersTest,
                         ::testing::Values(WaveBoard{"Pitch25", 15, {{1, 1}, {15, 15}}, {{1, 2}}},
                                           WaveBoard{"Pitch133", 2, {{1, 1}, {2, 2}}, {{1, 2}}}),
                         [](const ::testing::TestParamInfo<WaveBoard>& info) {
                             return std::string(info.param.name);
                         });

class RingCountTest : public WaveBoardTest {};

// A routed connection shows its rings up to the target's (d - 1 for a path of d steps), then its
// trace; a failed one every ring its wave reached. The rings beyond take no showing time.
TEST_P(RingCountTest, AsManyRingsAsTheMethodNeeded) {
    const std::vector<RoutingRecord> records = Records();
    int rings = 0;
    int steps = 0;
    for (const RoutingRecord& record : records) {
        rings += record.Routed() ? record.targetRing : record.wave.Count();
        steps += static_cast<int>(record.steps.size());
    }
    Choose(QStringLiteral("250 мс"));
    TurnWaveOn();
    WatchThePace();
    StartRouting();
    EXPECT_EQ(std::count(pauses.begin(), pauses.end(), 50), rings);
    EXPECT_EQ(std::count(pauses.begin(), pauses.end(), 250), steps);
    ExpectShowingReport(steps * 250 + rings * 50);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, RingCountTest,
    ::testing::Values(
        // The target's neighbour on ring 5 of 7 (the detour board of the tests above).
        WaveBoard{"Detour", 4, {{1, 1}, {4, 2}, {2, 1}, {2, 2}}, {{1, 2}}},
        // Corner to corner: 4 steps, 3 rings of the 4 the wave spreads.
        WaveBoard{"Corners", 3, {{1, 1}, {3, 3}}, {{1, 2}}},
        // Neighbours: no ring at all, though the wave covers the board.
        WaveBoard{"Neighbours", 3, {{1, 1}, {2, 1}}, {{1, 2}}},
        // Walled in: both rings the wave reached; then a routed one after it.
        WaveBoard{"WalledIn", 3, {{1, 1}, {3, 3}, {2, 3}, {3, 2}, {1, 2}}, {{1, 2}, {1, 5}}}),
    [](const ::testing::TestParamInfo<WaveBoard>& info) { return std::string(info.param.name); });

// While the first ring of the first connection is shown, every placed node on the board shows its
// marker with its number, whole, and the crossings of the nodes are hatched; a node beyond a
// board made smaller and a node not placed leave nothing.
TEST_F(WaveViewTest, EveryPlacedNodeIsInSightFromTheFirstRing) {
    Parts(*form).boardWidthEdit->SetValue(5);
    Parts(*form).boardHeightEdit->SetValue(5);
    Parts(*form).nodeCountEdit->SetValue(6);
    Parts(*form).placeNodeEdit->SetValue(1);
    const std::vector<GridPoint> nodes = {{1, 1}, {3, 3}, {4, 1}, {1, 4}, {5, 2}};
    for (const GridPoint p : nodes) {
        ClickCrossing(p);
    }  // node 6 stays unplaced
    Connect(1, 2);
    Parts(*form).boardWidthEdit->SetValue(4);  // node 5 now lies beyond the board
    Parts(*form).boardHeightEdit->SetValue(4);
    ASSERT_EQ(Pitch(), 80);
    TurnWaveOn();
    QImage window;
    QImage area;
    atPump = [&](int pump) {
        if (pump == 1) {
            window = Window();
            area = Parts(*form).waveLayer->Picture().copy();
        }
    };
    WatchThePace();
    StartRouting();
    ASSERT_FALSE(window.isNull());
    // Where S (node 1) and T (node 2) have their tags, over their markers' outlines.
    const QRect tags[] = {WaveEndTag(80, 80, WaveSourceLabel, Pitch()),
                          WaveEndTag(240, 240, WaveTargetLabel, Pitch())};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE("node " + std::to_string(k + 1));
        PictureLayer alone;
        ClearLayer(alone);
        DrawNodeMarker(alone, k, nodes[static_cast<size_t>(k)], LabelPlain, Pitch());
        int marker = 0;
        int hidden = 0;
        for (int y = 0; y < LayerSide; ++y) {
            for (int x = 0; x < LayerSide; ++x) {
                const QRgb pixel = PixelAt(alone.Picture(), x, y);
                if (pixel == PaperColour || tags[0].contains(x, y) || tags[1].contains(x, y)) {
                    continue;
                }
                ++marker;
                hidden += PixelAt(window, x, y) != pixel;
            }
        }
        EXPECT_GT(marker, 80);
        EXPECT_EQ(hidden, 0);
        EXPECT_GT(CellPixels(area, nodes[static_cast<size_t>(k)], WaveBlockedColor).size(), 20u);
    }
    // Nothing of node 5 at the layer's right edge, nothing of node 6 at (0, 0).
    for (int y = 140; y < 180; ++y) {
        for (int x = 380; x < LayerSide; ++x) {
            ASSERT_NE(PixelAt(window, x, y), InkColour) << x << "," << y;
        }
    }
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            ASSERT_EQ(PixelAt(window, x, y), PaperColour) << x << "," << y;
        }
    }
}

// From the second connection on, S and T stand on their tags over the nodes' markers, and the
// first connection's trace is in sight, its crossings hatched as ones the wave cannot enter.
TEST_F(WaveViewTest, SAndTAreInSightOverTheNodesOfTheSecondConnection) {
    Parts(*form).boardWidthEdit->SetValue(5);
    Parts(*form).boardHeightEdit->SetValue(5);
    // 1-2 down the left column first (2 steps, 1 ring), then 3-4 up the right column.
    PlaceNodes({{1, 1}, {1, 3}, {5, 5}, {5, 3}});
    Connect(1, 2);
    Connect(3, 4);
    TurnWaveOn();
    QImage window;
    QImage area;
    atPump = [&](int pump) {
        if (pump == 4) {  // ring 1 of 3-4
            window = Window();
            area = Parts(*form).waveLayer->Picture().copy();
        }
    };
    WatchThePace();
    StartRouting();
    ASSERT_FALSE(window.isNull());
    const int c = Pitch();
    std::set<std::pair<int, int>> letters[2];
    const std::pair<GridPoint, QString> ends[] = {{{5, 5}, WaveSourceLabel},
                                                  {{5, 3}, WaveTargetLabel}};
    for (int e = 0; e < 2; ++e) {
        const auto& [p, letter] = ends[e];
        SCOPED_TRACE(letter.toStdString());
        const QRect tag = WaveEndTag(p.x * c, p.y * c, letter, c);
        int dark = 0;
        for (int y = tag.top(); y <= tag.bottom(); ++y) {
            for (int x = tag.left(); x <= tag.right(); ++x) {
                const QRgb pixel = PixelAt(window, x, y);
                ASSERT_TRUE(pixel == WaveEndColor || pixel == WaveEndLetterColor) << x << "," << y;
                dark += pixel == WaveEndColor;
                if (pixel == WaveEndLetterColor) {
                    letters[e].insert({x - tag.left(), y - tag.top()});
                }
            }
        }
        EXPECT_GT(dark, tag.width() * tag.height() / 2);
        EXPECT_GT(letters[e].size(), 8u);
    }
    EXPECT_NE(letters[0], letters[1]);  // S and T, not one letter twice
    // The first trace, red between its crossings, and its crossing (1, 2) hatched.
    EXPECT_EQ(PixelAt(window, c, c + c / 2 - 12), TraceColour);
    EXPECT_EQ(PixelAt(window, c, 2 * c + c / 2 + 12), TraceColour);
    EXPECT_GT(CellPixels(area, {1, 2}, WaveBlockedColor).size(), 20u);
    EXPECT_TRUE(CellPixels(area, {1, 2}, WaveTint(1, 1)).empty());
}

// A connection that spreads no wave shows nothing of the one before it: node 3 lies beyond the
// board made smaller, so 1-3 fails without a wave right after 1-2 routed with one.
TEST_F(WaveViewTest, AConnectionWithNoWaveShowsNothingOfTheOneBefore) {
    Parts(*form).boardWidthEdit->SetValue(5);
    Parts(*form).boardHeightEdit->SetValue(5);
    PlaceNodes({{1, 1}, {3, 1}, {5, 5}});
    Connect(1, 2);
    Connect(1, 3);
    Parts(*form).boardWidthEdit->SetValue(3);
    Parts(*form).boardHeightEdit->SetValue(3);
    TurnWaveOn();
    QImage wave;
    QImage marks;
    bool waveOfTheFirst = false;
    atPump = [&](int pump) {
        // 1-2: its ring 1, then its two steps.
        if (pump == 1) {
            waveOfTheFirst =
                !Tinted(Parts(*form).waveLayer->Picture()).empty() &&
                CountColour(Parts(*form).waveMarksLayer->Picture(), WaveDigitColor) > 0;
        }
    };
    const QString failure = UnroutableMessage(0, 2) + QStringLiteral("\nузел 3 за пределами платы");
    onMessage = [&](const QString& text) {
        if (text == failure) {
            wave = Parts(*form).waveLayer->Picture().copy();
            marks = Parts(*form).waveMarksLayer->Picture().copy();
        }
    };
    WatchThePace();
    StartRouting();
    EXPECT_TRUE(waveOfTheFirst);
    ASSERT_FALSE(wave.isNull()) << "no box: " << Texts(false).front().toStdString();
    EXPECT_TRUE(Tinted(wave).empty());
    EXPECT_EQ(CountColour(marks, WaveDigitColor), 0);
    EXPECT_EQ(CountColour(marks, TraceColour), 0);  // no framed plate of 1-2's trace
    // The nodes on the board are in sight, S by node 1; T has no crossing to stand by.
    EXPECT_GT(CellPixels(marks, {1, 1}, WaveEndColor).size(), 20u);
    EXPECT_GT(CellPixels(marks, {3, 1}, InkColour).size(), 40u);
    EXPECT_EQ(CountColour(marks, WaveEndColor),
              static_cast<int>(CellPixels(marks, {1, 1}, WaveEndColor).size()));
}

// The view switched off during a connection's trace and on again at once: the rest of that
// connection shows no wave (the layers were cleared), the next one shows its own.
TEST_F(WaveViewTest, SwitchedOffAndOnDuringATraceTheNextConnectionStartsOnWhiteLayers) {
    Parts(*form).boardWidthEdit->SetValue(5);
    Parts(*form).boardHeightEdit->SetValue(5);
    PlaceNodes({{1, 1}, {1, 4}, {5, 1}, {5, 5}});
    Connect(1, 2);  // 3 steps, 2 rings
    Connect(3, 4);  // 4 steps, 3 rings
    TurnWaveOn();
    std::vector<std::pair<bool, bool>> blank;  // per pump: both wave layers white
    atPump = [&](int pump) {
        if (pump == 3) {  // the first step of 1-2
            Choose(ShowWaveText());
            Choose(ShowWaveText());
        }
        blank.push_back({AllWhite(Parts(*form).waveLayer->Picture()),
                         AllWhite(Parts(*form).waveMarksLayer->Picture())});
    };
    WatchThePace();
    StartRouting();
    EXPECT_TRUE(form->WaveShown());
    ASSERT_EQ(blank.size(), static_cast<size_t>(1 + 2 + 3 + 3 + 4 + 1));
    for (size_t pump = 3; pump <= 5; ++pump) {
        EXPECT_TRUE(blank[pump].first && blank[pump].second) << "pump " << pump;
    }
    // 3-4 shows its rings again.
    EXPECT_FALSE(blank[6].first);
    EXPECT_FALSE(blank[6].second);
}

}  // namespace
}  // namespace wt::testing
