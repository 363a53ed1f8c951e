#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QString>
#include <memory>

namespace wt {

// The one line on standard error when the window cannot come up for want of a display.
inline QString NoDisplayMessage() {
    return QCoreApplication::translate(
        "WindowApplication",
        "wavetrace: для окна программы нужен графический дисплей, а он недоступен; без дисплея "
        "работает --route (wavetrace --route ФАЙЛ.wtboard).");
}
inline constexpr int NoDisplayExitCode = 2;

// Makes the application of the window. When no graphical display can be opened (none is set, or
// the one set does not answer), Qt would print its own English lines and abort: instead the
// process writes NoDisplayMessage() on standard error and ends with NoDisplayExitCode. Qt's notes
// made while the application is made are passed on once it stands. `argc` must outlive the
// application, as for QApplication itself.
std::unique_ptr<QApplication> MakeWindowApplication(int& argc, char** argv);

}  // namespace wt
