#pragma once

#include <QObject>

namespace wt {

class ImageLayer;
class Workbench;

// The rings around the nodes of a two-layer board that stand on one layer (see
// AddNodeLayerRings), drawn on a layer of their own over the scheme as the board changes. The
// layer has no picture, and so shows nothing, while no node is ringed: on a board of one layer
// always.
class NodeLayerRings : public QObject {
public:
    NodeLayerRings(const Workbench& bench, ImageLayer& layer);

    // The rings drawn anew from the board.
    void Draw();

private:
    const Workbench& bench_;
    ImageLayer& layer_;
};

}  // namespace wt
