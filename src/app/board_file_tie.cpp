/*
 * Contents are stored by absolute path and outlive a change of tie, so going back to an earlier
 * file needs only its path.
 */
#include "app/board_file_tie.h"

#include <QFileInfo>

namespace wt {

QString BoardFileTie::Key(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}

QString BoardFileTie::FileName() const {
    return path_.isEmpty() ? QString() : QFileInfo(path_).fileName();
}

void BoardFileTie::Tie(const QString& path, const BoardDocument& held) {
    path_ = path;
    held_[Key(path)] = held;
}

void BoardFileTie::TieAgain(const QString& path) {
    path_ = path;
}

bool BoardFileTie::Modified(const BoardDocument& shown) const {
    if (path_.isEmpty()) {
        return false;
    }
    const auto held = held_.find(Key(path_));
    // A tied path with no stored contents counts as modified.
    return held == held_.end() || !(held->second == shown);
}

}  // namespace wt
