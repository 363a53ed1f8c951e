#pragma once

#include <Qt>
#include <vector>

#include "board_view/board_scene.h"

namespace wt {

class ImageLayer;
class PictureLayer;

// The board as a window shows it and takes the user's hand on it, for what draws it again
// elsewhere (a picture of it, the presentation view), reads its pixels (the questions' clicks) or
// hands it the pointer and the keys (the presentation view).
class ShownBoard {
public:
    // What the board shows now, as data (see MainWindow::Scene).
    virtual BoardScene Scene() const = 0;
    // The same with the wave of both layers of a two-layer board, each plate and earlier trace
    // with its layer, for a view that draws each layer's board.
    virtual BoardScene SceneOfBothLayers() const = 0;
    // The layers a picture of the board holds, bottom up (the cursor layer left out).
    virtual std::vector<const PictureLayer*> PictureLayers() const = 0;
    // Every layer, bottom up, the cursor layer last.
    virtual std::vector<const ImageLayer*> ShownLayers() const = 0;
    // The pitch of the layers' pixels.
    virtual int CellPitch() const = 0;

    // The pointer over the layers' pixel (x, y), a click there, and a key pressed over the board;
    // the key's handler says whether it took it.
    virtual void PointerAt(int x, int y) = 0;
    virtual void ClickedAtPointer() = 0;
    virtual bool KeyPressed(int key, Qt::KeyboardModifiers modifiers) = 0;

protected:
    ~ShownBoard() = default;
};

}  // namespace wt
