#pragma once

#include <QString>

#include "board_file/board_document.h"

namespace wt {

class TForm_DataIn;

// What the window shows of its board: board size and node count, the crossings of the nodes in
// use, every table cell that reads "1" among them, and whether placement was finished.
BoardDocument DocumentFromWindow(const TForm_DataIn& form);

// Enters a (valid) board into the window as the user would have: the spin edits take the size
// and the count and their handlers lay the window out, the nodes go on their crossings (slots
// beyond the count are emptied), the table reads "1" for the pairs and "0" elsewhere, placement
// ends as the finishing button ends it (without its message) or goes on with the first node not
// placed, and the schematic is drawn.
void EnterDocumentIntoWindow(TForm_DataIn& form, const BoardDocument& document);

// Reads the board file and enters it into the window. A file that cannot be read is reported in
// an error box that names it, and the window stays exactly as it was. Nothing happens during a
// routing run. Returns whether the board was entered.
bool OpenBoardFileInWindow(TForm_DataIn& form, const QString& path);

// Writes the window's board to the file; a failure is reported in an error box that names it.
bool SaveWindowToBoardFile(const TForm_DataIn& form, const QString& path);

}  // namespace wt
