#pragma once

#include <QString>
#include <map>

#include "board_file/board_document.h"

namespace wt {

// The file a window's board is tied to once it was opened from a file or saved to one, and what
// each file tied in this session holds as the program last read or wrote it: the board has unsaved
// changes when it differs from what its file holds.
class BoardFileTie {
public:
    // The tied file's path; empty when the board was never opened from a file or saved to one.
    const QString& Path() const { return path_; }
    // The file's name without its folder; empty with no file.
    QString FileName() const;

    // The board was opened from the file or saved to it: the file holds `held`.
    void Tie(const QString& path, const BoardDocument& held);
    // Ties the board to a file it was tied to before (undoing an open), or to none.
    void TieAgain(const QString& path);

    // Whether the board shown differs from what its file holds; false with no file.
    bool Modified(const BoardDocument& shown) const;

private:
    static QString Key(const QString& path);

    QString path_;
    std::map<QString, BoardDocument> held_;
};

}  // namespace wt
