#include "board_file/board_file_writer.h"

#include <QCoreApplication>
#include <vector>

#include "safe_file/safe_file.h"

namespace wt {

namespace {

QByteArray Pair(int a, int b) {
    return '[' + QByteArray::number(a) + ", " + QByteArray::number(b) + ']';
}

// A list of short entries, one a line, or "[]" when it has none.
QByteArray EntryList(const std::vector<QByteArray>& entries) {
    if (entries.empty()) {
        return "[]";
    }
    QByteArray list = "[\n";
    for (size_t k = 0; k < entries.size(); ++k) {
        list += "    " + entries[k] + (k + 1 < entries.size() ? ",\n" : "\n");
    }
    return list + "  ]";
}

}  // namespace

QByteArray SerializeBoardDocument(const BoardDocument& document) {
    std::vector<QByteArray> nodes;
    for (const GridPoint node : document.nodes) {
        nodes.push_back(IsPlaced(node) ? Pair(node.x, node.y) : QByteArray("null"));
    }
    std::vector<NodePair> pairs = document.connections;
    NormaliseConnections(pairs);
    std::vector<QByteArray> connections;
    for (const NodePair& pair : pairs) {
        connections.push_back(Pair(pair.first, pair.second));
    }
    // Written by hand rather than by Qt's JSON writer, which sorts the keys and gives every number
    // a line of its own: the keys in the order a reader looks for them, each node and each pair on
    // a line of its own, so that a change to one node is a change to one line.
    QByteArray text = "{\n";
    text += "  \"format\": \"" + QByteArray(BoardFileFormat) + "\",\n";
    text += "  \"version\": " + QByteArray::number(BoardFileVersion) + ",\n";
    text += "  \"board\": { \"width\": " + QByteArray::number(document.width) +
            ", \"height\": " + QByteArray::number(document.height) + " },\n";
    text += "  \"nodes\": " + EntryList(nodes) + ",\n";
    text += "  \"connections\": " + EntryList(connections) + ",\n";
    text += QByteArray("  \"placementFinished\": ") +
            (document.placementFinished ? "true" : "false") + "\n";
    return text + "}\n";
}

QString WriteBoardFile(const BoardDocument& document, const QString& path) {
    if (!IsValidBoardDocument(document)) {
        return QCoreApplication::translate("BoardFileWriter",
                                           "Плата вне пределов, которые может хранить файл");
    }
    return FileWriteFailureText(WriteFileSafely(path, SerializeBoardDocument(document)));
}

QString SaveBoardErrorText(const QString& path, const QString& reason) {
    return QCoreApplication::translate("BoardFileWriter", "Не удаётся сохранить плату \"%1\".\n%2")
        .arg(path, reason);
}

std::optional<FileError> SaveBoardFile(const BoardDocument& document, const QString& path) {
    const QString reason = WriteBoardFile(document, path);
    if (reason.isEmpty()) {
        return std::nullopt;
    }
    return FileError(path.toStdString(), reason.toStdString(),
                     SaveBoardErrorText(path, reason).toStdString());
}

}  // namespace wt
