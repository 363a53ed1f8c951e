/*
 * Joins a run's show to the main window: clock ticks move the show, which draws through the
 * painter and turns back to this object, as its host, for boxes, pace, wave and layer. The last
 * three are read from the bench at each call, so nothing is copied that could go stale during a
 * run.
 */
#include "app/window_run.h"

#include "app/presentation_view.h"
#include "app/workbench.h"
#include "board_view/board_view.h"

namespace wt {

WindowRun::WindowRun(Workbench& bench, ImageLayer& scheme, WaveLayers wave, const QWidget& board,
                     int nodeCount, const QPointer<PresentationView>& presentation)
    : bench_(bench),
      board_(board),
      presentation_(presentation),
      painter_(scheme, wave, bench.Board(), nodeCount, MarkerRedrawing::Every),
      timer_(bench.Clock(), bench.Dialogs().Guarded([this] {
          // show_ is constructed after timer_, so this callback must not run before the
          // constructor is through.
          show_.Tick();
          bench_.NoteShowMoved();
      }),
             this),
      show_(painter_, *this, RunPictures{.save = [&scheme](const QImage&, const QString& path) {
                // The image passed in is ignored: the scheme layer saves its own picture.
                scheme.SaveToFile(path);
            }}) {
    // The traces of the layer not shown are drawn faint, from the step after a switch on.
    const auto fade = [this] {
        painter_.SetFadedLayer(FadedLayerOf(bench_.Board().Layers, bench_.ShownLayer()));
    };
    // Called once by hand, since the signals tell only of later changes.
    fade();
    connect(&bench_, &Workbench::ShownLayerChanged, this, fade);
    connect(&bench_, &Workbench::BoardChanged, this, fade);
}

void WindowRun::OpenBox(const QString& text, bool besideBoard, std::function<void()> closed) {
    // The pointer is a reference to the caller's, so a view opened or destroyed during the run is
    // noticed here.
    if (presentation_ && presentation_->isVisible()) {
        // Full screen, the view shows the box itself, over its strip.
        presentation_->OpenBox(text, std::move(closed));
        return;
    }
    std::optional<QRect> keepClear;
    if (besideBoard) {
        keepClear = QRect(board_.mapToGlobal(QPoint(0, 0)), board_.size());
    }
    bench_.Dialogs().OpenMessage(text, keepClear, this, std::move(closed));
}

int WindowRun::StepPauseMs() const {
    return bench_.TracePauseMs();
}

bool WindowRun::ShowsWave() const {
    return bench_.WaveShown();
}

int WindowRun::ShownLayer() const {
    return bench_.ShownLayer();
}

}  // namespace wt
