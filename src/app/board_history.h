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

#include "app/main_window.h"
#include "core/board_model.h"

class QAction;
class QEvent;

namespace wt {

class MainWindow;
class SpinEdit;

// Everything of the window's board that an edit may change, as plain values: the spin edits'
// values, steps and limit, the nodes, placement, every cell of the connection table (hidden ones
// included), and the cursor layer shown or hidden. The pictures are not kept: they are drawn from
// these values.
struct BoardSnapshot {
    int width = 0;
    int height = 0;
    int nodeCount = 0;
    int placeIndex = 0;
    NodeSlots nodes{};
    int32_t placementDone = 0;
    MainWindow::ControlStates controls;
    // The model's cells, column by column, headers included, each ended by a '\0': one block
    // instead of 289 strings.
    std::string cells;
    friend bool operator==(const BoardSnapshot&, const BoardSnapshot&) = default;
};

BoardSnapshot SnapshotOf(const MainWindow& mainWindow);
// Puts the window back as the snapshot shows it, laid out for its node count, without running a
// handler, and draws the board's layers from it as opening the board from a file draws them: the
// grid, the schematic, the cursor layer white (the pointer's marker comes with its next move) and
// no wave, number or highlight.
void PutBack(MainWindow& mainWindow, const BoardSnapshot& snapshot);

// How the undo and redo entries name the edits ("Отменить размещение узла 3").
QString PlaceNodeEdit(int node);
QString FinishPlacementEdit();
QString TableCellEdit(int column, int row);
QString BoardSizeEdit();
QString NodeCountEdit();
QString OpenBoardEdit(const QString& fileName);
QString PlaceAgainEdit();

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
    explicit BoardHistory(MainWindow& mainWindow);
    ~BoardHistory() override;

    // Runs `change` as one edit named `name`: what it changes can be undone in one step. Edits
    // made inside it are part of it; a change that changes nothing is no edit.
    // Steps of one spin edit in a row (`merge` BoardSize or NodeCount) are one edit; every other
    // edit (`merge` None) is one of its own, whatever its name says.
    enum class Merge { None, BoardSize, NodeCount };
    void Record(const QString& name, const std::function<void()>& change,
                Merge merge = Merge::None);

    void Undo();
    void Redo();

    QUndoStack& Stack() { return stack_; }
    QAction* UndoAction = nullptr;
    QAction* RedoAction = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class BoardEditCommand;
    struct Stored {
        BoardSnapshot values;
        QString file;
        friend bool operator==(const Stored&, const Stored&) = default;
    };

    void PutBackStored(const Stored& stored, bool tieFile);
    void UpdateActions();

    MainWindow& mainWindow_;
    QUndoStack stack_;
    int depth_ = 0;
    // The spin edit the user is typing into, if any.
    QObject* typedInto_ = nullptr;
};

// The edits the stack holds at most; older ones are forgotten.
inline constexpr int UndoLimit = 100;

void InstallBoardHistory(MainWindow& mainWindow);

}  // namespace wt
