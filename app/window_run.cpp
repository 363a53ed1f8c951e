/*
 * Ties a run's show to the main window: the timer's ticks drive the show, which calls back here
 * for its message boxes, its pace and whether the wave is shown.
 */
#include "app/window_run.h"

#include "app/main_window.h"
#include "app/presentation_view.h"

namespace wt {

WindowRun::WindowRun(MainWindow& form, ImageLayer& scheme, WaveLayers wave, const QWidget& board,
                     int nodeCount)
    : form_(form),
      board_(board),
      painter_(scheme, wave, form.Board, nodeCount, MarkerRedrawing::Every),
      timer_(
          [this] {
              // The show moves before the form is told, so ShowMoved runs on the state the tick
              // left.
              show_.Tick();
              form_.ShowMoved();
          },
          this),
      show_(painter_, *this, RunPictures{.save = [&scheme](const QImage&, const QString& path) {
                // The layer is captured by reference, so it must outlive show_.
                scheme.SaveToFile(path);
            }}) {}

void WindowRun::OpenBox(const QString& text, bool besideBoard, std::function<void()> closed) {
    if (form_.Presentation && form_.Presentation->isVisible()) {
        // Full screen, the view shows the box itself, over its strip.
        form_.Presentation->OpenBox(text, std::move(closed));
        return;
    }
    std::optional<QRect> keepClear;
    if (besideBoard) {
        // The panel's rectangle in screen coordinates; without besideBoard, keepClear stays empty.
        keepClear = QRect(board_.mapToGlobal(QPoint(0, 0)), board_.size());
    }
    OpenMessage(text, keepClear, this, std::move(closed));
}

int WindowRun::StepPauseMs() const {
    return form_.TracePauseMs();
}

bool WindowRun::ShowsWave() const {
    return form_.WaveShown();
}

}  // namespace wt
