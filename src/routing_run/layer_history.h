#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

#include "drawing/picture_layer.h"

namespace wt {

// What one shown step changed on a layer: the tiles of the picture that differ, each with its
// pixels from before the step. A tile that was all white keeps no pixels, so that a wave drawn
// on a white layer costs little to remember.
class LayerPatch {
public:
    bool Empty() const { return tiles_.empty(); }
    size_t Bytes() const;

private:
    friend class LayerWatch;
    struct Tile {
        uint32_t index = 0;   // tile number, row by row
        uint32_t pixels = 0;  // where its pixels start in `pixels_`; npos when it was white
    };
    std::vector<Tile> tiles_;
    std::vector<QRgb> pixels_;
};

// Keeps a copy of a layer's picture as it was last seen, and tells what changed since.
class LayerWatch {
public:
    static constexpr int TileSide = 8;

    explicit LayerWatch(PictureLayer& layer);

    // Whether the layer still shows what it showed when last seen.
    bool Unchanged() const;
    // The change since the layer was last seen, as the pixels to put back; the layer is seen now.
    LayerPatch Take();
    // Takes the layer as it is now, forgetting what it was.
    void Look();
    // Puts the pixels of the patch back on the layer; it is seen as it is then.
    void PutBack(const LayerPatch& patch);

private:
    // The picture as the watch compares it: a null picture reads as a white one of the
    // layer's size.
    QImage Current() const;

    PictureLayer& layer_;
    QImage seen_;
};

}  // namespace wt
