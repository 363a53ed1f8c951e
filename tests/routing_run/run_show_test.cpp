// The show of a run driven by a scripted clock, with no window and no real time passing: where
// it stands after each script of the user's and the clock's moves.
#include <gtest/gtest.h>

#include <QThread>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "drawing/picture_layer.h"
#include "routing_run/run_show.h"
#include "tests/routing_run/show_driver.h"

namespace wt::testing {
namespace {

struct ShowRow {
    std::string name;
    std::function<void(ShowDriver&)> script;
    RunShow::State state;
    int stepsShown;
    // The tick asked for at the end: none, at once (nullopt inside), or after a pause.
    std::optional<std::optional<int>> asked;
    std::vector<QString> boxes;
    std::vector<RunPlayer::Ending> endings;
};

}  // namespace
}  // namespace wt::testing

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << text.toStdString();
}

namespace wt::testing {
namespace {

void PrintTo(const ShowRow& row, std::ostream* out) {
    *out << row.name;
}

const QString Failure = UnroutableMessage(0, 2);

const std::vector<ShowRow> ShowRows = {
    {"StartedAsksForTheFirstTickAtOnce",
     [](ShowDriver&) {},
     RunShow::State::Playing,
     0,
     std::optional<int>(),
     {},
     {}},
    {"PlayingAsksForTheNextTickAfterTheStepPause",
     [](ShowDriver& d) { d.Tick(); },
     RunShow::State::Playing,
     1,
     std::optional<int>(250),
     {},
     {}},
    {"PausedAsksForNoTick",
     [](ShowDriver& d) {
         d.Tick();
         d.show.TogglePause();
     },
     RunShow::State::Paused,
     1,
     std::nullopt,
     {},
     {}},
    {"PlayedOnAsksForATickAtOnce",
     [](ShowDriver& d) {
         d.Tick();
         d.show.TogglePause();
         d.show.TogglePause();
     },
     RunShow::State::Playing,
     1,
     std::optional<int>(),
     {},
     {}},
    {"SteppingShowsAUnitAtOnceAndStaysPaused",
     [](ShowDriver& d) {
         d.Tick();
         d.show.TogglePause();
         d.show.StepForward();
         d.show.StepForward();
     },
     RunShow::State::Paused,
     3,
     std::nullopt,
     {},
     {}},
    {"SteppedBackTakesAUnitBack",
     [](ShowDriver& d) {
         d.Tick();
         d.Tick();
         d.show.TogglePause();
         d.show.StepBack();
     },
     RunShow::State::Paused,
     1,
     std::nullopt,
     {},
     {}},
    {"StepsAndStepsBackWhilePlayingDoNothing",
     [](ShowDriver& d) {
         d.Tick();
         d.show.StepForward();
         d.show.StepBack();
     },
     RunShow::State::Playing,
     1,
     std::optional<int>(250),
     {},
     {}},
    {"AFailureBoxHoldsTheShow",
     [](ShowDriver& d) {
         d.clock.holdBoxes = true;
         d.TickUntilBox();
     },
     RunShow::State::BoxOpen,
     3,
     std::nullopt,
     {Failure},
     {}},
    {"ClosingTheFailureBoxPlaysOnAtOnce",
     [](ShowDriver& d) {
         d.clock.holdBoxes = true;
         d.TickUntilBox();
         d.clock.closeBox();
     },
     RunShow::State::Playing,
     3,
     std::optional<int>(),
     {Failure},
     {}},
    {"AFailureBoxOpenedByAStepReturnsToPaused",
     [](ShowDriver& d) {
         d.clock.holdBoxes = true;
         d.show.TogglePause();
         for (int i = 0; i < 4; ++i) {
             d.show.StepForward();
         }
         d.clock.closeBox();
     },
     RunShow::State::Paused,
     3,
     std::nullopt,
     {Failure},
     {}},
    {"EndedReportsAndSavesBothPictures",
     [](ShowDriver& d) { d.TickToEnd(); },
     RunShow::State::Ended,
     3,
     std::nullopt,
     {Failure, RunFinishedMessage(), WorkTimeReport(0), ShowingTimeReport(750)},
     {RunPlayer::Ending::Finished}},
    {"AbortedSaysSoAtOnce",
     [](ShowDriver& d) {
         d.Tick();
         d.show.Abort();
     },
     RunShow::State::Ended,
     1,
     std::nullopt,
     {RunAbortedMessage()},
     {RunPlayer::Ending::Aborted}},
    {"AbortedWhilePausedToo",
     [](ShowDriver& d) {
         d.Tick();
         d.show.TogglePause();
         d.show.Abort();
     },
     RunShow::State::Ended,
     1,
     std::nullopt,
     {RunAbortedMessage()},
     {RunPlayer::Ending::Aborted}},
    {"AbortedUnderTheFailureBoxEndsWhenItCloses",
     [](ShowDriver& d) {
         d.clock.holdBoxes = true;
         d.TickUntilBox();
         d.show.Abort();
         d.clock.closeBox();
         d.clock.closeBox();
     },
     RunShow::State::Ended,
     3,
     std::nullopt,
     {Failure, RunAbortedMessage()},
     {RunPlayer::Ending::Aborted}},
    {"ClosedEndsQuietly",
     [](ShowDriver& d) {
         d.Tick();
         d.show.Close();
     },
     RunShow::State::Ended,
     1,
     std::nullopt,
     {},
     {RunPlayer::Ending::Closed}},
};

class RunShowStates : public ::testing::TestWithParam<ShowRow> {};

TEST_P(RunShowStates, StandsWhereTheScriptLeavesIt) {
    const ShowRow& row = GetParam();
    ShowDriver d;
    d.show.Start(d.input);
    row.script(d);
    EXPECT_EQ(d.show.CurrentState(), row.state);
    EXPECT_EQ(d.StepsShown(), row.stepsShown);
    EXPECT_EQ(d.clock.asked, row.asked);
    // The work time of a run with no real pauses is a few milliseconds at most: it reads 0.
    std::vector<QString> boxes = d.clock.boxes;
    for (QString& box : boxes) {
        if (box.startsWith(QStringLiteral("На работу"))) {
            box = WorkTimeReport(0);
        }
    }
    EXPECT_EQ(boxes, row.boxes);
    EXPECT_EQ(d.endings, row.endings);
    EXPECT_EQ(d.show.Paused(), row.state == RunShow::State::Paused);
    // The failure's text is there while its box is open, and only then.
    EXPECT_EQ(d.show.OpenFailureText().isEmpty(), row.state != RunShow::State::BoxOpen);
    EXPECT_EQ(d.show.Player() == nullptr, row.state == RunShow::State::Ended);
    // The start picture always; the stop picture only for a run that finished.
    std::vector<QString> saved{StartSnapshotPath};
    if (row.endings == std::vector{RunPlayer::Ending::Finished}) {
        saved.push_back(StopSnapshotPath);
    }
    EXPECT_EQ(d.saved, saved);
}

INSTANTIATE_TEST_SUITE_P(Rows, RunShowStates, ::testing::ValuesIn(ShowRows),
                         [](const ::testing::TestParamInfo<ShowRow>& info) {
                             return info.param.name;
                         });

// The time spent answering nothing but the show's own work: a box held open for a while and a
// long pause are not work.
TEST(RunShowTest, TheWorkTimeLeavesOutBoxesAndPausedTime) {
    ShowDriver d;
    d.clock.holdBoxes = true;
    d.show.Start(d.input);
    d.Tick();
    d.show.TogglePause();
    QThread::msleep(300);
    d.show.TogglePause();
    d.TickUntilBox();
    QThread::msleep(300);
    d.clock.closeBox();
    d.clock.holdBoxes = false;
    d.TickToEnd();
    ASSERT_EQ(d.show.CurrentState(), RunShow::State::Ended);
    EXPECT_LT(d.show.Times().workMs, 200);
    // Three trace steps shown by the clock; the first one's pause was broken off by the pause.
    EXPECT_EQ(d.show.Times().showingMs, 500);
}

// A failure's box opened by a step while paused, and read for a while, is left out of the work
// once: neither counted as work nor taken off it twice.
TEST(RunShowTest, AFailureBoxOpenedByAStepWhilePausedIsLeftOutOfTheWorkOnce) {
    ShowDriver d;
    d.clock.boxMs = 300;
    d.show.Start(d.input);
    d.show.TogglePause();
    for (int i = 0; i < 4; ++i) {
        d.show.StepForward();
    }
    ASSERT_EQ(d.clock.boxes, std::vector<QString>{Failure});
    d.show.TogglePause();
    d.clock.boxMs = 0;
    d.TickToEnd();
    ASSERT_EQ(d.show.CurrentState(), RunShow::State::Ended);
    EXPECT_GE(d.show.Times().workMs, 0);
    EXPECT_LT(d.show.Times().workMs, 200);
}

}  // namespace
}  // namespace wt::testing
