// The flat button with its glyph, and the timer.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "toolkit/application.h"
#include "toolkit/flat_button.h"
#include "toolkit/show_clock.h"
#include "toolkit/timer.h"

namespace {

TEST(FlatButton, GlyphColourOfTheBottomLeftPixelIsSeeThrough) {
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Apply.bmp"));
    QImage glyph(16, 16, QImage::Format_RGB32);
    // Fills the bottom left pixel (0, 15) too, which makes this the see-through colour; only (8,
    // 8) differs from it.
    glyph.fill(qRgb(255, 0, 255));
    glyph.setPixel(8, 8, qRgb(0, 128, 0));
    wt::SaveBitmapFile(glyph, path);

    wt::FlatButton button;
    EXPECT_FALSE(button.HasGlyph());
    button.LoadGlyph(path);
    ASSERT_TRUE(button.HasGlyph());
    EXPECT_EQ(button.iconSize(), QSize(16, 16));
    // Converted to ARGB32 so that the alpha of each pixel can be read in a known format.
    const QImage shown =
        button.icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(shown.pixel(15, 15)), 0);
    // qRgb() gives alpha 255, so this checks that the pixel is opaque as well as its colour.
    EXPECT_EQ(shown.pixel(8, 8), qRgb(0, 128, 0));
}

TEST(FlatButton, MissingGlyphFileThrowsAndLeavesNoGlyph) {
    wt::FlatButton button;
    EXPECT_THROW(button.LoadGlyph(QStringLiteral("no/such/Apply.bmp")), std::runtime_error);
    EXPECT_FALSE(button.HasGlyph());
}

TEST(FlatButton, ClickRunsTheHandlerAndADisabledButtonIgnoresClicks) {
    wt::FlatButton button;
    button.setText(QStringLiteral("Начать трассировку"));
    button.resize(120, 41);
    int clicks = 0;
    QObject::connect(&button, &wt::FlatButton::clicked, [&] { ++clicks; });
    // mouseClick() without a position hits the centre of the widget, and the button need not be
    // shown for it.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button.autoRaise());
    button.setEnabled(false);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST(Timer, TicksOnlyWhileEnabledAndOnlyWhenEventsAreHandled) {
    wt::Timer timer;
    timer.SetInterval(5);
    int ticks = 0;
    QObject::connect(&timer, &wt::Timer::Ticked, [&] { ++ticks; });
    EXPECT_FALSE(timer.Enabled());
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.Enabled());
    // Many intervals pass without event handling: the ticks due come as one.
    QThread::msleep(60);
    EXPECT_EQ(ticks, 0);
    wt::ShowClock().ProcessMessages();
    EXPECT_EQ(ticks, 1);

    QElapsedTimer waited;
    waited.start();
    while (ticks < 3 && waited.elapsed() < 5000) {
        wt::ShowClock().ProcessMessages();
    }
    EXPECT_GE(ticks, 3);
    timer.SetEnabled(false);
    const int stopped = ticks;
    QThread::msleep(20);
    wt::ShowClock().ProcessMessages();
    EXPECT_EQ(ticks, stopped);
}

}  // namespace
