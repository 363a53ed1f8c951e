/*
 * Copies three pictures from the source tree into Img/ of a temporary folder, which becomes the
 * current folder when Enter() is called.
 */
#include "tests/support/program_folder.h"

#include <QDir>
#include <QFile>

namespace wt::testing {

QString SourceDir() {
    return QStringLiteral(WAVETRACE_SOURCE_DIR);
}

ProgramFolder::ProgramFolder() : previous_(QDir::currentPath()) {
    ok_ = dir_.isValid() && QDir(dir_.path()).mkdir(QStringLiteral("Img"));
    for (const char* name : {"Logo.bmp", "Ico.ico", "Apply.bmp"}) {
        const QString file = QStringLiteral("Img/") + QString::fromLatin1(name);
        // After a failed step, && skips the remaining copies and ok_ stays false.
        ok_ = ok_ && QFile::copy(SourceDir() + QLatin1Char('/') + file, Path(file));
    }
}

ProgramFolder::~ProgramFolder() {
    // Runs before dir_ is destroyed, so the process leaves the folder before QTemporaryDir removes
    // it.
    QDir::setCurrent(previous_);
}

bool ProgramFolder::Enter() const {
    return QDir::setCurrent(dir_.path());
}

QString ProgramFolder::Path(const QString& relative) const {
    return dir_.path() + QLatin1Char('/') + relative;
}

}  // namespace wt::testing
