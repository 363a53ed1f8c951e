// Layers stacked in one parent: the picture made on first use, white seen through on transparent
// layers, repaints after drawing, and mouse input to the topmost visible layer.

#include <gtest/gtest.h>

#include <QEvent>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "toolkit/application.h"
#include "toolkit/image_layer.h"
#include "toolkit/show_clock.h"

namespace {

// Three 400 x 400 layers at (10, 10) in one 420 x 420 parent, as the board shows them: an opaque
// one at the bottom and two transparent ones over it.
class LayerStack : public ::testing::Test {
protected:
    // The layers are siblings, and Qt stacks later siblings over earlier ones, so layers_[2] is
    // the topmost and layers_[0] the bottom one. Each signal is counted under the index of the
    // layer that sent it, which lets a test check both who got an event and who did not.
    void SetUp() override {
        parent_ = std::make_unique<QWidget>();
        parent_->resize(420, 420);
        for (int i = 0; i < 3; ++i) {
            layers_[i] = new wt::ImageLayer(parent_.get());
            layers_[i]->setGeometry(10, 10, 400, 400);
            layers_[i]->SetTransparent(i > 0);
            // Makes the picture now, after setGeometry(), because it takes the layer's size on
            // first use and does not follow later size changes.
            layers_[i]->Canvas();
            // The index is captured by value, since the loop variable is gone by the time a signal
            // arrives.
            QObject::connect(layers_[i], &wt::ImageLayer::Clicked, [this, i] { ++clicks_[i]; });
            QObject::connect(layers_[i], &wt::ImageLayer::DoubleClicked,
                             [this, i] { ++doubleClicks_[i]; });
            QObject::connect(layers_[i], &wt::ImageLayer::PointerMoved, [this, i](int x, int y) {
                ++moves_[i];
                lastMove_ = QPoint(x, y);
            });
        }
        parent_->show();
        // Grabs and mouse events need a real window on the screen. show() only asks for one, so
        // the tests wait here until it is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(parent_.get()));
    }

    // Mouse events go to the window and not to a widget, so that Qt itself picks the layer under
    // the point. The handle exists only once the parent has been shown.
    QWindow* Window() const { return parent_->windowHandle(); }

    std::unique_ptr<QWidget> parent_;
    // Owned by parent_, which deletes its child widgets.
    wt::ImageLayer* layers_[3] = {};
    int clicks_[3] = {};
    int doubleClicks_[3] = {};
    int moves_[3] = {};
    // Shared by the three layers; moves_ tells which of them reported.
    QPoint lastMove_;
};

TEST(ImageLayer, PictureIsMadeWhiteAtTheLayersSizeOnFirstUse) {
    wt::ImageLayer layer;
    layer.resize(400, 400);
    EXPECT_TRUE(layer.Picture().isNull());
    layer.Canvas();
    ASSERT_EQ(layer.Picture().size(), QSize(400, 400));
    // The first column of the last row: the fill has to reach the edges of the picture, not just
    // its middle.
    EXPECT_EQ(layer.Picture().pixel(0, 399), wt::PaperColour);
    EXPECT_EQ(layer.Picture().pixel(200, 200), wt::PaperColour);
    // Later size changes leave the picture as it is.
    layer.resize(105, 105);
    EXPECT_EQ(layer.Picture().size(), QSize(400, 400));
}

// Three filled circles around (100, 100), smaller on each higher layer: radius 100, 75 and 10.
// Along row 100, x = 30 lies 70 from the centre and so only in the lowest circle, x = 60 lies 40
// away and so in the lower two, and x = 100 lies in all three.
TEST_F(LayerStack, WhiteOfTransparentLayersShowsTheLayersBelow) {
    wt::Canvas& grid = layers_[0]->Canvas();
    grid.SetBrushColour(wt::GridColour);
    grid.DrawEllipse(0, 0, 200, 200);
    wt::Canvas& scheme = layers_[1]->Canvas();
    scheme.SetBrushColour(wt::TraceColour);
    scheme.DrawEllipse(50, 50, 150, 150);
    wt::Canvas& cursor = layers_[2]->Canvas();
    cursor.SetBrushColour(wt::FailureColour);
    cursor.DrawEllipse(90, 90, 110, 110);

    // In Format_RGB32 pixel() gives fully opaque values, which can be compared directly with the
    // colour constants.
    const QImage shown = parent_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Pixels of the parent are those of the layers at 10 less.
    EXPECT_EQ(shown.pixel(10 + 30, 10 + 100), wt::GridColour);   // under white of both upper layers
    EXPECT_EQ(shown.pixel(10 + 60, 10 + 100), wt::TraceColour);  // under white of the cursor layer
    EXPECT_EQ(shown.pixel(10 + 100, 10 + 100), wt::FailureColour);
    EXPECT_EQ(shown.pixel(10 + 300, 10 + 300), wt::PaperColour);  // white all the way down

    // The opaque bottom layer hides what lies under it.
    parent_->setAutoFillBackground(true);
    QPalette palette = parent_->palette();
    palette.setColor(QPalette::Window, Qt::green);
    parent_->setPalette(palette);
    const QImage again = parent_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(again.pixel(10 + 300, 10 + 300), wt::PaperColour);
    // Outside the layers, which begin at (10, 10). Green here proves that the parent did paint its
    // new background, so the white checked above comes from the bottom layer.
    EXPECT_EQ(again.pixel(5, 5), QColor(Qt::green).rgb());
}

TEST_F(LayerStack, WhiteFillShowsAtTheNextRepaintWithoutOneOfItsOwn) {
    wt::Canvas& scheme = layers_[1]->Canvas();
    scheme.SetBrushColour(wt::TraceColour);
    scheme.DrawEllipse(50, 50, 150, 150);
    wt::ShowClock().ProcessMessages();

    int paints = 0;
    struct PaintCounter : QObject {
        int* count;
        explicit PaintCounter(int* c) : count(c) {}
        bool eventFilter(QObject*, QEvent* event) override {
            *count += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter(&paints);
    layers_[1]->installEventFilter(&counter);

    scheme.FillWhite(QRect(0, 0, 400, 400));
    wt::ShowClock().ProcessMessages();
    EXPECT_EQ(paints, 0);
    // Whatever repaints the stack next shows the blank layer.
    const QImage shown = parent_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.pixel(10 + 100, 10 + 100), wt::PaperColour);

    paints = 0;
    scheme.DrawLine(QPoint(0, 0), QPoint(1, 1));
    wt::ShowClock().ProcessMessages();
    EXPECT_GE(paints, 1);
    layers_[1]->removeEventFilter(&counter);
}

// What the window shows over the layers, as the window system has it (the backing store on the
// offscreen platform, the X server's picture under xcb), against what the pictures say: the
// topmost pixel that is not white, or the bottom layer's.
::testing::AssertionResult ScreenShowsTheLayers(QWidget& parent,
                                                wt::ImageLayer* const (&layers)[3]) {
    wt::ShowClock().ProcessMessages();
    const QImage shown = QGuiApplication::primaryScreen()
                             ->grabWindow(parent.winId())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    if (shown.width() < 410 || shown.height() < 410) {
        return ::testing::AssertionFailure() << "the window could not be grabbed";
    }
    int wrong = 0;
    QPoint first;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 400; ++x) {
            QRgb expected = layers[0]->Picture().pixel(x, y);
            for (int i = 1; i < 3; ++i) {
                if (layers[i]->Picture().pixel(x, y) != wt::PaperColour) {
                    expected = layers[i]->Picture().pixel(x, y);
                }
            }
            if (shown.pixel(10 + x, 10 + y) != expected && wrong++ == 0) {
                first = QPoint(x, y);
            }
        }
    }
    if (wrong != 0) {
        return ::testing::AssertionFailure() << wrong << " pixels differ, the first at layer pixel "
                                             << first.x() << "," << first.y();
    }
    return ::testing::AssertionSuccess();
}

// Counts the paint events of one widget and keeps the last one's region.
struct PaintWatch : QObject {
    int paints = 0;
    QRegion region;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            // The cast is valid because the event type has just been checked. Each paint replaces
            // the region, so it is not the sum of several.
            region = static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

TEST_F(LayerStack, AfterEveryChangeTheScreenShowsThePictures) {
    wt::Canvas& grid = layers_[0]->Canvas();
    wt::Canvas& scheme = layers_[1]->Canvas();
    wt::Canvas& cursor = layers_[2]->Canvas();
    grid.SetPen(wt::GridColour, 1);
    // Grid lines at 100, 200 and 300 in both directions, each reaching 3 pixels past the outer
    // crossings.
    for (int k = 1; k <= 3; ++k) {
        grid.DrawLine(QPoint(k * 100, 97), QPoint(k * 100, 303));
        grid.DrawLine(QPoint(97, k * 100), QPoint(303, k * 100));
    }
    scheme.SetPen(wt::InkColour, 5);
    scheme.DrawLine(QPoint(100, 100), QPoint(300, 300));
    scheme.SetBrushColour(wt::NodeFillColour);
    scheme.SetPen(wt::InkColour, 1);
    scheme.DrawEllipse(290, 290, 310, 310);
    scheme.DrawText(293, 293, QStringLiteral(" 2"));
    // Checked after each step and not just at the end, since a later repaint could cover up an
    // area that an earlier step failed to update.
    EXPECT_TRUE(ScreenShowsTheLayers(*parent_, layers_));

    // A trace step: a red segment, then the markers drawn again over it.
    scheme.SetPen(wt::TraceColour, 3);
    scheme.DrawLine(QPoint(200, 300), QPoint(300, 300));
    scheme.SetPen(wt::InkColour, 1);
    scheme.DrawEllipse(290, 290, 310, 310);
    scheme.DrawText(293, 293, QStringLiteral(" 2"));
    EXPECT_TRUE(ScreenShowsTheLayers(*parent_, layers_));

    // The cursor marker moving from crossing to crossing: cleared silently, drawn again.
    for (const QPoint at : {QPoint(100, 100), QPoint(200, 100), QPoint(300, 200)}) {
        // The clearing asks for no repaint, so the one caused by the new ellipse has to cover the
        // old marker as well. Otherwise the marker at (100, 100) would stay on the screen after
        // the move to (200, 100).
        cursor.FillWhite(QRect(0, 0, 400, 400));
        cursor.SetPen(wt::FailureColour, 1);
        cursor.SetBrushColour(wt::FailureColour);
        cursor.DrawEllipse(at.x() - 5, at.y() - 5, at.x() + 5, at.y() + 5);
        SCOPED_TRACE(testing::Message() << "cursor at " << at.x() << "," << at.y());
        EXPECT_TRUE(ScreenShowsTheLayers(*parent_, layers_));
    }

    // A cleared scheme shows with the next stroke anywhere on it, also one that changes nothing.
    scheme.FillWhite(QRect(0, 0, 400, 400));
    scheme.SetPen(wt::PaperColour, 1);
    // White on white changes no pixel, yet this stroke has to bring the cleared area to the
    // screen. In the next test nothing has been cleared, and drawing without a change repaints
    // nothing.
    scheme.DrawLine(QPoint(0, 0), QPoint(5, 0));
    EXPECT_TRUE(ScreenShowsTheLayers(*parent_, layers_));
}

TEST_F(LayerStack, DrawingThatChangesNoPixelRepaintsNothingAndAStrokeRepaintsLittle) {
    wt::Canvas& scheme = layers_[1]->Canvas();
    scheme.SetPen(wt::InkColour, 1);
    scheme.SetBrushColour(wt::NodeFillColour);
    scheme.DrawEllipse(190, 190, 210, 210);
    scheme.DrawText(100, 100, QStringLiteral("12"));
    scheme.DrawLine(QPoint(50, 300), QPoint(350, 300));
    wt::ShowClock().ProcessMessages();

    PaintWatch watch;
    layers_[1]->installEventFilter(&watch);
    scheme.DrawEllipse(190, 190, 210, 210);
    scheme.DrawText(100, 100, QStringLiteral("12"));
    scheme.DrawLine(QPoint(50, 300), QPoint(350, 300));
    wt::ShowClock().ProcessMessages();
    EXPECT_EQ(watch.paints, 0);

    scheme.SetPen(wt::TraceColour, 3);
    scheme.DrawLine(QPoint(25, 50), QPoint(50, 50));
    wt::ShowClock().ProcessMessages();
    EXPECT_GE(watch.paints, 1);
    EXPECT_TRUE(QRect(20, 45, 36, 11).contains(watch.region.boundingRect()))
        << watch.region.boundingRect().x() << "," << watch.region.boundingRect().y() << " "
        << watch.region.boundingRect().width() << "x" << watch.region.boundingRect().height();
    layers_[1]->removeEventFilter(&watch);
}

TEST_F(LayerStack, ClickGoesToTheTopmostVisibleLayer) {
    // Layer pixel (100, 100). The top layer is blank there, so white that is seen through still
    // takes the click.
    QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(110, 110));
    EXPECT_EQ(clicks_[2], 1);
    EXPECT_EQ(clicks_[1] + clicks_[0], 0);

    layers_[2]->hide();
    // Two quick presses at one place can count as a double click; this one is 10 pixels away in
    // both directions.
    QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(120, 120));
    EXPECT_EQ(clicks_[1], 1);
    // Still the click from before the layer was hidden.
    EXPECT_EQ(clicks_[2], 1);
    EXPECT_EQ(clicks_[0], 0);
}

TEST_F(LayerStack, MovesAreReportedInLayerPixelsAlsoWithoutAButton) {
    // A widget gets moves without a pressed button only when mouse tracking is on. Window point
    // (160, 270) less the offset of 10 is layer pixel (150, 260).
    QTest::mouseMove(Window(), QPoint(160, 270));
    EXPECT_GE(moves_[2], 1);
    EXPECT_EQ(lastMove_, QPoint(150, 260));
    EXPECT_EQ(moves_[0] + moves_[1], 0);
}

TEST_F(LayerStack, DragOutsideReportsOutsidePositionsAndReleasingThereIsNoClick) {
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
    // After a press Qt keeps sending the moves to the pressed widget, even outside it. Window
    // point (4, 30) lies left of the layer and becomes (-6, 20), neither clamped nor dropped.
    QTest::mouseMove(Window(), QPoint(4, 30));
    EXPECT_EQ(lastMove_, QPoint(-6, 20));
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 30));
    EXPECT_EQ(clicks_[2], 0);

    // Pressed and released over the layer, wherever the pointer went in between, is a click.
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
    QTest::mouseMove(Window(), QPoint(4, 30));
    QTest::mouseMove(Window(), QPoint(80, 60));
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(80, 60));
    // Counted from the start of the test, so the 1 also confirms that the first drag added
    // nothing.
    EXPECT_EQ(clicks_[2], 1);
}

TEST_F(LayerStack, DoubleClickIsReportedOnceAfterTheClickOfItsFirstPress) {
    layers_[2]->hide();
    // Sends two presses and two releases. The first pair is the one click expected below; the
    // second release must not add another.
    QTest::mouseDClick(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
    EXPECT_EQ(doubleClicks_[1], 1);
    EXPECT_EQ(clicks_[1], 1);
    EXPECT_EQ(doubleClicks_[0] + doubleClicks_[2], 0);
}

TEST(ImageLayerFile, SavedPictureReadsBackWithTheSamePixels) {
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Image_Start.bmp"));
    wt::ImageLayer layer;
    layer.resize(400, 400);
    wt::Canvas& canvas = layer.Canvas();
    canvas.SetPen(wt::InkColour, 5);
    canvas.DrawLine(QPoint(100, 100), QPoint(300, 200));
    canvas.SetBrushColour(wt::NodeFillColour);
    canvas.DrawEllipse(90, 90, 110, 110);
    canvas.DrawText(93, 93, QStringLiteral(" 1"));
    layer.SaveToFile(path);

    wt::ImageLayer loaded;
    loaded.resize(105, 105);
    // Set before loading, so that the layer grows from 105 x 105 to the size of the picture it
    // reads.
    loaded.SetAutoSize(true);
    loaded.LoadFromFile(path);
    EXPECT_EQ(loaded.size(), QSize(400, 400));
    ASSERT_EQ(loaded.Picture().size(), QSize(400, 400));
    EXPECT_EQ(loaded.Picture(), layer.Picture());
}

TEST(ImageLayerFile, IconFileGivesItsLargestPictureOnWhite) {
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Ico.ico"));
    // Width and height differ, so mixing them up would show in the size check. Apart from one blue
    // pixel the picture is fully transparent.
    QImage picture(48, 32, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    picture.setPixel(10, 10, qRgb(0, 0, 255));
    ASSERT_TRUE(picture.save(path, "ICO"));

    wt::ImageLayer layer;
    layer.SetAutoSize(true);
    layer.LoadFromFile(path);
    EXPECT_EQ(layer.size(), QSize(48, 32));
    EXPECT_EQ(layer.Picture().pixel(10, 10), wt::FailureColour);
    // A transparent pixel of the icon, in its last row, has to come out as paper white.
    EXPECT_EQ(layer.Picture().pixel(0, 31), wt::PaperColour);
}

}  // namespace
