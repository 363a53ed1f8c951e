/*
 * Turns a picture into BMP bytes held in one reused buffer, choosing between Qt's writer and its
 * own row copying. The first RGB32 picture of a size and resolution goes both ways, and the
 * outcome, kept in ownRows_, decides the path of the following ones until either changes. Other
 * pixel formats go through Qt and leave the remembered header alone.
 */
#include "command_line/bitmap_bytes.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>
#include <cstring>

namespace wt {

QByteArray BitmapBytes::WithQt(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, "bmp").write(picture)) {
        return QByteArray();
    }
    return bytes;
}

void BitmapBytes::AppendRows(const QImage& picture) {
    // 24 bits a pixel, blue, green, red; the bottom row first; each row padded to 4 bytes.
    const QImage bgr = picture.convertToFormat(QImage::Format_BGR888);
    const int rowBytes = picture.width() * 3;
    // Width 5 gives 15 bytes and 1 of padding; width 4 gives 12, where the outer % 4 turns 4 into
    // 0.
    const int padding = (4 - rowBytes % 4) % 4;
    const qsizetype start = bytes_.size();
    bytes_.resize(start + static_cast<qsizetype>(rowBytes + padding) * picture.height());
    char* out = bytes_.data() + start;
    for (int y = picture.height() - 1; y >= 0; --y) {
        std::memcpy(out, bgr.constScanLine(y), rowBytes);
        std::memset(out + rowBytes, 0, padding);
        out += rowBytes + padding;
    }
}

const QByteArray& BitmapBytes::Of(const QImage& picture) {
    const bool plain = picture.format() == QImage::Format_RGB32;
    if (!plain) {
        bytes_ = WithQt(picture);
        return bytes_;
    }
    if (picture.size() != checkedSize_ || picture.dotsPerMeterX() != checkedDpmX_ ||
        picture.dotsPerMeterY() != checkedDpmY_) {
        const QByteArray qt = WithQt(picture);
        checkedSize_ = picture.size();
        checkedDpmX_ = picture.dotsPerMeterX();
        checkedDpmY_ = picture.dotsPerMeterY();
        // Stays false if Qt's writer failed and gave an empty array, so later pictures go to Qt
        // too.
        ownRows_ = false;
        if (qt.size() >= 14) {
            // A BMP file stores the offset of its pixel data at byte 10, so everything before that
            // offset is header.
            const quint32 rowsAt = qFromLittleEndian<quint32>(qt.constData() + 10);
            header_ = qt.left(rowsAt);
            bytes_ = header_;
            AppendRows(picture);
            ownRows_ = bytes_ == qt;
        }
        bytes_ = qt;
        return bytes_;
    }
    if (!ownRows_) {
        bytes_ = WithQt(picture);
        return bytes_;
    }
    bytes_.resize(0);
    bytes_.append(header_);
    AppendRows(picture);
    return bytes_;
}

}  // namespace wt
