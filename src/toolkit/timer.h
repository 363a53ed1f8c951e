#pragma once

#include <QObject>
#include <QTimer>

namespace wt {

// A timer that ticks every Interval milliseconds while it is enabled; ticks come only while
// events are dispatched.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);

    int Interval() const { return timer_.interval(); }
    void SetInterval(int milliseconds) { timer_.setInterval(milliseconds); }
    bool Enabled() const { return timer_.isActive(); }
    void SetEnabled(bool on);

signals:
    // Its handlers catch their own errors (Guarded).
    void Ticked();

private:
    QTimer timer_;
};

}  // namespace wt
