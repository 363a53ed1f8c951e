#include "app/startup.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <exception>

#include "app/board_file_actions.h"
#include "app/unit_datain.h"
#include "app/unit_logo.h"
#include "command_line/command_line.h"
#include "command_line/route_command.h"
#include "toolkit/application.h"
#include "toolkit/qt_translations.h"

namespace wt {

int RunProgram(int argc, char** argv, const StartupHooks& hooks) {
    // Board files and folders on the command line are taken relative to the folder the program
    // was started in, whatever folder it works in later.
    const QString startFolder = QDir::currentPath();
    const CommandLine commandLine = ParseCommandLine(ArgumentList(argc, argv), startFolder);
    if (commandLine.action == CommandLine::Action::Route) {
        return RouteFromCommandLine(argc, argv, commandLine);
    }
    if (commandLine.action != CommandLine::Action::Window) {
        return AnswerCommandLine(argc, argv, startFolder);
    }

    QApplication app(argc, argv);
    // Message boxes may be the only window on screen for a moment; closing one must not end
    // the program. The program ends when the main window is closed.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallQtRussianTexts();
    try {
        SetApplicationTitle(ApplicationCaption);
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/app.ico")));
        Form_Logo = new TForm_Logo();
        Form_DataIn = new TForm_DataIn();
        Form_DataIn->SetTracePauseMs(commandLine.stepMs);
        if (!commandLine.paths.isEmpty()) {
            OpenBoardFileWhenShown(*Form_DataIn, commandLine.paths.constFirst());
        }
        if (hooks.splashCreated) {
            hooks.splashCreated(*Form_Logo);
        }
        Form_Logo->ShowSplash();
        QApplication::exec();
    } catch (const std::exception& error) {
        ShowError(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowError(QString());
    }
    return 0;
}

}  // namespace wt
