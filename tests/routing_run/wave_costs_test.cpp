// The wave view of the cost methods with no window: the tint that follows a ring's label, the
// plates' texts (A*'s label and estimate), and on a board of two layers the layer shown alone,
// drawn anew where the show stands when the layer shown changes, stepping back included.
#include <gtest/gtest.h>

#include <QString>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board_view/board_view.h"
#include "core/board_routing.h"
#include "core/layered_board.h"
#include "core/record_figures.h"
#include "drawing/colors.h"
#include "drawing/picture_layer.h"
#include "routing_run/record_painter.h"
#include "routing_run/run_player.h"
#include "routing_run/run_scene.h"
#include "routing_run/wave_view.h"

namespace wt::testing {
namespace {

WaveRings Rings(std::vector<int32_t> labels) {
    WaveRings wave;
    int x = 1;
    for (const int32_t label : labels) {
        wave.Add(std::vector<GridPoint>{{x++, 1}}, label, 0);
    }
    return wave;
}

struct TintCase {
    const char* name;
    WaveRings wave;
    int ring;
    int shownRings;
    WaveLabelling labelling;
    QRgb tint;  // WaveTint of the place the rule gives
};

const TintCase TintCases[] = {
    // Lee's wave: by the ring, as always.
    {"lee_by_ring", Rings({1, 2, 3, 4}), 2, 4, WaveLabelling::Rings, WaveTint(2, 4)},
    // Akers' marks 1 1 2 2: by the ring, never by the mark.
    {"akers_by_ring_not_mark", Rings({1, 1, 2, 2}), 3, 4, WaveLabelling::Rings, WaveTint(3, 4)},
    // Hadlock's detours count from 0: by the ring.
    {"hadlock_by_ring", Rings({0, 1, 2}), 1, 3, WaveLabelling::Rings, WaveTint(1, 3)},
    // The wave with costs: by the label along the labels up to the last ring shown.
    {"costs_by_label", Rings({1, 4, 5, 9, 12}), 2, 4, WaveLabelling::Costs, WaveTint(4, 9)},
    {"costs_first_label", Rings({3, 4, 9}), 1, 3, WaveLabelling::Costs, WaveTint(3, 9)},
    // A jump from 5 to 9: the tint jumps as far as four rings of Lee's wave.
    {"costs_jump", Rings({1, 4, 5, 9, 12}), 4, 4, WaveLabelling::Costs, WaveTint(9, 9)},
    // A* tints as the wave with costs.
    {"estimates_by_label", Rings({2, 6, 7}), 2, 3, WaveLabelling::Estimates, WaveTint(6, 7)},
    // Unit costs: the labels are the ring numbers, and the tints Lee's.
    {"unit_costs_as_lee", Rings({1, 2, 3, 4, 5}), 3, 5, WaveLabelling::Costs, WaveTint(3, 5)},
};

class RingTintRule : public ::testing::TestWithParam<TintCase> {};

TEST_P(RingTintRule, FollowsTheLabelForTheCostMethodsAndTheRingOtherwise) {
    const TintCase& c = GetParam();
    EXPECT_EQ(RingTint(c.wave, c.ring, c.shownRings, c.labelling), c.tint);
}

INSTANTIATE_TEST_SUITE_P(Waves, RingTintRule, ::testing::ValuesIn(TintCases),
                         [](const ::testing::TestParamInfo<TintCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(RingTintRule, EqualCostsShareATintAcrossWavesAndTheRingNumberDoesNot) {
    // Label 4 is ring 2 of one wave and ring 4 of the other, both tinted along labels up to 8.
    const WaveRings a = Rings({2, 4, 8});
    const WaveRings b = Rings({1, 2, 3, 4, 8});
    EXPECT_EQ(RingTint(a, 2, 3, WaveLabelling::Costs), RingTint(b, 4, 5, WaveLabelling::Costs));
    EXPECT_NE(RingTint(a, 2, 3, WaveLabelling::Rings), RingTint(b, 4, 5, WaveLabelling::Rings));
}

struct PlateCase {
    const char* name;
    WaveLabelling labelling;
    GridPoint at;
    QString text;
};

// A 6 x 6 board whose crossings cost at least 2; the target stands at (6, 1).
LayeredBoard CostlyBoard() {
    LayeredBoard board = LayeredBoard::Plain(6, 6);
    for (int y = 1; y <= 6; ++y) {
        for (int x = 1; x <= 6; ++x) {
            board.SetCost(LayerPoint{1, {x, y}}, static_cast<uint8_t>(2 + (x + y) % 3));
        }
    }
    return board;
}

const PlateCase PlateCases[] = {
    {"ring_number", WaveLabelling::Rings, {2, 3}, QStringLiteral("7")},
    {"cost_label", WaveLabelling::Costs, {2, 3}, QStringLiteral("7")},
    // 4 + 2 steps to (6, 1), 2 each.
    {"label_and_estimate", WaveLabelling::Estimates, {2, 3}, QStringLiteral("7+12")},
    {"estimate_next_to_target", WaveLabelling::Estimates, {6, 2}, QStringLiteral("7+2")},
};

class PlateTextOf : public ::testing::TestWithParam<PlateCase> {};

TEST_P(PlateTextOf, WritesTheLabelAndForAStarTheEstimate) {
    const PlateCase& c = GetParam();
    const LayeredBoard board = CostlyBoard();
    RoutingRecord record;
    record.target = {6, 1};
    record.wave = Rings({3, 7});
    EXPECT_EQ(PlateText(record, 2, c.at, WaveStyle{c.labelling, 1, &board}), c.text);
}

INSTANTIATE_TEST_SUITE_P(Plates, PlateTextOf, ::testing::ValuesIn(PlateCases),
                         [](const ::testing::TestParamInfo<PlateCase>& info) {
                             return std::string(info.param.name);
                         });

// A 7 x 3 board of two layers: layer 1 costs 1 with a wall down column 4, layer 2 costs 2. Node 1
// at (1, 2) is wired to node 2 at (7, 2), node 3 at (1, 3) to node 4 at (7, 3); both nodes
// through-hole. The wave with costs (or A*) spreads on both layers, and the traces cross the wall
// on layer 2.
class LayeredShow {
public:
    explicit LayeredShow(RoutingMethod method, int layer = 1) {
        host.layer = layer;
        BoardToRoute board;
        board.width = 7;
        board.height = 3;
        board.layers = 2;
        board.nodeCount = 4;
        board.nodes[0] = GridPoint{1, 2};
        board.nodes[1] = GridPoint{7, 2};
        board.nodes[2] = GridPoint{1, 3};
        board.nodes[3] = GridPoint{7, 3};
        board.wanted = {{0, 1}, {2, 3}};
        LayeredBoard costs = LayeredBoard::Plain(7, 3, 2);
        for (int y = 1; y <= 3; ++y) {
            for (int x = 1; x <= 7; ++x) {
                costs.SetCost(LayerPoint{1, {x, y}}, x == 4 ? BlockedCrossing : 1);
                costs.SetCost(LayerPoint{2, {x, y}}, 2);
            }
        }
        board.costs = costs.costs;
        layered = LayeredBoardOf(board);
        records = RouteBoard(board, RoutingChoice{method, RoutingOrder::AsInTable, false});
        model.Nodes = board.nodes;
        model.SetSize(board.width, board.height);
        painter.DrawRoutingGrid(board.width, board.height);
        painter.SetWaveStyle(WaveStyle{WaveLabellingOf(method), layer, &layered});
    }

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
    // Every unit's layers, from the start on.
    std::vector<std::vector<QImage>> ShowAll() {
        std::vector<std::vector<QImage>> shown{Layers()};
        while (player.ShowOneUnit()) {
            shown.push_back(Layers());
        }
        return shown;
    }
    void TurnTo(int layer) {
        host.layer = layer;
        player.ShownLayerChanged();
    }

    class LayerHost : public ShowPace {
    public:
        int StepPauseMs() const override { return 0; }
        bool ShowsWave() const override { return true; }
        int ShownLayer() const override { return layer; }
        int layer = 1;
    };

    std::vector<RoutingRecord> records;
    LayeredBoard layered;
    PictureLayer scheme, area, marks;
    BoardModel model;
    RecordPainter painter{scheme, WaveLayers{&area, &marks}, model, 4, MarkerRedrawing::Every};
    LayerHost host;
    RunPlayer player{painter, records, host};
};

std::string Differences(const std::vector<QImage>& a, const std::vector<QImage>& b) {
    std::string out;
    for (size_t l = 0; l < a.size(); ++l) {
        int n = 0;
        for (int y = 0; y < a[l].height(); ++y) {
            for (int x = 0; x < a[l].width(); ++x) {
                if (a[l].pixel(x, y) != b[l].pixel(x, y)) {
                    if (n++ < 3) {
                        out += " L" + std::to_string(l) + "(" + std::to_string(x) + "," +
                               std::to_string(y) + ")";
                    }
                }
            }
        }
        out += " n" + std::to_string(n);
    }
    return out;
}

struct CrossingLess {
    bool operator()(GridPoint a, GridPoint b) const { return a.y != b.y ? a.y < b.y : a.x < b.x; }
};

// The first connection's wave shown whole on one layer: a crossing's cell is tinted exactly where
// that layer's crossings lie in its rings, each in the tint of its label.
TEST(LayeredWaveView, TintsOnlyTheCrossingsOfTheLayerShownByTheirLabels) {
    for (const int layer : {1, 2}) {
        LayeredShow show(RoutingMethod::CostWave, layer);
        const RoutingRecord& record = show.records[0];
        const int rings = ShownRingCount(record);
        ASSERT_GT(rings, 2);
        for (int k = 1; k <= rings; ++k) {
            ASSERT_TRUE(show.player.ShowOneUnit());
        }
        const int pitch = CellPitchOf(show.model);
        const QImage area = show.area.Picture().convertToFormat(QImage::Format_ARGB32);
        std::map<GridPoint, QRgb, CrossingLess> expected;
        size_t onLayer = 0;
        for (int k = 1; k <= rings; ++k) {
            const size_t begin = k == 1 ? 0 : record.wave.ringEnd[static_cast<size_t>(k - 2)];
            for (size_t i = begin; i < record.wave.ringEnd[static_cast<size_t>(k - 1)]; ++i) {
                if (record.wave.layers[i] == layer) {
                    expected[record.wave.crossings[i]] =
                        WaveTint(record.wave.labels[static_cast<size_t>(k - 1)],
                                 record.wave.labels[static_cast<size_t>(rings - 1)]);
                    ++onLayer;
                }
            }
        }
        ASSERT_GT(onLayer, 0u) << "layer " << layer;
        for (int y = 1; y <= 3; ++y) {
            for (int x = 1; x <= 7; ++x) {
                const QRect cell = CrossingCell({x, y}, pitch);
                const QRgb corner = area.pixel(cell.left() + 1, cell.top() + 1) | 0xFF000000u;
                const auto tint = expected.find({x, y});
                if (tint != expected.end()) {
                    EXPECT_EQ(corner, tint->second) << "layer " << layer << " at " << x << "," << y;
                } else {
                    EXPECT_TRUE(corner == PaperColour || corner == WaveBlockedColor)
                        << "layer " << layer << " at " << x << "," << y;
                }
            }
        }
    }
}

// Turning to the other layer at any unit of the show gives the wave layers exactly as a show of
// that layer from the start gave them there; a step back then, and a step on again, too; and
// turning back gives the first layer's pixels again.
TEST(LayeredWaveView, TurningToTheOtherLayerShowsItAsItStandsAndSteppingStillWorks) {
    for (const RoutingMethod method : {RoutingMethod::CostWave, RoutingMethod::AStar}) {
        LayeredShow first(method, 1);
        LayeredShow second(method, 2);
        const auto shown1 = first.ShowAll();
        const auto shown2 = second.ShowAll();
        ASSERT_EQ(shown1.size(), shown2.size());
        ASSERT_GT(shown1.size(), 10u);
        ASSERT_NE(shown1[3], shown2[3]) << "the layers' waves differ";
        for (size_t k = 1; k < shown1.size(); ++k) {
            LayeredShow show(method, 1);
            for (size_t i = 0; i < k; ++i) {
                ASSERT_TRUE(show.player.ShowOneUnit());
            }
            show.TurnTo(2);
            EXPECT_TRUE(show.Layers() == shown2[k])
                << "unit " << k << Differences(show.Layers(), shown2[k]);
            ASSERT_TRUE(show.player.TakeBackOneUnit());
            EXPECT_TRUE(show.Layers() == shown2[k - 1]) << "unit " << k << ", back";
            ASSERT_TRUE(show.player.ShowOneUnit());
            EXPECT_TRUE(show.Layers() == shown2[k]) << "unit " << k << ", on again";
            show.TurnTo(1);
            EXPECT_TRUE(show.Layers() == shown1[k]) << "unit " << k << ", turned back";
            // Units drawn on the second layer, taken back on the first.
            ASSERT_TRUE(show.player.TakeBackOneUnit());
            EXPECT_TRUE(show.Layers() == shown1[k - 1]) << "unit " << k << ", back on layer 1";
        }
    }
}

// The scene of a moment of the show, for the painter: the plates of the layer shown alone, each
// with its label (and A*'s estimate), as the records have them.
TEST(LayeredWaveView, TheScenesPlatesAreThoseOfTheLayerShown) {
    for (const RoutingMethod method : {RoutingMethod::CostWave, RoutingMethod::AStar}) {
        LayeredShow show(method, 2);
        const RoutingRecord& record = show.records[0];
        const int rings = ShownRingCount(record);
        for (int k = 1; k <= rings; ++k) {
            ASSERT_TRUE(show.player.ShowOneUnit());
        }
        for (const int layer : {1, 2}) {
            RunMoment moment{show.player.Position(), show.player.WaveOnBoard(),
                             WaveStyle{WaveLabellingOf(method), layer, &show.layered}};
            const BoardScene scene = RunScene(7, 3, show.model.Nodes, 4, show.records, moment);
            ASSERT_TRUE(scene.wave.has_value());
            std::set<std::pair<std::pair<int, int>, QString>> plates;
            for (const BoardScene::Plate& plate : scene.wave->plates) {
                plates.insert({{plate.at.x, plate.at.y}, plate.label});
            }
            std::set<std::pair<std::pair<int, int>, QString>> expected;
            for (int k = 1; k <= rings; ++k) {
                const size_t begin = k == 1 ? 0 : record.wave.ringEnd[static_cast<size_t>(k - 2)];
                for (size_t i = begin; i < record.wave.ringEnd[static_cast<size_t>(k - 1)]; ++i) {
                    if (record.wave.layers[i] != layer) {
                        continue;
                    }
                    const GridPoint p = record.wave.crossings[i];
                    QString text = QString::number(record.wave.labels[static_cast<size_t>(k - 1)]);
                    if (method == RoutingMethod::AStar) {
                        // Manhattan distance to node 2 at (7, 2), times the least cost, 1.
                        text += QStringLiteral("+") +
                                QString::number(std::abs(p.x - 7) + std::abs(p.y - 2));
                    }
                    expected.insert({{p.x, p.y}, text});
                }
            }
            EXPECT_EQ(plates, expected) << "layer " << layer;
            EXPECT_FALSE(expected.empty());
        }
    }
}

}  // namespace
}  // namespace wt::testing
