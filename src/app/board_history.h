#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QUndoStack>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/board_edits.h"
#include "core/board_model.h"

class QAction;
class QEvent;

namespace wt {

class BoardMenu;
class SpinEdit;
class Workbench;

// How the undo and redo entries name the edits ("Отменить размещение узла 3").
QString PlaceNodeEdit(int node);
QString FinishPlacementEdit();
QString TableCellEdit(int column, int row);
QString BoardSizeEdit();
QString NodeCountEdit();
QString OpenBoardEdit(const QString& fileName);
QString PlaceAgainEdit();
QString LayersAndPenaltiesEdit();
QString NodeLayerEdit(int node);
QString CrossingStrokeEdit();

inline QString UndoText() {
    return QCoreApplication::translate("BoardHistory", "Отменить");
}
inline QString RedoText() {
    return QCoreApplication::translate("BoardHistory", "Повторить");
}

// The window's edits on Qt's undo stack, and the entries "Отменить …" and "Повторить …" of the
// board menu (Ctrl+Z; Ctrl+Shift+Z and Ctrl+Y), which name the edit. Each edit keeps the board's
// values before and after it; undo and redo put them back and draw the board from them. Steps of
// one spin edit that follow each other are one edit. The entries are
// greyed, and do nothing, while there is nothing to undo or redo and during a run; edits made
// during a run go on the stack all the same. While a spin edit is being typed into, its own undo
// has the keys; a table cell's editor keeps them while it is open.
class BoardHistory : public QObject {
    Q_OBJECT
public:
    // The entries go in `menu`; while the user types into one of `typedEdits`, its own undo has
    // the keys.
    BoardHistory(Workbench& bench, BoardMenu& menu, const std::vector<SpinEdit*>& typedEdits,
                 QObject* parent);

    // The workbench's edits (see BoardEdits).
    using Merge = BoardEdits::Merge;
    void Record(const QString& name, const std::function<void()>& change,
                Merge merge = Merge::None);
    void Undo();
    void Redo();
    QUndoStack& Stack();
    QAction* UndoAction = nullptr;
    QAction* RedoAction = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateActions();

    Workbench& bench_;
    // The spin edit the user is typing into, if any.
    QObject* typedInto_ = nullptr;
};

}  // namespace wt
