#include "app/window_run.h"

#include "app/main_window.h"

namespace wt {

WindowRun::WindowRun(MainWindow& form, int nodeCount)
    : form_(form),
      painter_(*form.schemeLayer, WaveLayers{form.waveLayer, form.waveMarksLayer}, form.Board,
               nodeCount, MarkerRedrawing::Every),
      timer_([this] { show_.Tick(); }, this),
      show_(painter_, *this, RunPictures{.save = [&form](const QImage&, const QString& path) {
                form.schemeLayer->SaveToFile(path);
            }}) {}

void WindowRun::OpenBox(const QString& text, bool besideBoard, std::function<void()> closed) {
    std::optional<QRect> keepClear;
    if (besideBoard) {
        const QWidget& board = *form_.boardPanel;
        keepClear = QRect(board.mapToGlobal(QPoint(0, 0)), board.size());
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
