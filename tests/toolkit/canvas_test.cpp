// Drawing on a canvas: lines that leave out their end point, connection lines, ellipses, text on
// its box, and which operations report a change.

#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "toolkit/canvas.h"

namespace {

using Pixel = std::pair<int, int>;

// A new QImage holds uninitialised memory, so the fill is what gives each pixel a known value.
// RGB32 has no transparency: pixel() returns fully opaque values, which the tests compare directly
// with the colour constants.
QImage WhitePicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(wt::clWhite);
    return picture;
}

// Takes exact matches only, so a blended shade counts as neither colour. Although the scan goes
// row by row, the set is ordered by x and then by y, and callers that look at its first and last
// element depend on that.
std::set<Pixel> PixelsOf(const QImage& picture, QRgb color) {
    std::set<Pixel> pixels;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) == color) {
                pixels.insert({x, y});
            }
        }
    }
    return pixels;
}

// The pixels in painted may be listed in any order, as they are compared as a set. They must be
// complete, though: a red pixel that is not listed fails the case just as a missing one does.
struct SegmentCase {
    const char* name;
    QPoint from;
    QPoint to;
    std::vector<Pixel> painted;
};

TEST(CanvasLine, OnePixelLineLeavesOutItsEndPoint) {
    // In the shallow slope y rises 2 over 5 columns, so at x = 0..4 it is 0, 0.4, 0.8, 1.2 and
    // 1.6, which round to 0, 0, 1, 1 and 2; the end (5, 2) stays white. The steep slope is the
    // same line with x and y exchanged. The last case starts outside the picture: its columns
    // -5..-1 are cut off, and the remaining pixels stay where they would have been.
    const SegmentCase cases[] = {
        {"diagonal step", {0, 0}, {1, 1}, {{0, 0}}},
        {"no length", {3, 3}, {3, 3}, {}},
        {"rightwards", {2, 5}, {6, 5}, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
        {"leftwards", {6, 5}, {2, 5}, {{6, 5}, {5, 5}, {4, 5}, {3, 5}}},
        {"upwards", {5, 6}, {5, 2}, {{5, 6}, {5, 5}, {5, 4}, {5, 3}}},
        {"down-right diagonal", {1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}}},
        {"down-left diagonal", {4, 1}, {1, 4}, {{4, 1}, {3, 2}, {2, 3}}},
        {"shallow slope", {0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {"steep slope", {0, 0}, {2, 5}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
        {"starting left of the picture", {-5, 2}, {3, 2}, {{0, 2}, {1, 2}, {2, 2}}},
    };
    for (const SegmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh picture and canvas, so neither red pixels nor a pen position can
        // carry over from the case before.
        QImage picture = WhitePicture(10, 10);
        wt::Canvas canvas(picture, nullptr);
        canvas.Pen.Color = wt::clRed;
        canvas.MoveTo(c.from.x(), c.from.y());
        canvas.LineTo(c.to.x(), c.to.y());
        EXPECT_EQ(PixelsOf(picture, wt::clRed),
                  std::set<Pixel>(c.painted.begin(), c.painted.end()));
        // The pen moves to the end point although that pixel is not painted, and does so for the
        // line of no length too. A chain of LineTo calls relies on this: the next segment starts
        // at the pixel this one left out.
        EXPECT_EQ(canvas.PenPos(), c.to);
    }
}

// The length is the difference of the coordinates, 303 - 97 = 206 pixels, with no extra one for
// the end.
TEST(CanvasLine, GridLineRunsFromItsStartUpToButNotIncludingItsEnd) {
    QImage picture = WhitePicture(400, 400);
    wt::Canvas canvas(picture, nullptr);
    canvas.Pen.Color = wt::clGray;
    canvas.MoveTo(97, 100);
    canvas.LineTo(303, 100);
    const std::set<Pixel> gray = PixelsOf(picture, wt::clGray);
    EXPECT_EQ(gray.size(), 206u);
    // With x compared first, begin() is the leftmost pixel and rbegin() the rightmost, so these
    // two lines pin both ends of the line.
    EXPECT_EQ(*gray.begin(), Pixel(97, 100));
    EXPECT_EQ(*gray.rbegin(), Pixel(302, 100));
}

// A black stroke 5 wide under a light one 3 wide along the same segment.
void DrawConnection(wt::Canvas& canvas, QPoint a, QPoint b) {
    // The wide black stroke has to come first, since drawn second it would cover the light one.
    // The widths 5 and 3 differ by 2, which leaves one black pixel on each side.
    canvas.Pen = {wt::clBlack, 5};
    canvas.MoveTo(a.x(), a.y());
    canvas.LineTo(b.x(), b.y());
    canvas.Pen = {wt::clMenuBar, 3};
    // The first LineTo left the pen at b, so the second stroke has to go back to a. Without this
    // it would have no length.
    canvas.MoveTo(a.x(), a.y());
    canvas.LineTo(b.x(), b.y());
}

TEST(CanvasLine, ConnectionLineHasALightCoreWithOneBlackPixelOnEachSide) {
    // Across the middle of the segment: white, black, three core pixels, black, white.
    const std::vector<QRgb> across = {wt::clWhite,   wt::clBlack, wt::clMenuBar, wt::clMenuBar,
                                      wt::clMenuBar, wt::clBlack, wt::clWhite};
    {
        // Column 200 is halfway along the segment, far from whatever shape the line ends have.
        // Rows 97 to 103 are centred on y = 100: black at 98 and 102, the core at 99 to 101, white
        // at 97 and 103.
        SCOPED_TRACE("horizontal");
        QImage picture = WhitePicture(400, 400);
        wt::Canvas canvas(picture, nullptr);
        DrawConnection(canvas, {100, 100}, {300, 100});
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(picture.pixel(200, 97 + i), across[i]) << "y " << 97 + i;
        }
    }
    {
        SCOPED_TRACE("vertical");
        QImage picture = WhitePicture(400, 400);
        wt::Canvas canvas(picture, nullptr);
        // Drawn from bottom to top, so the stroke must also stay centred on x = 100 when the line
        // runs towards smaller coordinates.
        DrawConnection(canvas, {100, 300}, {100, 100});
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(picture.pixel(97 + i, 200), across[i]) << "x " << 97 + i;
        }
    }
    {
        SCOPED_TRACE("diagonal");
        QImage picture = WhitePicture(400, 400);
        wt::Canvas canvas(picture, nullptr);
        DrawConnection(canvas, {100, 100}, {300, 300});
        // Each row through the middle: one black pixel, then only core pixels, then one black.
        for (int y = 190; y <= 210; ++y) {
            // Collects the coloured pixels of one row within 10 columns of the line, which passes
            // through x = y. A row cuts a diagonal stroke at a slant, so the number of core pixels
            // is not fixed as in the other two directions.
            std::vector<QRgb> run;
            for (int x = y - 10; x <= y + 10; ++x) {
                if (picture.pixel(x, y) != wt::clWhite) {
                    run.push_back(picture.pixel(x, y));
                }
            }
            // Has to be an ASSERT: front() and back() on an empty run would be undefined
            // behaviour. Three is the least that can hold an edge, a core pixel and the other
            // edge.
            ASSERT_GE(run.size(), 3u) << "y " << y;
            EXPECT_EQ(run.front(), wt::clBlack) << "y " << y;
            EXPECT_EQ(run.back(), wt::clBlack) << "y " << y;
            for (size_t i = 1; i + 1 < run.size(); ++i) {
                EXPECT_EQ(run[i], wt::clMenuBar) << "y " << y << " pixel " << i;
            }
        }
    }
}

// The right and bottom of the rectangle are exclusive: 90 to 110 covers pixels 90..109, an even
// 20. The centre therefore lies between pixels 99 and 100, and the outline touches each side at
// both of them.
TEST(CanvasEllipse, OutlinedWithThePenAndFilledWithTheBrushInsideItsRectangle) {
    QImage picture = WhitePicture(200, 200);
    wt::Canvas canvas(picture, nullptr);
    canvas.Pen = {wt::clBlack, 1};
    canvas.Brush.Color = wt::clMenuBar;
    canvas.Ellipse(90, 90, 110, 110);

    for (const Pixel& outline : {Pixel(90, 100), Pixel(100, 90), Pixel(109, 100), Pixel(100, 109),
                                 Pixel(90, 99), Pixel(99, 90)}) {
        EXPECT_EQ(picture.pixel(outline.first, outline.second), wt::clBlack)
            << outline.first << "," << outline.second;
    }
    EXPECT_EQ(picture.pixel(100, 100), wt::clMenuBar);
    EXPECT_EQ(picture.pixel(91, 100), wt::clMenuBar);
    // The first four lie one pixel beyond each side. The last two are corners inside the
    // rectangle, which the curve must leave white.
    for (const Pixel& outside : {Pixel(89, 100), Pixel(110, 100), Pixel(100, 89), Pixel(100, 110),
                                 Pixel(90, 90), Pixel(109, 109)}) {
        EXPECT_EQ(picture.pixel(outside.first, outside.second), wt::clWhite)
            << outside.first << "," << outside.second;
    }
    // Mirrored about the rectangle's centre lines the picture stays the same.
    for (int y = 85; y < 115; ++y) {
        // Mirroring maps x to 90 + 109 - x = 199 - x. The range 85..114 maps onto itself, so five
        // pixels around the ellipse are compared as well. ASSERT stops at the first mismatch
        // instead of reporting hundreds.
        for (int x = 85; x < 115; ++x) {
            ASSERT_EQ(picture.pixel(x, y), picture.pixel(199 - x, y)) << x << "," << y;
            ASSERT_EQ(picture.pixel(x, y), picture.pixel(x, 199 - y)) << x << "," << y;
        }
    }
}

TEST(CanvasEllipse, FlatEllipseStaysInItsRectangleAndSymmetric) {
    // A wide, low ellipse, clipped at the picture's left edge.
    QImage picture = WhitePicture(60, 40);
    // The pen is left as the canvas sets it up; the outline is then looked for in black, so the
    // test depends on black being the default pen colour.
    wt::Canvas canvas(picture, nullptr);
    canvas.Brush.Color = wt::clBlue;
    canvas.Ellipse(10, 10, 50, 15);
    canvas.Ellipse(-10, 20, 10, 30);
    std::set<Pixel> painted = PixelsOf(picture, wt::clBlack);
    const std::set<Pixel> fill = PixelsOf(picture, wt::clBlue);
    painted.insert(fill.begin(), fill.end());
    for (const Pixel& p : painted) {
        // Row 20 separates the two ellipses: the first covers rows 10..14, the second 20..29. The
        // mirror sums of the first are 10 + 49 = 59 for x and 10 + 14 = 24 for y. The second has
        // only its right half, columns 0..9, in the picture, so just its limits are checked.
        if (p.second < 20) {
            EXPECT_TRUE(p.first >= 10 && p.first < 50 && p.second >= 10 && p.second < 15)
                << p.first << "," << p.second;
            EXPECT_EQ(painted.count({59 - p.first, p.second}), 1u) << p.first << "," << p.second;
            EXPECT_EQ(painted.count({p.first, 24 - p.second}), 1u) << p.first << "," << p.second;
        } else {
            EXPECT_TRUE(p.first < 10 && p.second >= 20 && p.second < 30)
                << p.first << "," << p.second;
        }
    }
    // These two pixels also make sure that something was drawn; with nothing painted the loop
    // above would pass without checking anything.
    EXPECT_EQ(picture.pixel(30, 12), wt::clBlue);
    EXPECT_EQ(picture.pixel(0, 25), wt::clBlue);
}

TEST(CanvasText, TextStandsOnAnOpaqueBoxOfTheBrushColour) {
    QImage picture = WhitePicture(100, 60);
    wt::Canvas canvas(picture, nullptr);
    canvas.Brush.Color = wt::clMenuBar;
    canvas.Font.Color = wt::clBlack;
    // The box that TextOut fills must be exactly the size TextExtent gives, as everything outside
    // that size is required to stay white below.
    const QSize box = canvas.TextExtent(QStringLiteral("12"));
    ASSERT_GT(box.width(), 0);
    ASSERT_GT(box.height(), 0);
    canvas.TextOut(20, 10, QStringLiteral("12"));

    int textPixels = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            const bool inBox = x >= 20 && x < 20 + box.width() && y >= 10 && y < 10 + box.height();
            if (!inBox) {
                ASSERT_EQ(pixel, wt::clWhite) << x << "," << y;
            } else {
                // No antialiasing: nothing between the two colours.
                ASSERT_TRUE(pixel == wt::clMenuBar || pixel == wt::clBlack) << x << "," << y;
                textPixels += pixel == wt::clBlack ? 1 : 0;
            }
        }
    }
    // Without this a box with no text on it would pass, since brush colour alone satisfies the
    // loop.
    EXPECT_GT(textPixels, 10);
    // Each edge of the box shows some of the brush colour.
    EXPECT_EQ(picture.pixel(20, 10), wt::clMenuBar);
    EXPECT_EQ(picture.pixel(20 + box.width() - 1, 10 + box.height() - 1), wt::clMenuBar);
}

TEST(CanvasText, TextFontIsElevenPixelsHighSans) {
    const QFont font = wt::Canvas::TextFont();
    EXPECT_EQ(font.pixelSize(), 11);
    // The style strategy is a set of flags, so the one flag is masked out and other flags may be
    // set beside it.
    EXPECT_EQ(font.styleStrategy() & QFont::NoAntialias, QFont::NoAntialias);
    QImage picture = WhitePicture(10, 10);
    const wt::Canvas canvas(picture, nullptr);
    // "10" to "15" and " 1" to " 9" fit into the 20-pixel circle of a node marker.
    EXPECT_LE(canvas.TextExtent(QStringLiteral("15")).width(), 16);
    EXPECT_LE(canvas.TextExtent(QStringLiteral(" 7")).width(), 16);
    EXPECT_LE(canvas.TextExtent(QStringLiteral("15")).height(), 15);
}

TEST(CanvasChange, LinesEllipsesAndTextReportAChangeTheWhiteFillDoesNot) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas in the table capture nothing and
        // get the canvas as their argument.
        void (*draw)(wt::Canvas&);
        bool reports;
    };
    const Case cases[] = {
        {"white fill", [](wt::Canvas& c) { c.FillWhite(QRect(0, 0, 400, 400)); }, false},
        {"move", [](wt::Canvas& c) { c.MoveTo(5, 5); }, false},
        {"line", [](wt::Canvas& c) { c.LineTo(1, 1); }, true},
        {"wide line", [](wt::Canvas& c) { c.Pen.Width = 3, c.LineTo(20, 1); }, true},
        {"ellipse", [](wt::Canvas& c) { c.Ellipse(2, 2, 12, 12); }, true},
        {"text", [](wt::Canvas& c) { c.TextOut(3, 3, QStringLiteral("7")); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage picture = WhitePicture(40, 40);
        int changes = 0;
        wt::Canvas canvas(picture, [&] { ++changes; });
        c.draw(canvas);
        // One report is expected for a whole operation, however many pixels it paints. The white
        // fill reports none even though its rectangle is larger than the picture.
        EXPECT_EQ(changes, c.reports ? 1 : 0);
    }
}

// Starts from red so that the white shows. The QRect is given as position and size: 4 by 5 makes
// 20 pixels, columns 2..5 and rows 3..7. Thus (5, 7) is the last pixel inside, while (6, 7) and
// (5, 8) are the first ones beyond it.
TEST(CanvasChange, WhiteFillCoversOnlyItsRectangle) {
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(wt::clRed);
    wt::Canvas canvas(picture, nullptr);
    canvas.FillWhite(QRect(2, 3, 4, 5));
    EXPECT_EQ(PixelsOf(picture, wt::clWhite).size(), 20u);
    EXPECT_EQ(picture.pixel(2, 3), wt::clWhite);
    EXPECT_EQ(picture.pixel(5, 7), wt::clWhite);
    EXPECT_EQ(picture.pixel(6, 7), wt::clRed);
    EXPECT_EQ(picture.pixel(5, 8), wt::clRed);
}

TEST(CanvasFill, FillsItsRectangleWithTheBrushColourWithinThePicture) {
    QImage picture = WhitePicture(20, 20);
    int changes = 0;
    wt::Canvas canvas(picture, [&] { ++changes; });
    canvas.Brush.Color = wt::clMenuBar;
    // Columns 15..24 and rows -3..2 are asked for; the picture keeps columns 15..19 and rows 0..2,
    // which is 5 * 3 = 15 pixels. Unlike FillWhite, this fill reports its change, and only once
    // although it is clipped.
    canvas.FillRect(QRect(15, -3, 10, 6));  // sticks out to the right and above
    EXPECT_EQ(changes, 1);
    std::set<Pixel> expected;
    for (int y = 0; y < 3; ++y) {
        for (int x = 15; x < 20; ++x) {
            expected.insert({x, y});
        }
    }
    EXPECT_EQ(PixelsOf(picture, wt::clMenuBar), expected);
    EXPECT_EQ(PixelsOf(picture, wt::clWhite).size(), 400u - expected.size());
}

// The box of the pixels of one colour; empty when there are none.
QRect InkBox(const QImage& picture, QRgb colour) {
    QRect box;
    for (const Pixel& p : PixelsOf(picture, colour)) {
        // united() with a null rectangle returns the other one, so the first pixel sets the box
        // and the origin is not drawn into it.
        box = box.united(QRect(p.first, p.second, 1, 1));
    }
    return box;
}

TEST(CanvasText, ClearBrushWritesTheTextWithoutItsBox) {
    QImage picture(60, 30, QImage::Format_RGB32);
    picture.fill(wt::clRed);
    wt::Canvas canvas(picture, nullptr);
    // A brush colour is set on purpose: that none of it appears shows that Clear takes precedence
    // over Color.
    canvas.Brush.Color = wt::clMenuBar;
    canvas.Brush.Clear = true;
    canvas.Font.Color = wt::clBlack;
    canvas.TextOut(5, 5, QStringLiteral("42"));
    EXPECT_TRUE(PixelsOf(picture, wt::clMenuBar).empty());
    EXPECT_GT(PixelsOf(picture, wt::clBlack).size(), 10u);
    // Black and red together account for the entire picture, so no third, blended colour appears
    // around the letters either.
    EXPECT_EQ(PixelsOf(picture, wt::clBlack).size() + PixelsOf(picture, wt::clRed).size(),
              60u * 30u);
}

TEST(CanvasText, FontHeightFollowsThePixelSize) {
    QImage picture = WhitePicture(10, 10);
    wt::Canvas canvas(picture, nullptr);
    const QSize normal = canvas.TextExtent(QStringLiteral("188"));
    // Changed between two measurements on the same canvas: TextExtent has to follow the current
    // size and not keep the metrics of the first call.
    canvas.Font.PixelSize = 8;
    const QSize small = canvas.TextExtent(QStringLiteral("188"));
    EXPECT_LT(small.width(), normal.width());
    EXPECT_LT(small.height(), normal.height());
    EXPECT_EQ(wt::Canvas::TextFont(8).pixelSize(), 8);
}

TEST(CanvasText, CentredTextHasItsPixelsAroundThePoint) {
    const struct {
        const char* text;
        int pixelSize;
        QPoint centre;
    } cases[] = {
        {"7", 9, {20, 20}}, {"28", 9, {20, 20}}, {"188", 9, {25, 13}},
        {"S", 9, {20, 20}}, {"T", 11, {17, 30}}, {"100", 11, {30, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QImage picture = WhitePicture(60, 60);
        int changes = 0;
        wt::Canvas canvas(picture, [&] { ++changes; });
        canvas.Font.Color = wt::clGray;
        canvas.Font.PixelSize = c.pixelSize;
        canvas.Brush.Color = wt::clMenuBar;  // not used: centred text has no box
        canvas.TextOutCentred(c.centre.x(), c.centre.y(), QString::fromLatin1(c.text));
        EXPECT_EQ(changes, 1);
        // left + right is twice the middle of the drawn pixels, which avoids halves; a difference
        // of 2 is therefore one pixel. For example, ink in columns 18..21 around 20 gives 39 - 40
        // = -1 and passes.
        const QRect ink = InkBox(picture, wt::clGray);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_EQ(PixelsOf(picture, wt::clGray).size() + PixelsOf(picture, wt::clWhite).size(),
                  60u * 60u);
        // The middle of the drawn pixels lies within a pixel of the point.
        EXPECT_LE(std::abs(ink.left() + ink.right() - 2 * c.centre.x()), 2)
            << ink.left() << ".." << ink.right();
        EXPECT_LE(std::abs(ink.top() + ink.bottom() - 2 * c.centre.y()), 2)
            << ink.top() << ".." << ink.bottom();
        EXPECT_LE(ink.height(), c.pixelSize);
    }
}

// One canvas writes many numbers centred in a row (a ring of the wave); each is the same as
// when written alone on a fresh canvas.
TEST(CanvasText, CentredTextAfterOtherTextsIsAsWrittenAlone) {
    // The order matters: the same text twice, then again after a longer one, then in another size,
    // and at last a new text back in the first size. Anything the canvas keeps from one write to
    // the next would show up as a difference.
    const struct {
        const char* text;
        int pixelSize;
    } writes[] = {{"7", 13}, {"7", 13}, {"188", 13}, {"7", 13}, {"7", 9}, {"S", 13}};
    QImage together = WhitePicture(200, 40);
    wt::Canvas canvas(together, nullptr);
    canvas.Font.Color = wt::clGray;
    int x = 15;
    for (const auto& w : writes) {
        SCOPED_TRACE(std::string(w.text) + " at " + std::to_string(w.pixelSize));
        canvas.Font.PixelSize = w.pixelSize;
        canvas.TextOutCentred(x, 20, QString::fromLatin1(w.text));
        // The same size and the same x are used for the lone text, so both pictures can be
        // compared pixel by pixel in the same place.
        QImage alone = WhitePicture(200, 40);
        wt::Canvas fresh(alone, nullptr);
        fresh.Font.Color = wt::clGray;
        fresh.Font.PixelSize = w.pixelSize;
        fresh.TextOutCentred(x, 20, QString::fromLatin1(w.text));
        // Each text has a slot 30 pixels wide around its centre: x = 15 gives columns 0..29, x =
        // 45 gives 30..59. Six slots take 180 of the 200 columns, and a text reaching into its
        // neighbour's slot would fail the comparison.
        const QRect slot(x - 15, 0, 30, 40);
        EXPECT_EQ(together.copy(slot), alone.copy(slot));
        x += 30;
    }
}

}  // namespace
