#pragma once

#include <QString>

#include "board_file/board_document.h"

namespace wt {

class Workbench;

// What the window shows of its board: board size and node count, the crossings of the nodes in
// use, every table cell that reads "1" among them, and whether placement was finished.
BoardDocument DocumentFromWindow(const Workbench& bench);

// Enters a (valid) board into the window as the user would have: the spin edits take the size
// and the count and their handlers lay the window out, the nodes go on their crossings (slots
// beyond the count are emptied), the table reads "1" for the pairs and "0" elsewhere, placement
// ends as the finishing button ends it (without its message) or goes on with the first node not
// placed, and the schematic is drawn.
void EnterDocumentIntoWindow(Workbench& bench, const BoardDocument& document);

// Enters a board read from the file into the window as one edit that can be undone, and ties the
// board to the file.
void EnterBoardFile(Workbench& bench, const QString& path, const BoardDocument& document);

// Reads the board file and enters it into the window (EnterBoardFile). A file that cannot be read
// is reported in an error box that names it, and the window stays exactly as it was. Nothing
// happens during a routing run. Returns whether the board was entered.
bool OpenBoardFileInWindow(Workbench& bench, const QString& path);

// Writes the window's board to the file; a failure is reported in an error box that names it.
bool SaveWindowToBoardFile(const Workbench& bench, const QString& path);

// Writes the window's board to the file and ties the board to it; a failure is reported in an
// error box that names it, and the board stays tied as it was.
bool SaveBoardAs(Workbench& bench, const QString& path);

// "Сохранить изменения в плате «плата.wtboard»?"
QString SaveChangesQuestion(const QString& fileName);

// Whether the board may go (the window closing, another board opened): a board with changes its
// file does not hold asks first; "Сохранить" writes it to its file, and a failed write keeps it.
// A board tied to no file, or holding what its file holds, goes without a question.
bool MayLeaveBoard(Workbench& bench);

}  // namespace wt
