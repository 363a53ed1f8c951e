#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <exception>

#include "app/unit_datain.h"
#include "app/unit_logo.h"
#include "toolkit/application.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Message boxes may be the only window on screen for a moment; closing one must not end
    // the program. The program ends when the main window is closed.
    QApplication::setQuitOnLastWindowClosed(false);
    try {
        wt::SetApplicationTitle(wt::ApplicationCaption);
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/app.ico")));
        wt::Form_Logo = new wt::TForm_Logo();
        wt::Form_DataIn = new wt::TForm_DataIn();
        wt::Form_Logo->ShowSplash();
        QApplication::exec();
    } catch (const std::exception& error) {
        wt::ShowError(QString::fromUtf8(error.what()));
    } catch (...) {
        wt::ShowError(QString());
    }
    return 0;
}
