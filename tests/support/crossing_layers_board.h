#pragma once

#include "core/board_model.h"

namespace wt::testing {

// A 5 × 5 board of two layers whose two connections cross at (3, 3): nodes 1 (1, 3) and 2 (5, 3)
// stand on layer 1, nodes 3 (3, 1) and 4 (3, 5) on layer 2, 1-2 and 3-4 wanted, no penalties,
// placement finished.
struct CrossingLayersBoard {
    static constexpr int Side = 5;
    static constexpr GridPoint Crossing{3, 3};
    static constexpr GridPoint NodeCells[4] = {{1, 3}, {5, 3}, {3, 1}, {3, 5}};
    static constexpr NodeLayer NodeLayers[4] = {NodeLayer::First, NodeLayer::First,
                                                NodeLayer::Second, NodeLayer::Second};

    static BoardModel Model() {
        BoardModel model;
        model.SetSize(Side, Side);
        model.SetNodeCount(4);
        for (int k = 0; k < 4; ++k) {
            model.Nodes[static_cast<size_t>(k)] = NodeCells[k];
        }
        model.SetConnection(1, 2, true);
        model.SetConnection(3, 4, true);
        model.SetLayers(2);
        for (int k = 0; k < 4; ++k) {
            model.SetNodeLayer(k + 1, NodeLayers[k]);
        }
        model.FinishPlacement();
        return model;
    }
};

}  // namespace wt::testing
