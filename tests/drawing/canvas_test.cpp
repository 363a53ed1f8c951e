// Drawing on a canvas: lines that leave out their end point, connection lines, ellipses, text on
// its box, and which operations report a change.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "drawing/canvas.h"

namespace {

using Pixel = std::pair<int, int>;

// QImage leaves the pixels of a new picture unset, so the fill is needed before anything is
// compared. In RGB32 a pixel reads back with full alpha, which lets the tests compare it directly
// with a colour constant.
QImage WhitePicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(wt::PaperColour);
    return picture;
}

// Matches the colour exactly; a blended shade would not count. The set is ordered by x first and y
// second, so its first element is the leftmost pixel and its last the rightmost, which the grid
// line test relies on.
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

// One line from `from` to `to` and the complete set of pixels it may paint; an empty list means
// that nothing is painted.
struct SegmentCase {
    const char* name;
    QPoint from;
    QPoint to;
    std::vector<Pixel> painted;
};

// The end point belongs to the next segment, so a line from a point to itself paints nothing, and
// a polyline drawn segment by segment does not paint its joints twice.
TEST(CanvasLine, OnePixelLineLeavesOutItsEndPoint) {
    // The sloped cases fix the rounding. From (0, 0) to (5, 2) y grows by 0.4 a column: 0, 0.4,
    // 0.8, 1.2, 1.6 round to 0, 0, 1, 1, 2, and column 5 is left out. The steep case is the same
    // with x and y exchanged. The last case starts at x = -5, and only its columns 0 to 2 lie in
    // the picture.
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
        QImage picture = WhitePicture(10, 10);
        wt::Canvas canvas(picture, nullptr);
        canvas.SetPenColour(wt::TraceColour);
        canvas.DrawLine(c.from, c.to);
        // Compares whole sets, so a pixel too many fails just as a missing one does.
        EXPECT_EQ(PixelsOf(picture, wt::TraceColour),
                  std::set<Pixel>(c.painted.begin(), c.painted.end()));
    }
}

TEST(CanvasLine, GridLineRunsFromItsStartUpToButNotIncludingItsEnd) {
    QImage picture = WhitePicture(400, 400);
    wt::Canvas canvas(picture, nullptr);
    canvas.SetPenColour(wt::GridColour);
    canvas.DrawLine(QPoint(97, 100), QPoint(303, 100));
    const std::set<Pixel> gray = PixelsOf(picture, wt::GridColour);
    // Columns 97 to 302 are 303 - 97 = 206 pixels. The line is long enough for an error in the
    // step along it to add up and show at the far end.
    EXPECT_EQ(gray.size(), 206u);
    EXPECT_EQ(*gray.begin(), Pixel(97, 100));
    EXPECT_EQ(*gray.rbegin(), Pixel(302, 100));
}

// A black stroke 5 wide under a light one 3 wide along the same segment.
void DrawConnection(wt::Canvas& canvas, QPoint a, QPoint b) {
    // The wide stroke has to come first: drawn second, it would cover the light core. The widths
    // differ by 2, which leaves one dark pixel on each side. The canvas is left with the light pen
    // of width 3.
    canvas.SetPen(wt::InkColour, 5);
    canvas.DrawLine(a, b);
    canvas.SetPen(wt::NodeFillColour, 3);
    canvas.DrawLine(a, b);
}

// Checks the cross-section of the two strokes for a horizontal, a vertical and a diagonal segment,
// away from the ends, whose shape is not tested here.
TEST(CanvasLine, ConnectionLineHasALightCoreWithOneBlackPixelOnEachSide) {
    // Across the middle of the segment: white, black, three core pixels, black, white.
    const std::vector<QRgb> across = {wt::PaperColour,    wt::InkColour,      wt::NodeFillColour,
                                      wt::NodeFillColour, wt::NodeFillColour, wt::InkColour,
                                      wt::PaperColour};
    {
        SCOPED_TRACE("horizontal");
        QImage picture = WhitePicture(400, 400);
        wt::Canvas canvas(picture, nullptr);
        DrawConnection(canvas, {100, 100}, {300, 100});
        // A stroke 5 wide centred on row 100 covers rows 98 to 102 and the core covers 99 to 101,
        // so the seven rows from 97 to 103 begin and end with paper.
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(picture.pixel(200, 97 + i), across[i]) << "y " << 97 + i;
        }
    }
    {
        SCOPED_TRACE("vertical");
        QImage picture = WhitePicture(400, 400);
        wt::Canvas canvas(picture, nullptr);
        // Drawn from bottom to top, so that the stroke is also seen to stay centred when the
        // segment runs towards smaller coordinates.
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
            // The pixels of this row that are not paper, from left to right. The window of 10
            // pixels to each side of the diagonal is wider than the stroke, so both of its edges
            // fall inside.
            std::vector<QRgb> run;
            for (int x = y - 10; x <= y + 10; ++x) {
                if (picture.pixel(x, y) != wt::PaperColour) {
                    run.push_back(picture.pixel(x, y));
                }
            }
            // Must stop the test when it fails: front() and back() of an empty vector are
            // undefined, and with fewer than three pixels there would be no core between the two
            // edges.
            ASSERT_GE(run.size(), 3u) << "y " << y;
            EXPECT_EQ(run.front(), wt::InkColour) << "y " << y;
            EXPECT_EQ(run.back(), wt::InkColour) << "y " << y;
            for (size_t i = 1; i + 1 < run.size(); ++i) {
                EXPECT_EQ(run[i], wt::NodeFillColour) << "y " << y << " pixel " << i;
            }
        }
    }
}

// The rectangle's right and bottom sides are exclusive: 90 to 110 covers the pixels 90 to 109.
// With an even side there is no middle pixel, and the centre lies between 99 and 100.
TEST(CanvasEllipse, OutlinedWithThePenAndFilledWithTheBrushInsideItsRectangle) {
    QImage picture = WhitePicture(200, 200);
    wt::Canvas canvas(picture, nullptr);
    canvas.SetPen(wt::InkColour, 1);
    canvas.SetBrushColour(wt::NodeFillColour);
    canvas.DrawEllipse(90, 90, 110, 110);

    // The outermost pixels on each side. Both 99 and 100 are tried on the left and top sides
    // because the centre lies between them.
    for (const Pixel& outline : {Pixel(90, 100), Pixel(100, 90), Pixel(109, 100), Pixel(100, 109),
                                 Pixel(90, 99), Pixel(99, 90)}) {
        EXPECT_EQ(picture.pixel(outline.first, outline.second), wt::InkColour)
            << outline.first << "," << outline.second;
    }
    EXPECT_EQ(picture.pixel(100, 100), wt::NodeFillColour);
    // Directly beside the outline pixel (90, 100), so a pen of width 1 is exactly one pixel thick
    // there.
    EXPECT_EQ(picture.pixel(91, 100), wt::NodeFillColour);
    // The first four lie one pixel beyond the rectangle; the last two are corners inside the
    // rectangle that the curve leaves free.
    for (const Pixel& outside : {Pixel(89, 100), Pixel(110, 100), Pixel(100, 89), Pixel(100, 110),
                                 Pixel(90, 90), Pixel(109, 109)}) {
        EXPECT_EQ(picture.pixel(outside.first, outside.second), wt::PaperColour)
            << outside.first << "," << outside.second;
    }
    // Mirrored about the rectangle's centre lines the picture stays the same.
    for (int y = 85; y < 115; ++y) {
        // First and last pixel add up to 90 + 109 = 199, so 199 - x is the mirror image of x. The
        // area checked reaches 5 pixels past the rectangle on each side.
        for (int x = 85; x < 115; ++x) {
            ASSERT_EQ(picture.pixel(x, y), picture.pixel(199 - x, y)) << x << "," << y;
            ASSERT_EQ(picture.pixel(x, y), picture.pixel(x, 199 - y)) << x << "," << y;
        }
    }
}

TEST(CanvasEllipse, FlatEllipseStaysInItsRectangleAndSymmetric) {
    // A wide, low ellipse, clipped at the picture's left edge.
    QImage picture = WhitePicture(60, 40);
    wt::Canvas canvas(picture, nullptr);
    canvas.SetBrushColour(wt::FailureColour);
    // The two ellipses share no row: the first takes rows 10 to 14, the second rows 20 to 29. The
    // loop below uses y = 20 to tell which ellipse a pixel belongs to.
    canvas.DrawEllipse(10, 10, 50, 15);
    canvas.DrawEllipse(-10, 20, 10, 30);
    // Outline and fill are gathered into one set, since the shape is tested here and not which
    // pixel gets which colour.
    std::set<Pixel> painted = PixelsOf(picture, wt::InkColour);
    const std::set<Pixel> fill = PixelsOf(picture, wt::FailureColour);
    painted.insert(fill.begin(), fill.end());
    for (const Pixel& p : painted) {
        if (p.second < 20) {
            EXPECT_TRUE(p.first >= 10 && p.first < 50 && p.second >= 10 && p.second < 15)
                << p.first << "," << p.second;
            // The mirror sums are first plus last pixel: 10 + 49 = 59 across and 10 + 14 = 24
            // down. For example, (10, 12) needs (49, 12) as its partner.
            EXPECT_EQ(painted.count({59 - p.first, p.second}), 1u) << p.first << "," << p.second;
            EXPECT_EQ(painted.count({p.first, 24 - p.second}), 1u) << p.first << "," << p.second;
        } else {
            // The second rectangle spans columns -10 to 9, so only its right half is in the
            // picture and it has no mirror partner to look for.
            EXPECT_TRUE(p.first < 10 && p.second >= 20 && p.second < 30)
                << p.first << "," << p.second;
        }
    }
    // The loop above would pass if nothing had been painted, so one pixel near each ellipse's
    // centre is checked as well. Column 0 is next to the centre of the second one.
    EXPECT_EQ(picture.pixel(30, 12), wt::FailureColour);
    EXPECT_EQ(picture.pixel(0, 25), wt::FailureColour);
}

// Measures the text first and then expects DrawText to fill exactly that box, with (20, 10) as its
// top left corner and not as the baseline of the text.
TEST(CanvasText, TextStandsOnAnOpaqueBoxOfTheBrushColour) {
    QImage picture = WhitePicture(100, 60);
    wt::Canvas canvas(picture, nullptr);
    canvas.SetBrushColour(wt::NodeFillColour);
    canvas.SetTextColour(wt::InkColour);
    const QSize box = canvas.TextExtent(QStringLiteral("12"));
    ASSERT_GT(box.width(), 0);
    ASSERT_GT(box.height(), 0);
    canvas.DrawText(20, 10, QStringLiteral("12"));

    int textPixels = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            // Half open like the ellipse's rectangle: a box of width w starting at 20 ends with
            // column 20 + w - 1.
            const bool inBox = x >= 20 && x < 20 + box.width() && y >= 10 && y < 10 + box.height();
            if (!inBox) {
                ASSERT_EQ(pixel, wt::PaperColour) << x << "," << y;
            } else {
                // No antialiasing: nothing between the two colours.
                ASSERT_TRUE(pixel == wt::NodeFillColour || pixel == wt::InkColour) << x << "," << y;
                textPixels += pixel == wt::InkColour ? 1 : 0;
            }
        }
    }
    // Without this a box with no glyphs in it would pass, as each of its pixels would have the
    // brush colour.
    EXPECT_GT(textPixels, 10);
    // Each edge of the box shows some of the brush colour.
    EXPECT_EQ(picture.pixel(20, 10), wt::NodeFillColour);
    EXPECT_EQ(picture.pixel(20 + box.width() - 1, 10 + box.height() - 1), wt::NodeFillColour);
}

TEST(CanvasText, TextFontIsElevenPixelsHighSans) {
    const QFont font = wt::Canvas::TextFont();
    EXPECT_EQ(font.pixelSize(), 11);
    // The style strategy is a set of flags, so the one of interest is masked out and others may be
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
    // The drawing is a plain function pointer, which is enough because the lambdas capture nothing
    // and get the canvas as their argument.
    struct Case {
        const char* name;
        void (*draw)(wt::Canvas&);
        bool reports;
    };
    const Case cases[] = {
        {"white fill", [](wt::Canvas& c) { c.FillWhite(QRect(0, 0, 400, 400)); }, false},
        {"line", [](wt::Canvas& c) { c.DrawLine(QPoint(0, 0), QPoint(1, 1)); }, true},
        {"wide line",
         [](wt::Canvas& c) { c.SetPenWidth(3), c.DrawLine(QPoint(0, 0), QPoint(20, 1)); }, true},
        {"ellipse", [](wt::Canvas& c) { c.DrawEllipse(2, 2, 12, 12); }, true},
        {"text", [](wt::Canvas& c) { c.DrawText(3, 3, QStringLiteral("7")); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage picture = WhitePicture(40, 40);
        int changes = 0;
        // The canvas calls this function when it reports a change; the tests that do not look at
        // reports pass nullptr instead.
        wt::Canvas canvas(picture, [&] { ++changes; });
        c.draw(canvas);
        // One drawing call makes one report, however many pixels it paints; setting the pen width
        // in the wide line case must not add another.
        EXPECT_EQ(changes, c.reports ? 1 : 0);
    }
}

TEST(CanvasChange, WhiteFillCoversOnlyItsRectangle) {
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(wt::TraceColour);
    wt::Canvas canvas(picture, nullptr);
    // Position (2, 3) with size 4 by 5 covers columns 2 to 5 and rows 3 to 7, which makes the 20
    // pixels expected below.
    canvas.FillWhite(QRect(2, 3, 4, 5));
    EXPECT_EQ(PixelsOf(picture, wt::PaperColour).size(), 20u);
    EXPECT_EQ(picture.pixel(2, 3), wt::PaperColour);
    EXPECT_EQ(picture.pixel(5, 7), wt::PaperColour);
    // One pixel to the right of the last corner (5, 7), and on the next line one below it: both
    // keep the old colour.
    EXPECT_EQ(picture.pixel(6, 7), wt::TraceColour);
    EXPECT_EQ(picture.pixel(5, 8), wt::TraceColour);
}

// The ellipse by its definition, one pixel at a time: a pixel belongs to it when its centre lies
// inside or on the ellipse touching the rectangle's outer edges; it is outline when one of its
// neighbours at most the pen's width away, straight left, right, up or down, does not belong.
void ReferenceEllipse(QImage& picture, int x1, int y1, int x2, int y2, int penWidth, QRgb pen,
                      QRgb brush) {
    // Whether a pixel belongs to the ellipse. It knows only the rectangle and not the picture, so
    // where the picture cuts the ellipse off, no outline appears along the cut.
    const auto contains = [&](long long x, long long y) {
        if (x < x1 || x >= x2 || y < y1 || y >= y2) {
            return false;
        }
        const long double w = x2 - x1, h = y2 - y1;
        // Twice the distance of the pixel's centre from the ellipse's centre, which keeps halves
        // out of the sum; the next line is (dx/w)² + (dy/h)² <= 1 without the division. For the
        // rectangle 90 to 110, pixel (90, 99) has dx = -19, dy = -1 and 362 * 400 = 144800 <=
        // 160000, so it belongs. The corner (90, 90) gives 722 * 400 = 288800 and does not.
        const long double dx = 2.0L * x + 1 - (x1 + x2), dy = 2.0L * y + 1 - (y1 + y2);
        return dx * dx * h * h + dy * dy * w * w <= w * w * h * h;
    };
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (!contains(x, y)) {
                continue;
            }
            bool outline = false;
            // A pen width below 1 counts as 1. In an ellipse one row high, the pixels above and
            // below never belong, so all of it is outline.
            for (int k = 1; k <= std::max(penWidth, 1); ++k) {
                outline = outline || !contains(x - k, y) || !contains(x + k, y) ||
                          !contains(x, y - k) || !contains(x, y + k);
            }
            picture.setPixel(x, y, outline ? pen : brush);
        }
    }
}

// Compares the canvas with the slow reference over the whole picture, for chosen shapes and then
// for 60 random ones.
TEST(CanvasEllipse, EveryPixelAsTheDefinitionSays) {
    struct Case {
        const char* name;
        QRect rect;  // x1, y1 as the top-left corner, x2, y2 one past the bottom-right
        int penWidth;
    };
    // The extremes: sides of one or two pixels, where little or no fill is left, a pen that leaves
    // no inside at all, and rectangles that reach past one or more edges of the picture.
    const Case cases[] = {
        {"node marker", QRect(90, 90, 20, 20), 1},
        {"odd sides", QRect(7, 5, 13, 9), 1},
        {"one pixel", QRect(3, 3, 1, 1), 1},
        {"one row", QRect(2, 10, 30, 1), 1},
        {"one column", QRect(10, 2, 1, 30), 2},
        {"two by two", QRect(4, 4, 2, 2), 1},
        {"wide pen", QRect(20, 20, 31, 17), 3},
        {"pen wider than the ellipse", QRect(40, 5, 9, 12), 7},
        {"cut by the left and top edges", QRect(-15, -8, 40, 30), 2},
        {"cut by the right and bottom edges", QRect(70, 50, 40, 33), 1},
        {"larger than the picture", QRect(-200, -150, 500, 400), 2},
    };
    // A fixed seed makes a failure repeat on the next run. C++ leaves open in which order the
    // arguments of the QRect below are evaluated and how the distributions work, so another
    // compiler or library may produce other rectangles.
    std::mt19937 random(20240611);
    std::vector<Case> all(std::begin(cases), std::end(cases));
    for (int i = 0; i < 60; ++i) {
        std::uniform_int_distribution<int> corner(-20, 90), side(1, 60), pen(1, 5);
        all.push_back({"random", QRect(corner(random), corner(random), side(random), side(random)),
                       pen(random)});
    }
    for (const Case& c : all) {
        // The random cases share one name, so the message also gives the rectangle and the pen,
        // enough to add a failing case to the list above.
        SCOPED_TRACE(testing::Message()
                     << c.name << " " << c.rect.x() << "," << c.rect.y() << " " << c.rect.width()
                     << "x" << c.rect.height() << " pen " << c.penWidth);
        QImage expected(100, 80, QImage::Format_RGB32);
        expected.fill(wt::GridColour);
        // QImage shares its data until one copy is written to, so the reference and the canvas
        // begin with equal backgrounds and then paint separately.
        QImage picture = expected;
        ReferenceEllipse(expected, c.rect.x(), c.rect.y(), c.rect.x() + c.rect.width(),
                         c.rect.y() + c.rect.height(), c.penWidth, wt::InkColour,
                         wt::NodeFillColour);
        wt::Canvas canvas(picture, nullptr);
        canvas.SetPen(wt::InkColour, c.penWidth);
        canvas.SetBrushColour(wt::NodeFillColour);
        // The far corner is computed as position plus size because it is exclusive; QRect's own
        // right() and bottom() give the last pixel, one less.
        canvas.DrawEllipse(c.rect.x(), c.rect.y(), c.rect.x() + c.rect.width(),
                           c.rect.y() + c.rect.height());
        ASSERT_EQ(picture, expected);
    }
}

// Text as QPainter draws it straight onto the picture: the box in the brush colour, then the
// glyphs in the font colour, without antialiasing.
void ReferenceText(QImage& picture, int x, int y, const QString& text, QRgb brush, QRgb ink) {
    // Font and metrics come from the canvas's own default font, so the comparison is about placing
    // and painting the glyphs and not about the choice of font.
    const QFont font = wt::Canvas::TextFont();
    const QFontMetrics metrics(font);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()),
                     QColor::fromRgb(brush));
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(ink));
    // QPainter takes the baseline of the text while the callers give the top of its box, so the
    // ascent is added. The painter ends when the function returns, before the caller compares the
    // picture.
    painter.drawText(x, y + metrics.ascent(), text);
}

// Runs 32 texts at six places each: the numbers 1 to 15 with and without a leading space, a text
// with descenders and a bar, and one in Cyrillic.
TEST(CanvasText, SamePixelsAsQPainterWhereverTheTextStands) {
    std::vector<QString> texts;
    for (int k = 0; k < 15; ++k) {
        texts.push_back(QString::number(k + 1));
        texts.push_back(QStringLiteral(" ") + QString::number(k + 1));
    }
    texts.push_back(QStringLiteral("Wgjy_|"));
    texts.push_back(QStringLiteral("Точки"));
    // In a picture of 60 by 40: well inside, in the corner, cut off at the top and left, close to
    // the lower right corner, far out to the left, and at the last rows and columns.
    const QPoint places[] = {{20, 20}, {0, 0}, {-5, -4}, {53, 31}, {-20, 10}, {55, 38}};
    for (const QString& text : texts) {
        for (const QPoint place : places) {
            SCOPED_TRACE(testing::Message()
                         << '"' << text.toStdString() << "\" at " << place.x() << "," << place.y());
            // A background of two colours, so that pixels the text must leave alone show.
            QImage expected(60, 40, QImage::Format_RGB32);
            expected.fill(wt::PaperColour);
            for (int y = 0; y < expected.height(); y += 2) {
                for (int x = 0; x < expected.width(); ++x) {
                    expected.setPixel(x, y, wt::GridColour);
                }
            }
            QImage picture = expected;
            // Box and glyphs use two colours that differ from the striped background, so a glyph
            // pixel, a box pixel and an untouched one can be told apart.
            ReferenceText(expected, place.x(), place.y(), text, wt::NodeFillColour,
                          wt::FailureColour);
            wt::Canvas canvas(picture, nullptr);
            canvas.SetBrushColour(wt::NodeFillColour);
            canvas.SetTextColour(wt::FailureColour);
            canvas.DrawText(place.x(), place.y(), text);
            ASSERT_EQ(picture, expected);
        }
    }
}

// TakeChangedArea hands over the area touched since it was last called and starts again from
// empty. The area must hold each changed pixel, but it may be larger than needed.
TEST(CanvasChange, ChangedAreaHoldsEveryChangedPixelAndNothingWhenNoneChanged) {
    struct Case {
        const char* name;
        std::function<void(wt::Canvas&)> draw;
    };
    const Case cases[] = {
        {"line", [](wt::Canvas& c) { c.DrawLine(QPoint(3, 4), QPoint(50, 30)); }},
        {"line leaving the picture",
         [](wt::Canvas& c) { c.DrawLine(QPoint(70, 5), QPoint(-9, 44)); }},
        {"wide line",
         [](wt::Canvas& c) { c.SetPenWidth(3), c.DrawLine(QPoint(10, 10), QPoint(60, 10)); }},
        {"wider diagonal line",
         [](wt::Canvas& c) { c.SetPenWidth(5), c.DrawLine(QPoint(60, 5), QPoint(20, 45)); }},
        {"ellipse", [](wt::Canvas& c) { c.DrawEllipse(10, 10, 30, 30); }},
        {"ellipse over the edge", [](wt::Canvas& c) { c.DrawEllipse(-5, 30, 15, 50); }},
        {"text", [](wt::Canvas& c) { c.DrawText(20, 12, QStringLiteral(" 7")); }},
        {"text over the edge", [](wt::Canvas& c) { c.DrawText(-4, 43, QStringLiteral("15")); }},
        {"white fill", [](wt::Canvas& c) { c.FillWhite(QRect(5, 5, 30, 20)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage picture = WhitePicture(70, 50);
        wt::Canvas canvas(picture, nullptr);
        // Something to draw over and to clear: a grey block and a red stroke.
        canvas.SetPen(wt::GridColour, 1);
        canvas.SetBrushColour(wt::GridColour);
        canvas.DrawEllipse(0, 0, 45, 40);
        canvas.SetPen(wt::TraceColour, 1);
        canvas.DrawLine(QPoint(0, 20), QPoint(70, 20));
        canvas.SetPen(wt::InkColour, 1);
        canvas.SetBrushColour(wt::NodeFillColour);
        // Throws away the area of the preparation above, so that the next call tells only about
        // the case's own drawing.
        canvas.TakeChangedArea();

        const QImage before = picture;
        c.draw(canvas);
        // The white fill is held to this as well: it makes no report to the callback, yet the
        // pixels it clears must lie in the area.
        const QRect area = canvas.TakeChangedArea();
        int changed = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (picture.pixel(x, y) != before.pixel(x, y)) {
                    ++changed;
                    ASSERT_TRUE(area.contains(x, y)) << x << "," << y;
                }
            }
        }
        // If the drawing changed nothing, the check in the loop would never have run and the case
        // would prove nothing.
        EXPECT_GT(changed, 0);
        EXPECT_TRUE(canvas.TakeChangedArea().isEmpty()) << "the area starts over";

        // The same drawing again changes nothing; where pixels are compared, it says so.
        const QImage drawn = picture;
        // Read after the first drawing, because the wide line cases set the width themselves; the
        // others keep the 1 set above. For wide pens only the unchanged picture is required, not
        // an empty area.
        const int penWidth = canvas.PenWidth();
        c.draw(canvas);
        ASSERT_EQ(picture, drawn);
        if (penWidth <= 1) {
            EXPECT_TRUE(canvas.TakeChangedArea().isEmpty());
        }
    }
}

TEST(CanvasFill, FillsItsRectangleWithTheBrushColourWithinThePicture) {
    QImage picture = WhitePicture(20, 20);
    int changes = 0;
    wt::Canvas canvas(picture, [&] { ++changes; });
    canvas.SetBrushColour(wt::NodeFillColour);
    // The rectangle spans columns 15 to 24 and rows -3 to 2; of these, columns 15 to 19 and rows 0
    // to 2 are in the picture, 15 pixels.
    canvas.FillRect(QRect(15, -3, 10, 6));  // sticks out to the right and above
    EXPECT_EQ(changes, 1);
    std::set<Pixel> expected;
    for (int y = 0; y < 3; ++y) {
        for (int x = 15; x < 20; ++x) {
            expected.insert({x, y});
        }
    }
    EXPECT_EQ(PixelsOf(picture, wt::NodeFillColour), expected);
    // Together with the line above this accounts for all 400 pixels, so no third colour can have
    // appeared.
    EXPECT_EQ(PixelsOf(picture, wt::PaperColour).size(), 400u - expected.size());
}

// The box of the pixels of one colour; empty when there are none.
QRect InkBox(const QImage& picture, QRgb colour) {
    QRect box;
    for (const Pixel& p : PixelsOf(picture, colour)) {
        // A default QRect is null, and uniting it with another rectangle gives that other one, so
        // the first pixel needs no special case.
        box = box.united(QRect(p.first, p.second, 1, 1));
    }
    return box;
}

TEST(CanvasText, ClearBrushWritesTheTextWithoutItsBox) {
    QImage picture(60, 30, QImage::Format_RGB32);
    picture.fill(wt::TraceColour);
    wt::Canvas canvas(picture, nullptr);
    canvas.SetBrushColour(wt::NodeFillColour);
    // The brush colour set before must have no effect while the brush is clear.
    canvas.SetClearBrush(true);
    canvas.SetTextColour(wt::InkColour);
    canvas.DrawText(5, 5, QStringLiteral("42"));
    EXPECT_TRUE(PixelsOf(picture, wt::NodeFillColour).empty());
    EXPECT_GT(PixelsOf(picture, wt::InkColour).size(), 10u);
    // The two counts add up to the whole picture: around the glyphs the old background remains,
    // with no blended pixels.
    EXPECT_EQ(PixelsOf(picture, wt::InkColour).size() + PixelsOf(picture, wt::TraceColour).size(),
              60u * 30u);
}

TEST(CanvasText, FontHeightFollowsThePixelSize) {
    QImage picture = WhitePicture(10, 10);
    wt::Canvas canvas(picture, nullptr);
    const QSize normal = canvas.TextExtent(QStringLiteral("188"));
    // The size belongs to the canvas, and TextExtent measures with the size set last.
    canvas.SetTextPixelSize(8);
    const QSize small = canvas.TextExtent(QStringLiteral("188"));
    EXPECT_LT(small.width(), normal.width());
    EXPECT_LT(small.height(), normal.height());
    EXPECT_EQ(wt::Canvas::TextFont(8).pixelSize(), 8);
}

// What is centred is the box of the pixels really drawn, not the text's advance width and line
// height, which include empty space around the glyphs.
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
        canvas.SetTextColour(wt::GridColour);
        canvas.SetTextPixelSize(c.pixelSize);
        canvas.SetBrushColour(wt::NodeFillColour);  // not used: centred text has no box
        canvas.DrawTextCentred(c.centre.x(), c.centre.y(), QString::fromLatin1(c.text));
        EXPECT_EQ(changes, 1);
        const QRect ink = InkBox(picture, wt::GridColour);
        // Has to stop the test: the edges of an empty box say nothing about where the text is.
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_EQ(
            PixelsOf(picture, wt::GridColour).size() + PixelsOf(picture, wt::PaperColour).size(),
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
    // The order matters: the same text twice, then a longer one and back again, then the same text
    // in another size, then another letter. Anything kept from an earlier write that did not fit
    // the next one would show.
    const struct {
        const char* text;
        int pixelSize;
    } writes[] = {{"7", 13}, {"7", 13}, {"188", 13}, {"7", 13}, {"7", 9}, {"S", 13}};
    QImage together = WhitePicture(200, 40);
    wt::Canvas canvas(together, nullptr);
    canvas.SetTextColour(wt::GridColour);
    // Each text has a slot 30 pixels wide with its point 15 from the slot's left edge; the sixth
    // slot ends at column 179, inside the picture.
    int x = 15;
    for (const auto& w : writes) {
        SCOPED_TRACE(std::string(w.text) + " at " + std::to_string(w.pixelSize));
        canvas.SetTextPixelSize(w.pixelSize);
        canvas.DrawTextCentred(x, 20, QString::fromLatin1(w.text));
        QImage alone = WhitePicture(200, 40);
        wt::Canvas fresh(alone, nullptr);
        fresh.SetTextColour(wt::GridColour);
        fresh.SetTextPixelSize(w.pixelSize);
        fresh.DrawTextCentred(x, 20, QString::fromLatin1(w.text));
        const QRect slot(x - 15, 0, 30, 40);
        // Only the slot is compared, because the shared picture also holds the earlier texts.
        EXPECT_EQ(together.copy(slot), alone.copy(slot));
        x += 30;
    }
}

}  // namespace

// The canvas keeps its drawing calls since the last white fill of the whole picture, for a
// picture drawn again as vectors; pixels from elsewhere make the list unknown.
TEST(CanvasOps, KeepsTheCallsSinceTheLastWhiteFillOfTheWholePicture) {
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(wt::PaperColour);
    wt::Canvas canvas(picture, nullptr);
    canvas.SetPenColour(wt::TraceColour);
    canvas.SetPenWidth(3);
    canvas.DrawLine(QPoint(1, 2), QPoint(30, 2));
    canvas.DrawLine(QPoint(5, 5), QPoint(5, 5));  // draws nothing: no call kept
    canvas.SetBrushColour(wt::GridColour);
    canvas.DrawEllipse(20, 20, 10, 10);
    canvas.DrawText(3, 4, QStringLiteral("7"));
    // A negative size from (9, 9) runs back over the pixels 5 to 8, so the call is kept as
    // position (5, 5) with size 4 by 4.
    canvas.FillRect(QRect(9, 9, -4, -4));
    wt::CanvasOps ops = canvas.Ops();
    // Ops() is null when the list is not known, so this has to hold before the list is read.
    ASSERT_NE(ops, nullptr);
    ASSERT_EQ(ops->size(), 4u);
    EXPECT_EQ((*ops)[0].kind, wt::CanvasOp::Kind::Line);
    EXPECT_EQ((*ops)[0].a, QPoint(1, 2));
    EXPECT_EQ((*ops)[0].b, QPoint(30, 2));
    EXPECT_EQ((*ops)[0].pen, wt::TraceColour);
    EXPECT_EQ((*ops)[0].penWidth, 3);
    EXPECT_EQ((*ops)[1].kind, wt::CanvasOp::Kind::Ellipse);
    EXPECT_EQ((*ops)[1].a, QPoint(10, 10));  // the rectangle's corners put in order
    EXPECT_EQ((*ops)[1].b, QPoint(20, 20));
    EXPECT_EQ((*ops)[2].kind, wt::CanvasOp::Kind::Text);
    // A text is kept with the box it had when drawn: its top left corner and the extent in the
    // font size of that moment.
    EXPECT_EQ((*ops)[2].box, QRect(QPoint(3, 4), canvas.TextExtent(QStringLiteral("7"))));
    EXPECT_EQ((*ops)[3].box, QRect(5, 5, 4, 4));

    // A list handed out stays as it was; the canvas goes on with a list of its own.
    canvas.DrawLine(QPoint(0, 0), QPoint(0, 9));
    EXPECT_EQ(ops->size(), 4u);
    EXPECT_EQ(canvas.Ops()->size(), 5u);

    canvas.FillWhite(QRect(0, 0, 40, 40));
    // Empty is not the same as null: an empty list says that the picture is blank, null that its
    // content cannot be told from calls.
    EXPECT_TRUE(canvas.Ops()->empty());
    canvas.DrawTextCentred(20, 20, QStringLiteral("12"));
    EXPECT_EQ(canvas.Ops()->size(), 1u);
    canvas.FillWhite(QRect(0, 0, 10, 10));
    EXPECT_EQ(canvas.Ops(), nullptr) << "a white part of a see-through layer says nothing";
    canvas.DrawLine(QPoint(0, 9), QPoint(5, 5));
    // Once unknown, the list stays unknown: a later drawing call does not begin a new one, since
    // what lies beneath would be missing from it.
    EXPECT_EQ(canvas.Ops(), nullptr);
    // Handing in a list makes the content known again. The check compares the calls themselves,
    // not whether both are the same object.
    canvas.SetOps(ops);
    EXPECT_TRUE(*canvas.Ops() == *ops);
}
