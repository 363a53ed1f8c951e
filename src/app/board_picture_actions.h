#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QWidget;

namespace wt {

class BoardMenu;
class ShownBoard;
class UserDialogs;
class Workbench;

// The board menu's entry "Сохранить рисунок…" (Ctrl+E): what the board shows now (the grid, the
// scheme and the wave view's layer, without the cursor layer) as a PNG or SVG file, chosen by
// the file's extension in Qt's own file dialog. Greyed out, and its key does nothing, during a
// routing run. A picture that cannot be written is reported in an error box and leaves no file.
class BoardPictureActions : public QObject {
    Q_OBJECT
public:
    // Its dialog is `owner`'s; it saves what `board` shows.
    BoardPictureActions(const Workbench& bench, const ShownBoard& board, QWidget& owner);

    void SavePicture();

    // The dialog, replaceable for tests: gets the folder and the file name to start with and
    // returns the chosen path, or an empty string when the user cancelled.
    std::function<QString(const QString& folder, const QString& name)> AskPicturePath;

    QAction* SavePictureAction = nullptr;

private:
    const Workbench& bench_;
    const ShownBoard& board_;
    QWidget& owner_;
};

inline QString SavePictureText() {
    return QCoreApplication::translate("BoardPictureActions", "Сохранить рисунок…");
}

// Writes the board as the window shows it to the file; a failure is reported in an error box that
// names it (through `dialogs`). Returns whether the picture was written.
bool SaveBoardPicture(const ShownBoard& board, const QString& path, UserDialogs& dialogs);

void InstallBoardPictureActions(const Workbench& bench, const ShownBoard& board, BoardMenu& menu,
                                QWidget& owner);

}  // namespace wt
