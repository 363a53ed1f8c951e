// A node's layer from the board's menu: the submenu for the node the menu opens on (by the mouse,
// or by the menu key at the keyboard's marker), greyed on no node, on a board of one layer and
// during a run; each choice one edit undone and redone; and the ring that marks a node on one
// layer of a two-layer board.
#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>

#include "app/board_menu.h"
#include "app/node_layer_actions.h"
#include "board_view/board_view.h"
#include "drawing/colors.h"
#include "tests/support/window_fixture.h"

namespace wt::testing {
namespace {

constexpr GridPoint NodeCells[] = {{1, 1}, {4, 4}, {2, 3}};

class NodeLayerActionsTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        Parts(*form).boardWidthEdit->SetValue(4);
        Parts(*form).boardHeightEdit->SetValue(4);
        PlaceNodes({std::begin(NodeCells), std::end(NodeCells)});
    }
    void TearDown() override {
        form->ContextMenu->Menu().hide();
        WindowFixture::TearDown();
    }
    NodeLayerActions& Actions() const { return *form->NodeLayers; }
    // A right click on the layers' pixel, as the user makes it; the menu opens there.
    void RightClickAt(QPoint pixel) {
        form->ContextMenu->Menu().hide();
        QWidget* layer = Parts(*form).cursorLayer;
        QContextMenuEvent event(QContextMenuEvent::Mouse, pixel, layer->mapToGlobal(pixel));
        QApplication::sendEvent(layer, &event);
        ASSERT_TRUE(form->ContextMenu->Menu().isVisible());
    }
    void RightClickOn(GridPoint cell) { RightClickAt(PixelOf(cell)); }
    bool Live() const {
        bool live = Actions().Submenu->menuAction()->isEnabled();
        for (QAction* entry : Actions().Entries) {
            EXPECT_EQ(entry->isEnabled(), live);
        }
        return live;
    }
    // A key pressed on the board (QTest knows no character of the menu key).
    static void PressKey(QWidget* board, int key, Qt::KeyboardModifiers modifiers = {}) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(board, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(board, &release);
    }
    // The entry checked: 0 through-hole, 1 or 2 a layer; -1 for none or several.
    int Checked() const {
        int checked = -1;
        for (int i = 0; i < 3; ++i) {
            if (Actions().Entries[static_cast<size_t>(i)]->isChecked()) {
                checked = checked == -1 ? i : -2;
            }
        }
        return checked < 0 ? -1 : checked;
    }
};

struct WhereCase {
    const char* name;
    int layers;
    QPoint offset;  // from node 2's crossing, in layer pixels
    int node;       // the node the menu takes up
    bool live;
};

void PrintTo(const WhereCase& c, std::ostream* out) {
    *out << c.name;
}

class NodeLayerWhereTest : public NodeLayerActionsTest,
                           public ::testing::WithParamInterface<WhereCase> {};

TEST_P(NodeLayerWhereTest, TheEntriesTakeUpTheNodeUnderTheClick) {
    const WhereCase& c = GetParam();
    form->Bench().EditLayersAndPenalties({c.layers, 0, 0});
    RightClickAt(PixelOf(NodeCells[1]) + c.offset);
    EXPECT_EQ(Actions().Node(), c.node);
    EXPECT_EQ(Live(), c.live);
    EXPECT_EQ(Actions().Submenu->title(), c.node != 0 ? QStringLiteral("Слой узла %1").arg(c.node)
                                                      : QStringLiteral("Слой узла"));
    EXPECT_EQ(Checked(), 0) << "through-hole, every node's layer until it is set";
    // At the end of the open menu, and gone from it once it closes.
    ASSERT_FALSE(form->ContextMenu->Menu().actions().isEmpty());
    EXPECT_EQ(form->ContextMenu->Menu().actions().back(), Actions().Submenu->menuAction());
    form->ContextMenu->Menu().hide();
    EXPECT_FALSE(form->ContextMenu->Menu().actions().contains(Actions().Submenu->menuAction()));
}

INSTANTIATE_TEST_SUITE_P(Clicks, NodeLayerWhereTest,
                         ::testing::Values(WhereCase{"OnTheCrossing", 2, {0, 0}, 2, true},
                                           WhereCase{"InsideTheMarker", 2, {7, -6}, 2, true},
                                           WhereCase{"BesideTheMarker", 2, {12, 0}, 0, false},
                                           WhereCase{"OnAnEmptyCrossing", 2, {0, -66}, 0, false},
                                           WhereCase{"OneLayer", 1, {0, 0}, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodeLayerActionsTest, EachChoiceIsOneEditUndoneAndRedone) {
    form->Bench().EditLayersAndPenalties({2, 0, 0});
    RightClickOn(NodeCells[2]);
    ASSERT_EQ(Actions().Node(), 3);
    Actions().Entries[2]->trigger();
    EXPECT_EQ(form->Board().LayerOfNode(3), NodeLayer::Second);
    EXPECT_EQ(form->Board().LayerOfNode(2), NodeLayer::Both);
    RightClickOn(NodeCells[2]);
    EXPECT_EQ(Checked(), 2);
    Actions().Entries[1]->trigger();
    EXPECT_EQ(form->Board().LayerOfNode(3), NodeLayer::First);
    RightClickOn(NodeCells[2]);
    EXPECT_EQ(Checked(), 1);

    form->Bench().Edits().Undo();
    EXPECT_EQ(form->Board().LayerOfNode(3), NodeLayer::Second);
    form->Bench().Edits().Undo();
    EXPECT_EQ(form->Board().LayerOfNode(3), NodeLayer::Both);
    EXPECT_EQ(form->Board().Layers, 2) << "the layers' edit is an edit of its own";
    form->Bench().Edits().Redo();
    EXPECT_EQ(form->Board().LayerOfNode(3), NodeLayer::Second);
    RightClickOn(NodeCells[2]);
    EXPECT_EQ(Checked(), 2) << "the entries show the board after a redo";
}

TEST_F(NodeLayerActionsTest, GreyedDuringARun) {
    form->Bench().EditLayersAndPenalties({2, 0, 0});
    Connect(1, 2);
    QTest::mouseClick(Parts(*form).finishPlacementButton, Qt::LeftButton);
    RoutingChoice choice;
    choice.method = RoutingMethod::CostWave;
    form->Bench().SetChoice(choice);
    form->Bench().SetTracePauseMs(50);
    QTest::mouseClick(Parts(*form).routeButton, Qt::LeftButton);
    ASSERT_TRUE(form->IsRouting());
    RightClickOn(NodeCells[0]);
    EXPECT_EQ(Actions().Node(), 1);
    EXPECT_FALSE(Live());
    Actions().Entries[1]->trigger();
    EXPECT_EQ(form->Board().LayerOfNode(1), NodeLayer::Both) << "no edit during a run";
    form->ContextMenu->Menu().hide();
    WaitForRunEnd(*form);
    RightClickOn(NodeCells[0]);
    EXPECT_TRUE(Live());
}

TEST_F(NodeLayerActionsTest, TheMenuKeyOpensTheMenuAtTheKeyboardsMarker) {
    form->Bench().EditLayersAndPenalties({2, 0, 0});
    QWidget* board = Parts(*form).boardPanel;
    board->setFocus();
    // The marker stands where the last node went, (2, 3); up and left to node 1 at (1, 1).
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Left}) {
        QTest::keyClick(board, key);
    }
    ASSERT_EQ(form->PointerCell(), NodeCells[0]);
    PressKey(board, Qt::Key_Menu);
    ASSERT_TRUE(form->ContextMenu->Menu().isVisible());
    EXPECT_EQ(Actions().Node(), 1);
    EXPECT_TRUE(Live());
    form->ContextMenu->Menu().hide();

    QTest::keyClick(board, Qt::Key_Down);
    QTest::keyClick(board, Qt::Key_Down);
    QTest::keyClick(board, Qt::Key_Right);
    ASSERT_EQ(form->PointerCell(), NodeCells[2]);
    board->setFocus();
    PressKey(board, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(form->ContextMenu->Menu().isVisible());
    EXPECT_EQ(Actions().Node(), 3);
    form->ContextMenu->Menu().hide();

    // Placement finished, there is no marker: the menu opens on no node.
    QTest::mouseClick(Parts(*form).finishPlacementButton, Qt::LeftButton);
    board->setFocus();
    PressKey(board, Qt::Key_Menu);
    ASSERT_TRUE(form->ContextMenu->Menu().isVisible());
    EXPECT_EQ(Actions().Node(), 0);
    EXPECT_FALSE(Live());
}

TEST_F(NodeLayerActionsTest, ANodeOnOneLayerIsRingedInItsLayersColourOnTwoLayersOnly) {
    const ImageLayer& rings = *form->findChild<ImageLayer*>(QStringLiteral("nodeRingLayer"));
    const int c = form->CellPitch();
    // On the ring, right of the crossing.
    const auto ringPixel = [&](GridPoint at) {
        return PixelAt(rings.Picture(), at.x * c + NodeLayerRingRadius, at.y * c);
    };
    form->Bench().EditNodeLayer(2, NodeLayer::Second);
    form->Bench().EditNodeLayer(3, NodeLayer::First);
    EXPECT_TRUE(rings.Picture().isNull()) << "one layer: no ring";

    form->Bench().EditLayersAndPenalties({2, 0, 0});
    ASSERT_FALSE(rings.Picture().isNull());
    EXPECT_EQ(ringPixel(NodeCells[1]), SecondLayerTraceColour);
    EXPECT_EQ(ringPixel(NodeCells[2]), TraceColour);
    EXPECT_EQ(ringPixel(NodeCells[0]), PaperColour) << "through-hole: no ring";
    const BoardScene scene = form->Scene();
    ASSERT_EQ(scene.layerRings.size(), 2u) << "the presentation view and the SVG ring them too";
    EXPECT_EQ(scene.layerRings[0].at, NodeCells[1]);
    EXPECT_EQ(scene.layerRings[0].layer, NodeLayer::Second);

    form->Bench().Edits().Undo();
    EXPECT_TRUE(rings.Picture().isNull());
    EXPECT_TRUE(form->Scene().layerRings.empty());
}

}  // namespace
}  // namespace wt::testing
