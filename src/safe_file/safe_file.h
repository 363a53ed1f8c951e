#pragma once

#include <QByteArray>
#include <QString>

namespace wt {

// How a write through a temporary file ended.
enum class FileWriteResult {
    Written,
    PathIsFolder,   // the path names a folder
    FolderMissing,  // the file's folder does not exist
    CannotCreate,   // no file can be made in the folder (no right to write there)
    CannotWrite,    // the bytes did not all reach the disk (a full disk, a size limit)
};

// Writes the bytes to a temporary file beside `path`, which takes the name only once every byte
// is on the disk: whatever fails, an earlier file of that name stays as it was, and nothing is
// left behind.
FileWriteResult WriteFileSafely(const QString& path, const QByteArray& bytes);

// What went wrong, in Russian, as the error boxes say it ("Файл не удаётся записать"); empty for
// a file written.
QString FileWriteFailureText(FileWriteResult result);

}  // namespace wt
