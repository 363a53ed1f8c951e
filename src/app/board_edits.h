#pragma once

#include <QString>
#include <QUndoStack>
#include <functional>

#include "core/board_model.h"

namespace wt {

class Workbench;

// The workbench's edits of the board on Qt's undo stack. Each edit keeps the board's values and
// its file before and after it; undo and redo hand them back to the workbench, whose views show the
// board whole. Undo and redo do nothing during a run; edits made during a run go on the stack all
// the same.
class BoardEdits {
public:
    explicit BoardEdits(Workbench& bench);
    ~BoardEdits();

    // Runs `change` as one edit named `name`: what it changes can be undone in one step. Edits
    // made inside it are part of it; a change that changes nothing is no edit.
    // Steps of one spin edit in a row (`merge` BoardSize or NodeCount) are one edit, and so are
    // the crossings of one stroke (`merge` CrossingStroke with the stroke's number from
    // NewStroke); every other edit (`merge` None) is one of its own, whatever its name says.
    enum class Merge { None, BoardSize, NodeCount, CrossingStroke };
    void Record(const QString& name, const std::function<void()>& change, Merge merge = Merge::None,
                int stroke = 0);
    // A number for the next stroke (one drag of walls, one key), unlike any given before.
    int NewStroke() { return ++lastStroke_; }

    void Undo();
    void Redo();

    QUndoStack& Stack() { return stack_; }

private:
    friend class BoardEditCommand;
    struct Stored {
        BoardModel values;
        QString file;
        friend bool operator==(const Stored&, const Stored&) = default;
    };
    void PutBack(const Stored& stored, bool tieFile);

    Workbench& bench_;
    QUndoStack stack_;
    int depth_ = 0;
    int lastStroke_ = 0;
};

// The edits the stack holds at most; older ones are forgotten.
inline constexpr int UndoLimit = 100;

}  // namespace wt
