#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <unordered_map>
#include <vector>

namespace wt {

// The most colours a GIF's palette holds.
inline constexpr int GifPaletteSize = 256;

// The shortest delay readers of GIFs honour, in hundredths of a second: a delay of 0 or 1 is
// shown as a tenth of a second by Qt's reader and by web browsers, so shorter pauses ("без пауз",
// the rings at 50 ms) are written as this.
inline constexpr int ShortestGifDelayCs = 2;

// A frame's delay as a GIF keeps it, in hundredths of a second, rounded to the nearest (at least
// ShortestGifDelayCs, at most what the file can hold).
int GifDelayCentiseconds(int delayMs);

// One palette for the colours of a whole animation, by how many pixels of the frames have each:
// every colour when there are at most 256, else the 256 most used (ties by colour). `IndexOf`
// gives a colour's entry, a colour left out taking the entry nearest to it.
class GifPalette {
public:
    // `size`: the most entries it may take (GifPaletteSize, or one less to leave an entry free).
    explicit GifPalette(const std::unordered_map<QRgb, long long>& counts,
                        int size = GifPaletteSize);

    const std::vector<QRgb>& Colours() const { return colours_; }
    int IndexOf(QRgb colour) const;

private:
    std::vector<QRgb> colours_;
    std::unordered_map<QRgb, int> index_;
};

// Frames of one size gathered into an animated GIF that loops for ever: each frame keeps only
// the rectangle where it differs from the frame before (the first keeps the whole), over one
// palette for all of them (see GifPalette); each shows for its own delay.
//
// With `Unchanged::Transparent` a frame's pixels that are as the frame before had them are
// written as the palette's last entry, left transparent, so that the previous frame shows
// through: long runs of one index, which the GIF's compression packs far smaller than the
// pixels themselves. The palette then holds one colour fewer. `Unchanged::Written` writes every
// pixel of the area as it is.
class GifAnimation {
public:
    enum class Unchanged { Written, Transparent };
    explicit GifAnimation(QSize size, Unchanged unchanged = Unchanged::Written);

    // A frame of the animation's size (a frame of another size is cut or padded with white).
    void AddFrame(const QImage& picture, int delayMs);
    // The area each frame keeps, in order.
    std::vector<QRect> FrameAreas() const;

    // The GIF file's bytes; throws std::runtime_error when giflib fails, or when there is no
    // frame.
    QByteArray Bytes() const;

private:
    struct Frame {
        QRect area;
        QImage pixels;
        int delayCs = 0;
        // With Unchanged::Transparent, row by row over the area: whether the pixel is as the
        // frame before had it. Empty for a frame written whole.
        std::vector<bool> same;
    };

    QSize size_;
    Unchanged unchanged_;
    QImage last_;
    std::vector<Frame> frames_;
    std::unordered_map<QRgb, long long> counts_;
};

}  // namespace wt
