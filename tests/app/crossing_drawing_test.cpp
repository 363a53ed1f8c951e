// The board's drawing mode, as a user draws: walls by click and by drag, costs by the keys 1 to 9,
// 0 or Delete taking them off, on the layer shown; each stroke or key one edit that undo and redo
// take back and give again; placement out of the way while drawing is on and back as it was
// after; the title and the board's description saying so; nothing during a run; and nothing of it
// while drawing is never turned on.
#include <QAction>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QUndoStack>
#include <deque>
#include <set>
#include <utility>

#include "app/board_history.h"
#include "app/workbench.h"
#include "board_view/board_painter.h"
#include "drawing/colors.h"
#include "tests/support/window_fixture.h"

namespace wt::testing {
namespace {

const QString Caption = QStringLiteral("Трассировка волновым методом");
const QString DrawingEntry = QStringLiteral("Рисовать препятствия и стоимость");
const QString DrawingPrefix = QStringLiteral("Рисование препятствий: ");

using Crossings = std::set<std::pair<int, int>>;

class CrossingDrawingTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        Parts(*form).boardWidthEdit->SetValue(5);
        Parts(*form).boardHeightEdit->SetValue(5);
    }

    ImageLayer* Cursor() const { return Parts(*form).cursorLayer; }
    QWidget* Panel() const { return Parts(*form).boardPanel; }
    const QImage& CostPicture() const { return Parts(*form).costLayer->Picture(); }

    // Through the board menu's entry, as a user turns it on and off.
    void SetDrawing(bool on) {
        QAction* entry = BoardMenuEntry(DrawingEntry);
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(entry->isCheckable());
        ASSERT_EQ(entry->isChecked(), !on);
        entry->trigger();
        ASSERT_EQ(form->Bench().Drawing(), on);
        ASSERT_EQ(entry->isChecked(), on);
    }

    int Cost(GridPoint at, int layer = 1) const { return form->Board().CrossingCost(layer, at); }
    // The crossings of the board on `layer` whose cost is `cost`.
    Crossings CostingOf(int cost, int layer = 1) const {
        Crossings found;
        for (int y = 1; y <= form->BoardHeight(); ++y) {
            for (int x = 1; x <= form->BoardWidth(); ++x) {
                if (Cost({x, y}, layer) == cost) {
                    found.insert({x, y});
                }
            }
        }
        return found;
    }
    Crossings Walls(int layer = 1) const { return CostingOf(BlockedCrossing, layer); }
    // Every crossing of the board that costs more than 1 or is a wall.
    Crossings NotPlain(int layer = 1) const {
        Crossings found;
        for (int y = 1; y <= form->BoardHeight(); ++y) {
            for (int x = 1; x <= form->BoardWidth(); ++x) {
                if (Cost({x, y}, layer) != MinCrossingCost) {
                    found.insert({x, y});
                }
            }
        }
        return found;
    }

    // The left button on the cursor layer as the platform reports it: pressed, moved while held
    // (straight to the next report, skipping what lies between), released.
    void SendMouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), QPointF(Cursor()->mapToGlobal(at)), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(Cursor(), &event);
    }
    void Press(GridPoint cell) {
        SendMouse(QEvent::MouseButtonPress, PixelOf(cell), Qt::LeftButton, Qt::LeftButton);
    }
    void DragToPixel(QPoint at) { SendMouse(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
    void DragTo(GridPoint cell) { DragToPixel(PixelOf(cell)); }
    void Release(GridPoint cell) {
        SendMouse(QEvent::MouseButtonRelease, PixelOf(cell), Qt::LeftButton, Qt::NoButton);
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Panel(), key, modifiers);
    }
    // The board focused, the marker moved by the arrows from none (the first arrow puts it on
    // (1, 1)) to `cell`.
    void MarkerByArrows(GridPoint cell) {
        Panel()->setFocus();
        Key(Qt::Key_Right);
        for (int x = 1; x < cell.x; ++x) {
            Key(Qt::Key_Right);
        }
        for (int y = 1; y < cell.y; ++y) {
            Key(Qt::Key_Down);
        }
    }
    void Undo() { QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier); }
    void Redo() { QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }
    int Edits() const { return form->History->Stack().index(); }
    QString Description() const { return Panel()->accessibleDescription(); }

    void SetCost(int layer, GridPoint at, int cost) {
        form->Bench().EditCrossingCost(form->Bench().NewStroke(), layer, at, cost);
    }
    // Pixels of the wall's colour within the crossing's cell on the cost layer.
    int WallPixels(GridPoint at) const {
        if (CostPicture().isNull()) {
            return 0;
        }
        const int c = form->CellPitch();
        int count = 0;
        for (int y = at.y * c - c / 2 + 1; y < at.y * c + c / 2; ++y) {
            for (int x = at.x * c - c / 2 + 1; x < at.x * c + c / 2; ++x) {
                count += CostPicture().pixel(x, y) == WallColour;
            }
        }
        return count;
    }
};

// Whether the crossings are one piece, each reached from the others through neighbours (left,
// right, up or down) among them.
bool Unbroken(const Crossings& crossings) {
    if (crossings.empty()) {
        return false;
    }
    Crossings reached{*crossings.begin()};
    std::deque<std::pair<int, int>> open{*crossings.begin()};
    while (!open.empty()) {
        const auto [x, y] = open.front();
        open.pop_front();
        for (const auto& next :
             {std::pair{x - 1, y}, std::pair{x + 1, y}, std::pair{x, y - 1}, std::pair{x, y + 1}}) {
            if (crossings.count(next) != 0 && reached.insert(next).second) {
                open.push_back(next);
            }
        }
    }
    return reached == crossings;
}

TEST_F(CrossingDrawingTest, AClickTogglesAWallAndEachClickIsOneEdit) {
    SetDrawing(true);
    const int edits = Edits();
    ClickCrossing({3, 2});
    EXPECT_EQ(Walls(), (Crossings{{3, 2}}));
    EXPECT_GT(WallPixels({3, 2}), 10) << "the wall is drawn on the cost layer";
    ClickCrossing({4, 4});
    EXPECT_EQ(Walls(), (Crossings{{3, 2}, {4, 4}}));
    ClickCrossing({3, 2});
    EXPECT_EQ(Walls(), (Crossings{{4, 4}})) << "a click on a wall takes it off";
    EXPECT_EQ(WallPixels({3, 2}), 0);
    EXPECT_EQ(Edits(), edits + 3);
    // A double click is two clicks: the crossing is as it was, in two edits.
    // As the platform reports one: a press and release, then the second press as the double
    // click, and its release.
    QTest::mouseClick(Cursor(), Qt::LeftButton, {}, PixelOf({1, 5}));
    QTest::mouseDClick(Cursor(), Qt::LeftButton, {}, PixelOf({1, 5}));
    QTest::mouseRelease(Cursor(), Qt::LeftButton, {}, PixelOf({1, 5}));
    EXPECT_EQ(Cost({1, 5}), MinCrossingCost);
    EXPECT_EQ(Walls(), (Crossings{{4, 4}}));
    EXPECT_EQ(Edits(), edits + 5);
    // No node was placed by any of it.
    EXPECT_EQ(form->Board().Nodes[0], GridPoint{});
    EXPECT_EQ(form->PlaceIndex(), 1);

    Undo();
    Undo();
    EXPECT_EQ(Walls(), (Crossings{{4, 4}}));
    Undo();
    EXPECT_EQ(Walls(), (Crossings{{3, 2}, {4, 4}}));
    Undo();
    Undo();
    EXPECT_TRUE(Walls().empty());
    EXPECT_TRUE(CostPicture().isNull()) << "undone, the plain board draws no cost layer";
    Redo();
    EXPECT_EQ(Walls(), (Crossings{{3, 2}}));
    EXPECT_GT(WallPixels({3, 2}), 10);
}

TEST_F(CrossingDrawingTest, AClickGivesTheBoardTheKeysThatFollow) {
    SetDrawing(true);
    // The user was typing into a spin edit; a click on the board, and the digit sets a cost
    // there instead of the board's width.
    Parts(*form).boardWidthEdit->setFocus();
    ClickCrossing({2, 3});
    EXPECT_TRUE(Panel()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
    EXPECT_EQ(Cost({2, 3}), 7) << "the click's wall, then the key's cost";
    EXPECT_EQ(form->BoardWidth(), 5);
}

TEST_F(CrossingDrawingTest, ADragThatSkipsCrossingsDrawsAnUnbrokenWallAsOneEdit) {
    Parts(*form).boardWidthEdit->SetValue(9);
    Parts(*form).boardHeightEdit->SetValue(9);
    SetDrawing(true);
    const int edits = Edits();
    // Three reports of the pointer, each far from the one before.
    Press({2, 2});
    DragTo({7, 5});
    DragTo({9, 8});
    Release({9, 8});
    const Crossings walls = Walls();
    EXPECT_TRUE(walls.count({2, 2}) && walls.count({7, 5}) && walls.count({9, 8}));
    EXPECT_TRUE(Unbroken(walls));
    // As short as an unbroken line from report to report can be: 5 + 3 steps, then 2 + 3.
    EXPECT_EQ(walls.size(), 1u + 8u + 5u);
    for (const auto& [x, y] : walls) {
        const bool first = x <= 7 && y <= 5, second = x >= 7 && y >= 5;
        EXPECT_TRUE(x >= 2 && y >= 2 && (first || second)) << x << ", " << y;
    }
    EXPECT_EQ(Edits(), edits + 1) << "one stroke, one edit";

    Undo();
    EXPECT_TRUE(Walls().empty());
    EXPECT_TRUE(CostPicture().isNull());
    Redo();
    EXPECT_EQ(Walls(), walls);
}

TEST_F(CrossingDrawingTest, ADragStartingOnAWallTakesWallsOffAndLeavesCostsAlone) {
    for (int x = 1; x <= 5; ++x) {
        SetCost(1, {x, 3}, BlockedCrossing);
    }
    SetCost(1, {3, 4}, 6);
    SetDrawing(true);
    Press({2, 3});
    DragTo({5, 3});
    // Down onto a crossing with a cost: a stroke that takes walls off makes it cost 1 too.
    DragTo({5, 4});
    Release({5, 4});
    EXPECT_EQ(Walls(), (Crossings{{1, 3}}));
    EXPECT_EQ(Cost({3, 4}), 6) << "a crossing the stroke never passed";
    Undo();
    EXPECT_EQ(Walls().size(), 5u);
}

TEST_F(CrossingDrawingTest, AStrokeOffTheLayerGoesOnFromWhereThePointerComesBack) {
    SetDrawing(true);
    Press({1, 1});
    DragTo({3, 1});
    DragToPixel(QPoint(-40, 300));
    DragTo({1, 4});
    DragTo({2, 4});
    Release({2, 4});
    EXPECT_EQ(Walls(), (Crossings{{1, 1}, {2, 1}, {3, 1}, {1, 4}, {2, 4}}));
}

struct KeyCase {
    const char* name;
    int before;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int after;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class DrawingKeyTest : public CrossingDrawingTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DrawingKeyTest, SetsTheCrossingUnderTheMarkerAsOneEditThatUndoAndRedoTake) {
    const KeyCase& c = GetParam();
    const GridPoint at{2, 3};
    if (c.before != MinCrossingCost) {
        SetCost(1, at, c.before);
    }
    SetDrawing(true);
    MarkerByArrows(at);
    const int edits = Edits();
    Key(c.key, c.modifiers);
    EXPECT_EQ(Cost(at), c.after);
    const Crossings changed = c.after == MinCrossingCost ? Crossings{} : Crossings{{2, 3}};
    EXPECT_EQ(NotPlain(), changed) << "no other crossing changed";
    EXPECT_EQ(CostPicture().isNull(), c.after == MinCrossingCost);
    EXPECT_EQ(Edits(), edits + 1);
    EXPECT_EQ(form->Board().Nodes[0], GridPoint{}) << "no node placed";

    Undo();
    EXPECT_EQ(Cost(at), c.before);
    EXPECT_EQ(CostPicture().isNull(), c.before == MinCrossingCost)
        << "undo puts the cost layer back";
    Redo();
    EXPECT_EQ(Cost(at), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DrawingKeyTest,
    ::testing::Values(
        KeyCase{"OneOnACost", 4, Qt::Key_1, Qt::NoModifier, 1},
        KeyCase{"FiveOnAPlainCrossing", 1, Qt::Key_5, Qt::NoModifier, 5},
        KeyCase{"NineOnACost", 3, Qt::Key_9, Qt::NoModifier, 9},
        KeyCase{"TwoOnAWall", BlockedCrossing, Qt::Key_2, Qt::NoModifier, 2},
        KeyCase{"KeypadSeven", 1, Qt::Key_7, Qt::KeypadModifier, 7},
        KeyCase{"ZeroTakesACostOff", 6, Qt::Key_0, Qt::NoModifier, 1},
        KeyCase{"ZeroTakesAWallOff", BlockedCrossing, Qt::Key_0, Qt::NoModifier, 1},
        KeyCase{"DeleteTakesAWallOff", BlockedCrossing, Qt::Key_Delete, Qt::NoModifier, 1},
        KeyCase{"DeleteTakesACostOff", 8, Qt::Key_Delete, Qt::NoModifier, 1},
        KeyCase{"EnterPutsAWallOnACost", 3, Qt::Key_Return, Qt::NoModifier, BlockedCrossing},
        KeyCase{"KeypadEnterPutsAWall", 1, Qt::Key_Enter, Qt::KeypadModifier, BlockedCrossing},
        KeyCase{"SpaceTakesAWallOff", BlockedCrossing, Qt::Key_Space, Qt::NoModifier, 1}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(CrossingDrawingTest, AKeyThatChangesNothingIsNoEditAndNoMarkerNoKey) {
    SetDrawing(true);
    Panel()->setFocus();
    const int edits = Edits();
    Key(Qt::Key_5);
    EXPECT_TRUE(NotPlain().empty()) << "no marker yet: the key has no crossing";
    Key(Qt::Key_Right);
    Key(Qt::Key_1);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Edits(), edits);
    EXPECT_TRUE(CostPicture().isNull());
    // The marker stops at the board's edge.
    for (int k = 0; k < 8; ++k) {
        Key(Qt::Key_Left);
        Key(Qt::Key_Up);
    }
    Key(Qt::Key_3);
    EXPECT_EQ(NotPlain(), (Crossings{{1, 1}}));
    EXPECT_EQ(Cost({1, 1}), 3);
}

TEST_F(CrossingDrawingTest, OnATwoLayerBoardTheLayerShownIsDrawnOn) {
    form->Bench().EditLayersAndPenalties({2, 0, 0});
    SetDrawing(true);
    MarkerByArrows({3, 3});
    Key(Qt::Key_L);
    ASSERT_EQ(form->Bench().ShownLayer(), 2) << "L keeps switching the layer";
    EXPECT_EQ(Description(),
              DrawingPrefix + QStringLiteral("пересечение (3, 3), стоимость 1, слой 2"));
    Key(Qt::Key_4);
    ClickCrossing({1, 2});
    EXPECT_EQ(Cost({3, 3}, 2), 4);
    EXPECT_EQ(Walls(2), (Crossings{{1, 2}}));
    EXPECT_TRUE(NotPlain(1).empty()) << "layer 1 is untouched";
    Press({4, 1});
    DragTo({4, 3});
    Release({4, 3});
    EXPECT_EQ(Walls(2), (Crossings{{1, 2}, {4, 1}, {4, 2}, {4, 3}}));
    EXPECT_TRUE(NotPlain(1).empty());

    Key(Qt::Key_L);
    ASSERT_EQ(form->Bench().ShownLayer(), 1);
    Key(Qt::Key_6);
    EXPECT_EQ(Cost({4, 3}, 1), 6) << "the marker followed the drag";
    EXPECT_EQ(Cost({4, 3}, 2), BlockedCrossing);
    EXPECT_EQ(Description(),
              DrawingPrefix + QStringLiteral("пересечение (4, 3), стоимость 6, слой 1"));
    Undo();
    EXPECT_TRUE(NotPlain(1).empty());
    EXPECT_EQ(Walls(2).size(), 4u);
    Undo();
    EXPECT_EQ(Walls(2), (Crossings{{1, 2}}));
    EXPECT_EQ(Cost({3, 3}, 2), 4);
}

TEST_F(CrossingDrawingTest, TheTitleAndTheBoardsDescriptionSayTheMode) {
    EXPECT_EQ(form->windowTitle(), Caption);
    const QString placing = Description();
    SetDrawing(true);
    EXPECT_EQ(form->windowTitle(), Caption + QStringLiteral(" — рисование препятствий"));
    EXPECT_EQ(
        Description(),
        DrawingPrefix + QStringLiteral("стрелки ставят метку на пересечение, Enter ставит "
                                       "или убирает препятствие, цифры 1–9 задают стоимость"));
    MarkerByArrows({2, 1});
    EXPECT_EQ(Description(), DrawingPrefix + QStringLiteral("пересечение (2, 1), стоимость 1"));
    Key(Qt::Key_7);
    EXPECT_EQ(Description(), DrawingPrefix + QStringLiteral("пересечение (2, 1), стоимость 7"));
    Key(Qt::Key_Space);
    EXPECT_EQ(Description(), DrawingPrefix + QStringLiteral("пересечение (2, 1), препятствие"));
    MovePointer(Cursor(), PixelOf({4, 5}));
    EXPECT_EQ(Description(), DrawingPrefix + QStringLiteral("пересечение (4, 5), стоимость 1"));
    Undo();
    EXPECT_EQ(Description(), DrawingPrefix + QStringLiteral("пересечение (4, 5), стоимость 1"));

    Panel()->setFocus();
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Parts(*form).placeNodeEdit) << "Tab moves the focus";

    SetDrawing(false);
    EXPECT_EQ(form->windowTitle(), Caption);
    EXPECT_EQ(Description(), placing);
}

// Whether placement was finished before drawing was turned on.
struct PlacementCase {
    const char* name;
    bool finished;
};

void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << c.name;
}

class DrawingAndPlacementTest : public CrossingDrawingTest,
                                public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(DrawingAndPlacementTest, ClicksAndKeysPlaceNothingWhileDrawingAndPlacementComesBackAsItWas) {
    PlaceNodes({{1, 1}, {5, 5}});
    if (GetParam().finished) {
        QTest::mouseClick(Parts(*form).finishPlacementButton, Qt::LeftButton);
    }
    // The cursor layer as placement leaves it once the pointer's marker is gone: white, with the
    // corner pixel once placement is finished.
    QImage white(Cursor()->Picture().size(), Cursor()->Picture().format());
    white.fill(Qt::white);
    const QImage placing = GetParam().finished ? Cursor()->Picture() : white;
    EXPECT_NE(Cursor()->Picture(), white) << "the marker of placement, or the corner pixel";
    const NodeSlots nodes = form->Board().Nodes;
    const int placeIndex = form->PlaceIndex();

    SetDrawing(true);
    MarkerByArrows({2, 4});
    Key(Qt::Key_Return);
    Key(Qt::Key_Return, Qt::ControlModifier);
    ClickCrossing({3, 3});
    EXPECT_EQ(form->Board().Nodes, nodes);
    EXPECT_EQ(form->PlaceIndex(), placeIndex);
    EXPECT_EQ(form->Board().PlacementDone, GetParam().finished ? 1 : 0)
        << "Ctrl+Enter does not finish placement while drawing";
    EXPECT_EQ(Walls(), (Crossings{{3, 3}, {2, 4}}));
    EXPECT_EQ(form->PointerCell(), GridPoint{}) << "placement's marker stays off";
    EXPECT_NE(Cursor()->Picture(), placing) << "the drawing's marker is on the cursor layer";

    SetDrawing(false);
    EXPECT_EQ(Cursor()->Picture(), placing);
    EXPECT_FALSE(Cursor()->isHidden());
    // Placement as ever: its marker back with the pointer, a click placing the node.
    MovePointer(Cursor(), PixelOf({4, 2}));
    EXPECT_EQ(Cursor()->Picture() == placing, GetParam().finished);
    ClickCrossing({4, 2});
    if (GetParam().finished) {
        EXPECT_EQ(form->Board().Nodes, nodes);
    } else {
        EXPECT_EQ(form->Board().Nodes[static_cast<size_t>(placeIndex - 1)], (GridPoint{4, 2}));
    }
    EXPECT_EQ(Walls(), (Crossings{{3, 3}, {2, 4}}));
}

INSTANTIATE_TEST_SUITE_P(Placement, DrawingAndPlacementTest,
                         ::testing::Values(PlacementCase{"Open", false},
                                           PlacementCase{"Finished", true}),
                         [](const ::testing::TestParamInfo<PlacementCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CrossingDrawingTest, NothingIsDrawnDuringARunAndDrawingGoesOnAfterIt) {
    PlaceNodes({{1, 1}, {5, 1}});
    Connect(1, 2);
    QTest::mouseClick(Parts(*form).finishPlacementButton, Qt::LeftButton);
    SetDrawing(true);
    MarkerByArrows({3, 3});
    const int edits = Edits();
    int tried = 0;
    onMessage = [&](const QString&) {
        if (!form->IsRouting() || tried > 0) {
            return;
        }
        ++tried;
        EXPECT_FALSE(BoardMenuEntry(DrawingEntry)->isEnabled()) << "greyed during a run";
        Key(Qt::Key_5);
        Key(Qt::Key_Return);
        Key(Qt::Key_Delete);
        Press({2, 2});
        DragTo({4, 4});
        Release({4, 4});
        EXPECT_FALSE(form->KeyPressed(Qt::Key_7, Qt::NoModifier));
    };
    PressRoute();
    ASSERT_EQ(tried, 1) << "a box came during the run";
    EXPECT_TRUE(NotPlain().empty());
    EXPECT_EQ(Edits(), edits);
    EXPECT_TRUE(form->Bench().Drawing()) << "the mode outlasts the run";

    // The run hid the cursor layer; drawing shows it again for its marker, and hides it when
    // turned off, as placement had it.
    ASSERT_TRUE(BoardMenuEntry(DrawingEntry)->isEnabled());
    EXPECT_FALSE(Cursor()->isHidden());
    ClickCrossing({2, 4});
    EXPECT_EQ(Walls(), (Crossings{{2, 4}}));
    SetDrawing(false);
    EXPECT_TRUE(Cursor()->isHidden());
}

TEST_F(CrossingDrawingTest, PlacingTheNodesAgainTurnsDrawingOff) {
    PlaceNodes({{1, 1}, {5, 5}});
    QTest::mouseClick(Parts(*form).finishPlacementButton, Qt::LeftButton);
    SetDrawing(true);
    form->PlaceAgainAction->trigger();
    EXPECT_FALSE(form->Bench().Drawing());
    EXPECT_FALSE(BoardMenuEntry(DrawingEntry)->isChecked());
    EXPECT_EQ(form->windowTitle(), Caption);
    ClickCrossing({3, 2});
    EXPECT_EQ(form->Board().Nodes[0], (GridPoint{3, 2})) << "the click placed node 1";
    EXPECT_TRUE(Walls().empty());
}

// What the full-screen view hands the window: its keys draw as the board's own do, its pointer
// and clicks place nothing while drawing.
TEST_F(CrossingDrawingTest, TheFullScreenViewsKeysAndClicksDrawAndPlaceNothing) {
    SetDrawing(true);
    EXPECT_TRUE(form->KeyPressed(Qt::Key_Right, Qt::NoModifier));
    EXPECT_TRUE(form->KeyPressed(Qt::Key_Down, Qt::NoModifier));
    EXPECT_TRUE(form->KeyPressed(Qt::Key_8, Qt::NoModifier));
    EXPECT_EQ(NotPlain(), (Crossings{{1, 2}}));
    EXPECT_EQ(Cost({1, 2}), 8);
    // The view's pointer moves the drawing's marker, which its picture shows; a click there puts
    // a wall, a second takes it off.
    form->PointerAt(PixelOf({3, 3}).x(), PixelOf({3, 3}).y());
    EXPECT_EQ(form->Scene().cursor, (GridPoint{3, 3}));
    form->ClickedAtPointer();
    EXPECT_EQ(Walls(), (Crossings{{3, 3}}));
    EXPECT_EQ(form->Board().Nodes[0], GridPoint{});
    EXPECT_EQ(form->PointerCell(), GridPoint{});
    form->ClickedAtPointer();
    EXPECT_TRUE(Walls().empty());
    SetDrawing(false);
    EXPECT_FALSE(form->KeyPressed(Qt::Key_8, Qt::NoModifier)) << "no key of placement";
    form->PointerAt(PixelOf({3, 3}).x(), PixelOf({3, 3}).y());
    form->ClickedAtPointer();
    EXPECT_EQ(form->Board().Nodes[0], (GridPoint{3, 3}));
}

TEST_F(CrossingDrawingTest, WithDrawingNeverOnTheKeysAndClicksPlaceAsEver) {
    QAction* entry = BoardMenuEntry(DrawingEntry);
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->isChecked());
    EXPECT_EQ(form->windowTitle(), Caption);
    Panel()->setFocus();
    Key(Qt::Key_Right);
    const int edits = Edits();
    for (const Qt::Key key : {Qt::Key_5, Qt::Key_0, Qt::Key_Delete, Qt::Key_9}) {
        Key(key);
    }
    EXPECT_EQ(Edits(), edits);
    EXPECT_TRUE(NotPlain().empty());
    EXPECT_TRUE(CostPicture().isNull());
    Key(Qt::Key_Return);
    EXPECT_EQ(form->Board().Nodes[0], (GridPoint{1, 1})) << "Enter placed node 1 at the marker";
    ClickCrossing({3, 4});
    EXPECT_EQ(form->Board().Nodes[1], (GridPoint{3, 4}));
    EXPECT_TRUE(NotPlain().empty());
}

}  // namespace
}  // namespace wt::testing
