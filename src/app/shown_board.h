#pragma once

#include <vector>

#include "board_view/board_scene.h"

namespace wt {

class ImageLayer;
class PictureLayer;

// The board as a window shows it, for what draws it again elsewhere (a picture of it, the
// presentation view) or reads its pixels (the questions' clicks).
class ShownBoard {
public:
    // What the board shows now, as data (see MainWindow::Scene).
    virtual BoardScene Scene() const = 0;
    // The layers a picture of the board holds, bottom up (the cursor layer left out).
    virtual std::vector<const PictureLayer*> PictureLayers() const = 0;
    // Every layer, bottom up, the cursor layer last.
    virtual std::vector<const ImageLayer*> ShownLayers() const = 0;
    // The pitch of the layers' pixels.
    virtual int CellPitch() const = 0;

protected:
    ~ShownBoard() = default;
};

}  // namespace wt
