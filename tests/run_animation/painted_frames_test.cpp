// A run drawn by the board's painter at the layers' own 400 pixels holds what the layers show at
// every frame: the same grid, traces and node markers at the same crossings, and with the wave
// view the same tints and plates (the painter smooths its edges, so the pictures are compared by
// what lies at each crossing and between neighbouring ones, not byte for byte).
#include <gtest/gtest.h>

#include <QImage>
#include <QtMath>
#include <optional>
#include <utility>
#include <vector>

#include "board_view/board_painter.h"
#include "drawing/colors.h"
#include "routing_run/record_painter.h"
#include "run_animation/run_frames.h"
#include "tests/support/crossing_layers_board.h"
#include "tests/support/test_board.h"

namespace wt {
namespace {

RunBoard BoardOf(int width, int height, const std::vector<GridPoint>& nodes,
                 const std::vector<std::pair<int, int>>& pairs, RoutingOrder order) {
    BoardModel model;
    model.Width = width;
    model.Height = height;
    model.NodeCount = static_cast<int>(nodes.size());
    for (size_t k = 0; k < nodes.size(); ++k) {
        model.Nodes[k] = nodes[k];
    }
    for (const auto& [a, b] : pairs) {
        model.SetConnection(a, b, true);
    }
    RoutingChoice choice;
    choice.order = order;
    return RunBoardOf(model, choice);
}

RunBoard EightBySix() {
    return BoardOf(8, 6, {{1, 1}, {8, 6}, {4, 3}, {1, 6}, {8, 1}}, {{1, 2}, {3, 4}, {4, 5}, {1, 5}},
                   RoutingOrder::ShortestFirst);
}

// A node not placed: its connection fails (no stroke), the next one is routed.
RunBoard FailureFirst() {
    return BoardOf(3, 3, {{1, 1}, {1, 3}, {0, 0}, {3, 3}}, {{1, 3}, {2, 4}},
                   RoutingOrder::AsInTable);
}

// The largest board, routed with rip-up and reroute: traces drawn pale and taken up, failures'
// strokes, the routing drawn anew.
RunBoard LargestRerouted() {
    std::vector<GridPoint> nodes(testing::LargeTestBoard::NodeCells.begin(),
                                 testing::LargeTestBoard::NodeCells.end());
    std::vector<std::pair<int, int>> pairs(testing::LargeTestBoard::Connections.begin(),
                                           testing::LargeTestBoard::Connections.end());
    return BoardOf(15, 15, nodes, pairs, RoutingOrder::RipUpReroute);
}

// What a pixel shows, by the colour the board is drawn with that is nearest to it (the painter
// smooths the edges of its lines).
enum class Ink { White, Grid, Trace, Failure, Fading, Marker, Dark, Other };

Ink InkOf(QRgb pixel) {
    const std::pair<QRgb, Ink> inks[] = {
        {PaperColour, Ink::White},       {GridColour, Ink::Grid},
        {TraceColour, Ink::Trace},       {FailureColour, Ink::Failure},
        {TraceFadingColor, Ink::Fading}, {NodeFillColour, Ink::Marker},
        {InkColour, Ink::Dark}};
    Ink nearest = Ink::Other;
    int best = 3 * 24 * 24;  // farther than this from every ink: another colour (a tint)
    for (const auto& [colour, ink] : inks) {
        const int dr = qRed(pixel) - qRed(colour);
        const int dg = qGreen(pixel) - qGreen(colour);
        const int db = qBlue(pixel) - qBlue(colour);
        if (dr * dr + dg * dg + db * db < best) {
            best = dr * dr + dg * dg + db * db;
            nearest = ink;
        }
    }
    return nearest;
}

// Whether the picture shows the ink at the point or next to it: slanting lines (the start
// picture's connections, failures' strokes) may fall a pixel apart.
bool InkNear(const QImage& picture, QPoint p, Ink ink) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (InkOf(picture.pixel(p + QPoint(dx, dy))) == ink) {
                return true;
            }
        }
    }
    return false;
}

// Whether the two pictures disagree on what the board holds at the point: a trace, a failure's
// stroke, a trace being taken up, a marker, or a grid line rather than nothing. The one-pixel
// black edge of the start picture's connection lines, and text, are left out.
bool Disagree(const QImage& layers, const QImage& painted, QPoint p) {
    const Ink was = InkOf(layers.pixel(p));
    const Ink now = InkOf(painted.pixel(p));
    const auto loose = [](Ink ink) { return ink == Ink::Dark || ink == Ink::Other; };
    if (was == now || loose(was) || loose(now)) {
        return false;
    }
    return !InkNear(painted, p, was) || !InkNear(layers, p, now);
}

struct FramesRow {
    const char* name;
    RunBoard (*board)();
    bool wave;
};

class PaintedFrames : public ::testing::TestWithParam<FramesRow> {};

TEST_P(PaintedFrames, HoldTheLayersCrossingsMarkersAndTraces) {
    const RunBoard input = GetParam().board();
    const int w = input.board.width;
    const int h = input.board.height;
    const int c = LayerPitch(w, h);
    std::vector<QImage> layers;
    std::vector<QImage> painted;
    PlayRunFrames(input, AnimationPace{0, GetParam().wave},
                  [&](const RunFrame& frame) { layers.push_back(frame.picture); });
    PlayRunFrames(
        input, AnimationPace{0, GetParam().wave},
        [&](const RunFrame& frame) { painted.push_back(frame.picture); }, LayerSide);
    ASSERT_EQ(painted.size(), layers.size());
    ASSERT_GT(layers.size(), 2u);

    // Between neighbouring crossings, on the lines of the grid: a grid line, a trace or a wave's
    // plate; and inside each placed node's marker, under its number.
    std::vector<QPoint> samples;
    for (int y = 1; y <= h; ++y) {
        for (int x = 1; x <= w; ++x) {
            if (x < w) {
                samples.emplace_back(x * c + c / 2, y * c);
            }
            if (y < h) {
                samples.emplace_back(x * c, y * c + c / 2);
            }
        }
    }
    std::vector<QPoint> markers;
    for (int k = 0; k < input.board.nodeCount; ++k) {
        const GridPoint p = input.board.nodes[k];
        if (IsPlaced(p)) {
            markers.emplace_back(p.x * c, p.y * c + 8);
        }
    }
    int traceSamples = 0;
    int markerSamples = 0;
    for (size_t f = 0; f < layers.size(); ++f) {
        SCOPED_TRACE(::testing::Message() << "frame " << f);
        ASSERT_EQ(painted[f].size(), layers[f].size());
        // The disagreements, each reported with its point.
        int differing = 0;
        for (const QPoint p : samples) {
            const Ink was = InkOf(layers[f].pixel(p));
            if (Disagree(layers[f], painted[f], p)) {
                ++differing;
                ADD_FAILURE() << "at (" << p.x() << ", " << p.y() << ") the layers show "
                              << std::hex << layers[f].pixel(p) << ", the painter "
                              << painted[f].pixel(p) << std::dec;
            }
            traceSamples += was == Ink::Trace;
        }
        for (const QPoint p : markers) {
            const Ink was = InkOf(layers[f].pixel(p));
            const Ink now = InkOf(painted[f].pixel(p));
            if (was != now) {
                ++differing;
                ADD_FAILURE() << "marker at (" << p.x() << ", " << p.y() << "): the layers show "
                              << std::hex << layers[f].pixel(p) << ", the painter "
                              << painted[f].pixel(p) << std::dec;
            }
            markerSamples += was == Ink::Marker;
        }
        EXPECT_EQ(differing, 0);
    }
    EXPECT_GT(traceSamples, 0);
    EXPECT_GT(markerSamples, 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, PaintedFrames,
                         ::testing::Values(FramesRow{"EightBySix", EightBySix, false},
                                           FramesRow{"EightBySixWithTheWave", EightBySix, true},
                                           FramesRow{"FailureFirst", FailureFirst, false},
                                           FramesRow{"FailureFirstWithTheWave", FailureFirst, true},
                                           FramesRow{"LargestRerouted", LargestRerouted, false},
                                           FramesRow{"LargestReroutedWithTheWave", LargestRerouted,
                                                     true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A failure's caption at a larger size: one sentence on each line, each starting with a capital.
TEST(ScaledCaption, PutsEachSentenceOnALineOfItsOwnStartingWithACapital) {
    EXPECT_EQ(CaptionSentences(QStringLiteral("Точки 1 и 3 не соединяются!!!\n"
                                              "волна не дошла до узла 3")),
              QStringLiteral("Точки 1 и 3 не соединяются!!!\nВолна не дошла до узла 3"));
    EXPECT_EQ(CaptionSentences(QStringLiteral("nodes 1 and 3 cannot be connected!\nthe wave "
                                              "did not reach node 3")),
              QStringLiteral("Nodes 1 and 3 cannot be connected!\nThe wave did not reach node 3"));
    const QImage strip = ScaledCaptionStrip(1200, 3.0, QStringLiteral("a\nb"));
    EXPECT_EQ(strip.size(), QSize(1200, 3 * CaptionStripHeight));
}

// The GIF of a two-layer board whose traces cross at (3, 3): the layer not shown faint and under
// the layer shown, in the layers' own frames and in the painter's larger ones alike.
struct FadedFramesRow {
    const char* name;
    int fadedLayer;
    QRgb alongFirst;
    QRgb alongSecond;
    QRgb crossing;
};

void PrintTo(const FadedFramesRow& row, std::ostream* out) {
    *out << row.name;
}

class FadedFrames : public ::testing::TestWithParam<FadedFramesRow> {};

TEST_P(FadedFrames, TheLastFrameShowsTheLayerNotShownFaint) {
    const FadedFramesRow& row = GetParam();
    RoutingChoice choice;
    choice.method = RoutingMethod::CostWave;
    const RunBoard input = RunBoardOf(testing::CrossingLayersBoard::Model(), choice);
    const int c = LayerPitch(input.board.width, input.board.height);
    for (const std::optional<int> side : {std::optional<int>(), std::optional<int>(800)}) {
        SCOPED_TRACE(side ? "painted at 800" : "the layers' own");
        QImage last;
        PlayRunFrames(
            input, AnimationPace{0, false, row.fadedLayer},
            [&](const RunFrame& frame) { last = frame.picture; }, side);
        ASSERT_FALSE(last.isNull());
        const qreal scale = side ? *side / 400.0 : 1.0;
        const auto at = [&](int x, int y) {
            return last.pixel(qFloor((x + 0.5) * scale), qFloor((y + 0.5) * scale)) | 0xFF000000u;
        };
        EXPECT_EQ(at(2 * c + c / 2, 3 * c), row.alongFirst);
        EXPECT_EQ(at(3 * c, 2 * c + c / 2), row.alongSecond);
        EXPECT_EQ(at(3 * c, 3 * c), row.crossing);
    }
}

INSTANTIATE_TEST_SUITE_P(Layers, FadedFrames,
                         ::testing::Values(FadedFramesRow{"FirstShown", 2, TraceColour,
                                                          FaintSecondLayerTraceColour, TraceColour},
                                           FadedFramesRow{"SecondShown", 1, FaintTraceColour,
                                                          SecondLayerTraceColour,
                                                          SecondLayerTraceColour}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the wave view on, the GIF of a two-layer board shows the wave of the layer shown, as the
// window does: the first connection's wave (node 1 to node 2, on layer 1, no trace yet drawn)
// labels layer 2's crossings one via dearer, so the frames before its first trace step differ
// between the two layers shown.
TEST(WaveFrames, OfATwoLayerBoardShowTheWaveOfTheLayerShown) {
    RoutingChoice choice;
    choice.method = RoutingMethod::CostWave;
    const RunBoard input = RunBoardOf(testing::CrossingLayersBoard::Model(), choice);
    for (const std::optional<int> side : {std::optional<int>(), std::optional<int>(800)}) {
        SCOPED_TRACE(side ? "painted at 800" : "the layers' own");
        std::vector<QImage> byLayer[2];
        for (const int faded : {2, 1}) {
            PlayRunFrames(
                input, AnimationPace{0, true, faded},
                [&](const RunFrame& frame) { byLayer[faded == 1].push_back(frame.picture); }, side);
        }
        ASSERT_EQ(byLayer[0].size(), byLayer[1].size());
        ASSERT_GT(byLayer[0].size(), 3u);
        // The start picture is the same; a frame of the first wave is not.
        EXPECT_EQ(byLayer[0][0], byLayer[1][0]);
        EXPECT_NE(byLayer[0][2], byLayer[1][2]);
    }
}

}  // namespace
}  // namespace wt
