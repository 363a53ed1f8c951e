#include "board_file/board_file_writer.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace wt {

QByteArray SerializeBoardDocument(const BoardDocument& document) {
    QJsonArray nodes;
    for (const GridPoint node : document.nodes) {
        nodes.append(IsPlaced(node) ? QJsonValue(QJsonArray{node.x, node.y}) : QJsonValue());
    }
    std::vector<NodePair> pairs = document.connections;
    NormaliseConnections(pairs);
    QJsonArray connections;
    for (const NodePair& pair : pairs) {
        connections.append(QJsonArray{pair.first, pair.second});
    }
    const QJsonObject root{
        {QStringLiteral("format"), QLatin1String(BoardFileFormat)},
        {QStringLiteral("version"), BoardFileVersion},
        {QStringLiteral("board"), QJsonObject{{QStringLiteral("width"), document.width},
                                              {QStringLiteral("height"), document.height}}},
        {QStringLiteral("nodes"), nodes},
        {QStringLiteral("connections"), connections},
        {QStringLiteral("placementFinished"), document.placementFinished},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QString WriteBoardFile(const BoardDocument& document, const QString& path) {
    if (!IsValidBoardDocument(document)) {
        return QStringLiteral("Плата вне пределов, которые может хранить файл");
    }
    if (QFileInfo(path).isDir()) {
        return QStringLiteral("Это папка, а не файл");
    }
    const QByteArray bytes = SerializeBoardDocument(document);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (!QFileInfo(QFileInfo(path).absolutePath()).isDir()) {
            return QStringLiteral("Папка для файла не найдена");
        }
        return QStringLiteral("Файл не удаётся создать в этой папке");
    }
    // The bytes are flushed here: QSaveFile's commit takes the name even when its own last flush
    // fails (a full disk, a size limit), which would replace a good file with a cut-off one.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return QStringLiteral("Файл не удаётся записать");
    }
    if (!file.commit()) {
        return QStringLiteral("Файл не удаётся записать");
    }
    return QString();
}

QString SaveBoardErrorText(const QString& path, const QString& reason) {
    return QStringLiteral("Не удаётся сохранить плату \"%1\".\n%2").arg(path, reason);
}

}  // namespace wt
