// Frames gathered into a GIF: each keeps only what changed, over one palette, and Qt's reader
// gives back every frame as it was given, with its delay.
#include "run_animation/gif_animation.h"

#include <gtest/gtest.h>

#include <QPainter>

#include "gif_reading.h"

namespace wt {
namespace {

using testing::ReadGifBytes;

QImage Filled(QSize size, QRgb colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TEST(GifAnimationTest, EachFrameKeepsTheRectangleThatChangedAndReadsBackWhole) {
    const QSize size(40, 30);
    const QImage first = Filled(size, qRgb(255, 255, 255));
    QImage second = first;
    {
        QPainter painter(&second);
        painter.fillRect(QRect(10, 20, 3, 2), QColor(255, 0, 0));
    }
    // The same again: nothing changed.
    const QImage third = second;
    QImage fourth = second;
    fourth.setPixel(39, 0, qRgb(0, 0, 255));
    fourth.setPixel(0, 29, qRgb(0, 0, 255));

    GifAnimation animation(size);
    animation.AddFrame(first, 250);
    animation.AddFrame(second, 54);
    animation.AddFrame(third, 2000);
    animation.AddFrame(fourth, 3000);
    EXPECT_EQ(animation.FrameAreas(),
              (std::vector<QRect>{QRect(QPoint(0, 0), size), QRect(10, 20, 3, 2), QRect(0, 0, 1, 1),
                                  QRect(0, 0, 40, 30)}));

    const testing::ReadGif read = ReadGifBytes(animation.Bytes());
    ASSERT_EQ(read.frames.size(), 4u);
    EXPECT_EQ(read.frames[0], first);
    EXPECT_EQ(read.frames[1], second);
    EXPECT_EQ(read.frames[2], third);
    EXPECT_EQ(read.frames[3], fourth);
    // In hundredths of a second, rounded to the nearest.
    EXPECT_EQ(read.delaysMs, (std::vector<int>{250, 50, 2000, 3000}));
    // Qt's reader tells an animation that loops for ever by -1.
    EXPECT_EQ(read.loopCount, -1);
}

// A frame of noise: each pixel a colour of its own among `colours`.
QImage Noise(QSize size, int colours) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const int k = (x * 7 + y * 13) % colours;
            image.setPixel(x, y, qRgb(k, 255 - k, (k * 5) % 256));
        }
    }
    return image;
}

// Left transparent, a frame's unchanged pixels read back as the frame before had them, the
// changed ones as they are; and a frame that changed at its corners costs far fewer bytes.
TEST(GifAnimationTest, UnchangedPixelsLeftTransparentReadBackAsTheyWere) {
    const QSize size(120, 90);
    const QImage first = Noise(size, 200);
    QImage second = first;
    second.setPixel(0, 0, qRgb(255, 255, 255));
    second.setPixel(119, 89, qRgb(0, 0, 0));
    QImage third = second;
    third.setPixel(60, 45, first.pixel(0, 0));

    GifAnimation written(size);
    GifAnimation transparent(size, GifAnimation::Unchanged::Transparent);
    for (GifAnimation* animation : {&written, &transparent}) {
        animation->AddFrame(first, 100);
        animation->AddFrame(second, 100);
        animation->AddFrame(third, 100);
    }
    EXPECT_EQ(transparent.FrameAreas(), written.FrameAreas());
    const testing::ReadGif read = ReadGifBytes(transparent.Bytes());
    ASSERT_EQ(read.frames.size(), 3u);
    EXPECT_EQ(read.frames[0], first);
    EXPECT_EQ(read.frames[1], second);
    EXPECT_EQ(read.frames[2], third);
    EXPECT_LT(transparent.Bytes().size(), written.Bytes().size() * 2 / 3);
}

// With 256 colours or more the palette leaves its last entry to the transparent pixels: no colour
// drawn is taken for unchanged, and the rarest colour goes to its nearest entry.
TEST(GifAnimationTest, TheTransparentEntryIsNoColourOfTheFrames) {
    const QSize size(64, 64);
    const QImage first = Noise(size, 256);
    QImage second = first;
    // Every pixel changes to its neighbour's colour, so that every index of the palette is drawn
    // in the second frame too.
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            second.setPixel(x, y, first.pixel((x + 1) % size.width(), y));
        }
    }
    GifAnimation transparent(size, GifAnimation::Unchanged::Transparent);
    transparent.AddFrame(first, 100);
    transparent.AddFrame(second, 100);
    const testing::ReadGif read = ReadGifBytes(transparent.Bytes());
    ASSERT_EQ(read.frames.size(), 2u);
    int differ = 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            differ += read.frames[1].pixel(x, y) != second.pixel(x, y);
            // Where a pixel changed, it reads as the new colour's entry, which is the first
            // frame's entry at the neighbour.
            EXPECT_EQ(read.frames[1].pixel(x, y), read.frames[0].pixel((x + 1) % size.width(), y))
                << x << ", " << y;
        }
    }
    // Only the colour left out of the 255 entries reads as its nearest.
    EXPECT_LE(differ, size.width() * size.height() / 256 + 1);
}

TEST(GifAnimationTest, DelaysRoundToHundredthsOfASecondThatReadersHonour) {
    EXPECT_EQ(GifDelayCentiseconds(24), 2);
    EXPECT_EQ(GifDelayCentiseconds(25), 3);
    EXPECT_EQ(GifDelayCentiseconds(66), 7);
    EXPECT_EQ(GifDelayCentiseconds(250), 25);
    // Shorter delays are shown as a tenth of a second: the shortest honoured instead.
    EXPECT_EQ(GifDelayCentiseconds(0), 2);
    EXPECT_EQ(GifDelayCentiseconds(10), 2);
    EXPECT_EQ(GifDelayCentiseconds(-10), 2);
    EXPECT_EQ(GifDelayCentiseconds(10'000'000), 65535);
}

TEST(GifPaletteTest, KeepsEveryColourUpTo256) {
    std::unordered_map<QRgb, long long> counts;
    for (int k = 0; k < 256; ++k) {
        counts[qRgb(k, 255 - k, 7)] = 1 + k % 5;
    }
    const GifPalette palette(counts);
    ASSERT_EQ(palette.Colours().size(), 256u);
    for (int k = 0; k < 256; ++k) {
        const QRgb colour = qRgb(k, 255 - k, 7);
        EXPECT_EQ(palette.Colours()[static_cast<size_t>(palette.IndexOf(colour))], colour);
    }
}

TEST(GifPaletteTest, TheRarestColoursBeyond256TakeTheirNearest) {
    std::unordered_map<QRgb, long long> counts;
    // 256 colours in wide use, and 44 shades one step off the first 44 of them, each on a pixel.
    for (int k = 0; k < 256; ++k) {
        counts[qRgb(k, 0, 100)] = 1000 + k;
    }
    for (int k = 0; k < 44; ++k) {
        counts[qRgb(k, 0, 101)] = 1;
    }
    const GifPalette palette(counts);
    ASSERT_EQ(palette.Colours().size(), 256u);
    // Most used first.
    EXPECT_EQ(palette.Colours().front(), qRgb(255, 0, 100));
    for (int k = 0; k < 44; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(palette.Colours()[static_cast<size_t>(palette.IndexOf(qRgb(k, 0, 101)))],
                  qRgb(k, 0, 100));
    }
}

}  // namespace
}  // namespace wt
