#include "safe_file/safe_file.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

namespace wt {

FileWriteResult WriteFileSafely(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    if (info.isDir()) {
        return FileWriteResult::PathIsFolder;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return QFileInfo(info.absolutePath()).isDir() ? FileWriteResult::CannotCreate
                                                      : FileWriteResult::FolderMissing;
    }
    // The bytes are flushed here: QSaveFile's commit takes the name even when its own last flush
    // fails (a full disk, a size limit), which would replace a good file with a cut-off one.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return FileWriteResult::CannotWrite;
    }
    if (!file.commit()) {
        return FileWriteResult::CannotWrite;
    }
    return FileWriteResult::Written;
}

QString FileWriteFailureText(FileWriteResult result) {
    switch (result) {
        case FileWriteResult::Written:
            return QString();
        case FileWriteResult::PathIsFolder:
            return QCoreApplication::translate("SafeFile", "Это папка, а не файл");
        case FileWriteResult::FolderMissing:
            return QCoreApplication::translate("SafeFile", "Папка для файла не найдена");
        case FileWriteResult::CannotCreate:
            return QCoreApplication::translate("SafeFile", "Файл не удаётся создать в этой папке");
        case FileWriteResult::CannotWrite:
            return QCoreApplication::translate("SafeFile", "Файл не удаётся записать");
    }
    return QCoreApplication::translate("SafeFile", "Файл не удаётся записать");
}

}  // namespace wt
