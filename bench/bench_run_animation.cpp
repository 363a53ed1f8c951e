// The largest run written as an animated GIF: 15 nodes on a 15 x 15 board, all 105 pairs, at the
// window's first pace, with and without the wave view, and with it at a board of 1200 pixels
// drawn by the board's painter (side 0: the window's own 400-pixel layers). Each iteration routes,
// plays every unit into a frame, gathers the palette and encodes the GIF in memory (writing it to
// the disk is left out). Counters: the file's size in MB, its frames, and the colours of its
// palette.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/connection_ordering.h"
#include "run_animation/run_animation.h"
#include "tests/support/test_board.h"

namespace {

using wt::testing::LargeTestBoard;

wt::RunBoard LargestRun() {
    wt::BoardModel model;
    model.Width = LargeTestBoard::Side;
    model.Height = LargeTestBoard::Side;
    model.NodeCount = static_cast<int>(LargeTestBoard::NodeCells.size());
    for (size_t k = 0; k < LargeTestBoard::NodeCells.size(); ++k) {
        model.Nodes[k] = LargeTestBoard::NodeCells[k];
    }
    wt::RunBoard input = wt::RunBoardOf(model, {});
    // Every pair of nodes ticked in the table.
    const int n = model.NodeCount;
    input.cell = [n](int column, int row) {
        const bool node = column >= 1 && column <= n && row >= 1 && row <= n;
        return std::string(node && column != row ? "1" : "0");
    };
    input.board.wanted = wt::WantedPairs(n, input.cell);
    return input;
}

void BM_LargestRunGif(benchmark::State& state) {
    const wt::RunBoard input = LargestRun();
    const wt::AnimationPace pace{wt::TraceStepPauseMs, state.range(0) != 0};
    const std::optional<int> side =
        state.range(1) != 0 ? std::optional<int>(static_cast<int>(state.range(1))) : std::nullopt;
    QByteArray gif;
    for (auto _ : state) {
        gif = wt::RunAnimationGif(input, pace, side);
        benchmark::DoNotOptimize(gif.data());
    }
    QBuffer buffer(&gif);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    state.counters["MB"] = static_cast<double>(gif.size()) / 1e6;
    state.counters["frames"] = reader.imageCount();
    // The global colour table's size, from the logical screen descriptor's packed byte.
    state.counters["palette"] = 1 << ((static_cast<unsigned char>(gif[10]) & 7) + 1);
}
BENCHMARK(BM_LargestRunGif)
    ->ArgNames({"wave", "side"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1200})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(false);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
