// "Проверь себя" in a run's show: the questions come between units, as the clock or a step brings
// them; answers are graded and counted, and the show goes on. A scripted clock and student, no
// window and no real time passing.
#include <gtest/gtest.h>

#include <QThread>
#include <functional>
#include <vector>

#include "core/board_routing.h"
#include "routing_run/run_show.h"
#include "tests/routing_run/show_driver.h"

namespace wt::testing {
namespace {

using Kind = ExerciseQuestion::Kind;

// Keeps each question open until the test answers it.
class ScriptedStudent : public ExerciseHost {
public:
    std::vector<ExerciseQuestion> asked;
    std::vector<ExerciseGrade> grades;
    int withdrawn = 0;
    std::function<void(const ExerciseAnswer&)> pending;

    void Ask(const ExerciseQuestion& question,
             std::function<void(const ExerciseAnswer&)> answered) override {
        asked.push_back(question);
        pending = std::move(answered);
    }
    void Graded(const ExerciseQuestion&, const ExerciseGrade& grade) override {
        grades.push_back(grade);
    }
    void Withdraw() override {
        ++withdrawn;
        pending = nullptr;
    }
    void Reply(const ExerciseAnswer& answer) {
        ASSERT_TRUE(pending);
        std::exchange(pending, nullptr)(answer);
    }
};

// The right answer to a question, from the run's records.
ExerciseAnswer RightAnswer(const std::vector<RoutingRecord>& records,
                           const ExerciseQuestion& question) {
    const RoutingRecord& record = records[question.record];
    switch (question.kind) {
        case Kind::Connects:
            return {.yes = record.Routed()};
        case Kind::RingNumber:
            return {.number = record.wave.Label(question.ring)};
        case Kind::TraceStep:
            return {.crossing = record.steps[static_cast<size_t>(question.step)].to};
    }
    return {};
}

// The show of the 5 x 3 board (1-2 three steps along the top row, then 1-3 with node 3 not
// placed), with exercises.
struct ExerciseDriver : ShowDriver {
    ExerciseDriver() {
        show.SetExercise(&student);
        show.Start(input);
    }
    // Ticks until a question is open or no tick is asked for.
    void TickUntilAsked() {
        while (!student.pending && Tick()) {
        }
    }
    ScriptedStudent student;
};

TEST(RunShowExercise, AsksEachQuestionBeforeItsUnitAndEndsWithTheScore) {
    ExerciseDriver d;
    std::vector<std::pair<Kind, int>> askedAt;  // each question and the trace steps shown then
    for (d.TickUntilAsked(); d.student.pending; d.TickUntilAsked()) {
        const ExerciseQuestion question = d.student.asked.back();
        askedAt.emplace_back(question.kind, d.StepsShown());
        // Nothing goes on while a question is open.
        EXPECT_EQ(d.show.CurrentState(), RunShow::State::Asking);
        EXPECT_FALSE(d.clock.asked);
        d.show.Tick();
        EXPECT_EQ(d.show.CurrentState(), RunShow::State::Asking);
        d.student.Reply(RightAnswer(d.show.Records(), question));
        // A right answer: the show goes on at once.
        EXPECT_EQ(d.clock.asked, std::optional<std::optional<int>>(std::optional<int>(0)));
    }
    // With the wave view off, the ring question comes before the trace; each of the three steps
    // of 1-2 is asked before it is drawn; 1-3 spreads no wave and draws no step.
    const std::vector<std::pair<Kind, int>> expected = {{Kind::Connects, 0},  {Kind::RingNumber, 0},
                                                        {Kind::TraceStep, 0}, {Kind::TraceStep, 1},
                                                        {Kind::TraceStep, 2}, {Kind::Connects, 3}};
    EXPECT_EQ(askedAt, expected);
    ASSERT_EQ(d.student.asked.size(), expected.size());
    EXPECT_EQ(d.student.asked[0].text, QStringLiteral("Соединятся ли узлы 1 и 2?"));
    EXPECT_EQ(d.student.asked[5].text, QStringLiteral("Соединятся ли узлы 1 и 3?"));
    for (const ExerciseGrade& grade : d.student.grades) {
        EXPECT_EQ(grade.verdict, ExerciseGrade::Verdict::Right);
        EXPECT_EQ(grade.text, ExerciseRightText());
    }
    EXPECT_EQ(d.show.CurrentState(), RunShow::State::Ended);
    ASSERT_FALSE(d.clock.boxes.empty());
    EXPECT_EQ(d.clock.boxes.back(), QStringLiteral("Ответы: верно 6 из 6"));
    EXPECT_EQ(d.saved.size(), 2u);  // both pictures
}

TEST(RunShowExercise, AWrongAnswerIsCountedAndHoldsTheShowWhileTheRightOneIsMarked) {
    ExerciseDriver d;
    d.TickUntilAsked();
    d.student.Reply({.yes = false});  // 1 and 2 do connect
    ASSERT_EQ(d.student.grades.size(), 1u);
    EXPECT_EQ(d.student.grades[0].verdict, ExerciseGrade::Verdict::Wrong);
    EXPECT_TRUE(d.student.grades[0].yes);
    EXPECT_EQ(d.student.grades[0].text,
              QStringLiteral("Неверно: волна доходит от узла 1 до узла 2."));
    EXPECT_EQ(d.clock.asked,
              std::optional<std::optional<int>>(std::optional<int>(WrongAnswerHoldMs)));
    d.TickUntilAsked();
    d.student.Reply({.number = -1});
    const Exercise& exercise = *d.show.CurrentExercise();
    EXPECT_EQ(exercise.Total(), (AnswerCount{0, 2}));
    EXPECT_EQ(exercise.PerConnection().at({0, 1}), (AnswerCount{0, 2}));
}

TEST(RunShowExercise, EscWhileAskingBreaksTheRunOffAndWithdrawsTheQuestion) {
    ExerciseDriver d;
    d.TickUntilAsked();
    d.show.Abort();
    EXPECT_EQ(d.student.withdrawn, 1);
    EXPECT_EQ(d.clock.boxes, std::vector<QString>{RunAbortedMessage()});
    EXPECT_EQ(d.show.CurrentState(), RunShow::State::Ended);
    EXPECT_EQ(d.endings, std::vector<RunPlayer::Ending>{RunPlayer::Ending::Aborted});
    EXPECT_EQ(d.saved.size(), 1u);  // the start picture alone
}

TEST(RunShowExercise, AStepAsksFirstThenShowsItsUnitAndSteppingBackAsksNothingAgain) {
    ExerciseDriver d;
    // The connection's first two questions answered, then paused before its first step.
    d.TickUntilAsked();
    d.student.Reply(RightAnswer(d.show.Records(), d.student.asked.back()));
    d.TickUntilAsked();
    d.student.Reply(RightAnswer(d.show.Records(), d.student.asked.back()));
    d.show.TogglePause();
    ASSERT_EQ(d.show.CurrentState(), RunShow::State::Paused);
    d.show.StepForward();
    ASSERT_EQ(d.show.CurrentState(), RunShow::State::Asking);
    EXPECT_TRUE(d.show.Paused());
    EXPECT_EQ(d.StepsShown(), 0);
    d.student.Reply(RightAnswer(d.show.Records(), d.student.asked.back()));
    // The answer lets the step show its unit, and the show stays paused.
    EXPECT_EQ(d.show.CurrentState(), RunShow::State::Paused);
    EXPECT_EQ(d.StepsShown(), 1);
    const size_t asked = d.student.asked.size();
    d.show.StepBack();
    EXPECT_EQ(d.StepsShown(), 0);
    d.show.StepForward();
    EXPECT_EQ(d.student.asked.size(), asked);
    EXPECT_EQ(d.StepsShown(), 1);
}

TEST(RunShowExercise, TheTimeSpentAnsweringIsNoWork) {
    ExerciseDriver d;
    d.TickUntilAsked();
    QThread::msleep(300);
    d.student.Reply(RightAnswer(d.show.Records(), d.student.asked.back()));
    for (d.TickUntilAsked(); d.student.pending; d.TickUntilAsked()) {
        d.student.Reply(RightAnswer(d.show.Records(), d.student.asked.back()));
    }
    ASSERT_EQ(d.show.CurrentState(), RunShow::State::Ended);
    EXPECT_GE(d.show.Times().workMs, 0);
    EXPECT_LT(d.show.Times().workMs, 200);
}

// The wrong answers to a trace step on the 4 x 4 board with node 1 at (1, 1), node 2 at (3, 3)
// and node 3 at (3, 2): the trace from (3, 3) goes left, left, up, up; the wave view shows rings
// 1 to 4, the last reaching node 2.
struct WrongStepRow {
    const char* name;
    int step;
    GridPoint answer;
    bool numbersShown;
    const char* note;
};

class WrongStepNotes : public ::testing::TestWithParam<WrongStepRow> {};

TEST_P(WrongStepNotes, SpeakOnlyOfNumbersOnTheBoard) {
    BoardToRoute board;
    board.width = 4;
    board.height = 4;
    board.nodeCount = 3;
    board.nodes[0] = GridPoint{1, 1};
    board.nodes[1] = GridPoint{3, 3};
    board.nodes[2] = GridPoint{3, 2};
    board.wanted = {{0, 1}};
    const std::vector<RoutingRecord> records = RouteBoard(board);
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records[0].steps.size(), 4u);
    ASSERT_EQ(records[0].steps[0].from, (GridPoint{3, 3}));
    Exercise exercise(records);
    exercise.SetNumbersShown(GetParam().numbersShown);
    ExerciseQuestion question;
    question.kind = Kind::TraceStep;
    question.step = GetParam().step;
    question.crossing = records[0].steps[static_cast<size_t>(question.step)].from;
    const ExerciseGrade grade = exercise.Grade(question, {.crossing = GetParam().answer});
    EXPECT_EQ(grade.verdict, ExerciseGrade::Verdict::Wrong);
    EXPECT_EQ(grade.text, QString::fromUtf8(GetParam().note));
    EXPECT_EQ(grade.crossing, records[0].steps[static_cast<size_t>(question.step)].to);
}

INSTANTIATE_TEST_SUITE_P(
    Corner, WrongStepNotes,
    ::testing::Values(
        WrongStepRow{"ALargerNumber",
                     2,
                     {2, 3},
                     true,
                     "Неверно: у клетки (2, 3) число 3, а трасса идёт на число 1."},
        // As near the source as the right crossing, but two columns away.
        WrongStepRow{"NotANeighbour",
                     0,
                     {1, 4},
                     true,
                     "Неверно: клетка (1, 4) не соседняя с (3, 3), а трасса идёт на число 3."},
        // The wave went on past node 2, but the view stops at the ring that reached it.
        WrongStepRow{"BeyondTheRingsShown",
                     0,
                     {4, 3},
                     true,
                     "Неверно: у клетки (4, 3) нет числа, а трасса идёт на число 3."},
        // Without the wave view the board shows no number at all.
        WrongStepRow{"NoWaveView",
                     0,
                     {4, 3},
                     false,
                     "Неверно: у клетки (4, 3) нет числа, а трасса идёт на клетку (2, 3)."}),
    [](const ::testing::TestParamInfo<WrongStepRow>& info) {
        return std::string(info.param.name);
    });

}  // namespace
}  // namespace wt::testing
