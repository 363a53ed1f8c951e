#include "toolkit/timer.h"

namespace wt {

Timer::Timer(QObject* parent) : QObject(parent) {
    timer_.setInterval(1000);
    // Ticks that fall due while no events are handled come as one.
    connect(&timer_, &QTimer::timeout, this, &Timer::Ticked);
}

void Timer::SetEnabled(bool on) {
    // Enabling a running timer does not restart its interval.
    if (on == timer_.isActive()) {
        return;
    }
    if (on) {
        timer_.start();
    } else {
        timer_.stop();
    }
}

}  // namespace wt
