// The main window as it starts: controls, layout by node count, grid, pictures.
#include <QGuiApplication>
#include <QScreen>

#include "board_view/board_view.h"
#include "drawing/colors.h"
#include "tests/support/window_fixture.h"

namespace wt::testing {
namespace {

using MainWindowTest = WindowFixture;

// These starting values are the baseline that other tests here build on: pitch 100 places the
// pixels read in UpperLayersLetTheGridShowThrough, and three nodes set the first maximum of
// placeNodeEdit.
TEST_F(MainWindowTest, StartsWithThreeByThreeBoardAndThreeNodes) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Трассировка волновым методом"));
    EXPECT_EQ(form->BoardWidth(), 3);
    EXPECT_EQ(form->BoardHeight(), 3);
    EXPECT_EQ(form->NodeCount(), 3);
    EXPECT_EQ(form->PlaceIndex(), 1);
    // The pitch is the 400-pixel layer divided by the longer side plus one: 400 / (3 + 1) = 100.
    EXPECT_EQ(form->CellPitch(), 100);
    // The nodes exist from the start but have no cell yet, so code that walks Nodes must expect
    // unplaced entries.
    for (GridPoint node : form->Board().Nodes) {
        EXPECT_FALSE(IsPlaced(node));
    }
    EXPECT_EQ(Parts(*form).connectionTable->geometry(), QRect(16, 136, 96, 96));
    // Three nodes need four columns and rows, because index 0 holds the node numbers and the
    // connections start at index 1.
    EXPECT_EQ(Parts(*form).connectionTable->ColCount(), 4);
    EXPECT_EQ(Parts(*form).connectionTable->RowCount(), 4);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(Parts(*form).connectionTable->Cell(n, 0), QString::number(n));
        EXPECT_EQ(Parts(*form).connectionTable->Cell(0, n), QString::number(n));
        for (int m = 1; m <= 3; ++m) {
            // "0" means not connected; connecting two nodes turns both mirrored cells to "1".
            EXPECT_EQ(Parts(*form).connectionTable->Cell(n, m), QStringLiteral("0"));
        }
    }
    EXPECT_EQ(Parts(*form).routeButton->geometry(), QRect(16, 242, 120, 41));
    EXPECT_EQ(Parts(*form).routeButton->text(), QStringLiteral("Начать трассировку"));
    EXPECT_EQ(Parts(*form).settingsPanel->geometry(), QRect(0, 0, 280, 420));
    // The board panel begins where the settings panel ends, and 280 + 420 gives the window's width
    // of 700.
    EXPECT_EQ(Parts(*form).boardPanel->geometry(), QRect(280, 0, 420, 420));
    // All three layers cover the same rectangle, so one pixel position means the same board point
    // on each of them.
    for (ImageLayer* layer :
         {Parts(*form).gridLayer, Parts(*form).schemeLayer, Parts(*form).cursorLayer}) {
        EXPECT_EQ(layer->geometry(), QRect(10, 10, 400, 400));
    }
    EXPECT_EQ(form->size(), QSize(700, 420));
    EXPECT_EQ(Parts(*form).boardSizeLabel->text(),
              QStringLiteral("Размер печатной платы:         Количество узлов:"));
    EXPECT_EQ(Parts(*form).placeNodeLabel->text(), QStringLiteral("Расположение точки №"));
    EXPECT_EQ(Parts(*form).connectionTableLabel->text(),
              QStringLiteral("Таблица связей между узлами:"));
    EXPECT_TRUE(Parts(*form).finishPlacementButton->HasGlyph());
    EXPECT_TRUE(Texts(true).empty());
}

TEST_F(MainWindowTest, IsCentredOnTheDesktop) {
    ExpectFrameCentredOnTheDesktop(*form);
}

// Halves are cut toward zero on both sides of it: (1080 - 339) / 2 = 370.5 gives 370, and (600 -
// 701) / 2 = -50.5 gives -50, where rounding down would give -51. A window taller than the screen
// therefore gets a negative top.
TEST(CentredTopLeftTest, TruncatesTowardZero) {
    EXPECT_EQ(CentredTopLeft(QSize(1920, 1080), QSize(766, 339)), QPoint(577, 370));
    EXPECT_EQ(CentredTopLeft(QSize(800, 600), QSize(700, 701)), QPoint(50, -50));
}

TEST_F(MainWindowTest, LaysItselfOutForEveryNodeCount) {
    struct Row {
        int n, side, boardPanelLeft, buttonTop, buttonWidth, settingsPanelHeight, clientW, clientH;
    };
    // The rows follow from the table's side, 23 * (n + 1) + 4. The button's top is side + 146 and
    // its width is the side, but at least 120. The board panel's left is side + 36, at least 280,
    // and the height is side + 207, at least 420. For n = 10 the side is 257, which gives 403,
    // 257, 293 and 464, and a width of 293 + 420 = 713.
    static const Row rows[] = {
        {2, 73, 280, 219, 120, 420, 700, 420},   {3, 96, 280, 242, 120, 420, 700, 420},
        {4, 119, 280, 265, 120, 420, 700, 420},  {5, 142, 280, 288, 142, 420, 700, 420},
        {6, 165, 280, 311, 165, 420, 700, 420},  {7, 188, 280, 334, 188, 420, 700, 420},
        {8, 211, 280, 357, 211, 420, 700, 420},  {9, 234, 280, 380, 234, 441, 700, 441},
        {10, 257, 293, 403, 257, 464, 713, 464}, {11, 280, 316, 426, 280, 487, 736, 487},
        {12, 303, 339, 449, 303, 510, 759, 510}, {13, 326, 362, 472, 326, 533, 782, 533},
        {14, 349, 385, 495, 349, 556, 805, 556}, {15, 372, 408, 518, 372, 579, 828, 579},
    };
    // Going up and down again: the window shrinks back as well as it grows.
    std::vector<Row> sequence(std::begin(rows), std::end(rows));
    // The reversed rows begin with 15 again, so the sequence also sets a count that is already in
    // force, which must leave the layout as it is.
    sequence.insert(sequence.end(), std::rbegin(rows), std::rend(rows));
    // Taken once before the loop: resizing may move only the right and bottom edges, however many
    // steps have gone before.
    const QPoint topLeft = form->pos();
    for (const Row& row : sequence) {
        SCOPED_TRACE(row.n);
        Parts(*form).nodeCountEdit->SetValue(row.n);
        EXPECT_EQ(Parts(*form).connectionTable->ColCount(), row.n + 1);
        EXPECT_EQ(Parts(*form).connectionTable->RowCount(), row.n + 1);
        EXPECT_EQ(Parts(*form).connectionTable->geometry(), QRect(16, 136, row.side, row.side));
        EXPECT_EQ(Parts(*form).boardPanel->geometry(), QRect(row.boardPanelLeft, 0, 420, 420));
        EXPECT_EQ(Parts(*form).settingsPanel->geometry(),
                  QRect(0, 0, row.boardPanelLeft, row.settingsPanelHeight));
        EXPECT_EQ(Parts(*form).routeButton->geometry(),
                  QRect(16, row.buttonTop, row.buttonWidth, 41));
        EXPECT_EQ(form->size(), QSize(row.clientW, row.clientH));
        EXPECT_EQ(Parts(*form).placeNodeEdit->MaxValue(), row.n);
        EXPECT_EQ(form->pos(), topLeft);
    }
}

// Lowering the maximum does not pull down a value already held, so code that reads PlaceIndex
// can't take it to be at most NodeCount. The count has to go to 5 first, because the place edit's
// maximum follows it and starts at 3.
TEST_F(MainWindowTest, LoweringNodeCountKeepsPlaceIndexAboveIt) {
    Parts(*form).nodeCountEdit->SetValue(5);
    Parts(*form).placeNodeEdit->SetValue(5);
    Parts(*form).nodeCountEdit->SetValue(3);
    EXPECT_EQ(Parts(*form).placeNodeEdit->MaxValue(), 3);
    EXPECT_EQ(form->PlaceIndex(), 5);
}

TEST_F(MainWindowTest, SpinEditsKeepTheirLimits) {
    struct Case {
        SpinEdit* edit;
        int min, max;
    };
    // placeNodeEdit first: its maximum follows the node count.
    const Case cases[] = {{Parts(*form).placeNodeEdit, 1, 3},
                          {Parts(*form).boardWidthEdit, 2, 15},
                          {Parts(*form).boardHeightEdit, 2, 15},
                          {Parts(*form).nodeCountEdit, 2, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit->objectName().toStdString() + std::to_string(c.max));
        EXPECT_EQ(c.edit->MinValue(), c.min);
        EXPECT_EQ(c.edit->MaxValue(), c.max);
        c.edit->setFocus();
        // Twenty presses are more than the widest range needs (2 to 15 is 13 steps), so the last
        // ones push against the limit.
        for (int i = 0; i < 20; ++i) {
            QTest::keyClick(c.edit, Qt::Key_Up);
        }
        EXPECT_EQ(c.edit->Value(), c.max);
        for (int i = 0; i < 20; ++i) {
            QTest::keyClick(c.edit, Qt::Key_Down);
        }
        EXPECT_EQ(c.edit->Value(), c.min);
        // A number beyond the limits never becomes the value.
        c.edit->selectAll();
        // Only the range is checked, not an exact value: after the first "9" the number is still
        // allowed where the maximum is 15, but already too large where it is 3.
        QTest::keyClicks(c.edit, QStringLiteral("99"));
        EXPECT_LE(c.edit->Value(), c.max);
        EXPECT_GE(c.edit->Value(), c.min);
        c.edit->selectAll();
        QTest::keyClicks(c.edit, QStringLiteral("0"));
        EXPECT_GE(c.edit->Value(), c.min);
    }
    EXPECT_TRUE(Texts(true).empty());
}

// A board size and the pitch expected for it, 400 / (max(w, h) + 1) in whole numbers: 2 x 2 gives
// 400 / 3 = 133, and 15 x 2 gives 25 because the longer side decides.
struct GridCase {
    int w, h, pitch;
};

class GridLinesTest : public WindowFixture, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridLinesTest, DrawsEveryLineWithItsOverhang) {
    const GridCase c = GetParam();
    Parts(*form).boardWidthEdit->SetValue(c.w);
    Parts(*form).boardHeightEdit->SetValue(c.h);
    // Every position below is worked out from the pitch, so a wrong one stops the test here
    // instead of failing at each pixel.
    ASSERT_EQ(form->CellPitch(), c.pitch);
    const QImage& grid = Parts(*form).gridLayer->Picture();
    ASSERT_EQ(grid.size(), QSize(400, 400));
    const int p = c.pitch;
    for (int k = 1; k <= c.w; ++k) {
        SCOPED_TRACE(k);
        const int x = k * p;
        // A vertical line runs from 3 pixels above the first row to 2 below the last. On the 3 x 3
        // board that is y = 97 to 302, with 96 and 303 left blank.
        EXPECT_EQ(PixelAt(grid, x, p - 3), GridColour);           // first pixel
        EXPECT_EQ(PixelAt(grid, x, c.h * p + 2), GridColour);     // last pixel
        EXPECT_EQ(PixelAt(grid, x, p - 4), PaperColour);          // before it
        EXPECT_EQ(PixelAt(grid, x, c.h * p + 3), PaperColour);    // the end point is left out
        EXPECT_EQ(PixelAt(grid, x + 1, p + p / 2), PaperColour);  // one pixel wide
    }
    // Horizontal lines have the same overhang, but their length comes from the width: on 15 x 2
    // they run from x = 22 to 377.
    for (int k = 1; k <= c.h; ++k) {
        SCOPED_TRACE(k);
        const int y = k * p;
        EXPECT_EQ(PixelAt(grid, p - 3, y), GridColour);
        EXPECT_EQ(PixelAt(grid, c.w * p + 2, y), GridColour);
        EXPECT_EQ(PixelAt(grid, p - 4, y), PaperColour);
        EXPECT_EQ(PixelAt(grid, c.w * p + 3, y), PaperColour);
    }
    // Between the lines and below a short board the layer stays white.
    EXPECT_EQ(PixelAt(grid, p + p / 2, p + p / 2), PaperColour);
    // Even the tallest board ends its lines at 15 * 25 + 2 = 377, so row 399 is free for every
    // case. At pitch 25 or 100, x = 200 is a multiple of the pitch, where a line drawn too long
    // would show.
    EXPECT_EQ(PixelAt(grid, 200, 399), PaperColour);
    if (c.h == 2 && c.w == 15) {
        // The same end worked out by hand, apart from the loop's formula: 2 * 25 + 2 = 52.
        EXPECT_EQ(PixelAt(grid, 25, 52), GridColour);
        EXPECT_EQ(PixelAt(grid, 25, 53), PaperColour);
    }
    // The upper layers are blank after a size change.
    for (ImageLayer* layer : {Parts(*form).schemeLayer, Parts(*form).cursorLayer}) {
        const QImage& picture = layer->Picture();
        EXPECT_EQ(picture.size(), QSize(400, 400));
        // On the 3 x 3 and 15 x 15 boards this point is a crossing of the grid, so a grid drawn on
        // the wrong layer would be caught.
        EXPECT_EQ(PixelAt(picture, 200, 200), PaperColour);
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, GridLinesTest,
                         ::testing::Values(GridCase{3, 3, 100}, GridCase{15, 15, 25},
                                           GridCase{2, 2, 133}, GridCase{15, 2, 25},
                                           GridCase{2, 15, 25}),
                         [](const ::testing::TestParamInfo<GridCase>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique within the suite, hence "15x2" and a different size for
                             // each case.
                             return std::to_string(info.param.w) + "x" +
                                    std::to_string(info.param.h);
                         });

TEST_F(MainWindowTest, UpperLayersLetTheGridShowThrough) {
    // Nothing drawn on the scheme and cursor layers: the panel shows the grid.
    const QImage shot = Parts(*form).boardPanel->grab().toImage();
    // The layers sit 10 pixels inside the panel, so 10 is added to each layer position. On the
    // starting board x = 100 is the first vertical line, and (150, 150) lies in the middle of a
    // cell.
    EXPECT_EQ(PixelAt(shot, 10 + 100, 10 + 150), GridColour);
    EXPECT_EQ(PixelAt(shot, 10 + 150, 10 + 150), PaperColour);
}

class MissingGlyphTest : public WindowFixture {
    // The picture has to be gone before the window is made, since the test only reads what was
    // reported by the time its body starts.
    void PrepareWorkDir() override {
        ASSERT_TRUE(QFile::remove(WorkPath(QStringLiteral("Img/Apply.bmp"))));
    }
};

TEST_F(MissingGlyphTest, ReportsTheFileAndStaysAtItsDesignPlace) {
    const std::vector<QString> errors = Texts(true);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Img/Apply.bmp"))) << errors[0].toStdString();
    EXPECT_FALSE(Parts(*form).finishPlacementButton->HasGlyph());
    // A fixed position, unlike the one in IsCentredOnTheDesktop, which depends on the screen.
    EXPECT_EQ(form->pos(), QPoint(228, 154));
    // Everything before the glyph was done: the grid and the layout stand.
    EXPECT_EQ(form->CellPitch(), 100);
    EXPECT_EQ(form->size(), QSize(700, 420));
}

class SnapshotFolderMissingTest : public WindowFixture {};

TEST_F(SnapshotFolderMissingTest, AnErrorInAHandlerIsShownAndTheProgramGoesOn) {
    // The folder goes only after the window has started, so the start itself succeeds and the run
    // is the first to need it, for its start picture.
    ASSERT_TRUE(QDir(WorkPath(QStringLiteral("Img"))).removeRecursively());
    PressRoute();
    const std::vector<QString> errors = Texts(true);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Img/Image_Start.bmp")));
    // A run that breaks off must also clear the routing state, not just report the error.
    EXPECT_FALSE(form->IsRouting());
    // The window still answers.
    Parts(*form).nodeCountEdit->SetValue(4);
    // Four nodes and the heading column.
    EXPECT_EQ(Parts(*form).connectionTable->ColCount(), 5);
}

TEST_F(MainWindowTest, ClosingTheWindowEndsTheProgram) {
    form->close();
    // Exactly one request: closing must neither miss it nor send it twice.
    EXPECT_EQ(exitRequests, 1);
}

}  // namespace
}  // namespace wt::testing
