/*
 * Remembers what each drawing step changed on a layer so that the step can be undone. LayerWatch
 * holds a copy of the picture; Take compares the layer with it in square tiles, saves the old
 * pixels of the changed tiles in a LayerPatch and brings the copy up to date. PutBack writes such
 * a patch onto the layer and looks at it afresh. Patches taken one after another must go back
 * newest first, since each holds only the pixels from just before its own step.
 */
#include "routing_run/layer_history.h"

#include <algorithm>
#include <cstring>

#include "drawing/colors.h"

namespace wt {

namespace {

// Stands in a tile's pixel offset for "was all white, nothing stored".
constexpr uint32_t WhiteTile = UINT32_MAX;
constexpr int Side = LayerWatch::TileSide;

// Rounds up so that a partial tile at the right edge counts: a width of 20 gives 27 / 8 = 3 tiles.
int TilesAcross(const QImage& picture) {
    return (picture.width() + Side - 1) / Side;
}

// Tiles at the right and bottom edges are cut to the picture. In a picture 20 wide, tile 5 lies in
// column 2 of row 1, at x = 16 and y = 8, and is 4 pixels wide.
QRect TileRect(const QImage& picture, uint32_t index) {
    const int across = TilesAcross(picture);
    const int x = static_cast<int>(index % static_cast<uint32_t>(across)) * Side;
    const int y = static_cast<int>(index / static_cast<uint32_t>(across)) * Side;
    return QRect(x, y, std::min(Side, picture.width() - x), std::min(Side, picture.height() - y));
}

// Compares whole 32-bit pixels, the top byte included. The area must lie within both pictures;
// QRect's bottom is its last row, hence the <= in the loop.
bool SameRows(const QImage& a, const QImage& b, const QRect& area) {
    const size_t bytes = static_cast<size_t>(area.width()) * sizeof(QRgb);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y)) + area.left();
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y)) + area.left();
        if (std::memcmp(rowA, rowB, bytes) != 0) {
            return false;
        }
    }
    return true;
}

bool AllWhite(const QImage& picture, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y)) + area.left();
        if (!std::all_of(row, row + area.width(), [](QRgb p) { return p == PaperColour; })) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Counts the memory reserved, not just the part used; Take trims both vectors so the two agree.
size_t LayerPatch::Bytes() const {
    return tiles_.capacity() * sizeof(Tile) + pixels_.capacity() * sizeof(QRgb);
}

LayerWatch::LayerWatch(PictureLayer& layer) : layer_(layer) {
    Look();
}

// A layer without a picture takes the size last seen, so it can still be compared. The result is
// null only if nothing was seen before either.
QImage LayerWatch::Current() const {
    if (!layer_.Picture().isNull()) {
        return layer_.Picture();
    }
    if (!seen_.isNull()) {
        QImage white(seen_.size(), QImage::Format_RGB32);
        white.fill(PaperColour);
        return white;
    }
    return QImage();
}

void LayerWatch::Look() {
    seen_ = Current();
    // A copy of its own, not shared with the layer's picture.
    seen_.detach();
}

bool LayerWatch::Unchanged() const {
    const QImage now = Current();
    if (now.isNull() || seen_.isNull()) {
        return now.isNull() == seen_.isNull();
    }
    // The sizes are compared first, because SameRows reads the same area from both pictures.
    return now.size() == seen_.size() && SameRows(now, seen_, now.rect());
}

LayerPatch LayerWatch::Take() {
    LayerPatch patch;
    const QImage now = Current();
    if (now.isNull()) {
        seen_ = QImage();
        return patch;
    }
    // After a change of size the old pixels are not kept: the patch then restores white.
    if (seen_.isNull() || seen_.size() != now.size()) {
        // Nothing was there before: it reads as white.
        seen_ = QImage(now.size(), QImage::Format_RGB32);
        seen_.fill(PaperColour);
    }
    const int across = TilesAcross(now);
    const int down = (now.height() + Side - 1) / Side;
    const auto tiles = static_cast<uint32_t>(across * down);
    // Whole rows first: only the bands of tiles with a changed row are looked at tile by tile.
    std::vector<bool> bandChanged(static_cast<size_t>(down), false);
    for (int y = 0; y < now.height(); ++y) {
        if (!bandChanged[static_cast<size_t>(y / Side)] &&
            !SameRows(now, seen_, QRect(0, y, now.width(), 1))) {
            bandChanged[static_cast<size_t>(y / Side)] = true;
        }
    }
    for (uint32_t index = 0; index < tiles; ++index) {
        if (!bandChanged[index / static_cast<uint32_t>(across)]) {
            continue;
        }
        const QRect area = TileRect(now, index);
        if (SameRows(now, seen_, area)) {
            continue;
        }
        LayerPatch::Tile tile{index, WhiteTile};
        if (!AllWhite(seen_, area)) {
            // The offset is noted before the pixels are appended. If the first two stored tiles
            // are full ones, they start at 0 and 64.
            tile.pixels = static_cast<uint32_t>(patch.pixels_.size());
            for (int y = area.top(); y <= area.bottom(); ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(seen_.constScanLine(y));
                patch.pixels_.insert(patch.pixels_.end(), row + area.left(),
                                     row + area.left() + area.width());
            }
        }
        patch.tiles_.push_back(tile);
        // Runs only once the old pixels are saved. Copying just the changed tiles leaves the whole
        // copy equal to the layer.
        for (int y = area.top(); y <= area.bottom(); ++y) {
            std::memcpy(reinterpret_cast<QRgb*>(seen_.scanLine(y)) + area.left(),
                        reinterpret_cast<const QRgb*>(now.constScanLine(y)) + area.left(),
                        static_cast<size_t>(area.width()) * sizeof(QRgb));
        }
    }
    patch.tiles_.shrink_to_fit();
    patch.pixels_.shrink_to_fit();
    return patch;
}

void LayerWatch::PutBack(const LayerPatch& patch) {
    if (patch.Empty()) {
        return;
    }
    layer_.WritePixels([&](QImage& picture) {
        QRect changed;
        for (const LayerPatch::Tile& tile : patch.tiles_) {
            // Tile numbers depend on the picture's width, so the picture must have the size it had
            // when the patch was taken.
            const QRect area = TileRect(picture, tile.index);
            for (int y = area.top(); y <= area.bottom(); ++y) {
                QRgb* row = reinterpret_cast<QRgb*>(picture.scanLine(y)) + area.left();
                if (tile.pixels == WhiteTile) {
                    std::fill(row, row + area.width(), PaperColour);
                } else {
                    // Stored rows follow each other without gaps: in a tile 4 wide, the third row
                    // begins 8 pixels after the tile's start.
                    const QRgb* from = patch.pixels_.data() + tile.pixels +
                                       static_cast<size_t>((y - area.top()) * area.width());
                    std::copy(from, from + area.width(), row);
                }
            }
            changed |= area;
        }
        return changed;
    });
    // Without this the next Take would report the restored pixels as a new change.
    Look();
}

}  // namespace wt
