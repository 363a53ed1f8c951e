// Pausing, stepping and stepping back a routing run in the window, and breaking it off: with the
// keys, whichever control has the focus, while the run's show waits for them.
#include <QAction>
#include <QFile>
#include <algorithm>
#include <deque>
#include <map>

#include "app/run_controls.h"
#include "app/wave_view_actions.h"
#include "drawing/colors.h"
#include "routing_run/routing_run.h"
#include "tests/support/window_fixture.h"

namespace wt::testing {
namespace {

const QString Finished = QStringLiteral("Трассировка завершена!");

// The two layers a run draws on, as they stand; a layer with no picture reads as white.
struct Layers {
    QImage scheme;
    QImage wave;
};

QImage WhiteIfNull(const QImage& picture) {
    if (!picture.isNull()) {
        return picture.convertToFormat(QImage::Format_RGB32);
    }
    QImage white(LayerSide, LayerSide, QImage::Format_RGB32);
    white.fill(PaperColour);
    return white;
}

// A 4 x 4 board: 1-2 is routed in 4 steps, then 1-3 fails (node 3 walled in by nodes 4 and 5).
// With the wave view on, every connection shows its rings first.
class RunControlsTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        Parts(*form).boardWidthEdit->SetValue(4);
        Parts(*form).boardHeightEdit->SetValue(4);
        Parts(*form).nodeCountEdit->SetValue(5);
        PlaceNodes({{1, 1}, {3, 3}, {4, 4}, {3, 4}, {4, 3}});
        Connect(1, 2);
        Connect(1, 3);
        // The table keeps the focus: the keys must reach the show all the same.
        ASSERT_EQ(QApplication::focusWidget(), Parts(*form).connectionTable);
    }
    void TearDown() override {
        SetPaceProbe({});
        WindowFixture::TearDown();
    }

    void TurnWaveOn() {
        QAction* action = BoardMenuEntry(ShowWaveText());
        ASSERT_NE(action, nullptr);
        action->trigger();
        ASSERT_TRUE(form->WaveShown());
    }

    Layers Now() const {
        return {WhiteIfNull(Parts(*form).schemeLayer->Picture()),
                WhiteIfNull(Parts(*form).waveLayer->Picture())};
    }

    void Press(Qt::Key key) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : form.get(), key);
    }

    // Counts the pumps, and runs `atPump` with each pump's number (from 0, the pump before the
    // first unit); while the show is paused, each wait for input runs the next step of `script`
    // instead.
    void WatchThePace() {
        SetPaceProbe({[this] {
                          if (atPump) {
                              atPump(pumps);
                          }
                          ++pumps;
                      },
                      [this](int ms) { pauses.push_back(ms); },
                      [this] {
                          ++waits;
                          if (script.empty()) {
                              ADD_FAILURE() << "paused with nothing left to do";
                              Press(Qt::Key_Escape);
                              return;
                          }
                          const std::function<void()> next = script.front();
                          script.pop_front();
                          next();
                      }});
    }

    void StartRouting() { PressRoute(); }

    QByteArray FileBytes(const QString& name) const {
        QFile file(WorkPath(QStringLiteral("Img/") + name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    }

    int CountText(const QString& text) const {
        const std::vector<QString> texts = Texts(false);
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }

    std::function<void(int pump)> atPump;
    std::deque<std::function<void()>> script;
    int pumps = 0;
    int waits = 0;
    std::vector<int> pauses;
};

void ExpectSameLayers(const Layers& now, const Layers& then, const char* when) {
    EXPECT_TRUE(now.scheme == then.scheme) << "scheme layer " << when;
    EXPECT_TRUE(now.wave == then.wave) << "wave layer " << when;
}

TEST_F(RunControlsTest, StepsBackOverAConnectionAndForwardAgainPixelForPixel) {
    TurnWaveOn();
    // A plain run first: the bytes every run of this board writes.
    StartRouting();
    ASSERT_EQ(CountText(Finished), 1);
    const QByteArray plainStart = FileBytes(QStringLiteral("Image_Start.bmp"));
    const QByteArray plainStop = FileBytes(QStringLiteral("Image_Stop.bmp"));
    const int plainShowing = static_cast<int>(messages.size());
    messages.clear();

    // The units of 1-2: its 3 rings (the third reaches the target's neighbour, 3 steps away),
    // then its 4 steps. Pause at the pump of the third step, the 3 + 3rd unit.
    constexpr int PauseAt = 3 + 3;
    std::map<int, Layers> seen;
    atPump = [&](int pump) {
        if (pump <= PauseAt && !seen.count(pump)) {
            seen[pump] = Now();
        }
        if (pump == PauseAt) {
            Press(Qt::Key_Space);
        }
    };
    script = {
        [&] {
            EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral(" — пауза")));
            Press(Qt::Key_Left);
        },
        [&] { Press(Qt::Key_Left); },
        [&] { Press(Qt::Key_Left); },
        [&] {
            // Back three units: the board as it was at the pump of the fourth unit, the last ring.
            ExpectSameLayers(Now(), seen.at(PauseAt - 3), "three units back");
            Press(Qt::Key_Right);
        },
        [&] {
            ExpectSameLayers(Now(), seen.at(PauseAt - 2), "one unit forward again");
            Press(Qt::Key_Right);
        },
        [&] { Press(Qt::Key_Right); },
        [&] {
            ExpectSameLayers(Now(), seen.at(PauseAt), "where the pause began");
            Press(Qt::Key_Space);
        },
    };
    WatchThePace();
    StartRouting();
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(waits, 7);
    ASSERT_EQ(CountText(Finished), 1);
    EXPECT_EQ(static_cast<int>(messages.size()), plainShowing);
    // With the wave view on, the failure's box says why.
    EXPECT_EQ(CountText(UnroutableMessage(0, 2) + QStringLiteral("\nволна не дошла до узла 3")), 1);
    EXPECT_TRUE(FileBytes(QStringLiteral("Image_Start.bmp")) == plainStart);
    EXPECT_TRUE(FileBytes(QStringLiteral("Image_Stop.bmp")) == plainStop);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Трассировка волновым методом"));
    EXPECT_FALSE(form->IsRouting());
}

TEST_F(RunControlsTest, AFailureStepsBackAndForwardWithItsBoxOnce) {
    // Wave view off: 4 steps of 1-2, then the failure of 1-3 (unit 5). Paused at the last step,
    // the user steps over the failure, back before it and over it again.
    // The middle of the failure's stroke, from node 3 at (4, 4) to node 1 at (1, 1).
    const int c = form->CellPitch();
    const int mid = (4 * c + c - 5) / 2;
    std::map<int, Layers> seen;
    Layers overFailure;
    atPump = [&](int pump) {
        if (!seen.count(pump)) {
            seen[pump] = Now();
        }
        if (pump == 4) {
            Press(Qt::Key_Space);
        }
    };
    script = {
        [&] { Press(Qt::Key_Right); },
        [&] {
            EXPECT_EQ(CountText(UnroutableMessage(0, 2)), 1);
            EXPECT_EQ(PixelAt(Now().scheme, mid, mid), FailureColour);
            overFailure = Now();
            Press(Qt::Key_Left);
        },
        [&] {
            ExpectSameLayers(Now(), seen.at(4), "before the failure");
            EXPECT_NE(PixelAt(Now().scheme, mid, mid), FailureColour);
            Press(Qt::Key_Right);
        },
        [&] {
            ExpectSameLayers(Now(), overFailure, "over the failure again");
            // At the end of the show a step forward does nothing.
            Press(Qt::Key_Right);
        },
        [&] { Press(Qt::Key_Space); },
    };
    WatchThePace();
    StartRouting();
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(CountText(UnroutableMessage(0, 2)), 1);
    EXPECT_EQ(CountText(Finished), 1);
    // Three steps with their pause; the fourth was paused at, the failure shown by a step.
    EXPECT_EQ(pauses, std::vector<int>(3, 0));
}

TEST_F(RunControlsTest, StepsBackNoFurtherThanAChangeTheUserMade) {
    atPump = [&](int pump) {
        if (pump == 2) {
            // The user asks for the schematic again, then pauses.
            QTest::mouseDClick(Parts(*form).schemeLayer, Qt::LeftButton, {}, QPoint(5, 5));
        }
        if (pump == 3) {
            Press(Qt::Key_Space);
        }
    };
    Layers afterThird;
    script = {
        [&] {
            afterThird = Now();
            Press(Qt::Key_Left);
        },
        [&] {
            // The third step is taken back; the double click before it is not.
            EXPECT_FALSE(Now().scheme == afterThird.scheme);
            Press(Qt::Key_Left);
        },
        [&] {
            const Layers once = Now();
            Press(Qt::Key_Left);
            afterThird = once;
        },
        [&] {
            EXPECT_TRUE(Now().scheme == afterThird.scheme) << "stepped back over the double click";
            Press(Qt::Key_Space);
        },
    };
    WatchThePace();
    StartRouting();
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(CountText(Finished), 1);
}

TEST_F(RunControlsTest, EscapeBreaksTheRunOffAndLeavesTheEarlierStopPicture) {
    StartRouting();
    const QByteArray earlierStop = FileBytes(QStringLiteral("Image_Stop.bmp"));
    ASSERT_FALSE(earlierStop.isEmpty());
    messages.clear();

    // A different board, broken off at its second step.
    Parts(*form).boardWidthEdit->SetValue(5);
    atPump = [&](int pump) {
        if (pump == 2) {
            Press(Qt::Key_Escape);
        }
    };
    WatchThePace();
    StartRouting();
    EXPECT_EQ(pumps, 3);
    EXPECT_EQ(Texts(false), std::vector<QString>{RunAbortedMessage()});
    EXPECT_TRUE(FileBytes(QStringLiteral("Image_Stop.bmp")) == earlierStop);
    EXPECT_FALSE(form->IsRouting());

    // The program goes on working: the next run finishes as always.
    messages.clear();
    atPump = nullptr;
    StartRouting();
    EXPECT_EQ(CountText(Finished), 1);
    EXPECT_FALSE(FileBytes(QStringLiteral("Image_Stop.bmp")) == earlierStop);
}

TEST_F(RunControlsTest, WithNoRunTheKeysStayWithTheControlsAndTheEntriesAreGrey) {
    for (const QString& text : {PauseText(), StepForwardText(), StepBackText(), AbortText()}) {
        QAction* action = BoardMenuEntry(text);
        ASSERT_NE(action, nullptr) << text.toStdString();
        EXPECT_FALSE(action->isEnabled()) << text.toStdString();
    }
    StringGrid* table = Parts(*form).connectionTable;
    table->setCurrentCell(1, 1);
    Press(Qt::Key_Right);
    EXPECT_EQ(table->currentColumn(), 2);

    // During a run the same key goes to the show, not to the table.
    bool enabledDuringRun = false;
    atPump = [&](int pump) {
        if (pump == 1) {
            enabledDuringRun = BoardMenuEntry(PauseText())->isEnabled();
            table->setFocus();
            Press(Qt::Key_Right);
        }
    };
    WatchThePace();
    StartRouting();
    EXPECT_TRUE(enabledDuringRun);
    EXPECT_EQ(table->currentColumn(), 2);
    EXPECT_EQ(waits, 0);  // Right alone does not pause the show
    EXPECT_EQ(CountText(Finished), 1);
}

// Rip-up and reroute in the window: on a 5 x 3 board shortest first routes 3-4 down the middle
// of node 3's column and walls node 3 in for 1-3; the run takes 3-4 up (its trace fades, then
// goes), routes 1-3, then 3-4 again around it.
class RipUpInTheWindowTest : public WindowFixture {
protected:
    void TearDown() override {
        SetPaceProbe({});
        WindowFixture::TearDown();
    }
};

TEST_F(RipUpInTheWindowTest, ATakenUpTraceFadesGoesAndIsRoutedAgain) {
    Parts(*form).boardWidthEdit->SetValue(5);
    Parts(*form).boardHeightEdit->SetValue(3);
    Parts(*form).nodeCountEdit->SetValue(4);
    PlaceNodes({{1, 2}, {3, 1}, {4, 1}, {4, 3}});
    Connect(3, 4);
    Connect(1, 3);
    QAction* reroute = BoardMenuEntry(QStringLiteral("Перекладка"));
    ASSERT_NE(reroute, nullptr);
    reroute->trigger();

    const int c = form->CellPitch();
    // The middle of 3-4's first trace, from (4, 1) down to (4, 3).
    const QPoint firstTrace(4 * c, 2 * c);
    std::vector<QRgb> seen;
    SetPaceProbe({[&] {
                      seen.push_back(PixelAt(Parts(*form).schemeLayer->Picture(), firstTrace.x(),
                                             firstTrace.y()));
                  },
                  nullptr});
    PressRoute();
    SetPaceProbe({});

    // At the pumps: the first trace red, then pale, then gone (the grid line shows again).
    const auto red = std::find(seen.begin(), seen.end(), TraceColour);
    ASSERT_NE(red, seen.end());
    const auto pale = std::find(red, seen.end(), TraceFadingColor);
    ASSERT_NE(pale, seen.end()) << "the taken-up trace did not fade";
    EXPECT_EQ(pale[1], GridColour) << "the faded trace did not go";
    // Both connections are routed in the end: the failure of the first pass was routed again, and
    // its box said so.
    const std::vector<QString> texts = Texts(false);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), ReroutingMessage(0, 2)), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), UnroutableMessage(0, 2)), 0);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("Трассировка завершена!")), 1);
    const QImage stop(WorkPath(QStringLiteral("Img/Image_Stop.bmp")));
    EXPECT_EQ(CountColour(stop, FailureColour), 0);
    EXPECT_EQ(PixelAt(stop, 5 * c, 2 * c), TraceColour);  // 3-4 around, through (5, 2)
}

}  // namespace
}  // namespace wt::testing
