#include "board_file/board_file_writer.h"

#include <QCoreApplication>
#include <algorithm>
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

// The costs of a layered board: a list per layer of one string per row, a digit per crossing,
// '#' for a blocked one.
QByteArray CostRows(const BoardDocument& document) {
    QByteArray text = "[\n";
    size_t at = 0;
    for (int layer = 1; layer <= document.layers; ++layer) {
        text += "    [\n";
        for (int y = 1; y <= document.height; ++y) {
            QByteArray row;
            for (int x = 1; x <= document.width; ++x, ++at) {
                const uint8_t cost = document.costs.empty() ? 1 : document.costs[at];
                row += cost == BlockedCrossing ? '#' : static_cast<char>('0' + cost);
            }
            text += "      \"" + row + (y < document.height ? "\",\n" : "\"\n");
        }
        text += layer < document.layers ? "    ],\n" : "    ]\n";
    }
    return text + "  ]";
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
    // A board with nothing of the maze router's is written as version 1, as it always was.
    const bool layered = NeedsLayeredFile(document);
    QByteArray text = "{\n";
    text += "  \"format\": \"" + QByteArray(BoardFileFormat) + "\",\n";
    text += "  \"version\": " +
            QByteArray::number(layered ? LayeredBoardFileVersion : BoardFileVersion) + ",\n";
    text += "  \"board\": { \"width\": " + QByteArray::number(document.width) +
            ", \"height\": " + QByteArray::number(document.height);
    if (layered) {
        text += ", \"layers\": " + QByteArray::number(document.layers) +
                ", \"bendPenalty\": " + QByteArray::number(document.bendPenalty) +
                ", \"viaPenalty\": " + QByteArray::number(document.viaPenalty);
    }
    text += " },\n";
    const bool costly = std::any_of(document.costs.begin(), document.costs.end(),
                                    [](uint8_t cost) { return cost != 1; });
    if (layered && costly) {
        text += "  \"costs\": " + CostRows(document) + ",\n";
    }
    text += "  \"nodes\": " + EntryList(nodes) + ",\n";
    const bool onOneLayer = std::any_of(document.nodeLayers.begin(), document.nodeLayers.end(),
                                        [](NodeLayer layer) { return layer != NodeLayer::Both; });
    if (layered && onOneLayer) {
        QByteArray layers = "[";
        for (size_t k = 0; k < document.nodeLayers.size(); ++k) {
            layers +=
                (k > 0 ? ", " : "") + QByteArray::number(static_cast<int>(document.nodeLayers[k]));
        }
        text += "  \"nodeLayers\": " + layers + "],\n";
    }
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
