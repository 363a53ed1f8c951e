#pragma once

#include <QString>
#include <QTemporaryDir>

namespace wt::testing {

// A working folder of its own with the program's pictures in Img/; Enter() makes it the current
// folder, and the object's end goes back to the folder that was current when it was made.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    // False when the folder could not be made.
    bool Ok() const { return ok_; }
    bool Enter() const;
    QString Path(const QString& relative) const;

private:
    QTemporaryDir dir_;
    QString previous_;
    bool ok_ = false;
};

// The folder of the source tree, which holds Img/ with the program's pictures.
QString SourceDir();

}  // namespace wt::testing
