#include "app/board_document_window.h"

#include <QFileInfo>
#include <algorithm>

#include "app/board_history.h"
#include "app/unit_datain.h"
#include "board_file/board_file_reader.h"
#include "board_file/board_file_writer.h"
#include "board_view/board_view.h"
#include "editor/connection_table.h"
#include "toolkit/application.h"

namespace wt {

namespace {

// The finishing button's work without its check and its message: a file may hold a finished
// placement with a node not placed (the node count was raised afterwards).
void FinishPlacement(TForm_DataIn& form) {
    form.CSpinEdit3->SetIncrement(0);
    form.CSpinEdit4->SetIncrement(0);
    form.SpeedButton1->setEnabled(false);
    form.Board.PlacementDone = 1;
    FillLayerWhite(*form.Image3);
    Canvas& canvas = form.Image3->Canvas();
    canvas.MoveTo(0, 0);
    canvas.LineTo(1, 1);
}

// Placement goes on, as in a window where it was never finished.
void ReopenPlacement(TForm_DataIn& form, const BoardDocument& document) {
    form.CSpinEdit3->SetIncrement(1);
    form.CSpinEdit4->SetIncrement(1);
    form.SpeedButton1->setEnabled(true);
    form.Board.PlacementDone = 0;
    // Placement goes on with the mouse, also after a run hid the cursor layer.
    form.Image3->setVisible(true);
    const auto unplaced = std::find_if(document.nodes.begin(), document.nodes.end(),
                                       [](GridPoint node) { return !IsPlaced(node); });
    const int next = unplaced == document.nodes.end()
                         ? 1
                         : static_cast<int>(unplaced - document.nodes.begin()) + 1;
    form.CSpinEdit4->SetValue(next);
}

}  // namespace

BoardDocument DocumentFromWindow(const TForm_DataIn& form) {
    BoardDocument document;
    document.width = form.BoardWidth();
    document.height = form.BoardHeight();
    const int n = std::clamp(form.NodeCount(), 0, MaxNodes);
    document.nodes.assign(form.Board.Nodes.begin(), form.Board.Nodes.begin() + n);
    for (int a = 1; a <= n; ++a) {
        for (int b = 1; b <= n; ++b) {
            if (a != b && IsWantedConnection(form.StringGrid1->Cell(a, b).toStdString())) {
                document.connections.push_back(NodePair{a, b});
            }
        }
    }
    NormaliseConnections(document.connections);
    document.placementFinished = form.Board.PlacementDone == 1;
    return document;
}

void EnterDocumentIntoWindow(TForm_DataIn& form, const BoardDocument& document) {
    // The spin edits as the user sets them: a change runs its handler, which redraws the grid and
    // clears the upper layers, or lays the window out for the node count. An unchanged value runs
    // no handler, so both are done once more: the window keeps nothing of the board before.
    form.CSpinEdit1->SetValue(document.width);
    form.CSpinEdit2->SetValue(document.height);
    form.CSpinEdit3->SetValue(document.NodeCount());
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
    WriteConnectionTable(*form.StringGrid1, pairs);

    if (document.placementFinished) {
        // "Расположение точки №" as a fresh window shows it; it has no effect any more.
        form.CSpinEdit4->SetValue(1);
        FinishPlacement(form);
    } else {
        ReopenPlacement(form, document);
    }
    form.RedrawSchematic();
}

void EnterBoardFile(TForm_DataIn& form, const QString& path, const BoardDocument& document) {
    form.History->Record(OpenBoardEdit(QFileInfo(path).fileName()), [&form, &path, &document] {
        EnterDocumentIntoWindow(form, document);
        form.FileTie.Tie(path, DocumentFromWindow(form));
    });
    form.UpdateTitle();
}

bool OpenBoardFileInWindow(TForm_DataIn& form, const QString& path) {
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

bool SaveWindowToBoardFile(const TForm_DataIn& form, const QString& path) {
    if (const std::optional<FileError> error = SaveBoardFile(DocumentFromWindow(form), path)) {
        ShowError(QString::fromStdString(error->what()));
        return false;
    }
    return true;
}

bool SaveBoardAs(TForm_DataIn& form, const QString& path) {
    if (!SaveWindowToBoardFile(form, path)) {
        return false;
    }
    form.FileTie.Tie(path, DocumentFromWindow(form));
    form.UpdateTitle();
    return true;
}

QString SaveChangesQuestion(const QString& fileName) {
    return QStringLiteral("Сохранить изменения в плате «%1»?").arg(fileName);
}

bool MayLeaveBoard(TForm_DataIn& form) {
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
