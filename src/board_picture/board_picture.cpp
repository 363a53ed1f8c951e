/*
 * Turns the board's layers, or a BoardScene, into a picture: an image, an SVG document, a drawing
 * on a caller's painter, or a file. Functions that read layers first pass them through Drawn; the
 * first one left is the opaque base, and those above show what lies below wherever they are white.
 * For vector output a layer's recorded canvas calls are thinned by LastOfEach and replayed by
 * DrawAgain, with pixels and SeeThrough as the fallback. Both file writers go through
 * WritePicture, which finishes the bytes in memory before the file is written.
 */
#include "board_picture/board_picture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>
#include <functional>
#include <set>
#include <tuple>

#include "board_view/board_painter.h"
#include "core/board_model.h"
#include "drawing/canvas.h"
#include "drawing/colors.h"
#include "safe_file/safe_file.h"

namespace wt {

namespace {

// Alpha is forced to opaque first, so only red, green and blue decide.
bool IsWhite(QRgb colour) {
    return (colour | 0xFF000000u) == PaperColour;
}

QColor Colour(QRgb colour) {
    return QColor::fromRgb(colour | 0xFF000000u);
}

// The layers that have a picture, bottom up.
BoardLayers Drawn(const BoardLayers& layers) {
    // Order is kept. If the bottom layer has no picture, the next one becomes the opaque base and
    // sets the picture's size.
    BoardLayers drawn;
    for (const PictureLayer* layer : layers) {
        if (layer != nullptr && !layer->Picture().isNull()) {
            drawn.push_back(layer);
        }
    }
    return drawn;
}

// A see-through layer's picture with its white made transparent.
QImage SeeThrough(const QImage& picture) {
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (IsWhite(line[x])) {
                line[x] = 0u;
            }
        }
    }
    return image;
}

bool PaintsWhite(const CanvasOp& op) {
    switch (op.kind) {
        case CanvasOp::Kind::Line:
            return IsWhite(op.pen);
        case CanvasOp::Kind::Ellipse:
            return IsWhite(op.pen) || IsWhite(op.brush);
        case CanvasOp::Kind::Text:
            // With an empty box no background is filled, so the brush doesn't count.
            return IsWhite(op.ink) || (!op.box.isEmpty() && IsWhite(op.brush));
        case CanvasOp::Kind::Rect:
            return IsWhite(op.brush);
    }
    // A kind not handled above counts as white, which keeps an upper layer from being replayed
    // straight over the ones below.
    return true;
}

// Holds each field DrawAgain reads, so calls with equal keys leave the same marks. A field newly
// used for drawing must be added here, or LastOfEach would drop calls that differ only in it.
auto Key(const CanvasOp& op) {
    return std::make_tuple(op.kind, op.a.x(), op.a.y(), op.b.x(), op.b.y(), op.box.x(), op.box.y(),
                           op.box.width(), op.box.height(), op.pen, op.penWidth, op.brush, op.ink,
                           op.pixelSize, op.text);
}

// The calls that leave a mark: a call made again later covers its own pixels once more, with
// whatever was drawn between, so only its last making counts. The window's run draws every node
// marker again after each trace step; the picture keeps each marker once.
std::vector<const CanvasOp*> LastOfEach(const std::vector<CanvasOp>& ops) {
    std::vector<const CanvasOp*> kept;
    std::set<decltype(Key(ops.front()))> seen;
    // Going backwards, the first insertion of a key is its last making: A, B, A keeps the last A,
    // then B, and the reversal gives B, A. The pointers lead into `ops`, which must outlive the
    // result.
    for (auto op = ops.rbegin(); op != ops.rend(); ++op) {
        if (seen.insert(Key(*op)).second) {
            kept.push_back(&*op);
        }
    }
    std::reverse(kept.begin(), kept.end());
    return kept;
}

// Draws a call as the canvas drew it, in vectors. Pixel (x, y) of the canvas is the square from
// (x, y) to (x + 1, y + 1): lines run through the pixels' centres.
void DrawAgain(QPainter& painter, const CanvasOp& op) {
    const QPointF centre(0.5, 0.5);
    switch (op.kind) {
        case CanvasOp::Kind::Line: {
            QPen pen(Colour(op.pen));
            // Qt draws a pen of width 0 one device pixel wide at any scale; raised to 1, it grows
            // with the painter.
            pen.setWidth(std::max(op.penWidth, 1));
            pen.setCapStyle(op.penWidth > 1 ? Qt::RoundCap : Qt::FlatCap);
            pen.setJoinStyle(Qt::RoundJoin);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawLine(QPointF(op.a) + centre, QPointF(op.b) + centre);
            break;
        }
        case CanvasOp::Kind::Ellipse: {
            // Qt centres the outline on the ellipse's edge, so the edge moves in by half the pen:
            // a box from 0 to 20 with pen 2 gives an ellipse from 1 to 19, whose ink ends at 0 and
            // 20. Without normalized(), the inset would enlarge a reversed box.
            const qreal inset = std::max(op.penWidth, 1) / 2.0;
            QPen pen(Colour(op.pen));
            pen.setWidth(std::max(op.penWidth, 1));
            painter.setPen(pen);
            painter.setBrush(Colour(op.brush));
            painter.drawEllipse(QRectF(QPointF(op.a), QPointF(op.b))
                                    .normalized()
                                    .adjusted(inset, inset, -inset, -inset));
            break;
        }
        case CanvasOp::Kind::Text:
            if (!op.box.isEmpty()) {
                painter.fillRect(op.box, Colour(op.brush));
            }
            painter.setFont(Canvas::TextFont(op.pixelSize));
            painter.setPen(Colour(op.ink));
            // `op.a` is the left end of the text's baseline, not a corner of `op.box`.
            painter.drawText(op.a, op.text);
            break;
        case CanvasOp::Kind::Rect:
            painter.fillRect(op.box, Colour(op.brush));
            break;
    }
}

}  // namespace

// Copies the base and lets each layer above overwrite it with its non-white pixels, so the topmost
// non-white pixel wins. With no drawn layer the result is a null image, which the PNG writer in
// WritePicture refuses.
QImage ComposeBoardPicture(const BoardLayers& layers) {
    const BoardLayers drawn = Drawn(layers);
    if (drawn.empty()) {
        return QImage();
    }
    QImage picture = drawn.front()->Picture().convertToFormat(QImage::Format_RGB32);
    for (size_t i = 1; i < drawn.size(); ++i) {
        const QImage layer = drawn[i]->Picture().convertToFormat(QImage::Format_RGB32);
        // Only the common area is merged: a larger upper layer is cut off at the base's edges.
        const int width = std::min(layer.width(), picture.width());
        const int height = std::min(layer.height(), picture.height());
        for (int y = 0; y < height; ++y) {
            const QRgb* from = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
            QRgb* to = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < width; ++x) {
                if (!IsWhite(from[x])) {
                    to[x] = from[x];
                }
            }
        }
    }
    return picture;
}

namespace {

// An SVG document of `size` pixels with the program's title, on white, drawn by `draw`.
QByteArray SvgDocument(QSize size, const std::function<void(QPainter&)>& draw) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(96);
    generator.setTitle(QCoreApplication::translate("BoardPicture", "Трассировка волновым методом"));
    {
        // QSvgGenerator completes the document when painting ends, so this painter must be gone
        // before the buffer is read.
        QPainter painter(&generator);
        painter.fillRect(QRect(QPoint(0, 0), size), Colour(PaperColour));
        draw(painter);
    }
    return buffer.data();
}

}  // namespace

QByteArray BoardPictureSvg(const BoardLayers& layers) {
    const BoardLayers drawn = Drawn(layers);
    // With no drawn layer the document is a blank pixel, not an error.
    const QSize size = drawn.empty() ? QSize(1, 1) : drawn.front()->Picture().size();
    return SvgDocument(size, [&drawn](QPainter& painter) {
        for (size_t i = 0; i < drawn.size(); ++i) {
            const PictureLayer& layer = *drawn[i];
            const CanvasOps ops = layer.Ops();
            const bool seeThrough = i > 0;
            // The base may paint white, as only paper lies under it. In an upper layer a white
            // stroke would cover what its white pixels should let through, so a single such call
            // sends the whole layer in as pixels.
            const bool replayable =
                ops != nullptr &&
                (!seeThrough || std::none_of(ops->begin(), ops->end(), PaintsWhite));
            if (!replayable) {
                painter.drawImage(QPoint(0, 0),
                                  seeThrough ? SeeThrough(layer.Picture()) : layer.Picture());
                continue;
            }
            for (const CanvasOp* op : LastOfEach(*ops)) {
                DrawAgain(painter, *op);
            }
        }
    });
}

void DrawBoardAtScale(QPainter& painter, const BoardLayers& layers, qreal scale) {
    const BoardLayers drawn = Drawn(layers);
    const QSize size =
        drawn.empty() ? QSize(LayerSide, LayerSide) : drawn.front()->Picture().size();
    // Pixel layers are stretched to this rounded size, while replayed calls use the exact `scale`,
    // so the two can differ by a fraction of a pixel.
    const QSize scaled(qRound(size.width() * scale), qRound(size.height() * scale));
    const QRect area(QPoint(0, 0), scaled);
    painter.fillRect(area, Colour(PaperColour));
    for (size_t i = 0; i < drawn.size(); ++i) {
        const PictureLayer& layer = *drawn[i];
        const CanvasOps ops = layer.Ops();
        const bool seeThrough = i > 0;
        if (ops == nullptr) {
            painter.save();
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(area, seeThrough ? SeeThrough(layer.Picture()) : layer.Picture());
            painter.restore();
            continue;
        }
        const std::vector<const CanvasOp*> calls = LastOfEach(*ops);
        if (!seeThrough || std::none_of(ops->begin(), ops->end(), PaintsWhite)) {
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(scale, scale);
            for (const CanvasOp* op : calls) {
                DrawAgain(painter, *op);
            }
            painter.restore();
            continue;
        }
        // White calls may erase parts of their own layer, so they are replayed on a separate image
        // of the final size, and only then does white become transparent. Drawn directly on
        // `painter`, they would blot out the layers below.
        QImage image(scaled, QImage::Format_ARGB32);
        image.fill(Colour(PaperColour));
        {
            QPainter onImage(&image);
            onImage.setRenderHint(QPainter::Antialiasing);
            onImage.scale(scale, scale);
            for (const CanvasOp* op : calls) {
                DrawAgain(onImage, *op);
            }
        }
        painter.drawImage(QPoint(0, 0), SeeThrough(image));
    }
}

// Only the part after the last dot counts: "board.PNG" is Png, while "board.svg.bak" and a name
// without a dot are Unknown.
PictureFormat PictureFormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png")) {
        return PictureFormat::Png;
    }
    if (suffix == QLatin1String("svg")) {
        return PictureFormat::Svg;
    }
    return PictureFormat::Unknown;
}

QByteArray BoardSceneSvg(const BoardScene& scene) {
    return SvgDocument(QSize(LayerSide, LayerSide), [&scene](QPainter& painter) {
        // Origin 0 and scale 1 make one layer pixel one unit of the document.
        PaintBoard(painter, scene, ScaledLayers(scene.width, scene.height, QPointF(0, 0), 1.0));
    });
}

namespace {

// `scene` may be null and matters only for SVG: with it PaintBoard draws the document, without it
// the layers' calls do. An unknown extension returns before anything is encoded or written.
QString WritePicture(const BoardLayers& layers, const BoardScene* scene, const QString& path) {
    const PictureFormat format = PictureFormatOf(path);
    if (format == PictureFormat::Unknown) {
        return QCoreApplication::translate(
            "BoardPicture",
            "Рисунок сохраняется в PNG или SVG: имя файла должно кончаться на "
            "«.png» или «.svg»");
    }
    QByteArray bytes;
    if (format == PictureFormat::Svg) {
        bytes = scene != nullptr ? BoardSceneSvg(*scene) : BoardPictureSvg(layers);
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        if (!writer.write(ComposeBoardPicture(layers))) {
            return QCoreApplication::translate("BoardPicture", "Рисунок не удаётся составить");
        }
    }
    return FileWriteFailureText(WriteFileSafely(path, bytes));
}

}  // namespace

QString WriteBoardPicture(const BoardLayers& layers, const QString& path) {
    return WritePicture(layers, nullptr, path);
}

QString WriteBoardPicture(const BoardLayers& layers, const BoardScene& scene, const QString& path) {
    return WritePicture(layers, &scene, path);
}

QString SavePictureErrorText(const QString& path, const QString& reason) {
    // The two-argument arg() fills both places in one pass, so a "%2" inside the path is not
    // replaced by the reason.
    return QCoreApplication::translate("BoardPicture", "Не удаётся сохранить рисунок \"%1\".\n%2")
        .arg(path, reason);
}

}  // namespace wt
