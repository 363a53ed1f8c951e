#pragma once

#include "routing_run/run_player.h"

namespace wt {

class MainWindow;

// The main window as the host of a routing run: the toolkit's event pump, pause and message boxes,
// and the window's pace and wave view switch, read whenever the run asks.
class WindowRunHost : public RunHost {
public:
    explicit WindowRunHost(const MainWindow& form) : form_(form) {}

    void Pump() override;
    void Pause(int milliseconds) override;
    void Message(const QString& text) override;
    // Beside the board's panel, over the left panel where it fits.
    void MessageBesideBoard(const QString& text) override;
    void WaitForInput() override;
    int StepPauseMs() const override;
    bool ShowsWave() const override;

private:
    const MainWindow& form_;
};

}  // namespace wt
