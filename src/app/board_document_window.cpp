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
void ReopenPlacement(MainWindow& mainWindow, const BoardDocument& document) {
    mainWindow.ShowPlacementOpen();
    const auto unplaced = std::find_if(document.nodes.begin(), document.nodes.end(),
                                       [](GridPoint node) { return !IsPlaced(node); });
    const int next = unplaced == document.nodes.end()
                         ? 1
                         : static_cast<int>(unplaced - document.nodes.begin()) + 1;
    mainWindow.EditPlaceIndex(next);
}

}  // namespace

BoardDocument DocumentFromWindow(const MainWindow& mainWindow) {
    BoardDocument document;
    document.width = mainWindow.BoardWidth();
    document.height = mainWindow.BoardHeight();
    const int n = std::clamp(mainWindow.NodeCount(), 0, MaxNodes);
    document.nodes.assign(mainWindow.Board.Nodes.begin(), mainWindow.Board.Nodes.begin() + n);
    for (int a = 1; a <= n; ++a) {
        for (int b = 1; b <= n; ++b) {
            if (a != b && IsWantedConnection(mainWindow.Board.Cell(a, b))) {
                document.connections.push_back(NodePair{a, b});
            }
        }
    }
    NormaliseConnections(document.connections);
    document.placementFinished = mainWindow.Board.PlacementDone == 1;
    return document;
}

void EnterDocumentIntoWindow(MainWindow& mainWindow, const BoardDocument& document) {
    // The spin edits as the user sets them: a change runs its handler, which redraws the grid and
    // clears the upper layers, or lays the window out for the node count. An unchanged value runs
    // no handler, so both are done once more: the window keeps nothing of the board before.
    mainWindow.EditBoardSize(document.width, document.height);
    mainWindow.EditNodeCount(document.NodeCount());
    mainWindow.RedrawGridForBoardSize();
    mainWindow.LayOutForNodeCount();

    mainWindow.Board.Nodes = NodeSlots{};
    std::copy_n(document.nodes.begin(), std::min(document.NodeCount(), MaxNodes),
                mainWindow.Board.Nodes.begin());
    // The cursor marker is gone with the cleared layer; the next pointer move draws it afresh.
    mainWindow.Board.CursorCell = GridPoint{};

    std::vector<std::pair<int, int>> pairs;
    for (const NodePair& pair : document.connections) {
        pairs.emplace_back(pair.first, pair.second);
    }
    mainWindow.WriteConnections(pairs);

    if (document.placementFinished) {
        // "Расположение точки №" as a fresh window shows it; it has no effect any more.
        mainWindow.EditPlaceIndex(1);
        // The finishing button's work without its check and its message: a file may hold a
        // finished placement with a node not placed (the node count was raised afterwards).
        mainWindow.ShowPlacementFinished();
    } else {
        ReopenPlacement(mainWindow, document);
    }
    mainWindow.RedrawSchematic();
}

void EnterBoardFile(MainWindow& mainWindow, const QString& path, const BoardDocument& document) {
    mainWindow.History->Record(OpenBoardEdit(QFileInfo(path).fileName()),
                               [&mainWindow, &path, &document] {
                                   EnterDocumentIntoWindow(mainWindow, document);
                                   mainWindow.FileTie.Tie(path, DocumentFromWindow(mainWindow));
                               });
    mainWindow.UpdateTitle();
}

bool OpenBoardFileInWindow(MainWindow& mainWindow, const QString& path) {
    if (mainWindow.IsRouting()) {
        return false;
    }
    const BoardReadResult read = ReadBoardFile(path);
    if (!read.Ok()) {
        ShowError(QString::fromStdString(OpenBoardError(path, read.reason).what()));
        return false;
    }
    EnterBoardFile(mainWindow, path, *read.document);
    return true;
}

bool SaveWindowToBoardFile(const MainWindow& mainWindow, const QString& path) {
    if (const std::optional<FileError> error =
            SaveBoardFile(DocumentFromWindow(mainWindow), path)) {
        ShowError(QString::fromStdString(error->what()));
        return false;
    }
    return true;
}

bool SaveBoardAs(MainWindow& mainWindow, const QString& path) {
    if (!SaveWindowToBoardFile(mainWindow, path)) {
        return false;
    }
    mainWindow.FileTie.Tie(path, DocumentFromWindow(mainWindow));
    mainWindow.UpdateTitle();
    return true;
}

QString SaveChangesQuestion(const QString& fileName) {
    return QCoreApplication::translate("BoardDocumentWindow", "Сохранить изменения в плате «%1»?")
        .arg(fileName);
}

bool MayLeaveBoard(MainWindow& mainWindow) {
    if (!mainWindow.FileTie.Modified(DocumentFromWindow(mainWindow))) {
        return true;
    }
    switch (AskToSaveChanges(SaveChangesQuestion(mainWindow.FileTie.FileName()))) {
        case SaveChangesAnswer::Save:
            return SaveBoardAs(mainWindow, mainWindow.FileTie.Path());
        case SaveChangesAnswer::Discard:
            return true;
        case SaveChangesAnswer::Cancel:
            return false;
    }
    return false;
}

}  // namespace wt
