#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace wt {

class ShowTimer;

// Watches the pace of a show, for tests, with no real time passing: `pumped` is told of every
// ProcessMessages before it handles the events; with `paused`, a ShowTimer does not wait: its
// pause (0 and less included) is told to `paused`, and its tick comes at the next
// ProcessMessages, after the events; `waiting` is told of every WaitForInput and takes its place
// (nothing is waited for or handled).
struct PaceProbe {
    PaceProbe() = default;
    PaceProbe(std::function<void()> pumped, std::function<void(int milliseconds)> paused,
              std::function<void()> waiting = nullptr)
        : pumped(std::move(pumped)), paused(std::move(paused)), waiting(std::move(waiting)) {}

    std::function<void()> pumped;
    std::function<void(int milliseconds)> paused;
    std::function<void()> waiting;
};

// The clock the shows of one window run on, and the pump of its events: real time, or the
// pace probe a test sets. It outlives the timers made on it.
class ShowClock {
public:
    ShowClock() = default;
    ShowClock(const ShowClock&) = delete;
    ShowClock& operator=(const ShowClock&) = delete;

    // An empty probe waits in real time again.
    void SetPaceProbe(PaceProbe probe) { probe_ = std::move(probe); }

    // Handles every pending event and returns; under a pace probe, the timers that are due tick
    // then, each after telling the probe of its pause.
    void ProcessMessages();
    // Waits until there is an event (at most a tenth of a second), handles what is pending, and
    // returns.
    void WaitForInput();

private:
    friend class ShowTimer;
    void TickDue();

    PaceProbe probe_;
    std::vector<ShowTimer*> timers_;
};

// The clock of a show: one tick after a pause, or one as soon as events are handled, on the
// window's thread. Nothing blocks while it waits. The tick catches its own errors (for example
// UserDialogs::Guarded).
class ShowTimer : public QObject {
public:
    ShowTimer(ShowClock& clock, std::function<void()> onTick, QObject* parent = nullptr);
    ~ShowTimer() override;

    // The tick after a pause of `milliseconds` (less than 0 as 0).
    void TickAfter(int milliseconds);
    // The tick with no pause before it.
    void TickSoon();
    void Stop();
    bool Pending() const { return timer_.isActive() || due_; }

private:
    friend class ShowClock;
    void Tick();
    void Start(std::optional<int> pauseMs);

    ShowClock& clock_;
    std::function<void()> onTick_;
    QTimer timer_;
    // Under a pace probe: due at the next ProcessMessages, with the pause it stands for.
    bool due_ = false;
    std::optional<int> probePause_;
};

}  // namespace wt
