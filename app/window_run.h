#pragma once

#include <QObject>

#include "routing_run/run_show.h"
#include "toolkit/application.h"

namespace wt {

class MainWindow;

// A routing run in the main window: its painter on the window's layers, its show, and the
// window's clock and boxes as the show's host. The pace and the wave view's switch are the
// window's, read whenever the show asks.
class WindowRun : public QObject, public ShowHost {
public:
    WindowRun(MainWindow& form, int nodeCount);

    RunShow& Show() { return show_; }
    const RunShow& Show() const { return show_; }

    void TickAfter(int milliseconds) override { timer_.TickAfter(milliseconds); }
    void TickSoon() override { timer_.TickSoon(); }
    void StopTicks() override { timer_.Stop(); }
    // Beside the board's panel, over the left panel where it fits.
    void OpenBox(const QString& text, bool besideBoard, std::function<void()> closed) override;
    int StepPauseMs() const override;
    bool ShowsWave() const override;

private:
    MainWindow& form_;
    RecordPainter painter_;
    ShowTimer timer_;
    RunShow show_;
};

}  // namespace wt
