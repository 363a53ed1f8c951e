#include "app/board_picture_actions.h"

#include <QCoreApplication>
#include <QWidget>
#include "app/board_menu.h"
#include "app/save_as_dialog.h"
#include "app/shortcut_keys.h"
#include "app/shown_board.h"
#include "app/workbench.h"
#include "board_picture/board_picture.h"
#include "toolkit/user_dialogs.h"

namespace wt {

namespace {

// A name typed without an extension takes that of the kind of picture chosen.
QString AskWithDialog(QWidget* parent, const QString& folder, const QString& name) {
    return AskSaveAsPath(
        parent, QCoreApplication::translate("BoardPictureActions", "Сохранить рисунок"),
        {folder, name},
        {{QCoreApplication::translate("BoardPictureActions", "Рисунок PNG (*.png)"),
          QStringLiteral("png")},
         {QCoreApplication::translate("BoardPictureActions", "Рисунок SVG (*.svg)"),
          QStringLiteral("svg")}});
}

}  // namespace

bool SaveBoardPicture(const ShownBoard& board, const QString& path, UserDialogs& dialogs) {
    // Bottom up, as the board shows them; the cursor layer is left out. The SVG is drawn by the
    // board's painter, its numbers centred in their circles as in the presentation view.
    BoardScene scene = board.Scene();
    scene.cursor.reset();
    const QString reason = WriteBoardPicture(board.PictureLayers(), scene, path);
    if (!reason.isEmpty()) {
        dialogs.ShowError(SavePictureErrorText(path, reason));
        return false;
    }
    return true;
}

BoardPictureActions::BoardPictureActions(const Workbench& bench, const ShownBoard& board,
                                         QWidget& owner)
    : QObject(&owner), bench_(bench), board_(board), owner_(owner) {
    AskPicturePath = [this](const QString& folder, const QString& name) {
        return AskWithDialog(&owner_, folder, name);
    };
}

void BoardPictureActions::SavePicture() {
    if (bench_.Running()) {
        return;
    }
    const SaveAsStart start =
        SaveAsStartFor(bench_.FileTie.Path(), QStringLiteral("png"),
                       QCoreApplication::translate("BoardPictureActions", "плата.png"));
    const QString path = AskPicturePath(start.folder, start.name);
    if (!path.isEmpty()) {
        SaveBoardPicture(board_, path, bench_.Dialogs());
    }
}

void InstallBoardPictureActions(const Workbench& bench, const ShownBoard& board, BoardMenu& menu,
                                QWidget& owner) {
    auto* actions = new BoardPictureActions(bench, board, owner);
    actions->SavePictureAction =
        menu.AddAction(SavePictureText(), KeySequence(SavePictureKeys),
                       BoardMenu::DuringRun::Disabled, [actions] { actions->SavePicture(); });
}

}  // namespace wt
