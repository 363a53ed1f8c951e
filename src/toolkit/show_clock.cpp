#include "toolkit/show_clock.h"

#include <QCoreApplication>
#include <algorithm>

namespace wt {

void ShowClock::ProcessMessages() {
    if (probe_.pumped) {
        probe_.pumped();
    }
    // Posted events first (repaints of what was just drawn among them), then everything else
    // that is pending: input, timer ticks, and the events those posted.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    TickDue();
}

void ShowClock::WaitForInput() {
    if (probe_.waiting) {
        probe_.waiting();
        return;
    }
    // Whatever comes first: an event, or the tick that keeps a waiting loop from sleeping for
    // good when the event it waits for was handled elsewhere.
    QTimer tick;
    tick.setSingleShot(true);
    tick.start(100);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void ShowClock::TickDue() {
    // A tick may start, stop or delete timers: each is looked up again before it ticks.
    const std::vector<ShowTimer*> timers = timers_;
    for (ShowTimer* timer : timers) {
        if (std::find(timers_.begin(), timers_.end(), timer) == timers_.end() || !timer->due_) {
            continue;
        }
        const std::optional<int> pause = std::exchange(timer->probePause_, std::nullopt);
        timer->due_ = false;
        if (pause && probe_.paused) {
            probe_.paused(*pause);
        }
        timer->Tick();
    }
}

ShowTimer::ShowTimer(ShowClock& clock, std::function<void()> onTick, QObject* parent)
    : QObject(parent), clock_(clock), onTick_(std::move(onTick)) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    clock_.timers_.push_back(this);
}

ShowTimer::~ShowTimer() {
    std::erase(clock_.timers_, this);
}

void ShowTimer::TickAfter(int milliseconds) {
    Start(std::max(0, milliseconds));
}

void ShowTimer::TickSoon() {
    Start(std::nullopt);
}

void ShowTimer::Start(std::optional<int> pauseMs) {
    Stop();
    if (clock_.probe_.paused) {
        due_ = true;
        probePause_ = pauseMs;
        return;
    }
    timer_.start(pauseMs.value_or(0));
}

void ShowTimer::Stop() {
    timer_.stop();
    due_ = false;
    probePause_.reset();
}

void ShowTimer::Tick() {
    due_ = false;
    if (onTick_) {
        onTick_();
    }
}

}  // namespace wt
