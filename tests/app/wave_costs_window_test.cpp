// The wave with costs and A* in the window on a board of two layers with a wall: the labels and
// tints of the layer shown as the wave reaches them, L turning to the other layer mid-run (playing,
// paused, after a step back), A*'s label and estimate, and the traces and vias drawn, all held
// against the engine's records of the same board.
#include <QTest>
#include <cstdlib>
#include <map>
#include <set>

#include "app/protocol_window.h"
#include "app/wave_view_actions.h"
#include "app/workbench.h"
#include "board_view/board_view.h"
#include "core/board_routing.h"
#include "core/record_figures.h"
#include "drawing/colors.h"
#include "routing_run/routing_run.h"
#include "routing_run/run_scene.h"
#include "routing_run/wave_view.h"
#include "tests/support/window_fixture.h"

namespace wt::testing {
namespace {

struct CrossingLess {
    bool operator()(GridPoint a, GridPoint b) const { return a.y != b.y ? a.y < b.y : a.x < b.x; }
};
using Plates = std::map<GridPoint, QString, CrossingLess>;

class WaveCostsWindowTest : public WindowFixture {
protected:
    void TearDown() override {
        SetPaceProbe({});
        WindowFixture::TearDown();
    }

    // A 6 x 4 board of two layers, a via costing 1 more: a wall down column 4 on layer 1, and
    // layer 2 costing 2 a crossing. Node 1 at (1, 2) is wired to node 2 at (6, 2), both on
    // layer 1: the trace must go down to layer 2 and back. Routed by `method` with the wave view
    // on.
    void MakeBoard(RoutingMethod method) {
        Parts(*form).boardWidthEdit->SetValue(6);
        Parts(*form).boardHeightEdit->SetValue(4);
        PlaceNodes({{1, 2}, {6, 2}});
        Connect(1, 2);
        Workbench& bench = form->Bench();
        bench.EditLayersAndPenalties({2, 0, 1});
        bench.EditNodeLayer(1, NodeLayer::First);
        bench.EditNodeLayer(2, NodeLayer::First);
        const int stroke = bench.NewStroke();
        for (int y = 1; y <= 4; ++y) {
            bench.EditCrossingCost(stroke, 1, {4, y}, BlockedCrossing);
            for (int x = 1; x <= 6; ++x) {
                bench.EditCrossingCost(stroke, 2, {x, y}, 2);
            }
        }
        RoutingChoice choice = bench.Choice();
        choice.method = method;
        bench.SetChoice(choice);
        BoardMenuEntry(ShowWaveText())->trigger();
        ASSERT_TRUE(form->WaveShown());
        method_ = method;
        engine_ = RouteBoard(RunBoardOf(form->Board(), choice).board, choice);
        ASSERT_EQ(engine_.size(), 1u);
        ASSERT_TRUE(engine_[0].Routed());
    }

    QWidget* Board() { return Parts(*form).boardPanel; }
    void Key(Qt::Key key) { QTest::keyClick(Board(), key); }

    // Rings shown of the connection's wave, where the show stands in its wave.
    int RingsShown() const {
        const RunMoment moment = form->CurrentShow()->Moment();
        return moment.position.part == ShowPosition::Part::Wave ? moment.position.shown : -1;
    }

    // What the engine's records say the plates of `layer` read with `rings` rings shown: the
    // ring's label, and with A* the distance to node 2 times the least cost of the board (1).
    Plates Expected(int layer, int rings) const {
        const WaveRings& wave = engine_[0].wave;
        Plates plates;
        for (int k = 1; k <= rings; ++k) {
            const size_t begin = k == 1 ? 0 : wave.ringEnd[static_cast<size_t>(k - 2)];
            for (size_t i = begin; i < wave.ringEnd[static_cast<size_t>(k - 1)]; ++i) {
                if (wave.layers[i] != layer) {
                    continue;
                }
                const GridPoint p = wave.crossings[i];
                QString text = QString::number(wave.labels[static_cast<size_t>(k - 1)]);
                if (method_ == RoutingMethod::AStar) {
                    text += QStringLiteral("+") +
                            QString::number(std::abs(p.x - 6) + std::abs(p.y - 2));
                }
                plates[p] = text;
            }
        }
        return plates;
    }

    // The wave as the window shows it now, against the engine: the records the run shows, the
    // layer shown, the scene's plates (the presentation view's and the pictures'), and the cells
    // tinted on the wave's area layer, each in the tint of its label.
    void CheckWave(int layer, const char* when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(form->CurrentShow()->Records(), engine_);
        EXPECT_EQ(form->Bench().ShownLayer(), layer);
        const int rings = RingsShown();
        ASSERT_GT(rings, 0);
        const Plates expected = Expected(layer, rings);
        const BoardScene scene = form->Scene();
        ASSERT_TRUE(scene.wave.has_value());
        Plates plates;
        for (const BoardScene::Plate& plate : scene.wave->plates) {
            plates[plate.at] = plate.label;
        }
        EXPECT_EQ(plates, expected);

        const WaveRings& wave = engine_[0].wave;
        const int all = ShownRingCount(engine_[0]);
        const QImage area = Parts(*form).waveLayer->Picture();
        ASSERT_FALSE(area.isNull());
        const int pitch = form->CellPitch();
        for (int y = 1; y <= 4; ++y) {
            for (int x = 1; x <= 6; ++x) {
                const QRect cell = CrossingCell({x, y}, pitch);
                const QRgb corner = PixelAt(area, cell.left() + 1, cell.top() + 1);
                if (!expected.contains({x, y})) {
                    EXPECT_TRUE(corner == PaperColour || corner == WaveBlockedColor)
                        << x << "," << y;
                    continue;
                }
                int ring = 0;
                for (int k = 1; k <= rings && ring == 0; ++k) {
                    const size_t begin = k == 1 ? 0 : wave.ringEnd[static_cast<size_t>(k - 2)];
                    for (size_t i = begin; i < wave.ringEnd[static_cast<size_t>(k - 1)]; ++i) {
                        if (wave.crossings[i] == GridPoint{x, y} && wave.layers[i] == layer) {
                            ring = k;
                        }
                    }
                }
                EXPECT_EQ(corner, WaveTint(wave.Label(ring), wave.Label(all))) << x << "," << y;
            }
        }
    }

    // The trace drawn at the end: each planar step in its layer's colour at its middle (faint on
    // the layer not shown), and a via's ring at each crossing the trace changes layer on, none at
    // any other crossing.
    void CheckTraces() {
        const int faded = FadedLayerOf(2, form->Bench().ShownLayer());
        const QImage scheme = Parts(*form).schemeLayer->Picture();
        const int c = form->CellPitch();
        std::set<GridPoint, CrossingLess> vias;
        int layerTwoSteps = 0;
        for (const TraceStep& step : engine_[0].steps) {
            if (step.IsVia()) {
                vias.insert(step.from);
                continue;
            }
            layerTwoSteps += step.fromLayer == 2;
            const int x = (step.from.x + step.to.x) * c / 2;
            const int y = (step.from.y + step.to.y) * c / 2;
            const QRgb full = step.fromLayer == 2 ? SecondLayerTraceColour : TraceColour;
            const QRgb faint = step.fromLayer == 2 ? FaintSecondLayerTraceColour : FaintTraceColour;
            EXPECT_EQ(PixelAt(scheme, x, y), step.fromLayer == faded ? faint : full)
                << step.from.x << "," << step.from.y << " to " << step.to.x << "," << step.to.y;
        }
        ASSERT_GT(layerTwoSteps, 0) << "the wall is crossed on layer 2";
        ASSERT_EQ(vias.size(), 2u) << "down and up again";
        for (int y = 1; y <= 4; ++y) {
            for (int x = 1; x <= 6; ++x) {
                if (GridPoint{x, y} == GridPoint{1, 2} || GridPoint{x, y} == GridPoint{6, 2}) {
                    continue;  // the nodes' markers are drawn in the ring's colour too
                }
                int ring = 0;
                for (int dy = -ViaRadius - 1; dy <= ViaRadius + 1; ++dy) {
                    for (int dx = -ViaRadius - 1; dx <= ViaRadius + 1; ++dx) {
                        ring += PixelAt(scheme, x * c + dx, y * c + dy) == ViaColour;
                    }
                }
                EXPECT_EQ(ring > 0, vias.contains({x, y})) << x << "," << y;
            }
        }
    }

    RoutingMethod method_ = RoutingMethod::CostWave;
    std::vector<RoutingRecord> engine_;
};

// The wave with costs: L while the wave plays turns its labels to layer 2 at once; paused, L
// turns back, a step back takes a ring off the layer shown, and L after it shows layer 2 there;
// played on to the end, the trace crosses the wall on layer 2 through its vias.
TEST_F(WaveCostsWindowTest, TheLayerShownsLabelsAsTheWaveReachesThemAndLTurnsMidRun) {
    MakeBoard(RoutingMethod::CostWave);
    const int all = ShownRingCount(engine_[0]);
    ASSERT_GE(all, 6);
    std::vector<int> checked;
    bool turnedPlaying = false;
    bool paused = false;
    int waits = 0;
    SetPaceProbe({[&] {
                      const int rings = RingsShown();
                      if (rings <= 0) {
                          return;
                      }
                      if (!turnedPlaying && rings == 1) {
                          CheckWave(1, "ring 1, layer 1");
                      } else if (!turnedPlaying && rings >= 3) {
                          turnedPlaying = true;
                          CheckWave(1, "before L, playing");
                          Key(Qt::Key_L);
                          CheckWave(2, "L while playing");
                          checked.push_back(rings);
                      } else if (turnedPlaying && !paused && rings >= 5) {
                          paused = true;
                          Key(Qt::Key_Space);
                          ASSERT_TRUE(form->CurrentShow()->Paused());
                      }
                  },
                  [](int) {},
                  [&] {
                      ++waits;
                      const int rings = RingsShown();
                      CheckWave(2, "paused");
                      Key(Qt::Key_L);
                      CheckWave(1, "L while paused");
                      Key(Qt::Key_Left);
                      EXPECT_EQ(RingsShown(), rings - 1);
                      CheckWave(1, "stepped back");
                      Key(Qt::Key_L);
                      CheckWave(2, "L after the step back");
                      Key(Qt::Key_Right);
                      CheckWave(2, "stepped on");
                      checked.push_back(RingsShown());
                      Key(Qt::Key_Space);
                  }});
    PressRoute();
    EXPECT_TRUE(turnedPlaying);
    EXPECT_TRUE(paused);
    EXPECT_EQ(waits, 1);
    ASSERT_EQ(checked.size(), 2u);
    CheckTraces();

    // The protocol: down to layer 2 at (3, 2), back at (5, 2): 1 + 1 + 1 + (2 + 1) + 2 + 2 +
    // (1 + 1) + 1 = 13 in five steps and two vias, no bend.
    BoardMenuEntry(ProtocolEntryText())->trigger();
    const QAbstractItemModel& table = *form->ProtocolView->Table()->model();
    ASSERT_EQ(table.rowCount(), 1);
    std::map<QString, QString> row;
    for (int column = 0; column < table.columnCount(); ++column) {
        row[table.headerData(column, Qt::Horizontal).toString()] =
            table.data(table.index(0, column)).toString();
    }
    EXPECT_EQ(row[QStringLiteral("Длина")], QStringLiteral("7"));
    EXPECT_EQ(row[QStringLiteral("Стоимость")], QStringLiteral("13"));
    EXPECT_EQ(row[QStringLiteral("Переходы")], QStringLiteral("2"));
    EXPECT_EQ(row[QStringLiteral("Изгибы")], QStringLiteral("0"));
    EXPECT_EQ(row[QStringLiteral("Состояние")], QStringLiteral("проложено"));
    EXPECT_EQ(table.headerData(4, Qt::Horizontal).toString(), QStringLiteral("Стоимость"));
}

// A*: each plate reads the label and the estimate, on either layer.
TEST_F(WaveCostsWindowTest, AStarShowsTheLabelAndTheEstimate) {
    MakeBoard(RoutingMethod::AStar);
    int checks = 0;
    SetPaceProbe({[&] {
                      const int rings = RingsShown();
                      if (checks == 0 && rings >= 2) {
                          CheckWave(1, "A*, layer 1");
                          Key(Qt::Key_L);
                          CheckWave(2, "A*, layer 2");
                          ++checks;
                      }
                  },
                  [](int) {}});
    PressRoute();
    EXPECT_EQ(checks, 1);
    // Some plate of the wave says "label+estimate" with an estimate above 0.
    bool estimated = false;
    for (const auto& [at, text] : Expected(2, ShownRingCount(engine_[0]))) {
        estimated = estimated || (text.contains(QLatin1Char('+')) && !text.endsWith("+0"));
    }
    EXPECT_TRUE(estimated);
    CheckTraces();
}

}  // namespace
}  // namespace wt::testing
