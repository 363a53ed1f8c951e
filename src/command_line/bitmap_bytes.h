#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace wt {

// The bytes of a Windows BMP file of a picture, exactly as Qt's BMP writer (which the window's
// layers use) makes them, made faster for thousands of pictures of one size. Qt's writer gives
// the headers; the pixel rows are laid out here. The first picture of each size is made both
// ways and compared: should they ever differ, Qt's writer makes every picture of that size.
class BitmapBytes {
public:
    // The file's bytes; valid until the next call.
    const QByteArray& Of(const QImage& picture);
    // Whether the rows of the pictures of the size last asked for are laid out here.
    bool LaysOutRows() const { return ownRows_; }

private:
    static QByteArray WithQt(const QImage& picture);
    void AppendRows(const QImage& picture);

    QByteArray bytes_;
    QByteArray header_;
    QSize checkedSize_;
    int checkedDpmX_ = 0;
    int checkedDpmY_ = 0;
    bool ownRows_ = false;
};

}  // namespace wt
