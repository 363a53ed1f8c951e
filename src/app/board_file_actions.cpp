#include "app/board_file_actions.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "app/board_document_window.h"
#include "app/board_menu.h"
#include "app/shortcut_keys.h"
#include "app/user_settings.h"
#include "app/workbench.h"
#include "board_file/board_document.h"
#include "board_file/board_file_reader.h"
#include "toolkit/user_dialogs.h"

namespace wt {

namespace {

QString FileFilter() {
    return QCoreApplication::translate("BoardFileActions", "Платы (*.wtboard)");
}
QString SuggestedName() {
    return QCoreApplication::translate("BoardFileActions", "плата.wtboard");
}

// How long a shown window with an error to report may wait for the window manager to make it
// active before the error box comes all the same (a desktop that gives new windows no focus).
constexpr int ActivationWaitMs = 1500;

// Opens what the command line names as the window comes up. A good board is in the window from
// its first frame. A bad one is reported once the window is up and active, so that the error box
// belongs to the window and comes up over it, never before it or behind it.
class OpenWhenShown : public QObject {
public:
    OpenWhenShown(QWidget& window, Workbench& bench, std::function<QString()> open)
        : QObject(&window), window_(window), bench_(bench), open_(std::move(open)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_) {
            return false;
        }
        if (event->type() == QEvent::Show && !shown_) {
            shown_ = true;
            // After the event that is being delivered.
            QTimer::singleShot(0, this,
                               [this] { bench_.Dialogs().RunGuarded([this] { Open(); }); });
        } else if (event->type() == QEvent::WindowActivate && !error_.isEmpty()) {
            ReportOnce();
        }
        return false;
    }

private:
    void Open() {
        if (bench_.Running()) {
            Finish();
            return;
        }
        error_ = open_();
        if (error_.isEmpty()) {
            Finish();
            return;
        }
        if (window_.isActiveWindow()) {
            ReportOnce();
            return;
        }
        // Without a window manager nobody else gives the window the focus.
        window_.activateWindow();
        QTimer::singleShot(ActivationWaitMs, this, [this] { ReportOnce(); });
    }

    void ReportOnce() {
        if (error_.isEmpty()) {
            return;
        }
        const QString error = error_;
        Finish();
        // Out of the event that is being delivered, and of the watcher, which goes away.
        QTimer::singleShot(0, &window_,
                           [error, &dialogs = bench_.Dialogs()] { dialogs.ShowError(error); });
    }

    void Finish() {
        window_.removeEventFilter(this);
        error_.clear();
        deleteLater();
    }

    QWidget& window_;
    Workbench& bench_;
    std::function<QString()> open_;
    bool shown_ = false;
    QString error_;
};

// Qt's own dialog (not the desktop's), so that it speaks Russian with the program.
QString AskWithDialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& folder) {
    const bool opening = mode == QFileDialog::AcceptOpen;
    QFileDialog dialog(parent,
                       opening ? QCoreApplication::translate("BoardFileActions", "Открыть плату")
                               : QCoreApplication::translate("BoardFileActions", "Сохранить плату"),
                       folder, FileFilter());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(opening ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QLatin1String(BoardFileSuffix));
    if (!opening) {
        dialog.selectFile(SuggestedName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    return dialog.selectedFiles().constFirst();
}

}  // namespace

BoardFileActions::BoardFileActions(Workbench& bench, QWidget& owner)
    : QObject(&owner), bench_(bench), owner_(owner) {
    AskOpenPath = [this](const QString& folder) {
        return AskWithDialog(&owner_, QFileDialog::AcceptOpen, folder);
    };
    AskSavePath = [this](const QString& folder) {
        return AskWithDialog(&owner_, QFileDialog::AcceptSave, folder);
    };
}

// The settings are read only when a dialog is about to open: a window whose menu is never used
// touches no settings at all.
QString BoardFileActions::LastFolder() const {
    return BoardFolderOrHome();
}

void BoardFileActions::RememberFolder(const QString& path) {
    StoreBoardFolder(QFileInfo(path).absolutePath());
}

void BoardFileActions::Open() {
    if (bench_.Running() || !MayLeaveBoard(bench_)) {
        return;
    }
    const QString path = AskOpenPath(LastFolder());
    if (path.isEmpty()) {
        return;
    }
    RememberFolder(path);
    OpenBoardFileInWindow(bench_, path);
}

void BoardFileActions::Save() {
    if (bench_.Running()) {
        return;
    }
    if (bench_.FileTie.Path().isEmpty()) {
        SaveAs();
        return;
    }
    SaveBoardAs(bench_, bench_.FileTie.Path());
}

void BoardFileActions::SaveAs() {
    if (bench_.Running()) {
        return;
    }
    const QString path = AskSavePath(LastFolder());
    if (path.isEmpty()) {
        return;
    }
    RememberFolder(path);
    SaveBoardAs(bench_, path);
}

void OpenWhenWindowIsUp(QWidget& window, Workbench& bench, std::function<QString()> open) {
    window.installEventFilter(new OpenWhenShown(window, bench, std::move(open)));
}

void OpenBoardFileWhenShown(QWidget& window, Workbench& bench, const QString& path) {
    OpenWhenWindowIsUp(window, bench, [&bench, path] {
        const BoardReadResult read = ReadBoardFile(path);
        if (!read.Ok()) {
            return QString::fromStdString(OpenBoardError(path, read.reason).what());
        }
        EnterBoardFile(bench, path, *read.document);
        return QString();
    });
}

BoardFileActions* InstallBoardFileActions(Workbench& bench, BoardMenu& menu, QWidget& owner) {
    auto* actions = new BoardFileActions(bench, owner);
    actions->OpenAction = menu.AddAction(
        QCoreApplication::translate("BoardFileActions", "Открыть плату…"),
        KeySequence(OpenBoardKeys), BoardMenu::DuringRun::Disabled, [actions] { actions->Open(); });
    actions->SaveAction = menu.AddAction(
        QCoreApplication::translate("BoardFileActions", "Сохранить плату…"),
        KeySequence(SaveBoardKeys), BoardMenu::DuringRun::Disabled, [actions] { actions->Save(); });
    actions->SaveAsAction =
        menu.AddAction(QCoreApplication::translate("BoardFileActions", "Сохранить плату как…"),
                       KeySequence(SaveBoardAsKeys), BoardMenu::DuringRun::Disabled,
                       [actions] { actions->SaveAs(); });
    return actions;
}

}  // namespace wt
