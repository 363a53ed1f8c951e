#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QTableWidget>
#include <functional>
#include <map>
#include <utility>

namespace wt {

// A table of text cells addressed by column and row, with a fixed (not editable, not
// selectable) first row and first column. The cell texts are kept in a store of the table's
// own, so that cells beyond the visible size keep their texts when the table shrinks and show
// them again when it grows.
class StringGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit StringGrid(QWidget* parent = nullptr);

    QString Cell(int column, int row) const;
    // A write from the program: shown at once (also in an open cell editor), never reported
    // through CellEdited.
    void SetCell(int column, int row, const QString& text);

    int ColCount() const { return columnCount(); }
    int RowCount() const { return rowCount(); }
    void SetColCount(int count);
    void SetRowCount(int count);
    // Width and height of every cell, in pixels, without the 1-pixel grid line.
    void SetCellSize(int side);

    // The user changed the text of a cell: after every keystroke that changes the text in the
    // cell editor, and once more when the editor closes. The cell already holds the text. Its
    // handlers catch their own errors (Guarded); afterwards an open editor shows the cell's text
    // as the handlers left it.
signals:
    void CellEdited(int column, int row, const QString& text);

public:
    // The text of the cell editor while one is open, else an empty string (for tests).
    QString EditorText() const;

private:
    friend class StringGridDelegate;
    void UserEdited(int column, int row, const QString& text);
    void ShowCell(int column, int row);
    void RefreshItems();
    // Shows the text of the edited cell in the open cell editor, if they differ.
    void SyncEditor();

    std::map<std::pair<int, int>, QString> store_;
    // Set while the table writes its own items, so that the model's change notices do not
    // reach the cell editor behind SyncEditor's back.
    bool writing_ = false;
    QPointer<QLineEdit> editor_;
    int editorColumn_ = -1;
    int editorRow_ = -1;
};

}  // namespace wt
