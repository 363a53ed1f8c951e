// The player with no window: stepping back and on again.
#include <gtest/gtest.h>

#include <QThread>
#include <chrono>
#include <functional>
#include <tuple>
#include <vector>

#include "board_view/board_view.h"
#include "core/board_routing.h"
#include "drawing/colors.h"
#include "drawing/picture_layer.h"
#include "routing_run/record_painter.h"
#include "routing_run/run_player.h"

namespace wt::testing {
namespace {

using Clock = std::chrono::steady_clock;

// A 5 x 5 board with two connections, 1-2 along the top row and 3-4 along the bottom one, shown
// with the wave view on a painter of its own.
class SteppedShow {
public:
    SteppedShow() {
        BoardToRoute board;
        board.width = 5;
        board.height = 5;
        board.nodeCount = 4;
        board.nodes[0] = GridPoint{1, 1};
        board.nodes[1] = GridPoint{5, 1};
        board.nodes[2] = GridPoint{1, 5};
        board.nodes[3] = GridPoint{5, 5};
        board.wanted = {{0, 1}, {2, 3}};
        records = RouteBoard(board, RoutingChoice{});
        model.Nodes = board.nodes;
        model.SetSize(board.width, board.height);
        painter.DrawRoutingGrid(board.width, board.height);
    }

    // The three layers the show draws on, as they stand; a layer with no picture yet reads as
    // white, as the window shows it.
    std::vector<QImage> Layers() const {
        const auto pixels = [](const PictureLayer& layer) {
            QImage white(LayerSide, LayerSide, QImage::Format_ARGB32);
            white.fill(Qt::white);
            return layer.Picture().isNull()
                       ? white
                       : layer.Picture().convertToFormat(QImage::Format_ARGB32);
        };
        return {pixels(scheme), pixels(area), pixels(marks)};
    }

    class WaveHost : public ShowPace {
    public:
        int StepPauseMs() const override { return 0; }
        bool ShowsWave() const override { return true; }
    };

    std::vector<RoutingRecord> records;
    PictureLayer scheme, area, marks;
    BoardModel model;
    RecordPainter painter{scheme, WaveLayers{&area, &marks}, model, 4, MarkerRedrawing::Every};
    WaveHost host;
    RunPlayer player{painter, records, host};
};

// Stepping back and forward again, across rings, trace steps and the start of the next
// connection, gives the board exactly as showing straight on gave it: the tints, the numbers
// and the red frames the trace steps put on them.
TEST(RunPlayerTest, SteppingBackAndOnAgainShowsWhatShowingStraightOnShowed) {
    SteppedShow straight;
    std::vector<std::vector<QImage>> shown{straight.Layers()};
    while (straight.player.ShowOneUnit()) {
        shown.push_back(straight.Layers());
    }
    ASSERT_GT(shown.size(), 10u);

    for (size_t back = 1; back <= 3; ++back) {
        SteppedShow stepped;
        for (size_t k = 1; k < shown.size(); ++k) {
            ASSERT_TRUE(stepped.player.ShowOneUnit());
            const size_t steps = std::min(back, k);
            for (size_t i = 0; i < steps; ++i) {
                ASSERT_TRUE(stepped.player.TakeBackOneUnit());
            }
            EXPECT_TRUE(stepped.Layers() == shown[k - steps]) << "unit " << k << ", back " << steps;
            for (size_t i = 0; i < steps; ++i) {
                ASSERT_TRUE(stepped.player.ShowOneUnit());
            }
            ASSERT_TRUE(stepped.Layers() == shown[k]) << "unit " << k << ", back and on " << steps;
        }
    }
}

// The unit announced before each one is shown: 1-2 along the top row shows its three rings (the
// fourth is node 2's), then its four trace steps, then 3-4 the same way.
TEST(RunPlayerTest, AnnouncesEachUnitBeforeItIsShown) {
    SteppedShow show;
    using Kind = RunPlayer::Upcoming::Kind;
    std::vector<std::tuple<Kind, size_t, int>> announced;
    for (RunPlayer::Upcoming next = show.player.NextUnit(); next.kind != Kind::End;
         next = show.player.NextUnit()) {
        announced.emplace_back(next.kind, next.record, next.index);
        ASSERT_TRUE(show.player.ShowOneUnit());
        ASSERT_LT(announced.size(), 100u);
    }
    std::vector<std::tuple<Kind, size_t, int>> expected;
    for (size_t record = 0; record < 2; ++record) {
        for (int ring = 1; ring <= 3; ++ring) {
            expected.emplace_back(Kind::Ring, record, ring);
        }
        for (int step = 0; step < 4; ++step) {
            expected.emplace_back(Kind::Step, record, step);
        }
    }
    EXPECT_EQ(announced, expected);
    EXPECT_FALSE(show.player.ShowOneUnit());
}

// A trace of a two-layer board shown step by step, as a run shows it: the second layer's steps
// green, the via a dark ring with a white hole that stays over the line drawn after it; drawn anew
// from the records, the same.
TEST(RecordPainterTest, ShowsTheSecondLayerInItsColourAndAViaAsARing) {
    PictureLayer scheme;
    PictureLayer area;
    PictureLayer marks;
    BoardModel model;
    model.SetSize(3, 3);
    RecordPainter painter{scheme, WaveLayers{&area, &marks}, model, 0, MarkerRedrawing::Every};
    const int c = CellPitchOf(model);
    const std::vector<TraceStep> steps{TraceStep{{1, 1}, {2, 1}, 1, 1},
                                       TraceStep{{2, 1}, {2, 1}, 1, 2},
                                       TraceStep{{2, 1}, {2, 3}, 2, 2}};
    RoutingRecord record;
    record.source = {1, 1};
    record.target = {2, 3};
    record.steps = steps;
    record.outcome = RouteOutcome::Routed;
    const auto expectLayers = [&] {
        const QImage& picture = scheme.Picture();
        EXPECT_EQ(picture.pixel(c + c / 2, c), TraceColour);
        EXPECT_EQ(picture.pixel(2 * c, 2 * c + c / 2), SecondLayerTraceColour);
        EXPECT_EQ(picture.pixel(2 * c, c), PaperColour) << "the via's hole";
        EXPECT_LT(qGray(picture.pixel(2 * c, c + ViaRadius)), 64) << "the ring over the line";
    };
    painter.DrawRoutingGrid(3, 3);
    for (const TraceStep& step : steps) {
        painter.DrawStep(step);
    }
    expectLayers();
    painter.RedrawRouting({record}, 1);
    expectLayers();
}

// Two traces of a two-layer board crossing at (2, 2), shown step by step: the layer not shown
// faint, the layer shown over it at the crossing whichever is drawn first, and drawn anew from
// the records, the same.
struct CrossingRow {
    const char* name;
    int fadedLayer;
    bool firstLayerFirst;
    QRgb alongFirst;
    QRgb alongSecond;
    QRgb crossing;
};

void PrintTo(const CrossingRow& row, std::ostream* out) {
    *out << row.name;
}

class RecordPainterCrossingTest : public ::testing::TestWithParam<CrossingRow> {};

TEST_P(RecordPainterCrossingTest, TheLayerShownLiesOverTheFaintOne) {
    const CrossingRow& row = GetParam();
    PictureLayer scheme;
    PictureLayer area;
    PictureLayer marks;
    BoardModel model;
    model.SetSize(3, 3);
    RecordPainter painter{scheme, WaveLayers{&area, &marks}, model, 0, MarkerRedrawing::Every};
    painter.SetFadedLayer(row.fadedLayer);
    const int c = CellPitchOf(model);
    RoutingRecord first;
    first.pair = {1, 2};
    first.source = {1, 2};
    first.target = {3, 2};
    first.steps = {TraceStep{{1, 2}, {2, 2}, 1, 1}, TraceStep{{2, 2}, {3, 2}, 1, 1}};
    RoutingRecord second;
    second.pair = {3, 4};
    second.source = {2, 1};
    second.target = {2, 3};
    second.steps = {TraceStep{{2, 1}, {2, 2}, 2, 2}, TraceStep{{2, 2}, {2, 3}, 2, 2}};
    std::vector<RoutingRecord> records = {first, second};
    if (!row.firstLayerFirst) {
        std::swap(records[0], records[1]);
    }
    for (RoutingRecord& record : records) {
        record.outcome = RouteOutcome::Routed;
    }
    const auto expectColours = [&] {
        const QImage& picture = scheme.Picture();
        EXPECT_EQ(picture.pixel(c + c / 2, 2 * c), row.alongFirst);
        EXPECT_EQ(picture.pixel(2 * c, c + c / 2), row.alongSecond);
        EXPECT_EQ(picture.pixel(2 * c, 2 * c), row.crossing);
    };
    painter.DrawRoutingGrid(3, 3);
    for (const RoutingRecord& record : records) {
        for (const TraceStep& step : record.steps) {
            painter.DrawStep(step);
        }
    }
    expectColours();
    painter.RedrawRouting(records, records.size());
    expectColours();
}

INSTANTIATE_TEST_SUITE_P(
    Layers, RecordPainterCrossingTest,
    ::testing::Values(CrossingRow{"NoneFadedTheLaterOnTop", 0, true, TraceColour,
                                  SecondLayerTraceColour, SecondLayerTraceColour},
                      CrossingRow{"SecondFadedDrawnLater", 2, true, TraceColour,
                                  FaintSecondLayerTraceColour, TraceColour},
                      CrossingRow{"SecondFadedDrawnFirst", 2, false, TraceColour,
                                  FaintSecondLayerTraceColour, TraceColour},
                      CrossingRow{"FirstFadedDrawnLater", 1, false, FaintTraceColour,
                                  SecondLayerTraceColour, SecondLayerTraceColour}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wt::testing
