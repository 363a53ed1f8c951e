#pragma once

#include <QObject>
#include <QPoint>
#include <array>

#include "core/board_model.h"

class QAction;
class QMenu;
class QWidget;

namespace wt {

class BoardMenu;
class Workbench;

// The node (numbered from 1) whose marker holds `pixel`, a point of the board's layers at
// `cellPitch`: the placed node among the board's first NodeCount within a marker's radius of the
// point; 0 for none.
int NodeAtPixel(const BoardModel& board, QPoint pixel, int cellPitch);

// The board menu's submenu "Слой узла N" for the node under the point the menu opens at, at the
// end of the menu while it is open (the menu at rest lists the entries it always had), with
// the node's layer as three exclusive entries, "Сквозной" (through both layers, every node's
// layer until it is set), "Слой 1" and "Слой 2", the node's own checked. Each choice is one edit
// that can be undone. The entries are greyed during a run, on a board of one layer, and when the
// menu opens on no node. `boardLayer` is the bottom layer of the board, whose pixels the nodes
// stand on.
class NodeLayerActions : public QObject {
    Q_OBJECT
public:
    NodeLayerActions(Workbench& bench, BoardMenu& menu, const QWidget& boardLayer);

    QMenu* Submenu;
    // The entries in the order shown: through-hole, layer 1, layer 2.
    std::array<QAction*, 3> Entries{};
    // The node the menu was last opened on (0 for none).
    int Node() const { return node_; }

private:
    // The submenu's title, the entries' checks and whether they can be chosen, for the node at
    // `at` (a point of the screen).
    void TakeUp(QPoint at);
    void ShowState();

    Workbench& bench_;
    const QWidget& boardLayer_;
    QAction* separator_ = nullptr;
    int node_ = 0;
};

}  // namespace wt
