#include "drawing/canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace wt {

namespace {

// Products of two squared sides do not fit into 64 bits for very large rectangles.
__extension__ using Wide = __int128;

// Colours are opaque in a picture of Format_RGB32.
QRgb Opaque(QRgb color) {
    return color | 0xFF000000u;
}

// The bounding rectangle of the pixels added to it.
class Extent {
public:
    void Add(long long x, long long y) {
        left_ = std::min(left_, x);
        right_ = std::max(right_, x);
        top_ = std::min(top_, y);
        bottom_ = std::max(bottom_, y);
    }
    // Pixels are added from within a picture only, so the rectangle fits into int.
    QRect Rect() const {
        if (left_ > right_) {
            return {};
        }
        return QRect(QPoint(static_cast<int>(left_), static_cast<int>(top_)),
                     QPoint(static_cast<int>(right_), static_cast<int>(bottom_)));
    }

private:
    long long left_ = std::numeric_limits<long long>::max();
    long long right_ = std::numeric_limits<long long>::min();
    long long top_ = std::numeric_limits<long long>::max();
    long long bottom_ = std::numeric_limits<long long>::min();
};

// The pixels of a picture for writing one at a time: the picture is made its own (detached)
// once, not at every pixel.
class PixelWriter {
public:
    explicit PixelWriter(QImage& picture)
        : bits_(picture.bits()),
          stride_(picture.bytesPerLine()),
          width_(picture.width()),
          height_(picture.height()) {}

    // Gives one pixel its colour, or does nothing when it lies outside the picture. A pixel
    // whose colour changes goes into `changed`.
    void Plot(long long x, long long y, QRgb color, Extent& changed) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) {
            return;
        }
        QRgb& pixel = reinterpret_cast<QRgb*>(bits_ + y * stride_)[x];
        if (pixel != color) {
            pixel = color;
            changed.Add(x, y);
        }
    }

private:
    uchar* bits_;
    qsizetype stride_;
    int width_;
    int height_;
};

// The pixels x of one row with lo <= x <= hi; empty when lo > hi.
struct Span {
    long long lo = 1;
    long long hi = 0;
    bool Contains(long long x) const { return lo <= x && x <= hi; }
};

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

    // The pixels of row y that belong to the ellipse. They are one run, mirrored about the
    // rectangle's centre: x and x1 + x2 - 1 - x have opposite dx.
    Span Row(long long y) const {
        // The leftmost of the one or two middle pixels; if it is out, the whole row is.
        const long long middle = x1_ + (static_cast<long long>(x2_) - x1_ - 1) / 2;
        if (!Contains(middle, y)) {
            return {};
        }
        // Left of the middle, a pixel is in exactly when it is at or right of the run's start.
        long long out = static_cast<long long>(x1_) - 1;
        long long in = middle;
        while (in - out > 1) {
            const long long probe = out + (in - out) / 2;
            (Contains(probe, y) ? in : out) = probe;
        }
        return {in, static_cast<long long>(x1_) + x2_ - 1 - in};
    }

    // How far the outline reaches in: a pixel of the ellipse is drawn with the pen when one of
    // its neighbours at most `penWidth` steps away, straight left, right, up or down, lies
    // outside. A pen as wide as the rectangle's smaller side makes every pixel outline, so
    // wider pens draw the same.
    long long OutlineReach(int penWidth) const {
        const Wide side = std::min(w_, h_);
        return static_cast<long long>(std::min<Wide>(std::max(penWidth, 1), side));
    }

private:
    int x1_, y1_, x2_, y2_;
    Wide w_, h_;
};

// What DrawText puts down for one text, relative to the text's top-left corner: the opaque box
// and the pixels the glyphs colour, found once by drawing the text on white with QPainter. Text
// is drawn without antialiasing, so every pixel is either ink or left alone, and moving the
// text by whole pixels moves the same pixels.
struct TextStamp {
    QSize box;
    int ascent = 0;
    QRect area;              // the box and the ink together
    std::vector<bool> ink;   // row by row over `area`
    bool reducible = false;  // false: drawn by QPainter each time, with `area` as its bounds
};

TextStamp MakeStamp(const QString& text) {
    const QFont font = Canvas::TextFont();
    const QFontMetrics metrics(font);
    TextStamp stamp;
    stamp.box = QSize(metrics.horizontalAdvance(text), metrics.height());
    stamp.ascent = metrics.ascent();
    // Glyphs may reach out of their box, though never by a line's height.
    const int margin = metrics.height();
    stamp.area = QRect(QPoint(0, 0), stamp.box).adjusted(-margin, -margin, margin, margin);

    QImage scratch(stamp.area.size(), QImage::Format_RGB32);
    scratch.fill(PaperColour);
    {
        QPainter painter(&scratch);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        painter.setPen(QColor::fromRgb(InkColour));
        painter.drawText(margin, margin + stamp.ascent, text);
    }
    Extent inked;
    for (int y = 0; y < scratch.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width(); ++x) {
            if (line[x] == InkColour) {
                inked.Add(x, y);
            } else if (line[x] != PaperColour) {
                return stamp;  // a blended pixel: not ink or paper
            }
        }
    }
    const QRect ink = inked.Rect();
    if (!ink.isEmpty() &&
        (ink.left() == 0 || ink.top() == 0 || ink.right() == scratch.width() - 1 ||
         ink.bottom() == scratch.height() - 1)) {
        return stamp;  // the ink may go on beyond the scratch picture
    }
    const QRect area = QRect(QPoint(0, 0), stamp.box) | ink.translated(-margin, -margin);
    stamp.ink.assign(static_cast<size_t>(area.width()) * area.height(), false);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(y + margin));
        for (int x = area.left(); x <= area.right(); ++x) {
            stamp.ink[static_cast<size_t>(y - area.top()) * area.width() + (x - area.left())] =
                line[x + margin] == InkColour;
        }
    }
    stamp.area = area;
    stamp.reducible = true;
    return stamp;
}

// The stamps of the texts drawn so far; node labels are a few dozen texts.
const TextStamp& StampOf(const QString& text) {
    static std::unordered_map<QString, TextStamp> stamps;
    if (const auto found = stamps.find(text); found != stamps.end()) {
        return found->second;
    }
    constexpr size_t kMaxStamps = 256;
    if (stamps.size() >= kMaxStamps) {
        stamps.clear();
    }
    return stamps.emplace(text, MakeStamp(text)).first->second;
}

}  // namespace

Canvas::Canvas(QImage& picture, std::function<void()> changed)
    : picture_(picture), changed_(std::move(changed)) {}

bool Canvas::Ready() {
    if (picture_.isNull()) {
        return false;
    }
    if (picture_.format() != QImage::Format_RGB32) {
        picture_ = picture_.convertToFormat(QImage::Format_RGB32);
        changedArea_ = picture_.rect();
    }
    return true;
}

CanvasOps Canvas::Ops() const {
    return ops_;
}

void Canvas::SetOps(CanvasOps ops) {
    ops_ = ops ? std::make_shared<std::vector<CanvasOp>>(*ops) : nullptr;
}

void Canvas::Record(CanvasOp op) {
    if (!ops_) {
        return;
    }
    if (ops_.use_count() > 1) {
        ops_ = std::make_shared<std::vector<CanvasOp>>(*ops_);
    }
    ops_->push_back(std::move(op));
}

QRect Canvas::TakeChangedArea() {
    return std::exchange(changedArea_, QRect());
}

void Canvas::DrawLine(QPoint from, QPoint to) {
    if (from != to && Ready()) {
        CanvasOp op;
        op.kind = CanvasOp::Kind::Line;
        op.a = from;
        op.b = to;
        op.pen = pen_.Color;
        op.penWidth = pen_.Width;
        Record(std::move(op));
        if (pen_.Width <= 1) {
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
                const QRgb color = Opaque(pen_.Color);
                Extent changed;
                long long err = dx + dy;
                long long px = x0, py = y0;
                PixelWriter pixels(picture_);
                while (px != x1 || py != y1) {
                    pixels.Plot(px, py, color, changed);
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
                changedArea_ |= changed.Rect();
            }
        } else {
            QPainter painter(&picture_);
            painter.setRenderHint(QPainter::Antialiasing, false);
            QPen pen{QColor::fromRgb(pen_.Color)};
            pen.setWidth(pen_.Width);
            pen.setStyle(Qt::SolidLine);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            painter.setPen(pen);
            painter.drawLine(from, to);
            // The round ends reach half the pen's width beyond the end points; a pixel more on
            // every side for the rounding of the stroke's edges.
            const int reach = pen_.Width / 2 + 2;
            changedArea_ |= QRect(from, to)
                                .normalized()
                                .adjusted(-reach, -reach, reach, reach)
                                .intersected(picture_.rect());
        }
    }
    if (changed_) {
        changed_();
    }
}

void Canvas::DrawEllipse(int x1, int y1, int x2, int y2) {
    if (x2 < x1) {
        std::swap(x1, x2);
    }
    if (y2 < y1) {
        std::swap(y1, y2);
    }
    if (x1 < x2 && y1 < y2 && Ready()) {
        CanvasOp op;
        op.kind = CanvasOp::Kind::Ellipse;
        op.a = QPoint(x1, y1);
        op.b = QPoint(x2, y2);
        op.pen = pen_.Color;
        op.penWidth = pen_.Width;
        op.brush = brush_.Color;
        Record(std::move(op));
        const EllipseShape shape(x1, y1, x2, y2);
        const int left = std::max(x1, 0);
        const int right = std::min(x2, picture_.width());
        const int top = std::max(y1, 0);
        const int bottom = std::min(y2, picture_.height());
        if (left < right && top < bottom) {
            // The runs of the rows drawn, and of the rows that far above and below them.
            const long long reach = shape.OutlineReach(pen_.Width);
            const long long firstRow = top - reach;
            std::vector<Span> rows(static_cast<size_t>(bottom - top + 2 * reach));
            for (size_t i = 0; i < rows.size(); ++i) {
                rows[i] = shape.Row(firstRow + static_cast<long long>(i));
            }
            const QRgb pen = Opaque(pen_.Color);
            const QRgb brush = Opaque(brush_.Color);
            Extent changed;
            for (int y = top; y < bottom; ++y) {
                const size_t row = static_cast<size_t>(y - firstRow);
                const Span run = rows[row];
                QRgb* line = reinterpret_cast<QRgb*>(picture_.scanLine(y));
                const long long from = std::max<long long>(run.lo, left);
                const long long to = std::min<long long>(run.hi, right - 1);
                for (long long x = from; x <= to; ++x) {
                    bool outline = x - reach < run.lo || x + reach > run.hi;
                    for (long long k = 1; !outline && k <= reach; ++k) {
                        outline = !rows[row - k].Contains(x) || !rows[row + k].Contains(x);
                    }
                    const QRgb color = outline ? pen : brush;
                    if (line[x] != color) {
                        line[x] = color;
                        changed.Add(x, y);
                    }
                }
            }
            changedArea_ |= changed.Rect();
        }
    }
    if (changed_) {
        changed_();
    }
}

QFont Canvas::TextFont() {
    return TextFont(DefaultTextPixelSize);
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
    if (font_.PixelSize == DefaultTextPixelSize) {
        return StampOf(text).box;
    }
    const QFontMetrics metrics(TextFont(font_.PixelSize));
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

void Canvas::DrawText(int x, int y, const QString& text) {
    if (Ready()) {
        const QRgb brush = Opaque(brush_.Color);
        const QRgb ink = Opaque(font_.Color);
        const TextStamp* stamp = nullptr;
        if (font_.PixelSize == DefaultTextPixelSize && !brush_.Clear) {
            stamp = &StampOf(text);
        }
        CanvasOp op;
        op.kind = CanvasOp::Kind::Text;
        op.brush = brush_.Color;
        op.ink = font_.Color;
        op.pixelSize = font_.PixelSize;
        op.text = text;
        if (stamp != nullptr) {
            op.a = QPoint(x, y + stamp->ascent);
            op.box = QRect(QPoint(x, y), stamp->box);
        } else {
            const QFontMetrics metrics(TextFont(font_.PixelSize));
            op.a = QPoint(x, y + metrics.ascent());
            if (!brush_.Clear) {
                op.box = QRect(x, y, metrics.horizontalAdvance(text), metrics.height());
            }
        }
        Record(std::move(op));
        if (stamp != nullptr && stamp->reducible) {
            // The box in the brush colour, the glyphs over it in the font colour.
            const QRect box(QPoint(0, 0), stamp->box);
            const QRect& area = stamp->area;
            Extent changed;
            for (int row = area.top(); row <= area.bottom(); ++row) {
                const long long py = static_cast<long long>(y) + row;
                if (py < 0 || py >= picture_.height()) {
                    continue;
                }
                QRgb* line = reinterpret_cast<QRgb*>(picture_.scanLine(static_cast<int>(py)));
                const size_t rowStart = static_cast<size_t>(row - area.top()) * area.width();
                for (int column = area.left(); column <= area.right(); ++column) {
                    const long long px = static_cast<long long>(x) + column;
                    if (px < 0 || px >= picture_.width()) {
                        continue;
                    }
                    QRgb color;
                    if (stamp->ink[rowStart + (column - area.left())]) {
                        color = ink;
                    } else if (box.contains(column, row)) {
                        color = brush;
                    } else {
                        continue;
                    }
                    if (line[px] != color) {
                        line[px] = color;
                        changed.Add(px, py);
                    }
                }
            }
            changedArea_ |= changed.Rect();
        } else {
            const QFont font = TextFont(font_.PixelSize);
            const QFontMetrics metrics(font);
            const QRect box(x, y, metrics.horizontalAdvance(text), metrics.height());
            QPainter painter(&picture_);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setRenderHint(QPainter::TextAntialiasing, false);
            if (!brush_.Clear) {
                painter.fillRect(box, QColor::fromRgb(brush));
            }
            painter.setFont(font);
            painter.setPen(QColor::fromRgb(ink));
            painter.drawText(x, y + metrics.ascent(), text);
            // Glyphs may reach a little beyond their box.
            const QRect inked = metrics.boundingRect(text).translated(x, y + metrics.ascent());
            changedArea_ |= box.united(inked).adjusted(-2, -2, 2, 2).intersected(picture_.rect());
        }
    }
    if (changed_) {
        changed_();
    }
}

void Canvas::PrepareCentred(const QString& text) {
    if (text != centredText_ || font_.PixelSize != centredPixelSize_) {
        centredText_ = text;
        centredPixelSize_ = font_.PixelSize;
        centredFont_ = TextFont(font_.PixelSize);
        const QFontMetrics metrics(centredFont_);
        // The box of the drawn pixels, relative to the start of the baseline.
        centredInk_ = metrics.tightBoundingRect(text);
        centredReach_ = metrics.boundingRect(text).united(centredInk_).adjusted(-2, -2, 2, 2);
    }
}

QRect Canvas::CentredTextBox(int x, int y, const QString& text) {
    PrepareCentred(text);
    const QPoint baseline(x - centredInk_.left() - centredInk_.width() / 2,
                          y - centredInk_.top() - centredInk_.height() / 2);
    return centredInk_.translated(baseline);
}

void Canvas::DrawTextCentred(int x, int y, const QString& text) {
    PrepareCentred(text);
    const QPoint baseline(x - centredInk_.left() - centredInk_.width() / 2,
                          y - centredInk_.top() - centredInk_.height() / 2);
    if (Ready()) {
        CanvasOp op;
        op.kind = CanvasOp::Kind::Text;
        op.a = baseline;
        op.ink = font_.Color;
        op.pixelSize = font_.PixelSize;
        op.text = text;
        Record(std::move(op));
        QPainter painter(&picture_);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(centredFont_);
        painter.setPen(QColor::fromRgb(font_.Color));
        painter.drawText(baseline, text);
        changedArea_ |= centredReach_.translated(baseline).intersected(picture_.rect());
    }
    if (changed_) {
        changed_();
    }
}

void Canvas::FillRect(const QRect& rect) {
    if (Ready()) {
        CanvasOp op;
        op.kind = CanvasOp::Kind::Rect;
        op.box = rect.normalized();
        op.brush = brush_.Color;
        Record(std::move(op));
        const QRect area = rect.normalized().intersected(picture_.rect());
        const QRgb colour = Opaque(brush_.Color);
        Extent changed;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(picture_.scanLine(y));
            QRgb* const begin = line + area.left();
            QRgb* const end = line + area.right() + 1;
            if (std::any_of(begin, end, [colour](QRgb pixel) { return pixel != colour; })) {
                std::fill(begin, end, colour);
                changed.Add(area.left(), y);
                changed.Add(area.right(), y);
            }
        }
        changedArea_ |= changed.Rect();
    }
    if (changed_) {
        changed_();
    }
}

void Canvas::FillWhite(const QRect& rect) {
    if (!Ready()) {
        return;
    }
    if (rect.contains(picture_.rect())) {
        // Nothing drawn before is left.
        if (ops_ && ops_.use_count() == 1) {
            ops_->clear();
        } else {
            ops_ = std::make_shared<std::vector<CanvasOp>>();
        }
    } else {
        // A white part of a see-through layer shows what lies below it: no drawing call says so.
        ops_.reset();
    }
    const QRect area = rect.intersected(picture_.rect());
    Extent changed;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(picture_.scanLine(y));
        QRgb* const begin = line + area.left();
        QRgb* const end = line + area.right() + 1;
        if (std::any_of(begin, end, [](QRgb pixel) { return pixel != PaperColour; })) {
            std::fill(begin, end, PaperColour);
            changed.Add(area.left(), y);
            changed.Add(area.right(), y);
        }
    }
    changedArea_ |= changed.Rect();
}

}  // namespace wt
