/*
 * Paints a picture held by the picture layer base at the widget's top-left corner, unscaled, and
 * turns mouse input over it into signals. Changes arrive through the hooks for written pixels,
 * canvas reports and replaced pictures; each schedules a repaint and then emits Changed so that
 * other views can follow. A newly made picture only marks its area as pending in unshown_, which
 * the next change adds to its own repaint. Painting copies the exposed part directly, or strip by
 * strip with white left out when the layer is transparent.
 */
#include "toolkit/image_layer.h"

#include <QFileInfo>
#include <QIcon>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <utility>

#include "toolkit/application.h"

namespace wt {

namespace {

// The largest picture of an icon file, laid on white.
QImage LoadIconPicture(const QString& path) {
    const QIcon icon = LoadIconFile(path);
    QSize largest;
    for (const QSize& size : icon.availableSizes()) {
        // A default QSize is -1 by -1, with product 1, so a 16 by 16 entry (256) replaces it and
        // 32 by 32 (1024) replaces that. Among equal areas the first stays.
        if (size.width() * size.height() > largest.width() * largest.height()) {
            largest = size;
        }
    }
    QImage picture(largest, QImage::Format_RGB32);
    // A new QImage has undefined pixels. Filling with the paper colour also lets the icon's clear
    // parts drop out when the layer is transparent.
    picture.fill(PaperColour);
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, icon.pixmap(largest));
    return picture;
}

}  // namespace

ImageLayer::ImageLayer(QWidget* parent) : QWidget(parent) {
    // Moves without a button held are reported too.
    setMouseTracking(true);
}

ImageLayer::~ImageLayer() = default;

void ImageLayer::PictureMade() {
    unshown_ = picture_.rect();
}

void ImageLayer::PixelsWritten(const QRect& area) {
    // The pending area is taken and cleared in one step: after a new 100 by 80 picture, a 10 by 10
    // write repaints all of it, the next such write only its own square.
    update(std::exchange(unshown_, QRect()) | area);
    emit Changed();
}

void ImageLayer::PictureReplaced() {
    unshown_ = QRect();
    update();
    emit Changed();
}

void ImageLayer::ShowWhole() {
    update();
    emit Changed();
}

void ImageLayer::setVisible(bool visible) {
    // isHidden, unlike isVisible, ignores the parents, so showing a layer inside a hidden parent
    // still counts as a change.
    const bool hidden = isHidden();
    QWidget::setVisible(visible);
    if (hidden != isHidden()) {
        emit Changed();
    }
}

void ImageLayer::SetTransparent(bool transparent) {
    if (transparent_ != transparent) {
        transparent_ = transparent;
        update();
        emit Changed();
    }
}

void ImageLayer::LoadFromFile(const QString& path) {
    const bool icon =
        QFileInfo(path).suffix().compare(QStringLiteral("ico"), Qt::CaseInsensitive) == 0;
    // A loader that throws does so before the assignment, so the former picture and size stay.
    picture_ = icon ? LoadIconPicture(path) : LoadBitmapFile(path);
    if (canvas_) {
        canvas_->SetOps(nullptr);
    }
    if (autoSize_) {
        resize(picture_.size());
    }
    update();
}

void ImageLayer::SaveToFile(const QString& path) const {
    SaveBitmapFile(picture_, path);
}

void ImageLayer::SetAutoSize(bool on) {
    autoSize_ = on;
    if (autoSize_ && !picture_.isNull()) {
        resize(picture_.size());
    }
}

void ImageLayer::ReleasePicture() {
    picture_ = QImage();
    unshown_ = QRect();
    if (canvas_) {
        // The returned area is ignored because the whole widget is repainted below.
        canvas_->TakeChangedArea();
        canvas_->SetOps(std::make_shared<const std::vector<CanvasOp>>());
    }
    update();
    emit Changed();
}

void ImageLayer::PictureChanged() {
    // canvas_ must exist by now; it is used without a test.
    update(std::exchange(unshown_, QRect()) | canvas_->TakeChangedArea());
    emit Changed();
}

void ImageLayer::paintEvent(QPaintEvent* event) {
    if (picture_.isNull()) {
        return;
    }
    QPainter painter(this);
    for (const QRect& area : event->region() & picture_.rect()) {
        if (transparent_) {
            DrawSeeThrough(painter, area);
        } else {
            painter.drawImage(area.topLeft(), picture_, area);
        }
    }
}

void ImageLayer::DrawSeeThrough(QPainter& painter, const QRect& area) const {
    // The see-through copy is made for the area only, a strip of rows at a time, so that neither
    // a second picture nor a copy of a whole repaint is kept.
    constexpr int kStripRows = 32;
    const QImage source = picture_.format() == QImage::Format_RGB32
                              ? picture_
                              : picture_.convertToFormat(QImage::Format_RGB32);
    QImage strip(area.width(), std::min(area.height(), kStripRows),
                 QImage::Format_ARGB32_Premultiplied);
    // An area of 70 rows starting at 10 is drawn at 10, 42 and 74, with 32, 32 and 6 rows. The
    // strip is reused, so the last draw must take only the rows just filled.
    for (int top = area.top(); top <= area.bottom(); top += strip.height()) {
        const int rows = std::min(strip.height(), area.bottom() + 1 - top);
        for (int row = 0; row < rows; ++row) {
            const QRgb* from =
                reinterpret_cast<const QRgb*>(source.constScanLine(top + row)) + area.left();
            QRgb* to = reinterpret_cast<QRgb*>(strip.scanLine(row));
            for (int x = 0; x < area.width(); ++x) {
                // Zero is fully clear in the premultiplied format, and opaque pixels have the same
                // value in both formats, so they are copied unconverted.
                to[x] = from[x] == PaperColour ? 0u : from[x];
            }
        }
        painter.drawImage(QPoint(area.left(), top), strip, QRect(0, 0, area.width(), rows));
    }
}

void ImageLayer::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressedInside_ = true;
    }
    event->accept();
}

void ImageLayer::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Releasing outside the layer cancels the click.
        const bool click = pressedInside_ && rect().contains(event->position().toPoint());
        pressedInside_ = false;
        if (click) {
            emit Clicked();
        }
    }
    event->accept();
}

void ImageLayer::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is no click of its own: its release reports nothing.
    if (event->button() == Qt::LeftButton) {
        // A double click thus gives Clicked for its first release, then DoubleClicked, and no
        // second Clicked.
        pressedInside_ = false;
        emit DoubleClicked();
    }
    event->accept();
}

void ImageLayer::mouseMoveEvent(QMouseEvent* event) {
    // While the left button pressed over the layer is held, moves come from anywhere on the
    // screen, with positions outside the layer.
    const QPoint pos = event->position().toPoint();
    emit PointerMoved(pos.x(), pos.y());
    event->accept();
}

}  // namespace wt
