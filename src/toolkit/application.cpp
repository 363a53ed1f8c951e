#include "toolkit/application.h"

#include "core/file_error.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QImageReader>
#include <QImageWriter>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QSpacerItem>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "safe_file/safe_file.h"
#include "toolkit/window_placement.h"

namespace wt {

namespace {

// The largest side of a picture that is read; a file that claims more is taken as damaged.
constexpr int kMaxSide = 10000;

[[noreturn]] void ThrowFileError(const QString& path, const QString& reason,
                                 const QString& message) {
    throw FileError(path.toStdString(), reason.toStdString(), message.toStdString());
}

[[noreturn]] void ThrowCannotOpen(const QString& path) {
    ThrowFileError(
        path, QCoreApplication::translate("Toolkit", "не удаётся открыть"),
        QCoreApplication::translate("Toolkit", "Не удаётся открыть файл \"%1\".").arg(path));
}

[[noreturn]] void ThrowNotBitmap(const QString& path) {
    ThrowFileError(
        path, QCoreApplication::translate("Toolkit", "не рисунок BMP"),
        QCoreApplication::translate("Toolkit", "Файл \"%1\" не является рисунком BMP.").arg(path));
}

[[noreturn]] void ThrowNotIcon(const QString& path) {
    ThrowFileError(
        path, QCoreApplication::translate("Toolkit", "не значок ICO"),
        QCoreApplication::translate("Toolkit", "Файл \"%1\" не является значком ICO.").arg(path));
}

[[noreturn]] void ThrowCannotCreate(const QString& path) {
    ThrowFileError(
        path, QCoreApplication::translate("Toolkit", "не удаётся создать"),
        QCoreApplication::translate("Toolkit", "Не удаётся создать файл \"%1\".").arg(path));
}

bool SaneSize(const QSize& size) {
    return size.isValid() && size.width() >= 1 && size.height() >= 1 && size.width() <= kMaxSide &&
           size.height() <= kMaxSide;
}

// Checks the headers of a Windows bitmap file before anything is decoded: the signature, the
// dimensions, and that the pixel rows it announces are all in the file (a cut-off file would
// otherwise be read with rows missing).
bool BitmapHeadersSound(const QByteArray& head, qint64 fileSize) {
    if (head.size() < 26 || !head.startsWith("BM")) {
        return false;
    }
    const auto* bytes = reinterpret_cast<const uchar*>(head.constData());
    const qint64 pixelsAt = qFromLittleEndian<quint32>(bytes + 10);
    const quint32 infoSize = qFromLittleEndian<quint32>(bytes + 14);
    qint64 width = 0;
    qint64 height = 0;
    int bitCount = 0;
    quint32 compression = 0;
    quint32 imageSize = 0;
    if (infoSize == 12) {
        width = qFromLittleEndian<quint16>(bytes + 18);
        height = qFromLittleEndian<quint16>(bytes + 20);
        bitCount = qFromLittleEndian<quint16>(bytes + 24);
    } else if (infoSize >= 40 && head.size() >= 54) {
        width = qFromLittleEndian<qint32>(bytes + 18);
        height = qFromLittleEndian<qint32>(bytes + 22);
        bitCount = qFromLittleEndian<quint16>(bytes + 28);
        compression = qFromLittleEndian<quint32>(bytes + 30);
        imageSize = qFromLittleEndian<quint32>(bytes + 34);
    } else {
        return false;
    }
    height = height < 0 ? -height : height;
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        return false;
    }
    if (pixelsAt < 14 + infoSize || pixelsAt > fileSize) {
        return false;
    }
    switch (compression) {
        case 0:  // plain rows
        case 3:  // rows with bit fields
        {
            const qint64 rowBytes = (width * bitCount + 31) / 32 * 4;
            return pixelsAt + rowBytes * height <= fileSize;
        }
        case 1:  // run-length coded, 8 bits
        case 2:  // run-length coded, 4 bits
            return pixelsAt < fileSize && pixelsAt + imageSize <= fileSize;
        default:
            return false;
    }
}

}  // namespace

QImage LoadBitmapFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ThrowCannotOpen(path);
    }
    if (!BitmapHeadersSound(file.peek(54), file.size())) {
        ThrowNotBitmap(path);
    }
    QImageReader reader(&file, "bmp");
    // Qt's own reader and nothing else: without this, every image format plugin is loaded and
    // asked whether it reads BMP files.
    reader.setAutoDetectImageFormat(false);
    if (!reader.canRead() || !SaneSize(reader.size())) {
        ThrowNotBitmap(path);
    }
    const QImage picture = reader.read();
    if (picture.isNull()) {
        ThrowNotBitmap(path);
    }
    return picture.convertToFormat(QImage::Format_RGB32);
}

QIcon LoadIconFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ThrowCannotOpen(path);
    }
    // The icon directory: reserved 0, type 1, the count, then 16 bytes for each picture with its
    // length and place, which must lie within the file.
    const qint64 fileSize = file.size();
    const QByteArray head = file.peek(6);
    if (head.size() < 6) {
        ThrowNotIcon(path);
    }
    const auto* bytes = reinterpret_cast<const uchar*>(head.constData());
    const int count = qFromLittleEndian<quint16>(bytes + 4);
    if (qFromLittleEndian<quint16>(bytes) != 0 || qFromLittleEndian<quint16>(bytes + 2) != 1 ||
        count < 1) {
        ThrowNotIcon(path);
    }
    const QByteArray directory = file.peek(6 + 16 * count);
    if (directory.size() < 6 + 16 * count) {
        ThrowNotIcon(path);
    }
    for (int i = 0; i < count; ++i) {
        const auto* entry = reinterpret_cast<const uchar*>(directory.constData()) + 6 + 16 * i;
        const qint64 length = qFromLittleEndian<quint32>(entry + 8);
        const qint64 offset = qFromLittleEndian<quint32>(entry + 12);
        if (length < 1 || offset < 6 + 16 * count || offset + length > fileSize) {
            ThrowNotIcon(path);
        }
        // A picture stored as a bitmap repeats its size in its own header (the height counts
        // the picture and its mask); a header that disagrees with the directory is damaged.
        if (!file.seek(offset)) {
            ThrowNotIcon(path);
        }
        const QByteArray header = file.peek(12);
        file.seek(0);
        const auto* info = reinterpret_cast<const uchar*>(header.constData());
        if (header.size() == 12 && qFromLittleEndian<quint32>(info) == 40) {
            const qint64 width = entry[0] == 0 ? 256 : entry[0];
            const qint64 height = entry[1] == 0 ? 256 : entry[1];
            if (qFromLittleEndian<qint32>(info + 4) != width ||
                qFromLittleEndian<qint32>(info + 8) != 2 * height) {
                ThrowNotIcon(path);
            }
        }
    }
    QImageReader reader(&file, "ico");
    // The icon plugin only, not every image format plugin.
    reader.setAutoDetectImageFormat(false);
    if (!reader.canRead()) {
        ThrowNotIcon(path);
    }
    QIcon icon;
    for (int i = 0; i < count; ++i) {
        if (!reader.jumpToImage(i) || !SaneSize(reader.size())) {
            ThrowNotIcon(path);
        }
        const QImage picture = reader.read();
        if (picture.isNull()) {
            ThrowNotIcon(path);
        }
        icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

void SaveBitmapFile(const QImage& picture, const QString& path) {
    // The picture goes to a temporary file beside the target, which takes the target's name
    // only once it is complete.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (picture.isNull() || !QImageWriter(&buffer, "bmp").write(picture) ||
        WriteFileSafely(path, bytes) != FileWriteResult::Written) {
        ThrowCannotCreate(path);
    }
}

}  // namespace wt
