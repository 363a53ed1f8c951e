/*
 * Builds a looping GIF in memory from a series of pictures. AddFrame cuts each picture to the
 * rectangle that changed since the one before and adds the colours it will write to a running
 * count; Bytes then makes one palette from the counts of all frames and writes the file through
 * giflib. Each frame is therefore only a patch over the frames before it: they must be added in
 * the order shown, and none can be dropped or moved on its own. The palette can be settled only
 * once the last frame is in, so the frames keep their full colours until Bytes runs.
 */
#include "run_animation/gif_animation.h"

#include <gif_lib.h>

#include <QPainter>
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

namespace wt {

namespace {

// Colours serve as map keys and are compared as whole 32-bit numbers; a fixed alpha byte keeps one
// colour from counting as two.
QRgb Opaque(QRgb colour) {
    return colour | 0xFF000000u;
}

// Left squared, since callers only compare distances with each other.
long long SquaredDistance(QRgb a, QRgb b) {
    const long long r = qRed(a) - qRed(b);
    const long long g = qGreen(a) - qGreen(b);
    const long long bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

// The smallest area holding every pixel where `now` differs from `before`; empty when none does.
QRect ChangedArea(const QImage& before, const QImage& now) {
    // Both pictures must have the same size and 32 bits a pixel, as AddFrame ensures.
    const int width = now.width();
    int top = -1;
    int bottom = -1;
    int left = width;
    int right = -1;
    for (int y = 0; y < now.height(); ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const QRgb* b = reinterpret_cast<const QRgb*>(now.constScanLine(y));
        if (std::memcmp(a, b, static_cast<size_t>(width) * sizeof(QRgb)) == 0) {
            continue;
        }
        if (top < 0) {
            top = y;
        }
        bottom = y;
        int x = 0;
        // Neither this scan nor the one from the right needs a bounds check: memcmp has just found
        // a difference in this row, so both stop at a pixel inside it.
        while (a[x] == b[x]) {
            ++x;
        }
        left = std::min(left, x);
        x = width - 1;
        while (a[x] == b[x]) {
            --x;
        }
        right = std::max(right, x);
    }
    if (top < 0) {
        return QRect();
    }
    // Both corners are included: changes in rows 2 to 5 give a height of 4.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// giflib's write callback. UserData is the byte array given to EGifOpen, and giflib takes any
// count other than `length` as a failed write.
int WriteToBytes(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

[[noreturn]] void GifFailed(int error) {
    // GifErrorString returns null for a code it does not know, and a null pointer must not be
    // added to a std::string.
    const char* text = GifErrorString(error);
    throw std::runtime_error(std::string("giflib: ") + (text != nullptr ? text : "error"));
}

// Closes the file when an exception leaves Bytes half way. The error is dropped because a deleter
// running then must not throw; the normal path closes the file itself and checks the result.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

struct MapFreer {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// The bits of a colour table that holds `count` colours (a GIF's tables have 2 to 256 entries,
// a power of two).
int TableBits(int count) {
    // Starts at 1 because the smallest table has two entries: 1 or 2 colours give 1 bit, 5 give 3
    // bits (8 entries), 256 give 8.
    int bits = 1;
    while ((1 << bits) < count) {
        ++bits;
    }
    return bits;
}

}  // namespace

int GifDelayCentiseconds(int delayMs) {
    // Rounds to the nearest hundredth of a second: 44 ms is 4, 45 ms is 5, before the clamp raises
    // short delays. The sum is made in long long so that the largest int does not overflow, and
    // the upper limit is what the format's two-byte delay field can hold.
    const long long cs = (std::max(0LL, static_cast<long long>(delayMs)) + 5) / 10;
    return static_cast<int>(
        std::clamp<long long>(cs, ShortestGifDelayCs, std::numeric_limits<std::uint16_t>::max()));
}

GifPalette::GifPalette(const std::unordered_map<QRgb, long long>& counts, int size) {
    std::vector<std::pair<QRgb, long long>> byUse(counts.begin(), counts.end());
    // Most used first. Ties go by colour value, since the order of an unordered_map would
    // otherwise decide which colours get an entry.
    std::sort(byUse.begin(), byUse.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    for (const auto& [colour, count] : byUse) {
        // With size 2 and three colours used 10, 5 and 1 times, the first two become entries 0 and
        // 1, and the third is mapped to whichever of them is nearer. The table is already full
        // when the first rare colour comes up.
        if (static_cast<int>(colours_.size()) < size) {
            index_[colour] = static_cast<int>(colours_.size());
            colours_.push_back(colour);
            continue;
        }
        // A rare colour: the entry nearest to it.
        int nearest = 0;
        long long best = std::numeric_limits<long long>::max();
        for (size_t k = 0; k < colours_.size(); ++k) {
            const long long distance = SquaredDistance(colour, colours_[k]);
            if (distance < best) {
                best = distance;
                nearest = static_cast<int>(k);
            }
        }
        index_[colour] = nearest;
    }
}

int GifPalette::IndexOf(QRgb colour) const {
    // The lookup key is made opaque, so the counts given to the constructor need opaque keys too.
    // A colour that was never counted falls through to the search below, where the lower index
    // wins a tie.
    const auto found = index_.find(Opaque(colour));
    if (found != index_.end()) {
        return found->second;
    }
    int nearest = 0;
    long long best = std::numeric_limits<long long>::max();
    for (size_t k = 0; k < colours_.size(); ++k) {
        const long long distance = SquaredDistance(colour, colours_[k]);
        if (distance < best) {
            best = distance;
            nearest = static_cast<int>(k);
        }
    }
    return nearest;
}

GifAnimation::GifAnimation(QSize size, Unchanged unchanged) : size_(size), unchanged_(unchanged) {}

void GifAnimation::AddFrame(const QImage& picture, int delayMs) {
    QImage frame = picture.convertToFormat(QImage::Format_RGB32);
    // A picture of another size is not scaled: it is laid at the top left on white, and what
    // reaches beyond the animation's size is cut off.
    if (frame.size() != size_) {
        QImage fitted(size_, QImage::Format_RGB32);
        fitted.fill(0xFFFFFFFFu);
        QPainter painter(&fitted);
        painter.drawImage(QPoint(0, 0), frame);
        painter.end();
        frame = fitted;
    }
    // The first frame has nothing beneath it and is taken whole.
    QRect area = last_.isNull() ? frame.rect() : ChangedArea(last_, frame);
    if (area.isEmpty()) {
        // Nothing changed: one pixel as it stands keeps the frame and its delay.
        area = QRect(0, 0, 1, 1);
    }
    QImage pixels = frame.copy(area);
    std::vector<bool> same;
    // Marks the pixels inside the area that did not change, row by row from the area's own corner;
    // Bytes reads the marks in the same layout. An empty vector means that every pixel is written,
    // as in the first frame.
    if (unchanged_ == Unchanged::Transparent && !last_.isNull()) {
        same.resize(static_cast<size_t>(area.width()) * static_cast<size_t>(area.height()));
        for (int y = 0; y < area.height(); ++y) {
            const QRgb* before =
                reinterpret_cast<const QRgb*>(last_.constScanLine(area.top() + y)) + area.left();
            const QRgb* now = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
            for (int x = 0; x < area.width(); ++x) {
                same[static_cast<size_t>(y) * static_cast<size_t>(area.width()) +
                     static_cast<size_t>(x)] = Opaque(before[x]) == Opaque(now[x]);
            }
        }
    }
    for (int y = 0; y < pixels.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        QRgb previous = 0;
        // Points at the counter of the current run of one colour, which saves a map lookup for
        // each pixel. Inserting into an unordered_map does not move its elements, so the pointer
        // stays valid.
        long long* count = nullptr;
        for (int x = 0; x < pixels.width(); ++x) {
            if (!same.empty() && same[static_cast<size_t>(y) * static_cast<size_t>(pixels.width()) +
                                      static_cast<size_t>(x)]) {
                // Written as the transparent entry: no colour of the palette.
                continue;
            }
            const QRgb colour = Opaque(line[x]);
            if (count == nullptr || colour != previous) {
                count = &counts_[colour];
                previous = colour;
            }
            ++*count;
        }
    }
    frames_.push_back({area, std::move(pixels), GifDelayCentiseconds(delayMs), std::move(same)});
    // Keeps the full picture and not the patch, because the next frame is compared with all that
    // is then on screen.
    last_ = std::move(frame);
}

std::vector<QRect> GifAnimation::FrameAreas() const {
    std::vector<QRect> areas;
    for (const Frame& frame : frames_) {
        areas.push_back(frame.area);
    }
    return areas;
}

QByteArray GifAnimation::Bytes() const {
    if (frames_.empty()) {
        throw std::runtime_error("an animation with no frame");
    }
    const bool transparent = unchanged_ == Unchanged::Transparent;
    // With transparency one entry is held back from the colours, so that the index `clear` still
    // fits into the table.
    const GifPalette palette(counts_, transparent ? GifPaletteSize - 1 : GifPaletteSize);
    // The entry after the colours: unchanged pixels, left transparent.
    const int clear = static_cast<int>(palette.Colours().size());
    // Four colours and the transparent entry need 5 places, so 3 bits and a table of 8; the places
    // left over stay black and no pixel refers to them. Without transparency 2 bits are enough.
    const int bits = TableBits(clear + (transparent ? 1 : 0));
    std::vector<GifColorType> table(static_cast<size_t>(1) << bits, GifColorType{0, 0, 0});
    for (size_t k = 0; k < palette.Colours().size(); ++k) {
        const QRgb colour = palette.Colours()[k];
        table[k] = GifColorType{static_cast<GifByteType>(qRed(colour)),
                                static_cast<GifByteType>(qGreen(colour)),
                                static_cast<GifByteType>(qBlue(colour))};
    }
    // giflib accepts only a power of two as the number of entries, which the table's size is by
    // its making.
    const std::unique_ptr<ColorMapObject, MapFreer> map(
        GifMakeMapObject(static_cast<int>(table.size()), table.data()));
    if (!map) {
        GifFailed(E_GIF_ERR_NOT_ENOUGH_MEM);
    }

    // Declared before `gif` so that it is destroyed after it: closing the file still writes to
    // these bytes, also when an exception is on its way.
    QByteArray bytes;
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&bytes, WriteToBytes, &error));
    if (!gif) {
        GifFailed(error);
    }
    const auto check = [&gif](int result) {
        if (result != GIF_OK) {
            GifFailed(gif->Error);
        }
    };
    // Asks for GIF89a, which the loop, delay and transparency blocks need. It has to come before
    // the screen description, which writes the file's header.
    EGifSetGifVersion(gif.get(), true);
    check(EGifPutScreenDesc(gif.get(), size_.width(), size_.height(), bits, 0, map.get()));
    // Loops for ever.
    static const char netscape[] = "NETSCAPE2.0";
    // The sub-block's number 1, then the repeat count in two bytes, where 0 means no limit. The 11
    // below counts the letters of the name without its closing zero.
    static const GifByteType loop[] = {1, 0, 0};
    check(EGifPutExtensionLeader(gif.get(), APPLICATION_EXT_FUNC_CODE));
    check(EGifPutExtensionBlock(gif.get(), 11, netscape));
    check(EGifPutExtensionBlock(gif.get(), sizeof loop, loop));
    check(EGifPutExtensionTrailer(gif.get()));

    // One cache does for all frames because they share the palette; each colour is looked up there
    // just once.
    std::unordered_map<QRgb, GifPixelType> cache;
    std::vector<GifPixelType> line;
    for (const Frame& frame : frames_) {
        GraphicsControlBlock control{};
        // The frame must stay on screen after its delay, since the next one redraws only its own
        // area and may leave pixels transparent.
        control.DisposalMode = DISPOSE_DO_NOT;
        control.UserInputFlag = false;
        control.DelayTime = frame.delayCs;
        control.TransparentColor = frame.same.empty() ? NO_TRANSPARENT_COLOR : clear;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        // A graphics control block applies to the image that follows it, so it is written before
        // the image description.
        check(EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length),
                               extension));
        const QRect& area = frame.area;
        // Placed at the area's position on the screen, with its rows in plain order; without a
        // colour map of its own the image uses the one for the whole file.
        check(EGifPutImageDesc(gif.get(), area.left(), area.top(), area.width(), area.height(),
                               false, nullptr));
        line.resize(static_cast<size_t>(area.width()));
        for (int y = 0; y < area.height(); ++y) {
            const QRgb* pixels = reinterpret_cast<const QRgb*>(frame.pixels.constScanLine(y));
            for (int x = 0; x < area.width(); ++x) {
                if (!frame.same.empty() &&
                    frame.same[static_cast<size_t>(y) * static_cast<size_t>(area.width()) +
                               static_cast<size_t>(x)]) {
                    line[static_cast<size_t>(x)] = static_cast<GifPixelType>(clear);
                    continue;
                }
                const QRgb colour = Opaque(pixels[x]);
                auto found = cache.find(colour);
                if (found == cache.end()) {
                    found =
                        cache.emplace(colour, static_cast<GifPixelType>(palette.IndexOf(colour)))
                            .first;
                }
                line[static_cast<size_t>(x)] = found->second;
            }
            check(EGifPutLine(gif.get(), line.data(), area.width()));
        }
    }
    // Released first so that GifCloser does not close the file a second time. Closing writes the
    // end of the file into `bytes`, so a failure here means the result is incomplete and is
    // thrown.
    GifFileType* done = gif.release();
    if (EGifCloseFile(done, &error) != GIF_OK) {
        GifFailed(error);
    }
    return bytes;
}

}  // namespace wt
