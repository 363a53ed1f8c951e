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
    QRgb Color = clBlack;
    int Width = 1;
};
struct CanvasBrush {
    QRgb Color = clWhite;
    // A clear brush writes text without its box: what lies under the text shows between its
    // strokes.
    bool Clear = false;
};
struct CanvasFont {
    QRgb Color = clBlack;
    // The height of the text font in pixels; 11 is that of TextFont().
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
    QRgb pen = clBlack;
    int penWidth = 1;
    QRgb brush = clWhite;
    QRgb ink = clBlack;
    int pixelSize = 0;
    QString text;
    friend bool operator==(const CanvasOp&, const CanvasOp&) = default;
};

// The drawing calls that made a picture, from white, in order; null when the picture holds pixels
// that came from elsewhere.
using CanvasOps = std::shared_ptr<const std::vector<CanvasOp>>;

// Drawing on a picture, with the pen, brush, font and current position kept from one call to
// the next. Nothing is antialiased. Lines, ellipses and text report a change of the picture
// through the callback; the white fill does not. Where the pixels changed is kept apart, for
// whoever shows the picture: TakeChangedArea().
class Canvas {
public:
    Canvas(QImage& picture, std::function<void()> changed);

    CanvasPen Pen;
    CanvasBrush Brush;
    CanvasFont Font;

    QPoint PenPos() const { return pos_; }
    void MoveTo(int x, int y);
    // A line from the current position to (x, y) that leaves out its end point; (x, y) becomes
    // the current position. A 1-pixel line from (0, 0) to (1, 1) paints the pixel (0, 0) only.
    // Wider lines have round ends.
    void LineTo(int x, int y);
    // The ellipse inside the rectangle from (x1, y1) to (x2, y2), right and bottom edges left
    // out, outlined with the pen and filled with the brush.
    void Ellipse(int x1, int y1, int x2, int y2);
    // Text with its top-left corner at (x, y) in the font colour, on an opaque box of the
    // brush colour (no box with a clear brush).
    void TextOut(int x, int y, const QString& text);
    // Text in the font colour whose drawn pixels are centred on (x, y), with no box.
    void TextOutCentred(int x, int y, const QString& text);
    // The box that the drawn pixels of TextOutCentred(x, y, text) take in the current font.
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

    // The size of the box that TextOut fills for the text.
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
    QPoint pos_;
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
