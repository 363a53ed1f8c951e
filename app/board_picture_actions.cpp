/*
 * Saves the board as a PNG or SVG picture from an entry of the board menu. The action proposes a
 * folder and a name, gets the final path through a replaceable callback and hands it to the
 * function that writes the window's layers. That function shows any failure in an error box
 * itself, so the action ignores its result.
 */
#include "app/board_picture_actions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "app/board_file_actions.h"
#include "app/main_window.h"
#include "board_picture/board_picture.h"
#include "toolkit/application.h"

namespace wt {

namespace {

QString PngFilter() {
    return QCoreApplication::translate("BoardPictureActions", "Рисунок PNG (*.png)");
}
QString SvgFilter() {
    return QCoreApplication::translate("BoardPictureActions", "Рисунок SVG (*.svg)");
}

// Qt's own dialog, so that it speaks Russian with the program. A name typed without an extension
// takes that of the kind of picture chosen.
QString AskWithDialog(QWidget* parent, const QString& folder, const QString& name) {
    QFileDialog dialog(
        parent, QCoreApplication::translate("BoardPictureActions", "Сохранить рисунок"), folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({PngFilter(), SvgFilter()});
    dialog.setDefaultSuffix(QStringLiteral("png"));
    // The default suffix is a single setting of the dialog, so it has to follow the chosen filter;
    // without this a bare name saved as SVG would end in ".png".
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) {
                         dialog.setDefaultSuffix(filter == SvgFilter() ? QStringLiteral("svg")
                                                                       : QStringLiteral("png"));
                     });
    dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    return dialog.selectedFiles().constFirst();
}

}  // namespace

bool SaveBoardPicture(const MainWindow& form, const QString& path) {
    // Bottom up, as the board shows them; the cursor layer is left out.
    const QString reason = WriteBoardPicture(form.PictureLayers(), path);
    if (!reason.isEmpty()) {
        ShowError(SavePictureErrorText(path, reason));
        return false;
    }
    return true;
}

BoardPictureActions::BoardPictureActions(MainWindow& form) : QObject(&form), form_(form) {
    // The window is the dialog's parent; replacing this member swaps the dialog without touching
    // SavePicture.
    AskPicturePath = [this](const QString& folder, const QString& name) {
        return AskWithDialog(&form_, folder, name);
    };
}

void BoardPictureActions::SavePicture() {
    if (form_.IsRouting()) {
        return;
    }
    // Beside the board's file and after its name, when it has one.
    const QFileInfo board(form_.FileTie.Path());
    QString folder = board.absolutePath();
    // Only the last extension is dropped: a board file "lesson.v2.txt" proposes "lesson.v2.png".
    QString name = board.completeBaseName() + QStringLiteral(".png");
    // With no file tied, both proposals above are replaced; the home folder serves when the window
    // has no BoardFileActions child.
    if (form_.FileTie.Path().isEmpty()) {
        const auto* files = form_.findChild<BoardFileActions*>();
        folder = files != nullptr ? files->LastFolder() : QDir::homePath();
        name = QCoreApplication::translate("BoardPictureActions", "плата.png");
    }
    const QString path = AskPicturePath(folder, name);
    // An empty path means the dialog was cancelled, which ends quietly.
    if (!path.isEmpty()) {
        SaveBoardPicture(form_, path);
    }
}

void InstallBoardPictureActions(MainWindow& form) {
    // The constructor makes the window its parent, so Qt deletes it with the window.
    auto* actions = new BoardPictureActions(form);
    actions->SavePictureAction = form.ContextMenu->AddAction(
        SavePictureText(), QKeySequence(Qt::CTRL | Qt::Key_E), BoardMenu::DuringRun::Disabled,
        [actions] { actions->SavePicture(); });
}

}  // namespace wt
