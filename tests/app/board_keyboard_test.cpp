// The board by keyboard, and what a screen reader is told of the window's controls.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "app/board_keyboard.h"
#include "app/comparison_window.h"
#include "app/protocol_window.h"
#include "app/wave_view_actions.h"
#include "routing_run/run_show.h"
#include "tests/support/window_fixture.h"

namespace wt::testing {
namespace {

QString Spoken(QWidget* control, QAccessible::Text text) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    return face != nullptr ? face->text(text) : QString();
}

class BoardKeyboardTest : public WindowFixture {
protected:
    void TearDown() override {
        SetPaceProbe({});
        WindowFixture::TearDown();
    }

    QWidget* Board() { return Parts(*form).boardPanel; }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Board(), static_cast<Qt::Key>(key), modifiers);
    }
    // Tab from the table, as a user reaches the board.
    void FocusBoardByTab() {
        Parts(*form).connectionTable->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), Board());
    }
    // From wherever the marker stands, to `cell`, by arrows from the top left crossing.
    void MarkerTo(GridPoint cell) {
        for (int i = 0; i < MaxBoardSide; ++i) {
            Key(Qt::Key_Left);
            Key(Qt::Key_Up);
        }
        for (int x = 1; x < cell.x; ++x) {
            Key(Qt::Key_Right);
        }
        for (int y = 1; y < cell.y; ++y) {
            Key(Qt::Key_Down);
        }
        ASSERT_EQ(form->PointerCell(), cell);
    }
};

// By keyboard, every node goes where a click would put it, and the schematic is the same.
TEST_F(BoardKeyboardTest, PlacesEveryNodeAsClicksDo) {
    const std::vector<GridPoint> cells{{1, 1}, {3, 3}, {3, 1}};
    // The same board placed with the mouse in a window of its own.
    MainWindow clicked(dialogs, clock);
    clicked.ExitProcess = [] {};
    clicked.ShowAtStart();
    for (GridPoint cell : cells) {
        const QPoint at(cell.x * clicked.CellPitch(), cell.y * clicked.CellPitch());
        ImageLayer* layer = Parts(clicked).cursorLayer;
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(layer->mapToGlobal(at)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(layer, &move);
        QTest::mouseClick(layer, Qt::LeftButton, {}, at);
    }

    FocusBoardByTab();
    for (GridPoint cell : cells) {
        MarkerTo(cell);
        Key(Qt::Key_Return);
    }
    EXPECT_EQ(form->Board().Nodes, clicked.Board().Nodes);
    EXPECT_EQ(form->PlaceIndex(), clicked.PlaceIndex());
    EXPECT_TRUE(Parts(*form).schemeLayer->Picture() == Parts(clicked).schemeLayer->Picture());
    // Space places too.
    MarkerTo({2, 2});
    Key(Qt::Key_Space);
    EXPECT_EQ(form->Board().Nodes[static_cast<size_t>(clicked.PlaceIndex() - 1)],
              (GridPoint{2, 2}));
}

TEST_F(BoardKeyboardTest, TheArrowsStopAtTheBoardsEdge) {
    FocusBoardByTab();
    // The first arrow shows the marker at the top left crossing.
    Key(Qt::Key_Left);
    EXPECT_EQ(form->PointerCell(), (GridPoint{1, 1}));
    Key(Qt::Key_Up);
    EXPECT_EQ(form->PointerCell(), (GridPoint{1, 1}));
    for (int i = 0; i < 5; ++i) {
        Key(Qt::Key_Right);
        Key(Qt::Key_Down);
    }
    EXPECT_EQ(form->PointerCell(), (GridPoint{3, 3}));
}

// Whichever arrow comes first, it shows the marker at the top left crossing.
class FirstArrow : public BoardKeyboardTest, public ::testing::WithParamInterface<int> {};

TEST_P(FirstArrow, ShowsTheMarkerAtTheTopLeftCrossing) {
    FocusBoardByTab();
    Key(GetParam());
    EXPECT_EQ(form->PointerCell(), (GridPoint{1, 1}));
}

// The arrows' names, in the order of their key codes.
std::string ArrowName(const ::testing::TestParamInfo<int>& info) {
    static const char* const Names[] = {"Left", "Up", "Right", "Down"};
    return Names[info.param - Qt::Key_Left];
}

INSTANTIATE_TEST_SUITE_P(Keys, FirstArrow,
                         ::testing::Values(Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down),
                         ArrowName);

// On a board wider than high the marker reaches the last column and stops at the last row.
TEST_F(BoardKeyboardTest, TheArrowsStopAtTheEdgesOfABoardWiderThanHigh) {
    Parts(*form).boardWidthEdit->SetValue(6);
    Parts(*form).boardHeightEdit->SetValue(3);
    FocusBoardByTab();
    Key(Qt::Key_Right);
    for (int i = 0; i < 8; ++i) {
        Key(Qt::Key_Right);
    }
    EXPECT_EQ(form->PointerCell(), (GridPoint{6, 1}));
    for (int i = 0; i < 8; ++i) {
        Key(Qt::Key_Down);
    }
    EXPECT_EQ(form->PointerCell(), (GridPoint{6, 3}));
}

TEST_F(BoardKeyboardTest, CtrlEnterPressesTheFinishingButton) {
    FocusBoardByTab();
    Key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(Texts(false), std::vector<QString>{QStringLiteral("Не все узлы размещены!")});
    EXPECT_EQ(form->Board().PlacementDone, 0);
    for (GridPoint cell : {GridPoint{1, 1}, GridPoint{2, 2}, GridPoint{3, 3}}) {
        MarkerTo(cell);
        Key(Qt::Key_Enter, Qt::KeypadModifier);
    }
    Key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(form->Board().PlacementDone, 1);
    EXPECT_FALSE(Parts(*form).finishPlacementButton->isEnabled());
    // Finished: the arrows move nothing any more.
    const GridPoint before = form->PointerCell();
    Key(Qt::Key_Left);
    EXPECT_EQ(form->PointerCell(), before);
}

// The board is reached by Tab after the table and then shows a focus frame around the layers;
// a click on it does not take the focus, so the mouse leaves the window as it was.
TEST_F(BoardKeyboardTest, TabReachesTheBoardWhichShowsAFocusFrameOutsideItsLayers) {
    QTest::mouseClick(Parts(*form).cursorLayer, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_NE(QApplication::focusWidget(), Board());
    const QImage before = Board()->grab().toImage();
    const QImage scheme = Parts(*form).schemeLayer->Picture();
    FocusBoardByTab();
    const QImage focused = Board()->grab().toImage();
    EXPECT_FALSE(focused == before);
    // The layers, which lie 10 pixels in, are untouched.
    EXPECT_TRUE(focused.copy(10, 10, 400, 400) == before.copy(10, 10, 400, 400));
    EXPECT_TRUE(Parts(*form).schemeLayer->Picture() == scheme);
    QTest::keyClick(Board(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Parts(*form).placeNodeEdit);
}

TEST_F(BoardKeyboardTest, TheBoardSaysWhereTheMarkerIsAndWhatAPressWouldDo) {
    EXPECT_EQ(Spoken(Board(), QAccessible::Name), BoardAccessibleName());
    FocusBoardByTab();
    MarkerTo({2, 3});
    EXPECT_EQ(Spoken(Board(), QAccessible::Description),
              QStringLiteral("Узел 1 встанет в столбец 2, строку 3"));
    Key(Qt::Key_Return);
    // Node 2 is next; the crossing is node 1's.
    EXPECT_EQ(Spoken(Board(), QAccessible::Description),
              QStringLiteral("Пересечение (2, 3) занято узлом 1"));
    // The mouse moves the same marker.
    MovePointer(Parts(*form).cursorLayer, PixelOf({3, 1}));
    EXPECT_EQ(Spoken(Board(), QAccessible::Description),
              QStringLiteral("Узел 2 встанет в столбец 3, строку 1"));
}

struct DescriptionRow {
    const char* name;
    int placeIndex;
    GridPoint marker;
    const char* said;
};

class PlacementDescriptions : public ::testing::TestWithParam<DescriptionRow> {};

// Node 1 at (2, 3), node 2 at (1, 1), node 3 not placed.
TEST_P(PlacementDescriptions, SayWhatAPressWouldDo) {
    BoardModel board;
    board.Nodes[0] = GridPoint{2, 3};
    board.Nodes[1] = GridPoint{1, 1};
    board.PlaceIndex = GetParam().placeIndex;
    EXPECT_EQ(PlacementDescription(board, GetParam().marker), QString::fromUtf8(GetParam().said));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PlacementDescriptions,
    ::testing::Values(
        DescriptionRow{"AFreeCrossing", 3, {3, 2}, "Узел 3 встанет в столбец 3, строку 2"},
        DescriptionRow{"AnotherNodesCrossing", 3, {2, 3}, "Пересечение (2, 3) занято узлом 1"},
        // The node being placed again stands there: a press leaves it where it is.
        DescriptionRow{
            "TheCrossingOfTheNodeBeingPlaced", 1, {2, 3}, "Узел 1 встанет в столбец 2, строку 3"},
        DescriptionRow{
            "NoMarker", 3, {0, 0}, "Стрелки ставят метку на пересечение, Enter ставит туда узел"}),
    [](const ::testing::TestParamInfo<DescriptionRow>& info) {
        return std::string(info.param.name);
    });

// During a run the board tells what the show is doing, and the run's keys keep their meaning
// with the focus on the board: Space pauses the show instead of placing a node.
TEST_F(BoardKeyboardTest, DuringARunTheBoardTellsTheShowAndTheRunsKeysHold) {
    BoardMenuEntry(ShowWaveText())->trigger();
    PlaceNodes({{1, 1}, {3, 3}, {3, 1}});
    Connect(1, 2);
    FocusBoardByTab();
    const NodeSlots nodes = form->Board().Nodes;
    std::vector<QString> told;
    int pumps = 0;
    bool paused = false;
    SetPaceProbe({[&] {
                      told.push_back(Spoken(Board(), QAccessible::Description));
                      if (++pumps == 3) {
                          Key(Qt::Key_Space);
                          paused = form->CurrentShow()->Paused();
                      }
                  },
                  [](int) {}, [&] { Key(Qt::Key_Space); }});
    PressRoute();
    EXPECT_TRUE(paused);
    EXPECT_EQ(form->Board().Nodes, nodes);
    ASSERT_GE(told.size(), 3u);
    EXPECT_EQ(told[1], QStringLiteral("Соединение 1 — 2: волна, кольцо 1"));
    EXPECT_TRUE(std::find(told.begin(), told.end(),
                          QStringLiteral("Соединение 1 — 2: трасса, шаг 1")) != told.end());
    // After the run it speaks of placement again.
    EXPECT_EQ(Spoken(Board(), QAccessible::Description),
              PlacementDescription(form->Board(), form->PointerCell()));
}

// Every control of the window, and the protocol's and the comparison's tables, have a name and a
// description in Russian.
TEST_F(BoardKeyboardTest, EveryControlHasARussianNameAndDescription) {
    const WindowParts parts(*form);
    const std::vector<std::pair<QWidget*, QString>> controls = {
        {parts.boardWidthEdit, QStringLiteral("Столбцов на плате")},
        {parts.boardHeightEdit, QStringLiteral("Строк на плате")},
        {parts.nodeCountEdit, QStringLiteral("Количество узлов")},
        {parts.placeNodeEdit, QStringLiteral("Размещаемый узел")},
        {parts.finishPlacementButton, QStringLiteral("Завершить расположение узлов")},
        {parts.routeButton, QStringLiteral("Начать трассировку")},
        {parts.connectionTable, QStringLiteral("Таблица связей между узлами")},
        {parts.boardPanel, QStringLiteral("Плата")},
    };
    for (const auto& [control, name] : controls) {
        EXPECT_EQ(Spoken(control, QAccessible::Name), name) << control->objectName().toStdString();
        EXPECT_FALSE(Spoken(control, QAccessible::Description).isEmpty())
            << control->objectName().toStdString();
    }
    BoardMenuEntry(ProtocolEntryText())->trigger();
    BoardMenuEntry(CompareMethodsText())->trigger();
    for (const auto& [objectName, name] : {std::pair{"protocolTable", "Протокол трассировки"},
                                           std::pair{"comparisonTable", "Сравнение методов"}}) {
        QWidget* table = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* found = top->findChild<QWidget*>(QLatin1String(objectName))) {
                table = found;
            }
        }
        ASSERT_NE(table, nullptr) << objectName;
        EXPECT_EQ(Spoken(table, QAccessible::Name), QString::fromUtf8(name));
        EXPECT_FALSE(Spoken(table, QAccessible::Description).isEmpty()) << objectName;
    }
}

}  // namespace
}  // namespace wt::testing
