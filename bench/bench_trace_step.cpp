// One trace step of a routing run without its pause, on the largest board (15 × 15, 15 nodes
// placed): the red segment, the node markers drawn again over it, the repaint and the event
// pump. That is the part of every step the user waits for besides the step's pause. The same for
// one ring of the wave view, and for the wave drawn anew when L turns to the other layer.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise (bench/measure_startup.py
// also runs it under Xvfb with QT_QPA_PLATFORM=xcb).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/exercise_view.h"
#include "app/main_window.h"
#include "app/presentation_view.h"
#include "app/workbench.h"
#include "core/board_routing.h"
#include "core/layered_board.h"
#include "core/record_figures.h"
#include "core/wave_router.h"
#include "drawing/colors.h"
#include "editor/placement.h"
#include "routing_run/record_painter.h"
#include "routing_run/run_player.h"
#include "routing_run/run_show.h"
#include "routing_run/wave_view.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_board.h"
#include "tests/support/window_parts.h"
#include "toolkit/application.h"
#include "toolkit/show_clock.h"
#include "toolkit/user_dialogs.h"

namespace {

using wt::GridPoint;

using wt::testing::LargeTestBoard;
using wt::testing::Parts;
constexpr int Side = LargeTestBoard::Side;
constexpr auto& NodeCells = LargeTestBoard::NodeCells;
constexpr auto& Connections = LargeTestBoard::Connections;

// The main window with the board set up as a user leaves it before routing, in a working folder
// of its own that holds the program's pictures. Message boxes are counted, not shown.
class PreparedWindow {
public:
    PreparedWindow() {
        if (!folder_.Ok() || !folder_.Enter()) {
            throw std::runtime_error("no working folder");
        }
        dialogs.SetMessageSink([this](const QString&, bool isError) {
            ++messages;
            errors += isError;
        });

        form = std::make_unique<wt::MainWindow>(dialogs, clock);
        form->ExitProcess = [] {};
        form->Bench().SetTracePauseMs(0);
        form->ShowAtStart();
        Parts(*form).boardWidthEdit->SetValue(Side);
        Parts(*form).boardHeightEdit->SetValue(Side);
        Parts(*form).nodeCountEdit->SetValue(static_cast<int>(std::size(NodeCells)));
        Parts(*form).placeNodeEdit->SetValue(1);
        const int c = form->CellPitch();
        for (GridPoint cell : NodeCells) {
            form->MoveCursorTo(cell.x * c, cell.y * c);
            form->PlaceNodeAtCursor();
        }
        if (!wt::AllNodesPlaced(form->Board().Nodes, form->NodeCount())) {
            throw std::runtime_error("the nodes were not placed");
        }
        for (auto [a, b] : Connections) {
            Parts(*form).connectionTable->SetCell(a, b, QStringLiteral("1"));
            form->ConnectionCellEdited(a, b);
        }
        clock.ProcessMessages();
    }

    // Presses "Начать трассировку" and lets the window's clock show the run to its end.
    void RouteToEnd() {
        form->StartRouting();
        while (form->IsRouting()) {
            clock.ProcessMessages();
        }
    }

    ~PreparedWindow() { form.reset(); }

    PreparedWindow(const PreparedWindow&) = delete;
    PreparedWindow& operator=(const PreparedWindow&) = delete;

    wt::UserDialogs dialogs;
    wt::ShowClock clock;
    std::unique_ptr<wt::MainWindow> form;
    int messages = 0;
    int errors = 0;

private:
    wt::testing::ProgramFolder folder_;
};

// The window's pace at 0, with the wave view off.
class NoPause : public wt::ShowPace {
public:
    int StepPauseMs() const override { return 0; }
    bool ShowsWave() const override { return false; }
};

// Records of steps along row 8 from left to right, over and over, through nodes 7 and 8 and
// across the traces.
std::vector<wt::RoutingRecord> RowSteps(int count) {
    wt::RoutingRecord record;
    record.outcome = wt::RouteOutcome::Routed;
    int x = 1;
    for (int k = 0; k < count; ++k) {
        record.steps.push_back({{x, 8}, {x + 1, 8}});
        x = x + 1 < Side ? x + 1 : 1;
    }
    return {record};
}

void BM_TraceStep(benchmark::State& state) {
    PreparedWindow window;
    wt::MainWindow& form = *window.form;
    // A whole run first, so that the steps below draw on a routing picture with its traces, for
    // all 15 nodes, as the steps of a run do.
    window.RouteToEnd();
    if (window.errors != 0) {
        state.SkipWithError("the routing run before the steps failed");
        return;
    }
    wt::RecordPainter painter(*Parts(form).schemeLayer,
                              {Parts(form).waveLayer, Parts(form).waveMarksLayer}, form.Board(),
                              form.NodeCount(), wt::MarkerRedrawing::Every);
    painter.DrawRoutingGrid(Side, Side);
    const std::vector<wt::RoutingRecord> records = RowSteps(1 << 16);
    NoPause pace;
    wt::RunPlayer player(painter, records, pace);
    // The player keeps what each step changed, so that it can be taken back: the measure
    // includes it, as every step of a run in the window does, and the event pump that paints it.
    int64_t steps = 0;
    for (auto _ : state) {
        if (player.ShowNextUnit(false).end) {
            state.SkipWithError("ran out of steps");
            break;
        }
        form.Bench().Clock().ProcessMessages();
        ++steps;
    }
    if (player.StepsShown() != steps) {
        state.SkipWithError("not every step was shown");
    }
    const int c = form.CellPitch();
    const QImage& picture = Parts(form).schemeLayer->Picture();
    // Between crossings (5, 8) and (6, 8), away from every node marker: the fifth step, which a
    // first run of a single iteration does not reach.
    if (steps >= 5 && (picture.pixel(5 * c + c / 2, 8 * c) | 0xFF000000u) != wt::TraceColour) {
        state.SkipWithError("the steps drew no red segment");
    }
    state.counters["history_bytes_per_step"] = static_cast<double>(player.HistoryBytes()) /
                                               static_cast<double>(std::max<int64_t>(steps, 1));
    state.SetItemsProcessed(steps);
}
BENCHMARK(BM_TraceStep)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A step taken back: the pixels it changed put back on the layer, the repaint and the pump.
void BM_StepBack(benchmark::State& state) {
    PreparedWindow window;
    wt::MainWindow& form = *window.form;
    window.RouteToEnd();
    wt::RecordPainter painter(*Parts(form).schemeLayer,
                              {Parts(form).waveLayer, Parts(form).waveMarksLayer}, form.Board(),
                              form.NodeCount(), wt::MarkerRedrawing::Every);
    painter.DrawRoutingGrid(Side, Side);
    constexpr int Steps = 512;
    const std::vector<wt::RoutingRecord> records = RowSteps(Steps);
    NoPause pace;
    wt::RunPlayer player(painter, records, pace);
    for (int k = 0; k < Steps; ++k) {
        player.ShowOneUnit();
    }
    for (auto _ : state) {
        if (!player.TakeBackOneUnit()) {
            // All taken back: show them again, outside the measure.
            state.PauseTiming();
            for (int k = 0; k < Steps; ++k) {
                player.ShowOneUnit();
            }
            state.ResumeTiming();
            continue;
        }
        form.Bench().Clock().ProcessMessages();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_StepBack)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The right answer to a question of "Проверь себя", from the run's records.
wt::ExerciseAnswer RightAnswer(const std::vector<wt::RoutingRecord>& records,
                               const wt::ExerciseQuestion& question) {
    const wt::RoutingRecord& record = records[question.record];
    switch (question.kind) {
        case wt::ExerciseQuestion::Kind::Connects:
            return {.yes = record.Routed()};
        case wt::ExerciseQuestion::Kind::RingNumber:
            return {.number = record.wave.Label(question.ring)};
        case wt::ExerciseQuestion::Kind::TraceStep:
            return {.crossing = record.steps[static_cast<size_t>(question.step)].to};
    }
    return {};
}

bool SamePosition(const wt::ShowPosition& a, const wt::ShowPosition& b) {
    return a.record == b.record && a.part == b.part && a.shown == b.shown;
}

// "Проверь себя" on the largest board (15 x 15, 15 nodes, its connections), the wave view on:
// from a right answer to what the show does next, the next unit shown or the next question
// asked, through the window's clock and event pump. The answer goes in as the panel or a click
// gives it.
void BM_AnswerToNextUnit(benchmark::State& state) {
    PreparedWindow window;
    wt::MainWindow& form = *window.form;
    form.Bench().SetWaveShown(true);
    form.Exercises->SetOn(true);
    for (auto _ : state) {
        state.PauseTiming();
        while (form.Exercises->OpenQuestion() == nullptr) {
            if (!form.IsRouting()) {
                form.StartRouting();
            }
            form.Bench().Clock().ProcessMessages();
        }
        const wt::ExerciseQuestion question = *form.Exercises->OpenQuestion();
        const wt::ExerciseAnswer answer = RightAnswer(form.CurrentShow()->Records(), question);
        const wt::ShowPosition before = form.CurrentPlayer()->Position();
        state.ResumeTiming();
        switch (question.kind) {
            case wt::ExerciseQuestion::Kind::Connects:
            case wt::ExerciseQuestion::Kind::RingNumber:
                // What the panel's buttons and field call.
                if (question.kind == wt::ExerciseQuestion::Kind::Connects) {
                    form.Exercises->Panel().OnYesNo(answer.yes);
                } else {
                    form.Exercises->Panel().OnNumber(answer.number);
                }
                break;
            case wt::ExerciseQuestion::Kind::TraceStep:
                form.Exercises->AnswerCrossing(answer.crossing);
                break;
        }
        while (form.IsRouting() && form.Exercises->OpenQuestion() == nullptr &&
               form.CurrentPlayer() != nullptr &&
               SamePosition(form.CurrentPlayer()->Position(), before)) {
            form.Bench().Clock().ProcessMessages();
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    if (window.errors != 0) {
        state.SkipWithError("a run with questions failed");
    }
}
BENCHMARK(BM_AnswerToNextUnit)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

// A wave from the middle crossing of the largest board to its top left corner.
wt::RoutingRecord MiddleToCorner() {
    wt::WaveRouter router;
    wt::NodeSlots ends{};
    ends[0] = GridPoint{8, 8};
    ends[1] = GridPoint{1, 1};
    router.PrepareGrids(Side, Side, ends, 2);
    return router.RouteConnection(0, 1);
}

// The view as a run starts it: every node of the board in sight around the wave.
void StartWave(wt::WaveView& view, const wt::RoutingRecord& record, const wt::MainWindow& form) {
    wt::WaveObstacles obstacles;
    for (int k = 0; k < static_cast<int>(std::size(NodeCells)); ++k) {
        obstacles.nodes.push_back({k, NodeCells[static_cast<size_t>(k)]});
    }
    view.Start(record, obstacles, record.wave.Count(), form.CellPitch());
}

// One ring of the wave view without its pause, on the largest board (15 x 15): the tint and the
// number on its plate of every crossing of the ring, the repaint of the layers and the event
// pump. The ring is the largest one a 15 x 15 board has, the 7th around its middle crossing (28
// crossings), drawn over the routing picture of a whole run with every node's marker in sight.
void BM_WaveRing(benchmark::State& state) {
    PreparedWindow window;
    wt::MainWindow& form = *window.form;
    window.RouteToEnd();
    if (window.errors != 0) {
        state.SkipWithError("the routing run before the rings failed");
        return;
    }
    const wt::RoutingRecord record = MiddleToCorner();
    wt::WaveView view(*Parts(form).waveLayer, *Parts(form).waveMarksLayer);
    StartWave(view, record, form);
    constexpr int Ring = 7;
    const auto crossings = static_cast<int64_t>(view.Ring(Ring).size());
    if (crossings != 28) {
        state.SkipWithError("the 7th ring around the middle does not have 28 crossings");
        return;
    }
    for (auto _ : state) {
        view.DrawRing(Ring, form.CellPitch());
        form.Bench().Clock().ProcessMessages();
    }
    // A crossing of the ring, (8, 1), away from its digits: the ring's tint.
    const int c = form.CellPitch();
    const QRgb corner = Parts(form).waveLayer->Picture().pixel(8 * c - c / 2 + 1, c - c / 2 + 1);
    if ((corner | 0xFF000000u) != wt::WaveTint(Ring, view.RingCount())) {
        state.SkipWithError("the ring was not drawn");
    }
    state.counters["crossings"] = static_cast<double>(crossings);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_WaveRing)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Pauses the show and steps it on to the middle of a wave half-way through the run: at least 5
// rings shown, the traces before it standing. The player, or nullptr when the run ended first.
const wt::RunPlayer* PauseMidWave(wt::MainWindow& form, wt::RunShow& show) {
    show.TogglePause();
    const size_t half = show.Records().size() / 2;
    for (int units = 0; units < 100000; ++units) {
        const wt::RunPlayer* player = show.Player();
        if (player == nullptr) {
            break;
        }
        const wt::ShowPosition at = player->Position();
        if (at.record >= half && at.part == wt::ShowPosition::Part::Wave && at.shown >= 5) {
            break;
        }
        show.StepForward();
        form.Bench().Clock().ProcessMessages();
    }
    const wt::RunPlayer* player = show.Player();
    return player != nullptr && player->Position().part == wt::ShowPosition::Part::Wave ? player
                                                                                        : nullptr;
}

// Starts the window's run and pauses it mid-wave (PauseMidWave), `show` the run's show; the player,
// or nullptr with the benchmark skipped and the reason given.
const wt::RunPlayer* StartPausedMidWave(wt::MainWindow& form, benchmark::State& state,
                                        wt::RunShow*& show) {
    form.StartRouting();
    show = form.CurrentShow();
    if (show == nullptr) {
        state.SkipWithError("the run did not start");
        return nullptr;
    }
    const wt::RunPlayer* player = PauseMidWave(form, *show);
    if (player == nullptr) {
        state.SkipWithError("the show did not stop mid-wave");
    }
    return player;
}

// The presentation view at 1920 x 1080 on the largest board, mid-wave: a 15 x 15 board routed
// with the wave view on, the show paused and stepped on to the middle of a wave half-way through
// the run (at least 5 rings shown, the traces before it standing), and one frame of the view
// drawn by the board's painter from the board and the run. With 1, the failure's box is open in
// the view, over its strip.
void BM_PresentationFrame(benchmark::State& state) {
    PreparedWindow window;
    wt::MainWindow& form = *window.form;
    form.Bench().SetWaveShown(true);
    wt::RunShow* show = nullptr;
    const wt::RunPlayer* player = StartPausedMidWave(form, state, show);
    if (player == nullptr) {
        return;
    }
    wt::PresentationView view(form.Bench(), form, *form.ContextMenu, form, form.Exercises);
    view.resize(1920, 1080);
    if (state.range(0) == 1) {
        form.Bench().Dialogs().SetMessageSink(nullptr);
        view.OpenBox(wt::UnroutableMessage(0, 2) + QStringLiteral("\n") +
                         wt::FailureReasonText(wt::FailureReason::WalledOff, 2),
                     nullptr);
    }
    QPixmap frame(view.size());
    for (auto _ : state) {
        view.render(&frame);
    }
    if (view.Scale() < 2.3) {
        state.SkipWithError("the board is not drawn at the screen's height");
    }
    state.counters["scale"] = view.Scale();
    state.counters["rings"] = player->Position().shown;
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    show->Close();
}
BENCHMARK(BM_PresentationFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The pace of a show with the wave view on and a layer shown that the benchmark turns.
class LayerPace : public wt::ShowPace {
public:
    int StepPauseMs() const override { return 0; }
    bool ShowsWave() const override { return true; }
    int ShownLayer() const override { return layer; }
    int layer = 1;
};

// The key L in the middle of a wave: a 15 x 15 board of two layers, layer 2 costing 2 a crossing,
// corner to corner by the wave with costs, the show stopped half-way through its rings, and the
// wave layers drawn anew for the other layer (with the watches that keep the step back taken
// again), on the 400-pixel layers, with no window.
void BM_ShownLayerTurnedMidWave(benchmark::State& state) {
    constexpr int Side = 15;
    wt::BoardToRoute board;
    board.width = Side;
    board.height = Side;
    board.layers = 2;
    board.viaPenalty = 1;
    board.nodeCount = 2;
    board.nodes[0] = wt::GridPoint{1, 1};
    board.nodes[1] = wt::GridPoint{Side, Side};
    board.wanted = {{0, 1}};
    wt::LayeredBoard costs = wt::LayeredBoard::Plain(Side, Side, 2);
    for (int y = 1; y <= Side; ++y) {
        for (int x = 1; x <= Side; ++x) {
            costs.SetCost(wt::LayerPoint{2, {x, y}}, 2);
        }
    }
    board.costs = costs.costs;
    const wt::LayeredBoard layered = wt::LayeredBoardOf(board);
    const std::vector<wt::RoutingRecord> records = wt::RouteBoard(
        board, wt::RoutingChoice{wt::RoutingMethod::CostWave, wt::RoutingOrder::AsInTable, false});
    wt::BoardModel model;
    model.Nodes = board.nodes;
    model.SetSize(Side, Side);
    wt::PictureLayer scheme, area, marks;
    wt::RecordPainter painter(scheme, wt::WaveLayers{&area, &marks}, model, 2,
                              wt::MarkerRedrawing::Every);
    painter.DrawRoutingGrid(Side, Side);
    painter.SetWaveStyle(wt::WaveStyle{wt::WaveLabelling::Costs, 1, &layered});
    LayerPace pace;
    wt::RunPlayer player(painter, records, pace);
    const int rings = wt::ShownRingCount(records[0]);
    for (int k = 0; k < rings / 2; ++k) {
        player.ShowOneUnit();
    }
    if (player.Position().part != wt::ShowPosition::Part::Wave) {
        state.SkipWithError("the show is not in the middle of the wave");
        return;
    }
    int64_t crossings = 0;
    for (int k = 1; k <= rings / 2; ++k) {
        crossings += static_cast<int64_t>(records[0].wave.Ring(k).size());
    }
    for (auto _ : state) {
        pace.layer = 3 - pace.layer;
        player.ShownLayerChanged();
    }
    state.counters["rings"] = rings / 2;
    state.counters["crossings"] = static_cast<double>(crossings);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_ShownLayerTurnedMidWave)->Unit(benchmark::kMicrosecond)->UseRealTime();
// The same view with the board made two layers, both side by side: the largest board, crossings
// costing 2 to 9 on both layers (a different pattern on each) and a wall across layer 1, bend
// penalty 1 and via penalty 2, routed by the wave with costs with the wave view on and paused
// mid-wave half-way through the run; one frame draws both boards, each from its own layer's scene.
void BM_PresentationTwoLayersFrame(benchmark::State& state) {
    PreparedWindow window;
    wt::MainWindow& form = *window.form;
    wt::Workbench& bench = form.Bench();
    bench.EditLayersAndPenalties({2, 1, 2});
    const int stroke = bench.NewStroke();
    for (int x = 1; x <= Side; ++x) {
        for (int y = 1; y <= Side; ++y) {
            const bool node = std::find(std::begin(NodeCells), std::end(NodeCells),
                                        GridPoint{x, y}) != std::end(NodeCells);
            if (node) {
                continue;
            }
            if ((x + 2 * y) % 5 == 0) {
                bench.EditCrossingCost(stroke, 1, {x, y}, 2 + (x * y) % 8);
            }
            if ((2 * x + y) % 4 == 0) {
                bench.EditCrossingCost(stroke, 2, {x, y}, 2 + (x + y) % 8);
            }
            if (x == 8 && y > 3 && y < 12) {
                bench.EditCrossingCost(stroke, 1, {x, y}, wt::BlockedCrossing);
            }
        }
    }
    wt::RoutingChoice choice = bench.Choice();
    choice.method = wt::RoutingMethod::CostWave;
    bench.SetChoice(choice);
    bench.SetWaveShown(true);
    wt::RunShow* show = nullptr;
    const wt::RunPlayer* player = StartPausedMidWave(form, state, show);
    if (player == nullptr) {
        return;
    }
    wt::PresentationView view(form.Bench(), form, *form.ContextMenu, form, form.Exercises);
    view.resize(1920, 1080);
    if (view.Boards().size() != 2) {
        state.SkipWithError("the layers are not drawn side by side");
        return;
    }
    QPixmap frame(view.size());
    for (auto _ : state) {
        view.render(&frame);
    }
    state.counters["scale"] = view.Boards().front().board.scale;
    state.counters["rings"] = player->Position().shown;
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    show->Close();
}
BENCHMARK(BM_PresentationTwoLayersFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
