#include "app/board_edits.h"

#include <QUndoCommand>
#include <utility>

#include "app/workbench.h"

namespace wt {

namespace {

// Qt's undo stack merges commands of one id; -1 merges nothing.
int MergeKey(BoardEdits::Merge merge) {
    return merge == BoardEdits::Merge::None ? -1 : static_cast<int>(merge);
}

}  // namespace

// One edit: the board's values before and after it. The first redo comes as the edit is pushed,
// when the board already holds it.
class BoardEditCommand : public QUndoCommand {
public:
    BoardEditCommand(BoardEdits& edits, const QString& name, BoardEdits::Merge merge, int stroke,
                     BoardEdits::Stored before, BoardEdits::Stored after)
        : QUndoCommand(name),
          edits_(edits),
          before_(std::move(before)),
          after_(std::move(after)),
          mergeKey_(MergeKey(merge)),
          stroke_(stroke) {}

    void undo() override { edits_.PutBack(before_, before_.file != after_.file); }
    void redo() override {
        if (std::exchange(done_, false)) {
            return;
        }
        edits_.PutBack(after_, before_.file != after_.file);
    }
    int id() const override { return mergeKey_; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const BoardEditCommand*>(other);
        if (next->mergeKey_ != mergeKey_ || next->stroke_ != stroke_ ||
            next->before_.file != after_.file) {
            return false;
        }
        after_ = next->after_;
        // Stepped up and back down again: no edit is left.
        setObsolete(after_ == before_);
        return true;
    }

private:
    BoardEdits& edits_;
    BoardEdits::Stored before_;
    BoardEdits::Stored after_;
    int mergeKey_;
    int stroke_;
    bool done_ = true;
};

BoardEdits::BoardEdits(Workbench& bench) : bench_(bench) {
    stack_.setUndoLimit(UndoLimit);
}

BoardEdits::~BoardEdits() {
    // The stack tells of its last change while it goes, when its views may be half taken down.
    stack_.blockSignals(true);
}

void BoardEdits::Record(const QString& name, const std::function<void()>& change, Merge merge,
                        int stroke) {
    if (depth_ > 0) {
        change();
        return;
    }
    // The model still holds the values before the edit, whatever the controls show already.
    BoardModel before = bench_.Board();
    const QString fileBefore = bench_.FileTie.Path();
    struct Depth {
        int& depth;
        ~Depth() { --depth; }
    } depth{++depth_};
    change();
    const BoardModel& after = bench_.Board();
    const QString fileAfter = bench_.FileTie.Path();
    if (after == before && fileAfter == fileBefore) {
        return;
    }
    stack_.push(new BoardEditCommand(*this, name, merge, stroke,
                                     Stored{std::move(before), fileBefore},
                                     Stored{after, fileAfter}));
    bench_.BoardEdited();
}

void BoardEdits::PutBack(const Stored& stored, bool tieFile) {
    bench_.ReplaceBoard(stored.values);
    if (tieFile) {
        bench_.FileTie.TieAgain(stored.file);
        bench_.TieChanged();
    }
    bench_.BoardEdited();
}

void BoardEdits::Undo() {
    if (!bench_.Running() && stack_.canUndo()) {
        stack_.undo();
    }
}

void BoardEdits::Redo() {
    if (!bench_.Running() && stack_.canRedo()) {
        stack_.redo();
    }
}

}  // namespace wt
