// The switch of the layer shown under the board: there only while the board has two layers (a
// board of one layer leaves the window exactly as it was), its buttons in step with L and with
// the workbench, and in the keyboard's focus order after the board.
#include <QAbstractButton>
#include <QImage>
#include <QTest>

#include "app/layer_switch.h"
#include "tests/support/window_fixture.h"

namespace wt::testing {
namespace {

class LayerSwitchTest : public WindowFixture {
protected:
    LayerSwitch& Switch() const { return *form->LayerButtons; }
    void SetLayers(int layers) { form->Bench().EditLayersAndPenalties({layers, 0, 0}); }
    QImage Grab() const { return form->grab().toImage(); }
    void PressL() {
        Parts(*form).boardPanel->setFocus();
        QTest::keyClick(Parts(*form).boardPanel, Qt::Key_L);
    }
    // Which button is checked: 1, 2, or 0 for none or both.
    int Checked() const {
        const bool first = Switch().Button(1)->isChecked();
        const bool second = Switch().Button(2)->isChecked();
        return first == second ? 0 : (first ? 1 : 2);
    }
};

TEST_F(LayerSwitchTest, OneLayerLeavesTheWindowAsItWas) {
    const QImage before = Grab();
    const MainWindowLayout layout = LayoutForNodeCount(form->NodeCount());
    EXPECT_TRUE(Switch().isHidden());
    EXPECT_EQ(form->size(), QSize(layout.clientWidth, layout.clientHeight));

    SetLayers(2);
    EXPECT_FALSE(Switch().isHidden());
    EXPECT_NE(Grab(), before);
    // Back to one layer, by an edit and by undoing the edit.
    SetLayers(1);
    EXPECT_TRUE(Switch().isHidden());
    EXPECT_EQ(form->size(), QSize(layout.clientWidth, layout.clientHeight));
    EXPECT_EQ(Grab(), before);
    form->Bench().Edits().Undo();
    ASSERT_EQ(form->Board().Layers, 2);
    form->Bench().Edits().Undo();
    EXPECT_EQ(Grab(), before);
}

TEST_F(LayerSwitchTest, ButtonsAndLKeepInStep) {
    SetLayers(2);
    EXPECT_EQ(Checked(), 1);
    PressL();
    EXPECT_EQ(form->Bench().ShownLayer(), 2);
    EXPECT_EQ(Checked(), 2);
    QTest::mouseClick(Switch().Button(1), Qt::LeftButton);
    EXPECT_EQ(form->Bench().ShownLayer(), 1);
    EXPECT_EQ(Checked(), 1);
    // A click on the layer shown leaves it shown and checked.
    QTest::mouseClick(Switch().Button(1), Qt::LeftButton);
    EXPECT_EQ(form->Bench().ShownLayer(), 1);
    EXPECT_EQ(Checked(), 1);
    QTest::mouseClick(Switch().Button(2), Qt::LeftButton);
    EXPECT_EQ(Checked(), 2);
    PressL();
    EXPECT_EQ(Checked(), 1);

    // Shown again after a spell of one layer, the switch names the layer the workbench shows.
    QTest::mouseClick(Switch().Button(2), Qt::LeftButton);
    SetLayers(1);
    EXPECT_EQ(form->Bench().ShownLayer(), 1);
    SetLayers(2);
    EXPECT_EQ(Checked(), form->Bench().ShownLayer());
}

TEST_F(LayerSwitchTest, TabGoesFromTheBoardThroughBothButtonsToThePlacementEdit) {
    const auto tabFrom = [](QWidget* from, bool back) {
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        return QApplication::focusWidget();
    };
    QWidget* board = Parts(*form).boardPanel;
    QWidget* placeNode = Parts(*form).placeNodeEdit;
    const auto isPlaceNode = [placeNode](QWidget* w) {
        return w == placeNode || placeNode->isAncestorOf(w);
    };
    // One layer: from the board straight on, as always.
    EXPECT_TRUE(isPlaceNode(tabFrom(board, false)));

    SetLayers(2);
    PressL();
    EXPECT_EQ(tabFrom(board, false), Switch().Button(1)) << "the layer not shown too";
    EXPECT_EQ(tabFrom(Switch().Button(1), false), Switch().Button(2));
    EXPECT_TRUE(isPlaceNode(tabFrom(Switch().Button(2), false)));
    EXPECT_EQ(tabFrom(Switch().Button(1), true), board);

    // Space on the focused button shows its layer.
    Switch().Button(1)->setFocus();
    QTest::keyClick(Switch().Button(1), Qt::Key_Space);
    EXPECT_EQ(form->Bench().ShownLayer(), 1);
    EXPECT_EQ(Checked(), 1);
}

// Every layer of the board, the costs' and the node rings' too, lies on the grid's pixels, for
// any node count.
TEST_F(LayerSwitchTest, EveryLayerOfTheBoardLiesOnTheGrid) {
    for (const int nodeCount : {3, 15}) {
        Parts(*form).nodeCountEdit->SetValue(nodeCount);
        for (const ImageLayer* layer : form->ShownLayers()) {
            EXPECT_EQ(layer->pos(), Parts(*form).gridLayer->pos())
                << layer->objectName().toStdString() << " with " << nodeCount << " nodes";
        }
    }
}

struct SwitchPlaceCase {
    const char* name;
    int nodeCount;
    bool windowGrows;
};

void PrintTo(const SwitchPlaceCase& c, std::ostream* out) {
    *out << c.name;
}

class LayerSwitchPlaceTest : public LayerSwitchTest,
                             public ::testing::WithParamInterface<SwitchPlaceCase> {};

// Under the board, as wide as it and inside the window: the window grows by the switch where
// the left panel ends above it.
TEST_P(LayerSwitchPlaceTest, LiesUnderTheBoardInsideTheWindow) {
    Parts(*form).nodeCountEdit->SetValue(GetParam().nodeCount);
    const MainWindowLayout layout = LayoutForNodeCount(GetParam().nodeCount);
    SetLayers(2);
    const QRect board = Parts(*form).boardPanel->geometry();
    EXPECT_EQ(Switch().geometry(),
              QRect(board.left(), board.bottom() + 1, board.width(), LayerSwitch::PanelHeight));
    EXPECT_TRUE(form->rect().contains(Switch().geometry()));
    EXPECT_EQ(form->width(), layout.clientWidth);
    EXPECT_EQ(form->height() > layout.clientHeight, GetParam().windowGrows);
    EXPECT_EQ(Parts(*form).settingsPanel->height(), form->height());
    SetLayers(1);
    EXPECT_EQ(form->size(), QSize(layout.clientWidth, layout.clientHeight));
}

INSTANTIATE_TEST_SUITE_P(NodeCounts, LayerSwitchPlaceTest,
                         ::testing::Values(SwitchPlaceCase{"FewNodes", 3, true},
                                           SwitchPlaceCase{"ManyNodes", 15, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wt::testing
