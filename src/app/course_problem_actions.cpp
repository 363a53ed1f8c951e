/*
 * Opens a routing problem, given as a grid file and a nets file, as the board of the window. The
 * files are read, then converted to a board model, and either step may end in a text for the user
 * instead of a board. Only a complete model reaches the workbench, where it is entered as one
 * recorded edit. The menu entry and OpenCourseProblemInWindow show the error themselves, while the
 * opening at start hands the text on to OpenWhenWindowIsUp.
 */
#include "app/course_problem_actions.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QWidget>

#include "app/board_document_window.h"
#include "app/board_file_actions.h"
#include "app/board_history.h"
#include "app/board_menu.h"
#include "app/user_settings.h"
#include "app/workbench.h"
#include "command_line/course_command.h"
#include "toolkit/user_dialogs.h"

namespace wt {

namespace {

QString OpenCourseEdit(const QString& gridName) {
    return QCoreApplication::translate("CourseProblemActions", "открытие задачи «%1»")
        .arg(gridName);
}

QString BadFileMessage(const QString& error) {
    return QCoreApplication::translate("CourseProblemActions", "Не удаётся открыть задачу.\n%1")
        .arg(error);
}

// Qt's own dialog (not the desktop's), so that it speaks the program's language.
QString AskWithDialog(QWidget* parent, const QString& title, const QString& folder) {
    QFileDialog dialog(parent, title, folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Cancelling gives an empty path, which Open takes as the sign to stop.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    return dialog.selectedFiles().constFirst();
}

}  // namespace

// Gives only the reason, as a clause without a full stop, since CourseMisfitMessage sets it inside
// its own sentence. What found and expected mean depends on the case.
QString CourseMisfitText(const CourseMisfitReason& reason) {
    switch (reason.misfit) {
        case CourseMisfit::TooLarge:
            // Here found and expected are the two sides of the grid, not a value and its limit:
            // 200 and 150 read as a grid of 200 × 150. The limits come from the window's own
            // constants.
            return QCoreApplication::translate(
                       "CourseProblemActions",
                       "сетка %1 × %2, а окно показывает платы от %3 × %3 до %4 × %4")
                .arg(reason.found)
                .arg(reason.expected)
                .arg(MinBoardSide)
                .arg(MaxBoardSide);
        case CourseMisfit::NoNets:
            return QCoreApplication::translate("CourseProblemActions",
                                               "в списке цепей нет ни одной цепи");
        case CourseMisfit::TooManyNets:
            return QCoreApplication::translate("CourseProblemActions",
                                               "цепей %1, а окно показывает не больше %2")
                .arg(reason.found)
                .arg(reason.expected);
        case CourseMisfit::PenaltyTooLarge:
            return QCoreApplication::translate("CourseProblemActions",
                                               "штраф %1, а в окне штраф не больше %2")
                .arg(reason.found)
                .arg(reason.expected);
        // This case is told by the net's number alone; found and expected are not used.
        case CourseMisfit::SharedCrossing:
            return QCoreApplication::translate(
                       "CourseProblemActions",
                       "вывод цепи %1 стоит на перекрёстке другого вывода, а в окне у каждого "
                       "узла свой перекрёсток")
                .arg(reason.net);
    }
    // Reached only by a value that no case names. With no default in the switch, a compiler can
    // warn when a new misfit has no text.
    return QString();
}

QString CourseMisfitMessage(const CourseMisfitReason& reason) {
    return QCoreApplication::translate("CourseProblemActions",
                                       "Задача не помещается в окно: %1.\nПроложите её из "
                                       "командной строки: wavetrace --route СЕТКА --nets ЦЕПИ "
                                       "--out ПАПКА")
        .arg(CourseMisfitText(reason));
}

// The result holds either the board or a finished message, never both. Files that cannot be read
// and problems that do not fit the window get different messages, the second pointing to the
// command line.
std::variant<BoardModel, QString> CourseBoardFromFiles(const QStringList& files,
                                                       const QStringList& paths) {
    const CourseProblemRead read = ReadCourseProblem(files, paths);
    if (!read.error.isEmpty()) {
        return BadFileMessage(read.error);
    }
    // Converted only after a read without error, so the board and nets passed on are complete.
    std::variant<BoardModel, CourseMisfitReason> board = ModelFromCourse(read.board, read.nets);
    if (const auto* misfit = std::get_if<CourseMisfitReason>(&board)) {
        return CourseMisfitMessage(*misfit);
    }
    return std::get<BoardModel>(std::move(board));
}

namespace {

// Enters the problem's board as one edit, tied to no file; returns the error to report, or an
// empty text.
QString EnterCourseProblem(Workbench& bench, const QStringList& files, const QStringList& paths) {
    std::variant<BoardModel, QString> board = CourseBoardFromFiles(files, paths);
    // Leaves before anything in the workbench is touched, so a failed opening keeps the current
    // board, its history and its file tie.
    if (const auto* error = std::get_if<QString>(&board)) {
        return *error;
    }
    const BoardModel& model = std::get<BoardModel>(board);
    // The board and the tie change inside the same recorded step, so they belong to one edit. Its
    // name uses the first path, so files must not be empty. The model is captured by reference to
    // a local, which holds only while Record runs the step before returning.
    bench.Edits().Record(OpenCourseEdit(QFileInfo(files[0]).fileName()), [&bench, &model] {
        bench.ReplaceBoard(model);
        bench.FileTie.TieAgain(QString());
    });
    // Announced after the recording, when the new board and the empty tie are both in place.
    bench.TieChanged();
    return QString();
}

}  // namespace

bool OpenCourseProblemInWindow(Workbench& bench, const QStringList& files,
                               const QStringList& paths) {
    // Refused without a message during a run, so false does not always mean that an error was
    // shown.
    if (bench.Running()) {
        return false;
    }
    const QString error = EnterCourseProblem(bench, files, paths);
    if (!error.isEmpty()) {
        bench.Dialogs().ShowError(error);
    }
    return error.isEmpty();
}

void OpenCourseProblemWhenShown(QWidget& window, Workbench& bench, const QStringList& files,
                                const QStringList& paths) {
    // The lists are captured by value because the step may run after this function has returned;
    // the bench is held by reference and must still exist then.
    OpenWhenWindowIsUp(window, bench,
                       [&bench, files, paths] { return EnterCourseProblem(bench, files, paths); });
}

CourseProblemActions::CourseProblemActions(Workbench& bench, QWidget& owner)
    : QObject(&owner), bench_(bench) {
    // Both dialogs are stored as callables, so a caller can put others in their place. A
    // replacement must return an empty string for a cancelled choice.
    AskGridPath = [&owner](const QString& folder) {
        return AskWithDialog(
            &owner,
            QCoreApplication::translate("CourseProblemActions", "Открыть задачу: файл сетки"),
            folder);
    };
    AskNetsPath = [&owner](const QString& folder) {
        return AskWithDialog(
            &owner,
            QCoreApplication::translate("CourseProblemActions", "Открыть задачу: файл цепей"),
            folder);
    };
}

void CourseProblemActions::Open() {
    // The run is tested first, so MayLeaveBoard is not consulted at all while one is under way.
    if (bench_.Running() || !MayLeaveBoard(bench_)) {
        return;
    }
    // The settings are read only when a dialog is about to open.
    const QString grid = AskGridPath(BoardFolderOrHome());
    if (grid.isEmpty()) {
        return;
    }
    // The second dialog starts in the folder of the chosen grid, not in the remembered one.
    const QString nets = AskNetsPath(QFileInfo(grid).absolutePath());
    if (nets.isEmpty()) {
        return;
    }
    // Remembered once both files are chosen: cancelling either dialog leaves the stored folder
    // alone, while a problem that then fails to open still updates it.
    StoreBoardFolder(QFileInfo(grid).absolutePath());
    OpenCourseProblemInWindow(bench_, {grid, nets}, {grid, nets});
}

CourseProblemActions* InstallCourseProblemActions(Workbench& bench, BoardMenu& menu,
                                                  QWidget& owner) {
    // The owner deletes this object, so the returned pointer is for use only and must not be
    // deleted by the caller. The menu entry keeps the same pointer.
    auto* actions = new CourseProblemActions(bench, owner);
    actions->OpenAction = menu.AddAction(
        QCoreApplication::translate("CourseProblemActions", "Открыть задачу…"), QKeySequence(),
        BoardMenu::DuringRun::Disabled, [actions] { actions->Open(); });
    return actions;
}

}  // namespace wt
