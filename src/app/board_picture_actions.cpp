#include "app/board_picture_actions.h"

#include <QCoreApplication>
#include "app/main_window.h"
#include "app/save_as_dialog.h"
#include "app/shortcut_keys.h"
#include "board_picture/board_picture.h"
#include "toolkit/application.h"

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

bool SaveBoardPicture(const MainWindow& mainWindow, const QString& path) {
    // Bottom up, as the board shows them; the cursor layer is left out. The SVG is drawn by the
    // board's painter, its numbers centred in their circles as in the presentation view.
    BoardScene scene = mainWindow.Scene();
    scene.cursor.reset();
    const QString reason = WriteBoardPicture(mainWindow.PictureLayers(), scene, path);
    if (!reason.isEmpty()) {
        ShowError(SavePictureErrorText(path, reason));
        return false;
    }
    return true;
}

BoardPictureActions::BoardPictureActions(MainWindow& mainWindow)
    : QObject(&mainWindow), mainWindow_(mainWindow) {
    AskPicturePath = [this](const QString& folder, const QString& name) {
        return AskWithDialog(&mainWindow_, folder, name);
    };
}

void BoardPictureActions::SavePicture() {
    if (mainWindow_.IsRouting()) {
        return;
    }
    const SaveAsStart start =
        SaveAsStartFor(mainWindow_, mainWindow_.FileTie.Path(), QStringLiteral("png"),
                       QCoreApplication::translate("BoardPictureActions", "плата.png"));
    const QString path = AskPicturePath(start.folder, start.name);
    if (!path.isEmpty()) {
        SaveBoardPicture(mainWindow_, path);
    }
}

void InstallBoardPictureActions(MainWindow& mainWindow) {
    auto* actions = new BoardPictureActions(mainWindow);
    actions->SavePictureAction = mainWindow.ContextMenu->AddAction(
        SavePictureText(), KeySequence(SavePictureKeys), BoardMenu::DuringRun::Disabled,
        [actions] { actions->SavePicture(); });
}

}  // namespace wt
