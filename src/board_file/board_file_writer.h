#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "board_file/board_document.h"
#include "core/file_error.h"

namespace wt {

// The bytes of a board file: every key, placementFinished included, in the order "format",
// "version", "board", "nodes", "connections", "placementFinished"; each node and each pair on a
// line of its own; the connections with the smaller node number first, sorted, each once. UTF-8
// JSON ending in a newline.
QByteArray SerializeBoardDocument(const BoardDocument& document);

// Writes the board file through a temporary file beside it, which takes the file's name only once
// it is complete: a failed write leaves an earlier file of that name as it was. Returns the
// reason (in Russian) when the document is not valid or the file could not be written, else an
// empty string.
QString WriteBoardFile(const BoardDocument& document, const QString& path);

// The text of the error box for a board that could not be saved: names the file, then says why.
QString SaveBoardErrorText(const QString& path, const QString& reason);

// Writes the board file as WriteBoardFile does; what went wrong comes as the one error type of
// files.
std::optional<FileError> SaveBoardFile(const BoardDocument& document, const QString& path);

}  // namespace wt
