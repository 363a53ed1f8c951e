#pragma once

#include <QObject>
#include <QPointer>

#include "routing_run/run_show.h"
#include "toolkit/image_layer.h"
#include "toolkit/show_clock.h"

namespace wt {

class PresentationView;
class Workbench;

// A routing run in the main window: its painter on the window's layers, its show, and the
// window's clock and boxes as the show's host. The pace and the wave view's switch are the
// workbench's, read whenever the show asks.
class WindowRun : public QObject, public ShowHost {
public:
    // Draws on the scheme and the wave layers; boxes beside the board keep `board` in sight, and
    // open in the presentation view while it is shown.
    WindowRun(Workbench& bench, ImageLayer& scheme, WaveLayers wave, const QWidget& board,
              int nodeCount, const QPointer<PresentationView>& presentation);

    RunShow& Show() { return show_; }
    const RunShow& Show() const { return show_; }

    void TickAfter(int milliseconds) override { timer_.TickAfter(milliseconds); }
    void TickSoon() override { timer_.TickSoon(); }
    void StopTicks() override { timer_.Stop(); }
    // Beside the board's panel, over the left panel where it fits.
    void OpenBox(const QString& text, bool besideBoard, std::function<void()> closed) override;
    int StepPauseMs() const override;
    bool ShowsWave() const override;
    int ShownLayer() const override;

private:
    Workbench& bench_;
    const QWidget& board_;
    const QPointer<PresentationView>& presentation_;
    RecordPainter painter_;
    ShowTimer timer_;
    RunShow show_;
};

}  // namespace wt
