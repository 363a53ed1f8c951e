/*
 * Names the board's edits and keeps the undo and redo entries in step with the stack owned by the
 * workbench's BoardEdits, to which recording, undoing and redoing are passed on. Signals of the
 * stack and of the workbench lead to UpdateActions, which sets the entries' texts and whether they
 * are enabled. An event filter on the spin edits decides whether the undo keys go to the edit's
 * text or to the window, by remembering in typedInto_ which edit was typed into last.
 */
#include "app/board_history.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <algorithm>
#include <utility>

#include "app/board_menu.h"
#include "app/shortcut_keys.h"
#include "app/workbench.h"
#include "toolkit/spin_edit.h"

namespace wt {

namespace {

// Modifiers outside the mask, such as the keypad's, do not matter. Alt is in the mask so that it
// spoils the match: Ctrl+Alt+Z is no undo key, while Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y are.
bool IsUndoKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers =
        key.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    return (key.key() == Qt::Key_Z && (modifiers == Qt::ControlModifier ||
                                       modifiers == (Qt::ControlModifier | Qt::ShiftModifier))) ||
           (key.key() == Qt::Key_Y && modifiers == Qt::ControlModifier);
}

}  // namespace

QString PlaceNodeEdit(int node) {
    return QCoreApplication::translate("BoardHistory", "размещение узла %1").arg(node);
}

QString FinishPlacementEdit() {
    return QCoreApplication::translate("BoardHistory", "завершение расположения узлов");
}

// The smaller number comes first, so cells (5, 2) and (2, 5) both give "изменение связи 2 — 5".
QString TableCellEdit(int column, int row) {
    return QCoreApplication::translate("BoardHistory", "изменение связи %1 — %2")
        .arg(std::min(column, row))
        .arg(std::max(column, row));
}

QString BoardSizeEdit() {
    return QCoreApplication::translate("BoardHistory", "изменение размера платы");
}

QString NodeCountEdit() {
    return QCoreApplication::translate("BoardHistory", "изменение количества узлов");
}

QString OpenBoardEdit(const QString& fileName) {
    return QCoreApplication::translate("BoardHistory", "открытие платы «%1»").arg(fileName);
}

QString PlaceAgainEdit() {
    return QCoreApplication::translate("BoardHistory", "расстановку узлов заново");
}

QString LayersAndPenaltiesEdit() {
    return QCoreApplication::translate("BoardHistory", "изменение слоёв и стоимости");
}

QString NodeLayerEdit(int node) {
    return QCoreApplication::translate("BoardHistory", "изменение слоя узла %1").arg(node);
}

QString CrossingStrokeEdit() {
    return QCoreApplication::translate("BoardHistory", "рисование препятствий и стоимости");
}

BoardHistory::BoardHistory(Workbench& bench, BoardMenu& menu,
                           const std::vector<SpinEdit*>& typedEdits, QObject* parent)
    : QObject(parent), bench_(bench) {
    // Enabled during a run as far as the menu is concerned: UpdateActions greys the entries
    // itself, since it must also ask the stack.
    UndoAction = menu.AddAction(UndoText(), KeySequence(UndoKeys), BoardMenu::DuringRun::Enabled,
                                [this] { Undo(); });
    RedoAction = menu.AddAction(RedoText(), KeySequence(RedoKeys), BoardMenu::DuringRun::Enabled,
                                [this] { Redo(); });
    // Replaces the single shortcut given above with the whole list, as redo answers to more than
    // one key.
    RedoAction->setShortcuts(KeySequences(RedoKeys));
    connect(&Stack(), &QUndoStack::indexChanged, this, [this] { UpdateActions(); });
    connect(&Stack(), &QUndoStack::cleanChanged, this, [this] { UpdateActions(); });
    connect(&bench, &Workbench::RunningChanged, this, [this] { UpdateActions(); });
    UpdateActions();
    for (SpinEdit* edit : typedEdits) {
        edit->installEventFilter(this);
        // The pointer is turned into a QObject* here, while the edit is whole, so that eventFilter
        // needs to compare addresses only.
        connect(edit, &SpinEdit::Typed, this,
                [this, edit = static_cast<QObject*>(edit)] { typedInto_ = edit; });
    }
}

// No stroke number is passed, so these edits carry stroke 0 and neighbours merge by kind, provided
// the tied file is the same.
void BoardHistory::Record(const QString& name, const std::function<void()>& change, Merge merge) {
    bench_.Edits().Record(name, change, merge);
}

void BoardHistory::Undo() {
    bench_.Edits().Undo();
}

void BoardHistory::Redo() {
    bench_.Edits().Redo();
}

QUndoStack& BoardHistory::Stack() {
    return bench_.Edits().Stack();
}

void BoardHistory::UpdateActions() {
    const bool running = bench_.Running();
    const auto name = [](const QString& verb, const QString& edit) {
        // With nothing to undo or redo the stack's text is empty and the verb stands alone,
        // without a trailing space.
        return edit.isEmpty() ? verb : verb + QLatin1Char(' ') + edit;
    };
    UndoAction->setText(name(UndoText(), Stack().undoText()));
    RedoAction->setText(name(RedoText(), Stack().redoText()));
    UndoAction->setEnabled(!running && Stack().canUndo());
    RedoAction->setEnabled(!running && Stack().canRedo());
}

bool BoardHistory::eventFilter(QObject* watched, QEvent* event) {
    // Only the spin edits are watched; they are told apart by address, as one may be on its way
    // out.
    const bool typed = typedInto_ != nullptr && watched == typedInto_;
    switch (event->type()) {
        case QEvent::FocusOut:
            if (typed) {
                typedInto_ = nullptr;
            }
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Enter ends the typing though the focus stays: Ctrl+Z pressed before it belongs to
            // the edit's text, pressed after it to the window.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && typed) {
                typedInto_ = nullptr;
            }
            break;
        }
        case QEvent::ShortcutOverride:
            // A spin edit takes the undo keys for its text; the window has them unless the user
            // is typing into it.
            if (!typed && IsUndoKey(*static_cast<QKeyEvent*>(event))) {
                // Stops the event before the edit can accept it; left unaccepted, the key goes on
                // to be matched as a shortcut.
                return true;
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace wt
