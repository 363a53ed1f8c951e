#pragma once

#include <QRect>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "routing_run/exercise.h"
#include "routing_run/routing_run.h"
#include "routing_run/run_scene.h"

namespace wt {

// What a window gives a show it drives by its clock: a tick after a pause or at once, and boxes
// that do not wait. Nothing here blocks: each call returns at once, and the show goes on at the
// next tick or when a box is closed.
class ShowHost : public ShowPace {
public:
    // The next Tick after a pause of `milliseconds`, or with no pause; either replaces a tick
    // asked for before.
    virtual void TickAfter(int milliseconds) = 0;
    virtual void TickSoon() = 0;
    virtual void StopTicks() = 0;
    // A box; `closed` runs once the user has closed it (at once, where the host shows none).
    // Beside the board where `besideBoard`, so that the wave it explains stays in sight.
    virtual void OpenBox(const QString& text, bool besideBoard, std::function<void()> closed) = 0;
};

// Where the questions of "Проверь себя" are asked. Nothing here blocks either: `answered` runs
// once the student has answered.
class ExerciseHost {
public:
    virtual ~ExerciseHost() = default;
    virtual void Ask(const ExerciseQuestion& question,
                     std::function<void(const ExerciseAnswer&)> answered) = 0;
    // How the answer was graded; after a wrong one the show holds for WrongAnswerHoldMs, while
    // the right answer is marked.
    virtual void Graded(const ExerciseQuestion& question, const ExerciseGrade& grade) = 0;
    // The question open is no longer asked: the run was broken off or closed.
    virtual void Withdraw() = 0;
};

inline constexpr int WrongAnswerHoldMs = 1500;

// One press of "Начать трассировку" in a window, shown by the clock: Start draws the start
// picture, routes and returns; each Tick shows one unit (a ring, a trace step, a failure) and asks
// for the next tick after the unit's pause; a failure's box holds the show until it is closed.
// Pausing, stepping, stepping back and breaking off act at once. At the end it saves the stop
// picture and reports, as RoutingRun::Run does, and then tells `ended`.
//
// With exercises, the questions due before a unit are asked first (Asking), whether the clock or
// a step brings the unit; the show goes on once each is answered, and the run's last boxes end
// with the score.
//
// One object holds where the show stands: Playing, Paused, BoxOpen (a failure's box, opened
// while playing or by a step), Asking (a question open), Reporting (the run's last boxes) and
// Ended.
class RunShow {
public:
    enum class State { Playing, Paused, BoxOpen, Asking, Reporting, Ended };

    RunShow(RecordPainter& painter, ShowHost& host, RunPictures pictures);

    void SetObserver(RunObserver* observer) { run_.SetObserver(observer); }
    // Told once, when the show is over and its boxes are closed.
    void WhenEnded(std::function<void(RunPlayer::Ending)> ended) { ended_ = std::move(ended); }
    // Asks the questions of "Проверь себя" there; before Start. None asks nothing.
    void SetExercise(ExerciseHost* host) { exerciseHost_ = host; }
    // The questions and answers of the run; nullptr without exercises.
    const Exercise* CurrentExercise() const { return exercise_.get(); }

    // The start picture, the routing and the first tick asked for. An error (a snapshot that
    // cannot be written) ends the show before it starts, and is thrown on.
    void Start(const RunBoard& input);
    // The clock's tick: the next unit, or the end.
    void Tick();

    void TogglePause();
    // The pace was changed: a pause under way is taken again at the new pace.
    void PaceChanged();
    void StepForward();
    void StepBack();
    // The host's layer shown changed: the wave under way is drawn anew for it, where it stands.
    void ShownLayerChanged();
    // Broken off by the user (with its box), or by the window closing (quietly).
    void Abort();
    void Close();

    State CurrentState() const { return state_; }
    // The text of the failure's box while it is open; empty otherwise.
    const QString& OpenFailureText() const { return failureText_; }
    bool UnderWay() const { return state_ != State::Ended; }
    bool Paused() const;
    // The player while units are shown; nullptr before Start and from the end on.
    RunPlayer* Player() { return showing() ? run_.Player() : nullptr; }
    const RunPlayer* Player() const {
        return showing() ? const_cast<RoutingRun&>(run_).Player() : nullptr;
    }
    const std::vector<RoutingRecord>& Records() const { return run_.Records(); }
    // Where the show stands, for drawing the board again: from the end on, as it ended, with no
    // wave.
    RunMoment Moment() const;
    const RunTimes& Times() const { return times_; }
    int StepsShown() const { return run_.StepsShown(); }

private:
    using Clock = std::chrono::steady_clock;
    bool showing() const {
        return state_ == State::Playing || state_ == State::Paused || state_ == State::BoxOpen ||
               state_ == State::Asking;
    }
    // Asks the question due before the next unit, if there is one.
    bool AskIfDue();
    void Answered(const ExerciseQuestion& question, const ExerciseAnswer& answer);
    // Acts on what follows a unit: the end, a box, or the next tick after the pause.
    void Follow(const RunPlayer::Follow& follow);
    void OpenFailureBox(const RunPlayer::Follow& follow);
    void FailureBoxClosed();
    // The records are all shown, or the show was broken off.
    void Finish(RunPlayer::Ending ending);
    void Report();
    void ReportNext(std::vector<QString> texts);
    void EndNow();

    RecordPainter& painter_;
    ShowHost& host_;
    RoutingRun run_;
    State state_ = State::Ended;
    // Where a failure's box, or a question, returns to when it is closed or answered.
    State underBox_ = State::Playing;
    ExerciseHost* exerciseHost_ = nullptr;
    std::unique_ptr<Exercise> exercise_;
    bool abortAfterBox_ = false;
    bool pauseTicking_ = false;
    bool reportDue_ = false;
    QString failureText_;
    RunPlayer::Ending ending_ = RunPlayer::Ending::Finished;
    std::function<void(RunPlayer::Ending)> ended_;
    Clock::duration work_{};
    // The time boxes were open inside a handler (only a host that shows none returns from a box
    // after it is closed).
    Clock::duration boxes_{};
    RunTimes times_;
};

}  // namespace wt
