#include "toolkit/canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace wt {

namespace {

// Products of two squared sides do not fit into 64 bits for very large rectangles.
__extension__ using Wide = __int128;

// Whether there is a picture to draw on; brings it into the 32-bit format that the pixel writes
// below expect.
bool Ready(QImage& picture) {
    if (picture.isNull()) {
        return false;
    }
    if (picture.format() != QImage::Format_RGB32) {
        picture = picture.convertToFormat(QImage::Format_RGB32);
    }
    return true;
}

// Colours are opaque in a picture of Format_RGB32.
QRgb Opaque(QRgb color) {
    return color | 0xFF000000u;
}

// Writes one pixel, or nothing when it lies outside the picture.
void Plot(QImage& picture, long long x, long long y, QRgb color) {
    if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height()) {
        return;
    }
    reinterpret_cast<QRgb*>(picture.scanLine(static_cast<int>(y)))[x] = color;
}

// The pixels of the ellipse in the rectangle [x1, x2) x [y1, y2): a pixel belongs to it when
// its centre lies inside or on the ellipse that touches the rectangle's outer edges.
// With w = x2 - x1, h = y2 - y1 and the doubled offsets of the pixel centre from the
// rectangle's centre, dx = 2x + 1 - (x1 + x2) and dy = 2y + 1 - (y1 + y2), the test is
// dx^2 h^2 + dy^2 w^2 <= w^2 h^2, in whole numbers. It maps onto itself when mirrored about
// either axis, so every ellipse is symmetric and never leaves its rectangle.
class EllipseShape {
public:
    EllipseShape(int x1, int y1, int x2, int y2)
        : x1_(x1), y1_(y1), x2_(x2), y2_(y2), w_(Wide{x2} - x1), h_(Wide{y2} - y1) {}

    bool Contains(long long x, long long y) const {
        if (x < x1_ || x >= x2_ || y < y1_ || y >= y2_) {
            return false;
        }
        const Wide dx = Wide{2} * x + 1 - (Wide{x1_} + x2_);
        const Wide dy = Wide{2} * y + 1 - (Wide{y1_} + y2_);
        return dx * dx * h_ * h_ + dy * dy * w_ * w_ <= w_ * w_ * h_ * h_;
    }

    // A pixel of the ellipse with a pixel outside it at most `width` steps away, straight
    // left, right, up or down: the outline drawn with a pen of that width.
    bool OnOutline(long long x, long long y, int width) const {
        for (int k = 1; k <= width; ++k) {
            if (!Contains(x - k, y) || !Contains(x + k, y) || !Contains(x, y - k) ||
                !Contains(x, y + k)) {
                return true;
            }
        }
        return false;
    }

private:
    int x1_, y1_, x2_, y2_;
    Wide w_, h_;
};

}  // namespace

Canvas::Canvas(QImage& picture, std::function<void()> changed)
    : picture_(picture), changed_(std::move(changed)) {}

void Canvas::MoveTo(int x, int y) {
    pos_ = QPoint(x, y);
}

void Canvas::LineTo(int x, int y) {
    const QPoint from = pos_;
    const QPoint to(x, y);
    pos_ = to;
    if (from != to && Ready(picture_)) {
        if (Pen.Width <= 1) {
            // Bresenham's walk from the start towards the end, which is not painted. Segments
            // whose bounding box misses the picture paint nothing and are skipped.
            const long long x0 = from.x(), y0 = from.y(), x1 = to.x(), y1 = to.y();
            const bool misses = std::max(x0, x1) < 0 || std::max(y0, y1) < 0 ||
                                std::min(x0, x1) >= picture_.width() ||
                                std::min(y0, y1) >= picture_.height();
            if (!misses) {
                const long long dx = std::llabs(x1 - x0);
                const long long dy = -std::llabs(y1 - y0);
                const long long sx = x0 < x1 ? 1 : -1;
                const long long sy = y0 < y1 ? 1 : -1;
                long long err = dx + dy;
                long long px = x0, py = y0;
                while (px != x1 || py != y1) {
                    Plot(picture_, px, py, Opaque(Pen.Color));
                    const long long e2 = 2 * err;
                    if (e2 >= dy) {
                        err += dy;
                        px += sx;
                    }
                    if (e2 <= dx) {
                        err += dx;
                        py += sy;
                    }
                }
            }
        } else {
            QPainter painter(&picture_);
            painter.setRenderHint(QPainter::Antialiasing, false);
            QPen pen{QColor::fromRgb(Pen.Color)};
            pen.setWidth(Pen.Width);
            pen.setStyle(Qt::SolidLine);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            painter.setPen(pen);
            painter.drawLine(from, to);
        }
    }
    if (changed_) {
        changed_();
    }
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (x2 < x1) {
        std::swap(x1, x2);
    }
    if (y2 < y1) {
        std::swap(y1, y2);
    }
    if (x1 < x2 && y1 < y2 && Ready(picture_)) {
        const EllipseShape shape(x1, y1, x2, y2);
        const int width = std::max(Pen.Width, 1);
        const int left = std::max(x1, 0);
        const int right = std::min(x2, picture_.width());
        const int top = std::max(y1, 0);
        const int bottom = std::min(y2, picture_.height());
        for (int y = top; y < bottom; ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(picture_.scanLine(y));
            for (int x = left; x < right; ++x) {
                if (shape.Contains(x, y)) {
                    line[x] = Opaque(shape.OnOutline(x, y, width) ? Pen.Color : Brush.Color);
                }
            }
        }
    }
    if (changed_) {
        changed_();
    }
}

QFont Canvas::TextFont() {
    return TextFont(11);
}

QFont Canvas::TextFont(int pixelSize) {
    // A sans font with the metrics of the classic 8-point dialog font; DejaVu where it is missing.
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    // A size in pixels gives the same glyphs whatever the screen's resolution.
    font.setPixelSize(std::max(pixelSize, 1));
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QSize Canvas::TextExtent(const QString& text) const {
    const QFontMetrics metrics(TextFont(Font.PixelSize));
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

void Canvas::TextOut(int x, int y, const QString& text) {
    if (Ready(picture_)) {
        const QFont font = TextFont(Font.PixelSize);
        const QFontMetrics metrics(font);
        QPainter painter(&picture_);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        if (!Brush.Clear) {
            painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()),
                             QColor::fromRgb(Brush.Color));
        }
        painter.setFont(font);
        painter.setPen(QColor::fromRgb(Font.Color));
        painter.drawText(x, y + metrics.ascent(), text);
    }
    if (changed_) {
        changed_();
    }
}

void Canvas::TextOutCentred(int x, int y, const QString& text) {
    if (text != centredText_ || Font.PixelSize != centredPixelSize_) {
        centredText_ = text;
        centredPixelSize_ = Font.PixelSize;
        centredFont_ = TextFont(Font.PixelSize);
        // The box of the drawn pixels, relative to the start of the baseline.
        centredInk_ = QFontMetrics(centredFont_).tightBoundingRect(text);
    }
    const QPoint baseline(x - centredInk_.left() - centredInk_.width() / 2,
                          y - centredInk_.top() - centredInk_.height() / 2);
    if (Ready(picture_)) {
        QPainter painter(&picture_);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(centredFont_);
        painter.setPen(QColor::fromRgb(Font.Color));
        painter.drawText(baseline, text);
    }
    if (changed_) {
        changed_();
    }
}

void Canvas::FillRect(const QRect& rect) {
    if (Ready(picture_)) {
        const QRect area = rect.normalized().intersected(picture_.rect());
        const QRgb colour = Opaque(Brush.Color);
        for (int y = area.top(); y <= area.bottom(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(picture_.scanLine(y));
            std::fill(line + area.left(), line + area.right() + 1, colour);
        }
    }
    if (changed_) {
        changed_();
    }
}

void Canvas::FillWhite(const QRect& rect) {
    if (!Ready(picture_)) {
        return;
    }
    const QRect area = rect.intersected(picture_.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(picture_.scanLine(y));
        std::fill(line + area.left(), line + area.right() + 1, clWhite);
    }
}

}  // namespace wt
