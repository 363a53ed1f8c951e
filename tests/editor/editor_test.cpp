// Placing nodes, editing the connection table, and the schematic they produce.
#include "board_view/board_view.h"
#include "drawing/colors.h"
#include "editor/connection_table.h"
#include "editor/placement.h"
#include "tests/support/window_fixture.h"

namespace wt::testing {
namespace {

// Crossings count from 1, with crossing n at pixel n times pitch. A pixel exactly halfway goes to
// the lower crossing: at pitch 100, 150 gives 1 and 151 gives 2. Pixels off either end are held to
// the board, so -40 gives 1 and 520 gives 3.
TEST(SnapToCrossingTest, RoundsToTheNearerCrossingAndStaysOnTheBoard) {
    struct Case {
        int pixel, pitch, crossings, expected;
    };
    static const Case cases[] = {
        // 3 x 3, pitch 100: 0..150 -> 1, 151..250 -> 2, 251..399 -> 3.
        {0, 100, 3, 1},
        {150, 100, 3, 1},
        {151, 100, 3, 2},
        {250, 100, 3, 2},
        {251, 100, 3, 3},
        {399, 100, 3, 3},
        {-40, 100, 3, 1},
        {520, 100, 3, 3},
        // 15 x 15, pitch 25.
        {37, 25, 15, 1},
        {38, 25, 15, 2},
        {62, 25, 15, 2},
        {63, 25, 15, 3},
        {362, 25, 15, 14},
        {363, 25, 15, 15},
        {399, 25, 15, 15},
        // 14 x 14, pitch 26: 39 is the midpoint between 26 and 52.
        {39, 26, 14, 1},
        {40, 26, 14, 2},
        // 15 x 2 uses pitch 25 on both axes: rows snap at 37/38.
        {37, 25, 2, 1},
        {38, 25, 2, 2},
        {399, 25, 2, 2},
    };
    for (const Case& c : cases) {
        // The cases share one EXPECT line, so the trace tells which pixel and pitch failed.
        SCOPED_TRACE(::testing::Message() << c.pixel << " pitch " << c.pitch);
        EXPECT_EQ(SnapToCrossing(c.pixel, c.pitch, c.crossings), c.expected);
    }
}

// The arguments are the current 1-based index and the node count. An index equal to the count
// wraps to 1, but one above it comes down to the count itself, so 5 of 3 gives 3, not 1.
TEST(NextPlaceIndexTest, WrapsAfterTheLastNode) {
    EXPECT_EQ(NextPlaceIndex(1, 3), 2);
    EXPECT_EQ(NextPlaceIndex(3, 3), 1);
    EXPECT_EQ(NextPlaceIndex(5, 3), 3);  // above a lowered node count
}

// The text is compared exactly, neither trimmed nor read as a number, which is why "00" and " 0"
// count as connections although they look like zero.
TEST(ConnectionCellRule, OnlyZeroAndEmptyMeanNoConnection) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    static const Case cases[] = {{"0", "0"},  {"", "0"},   {"1", "1"}, {"5", "1"}, {"00", "1"},
                                 {" 0", "1"}, {"0 ", "1"}, {"x", "1"}, {"ж", "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The stored text is turned into the expected answer: "00" is stored as "1", so the call
        // must return true.
        EXPECT_EQ(AsksForConnection(c.typed), std::string(c.stored) == "1");
    }
}

using PlacementTest = WindowFixture;

// Crossings are 100 pixels apart here. x = 150 is a tie and goes down to 1, y = 260 goes up to 3,
// so the marker is centred on pixel (100, 300).
TEST_F(PlacementTest, CursorMarkerFollowsThePointerSnapped) {
    MovePointer(Parts(*form).cursorLayer, QPoint(150, 260));
    EXPECT_EQ(form->PointerCell(), (GridPoint{1, 3}));
    const QImage& cursor = Parts(*form).cursorLayer->Picture();
    EXPECT_EQ(PixelAt(cursor, 100, 300), FailureColour);
    // These probes bound the marker's size: it still covers 12 pixels left of the centre but has
    // ended by 17 pixels to the left, to the right and above.
    EXPECT_EQ(PixelAt(cursor, 88, 300), FailureColour);
    EXPECT_EQ(PixelAt(cursor, 83, 300), PaperColour);
    EXPECT_EQ(PixelAt(cursor, 117, 300), PaperColour);
    EXPECT_EQ(PixelAt(cursor, 100, 283), PaperColour);
    // Another crossing: one marker, at the new place.
    MovePointer(Parts(*form).cursorLayer, QPoint(290, 110));
    EXPECT_EQ(form->PointerCell(), (GridPoint{3, 1}));
    EXPECT_EQ(PixelAt(Parts(*form).cursorLayer->Picture(), 100, 300), PaperColour);
    EXPECT_EQ(PixelAt(Parts(*form).cursorLayer->Picture(), 300, 100), FailureColour);
}

// A click places the node named by the place index, then advances the index. The index counts from
// 1 while Nodes counts from 0, so index 1 is Nodes[0]. Three clicks bring it back to 1, which
// makes the fourth click a move of node 1.
TEST_F(PlacementTest, ClicksPlaceTheNodesInTurnAndWrap) {
    ClickCrossing({1, 1});
    ClickCrossing({3, 1});
    ClickCrossing({2, 3});
    EXPECT_EQ(form->Board().Nodes[0], (GridPoint{1, 1}));
    EXPECT_EQ(form->Board().Nodes[1], (GridPoint{3, 1}));
    EXPECT_EQ(form->Board().Nodes[2], (GridPoint{2, 3}));
    EXPECT_EQ(form->PlaceIndex(), 1);
    // The schematic shows the markers.
    const QImage& scheme = Parts(*form).schemeLayer->Picture();
    EXPECT_EQ(PixelAt(scheme, 90, 100), InkColour);      // outline of node 1's circle
    EXPECT_EQ(PixelAt(scheme, 93, 93), NodeFillColour);  // label box
    // A fourth click on a free crossing moves node 1.
    ClickCrossing({2, 2});
    EXPECT_EQ(form->Board().Nodes[0], (GridPoint{2, 2}));
    EXPECT_EQ(form->PlaceIndex(), 2);
    // A move must also erase the old marker: the outline left of (100, 100) has to be paper again.
    EXPECT_EQ(PixelAt(Parts(*form).schemeLayer->Picture(), 90, 100), PaperColour);
}

TEST_F(PlacementTest, ClickOnAnOccupiedCrossingIsIgnored) {
    ClickCrossing({1, 1});
    ClickCrossing({2, 2});
    ASSERT_EQ(form->PlaceIndex(), 3);
    ClickCrossing({2, 2});
    // A refused click must not advance the index, or node 3 would be skipped and stay unplaced.
    EXPECT_EQ(form->PlaceIndex(), 3);
    EXPECT_FALSE(IsPlaced(form->Board().Nodes[2]));
    // Node 2 clicked onto its own crossing: ignored too.
    Parts(*form).placeNodeEdit->SetValue(2);
    ClickCrossing({2, 2});
    EXPECT_EQ(form->PlaceIndex(), 2);
    // The refusal is silent: no message is raised for either click.
    EXPECT_TRUE(messages.empty());
}

TEST_F(PlacementTest, NoTwoNodesInUseEverShareACrossing) {
    Parts(*form).nodeCountEdit->SetValue(4);
    PlaceNodes({{1, 1}, {2, 1}, {3, 1}, {3, 3}});
    // Node 1 clicked onto the crossing of every other node in use, the last one included.
    for (GridPoint held : {GridPoint{3, 3}, GridPoint{2, 1}, GridPoint{3, 1}}) {
        // The crossing is shown as two digits in a failure, for example 31 for (3, 1).
        SCOPED_TRACE(held.x * 10 + held.y);
        // The index is set anew in each round, so that it is node 1 that tries for the held
        // crossing.
        Parts(*form).placeNodeEdit->SetValue(1);
        ClickCrossing(held);
        EXPECT_EQ(form->Board().Nodes[0], (GridPoint{1, 1}));
        EXPECT_EQ(form->PlaceIndex(), 1);
    }
    for (int a = 0; a < form->NodeCount(); ++a) {
        // Starting b after a compares each pair once and never a node with itself.
        for (int b = a + 1; b < form->NodeCount(); ++b) {
            EXPECT_NE(form->Board().Nodes[a], form->Board().Nodes[b]) << a + 1 << " and " << b + 1;
        }
    }
}

// Lowering the count leaves the place index at 5, so the first click still places node 5, now out
// of use. The index then drops to 3, the new count, and the click after that places node 3 and
// wraps to 1.
TEST_F(PlacementTest, LoweredNodeCountWithPlaceIndexAboveIt) {
    Parts(*form).nodeCountEdit->SetValue(5);
    Parts(*form).placeNodeEdit->SetValue(5);
    Parts(*form).nodeCountEdit->SetValue(3);
    ClickCrossing({3, 3});
    EXPECT_EQ(form->Board().Nodes[4], (GridPoint{3, 3}));
    EXPECT_EQ(form->PlaceIndex(), 3);
    ClickCrossing({1, 3});
    EXPECT_EQ(form->Board().Nodes[2], (GridPoint{1, 3}));
    EXPECT_EQ(form->PlaceIndex(), 1);
    // A node in use may go onto the crossing of a node out of use.
    ClickCrossing({3, 3});
    EXPECT_EQ(form->Board().Nodes[0], (GridPoint{3, 3}));
}

TEST_F(PlacementTest, ClickAfterTheBoardShrankPlacesOnTheCurrentBoard) {
    Parts(*form).boardWidthEdit->SetValue(15);
    Parts(*form).boardHeightEdit->SetValue(15);
    MovePointer(Parts(*form).cursorLayer, QPoint(250, 250));
    // The case needs a remembered cell beyond the smaller board: 250 at pitch 25 is crossing 10,
    // past both 3 and 4.
    ASSERT_EQ(form->PointerCell(), (GridPoint{10, 10}));
    Parts(*form).boardWidthEdit->SetValue(3);
    Parts(*form).boardHeightEdit->SetValue(4);
    form->PlaceNodeAtCursor();  // the pointer rested: no move came in between
    // The old cell (10, 10) is brought within the current width and height, giving (3, 4).
    EXPECT_EQ(form->Board().Nodes[0], (GridPoint{3, 4}));
}

// A refused finish changes nothing but the message list, so the user can place the missing node
// and press the button again. A successful one locks the placement.
TEST_F(PlacementTest, FinishingNeedsEveryNodeInUsePlaced) {
    PlaceNodes({{1, 1}, {2, 2}, {3, 3}});
    Parts(*form).nodeCountEdit->SetValue(4);
    QTest::mouseClick(Parts(*form).finishPlacementButton, Qt::LeftButton);
    ASSERT_EQ(Texts(false).size(), 1u);
    EXPECT_EQ(Texts(false)[0], QStringLiteral("Не все узлы размещены!"));
    EXPECT_EQ(form->Board().PlacementDone, 0);
    EXPECT_TRUE(Parts(*form).finishPlacementButton->isEnabled());

    // Node 4 is chosen explicitly because a click places whichever node the index names.
    Parts(*form).placeNodeEdit->SetValue(4);
    ClickCrossing({1, 3});
    QTest::mouseClick(Parts(*form).finishPlacementButton, Qt::LeftButton);
    // Still one message: the successful attempt adds none.
    EXPECT_EQ(Texts(false).size(), 1u);
    EXPECT_EQ(form->Board().PlacementDone, 1);
    EXPECT_FALSE(Parts(*form).finishPlacementButton->isEnabled());
    // An increment of 0 leaves the arrows with no step to take, which freezes both values.
    EXPECT_EQ(Parts(*form).nodeCountEdit->Increment(), 0);
    EXPECT_EQ(Parts(*form).placeNodeEdit->Increment(), 0);
    const QImage& cursor = Parts(*form).cursorLayer->Picture();
    // Finishing replaces the marker with a frame one pixel wide at the corner. The last click was
    // on (1, 3), so a leftover marker would show at (100, 300).
    EXPECT_EQ(PixelAt(cursor, 0, 0), InkColour);
    EXPECT_EQ(PixelAt(cursor, 1, 1), PaperColour);
    EXPECT_EQ(PixelAt(cursor, 100, 300), PaperColour);  // no marker

    // From now on the board ignores the pointer and the arrows do nothing.
    const GridPoint before = form->PointerCell();
    // This point would snap to (3, 3), away from the last cell (1, 3), so an unchanged cell proves
    // the move was ignored.
    MovePointer(Parts(*form).cursorLayer, QPoint(300, 300));
    EXPECT_EQ(form->PointerCell(), before);
    // The crossing is free and the index has wrapped to 1, so a click that still worked would move
    // node 1 here.
    ClickCrossing({3, 1});
    EXPECT_EQ(form->Board().Nodes[0], (GridPoint{1, 1}));
    Parts(*form).nodeCountEdit->setFocus();
    QTest::keyClick(Parts(*form).nodeCountEdit, Qt::Key_Up);
    EXPECT_EQ(form->NodeCount(), 4);
}

using TableTest = WindowFixture;

TEST_F(TableTest, KeystrokesAreNormalisedMirroredAndDrawn) {
    PlaceNodes({{1, 1}, {3, 2}, {2, 3}});
    StringGrid* table = Parts(*form).connectionTable;
    table->setFocus();
    // setCurrentCell takes row then column, while Cell takes column then row, so this is the cell
    // read below as Cell(2, 3).
    table->setCurrentCell(3, 2);  // column 2, row 3
    QTest::keyClick(table, Qt::Key_5);
    QWidget* editor = QApplication::focusWidget();
    // Typing must have opened an editor that took the focus; otherwise the later keys would go to
    // the table itself.
    ASSERT_NE(editor, table);
    EXPECT_EQ(table->Cell(2, 3), QStringLiteral("1"));
    EXPECT_EQ(table->Cell(3, 2), QStringLiteral("1"));
    // The open editor is rewritten too, from the typed 5 to 1, so it agrees with the cell.
    EXPECT_EQ(table->EditorText(), QStringLiteral("1"));
    // The schematic follows the keystroke, before the editor closes: a line from node 2
    // (300, 200) to node 3 (200, 300).
    EXPECT_EQ(PixelAt(Parts(*form).schemeLayer->Picture(), 250, 250), NodeFillColour);

    // Deleting the 1 leaves empty text, which is stored as 0 in the cell and its mirror, and the
    // line disappears at once.
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(table->Cell(2, 3), QStringLiteral("0"));
    EXPECT_EQ(table->Cell(3, 2), QStringLiteral("0"));
    EXPECT_EQ(PixelAt(Parts(*form).schemeLayer->Picture(), 250, 250), PaperColour);
    // Closing the editor must keep the normalised 0 and not write anything else back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(table->Cell(2, 3), QStringLiteral("0"));
}

// A node cannot be connected to itself, so a 1 typed where row equals column is turned back to 0.
TEST_F(TableTest, DiagonalStaysZero) {
    TypeIntoCell(2, 2, QStringLiteral("1"));
    EXPECT_EQ(Parts(*form).connectionTable->Cell(2, 2), QStringLiteral("0"));
}

TEST_F(TableTest, CyrillicAndLettersCountAsAConnection) {
    StringGrid* table = Parts(*form).connectionTable;
    table->setFocus();
    table->setCurrentCell(1, 3);
    QTest::keyClick(table, Qt::Key_X);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The event is built by hand with key code 0, so the letter is carried by the event's text
    // alone.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("ж"));
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    EXPECT_EQ(table->Cell(3, 1), QStringLiteral("1"));
    EXPECT_EQ(table->Cell(1, 3), QStringLiteral("1"));
}

TEST_F(TableTest, HiddenCellsKeepTheirTextWhenTheNodeCountFalls) {
    Parts(*form).nodeCountEdit->SetValue(4);
    Connect(1, 4);
    ASSERT_EQ(Parts(*form).connectionTable->Cell(4, 1), QStringLiteral("1"));
    Parts(*form).nodeCountEdit->SetValue(3);
    // Three nodes give four columns, because column 0 comes before the node columns. The column
    // for node 4 is out of range now, yet its text must survive until the count rises again.
    EXPECT_EQ(Parts(*form).connectionTable->ColCount(), 4);
    Parts(*form).nodeCountEdit->SetValue(4);
    EXPECT_EQ(Parts(*form).connectionTable->Cell(1, 4), QStringLiteral("1"));
    EXPECT_EQ(Parts(*form).connectionTable->Cell(4, 1), QStringLiteral("1"));
    // item takes row then column, so this is Cell(1, 4) read through the table widget itself.
    QTableWidgetItem* item = Parts(*form).connectionTable->item(4, 1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("1"));
}

using SchematicTest = WindowFixture;

TEST_F(SchematicTest, DrawsConnectionsUnderNumberedMarkers) {
    Parts(*form).nodeCountEdit->SetValue(2);
    PlaceNodes({{1, 1}, {3, 2}});
    Connect(1, 2);
    const QImage& scheme = Parts(*form).schemeLayer->Picture();
    // The line between (100, 100) and (300, 200) with black edges.
    EXPECT_EQ(PixelAt(scheme, 200, 150), NodeFillColour);
    // The line slopes, so the exact row of its edge is not fixed: ink anywhere from 1 to 4 pixels
    // above the middle will do, but 5 above must already be paper.
    bool blackEdgeAbove = false;
    for (int dy = 1; dy <= 4; ++dy) {
        blackEdgeAbove |= PixelAt(scheme, 200, 150 - dy) == InkColour;
    }
    EXPECT_TRUE(blackEdgeAbove);
    EXPECT_EQ(PixelAt(scheme, 200, 145), PaperColour);
    // Circles of radius 10 with their outline, and the label boxes.
    EXPECT_EQ(PixelAt(scheme, 90, 100), InkColour);
    EXPECT_EQ(PixelAt(scheme, 100, 90), InkColour);
    EXPECT_EQ(PixelAt(scheme, 290, 200), InkColour);
    EXPECT_EQ(PixelAt(scheme, 87, 100), PaperColour);
    EXPECT_EQ(PixelAt(scheme, 93, 93), NodeFillColour);
    // The label box is probed 7 pixels left of and above each centre: (300, 200) gives (293, 193).
    EXPECT_EQ(PixelAt(scheme, 293, 193), NodeFillColour);
    // Nothing of node 3 (not placed, not in use).
    EXPECT_EQ(PixelAt(scheme, 2, 2), PaperColour);
}

// A node without a place still takes part in drawing connections, with (0, 0) as its end of the
// line. From node 2 at (200, 200) that line passes through (100, 100).
TEST_F(SchematicTest, ConnectionToANodeNotPlacedRunsToTheCorner) {
    Parts(*form).nodeCountEdit->SetValue(3);
    Parts(*form).placeNodeEdit->SetValue(2);
    ClickCrossing({2, 2});
    Connect(2, 3);
    const QImage& scheme = Parts(*form).schemeLayer->Picture();
    EXPECT_EQ(PixelAt(scheme, 100, 100), NodeFillColour);  // on the line to (0, 0)
    EXPECT_EQ(PixelAt(scheme, 100, 60), PaperColour);
}

// NodeLabel takes a 0-based node index, so 6 is shown as 7. Padding affects single digits only: 12
// is the same in both forms.
TEST_F(SchematicTest, LabelFormsDifferByTheLeadingSpace) {
    EXPECT_EQ(NodeLabel(6, LabelPadded), QStringLiteral(" 7"));
    EXPECT_EQ(NodeLabel(6, LabelPlain), QStringLiteral("7"));
    EXPECT_EQ(NodeLabel(11, LabelPadded), QStringLiteral("12"));
    EXPECT_EQ(NodeLabel(11, LabelPlain), QStringLiteral("12"));

    // Searches column by column from the left inside the label area and returns the first x with
    // ink, or -1 when there is none.
    auto leftmostInk = [](const QImage& image, QPoint centre) {
        for (int x = centre.x() - 7; x < centre.x() + 12; ++x) {
            for (int y = centre.y() - 6; y < centre.y() + 5; ++y) {
                if (PixelAt(image, x, y) == InkColour) {
                    return x;
                }
            }
        }
        return -1;
    };
    ImageLayer& layer = *Parts(*form).schemeLayer;
    // The layer is cleared first so that the search meets only the two markers drawn next.
    FillLayerWhite(layer);
    DrawNodeMarker(layer, 6, {1, 1}, LabelPadded, 100);
    DrawNodeMarker(layer, 6, {3, 1}, LabelPlain, 100);
    // Subtracting each centre's x makes the two offsets comparable.
    const int padded = leftmostInk(layer.Picture(), {100, 100}) - 100;
    const int plain = leftmostInk(layer.Picture(), {300, 100}) - 300;
    // A search that found no ink gives -1 - 300 = -301 and stops the test here, before it could
    // make the comparison below pass.
    ASSERT_GE(plain, -7);
    // The leading space must push the digit at least two pixels further right than in the plain
    // form.
    EXPECT_GT(padded, plain + 1);
    // The label's box is opaque: it covers a line drawn under it.
    EXPECT_EQ(PixelAt(layer.Picture(), 93, 93), NodeFillColour);
}

}  // namespace
}  // namespace wt::testing
