#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QWidget;

namespace wt {

class BoardMenu;
class Workbench;

// The board's context menu entries "Открыть плату…" (Ctrl+O), "Сохранить плату…" (Ctrl+S) and
// "Сохранить плату как…" (Ctrl+Shift+S): Qt's file dialogs for board files, which start in the
// folder used last (kept between sessions in the user's settings). A board opened from a file or
// saved to one is tied to it: "Сохранить плату…" writes it there without a dialog, and opening
// another board asks first about changes its file does not hold. The entries are greyed out, and
// their shortcuts do nothing, during a routing run.
class BoardFileActions : public QObject {
    Q_OBJECT
public:
    // The dialogs are `owner`'s; the board is `bench`'s.
    BoardFileActions(Workbench& bench, QWidget& owner);

    // What the entries do.
    void Open();
    void Save();
    void SaveAs();

    // The dialogs, replaceable for tests: each gets the folder to start in and returns the chosen
    // path, or an empty string when the user cancelled.
    std::function<QString(const QString& folder)> AskOpenPath;
    std::function<QString(const QString& folder)> AskSavePath;

    // The folder the dialogs start in: the one used last, else the user's home folder.
    QString LastFolder() const;

    QAction* OpenAction = nullptr;
    QAction* SaveAction = nullptr;
    QAction* SaveAsAction = nullptr;

private:
    void RememberFolder(const QString& path);

    Workbench& bench_;
    QWidget& owner_;
};

// Adds the entries to the window's context menu; `owner` owns what is made here.
BoardFileActions* InstallBoardFileActions(Workbench& bench, BoardMenu& menu, QWidget& owner);

// Runs `open` once the window is up (after it was first shown), unless a run is under way then;
// `open` returns the error to report, or an empty text when it opened what it was given. The error
// box comes once the window is active, so that it belongs to the window.
void OpenWhenWindowIsUp(QWidget& window, Workbench& bench, std::function<QString()> open);

// Opens the board file in the window once the window is up (after it was first shown), as the
// board named on the command line; a bad file gives its error box then, and the window stays
// empty.
void OpenBoardFileWhenShown(QWidget& window, Workbench& bench, const QString& path);

}  // namespace wt
