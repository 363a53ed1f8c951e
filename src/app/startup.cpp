#include "app/startup.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <exception>
#include <memory>
#include <optional>

#include "app/board_file_actions.h"
#include "app/course_problem_actions.h"
#include "app/language_actions.h"
#include "app/main_window.h"
#include "app/program_windows.h"
#include "app/splash_window.h"
#include "app/user_folder.h"
#include "app/window_application.h"
#include "command_line/command_line.h"
#include "command_line/compare_command.h"
#include "command_line/course_command.h"
#include "command_line/route_command.h"
#include "drawing/qt_translations.h"
#include "toolkit/show_clock.h"
#include "toolkit/user_dialogs.h"

namespace wt {

namespace {

// The main window, made while the splash is on screen, with what the command line asks of it. An
// error ends the program as an error of start-up does: an error box with its message, then exit
// code 0.
void MakeMainWindow(ProgramWindows& windows, UserDialogs& dialogs, const CommandLine& commandLine) {
    QString message;
    try {
        MainWindow& mainWindow = windows.MakeMainWindow();
        // A pace of the command line holds for this start, over the remembered one.
        if (commandLine.stepMsGiven) {
            mainWindow.Bench().SetTracePauseMs(commandLine.stepMs);
        }
        if (commandLine.courseInWindow) {
            OpenCourseProblemWhenShown(mainWindow, mainWindow.Bench(), commandLine.files,
                                       commandLine.paths);
        } else if (!commandLine.paths.isEmpty()) {
            OpenBoardFileWhenShown(mainWindow, mainWindow.Bench(), commandLine.paths.constFirst());
        }
        return;
    } catch (const std::exception& error) {
        message = QString::fromUtf8(error.what());
    } catch (...) {
        // An error of unknown kind has no message: the box shows none.
    }
    dialogs.ShowError(message);
    QCoreApplication::exit(0);
}

}  // namespace

int RunProgram(int argc, char** argv, const StartupHooks& hooks) {
    // Board files and folders on the command line are taken relative to the folder the program
    // was started in, whatever folder it works in later.
    const QString startFolder = QDir::currentPath();
    const CommandLine commandLine = ParseCommandLine(ArgumentList(argc, argv), startFolder);
    if (commandLine.action == CommandLine::Action::Route) {
        return RouteFromCommandLine(argc, argv, commandLine);
    }
    if (commandLine.action == CommandLine::Action::Compare) {
        return CompareFromCommandLine(commandLine);
    }
    if (commandLine.action == CommandLine::Action::CourseRoute ||
        commandLine.action == CommandLine::Action::Check) {
        return CourseFromCommandLine(argc, argv, commandLine);
    }
    if (commandLine.action != CommandLine::Action::Window) {
        return AnswerCommandLine(argc, argv, startFolder);
    }

    // With no display this ends the program with one line on standard error.
    const std::unique_ptr<QApplication> app = MakeWindowApplication(argc, argv);
    // Message boxes may be the only window on screen for a moment; closing one must not end
    // the program. The program ends when the main window is closed.
    QApplication::setQuitOnLastWindowClosed(false);
    // The language is set before the first text of the window is made.
    InstallInterfaceTexts(WindowLanguage(commandLine));
    // The program's boxes and the clock of its shows, for all its windows.
    UserDialogs dialogs;
    dialogs.SetTitle(ApplicationCaption());
    ShowClock clock;
    // Installed, the program reads its pictures from, and writes its snapshots to, a folder of
    // the user's own. A folder it cannot prepare ends it before anything is shown.
    if (const std::optional<QString> share = InstalledShareDir()) {
        try {
            EnterUserWorkFolder(UserWorkFolder(), *share);
        } catch (const std::exception& error) {
            dialogs.ShowError(QString::fromUtf8(error.what()));
            return 1;
        }
    }
    // Declared after the application: the windows go before it.
    ProgramWindows windows(dialogs, clock);
    try {
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/app.ico")));
        SplashWindow& splash = windows.MakeSplash();
        // The main window's controls and fonts take longer to make than everything the splash
        // shows: it is made once the splash is on screen.
        QObject::connect(&splash, &SplashWindow::FirstFrameShown, &splash,
                         dialogs.Guarded([&windows, &dialogs, &commandLine] {
                             MakeMainWindow(windows, dialogs, commandLine);
                         }));
        if (hooks.splashCreated) {
            hooks.splashCreated(splash);
        }
        splash.ShowSplash();
        QApplication::exec();
    } catch (const std::exception& error) {
        dialogs.ShowError(QString::fromUtf8(error.what()));
    } catch (...) {
        dialogs.ShowError(QString());
    }
    return 0;
}

}  // namespace wt
