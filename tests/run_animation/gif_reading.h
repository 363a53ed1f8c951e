#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <vector>

namespace wt::testing {

// A GIF as Qt's own reader sees it: each frame whole, and how long it stays in milliseconds.
struct ReadGif {
    std::vector<QImage> frames;
    std::vector<int> delaysMs;
    int loopCount = 0;
};

inline ReadGif ReadGifBytes(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    ReadGif read;
    QImage frame;
    while (reader.read(&frame)) {
        read.frames.push_back(frame.convertToFormat(QImage::Format_RGB32));
        read.delaysMs.push_back(reader.nextImageDelay());
    }
    read.loopCount = reader.loopCount();
    return read;
}

}  // namespace wt::testing
