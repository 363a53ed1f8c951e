/*
 * Adds a layer submenu to the board's context menu and keeps it in step with the board. Opening
 * the menu picks the node under the pointer into node_, which the titles, checks and edits then
 * work from. A choice goes to the workbench as an edit, and the workbench's signals lead back to
 * ShowState, which derives the submenu's whole look from the board, so no copy of the node's layer
 * is kept here.
 */
#include "app/node_layer_actions.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QWidget>
#include <algorithm>

#include "app/board_menu.h"
#include "app/workbench.h"

namespace wt {

namespace {

// A node marker's radius at the 400-pixel layers, its outline included.
constexpr int MarkerReach = 11;

QString SubmenuTitle(int node) {
    if (node == 0) {
        return QCoreApplication::translate("NodeLayerActions", "Слой узла");
    }
    return QCoreApplication::translate("NodeLayerActions", "Слой узла %1").arg(node);
}

}  // namespace

// Compares squared distances, so no root is needed. With a pitch of 20, a node at crossing (2, 4)
// stands at pixel (40, 80); pixel (47, 85) is off by (7, 5), and 49 + 25 = 74 is within 121. Where
// markers overlap, the lowest-numbered node wins.
int NodeAtPixel(const BoardModel& board, QPoint pixel, int cellPitch) {
    const int count = std::clamp(board.NodeCount, 0, MaxNodes);
    for (int k = 0; k < count; ++k) {
        const GridPoint at = board.Nodes[static_cast<size_t>(k)];
        if (!IsPlaced(at)) {
            continue;
        }
        const QPoint offset = pixel - QPoint(at.x * cellPitch, at.y * cellPitch);
        if (offset.x() * offset.x() + offset.y() * offset.y() <= MarkerReach * MarkerReach) {
            return k + 1;
        }
    }
    return 0;
}

NodeLayerActions::NodeLayerActions(Workbench& bench, BoardMenu& menu, const QWidget& boardLayer)
    : QObject(&menu), bench_(bench), boardLayer_(boardLayer) {
    // Made once, a child of the board's menu; it stands at the end of the menu while the menu is
    // open (the entries above keep their places), and leaves it as the menu closes.
    Submenu = new QMenu(SubmenuTitle(0), &menu.Menu());
    Submenu->setObjectName(QStringLiteral("nodeLayerMenu"));
    separator_ = new QAction(Submenu);
    separator_->setSeparator(true);
    auto* group = new QActionGroup(Submenu);
    group->setExclusive(true);
    // The order must follow NodeLayer's numeric values: ShowState checks the entry whose index
    // equals the layer's value.
    const std::array<std::pair<NodeLayer, const char*>, 3> entries{{
        {NodeLayer::Both, QT_TRANSLATE_NOOP("NodeLayerActions", "Сквозной")},
        {NodeLayer::First, QT_TRANSLATE_NOOP("NodeLayerActions", "Слой 1")},
        {NodeLayer::Second, QT_TRANSLATE_NOOP("NodeLayerActions", "Слой 2")},
    }};
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto [layer, text] = entries[i];
        QAction* action = Submenu->addAction(QCoreApplication::translate("NodeLayerActions", text));
        action->setCheckable(true);
        group->addAction(action);
        Entries[i] = action;
        // Bound to triggered, which setChecked does not emit, so ShowState can move the checks
        // without making an edit.
        connect(action, &QAction::triggered, this,
                bench_.Dialogs().Guarded([this, layer = layer](bool) {
                    // Choosing the layer the node already has makes no edit, and so no empty undo
                    // step. The ShowState that follows puts the check back where the board says if
                    // the choice was not carried out.
                    if (node_ != 0 && !bench_.Running() && bench_.Board().Layers == 2 &&
                        bench_.Board().LayerOfNode(node_) != layer) {
                        bench_.EditNodeLayer(node_, layer);
                    }
                    ShowState();
                }));
    }
    connect(&menu, &BoardMenu::Opening, this, [this, &menu](QPoint at) {
        TakeUp(at);
        QMenu& top = menu.Menu();
        if (!top.actions().contains(Submenu->menuAction())) {
            top.addAction(separator_);
            top.addAction(Submenu->menuAction());
        }
    });
    // Only takes the actions out of the menu; Submenu still owns them for the next opening. node_
    // is kept, so a choice handled after the menu starts to hide still knows its node.
    connect(&menu.Menu(), &QMenu::aboutToHide, this, [this, &menu] {
        menu.Menu().removeAction(Submenu->menuAction());
        menu.Menu().removeAction(separator_);
    });
    for (const auto changed : {&Workbench::BoardChanged, &Workbench::BoardReplaced}) {
        connect(&bench_, changed, this, [this] { ShowState(); });
    }
    connect(&bench_, &Workbench::RunningChanged, this, [this] { ShowState(); });
    ShowState();
}

void NodeLayerActions::TakeUp(QPoint at) {
    node_ = NodeAtPixel(bench_.Board(), boardLayer_.mapFromGlobal(at), CellPitchOf(bench_.Board()));
    ShowState();
}

void NodeLayerActions::ShowState() {
    // The node may be gone since the menu opened (an undo of its placement).
    if (node_ > std::min(bench_.Board().NodeCount, MaxNodes) ||
        (node_ != 0 && !IsPlaced(bench_.Board().Nodes[static_cast<size_t>(node_ - 1)]))) {
        node_ = 0;
    }
    const bool live = node_ != 0 && !bench_.Running() && bench_.Board().Layers == 2;
    Submenu->setTitle(SubmenuTitle(node_));
    Submenu->menuAction()->setEnabled(live);
    const NodeLayer layer = node_ != 0 ? bench_.Board().LayerOfNode(node_) : NodeLayer::Both;
    for (size_t i = 0; i < Entries.size(); ++i) {
        Entries[i]->setEnabled(live);
        Entries[i]->setChecked(static_cast<size_t>(layer) == i);
    }
}

}  // namespace wt
