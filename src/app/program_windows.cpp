/*
 * Makes the splash and the main window, ties them together and takes them down; the tie is made
 * only if the splash already exists when the main window is made.
 */
#include "app/program_windows.h"

#include "app/main_window.h"
#include "app/splash_window.h"
#include "app/workbench.h"
#include "toolkit/user_dialogs.h"

namespace wt {

ProgramWindows::~ProgramWindows() {
    if (splash_) {
        // Cut before either window goes, so a hand-over signalled during teardown cannot show the
        // main window.
        QObject::disconnect(splash_.get(), &SplashWindow::HandingOver, nullptr, nullptr);
    }
    main_.reset();
    splash_.reset();
}

SplashWindow& ProgramWindows::MakeSplash() {
    splash_ = std::make_unique<SplashWindow>(dialogs_);
    return *splash_;
}

MainWindow& ProgramWindows::MakeMainWindow() {
    main_ = std::make_unique<MainWindow>(dialogs_, clock_);
    if (splash_) {
        TieSplashToMainWindow(*splash_, *main_);
    }
    return *main_;
}

void TieSplashToMainWindow(SplashWindow& splash, MainWindow& main) {
    QObject::connect(&splash, &SplashWindow::HandingOver, &main,
                     main.Bench().Dialogs().Guarded([&splash, &main] {
                         // Merged before ShowAtStart, so the flag already holds when the window
                         // appears.
                         main.IconAlreadyReported = main.IconAlreadyReported || splash.IconFailed();
                         main.ShowAtStart();
                     }));
}

}  // namespace wt
