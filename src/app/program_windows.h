#pragma once

#include <memory>

namespace wt {

class MainWindow;
class SplashWindow;
class ShowClock;
class UserDialogs;

// The program's two windows, owned in one place: made by start-up, tied to each other (the splash
// hands over to the main window) and taken down when start-up ends.
class ProgramWindows {
public:
    // The windows' boxes go to `dialogs` and their shows run on `clock`; both outlive them.
    ProgramWindows(UserDialogs& dialogs, ShowClock& clock) : dialogs_(dialogs), clock_(clock) {}
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    SplashWindow& MakeSplash();
    // Made once the splash is prepared: the splash hands over to it.
    MainWindow& MakeMainWindow();

private:
    UserDialogs& dialogs_;
    ShowClock& clock_;
    std::unique_ptr<SplashWindow> splash_;
    std::unique_ptr<MainWindow> main_;
};

// The splash shows `main` when its time is up; an icon the splash reported broken is not
// reported again by the main window.
void TieSplashToMainWindow(SplashWindow& splash, MainWindow& main);

}  // namespace wt
