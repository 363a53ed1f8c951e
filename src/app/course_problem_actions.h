#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <variant>

#include "core/board_model.h"
#include "core/course_board.h"

class QAction;
class QWidget;

namespace wt {

class BoardMenu;
class Workbench;

// Why a course problem does not fit the window, in words ("в задаче 9 цепей, а окно показывает не
// больше 7"), and the whole message of the error box, which points to --route.
QString CourseMisfitText(const CourseMisfitReason& reason);
QString CourseMisfitMessage(const CourseMisfitReason& reason);

// The window's board for a course problem's grid and netlist files (`paths`, named as `files` in
// messages): the board, or the message of the error box (a file that cannot be read, or a problem
// that does not fit the window).
std::variant<BoardModel, QString> CourseBoardFromFiles(const QStringList& files,
                                                       const QStringList& paths);

// Opens the course problem as the window's board: one edit that can be undone, the board tied to
// no file. A bad file or a problem that does not fit is reported in an error box and the board
// stays as it was. Nothing happens during a run. Returns whether the board was entered.
bool OpenCourseProblemInWindow(Workbench& bench, const QStringList& files,
                               const QStringList& paths);

// The course problem of the command line (`wavetrace GRID NETS`), opened once the window is up;
// an error box, if any, comes then.
void OpenCourseProblemWhenShown(QWidget& window, Workbench& bench, const QStringList& files,
                                const QStringList& paths);

// The board menu's entry "Открыть задачу…", greyed during a run: asks about unsaved changes as
// opening a board does, then for the grid file and the netlist file, one dialog after the other
// (the second starts in the grid's folder), and opens the problem.
class CourseProblemActions : public QObject {
    Q_OBJECT
public:
    CourseProblemActions(Workbench& bench, QWidget& owner);

    void Open();

    // The dialogs, replaceable for tests: each gets the folder to start in and returns the chosen
    // path, or an empty string when the user cancelled.
    std::function<QString(const QString& folder)> AskGridPath;
    std::function<QString(const QString& folder)> AskNetsPath;

    QAction* OpenAction = nullptr;

private:
    Workbench& bench_;
};

// Adds the entry to the board's menu; `owner` owns what is made here.
CourseProblemActions* InstallCourseProblemActions(Workbench& bench, BoardMenu& menu,
                                                  QWidget& owner);

}  // namespace wt
