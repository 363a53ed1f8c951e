/*
 * Saves a routing run of the window's board as an animated GIF from an entry of the board menu.
 * The action proposes a folder and a name, and the dialog returns the path and also updates the
 * stored board size. The writer then computes the run from the board, method and pace the window
 * holds at that moment, and a failure ends in an error box.
 */
#include "app/run_animation_actions.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>

#include "app/board_file_actions.h"
#include "app/main_window.h"
#include "run_animation/run_animation.h"
#include "toolkit/application.h"

namespace wt {

QString SaveAnimationText() {
    return QCoreApplication::translate("RunAnimationActions", "Сохранить показ…");
}

namespace {

// Qt's own dialog, so that it speaks Russian with the program, with a choice of the board's
// size under its fields. A name typed without an extension takes ".gif".
QString AskWithDialog(QWidget* parent, const QString& folder, const QString& name,
                      std::optional<int>& side) {
    QFileDialog dialog(
        parent, QCoreApplication::translate("RunAnimationActions", "Сохранить показ"), folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(
        {QCoreApplication::translate("RunAnimationActions", "Анимация GIF (*.gif)")});
    dialog.setDefaultSuffix(QStringLiteral("gif"));
    dialog.selectFile(name);
    auto* sizes = new QComboBox(&dialog);
    // The box is filled in the order of this list, so a box index is also an index into it.
    const std::vector<std::optional<int>> choices = AnimationSideChoices();
    for (const std::optional<int>& choice : choices) {
        sizes->addItem(AnimationSideText(choice));
    }
    const auto found = std::find(choices.begin(), choices.end(), side);
    // The size used before is preselected: 800 is at index 1. A size not in the list falls back to
    // the first entry.
    sizes->setCurrentIndex(found != choices.end() ? static_cast<int>(found - choices.begin()) : 0);
    // The row can be added only because Qt's own dialog lays its fields out in a grid; with
    // another layout the dialog still works, without the labelled row.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        auto* label = new QLabel(
            QCoreApplication::translate("RunAnimationActions", "Размер платы:"), &dialog);
        label->setBuddy(sizes);
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(sizes, row, 1);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    // Written only after acceptance, so cancelling keeps the earlier size. The lower bound covers
    // the index -1 of a box with nothing selected.
    side = choices[static_cast<size_t>(std::max(0, sizes->currentIndex()))];
    return dialog.selectedFiles().constFirst();
}

}  // namespace

std::vector<std::optional<int>> AnimationSideChoices() {
    // No value stands for the window's own size and comes first, which makes it the fallback of
    // the dialog.
    return {std::nullopt, 800, 1200, LargestAnimationSide};
}

QString AnimationSideText(std::optional<int> side) {
    if (!side) {
        return QCoreApplication::translate("RunAnimationActions", "400 × 400, как в окне");
    }
    // One argument fills both places: 800 gives "800 × 800".
    return QCoreApplication::translate("RunAnimationActions", "%1 × %1").arg(*side);
}

bool SaveRunAnimation(const MainWindow& form, const QString& path, std::optional<int> side) {
    // The board, the choice of method and order, the pace and the wave view as the window has
    // them now: a run started now would show this.
    const AnimationPace pace{form.TracePauseMs(), form.WaveShown()};
    // The write blocks the window until it is done. The cursor is restored before the error box,
    // which would otherwise show the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString reason =
        WriteRunAnimation(RunBoardOf(form.Board, form.Choice()), pace, path, side);
    QApplication::restoreOverrideCursor();
    if (!reason.isEmpty()) {
        ShowError(SaveAnimationErrorText(path, reason));
        return false;
    }
    return true;
}

RunAnimationActions::RunAnimationActions(MainWindow& form) : QObject(&form), form_(form) {
    AskAnimationPath = [this](const QString& folder, const QString& name) {
        // AnimationSide is passed by reference: the dialog starts from it and stores the new
        // choice there, so it lasts until the next save.
        return AskWithDialog(&form_, folder, name, AnimationSide);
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
    // Without a tied file there is no name to derive, so the last board folder, or else the home
    // folder, and a fixed name are proposed.
    if (form_.FileTie.Path().isEmpty()) {
        const auto* files = form_.findChild<BoardFileActions*>();
        folder = files != nullptr ? files->LastFolder() : QDir::homePath();
        name = RunAnimationFileName;
    }
    const QString path = AskAnimationPath(folder, name);
    if (!path.isEmpty()) {
        // AnimationSide is read only after the dialog has returned, as the dialog may have just
        // changed it.
        SaveRunAnimation(form_, path, AnimationSide);
    }
}

void InstallRunAnimationActions(MainWindow& form) {
    // The window owns this object as its QObject parent, so the pointer captured below needs no
    // delete.
    auto* actions = new RunAnimationActions(form);
    actions->SaveAnimationAction = form.ContextMenu->AddAction(
        SaveAnimationText(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E),
        BoardMenu::DuringRun::Disabled, [actions] { actions->SaveAnimation(); });
}

}  // namespace wt
