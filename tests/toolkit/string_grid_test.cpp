// The string grid: its own store of cell texts, fixed first row and column, and the reports of
// the user's edits through the cell editor.

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <tuple>
#include <vector>

#include "toolkit/string_grid.h"

namespace {

using Report = std::tuple<int, int, QString>;

// A 4 x 4 connection table as the program fills it: node numbers in the fixed cells, "0" in the
// others, and a handler that brings each edited cell to "0" or "1" and copies it to its mirror.
class StringGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid_ = std::make_unique<wt::StringGrid>();
        grid_->SetColCount(4);
        grid_->SetRowCount(4);
        grid_->SetCellSize(22);
        for (int n = 1; n <= 16; ++n) {
            grid_->SetCell(n, 0, QString::number(n));
            grid_->SetCell(0, n, QString::number(n));
        }
        for (int i = 1; i <= 16; ++i) {
            for (int j = 1; j <= 16; ++j) {
                grid_->SetCell(i, j, QStringLiteral("0"));
            }
        }
        QObject::connect(grid_.get(), &wt::StringGrid::CellEdited,
                         [this](int column, int row, const QString& text) {
                             reports_.emplace_back(column, row, text);
                             heldWhenReported_.push_back(grid_->Cell(column, row));
                             if (column == row) {
                                 grid_->SetCell(column, row, QStringLiteral("0"));
                             }
                             const QString cell = grid_->Cell(column, row);
                             const bool wanted = !cell.isEmpty() && cell != QStringLiteral("0");
                             grid_->SetCell(column, row,
                                            wanted ? QStringLiteral("1") : QStringLiteral("0"));
                             grid_->SetCell(row, column, grid_->Cell(column, row));
                         });
        grid_->resize(96, 96);
        grid_->show();
        grid_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(grid_.get()));
    }

    // Selects a cell and gives the table the focus.
    void Select(int column, int row) {
        grid_->setFocus();
        grid_->setCurrentCell(row, column);
    }

    QLineEdit* Editor() const { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

    QString Shown(int column, int row) const {
        const QTableWidgetItem* item = grid_->item(row, column);
        return item == nullptr ? QStringLiteral("<none>") : item->text();
    }

    std::unique_ptr<wt::StringGrid> grid_;
    std::vector<Report> reports_;
    std::vector<QString> heldWhenReported_;
};

TEST_F(StringGridTest, CellsBeyondTheSizeKeepTheirTextsAndShowThemAgain) {
    grid_->SetCell(3, 1, QStringLiteral("1"));
    grid_->SetColCount(3);
    grid_->SetRowCount(3);
    EXPECT_EQ(grid_->ColCount(), 3);
    EXPECT_EQ(grid_->item(1, 3), nullptr);
    EXPECT_EQ(grid_->Cell(3, 1), QStringLiteral("1"));
    grid_->SetCell(3, 2, QStringLiteral("1"));  // written while hidden

    grid_->SetColCount(5);
    grid_->SetRowCount(5);
    EXPECT_EQ(Shown(3, 1), QStringLiteral("1"));
    EXPECT_EQ(Shown(3, 2), QStringLiteral("1"));
    EXPECT_EQ(Shown(4, 0), QStringLiteral("4"));
    EXPECT_EQ(Shown(0, 4), QStringLiteral("4"));
    EXPECT_EQ(Shown(4, 4), QStringLiteral("0"));
    EXPECT_TRUE(reports_.empty());
}

TEST_F(StringGridTest, FixedFirstRowAndColumnAreNeitherSelectableNorEditable) {
    for (const auto& [column, row] : {std::pair{0, 0}, {2, 0}, {0, 3}}) {
        const Qt::ItemFlags flags = grid_->item(row, column)->flags();
        EXPECT_FALSE(flags & Qt::ItemIsSelectable) << column << "," << row;
        EXPECT_FALSE(flags & Qt::ItemIsEditable) << column << "," << row;
    }
    EXPECT_TRUE(grid_->item(2, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(grid_->item(2, 1)->flags() & Qt::ItemIsSelectable);

    Select(1, 1);
    grid_->setCurrentCell(0, 2);
    QTest::keyClick(grid_.get(), Qt::Key_1);
    EXPECT_EQ(grid_->EditorText(), QString());
    EXPECT_EQ(grid_->Cell(2, 0), QStringLiteral("2"));
    EXPECT_TRUE(reports_.empty());
}

TEST_F(StringGridTest, CellsAre22PixelsWithAGridLineAndNoHeadersOrScrollBars) {
    EXPECT_FALSE(grid_->horizontalHeader()->isVisible());
    EXPECT_FALSE(grid_->verticalHeader()->isVisible());
    EXPECT_EQ(grid_->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(grid_->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    grid_->SetColCount(16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(grid_->columnWidth(i), 23) << i;
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(grid_->rowHeight(i), 23) << i;
    }
    // Four cells and a two-pixel frame on each side fill 96 pixels.
    EXPECT_EQ(grid_->frameWidth(), 2);
}

TEST_F(StringGridTest, EveryKeystrokeInTheEditorAndItsClosingAreReported) {
    Select(2, 3);
    QTest::keyClick(grid_.get(), Qt::Key_5);
    QLineEdit* editor = Editor();
    ASSERT_NE(editor, nullptr);
    // "5" replaced "0", was reported, and the handler's "1" shows in the editor and the mirror.
    EXPECT_EQ(reports_, (std::vector<Report>{{2, 3, QStringLiteral("5")}}));
    EXPECT_EQ(heldWhenReported_, std::vector<QString>{QStringLiteral("5")});
    EXPECT_EQ(grid_->EditorText(), QStringLiteral("1"));
    EXPECT_EQ(editor->text(), QStringLiteral("1"));
    EXPECT_EQ(Shown(3, 2), QStringLiteral("1"));

    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(reports_.size(), 2u);
    EXPECT_EQ(reports_.back(), Report(2, 3, QString()));
    EXPECT_EQ(editor->text(), QStringLiteral("0"));
    EXPECT_EQ(grid_->Cell(3, 2), QStringLiteral("0"));

    // A key that leaves the text as it was is no change.
    editor->setCursorPosition(0);
    QTest::keyClick(editor, Qt::Key_Left);
    EXPECT_EQ(reports_.size(), 2u);

    // The editor closes once the key has been handled, from the event queue.
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid_->EditorText(), QString());
    EXPECT_EQ(reports_.size(), 3u);
    EXPECT_EQ(reports_.back(), Report(2, 3, QStringLiteral("0")));
}

TEST_F(StringGridTest, DiagonalCellStaysZero) {
    Select(2, 2);
    QTest::keyClick(grid_.get(), Qt::Key_1);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->text(), QStringLiteral("0"));
    EXPECT_EQ(grid_->Cell(2, 2), QStringLiteral("0"));
}

TEST_F(StringGridTest, ProgramWritesAreNeverReportedAndReachAnOpenEditor) {
    Select(1, 2);
    QTest::keyClick(grid_.get(), Qt::Key_1);
    ASSERT_NE(Editor(), nullptr);
    reports_.clear();

    grid_->SetCell(1, 2, QStringLiteral("0"));
    EXPECT_EQ(Editor()->text(), QStringLiteral("0"));
    grid_->SetCell(3, 3, QStringLiteral("1"));  // another cell: the editor keeps its text
    EXPECT_EQ(Editor()->text(), QStringLiteral("0"));
    EXPECT_EQ(Shown(3, 3), QStringLiteral("1"));
    EXPECT_TRUE(reports_.empty());

    // Typed text that the handler leaves as it is stays in the editor.
    QObject::disconnect(grid_.get(), &wt::StringGrid::CellEdited, nullptr, nullptr);
    QObject::connect(grid_.get(), &wt::StringGrid::CellEdited,
                     [this](int column, int row, const QString& text) {
                         reports_.emplace_back(column, row, text);
                     });
    QTest::keyClick(Editor(), Qt::Key_A);
    QTest::sendKeyEvent(QTest::Click, Editor(), Qt::Key_unknown, QStringLiteral("ж"),
                        Qt::NoModifier);
    EXPECT_EQ(Editor()->text(), QStringLiteral("0aж"));
    EXPECT_EQ(grid_->Cell(1, 2), QStringLiteral("0aж"));
    EXPECT_EQ(reports_.size(), 2u);
}

}  // namespace
