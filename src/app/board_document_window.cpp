/*
 * Carries boards between the window's model and board files, with BoardDocument as the form in
 * between. Opening reads the file first and replaces the board only when that succeeded; saving
 * writes the file first and ties the board to it only afterwards. The tie's copy of what the file
 * holds is what MayLeaveBoard later compares the window with.
 */
#include "app/board_document_window.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "app/board_history.h"
#include "app/workbench.h"
#include "board_file/board_file_reader.h"
#include "board_file/board_file_writer.h"
#include "board_view/board_view.h"
#include "toolkit/user_dialogs.h"

namespace wt {

BoardDocument DocumentFromWindow(const Workbench& bench) {
    return DocumentFromModel(bench.Board());
}

void EnterDocumentIntoWindow(Workbench& bench, const BoardDocument& document) {
    // The window keeps nothing of the board before; placement goes on with the mouse, also after
    // a run hid the cursor layer.
    bench.ReplaceBoard(ModelFromDocument(document));
}

void EnterBoardFile(Workbench& bench, const QString& path, const BoardDocument& document) {
    // The tie is made inside the recorded change because Record reads the file's path before and
    // after it; undoing the open can then tie the board to its earlier file again.
    bench.Edits().Record(OpenBoardEdit(QFileInfo(path).fileName()), [&bench, &path, &document] {
        EnterDocumentIntoWindow(bench, document);
        // Held is the window's own document, made by the same conversion Modified is later given,
        // not the one read.
        bench.FileTie.Tie(path, DocumentFromWindow(bench));
    });
    bench.TieChanged();
}

bool OpenBoardFileInWindow(Workbench& bench, const QString& path) {
    if (bench.Running()) {
        return false;
    }
    const BoardReadResult read = ReadBoardFile(path);
    if (!read.Ok()) {
        bench.Dialogs().ShowError(QString::fromStdString(OpenBoardError(path, read.reason).what()));
        return false;
    }
    EnterBoardFile(bench, path, *read.document);
    return true;
}

bool SaveWindowToBoardFile(const Workbench& bench, const QString& path) {
    if (const std::optional<FileError> error = SaveBoardFile(DocumentFromWindow(bench), path)) {
        bench.Dialogs().ShowError(QString::fromStdString(error->what()));
        return false;
    }
    return true;
}

bool SaveBoardAs(Workbench& bench, const QString& path) {
    if (!SaveWindowToBoardFile(bench, path)) {
        return false;
    }
    bench.FileTie.Tie(path, DocumentFromWindow(bench));
    bench.TieChanged();
    return true;
}

QString SaveChangesQuestion(const QString& fileName) {
    return QCoreApplication::translate("BoardDocumentWindow", "Сохранить изменения в плате «%1»?")
        .arg(fileName);
}

bool MayLeaveBoard(Workbench& bench) {
    // Without a tied file this is false, so the Save answer below has a path to write to.
    if (!bench.FileTie.Modified(DocumentFromWindow(bench))) {
        return true;
    }
    switch (bench.Dialogs().AskToSaveChanges(SaveChangesQuestion(bench.FileTie.FileName()))) {
        case SaveChangesAnswer::Save:
            return SaveBoardAs(bench, bench.FileTie.Path());
        case SaveChangesAnswer::Discard:
            return true;
        case SaveChangesAnswer::Cancel:
            return false;
    }
    return false;
}

}  // namespace wt
