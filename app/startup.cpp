#include "app/startup.h"

#include <QApplication>
#include <QIcon>
#include <exception>
#include <optional>

#include "app/unit_datain.h"
#include "app/unit_logo.h"
#include "app/user_folder.h"
#include "toolkit/application.h"

namespace wt {

int RunProgram(int argc, char** argv, const StartupHooks& hooks) {
    QApplication app(argc, argv);
    // Message boxes may be the only window on screen for a moment; closing one must not end
    // the program. The program ends when the main window is closed.
    QApplication::setQuitOnLastWindowClosed(false);
    SetApplicationTitle(ApplicationCaption);
    // Installed, the program reads its pictures from, and writes its snapshots to, a folder of
    // the user's own. A folder it cannot prepare ends it before anything is shown.
    if (const std::optional<QString> share = InstalledShareDir()) {
        try {
            EnterUserWorkFolder(UserWorkFolder(), *share);
        } catch (const std::exception& error) {
            ShowError(QString::fromUtf8(error.what()));
            return 1;
        }
    }
    try {
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/app.ico")));
        Form_Logo = new TForm_Logo();
        Form_DataIn = new TForm_DataIn();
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
