/*
 * Redraws the rings from the model at construction and after either board signal; nothing is
 * remembered between calls, so a ring that no longer applies simply isn't drawn again.
 */
#include "app/node_layer_rings.h"

#include "app/workbench.h"
#include "board_view/board_painter.h"
#include "board_view/board_view.h"
#include "toolkit/image_layer.h"

namespace wt {

NodeLayerRings::NodeLayerRings(const Workbench& bench, ImageLayer& layer)
    : QObject(&layer), bench_(bench), layer_(layer) {
    for (const auto changed : {&Workbench::BoardChanged, &Workbench::BoardReplaced}) {
        connect(&bench_, changed, this, [this] { Draw(); });
    }
    Draw();
}

void NodeLayerRings::Draw() {
    BoardScene scene;
    AddNodeLayerRings(scene, bench_.Board());
    if (scene.layerRings.empty()) {
        // The picture is released only if there is one, so edits to a board without rings leave
        // the layer untouched.
        if (!layer_.Picture().isNull()) {
            layer_.ReleasePicture();
        }
        return;
    }
    ClearLayer(layer_);
    const int pitch = CellPitchOf(bench_.Board());
    for (const BoardScene::LayerRing& ring : scene.layerRings) {
        DrawNodeLayerRing(layer_, ring.at, ring.layer, pitch);
    }
    layer_.ShowWhole();
}

}  // namespace wt
