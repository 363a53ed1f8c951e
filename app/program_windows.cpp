/*
 * Owns the splash and main windows and ties the first to the second; the splash must be made first
 * to be tied.
 */
#include "app/program_windows.h"

#include "app/main_window.h"
#include "app/splash_window.h"

namespace wt {

ProgramWindows::~ProgramWindows() {
    if (splash_) {
        // The callback refers to the main window, which is destroyed first, so it is dropped
        // beforehand.
        splash_->OnHandOver = nullptr;
    }
    main_.reset();
    splash_.reset();
}

SplashWindow& ProgramWindows::MakeSplash() {
    splash_ = std::make_unique<SplashWindow>();
    return *splash_;
}

MainWindow& ProgramWindows::MakeMainWindow() {
    main_ = std::make_unique<MainWindow>();
    if (splash_) {
        TieSplashToMainWindow(*splash_, *main_);
    }
    return *main_;
}

void TieSplashToMainWindow(SplashWindow& splash, MainWindow& main) {
    splash.OnHandOver = [&splash, &main] {
        main.IconAlreadyReported = main.IconAlreadyReported || splash.IconFailed();
        main.ShowAtStart();
    };
}

}  // namespace wt
