#pragma once

#include <functional>

namespace wt {

class SplashWindow;

// What a caller may add to start-up; the program itself adds nothing.
struct StartupHooks {
    // Runs once the splash window is made, before it is shown.
    std::function<void(SplashWindow&)> splashCreated;
};

// The whole program: the application, the splash for five seconds, then the main window, until
// the main window is closed. Returns the exit code.
int RunProgram(int argc, char** argv, const StartupHooks& hooks = {});

}  // namespace wt
