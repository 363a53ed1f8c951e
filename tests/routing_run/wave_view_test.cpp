// The wave view in routing runs started from the window: the rings in order with their pauses,
// the pixels of the wave layer, failures, clearing, and the pace of the showing.
#include <QAction>
#include <algorithm>
#include <map>
#include <set>

#include "app/wave_view_actions.h"
#include "routing_run/routing_run.h"
#include "routing_run/wave_view.h"
#include "tests/support/window_fixture.h"
#include "toolkit/colors.h"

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
        Choose(ShowWaveText);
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
                      [this](int ms) { pauses.push_back(ms); }});
    }

    void StartRouting() { QTest::mouseClick(form->SpeedButton2, Qt::LeftButton); }

    int Pitch() const { return form->Board.CellPitch; }

    // A pixel of the crossing's cell away from its number: the cell's tint, or white.
    QRgb CellCorner(const QImage& picture, GridPoint p) const {
        const QRect cell = CrossingCell(p, Pitch());
        return PixelAt(picture, cell.left() + 1, cell.top() + 1);
    }

    // The crossings of the board whose cell is tinted on the wave layer.
    Crossings Tinted(const QImage& picture) const {
        Crossings tinted;
        if (picture.isNull()) {
            return tinted;
        }
        for (int y = 1; y <= form->BoardHeight(); ++y) {
            for (int x = 1; x <= form->BoardWidth(); ++x) {
                if (CellCorner(picture, {x, y}) != clWhite) {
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
                if (PixelAt(picture, x, y) != clWhite) {
                    return false;
                }
            }
        }
        return true;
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
// to node 2. Pitch 80.
//   S # . .      rings:  S # 6 7
//   . # . T              1 # 5 T
//   . . . .              2 3 4 5
class DetourBoardTest : public WaveViewTest {
protected:
    void SetUp() override {
        WaveViewTest::SetUp();
        form->CSpinEdit1->SetValue(4);
        PlaceNodes({{1, 1}, {4, 2}, {2, 1}, {2, 2}});
        Connect(1, 2);
    }

    const std::map<int, Crossings> rings = {
        {1, {{1, 2}}},         {2, {{1, 3}}}, {3, {{2, 3}}}, {4, {{3, 3}}},
        {5, {{3, 2}, {4, 3}}}, {6, {{3, 1}}}, {7, {{4, 1}}},
    };
    static constexpr int Steps = 6;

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
    atPump = [&](int) { seen.push_back(Tinted(form->WaveLayer->Picture())); };
    WatchThePace();
    StartRouting();

    // The bare grid, one pump per ring, one per step, the end of the run.
    ASSERT_EQ(pumps, 1 + 7 + Steps + 1);
    EXPECT_TRUE(seen.front().empty());
    for (int k = 1; k <= 7; ++k) {
        SCOPED_TRACE("ring " + std::to_string(k));
        EXPECT_EQ(seen[static_cast<size_t>(k)], UpToRing(k));
    }
    // The wave stays while the trace walks down it, and is gone at the end.
    for (int step = 1; step <= Steps; ++step) {
        EXPECT_EQ(seen[static_cast<size_t>(7 + step)], UpToRing(7)) << "step " << step;
    }
    EXPECT_TRUE(seen.back().empty());
    EXPECT_TRUE(AllWhite(form->WaveLayer->Picture()));

    std::vector<int> expected(7, 50);
    expected.insert(expected.end(), Steps, 250);
    EXPECT_EQ(pauses, expected);
    // Counted, not measured.
    ExpectShowingReport(6 * 250 + 7 * 50);
}

TEST_F(DetourBoardTest, DigitsTintsAndEndsOnTheWaveLayer) {
    TurnWaveOn();
    QImage wave;
    atPump = [&](int pump) {
        if (pump == 7) {  // after the last ring
            wave = form->WaveLayer->Picture().copy();
        }
    };
    WatchThePace();
    StartRouting();
    ASSERT_FALSE(wave.isNull());

    // Every crossing of the wave: the ring's tint and some grey digits.
    for (const auto& [ring, crossings] : rings) {
        for (GridPoint p : crossings) {
            SCOPED_TRACE("ring " + std::to_string(ring) + " at " + std::to_string(p.x) + "," +
                         std::to_string(p.y));
            EXPECT_EQ(CellCorner(wave, p), WaveTint(ring, 7));
            EXPECT_GT(CellPixels(wave, p, WaveDigitColor).size(), 5u);
            EXPECT_TRUE(CellPixels(wave, p, WaveEndColor).empty());
        }
    }
    // The nearest and the farthest ring are told apart by their tint.
    EXPECT_NE(WaveTint(1, 7), WaveTint(7, 7));

    // The digits of ring 4 at (3, 3) are those of "4" written centred on the crossing, and not
    // those of a neighbouring number.
    const auto rendered = [&](const QString& label) {
        QImage picture(wave.size(), QImage::Format_RGB32);
        picture.fill(clWhite);
        Canvas canvas(picture, nullptr);
        canvas.Font.Color = WaveDigitColor;
        canvas.Font.PixelSize = WaveDigitPixelSize;
        canvas.TextOutCentred(3 * Pitch(), 3 * Pitch(), label);
        return CellPixels(picture, {3, 3}, WaveDigitColor);
    };
    const auto digits = CellPixels(wave, {3, 3}, WaveDigitColor);
    EXPECT_EQ(digits, rendered(QStringLiteral("4")));
    EXPECT_NE(digits, rendered(QStringLiteral("5")));
    EXPECT_NE(digits, rendered(QStringLiteral("3")));

    // Taken crossings show nothing; the source shows S and the target T, with no tint.
    for (GridPoint p : {GridPoint{2, 1}, GridPoint{2, 2}}) {
        EXPECT_EQ(CellPixels(wave, p, clWhite).size(), static_cast<size_t>(Pitch() * Pitch()));
    }
    for (GridPoint p : {GridPoint{1, 1}, GridPoint{4, 2}}) {
        EXPECT_EQ(CellCorner(wave, p), clWhite);
        EXPECT_TRUE(CellPixels(wave, p, WaveDigitColor).empty());
        EXPECT_GT(CellPixels(wave, p, WaveEndColor).size(), 5u);
    }
    EXPECT_NE(CellPixels(wave, {1, 1}, WaveEndColor), CellPixels(wave, {4, 2}, WaveEndColor));
}

TEST_F(DetourBoardTest, WithoutPausesEveryStepAndRingIsStillPumped) {
    Choose(QStringLiteral("без пауз"));
    EXPECT_EQ(form->TracePauseMs(), 0);
    TurnWaveOn();
    WatchThePace();
    StartRouting();
    EXPECT_EQ(pumps, 1 + 7 + Steps + 1);
    EXPECT_TRUE(std::all_of(pauses.begin(), pauses.end(), [](int ms) { return ms == 0; }));
    ExpectShowingReport(0);
}

TEST_F(DetourBoardTest, SwitchedOffDuringTheWaveTheRestIsNotShown) {
    Choose(QStringLiteral("250 мс"));
    TurnWaveOn();
    std::vector<Crossings> seen;
    atPump = [&](int pump) {
        seen.push_back(Tinted(form->WaveLayer->Picture()));
        if (pump == 3) {
            Choose(ShowWaveText);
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
            QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
            form->close();
            closedAt = pump;
        }
    };
    WatchThePace();
    StartRouting();
    EXPECT_EQ(closedAt, 2);
    EXPECT_EQ(exitRequests, 1);
    // The close ends the one run at that pump (pumps 0 to 2): no pump after it, and no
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
    EXPECT_TRUE(form->WaveLayer->Picture().isNull());
    ExpectShowingReport(6 * 250);
}

TEST_F(WaveViewTest, PaceChosenDuringTheRunHoldsFromThatStepOn) {
    Choose(QStringLiteral("250 мс"));
    form->CSpinEdit3->SetValue(2);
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
    QImage board;
    onMessage = [&](const QString& text) {
        if (text == UnroutableMessage(0, 1)) {
            wave = form->WaveLayer->Picture().copy();
            board = form->Panel2->grab().toImage().convertToFormat(QImage::Format_RGB32);
        }
    };
    StartRouting();
    ASSERT_FALSE(wave.isNull());
    EXPECT_EQ(Tinted(wave), (Crossings{{2, 1}, {3, 1}, {1, 2}, {2, 2}, {1, 3}}));
    EXPECT_GT(CellPixels(wave, {3, 3}, WaveEndColor).size(), 5u);
    EXPECT_GT(CellPixels(wave, {1, 1}, WaveEndColor).size(), 5u);

    // On screen: the tint shows through the scheme layer, under its grid line and the blue
    // stroke from (300, 300) to (95, 95); the walled-in corner has none.
    const QPoint layers = form->Image1->pos();
    const auto onScreen = [&](int x, int y) {
        return PixelAt(board, layers.x() + x, layers.y() + y);
    };
    EXPECT_EQ(onScreen(160, 205), WaveTint(2, 2));  // in the cell of (2, 2), off its lines
    EXPECT_EQ(onScreen(160, 200), clGray);          // the grid line over it
    EXPECT_EQ(onScreen(250, 250), clBlue);          // the stroke over it
    EXPECT_EQ(onScreen(340, 340), clWhite);         // beyond the walls
    EXPECT_TRUE(AllWhite(form->WaveLayer->Picture()));
}

TEST_F(WaveViewTest, NextConnectionStartsOnAWhiteLayer) {
    // 1-2 is routed first, through (1, 2); then node 1 is walled in by node 4 and that trace, so
    // 1-3 spreads no ring at all and fails.
    PlaceNodes({{1, 1}, {1, 3}, {3, 3}, {2, 1}});
    Connect(1, 2);
    Connect(1, 3);
    TurnWaveOn();
    QImage wave;
    onMessage = [&](const QString& text) {
        if (text == UnroutableMessage(0, 2)) {
            wave = form->WaveLayer->Picture().copy();
        }
    };
    WatchThePace();
    StartRouting();
    ASSERT_FALSE(wave.isNull());
    EXPECT_TRUE(Tinted(wave).empty());
    EXPECT_EQ(CountColour(wave, WaveDigitColor), 0);
    EXPECT_GT(CellPixels(wave, {1, 1}, WaveEndColor).size(), 5u);  // S
    EXPECT_GT(CellPixels(wave, {3, 3}, WaveEndColor).size(), 5u);  // T
    EXPECT_TRUE(CellPixels(wave, {1, 3}, WaveEndColor).empty());   // the first connection's T
    EXPECT_EQ(Texts(false).front(), UnroutableMessage(0, 2));
}

TEST(WaveTintTest, OneLightRampFromNearToFar) {
    for (int last : {1, 2, 3, 7, 28, 224}) {
        SCOPED_TRACE(last);
        int previousBlue = -1;
        for (int ring = 1; ring <= last; ++ring) {
            const QRgb tint = WaveTint(ring, last);
            EXPECT_NE(tint | 0xFF000000u, clWhite);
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
    canvas.Font.PixelSize = WaveDigitPixelSize;
    const int smallest = ComputePitch(MaxBoardSide, MaxBoardSide).CellPitch;
    for (const char* number : {"100", "188", "224", "888"}) {
        EXPECT_LE(canvas.TextExtent(QString::fromLatin1(number)).width(), smallest - 2) << number;
    }
}

}  // namespace
}  // namespace wt::testing
