// The board's drawing mode on the largest board (15 x 15), a third of its crossings already given
// costs and walls: from a key to the board drawn again. Each iteration is one key as it reaches
// the focused board (a digit that changes the cost of the crossing under the marker), the edit it
// makes on the undo stack, the cost layer drawn anew, the title and the board's description, and
// the event pump that repaints the window. BM_DrawingDragStep is the same for one report of the
// pointer in a drag of walls across the board (one crossing further each time, the stroke one
// edit).
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "app/crossing_drawing.h"
#include "app/main_window.h"
#include "board_view/board_painter.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_parts.h"
#include "toolkit/show_clock.h"
#include "toolkit/user_dialogs.h"

namespace {

using wt::GridPoint;
using wt::testing::Parts;
constexpr int Side = wt::MaxBoardSide;

// The main window on a 15 x 15 board with drawing on, every third crossing given a cost or a
// wall, in a working folder of its own that holds the program's pictures.
class DrawingWindow {
public:
    DrawingWindow() {
        if (!folder_.Ok() || !folder_.Enter()) {
            throw std::runtime_error("no working folder");
        }
        dialogs.SetMessageSink([this](const QString&, bool) { ++messages; });
        form = std::make_unique<wt::MainWindow>(dialogs, clock);
        form->ExitProcess = [] {};
        form->ShowAtStart();
        Parts(*form).boardWidthEdit->SetValue(Side);
        Parts(*form).boardHeightEdit->SetValue(Side);
        for (int y = 1; y <= Side; ++y) {
            for (int x = 1; x <= Side; ++x) {
                if ((x + 2 * y) % 3 == 0) {
                    form->Bench().EditCrossingCost(form->Bench().NewStroke(), 1, {x, y},
                                                   (x * y) % 10);
                }
            }
        }
        form->Bench().SetDrawing(true);
        Panel().setFocus();
        clock.ProcessMessages();
    }
    ~DrawingWindow() { form.reset(); }
    DrawingWindow(const DrawingWindow&) = delete;
    DrawingWindow& operator=(const DrawingWindow&) = delete;

    QWidget& Panel() const { return *Parts(*form).boardPanel; }
    // A key as it reaches the focused board.
    void Press(int key) const {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&Panel(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(&Panel(), &release);
    }
    void Mouse(QEvent::Type type, GridPoint cell, Qt::MouseButton button,
               Qt::MouseButtons held) const {
        wt::ImageLayer& layer = *Parts(*form).cursorLayer;
        const QPointF at(cell.x * form->CellPitch(), cell.y * form->CellPitch());
        QMouseEvent event(type, at, layer.mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&layer, &event);
    }

    wt::UserDialogs dialogs;
    wt::ShowClock clock;
    std::unique_ptr<wt::MainWindow> form;
    int messages = 0;

private:
    wt::testing::ProgramFolder folder_;
};

// The middle of the top-left quarter of the crossing's cell on the cost layer: its shade.
QRgb CellShade(const wt::MainWindow& form, GridPoint at) {
    const int c = form.CellPitch();
    return Parts(form).costLayer->Picture().pixel(at.x * c - c / 4, at.y * c + c / 4) | 0xFF000000u;
}

void BM_DrawingKeyToBoardDrawn(benchmark::State& state) {
    DrawingWindow window;
    wt::MainWindow& form = *window.form;
    // The marker on the middle crossing, by the arrows.
    const GridPoint middle{(Side + 1) / 2, (Side + 1) / 2};
    window.Press(Qt::Key_Right);
    for (int k = 1; k < middle.x; ++k) {
        window.Press(Qt::Key_Right);
        window.Press(Qt::Key_Down);
    }
    if (form.Drawing->Marker() != middle) {
        state.SkipWithError("the marker is not on the middle crossing");
        return;
    }
    int cost = 2;
    for (auto _ : state) {
        window.Press(Qt::Key_0 + cost);
        window.clock.ProcessMessages();
        cost = cost == wt::MaxCrossingCost ? 2 : cost + 1;
    }
    const int last = form.Board().CrossingCost(1, middle);
    if (last < 2 || CellShade(form, middle) != wt::CostShade(last)) {
        state.SkipWithError("the key's cost is not on the cost layer");
    }
    if (window.messages != 0) {
        state.SkipWithError("a box came");
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_DrawingKeyToBoardDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawingDragStep(benchmark::State& state) {
    DrawingWindow window;
    wt::MainWindow& form = *window.form;
    // Along row 8 from left to right and back, a new stroke at each end.
    GridPoint at{1, 8};
    int dx = 1;
    window.Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    for (auto _ : state) {
        if (at.x + dx < 1 || at.x + dx > Side) {
            state.PauseTiming();
            window.Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
            window.Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
            dx = -dx;
            state.ResumeTiming();
        }
        at.x += dx;
        window.Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
        window.clock.ProcessMessages();
    }
    window.Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    const int cost = form.Board().CrossingCost(1, at);
    if (cost != wt::BlockedCrossing && cost != wt::MinCrossingCost) {
        state.SkipWithError("the drag drew neither walls nor took them off");
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_DrawingDragStep)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
