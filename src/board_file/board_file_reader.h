#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "board_file/board_document.h"
#include "core/file_error.h"

namespace wt {

// What reading a board gives: a complete document, or the reason it was refused (in Russian,
// for the user, e.g. "Узел 3: координата 16 вне пределов 1…15"), never half a board.
struct BoardReadResult {
    std::optional<BoardDocument> document;
    QString reason;

    bool Ok() const { return document.has_value(); }
};

// Parses and checks the bytes of a board file. Every check is made before a document is
// returned; the connections come normalised (NormaliseConnections). Unknown keys are ignored.
BoardReadResult ParseBoardDocument(const QByteArray& bytes);

// Reads a board file: refused without being parsed when it is larger than MaxBoardFileBytes.
BoardReadResult ReadBoardFile(const QString& path);

// The text of the error box for a board that could not be opened: names the file, then says why.
QString OpenBoardErrorText(const QString& path, const QString& reason);
// The same as the one error type of files.
FileError OpenBoardError(const QString& path, const QString& reason);

}  // namespace wt
