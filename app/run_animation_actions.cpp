#include "app/run_animation_actions.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "app/board_file_actions.h"
#include "app/main_window.h"
#include "run_animation/run_animation.h"
#include "toolkit/application.h"

namespace wt {

QString SaveAnimationText() {
    return QCoreApplication::translate("RunAnimationActions", "Сохранить показ…");
}

namespace {

// Qt's own dialog, so that it speaks Russian with the program. A name typed without an extension
// takes ".gif".
QString AskWithDialog(QWidget* parent, const QString& folder, const QString& name) {
    QFileDialog dialog(
        parent, QCoreApplication::translate("RunAnimationActions", "Сохранить показ"), folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(
        {QCoreApplication::translate("RunAnimationActions", "Анимация GIF (*.gif)")});
    dialog.setDefaultSuffix(QStringLiteral("gif"));
    dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    return dialog.selectedFiles().constFirst();
}

}  // namespace

bool SaveRunAnimation(const MainWindow& form, const QString& path) {
    // The board, the choice of method and order, the pace and the wave view as the window has
    // them now: a run started now would show this.
    const AnimationPace pace{form.TracePauseMs(), form.WaveShown()};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString reason = WriteRunAnimation(RunBoardOf(form.Board, form.Choice()), pace, path);
    QApplication::restoreOverrideCursor();
    if (!reason.isEmpty()) {
        ShowError(SaveAnimationErrorText(path, reason));
        return false;
    }
    return true;
}

RunAnimationActions::RunAnimationActions(MainWindow& form) : QObject(&form), form_(form) {
    AskAnimationPath = [this](const QString& folder, const QString& name) {
        return AskWithDialog(&form_, folder, name);
    };
}

void RunAnimationActions::SaveAnimation() {
    if (form_.IsRouting()) {
        return;
    }
    // Beside the board's file and after its name, when it has one.
    const QFileInfo board(form_.FileTie.Path());
    QString folder = board.absolutePath();
    QString name = board.completeBaseName() + QStringLiteral(".gif");
    if (form_.FileTie.Path().isEmpty()) {
        const auto* files = form_.findChild<BoardFileActions*>();
        folder = files != nullptr ? files->LastFolder() : QDir::homePath();
        name = RunAnimationFileName;
    }
    const QString path = AskAnimationPath(folder, name);
    if (!path.isEmpty()) {
        SaveRunAnimation(form_, path);
    }
}

void InstallRunAnimationActions(MainWindow& form) {
    auto* actions = new RunAnimationActions(form);
    actions->SaveAnimationAction = form.ContextMenu->AddAction(
        SaveAnimationText(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E),
        BoardMenu::DuringRun::Disabled, [actions] { actions->SaveAnimation(); });
}

}  // namespace wt
