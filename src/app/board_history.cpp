#include "app/board_history.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QUndoCommand>
#include <algorithm>
#include <array>
#include <utility>

#include "app/main_window.h"
#include "app/shortcut_keys.h"
#include "editor/connection_table.h"

namespace wt {

namespace {

bool IsUndoKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers =
        key.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    return (key.key() == Qt::Key_Z && (modifiers == Qt::ControlModifier ||
                                       modifiers == (Qt::ControlModifier | Qt::ShiftModifier))) ||
           (key.key() == Qt::Key_Y && modifiers == Qt::ControlModifier);
}

}  // namespace

// Qt's undo stack merges commands of one id; -1 merges nothing.
int MergeKey(BoardHistory::Merge merge) {
    return merge == BoardHistory::Merge::None ? -1 : static_cast<int>(merge);
}

// One edit: the board's values before and after it. The first redo comes as the edit is pushed,
// when the window already shows it.
class BoardEditCommand : public QUndoCommand {
public:
    BoardEditCommand(BoardHistory& history, const QString& name, BoardHistory::Merge merge,
                     BoardHistory::Stored before, BoardHistory::Stored after)
        : QUndoCommand(name),
          history_(history),
          before_(std::move(before)),
          after_(std::move(after)),
          mergeKey_(MergeKey(merge)) {}

    void undo() override { history_.PutBackStored(before_, before_.file != after_.file); }
    void redo() override {
        if (std::exchange(done_, false)) {
            return;
        }
        history_.PutBackStored(after_, before_.file != after_.file);
    }
    int id() const override { return mergeKey_; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const BoardEditCommand*>(other);
        if (next->mergeKey_ != mergeKey_ || next->before_.file != after_.file) {
            return false;
        }
        after_ = next->after_;
        // Stepped up and back down again: no edit is left.
        setObsolete(after_ == before_);
        return true;
    }

private:
    BoardHistory& history_;
    BoardHistory::Stored before_;
    BoardHistory::Stored after_;
    int mergeKey_;
    bool done_ = true;
};

BoardSnapshot SnapshotOf(const MainWindow& mainWindow) {
    const BoardModel& board = mainWindow.Board;
    BoardSnapshot s;
    s.width = board.Width;
    s.height = board.Height;
    s.nodeCount = board.NodeCount;
    s.placeIndex = board.PlaceIndex;
    s.nodes = board.Nodes;
    s.placementDone = board.PlacementDone;
    for (const std::string& cell : board.Cells) {
        s.cells += cell;
        s.cells += '\0';
    }
    s.controls = mainWindow.StatesNow();
    return s;
}

void PutBack(MainWindow& mainWindow, const BoardSnapshot& s) {
    // The model first; the controls then show it.
    BoardModel& board = mainWindow.Board;
    board.Width = s.width;
    board.Height = s.height;
    board.NodeCount = s.nodeCount;
    board.PlaceIndex = s.placeIndex;
    board.Nodes = s.nodes;
    board.PlacementDone = s.placementDone;
    size_t at = 0;
    for (std::string& cell : board.Cells) {
        const size_t end = std::min(s.cells.find('\0', at), s.cells.size());
        cell.assign(s.cells, at, end - at);
        at = std::min(end + 1, s.cells.size());
    }
    board.ApplyPitchRule(s.width, s.height);
    mainWindow.ShowModel(s.controls);
    // The pictures, drawn from the values as opening the board draws them: whatever a run or a
    // double click left on the layers is gone.
    mainWindow.RedrawGridForBoardSize();
    mainWindow.Board.CursorCell = GridPoint{};
    if (s.placementDone == 1) {
        mainWindow.ShowPlacementFinished();
        mainWindow.ApplyStates(s.controls);
    }
    mainWindow.RedrawSchematic();
}

QString PlaceNodeEdit(int node) {
    return QCoreApplication::translate("BoardHistory", "размещение узла %1").arg(node);
}

QString FinishPlacementEdit() {
    return QCoreApplication::translate("BoardHistory", "завершение расположения узлов");
}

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

BoardHistory::BoardHistory(MainWindow& mainWindow) : QObject(&mainWindow), mainWindow_(mainWindow) {
    stack_.setUndoLimit(UndoLimit);
    BoardMenu& menu = *mainWindow.ContextMenu;
    UndoAction = menu.AddAction(UndoText(), KeySequence(UndoKeys), BoardMenu::DuringRun::Enabled,
                                [this] { Undo(); });
    RedoAction = menu.AddAction(RedoText(), KeySequence(RedoKeys), BoardMenu::DuringRun::Enabled,
                                [this] { Redo(); });
    RedoAction->setShortcuts(KeySequences(RedoKeys));
    connect(&stack_, &QUndoStack::indexChanged, this, [this] {
        UpdateActions();
        mainWindow_.UpdateTitle();
    });
    connect(&stack_, &QUndoStack::cleanChanged, this, [this] { UpdateActions(); });
    connect(&menu, &BoardMenu::RunningChanged, this, [this] { UpdateActions(); });
    UpdateActions();
    for (SpinEdit* edit : mainWindow.ValueEdits()) {
        edit->installEventFilter(this);
        connect(edit->findChild<QLineEdit*>(), &QLineEdit::textEdited, this,
                [this, edit = static_cast<QObject*>(edit)] { typedInto_ = edit; });
    }
}

BoardHistory::~BoardHistory() {
    // The stack tells of its last change while it goes, when the window is half taken down.
    stack_.blockSignals(true);
}

void BoardHistory::Record(const QString& name, const std::function<void()>& change, Merge merge) {
    if (depth_ > 0) {
        change();
        return;
    }
    // The model still holds the values before the edit, whatever the controls show already.
    BoardSnapshot before = SnapshotOf(mainWindow_);
    const QString fileBefore = mainWindow_.FileTie.Path();
    struct Depth {
        int& depth;
        ~Depth() { --depth; }
    } depth{++depth_};
    change();
    const BoardSnapshot after = SnapshotOf(mainWindow_);
    const QString fileAfter = mainWindow_.FileTie.Path();
    if (after == before && fileAfter == fileBefore) {
        return;
    }
    stack_.push(new BoardEditCommand(*this, name, merge, Stored{std::move(before), fileBefore},
                                     Stored{after, fileAfter}));
    mainWindow_.BoardChanged();
}

void BoardHistory::PutBackStored(const Stored& stored, bool tieFile) {
    PutBack(mainWindow_, stored.values);
    if (tieFile) {
        mainWindow_.FileTie.TieAgain(stored.file);
    }
    mainWindow_.UpdateTitle();
    mainWindow_.BoardChanged();
}

void BoardHistory::Undo() {
    if (!mainWindow_.IsRouting() && stack_.canUndo()) {
        stack_.undo();
    }
}

void BoardHistory::Redo() {
    if (!mainWindow_.IsRouting() && stack_.canRedo()) {
        stack_.redo();
    }
}

void BoardHistory::UpdateActions() {
    const bool running = mainWindow_.IsRouting();
    const auto name = [](const QString& verb, const QString& edit) {
        return edit.isEmpty() ? verb : verb + QLatin1Char(' ') + edit;
    };
    UndoAction->setText(name(UndoText(), stack_.undoText()));
    RedoAction->setText(name(RedoText(), stack_.redoText()));
    UndoAction->setEnabled(!running && stack_.canUndo());
    RedoAction->setEnabled(!running && stack_.canRedo());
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
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && typed) {
                typedInto_ = nullptr;
            }
            break;
        }
        case QEvent::ShortcutOverride:
            // A spin edit takes the undo keys for its text; the window has them unless the user
            // is typing into it.
            if (!typed && IsUndoKey(*static_cast<QKeyEvent*>(event))) {
                return true;
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void InstallBoardHistory(MainWindow& mainWindow) {
    mainWindow.History = new BoardHistory(mainWindow);
}

}  // namespace wt
