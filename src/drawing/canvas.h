#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "drawing/colors.h"

namespace wt {

// The height in pixels of the canvases' text font (8 points at 96 dpi).
inline constexpr int DefaultTextPixelSize = 11;

struct CanvasPen {
    QRgb Color = InkColour;
    int Width = 1;
};
struct CanvasBrush {
    QRgb Color = PaperColour;
    bool Clear = false;
};
struct CanvasFont {
    QRgb Color = InkColour;
    int PixelSize = DefaultTextPixelSize;
};

// One drawing call of a canvas with everything it needs to be drawn again elsewhere, as vectors:
// the geometry as the canvas worked it out, and the colours of the moment.
struct CanvasOp {
    enum class Kind : uint8_t {
        Line,     // from `a` to `b`, leaving out `b`, with the pen
        Ellipse,  // inside the rectangle from `a` to `b` (right and bottom edges left out)
        Text,     // `text` with its baseline starting at `a`; `box`, when not empty, filled first
        Rect,     // `box` filled with the brush colour
    };
    Kind kind = Kind::Line;
    QPoint a;
    QPoint b;
    QRect box;
    QRgb pen = InkColour;
    int penWidth = 1;
    QRgb brush = PaperColour;
    QRgb ink = InkColour;
    int pixelSize = 0;
    QString text;
    friend bool operator==(const CanvasOp&, const CanvasOp&) = default;
};

// The drawing calls that made a picture, from white, in order; null when the picture holds pixels
// that came from elsewhere.
using CanvasOps = std::shared_ptr<const std::vector<CanvasOp>>;

// Drawing on a picture with a pen, a brush and a text colour kept from one call to the next.
//
// The pixel rules, which every picture of the program depends on:
// - Nothing is antialiased.
// - DrawLine(from, to) paints `from` and leaves out `to`: a 1-pixel line from (0, 0) to (1, 1)
//   paints the pixel (0, 0) only, and a line from a point to itself paints nothing. A path drawn
//   as lines end to end paints every corner once, its last point not at all. One-pixel lines
//   follow Bresenham's walk; wider lines have round ends and joins.
// - DrawEllipse(x1, y1, x2, y2) fills the rectangle from (x1, y1) to (x2, y2) with its right and
//   bottom edges left out: the outline in the pen's colour and width, the inside in the brush's.
// - DrawText(x, y, text) puts the top-left corner of the text's box at (x, y): the box (as wide
//   as the text's advance, as high as the font) is filled with the brush colour, unless the
//   brush is clear, and the glyphs are drawn over it in the text colour, their baseline at y plus
//   the font's ascent.
// - DrawTextCentred(x, y, text) centres the pixels the glyphs colour (not the box) on (x, y),
//   with no box.
// Lines, ellipses and text report a change of the picture through the callback; the white fill
// does not. Where the pixels changed is kept apart, for whoever shows the picture:
// TakeChangedArea().
class Canvas {
public:
    Canvas(QImage& picture, std::function<void()> changed);

    void SetPenColour(QRgb colour) { pen_.Color = colour; }
    void SetPenWidth(int width) { pen_.Width = width; }
    void SetPen(QRgb colour, int width) { pen_ = {colour, width}; }
    void SetBrushColour(QRgb colour) { brush_.Color = colour; }
    // A clear brush writes text without its box: what lies under the text shows between its
    // strokes.
    void SetClearBrush(bool clear) { brush_.Clear = clear; }
    void SetTextColour(QRgb colour) { font_.Color = colour; }
    // The height of the text font in pixels; 11 is that of TextFont().
    void SetTextPixelSize(int pixelSize) { font_.PixelSize = pixelSize; }
    QRgb PenColour() const { return pen_.Color; }
    int PenWidth() const { return pen_.Width; }
    QRgb BrushColour() const { return brush_.Color; }
    int TextPixelSize() const { return font_.PixelSize; }

    void DrawLine(QPoint from, QPoint to);
    void DrawEllipse(int x1, int y1, int x2, int y2);
    void DrawText(int x, int y, const QString& text);
    void DrawTextCentred(int x, int y, const QString& text);
    // The box that the drawn pixels of DrawTextCentred(x, y, text) take in the current font.
    QRect CentredTextBox(int x, int y, const QString& text);
    // Fills the rectangle with the brush colour.
    void FillRect(const QRect& rect);
    // Fills the rectangle white without reporting a change.
    void FillWhite(const QRect& rect);

    // The drawing calls since the picture was last filled white all over (or made); null once
    // pixels were put into the picture past the canvas or a part of it was filled white.
    CanvasOps Ops() const;
    // The picture was given pixels past the canvas: `ops` made them, or nothing known did (null).
    void SetOps(CanvasOps ops);

    // A rectangle that holds every pixel whose colour changed since the last call, the white
    // fill's included, and starts over. Drawing that leaves every pixel as it was adds nothing.
    QRect TakeChangedArea();

    // The size of the box that DrawText fills for the text.
    QSize TextExtent(const QString& text) const;
    // The font of every canvas: a sans font 11 pixels high (8 points at 96 dpi), not antialiased.
    static QFont TextFont();
    // TextFont() at another height in pixels.
    static QFont TextFont(int pixelSize);

private:
    // The font and the boxes of the text written centred, made again when it changes.
    void PrepareCentred(const QString& text);
    // Whether there is a picture to draw on; brings it into the 32-bit format that the pixel
    // writes expect.
    bool Ready();
    // Keeps the call for Ops(); the list is copied first when Ops() handed it out.
    void Record(CanvasOp op);

    QImage& picture_;
    std::function<void()> changed_;
    CanvasPen pen_;
    CanvasBrush brush_;
    CanvasFont font_;
    QRect changedArea_;
    // The calls since the last white fill of the whole picture; null when unknown.
    std::shared_ptr<std::vector<CanvasOp>> ops_ = std::make_shared<std::vector<CanvasOp>>();
    // The font and the box of the drawn pixels of the text last written centred; a ring of the
    // wave view writes the same number many times.
    QString centredText_;
    int centredPixelSize_ = 0;
    QFont centredFont_;
    QRect centredInk_;
    // Where the centred text last written reaches, beyond its drawn pixels.
    QRect centredReach_;
};

}  // namespace wt
