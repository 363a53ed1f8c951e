#include "app/window_run.h"

#include "app/main_window.h"
#include "app/presentation_view.h"

namespace wt {

WindowRun::WindowRun(MainWindow& mainWindow, ImageLayer& scheme, WaveLayers wave,
                     const QWidget& board, int nodeCount)
    : mainWindow_(mainWindow),
      board_(board),
      painter_(scheme, wave, mainWindow.Board, nodeCount, MarkerRedrawing::Every),
      timer_(
          [this] {
              show_.Tick();
              mainWindow_.ShowMoved();
          },
          this),
      show_(painter_, *this, RunPictures{.save = [&scheme](const QImage&, const QString& path) {
                scheme.SaveToFile(path);
            }}) {}

void WindowRun::OpenBox(const QString& text, bool besideBoard, std::function<void()> closed) {
    if (mainWindow_.Presentation && mainWindow_.Presentation->isVisible()) {
        // Full screen, the view shows the box itself, over its strip.
        mainWindow_.Presentation->OpenBox(text, std::move(closed));
        return;
    }
    std::optional<QRect> keepClear;
    if (besideBoard) {
        keepClear = QRect(board_.mapToGlobal(QPoint(0, 0)), board_.size());
    }
    OpenMessage(text, keepClear, this, std::move(closed));
}

int WindowRun::StepPauseMs() const {
    return mainWindow_.TracePauseMs();
}

bool WindowRun::ShowsWave() const {
    return mainWindow_.WaveShown();
}

}  // namespace wt
