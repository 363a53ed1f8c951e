#include "toolkit/image_layer.h"

#include <QFileInfo>
#include <QIcon>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include "toolkit/application.h"

namespace wt {

namespace {

void Dispatch(const std::function<void()>& handler) {
    if (handler) {
        RunGuarded(handler);
    }
}

// The largest picture of an icon file, laid on white.
QImage LoadIconPicture(const QString& path) {
    const QIcon icon = LoadIconFile(path);
    QSize largest;
    for (const QSize& size : icon.availableSizes()) {
        if (size.width() * size.height() > largest.width() * largest.height()) {
            largest = size;
        }
    }
    QImage picture(largest, QImage::Format_RGB32);
    picture.fill(clWhite);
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

void ImageLayer::EnsurePicture() {
    if (picture_.isNull() && !size().isEmpty()) {
        picture_ = QImage(size(), QImage::Format_RGB32);
        picture_.fill(clWhite);
    }
    if (!canvas_) {
        canvas_ = std::make_unique<wt::Canvas>(picture_, [this] { PictureChanged(); });
    }
}

wt::Canvas& ImageLayer::Canvas() {
    EnsurePicture();
    return *canvas_;
}

void ImageLayer::SetTransparent(bool transparent) {
    if (transparent_ != transparent) {
        transparent_ = transparent;
        seeThrough_ = QImage();
        update();
    }
}

void ImageLayer::LoadFromFile(const QString& path) {
    const bool icon =
        QFileInfo(path).suffix().compare(QStringLiteral("ico"), Qt::CaseInsensitive) == 0;
    picture_ = icon ? LoadIconPicture(path) : LoadBitmapFile(path);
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

void ImageLayer::PictureChanged() {
    update();
}

void ImageLayer::paintEvent(QPaintEvent* event) {
    if (picture_.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.setClipRegion(event->region());
    if (!transparent_) {
        painter.drawImage(0, 0, picture_);
        return;
    }
    // Every write to the picture changes its cache key, the white fill that reports no change
    // included, so the see-through copy is never stale.
    if (seeThrough_.isNull() || seeThroughKey_ != picture_.cacheKey()) {
        const QImage source = picture_.convertToFormat(QImage::Format_RGB32);
        seeThrough_ = QImage(source.size(), QImage::Format_ARGB32_Premultiplied);
        const int width = source.width();
        const int height = source.height();
        for (int y = 0; y < height; ++y) {
            const QRgb* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            QRgb* to = reinterpret_cast<QRgb*>(seeThrough_.scanLine(y));
            for (int x = 0; x < width; ++x) {
                to[x] = from[x] == clWhite ? 0u : from[x];
            }
        }
        seeThroughKey_ = picture_.cacheKey();
    }
    painter.drawImage(0, 0, seeThrough_);
}

void ImageLayer::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressedInside_ = true;
    }
    event->accept();
}

void ImageLayer::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const bool click = pressedInside_ && rect().contains(event->position().toPoint());
        pressedInside_ = false;
        if (click) {
            Dispatch(OnClick);
        }
    }
    event->accept();
}

void ImageLayer::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is no click of its own: its release reports nothing.
    if (event->button() == Qt::LeftButton) {
        pressedInside_ = false;
        Dispatch(OnDblClick);
    }
    event->accept();
}

void ImageLayer::mouseMoveEvent(QMouseEvent* event) {
    // While the left button pressed over the layer is held, moves come from anywhere on the
    // screen, with positions outside the layer.
    const QPoint pos = event->position().toPoint();
    if (OnMouseMove) {
        RunGuarded([&] { OnMouseMove(pos.x(), pos.y()); });
    }
    event->accept();
}

}  // namespace wt
