#include "app/board_document_window.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

#include "app/board_history.h"
#include "app/main_window.h"
#include "board_file/board_file_reader.h"
#include "board_file/board_file_writer.h"
#include "board_view/board_view.h"
#include "editor/connection_table.h"
#include "toolkit/application.h"

namespace wt {

namespace {

// Placement goes on, as in a window where it was never finished, with the first node not placed;
// it goes on with the mouse, also after a run hid the cursor layer.
void ReopenPlacement(MainWindow& form, const BoardDocument& document) {
    form.ShowPlacementOpen();
    const auto unplaced = std::find_if(document.nodes.begin(), document.nodes.end(),
                                       [](GridPoint node) { return !IsPlaced(node); });
    const int next = unplaced == document.nodes.end()
                         ? 1
                         : static_cast<int>(unplaced - document.nodes.begin()) + 1;
    form.EditPlaceIndex(next);
}

}  // namespace

BoardDocument DocumentFromWindow(const MainWindow& form) {
    BoardDocument document;
    document.width = form.BoardWidth();
    document.height = form.BoardHeight();
    const int n = std::clamp(form.NodeCount(), 0, MaxNodes);
    document.nodes.assign(form.Board.Nodes.begin(), form.Board.Nodes.begin() + n);
    for (int a = 1; a <= n; ++a) {
        for (int b = 1; b <= n; ++b) {
            if (a != b && IsWantedConnection(form.Board.Cell(a, b))) {
                document.connections.push_back(NodePair{a, b});
            }
        }
    }
    NormaliseConnections(document.connections);
    document.placementFinished = form.Board.PlacementDone == 1;
    return document;
}

void EnterDocumentIntoWindow(MainWindow& form, const BoardDocument& document) {
    // The spin edits as the user sets them: a change runs its handler, which redraws the grid and
    // clears the upper layers, or lays the window out for the node count. An unchanged value runs
    // no handler, so both are done once more: the window keeps nothing of the board before.
    form.EditBoardSize(document.width, document.height);
    form.EditNodeCount(document.NodeCount());
    form.RedrawGridForBoardSize();
    form.LayOutForNodeCount();

    form.Board.Nodes = NodeSlots{};
    std::copy_n(document.nodes.begin(), std::min(document.NodeCount(), MaxNodes),
                form.Board.Nodes.begin());
    // The cursor marker is gone with the cleared layer; the next pointer move draws it afresh.
    form.Board.CursorCell = GridPoint{};

    std::vector<std::pair<int, int>> pairs;
    for (const NodePair& pair : document.connections) {
        pairs.emplace_back(pair.first, pair.second);
    }
    form.WriteConnections(pairs);

    if (document.placementFinished) {
        // "Расположение точки №" as a fresh window shows it; it has no effect any more.
        form.EditPlaceIndex(1);
        // The finishing button's work without its check and its message: a file may hold a
        // finished placement with a node not placed (the node count was raised afterwards).
        form.ShowPlacementFinished();
    } else {
        ReopenPlacement(form, document);
    }
    form.RedrawSchematic();
}

void EnterBoardFile(MainWindow& form, const QString& path, const BoardDocument& document) {
    form.History->Record(OpenBoardEdit(QFileInfo(path).fileName()), [&form, &path, &document] {
        EnterDocumentIntoWindow(form, document);
        form.FileTie.Tie(path, DocumentFromWindow(form));
    });
    form.UpdateTitle();
}

bool OpenBoardFileInWindow(MainWindow& form, const QString& path) {
    if (form.IsRouting()) {
        return false;
    }
    const BoardReadResult read = ReadBoardFile(path);
    if (!read.Ok()) {
        ShowError(QString::fromStdString(OpenBoardError(path, read.reason).what()));
        return false;
    }
    EnterBoardFile(form, path, *read.document);
    return true;
}

bool SaveWindowToBoardFile(const MainWindow& form, const QString& path) {
    if (const std::optional<FileError> error = SaveBoardFile(DocumentFromWindow(form), path)) {
        ShowError(QString::fromStdString(error->what()));
        return false;
    }
    return true;
}

bool SaveBoardAs(MainWindow& form, const QString& path) {
    if (!SaveWindowToBoardFile(form, path)) {
        return false;
    }
    form.FileTie.Tie(path, DocumentFromWindow(form));
    form.UpdateTitle();
    return true;
}

QString SaveChangesQuestion(const QString& fileName) {
    return QCoreApplication::translate("BoardDocumentWindow", "Сохранить изменения в плате «%1»?")
        .arg(fileName);
}

bool MayLeaveBoard(MainWindow& form) {
    if (!form.FileTie.Modified(DocumentFromWindow(form))) {
        return true;
    }
    switch (AskToSaveChanges(SaveChangesQuestion(form.FileTie.FileName()))) {
        case SaveChangesAnswer::Save:
            return SaveBoardAs(form, form.FileTie.Path());
        case SaveChangesAnswer::Discard:
            return true;
        case SaveChangesAnswer::Cancel:
            return false;
    }
    return false;
}

}  // namespace wt
