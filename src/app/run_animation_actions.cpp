/*
 * Saves the board's run as an animated GIF from a menu entry. SaveAnimation works out a starting
 * folder and name, asks for a path and hands it to SaveRunAnimation for writing. The path comes
 * back as a return value, while the board's size travels through AnimationSide, which also carries
 * the last accepted size into the next dialog. An empty string means cancelled when it is a path,
 * and success when it is a reason.
 */
#include "app/run_animation_actions.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>
#include <algorithm>

#include "app/board_menu.h"
#include "app/save_as_dialog.h"
#include "app/shortcut_keys.h"
#include "app/workbench.h"
#include "board_view/board_view.h"
#include "run_animation/run_animation.h"
#include "toolkit/user_dialogs.h"

namespace wt {

QString SaveAnimationText() {
    return QCoreApplication::translate("RunAnimationActions", "Сохранить показ…");
}

namespace {

// A name typed without an extension takes ".gif"; the board's size is chosen under the fields.
QString AskWithDialog(QWidget* parent, const QString& folder, const QString& name,
                      std::optional<int>& side) {
    // The items are added in the order of this list, so choice.chosen is an index into both.
    const std::vector<std::optional<int>> sides = AnimationSideChoices();
    SaveAsChoice choice{QCoreApplication::translate("RunAnimationActions", "Размер платы:"), {}, 0};
    for (const std::optional<int>& each : sides) {
        choice.items << AnimationSideText(each);
    }
    // A side of 1200 gives index 2; a size the list lacks gives 0, the first item.
    const auto found = std::find(sides.begin(), sides.end(), side);
    choice.chosen = found != sides.end() ? static_cast<int>(found - sides.begin()) : 0;
    const QString path =
        AskSaveAsPath(parent, QCoreApplication::translate("RunAnimationActions", "Сохранить показ"),
                      {folder, name},
                      {{QCoreApplication::translate("RunAnimationActions", "Анимация GIF (*.gif)"),
                        QStringLiteral("gif")}},
                      &choice);
    // A cancelled dialog leaves the side as it was.
    if (!path.isEmpty()) {
        side = sides[static_cast<size_t>(choice.chosen)];
    }
    return path;
}

}  // namespace

std::vector<std::optional<int>> AnimationSideChoices() {
    return {std::nullopt, 800, 1200, LargestAnimationSide};
}

QString AnimationSideText(std::optional<int> side) {
    if (!side) {
        return QCoreApplication::translate("RunAnimationActions", "400 × 400, как в окне");
    }
    // arg replaces both places of %1, so 800 reads "800 × 800".
    return QCoreApplication::translate("RunAnimationActions", "%1 × %1").arg(*side);
}

bool SaveRunAnimation(const Workbench& bench, const QString& path, std::optional<int> side) {
    // The board, the choice of method and order, the pace and the wave view as the window has
    // them now: a run started now would show this.
    const AnimationPace pace{bench.TracePauseMs(), bench.WaveShown(),
                             FadedLayerOf(bench.Board().Layers, bench.ShownLayer())};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString reason =
        WriteRunAnimation(RunBoardOf(bench.Board(), bench.Choice()), pace, path, side);
    // Restored before the error box, which would otherwise come up under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!reason.isEmpty()) {
        bench.Dialogs().ShowError(SaveAnimationErrorText(path, reason));
        return false;
    }
    return true;
}

RunAnimationActions::RunAnimationActions(const Workbench& bench, QWidget& owner)
    : QObject(&owner), bench_(bench), owner_(owner) {
    // The default dialog writes the chosen size straight into AnimationSide; a replacement that
    // wants another size has to set the member itself.
    AskAnimationPath = [this](const QString& folder, const QString& name) {
        return AskWithDialog(&owner_, folder, name, AnimationSide);
    };
}

void RunAnimationActions::SaveAnimation() {
    // SaveAnimation is public and can be called without the menu entry, so it checks for a run
    // itself.
    if (bench_.Running()) {
        return;
    }
    const SaveAsStart start =
        SaveAsStartFor(bench_.FileTie.Path(), QStringLiteral("gif"), RunAnimationFileName);
    const QString path = AskAnimationPath(start.folder, start.name);
    if (!path.isEmpty()) {
        SaveRunAnimation(bench_, path, AnimationSide);
    }
}

void InstallRunAnimationActions(const Workbench& bench, BoardMenu& menu, QWidget& owner) {
    // Not deleted here: the constructor makes `owner` its QObject parent, which deletes it.
    auto* actions = new RunAnimationActions(bench, owner);
    actions->SaveAnimationAction =
        menu.AddAction(SaveAnimationText(), KeySequence(SaveAnimationKeys),
                       BoardMenu::DuringRun::Disabled, [actions] { actions->SaveAnimation(); });
}

}  // namespace wt
