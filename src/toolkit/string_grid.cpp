#include "toolkit/string_grid.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>

#include "toolkit/application.h"

namespace wt {

// The cell editor: a frameless line edit whose every change by the user, and whose closing,
// reach the table as the user's edits of the cell.
class StringGridDelegate : public QStyledItemDelegate {
public:
    explicit StringGridDelegate(StringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                          const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        const int column = index.column();
        const int row = index.row();
        grid_->editor_ = editor;
        grid_->editorColumn_ = column;
        grid_->editorRow_ = row;
        StringGrid* grid = grid_;
        QObject::connect(
            editor, &QLineEdit::textEdited, grid,
            [grid, column, row](const QString& text) { grid->UserEdited(column, row, text); });
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* lineEdit = qobject_cast<QLineEdit*>(editor);
        if (lineEdit == nullptr || grid_->writing_) {
            return;
        }
        const QString text = grid_->Cell(index.column(), index.row());
        if (lineEdit->text() != text) {
            lineEdit->setText(text);
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel* /*model*/,
                      const QModelIndex& index) const override {
        if (auto* lineEdit = qobject_cast<QLineEdit*>(editor)) {
            grid_->UserEdited(index.column(), index.row(), lineEdit->text());
        }
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        if (grid_->editor_ == editor) {
            grid_->editor_ = nullptr;
            grid_->editorColumn_ = -1;
            grid_->editorRow_ = -1;
        }
        QStyledItemDelegate::destroyEditor(editor, index);
    }

private:
    StringGrid* grid_;
};

StringGrid::StringGrid(QWidget* parent) : QTableWidget(parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setCornerButtonEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A sunken frame of two pixels on every side.
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setShowGrid(true);
    setWordWrap(false);
    // Tab leaves the table for the next control instead of moving between cells.
    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Typing into a selected cell opens its editor with the text selected, so the key replaces
    // the text.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setItemDelegate(new StringGridDelegate(this));
    SetCellSize(22);
}

QString StringGrid::Cell(int column, int row) const {
    const auto found = store_.find({column, row});
    return found == store_.end() ? QString() : found->second;
}

void StringGrid::SetCell(int column, int row, const QString& text) {
    store_[{column, row}] = text;
    ShowCell(column, row);
    if (column == editorColumn_ && row == editorRow_) {
        SyncEditor();
    }
}

void StringGrid::SetColCount(int count) {
    setColumnCount(count);
    RefreshItems();
}

void StringGrid::SetRowCount(int count) {
    setRowCount(count);
    RefreshItems();
}

void StringGrid::SetCellSize(int side) {
    // Each section holds the cell and the grid line on its right or bottom.
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setMinimumSectionSize(1);
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setDefaultSectionSize(side + 1);
        for (int i = 0; i < header->count(); ++i) {
            header->resizeSection(i, side + 1);
        }
    }
}

QString StringGrid::EditorText() const {
    return editor_ ? editor_->text() : QString();
}

void StringGrid::UserEdited(int column, int row, const QString& text) {
    // The cell holds the text before the handler sees it; the editor shows it already.
    store_[{column, row}] = text;
    ShowCell(column, row);
    // The handler's writes to this cell (SetCell) reach the open editor as they are made, so it
    // shows the cell's text as the handler leaves it.
    emit CellEdited(column, row, text);
}

void StringGrid::ShowCell(int column, int row) {
    if (column < 0 || row < 0 || column >= columnCount() || row >= rowCount()) {
        return;
    }
    const QString text = Cell(column, row);
    const QScopedValueRollback<bool> writing(writing_, true);
    QTableWidgetItem* cell = item(row, column);
    if (cell == nullptr) {
        cell = new QTableWidgetItem(text);
        if (column == 0 || row == 0) {
            cell->setFlags(Qt::ItemIsEnabled);
            cell->setBackground(palette().brush(QPalette::Button));
        } else {
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        }
        setItem(row, column, cell);
    } else if (cell->text() != text) {
        cell->setText(text);
    }
}

void StringGrid::RefreshItems() {
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            ShowCell(column, row);
        }
    }
}

void StringGrid::SyncEditor() {
    if (!editor_) {
        return;
    }
    const QString text = Cell(editorColumn_, editorRow_);
    if (editor_->text() != text) {
        editor_->setText(text);
    }
}

}  // namespace wt
