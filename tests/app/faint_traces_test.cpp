// The traces of the layer not shown of a two-layer board stay on the board, faint, under the
// layer shown: in the window's layers and its pictures, in the presentation view and in the GIF
// the window saves, turning with L and with the switch under the board.
#include <QAbstractButton>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "app/layer_switch.h"
#include "app/presentation_view.h"
#include "app/run_animation_actions.h"
#include "board_picture/board_picture.h"
#include "board_view/board_painter.h"
#include "core/board_routing.h"
#include "drawing/colors.h"
#include "routing_run/routing_run.h"
#include "tests/run_animation/gif_reading.h"
#include "tests/support/crossing_layers_board.h"
#include "tests/support/window_fixture.h"

namespace wt::testing {
namespace {

using Board = CrossingLayersBoard;

// The colours on the first layer's trace, on the second's, and where they cross.
struct Colours {
    QRgb first = 0;
    QRgb second = 0;
    QRgb crossing = 0;
    // One comparison covers both traces and the crossing, so a single EXPECT_EQ on Colours tells
    // which layer is faint and which lies on top.
    friend bool operator==(const Colours&, const Colours&) = default;
};

// GoogleTest finds this by argument-dependent lookup. Hexadecimal lets a failed comparison be read
// channel by channel.
void PrintTo(const Colours& c, std::ostream* out) {
    *out << std::hex << "{first " << c.first << ", second " << c.second << ", crossing "
         << c.crossing << "}";
}

// The crossing has the colour of the shown layer's trace in both constants. If the faint trace
// were painted last, only this third value would differ.
constexpr Colours FirstShown{TraceColour, FaintSecondLayerTraceColour, TraceColour};
constexpr Colours SecondShown{FaintTraceColour, SecondLayerTraceColour, SecondLayerTraceColour};

class FaintTracesTest : public WindowFixture {
protected:
    // The view is deleted while the window still exists, before the base fixture's own teardown.
    // Tests that never open the view skip this.
    void TearDown() override {
        if (form->Presentation) {
            delete form->Presentation.data();
        }
        WindowFixture::TearDown();
    }

    // The board routed in the window by the wave with costs, after the engine has been asked where
    // its traces lie: 1-2 all on layer 1 and 3-4 all on layer 2, both through the crossing.
    void RouteCrossingBoard() {
        form->Bench().ReplaceBoard(Board::Model());
        RoutingChoice choice;
        choice.method = RoutingMethod::CostWave;
        form->Bench().SetChoice(choice);
        // The engine is run on the window's own board and choice, so the assertions below concern
        // the same input that the Route button gets.
        const RunBoard input = RunBoardOf(form->Board(), form->Choice());
        const std::vector<RoutingRecord> records = RouteBoard(input.board, input.choice);
        ASSERT_EQ(records.size(), 2u);
        for (size_t r = 0; r < 2; ++r) {
            // Records are taken in the order of the connections: index 0 must lie on layer 1,
            // index 1 on layer 2.
            const int layer = static_cast<int>(r) + 1;
            ASSERT_TRUE(records[r].Routed());
            ASSERT_TRUE(std::all_of(records[r].steps.begin(), records[r].steps.end(),
                                    [layer](const TraceStep& step) {
                                        // Both ends of the step are compared, so a step that
                                        // changes layer fails too.
                                        return step.fromLayer == layer && step.toLayer == layer;
                                    }))
                << "connection " << r + 1 << " stays on layer " << layer;
            // Both traces must reach the crossing, otherwise the pixel there would say nothing
            // about which one is painted on top.
            ASSERT_TRUE(
                std::any_of(records[r].steps.begin(), records[r].steps.end(),
                            [](const TraceStep& step) { return step.to == Board::Crossing; }));
        }
        PressRoute();
        // The callers read pixels at once, so the run must be over here.
        ASSERT_FALSE(form->IsRouting());
    }

    // Points of the 400-pixel layers: on the first layer's trace between (2, 3) and (3, 3), on
    // the second layer's between (3, 2) and (3, 3), and where they cross.
    QPoint OnFirst() const { return {2 * Pitch() + Pitch() / 2, 3 * Pitch()}; }
    // Half a pitch from the crossing, so that only one trace covers the pixel. With a pitch of 40
    // this is (120, 100), OnFirst is (100, 120) and the crossing is (120, 120).
    QPoint OnSecond() const { return {3 * Pitch(), 2 * Pitch() + Pitch() / 2}; }
    QPoint AtCrossing() const { return {3 * Pitch(), 3 * Pitch()}; }
    int Pitch() const { return form->CellPitch(); }

    // The points are in layer pixels, so the picture must have the layers' scale and origin. The
    // order follows the fields of Colours.
    Colours Of(const QImage& picture) const {
        return {PixelAt(picture, OnFirst().x(), OnFirst().y()),
                PixelAt(picture, OnSecond().x(), OnSecond().y()),
                PixelAt(picture, AtCrossing().x(), AtCrossing().y())};
    }

    Colours SchemeColours() const { return Of(Parts(*form).schemeLayer->Picture()); }
    Colours PictureColours() const { return Of(ComposeBoardPicture(form->PictureLayers())); }
    void PressL() {
        Parts(*form).boardPanel->setFocus();
        QTest::keyClick(Parts(*form).boardPanel, Qt::Key_L);
    }
};

TEST_F(FaintTracesTest, TheLayerNotShownIsFaintUnderTheLayerShownAndTurnsWithL) {
    RouteCrossingBoard();
    EXPECT_EQ(SchemeColours(), FirstShown);
    EXPECT_EQ(PictureColours(), FirstShown) << "the PNG is the layers composed";

    PressL();
    // Checked before the colours, to tell a key that did nothing from a layer painted wrongly.
    ASSERT_EQ(form->Bench().ShownLayer(), 2);
    EXPECT_EQ(SchemeColours(), SecondShown);
    EXPECT_EQ(PictureColours(), SecondShown);

    PressL();
    EXPECT_EQ(SchemeColours(), FirstShown);
}

TEST_F(FaintTracesTest, TheSwitchUnderTheBoardTurnsTheTracesAsLDoes) {
    RouteCrossingBoard();
    QTest::mouseClick(form->LayerButtons->Button(2), Qt::LeftButton);
    EXPECT_EQ(form->Bench().ShownLayer(), 2);
    EXPECT_EQ(SchemeColours(), SecondShown);
    QTest::mouseClick(form->LayerButtons->Button(1), Qt::LeftButton);
    EXPECT_EQ(SchemeColours(), FirstShown);
}

TEST_F(FaintTracesTest, ARunStartedWithTheSecondLayerShownDrawsTheFirstFaint) {
    form->Bench().ReplaceBoard(Board::Model());
    // RouteCrossingBoard puts the same board in again, so the expected colours also need the
    // chosen layer to outlast that replacement and the run.
    ASSERT_TRUE(form->Bench().SetShownLayer(2));
    RouteCrossingBoard();
    EXPECT_EQ(SchemeColours(), SecondShown);
}

TEST_F(FaintTracesTest, TheGifsLastFrameIsTheWindowsPictureOfTheLayerShown) {
    form->Bench().ReplaceBoard(Board::Model());
    ASSERT_TRUE(form->Bench().SetShownLayer(2));
    RouteCrossingBoard();
    const QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QString path = out.filePath(QStringLiteral("show.gif"));
    auto* animations = form->findChild<RunAnimationActions*>();
    ASSERT_NE(animations, nullptr);
    // Answers in place of the path question. The lambda holds path by reference, so path has to
    // live until the key press below is handled.
    animations->AskAnimationPath = [&](const QString&, const QString&) { return path; };
    // The file is opened right after this call, so the saving has to be finished when it returns.
    QTest::keyClick(form.get(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const ReadGif read = ReadGifBytes(file.readAll());
    ASSERT_FALSE(read.frames.empty());
    const QImage last = read.frames.back();
    EXPECT_EQ(Of(last), SecondShown);
    // Compares every pixel, where the check above samples three, so no colour may shift in the
    // GIF's palette.
    EXPECT_TRUE(last == ComposeBoardPicture(form->PictureLayers()))
        << "the node rings and the faint layer as the window shows them";
}

TEST_F(FaintTracesTest, ThePresentationViewAndTheSvgSceneFollowTheLayerShown) {
    RouteCrossingBoard();
    BoardMenuEntry(PresentationEntryText())->trigger();
    ASSERT_TRUE(form->Presentation);
    PresentationView& view = *form->Presentation;
    view.activateWindow();
    QApplication::setActiveWindow(&view);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    // The view's pixel over a point of the 400-pixel layers.
    const auto colours = [&] {
        // Grabbed anew on each call, so the second call sees the view after L.
        const QImage grab = view.grab().toImage();
        const auto at = [&](QPoint layerPixel) {
            // Maps the centre of the layer pixel, not its corner, which could fall on a
            // neighbour's edge. At scale 2 with the area at x = 10, layer pixel 3 covers 16 to 18,
            // and its centre gives 17.
            const QPointF p = view.BoardArea().topLeft() +
                              (QPointF(layerPixel) + QPointF(0.5, 0.5)) * view.Scale();
            return PixelAt(grab, qFloor(p.x()), qFloor(p.y()));
        };
        return Colours{at(OnFirst()), at(OnSecond()), at(AtCrossing())};
    };
    EXPECT_EQ(colours(), FirstShown);
    QTest::keyClick(&view, Qt::Key_L);
    ASSERT_EQ(form->Bench().ShownLayer(), 2) << "L turns the layer in the view too";
    EXPECT_EQ(colours(), SecondShown);
    // The faded layer is the one not shown: 1 while layer 2 is shown.
    EXPECT_EQ(form->Scene().fadedLayer, 1) << "the SVG is painted from this scene";
}

}  // namespace
}  // namespace wt::testing
