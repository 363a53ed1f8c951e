/*
 * Drives the show of one routing run as a state machine, moved on by the host's ticks, by closed
 * boxes and answers, and by the user's commands. A tick or a step first asks any question due,
 * then has the player show one unit and passes the outcome to Follow, which ends the show, opens a
 * box or asks for the next tick. Answers and closed failure boxes count only in the state that
 * waits for them, so one that comes after the show has ended changes nothing. Finish ends the run,
 * and the closing boxes follow one by one until EndNow tells the listener.
 */
#include "routing_run/run_show.h"

#include <utility>

#include "core/board_routing.h"

namespace wt {

namespace {

// Adds the time a handler of the show took to the work, less the boxes it kept open.
class WorkTime {
public:
    using Clock = std::chrono::steady_clock;
    // `boxes` is held by reference and also copied, so the destructor sees how far it grew
    // meanwhile: a handler of 80 ms in which boxes_ grew by 50 ms adds 30 ms to the work. Being a
    // destructor, it also counts early returns and exceptions.
    WorkTime(Clock::duration& work, const Clock::duration& boxes)
        : work_(work), boxes_(boxes), boxesBefore_(boxes), since_(Clock::now()) {}
    ~WorkTime() { work_ += (Clock::now() - since_) - (boxes_ - boxesBefore_); }
    // A copy would add the same stretch of time a second time when destroyed.
    WorkTime(const WorkTime&) = delete;
    WorkTime& operator=(const WorkTime&) = delete;

private:
    Clock::duration& work_;
    const Clock::duration& boxes_;
    Clock::duration boxesBefore_;
    Clock::time_point since_;
};

}  // namespace

RunShow::RunShow(RecordPainter& painter, ShowHost& host, RunPictures pictures)
    : painter_(painter), host_(host), run_(painter, host, std::move(pictures)) {}

// A box or question opened by a step still counts as paused, because that is the state it returns
// to.
bool RunShow::Paused() const {
    return state_ == State::Paused ||
           ((state_ == State::BoxOpen || state_ == State::Asking) && underBox_ == State::Paused);
}

void RunShow::Start(const RunBoard& input) {
    WorkTime work(work_, boxes_);
    run_.Begin(input);
    if (exerciseHost_ != nullptr) {
        exercise_ = std::make_unique<Exercise>(run_.Records());
        // With costs, the wave's labels are the costs of the cheapest paths.
        if (!IsUnitCostMethod(input.choice.method) && !LayeredBoardOf(input.board).IsPlain()) {
            exercise_->AskByCost(input.board);
        }
    }
    // Set only once the run has begun: if Begin throws, state_ is left untouched and no tick is
    // asked for.
    state_ = State::Playing;
    host_.TickSoon();
}

void RunShow::Tick() {
    if (state_ == State::Reporting) {
        // The flag is taken down before reporting, so a further tick while the boxes are open does
        // not report again.
        if (std::exchange(reportDue_, false)) {
            Report();
        }
        return;
    }
    if (state_ != State::Playing) {
        return;
    }
    WorkTime work(work_, boxes_);
    RunPlayer& player = *run_.Player();
    // This tick ends a unit's pause, so the pause is booked before the next unit. TogglePause
    // drops the flag, which keeps a pause broken off by the user from being booked.
    if (pauseTicking_) {
        pauseTicking_ = false;
        player.PauseTaken();
    }
    if (AskIfDue()) {
        return;
    }
    Follow(player.ShowNextUnit(false));
}

bool RunShow::AskIfDue() {
    if (!exercise_) {
        return false;
    }
    std::optional<ExerciseQuestion> question = exercise_->Due(run_.Player()->NextUnit());
    if (!question) {
        return false;
    }
    // The state must change before Ask, since Answered drops an answer that arrives in any other
    // state, even one given from inside the call.
    underBox_ = state_;
    state_ = State::Asking;
    host_.StopTicks();
    // The question is copied into the callback because the local one is gone by the time a later
    // answer arrives.
    exerciseHost_->Ask(
        *question, [this, q = *question](const ExerciseAnswer& answer) { Answered(q, answer); });
    return true;
}

void RunShow::Answered(const ExerciseQuestion& question, const ExerciseAnswer& answer) {
    if (state_ != State::Asking) {
        return;
    }
    // The time spent answering is no work: only what follows the answer counts.
    exercise_->SetNumbersShown(host_.ShowsWave());
    const ExerciseGrade grade = exercise_->Grade(question, answer);
    // Restored before going on, as StepForward returns at once unless the state is Paused.
    state_ = underBox_;
    exerciseHost_->Graded(question, grade);
    if (state_ == State::Playing) {
        // pauseTicking_ is false here, so the hold after a wrong answer is not booked as a unit's
        // pause and PaceChanged leaves it alone. The next tick asks any further question before
        // showing the unit.
        host_.TickAfter(grade.verdict == ExerciseGrade::Verdict::Wrong ? WrongAnswerHoldMs : 0);
    } else if (state_ == State::Paused) {
        // Asked by a step: the step goes on to its unit, after any other question due.
        StepForward();
    }
}

void RunShow::Follow(const RunPlayer::Follow& follow) {
    if (follow.end) {
        if (state_ == State::Playing) {
            Finish(RunPlayer::Ending::Finished);
        }
        // Stepped to the end while paused: the show ends once it is played on.
        return;
    }
    if (follow.box) {
        OpenFailureBox(follow);
        return;
    }
    // While paused no tick is requested; the next unit waits for a step or for play to resume.
    if (state_ == State::Playing) {
        pauseTicking_ = true;
        host_.TickAfter(follow.pauseMs);
    }
}

void RunShow::OpenFailureBox(const RunPlayer::Follow& follow) {
    // State and text are set before OpenBox, because a host that shows no boxes runs the callback
    // inside that call. The time spent there goes to boxes_, which WorkTime takes off the work.
    underBox_ = state_;
    state_ = State::BoxOpen;
    failureText_ = *follow.box;
    host_.StopTicks();
    const Clock::time_point opened = Clock::now();
    host_.OpenBox(*follow.box, follow.besideBoard, [this] { FailureBoxClosed(); });
    boxes_ += Clock::now() - opened;
}

void RunShow::FailureBoxClosed() {
    if (state_ != State::BoxOpen) {
        return;
    }
    state_ = underBox_;
    failureText_.clear();
    // A break-off asked for while the box was open is carried out now; otherwise the show resumes
    // only if it was playing.
    if (abortAfterBox_) {
        Finish(RunPlayer::Ending::Aborted);
    } else if (state_ == State::Playing) {
        host_.TickSoon();
    }
}

void RunShow::TogglePause() {
    if (state_ != State::Playing && state_ != State::Paused) {
        return;
    }
    WorkTime work(work_, boxes_);
    run_.Player()->TogglePause();
    // The rest of a running pause is dropped: on resuming, the next unit comes at once.
    pauseTicking_ = false;
    if (state_ == State::Playing) {
        state_ = State::Paused;
        host_.StopTicks();
    } else {
        state_ = State::Playing;
        host_.TickSoon();
    }
}

void RunShow::PaceChanged() {
    if (state_ != State::Playing || !pauseTicking_) {
        return;
    }
    // TickAfter replaces the tick already asked for. With no value returned, the old tick stands.
    if (const std::optional<int> ms = run_.Player()->PauseAtNewPace()) {
        host_.TickAfter(*ms);
    }
}

void RunShow::StepForward() {
    if (state_ != State::Paused) {
        return;
    }
    // Once the answer is in, Answered calls StepForward again, so one key press passes through
    // every question due and then shows its unit.
    if (AskIfDue()) {
        return;
    }
    WorkTime work(work_, boxes_);
    Follow(run_.Player()->ShowNextUnit(true));
}

void RunShow::ShownLayerChanged() {
    // Drawn for the user's key, not the run's work: no time counted.
    if (RunPlayer* player = Player()) {
        player->ShownLayerChanged();
    }
}

void RunShow::StepBack() {
    if (state_ != State::Paused) {
        return;
    }
    WorkTime work(work_, boxes_);
    run_.Player()->TakeBackOneUnit();
}

RunMoment RunShow::Moment() const {
    RunMoment moment;
    // Asks run_ directly, as the show's own Player() gives nullptr from the end on while the final
    // position is still needed here.
    const RunPlayer* player = const_cast<RoutingRun&>(run_).Player();
    if (player == nullptr) {
        moment.position.part = ShowPosition::Part::Start;
        return moment;
    }
    moment.position = player->Position();
    moment.waveStyle = run_.CurrentWaveStyle();
    if (showing()) {
        moment.waveRecord = player->WaveOnBoard();
    }
    return moment;
}

void RunShow::Abort() {
    if (state_ == State::BoxOpen) {
        abortAfterBox_ = true;
    } else if (state_ == State::Playing || state_ == State::Paused || state_ == State::Asking) {
        Finish(RunPlayer::Ending::Aborted);
    }
}

void RunShow::Close() {
    if (showing()) {
        Finish(RunPlayer::Ending::Closed);
    } else if (state_ == State::Reporting) {
        // Closing during the last boxes replaces the ending already noted, so the listener is told
        // Closed.
        ending_ = RunPlayer::Ending::Closed;
        host_.StopTicks();
        EndNow();
    }
}

void RunShow::Finish(RunPlayer::Ending ending) {
    // Has to come before state_ changes, as only Asking tells that a question is open.
    if (state_ == State::Asking) {
        exerciseHost_->Withdraw();
    }
    ending_ = ending;
    host_.StopTicks();
    state_ = State::Reporting;
    if (ending == RunPlayer::Ending::Finished) {
        painter_.ClearWave();
    }
    try {
        run_.End(ending);
    } catch (...) {
        // The listener is told of the end even when ending the run fails; the error then goes on
        // to the caller.
        EndNow();
        throw;
    }
    switch (ending) {
        case RunPlayer::Ending::Closed:
            EndNow();
            return;
        case RunPlayer::Ending::Aborted:
            // Broken off by the user: no stop picture, no times.
            painter_.ClearWave();
            ReportNext({RunAbortedMessage()});
            return;
        case RunPlayer::Ending::Finished:
            // The last unit is painted before the boxes come.
            reportDue_ = true;
            host_.TickSoon();
            return;
    }
}

void RunShow::Report() {
    const RunPlayer& player = *run_.Player();
    // Showing is counted, not measured: every step and ring shown stands for one full pause.
    times_.showingMs = player.CountedPausesMs();
    // No WorkTime runs in this handler, so the total is final. The cast drops fractions: 1999.6 ms
    // is reported as 1999.
    times_.workMs = std::chrono::duration_cast<std::chrono::milliseconds>(work_).count();
    std::vector<QString> texts{RunFinishedMessage(), WorkTimeReport(times_.workMs),
                               ShowingTimeReport(times_.showingMs)};
    if (exercise_) {
        texts.push_back(AnswerScoreText(exercise_->Total()));
    }
    ReportNext(std::move(texts));
}

void RunShow::ReportNext(std::vector<QString> texts) {
    if (texts.empty()) {
        EndNow();
        return;
    }
    const QString text = texts.front();
    texts.erase(texts.begin());
    // Each closed box opens the next with the texts that remain: three texts give three boxes, and
    // the empty list then ends the show.
    host_.OpenBox(text, false, [this, rest = std::move(texts)] { ReportNext(rest); });
}

void RunShow::EndNow() {
    if (state_ == State::Ended) {
        return;
    }
    // Set before the callback, so a call to EndNow from inside it returns at once and the listener
    // is told once.
    state_ = State::Ended;
    if (ended_) {
        ended_(ending_);
    }
}

}  // namespace wt
