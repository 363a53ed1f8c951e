/*
 * Turns the bytes of a board file into a checked BoardDocument, or into a reason in Russian for
 * refusing it. Parse runs the Read functions over the JSON root in a fixed order, as later ones
 * depend on what earlier ones stored: costs need the layers and the size, node layers and
 * connections need the node count. Whichever check fails first throws a Refusal through Refuse,
 * and ParseBoardDocument turns it into a result without a document. ReadBoardFile adds the checks
 * on the file itself before handing its bytes over.
 */
#include "board_file/board_file_reader.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <algorithm>
#include <cmath>
#include <vector>

namespace wt {

namespace {

// Thrown inside the parser with the reason; caught at its top, so no document leaves it.
struct Refusal {
    QString reason;
};

// Being noreturn, it lets callers use a value right after their check, with no else branch or
// dummy return.
[[noreturn]] void Refuse(const QString& reason) {
    throw Refusal{reason};
}

QString Quoted(const char* key) {
    return QLatin1Char('"') + QLatin1String(key) + QLatin1Char('"');
}

// A number as the user wrote it: whole numbers without a fraction, others in short form.
QString NumberText(double value) {
    // The size limit also keeps the cast defined: infinity and huge values equal their own floor
    // but do not fit a long long. So 16.0 gives "16", 2.5 gives "2.5" and 1e20 gives "1e+20".
    if (std::floor(value) == value && std::fabs(value) < 1e15) {
        return QString::number(static_cast<long long>(value));
    }
    return QString::number(value, 'g', 12);
}

QString RangeText(int low, int high) {
    return QString::number(low) + QStringLiteral("…") + QString::number(high);
}

// A JSON number that is a whole number within low..high (2 and 2.0 alike). `what` opens the
// reason: "Ширина платы", "Узел 3: координата".
int WholeNumberWithin(const QJsonValue& value, const QString& what, int low, int high) {
    // There is no conversion from text: the JSON string "5" is refused here.
    if (!value.isDouble()) {
        Refuse(what + QCoreApplication::translate("BoardFileReader", " должна быть числом"));
    }
    const double number = value.toDouble();
    // The fraction is checked before the range, so 2.5 is reported as not whole even where it is
    // also out of range.
    if (std::floor(number) != number) {
        Refuse(what + QLatin1Char(' ') + NumberText(number) +
               QCoreApplication::translate("BoardFileReader", " не целое число"));
    }
    // The comparison is made on the double, before the cast, because casting a value such as 1e300
    // to int is undefined.
    if (number < low || number > high) {
        Refuse(what + QLatin1Char(' ') + NumberText(number) +
               QCoreApplication::translate("BoardFileReader", " вне пределов ") +
               RangeText(low, high));
    }
    return static_cast<int>(number);
}

QJsonValue Required(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(QLatin1String(key));
    // Only an absent key is undefined. A key given as null gets past this and is left to the
    // caller's type check, which gives a different reason.
    if (value.isUndefined()) {
        Refuse(QCoreApplication::translate("BoardFileReader", "Нет поля ") + Quoted(key));
    }
    return value;
}

QJsonArray RequiredArray(const QJsonObject& object, const char* key) {
    const QJsonValue value = Required(object, key);
    if (!value.isArray()) {
        Refuse(QCoreApplication::translate("BoardFileReader", "Поле ") + Quoted(key) +
               QCoreApplication::translate("BoardFileReader", " должно быть списком"));
    }
    return value.toArray();
}

// The version of the file, 1 or 2.
int CheckFormat(const QJsonObject& root) {
    // An absent "format" yields an undefined value, which differs from the expected string, so it
    // gets the same reason as a wrong one.
    if (root.value(QLatin1String("format")) != QJsonValue(QLatin1String(BoardFileFormat))) {
        Refuse(QCoreApplication::translate("BoardFileReader",
                                           "Это не файл платы: поле \"format\" должно быть \"") +
               QLatin1String(BoardFileFormat) + QLatin1Char('"'));
    }
    const QJsonValue version = Required(root, "version");
    // The -1 only fills in for a value that is not a number; the isDouble test below refuses that
    // case whatever the fallback is.
    const double number = version.toDouble(-1);
    if (!version.isDouble() || std::floor(number) != number) {
        Refuse(QCoreApplication::translate("BoardFileReader",
                                           "Поле \"version\" должно быть целым числом"));
    }
    // The version is compared as a double, so only 1 or 2 reaches the cast. A file with version 3
    // is refused here, before its other fields are looked at.
    if (number != BoardFileVersion && number != LayeredBoardFileVersion) {
        Refuse(QCoreApplication::translate("BoardFileReader", "Версия формата ") +
               NumberText(number) +
               QCoreApplication::translate("BoardFileReader",
                                           " не поддерживается, программа читает версии 1 и 2"));
    }
    return static_cast<int>(number);
}

// Version 2's fields of "board": the layers and the penalties, each 0 when not given but layers,
// 1 when not given.
void ReadLayeredBoard(const QJsonObject& root, BoardDocument& document) {
    // ReadBoardSize has already refused a "board" that is absent or not an object; on its own,
    // toObject would quietly give an empty object and so all the defaults.
    const QJsonObject size = root.value(QLatin1String("board")).toObject();
    // Gives the fallback only for an absent key; a null or a string is refused. The type is tested
    // here first so that the reason names the JSON key, while range errors from WholeNumberWithin
    // open with `what`.
    const auto optional = [&size](const char* key, const QString& what, int fallback, int low,
                                  int high) {
        const QJsonValue value = size.value(QLatin1String(key));
        if (value.isUndefined()) {
            return fallback;
        }
        if (!value.isDouble()) {
            Refuse(QCoreApplication::translate("BoardFileReader", "Поле ") + Quoted(key) +
                   QCoreApplication::translate("BoardFileReader", " должно быть числом"));
        }
        return WholeNumberWithin(value, what, low, high);
    };
    // The layer count must be stored before ReadCosts and ReadNodeLayers run, as both check
    // against it.
    document.layers = optional(
        "layers", QCoreApplication::translate("BoardFileReader", "Число слоёв"), 1, 1, MaxLayers);
    document.bendPenalty =
        optional("bendPenalty", QCoreApplication::translate("BoardFileReader", "Штраф за изгиб"), 0,
                 0, MaxBoardPenalty);
    document.viaPenalty =
        optional("viaPenalty", QCoreApplication::translate("BoardFileReader", "Штраф за переход"),
                 0, 0, MaxBoardPenalty);
}

// Version 2's "costs": per layer a list of one string per row, a digit 1..9 per crossing or '#'
// for a blocked one. Kept empty when every crossing costs 1.
void ReadCosts(const QJsonObject& root, BoardDocument& document) {
    const QJsonValue value = root.value(QLatin1String("costs"));
    // With no field the list stays empty, which stands for a cost of 1 everywhere.
    if (value.isUndefined()) {
        return;
    }
    const QString field = QCoreApplication::translate("BoardFileReader", "Поле \"costs\"");
    // The outer list must match the layer count exactly: a board of 2 layers with one list of rows
    // is refused, not filled up.
    if (!value.isArray() || value.toArray().size() != document.layers) {
        Refuse(field + QCoreApplication::translate(
                           "BoardFileReader", " должно быть списком из %1 слоёв, по списку строк")
                           .arg(document.layers));
    }
    std::vector<uint8_t> costs;
    // The product stays small because all three factors have passed their range checks by now.
    costs.reserve(static_cast<size_t>(document.layers * document.width * document.height));
    const QJsonArray layers = value.toArray();
    for (int layer = 0; layer < document.layers; ++layer) {
        const QJsonValue rows = layers.at(layer);
        if (!rows.isArray() || rows.toArray().size() != document.height) {
            Refuse(field + QCoreApplication::translate(
                               "BoardFileReader", ", слой %1: ожидается %2 строк, по строке на ряд")
                               .arg(layer + 1)
                               .arg(document.height));
        }
        // Rows are stored one after another within a layer, so the crossing at x, y (from 0) of a
        // layer lands at (layer * height + y) * width + x. The reasons count layers and rows from
        // 1.
        for (int y = 0; y < document.height; ++y) {
            const QJsonValue row = rows.toArray().at(y);
            const QString text = row.toString();
            // For anything but a string, toString gives an empty text, so the type is tested as
            // well as the length. With both settled first, no character of a row of the wrong
            // length is stored.
            bool good = row.isString() && text.size() == document.width;
            // The loop ends at the first bad character. Costs already pushed do no harm, as the
            // refusal below leaves the function and the local list is dropped.
            for (qsizetype x = 0; good && x < text.size(); ++x) {
                const QChar c = text.at(x);
                good = c == QLatin1Char('#') || (c >= QLatin1Char('1') && c <= QLatin1Char('9'));
                if (good) {
                    // A digit becomes its value, so in a board 3 wide the row "1#4" adds 1,
                    // BlockedCrossing and 4.
                    costs.push_back(c == QLatin1Char('#')
                                        ? BlockedCrossing
                                        : static_cast<uint8_t>(c.unicode() - '0'));
                }
            }
            if (!good) {
                Refuse(field + QCoreApplication::translate(
                                   "BoardFileReader",
                                   ", слой %1, ряд %2: ожидается %3 знаков, каждый от 1 до 9 "
                                   "или # (закрыт)")
                                   .arg(layer + 1)
                                   .arg(y + 1)
                                   .arg(document.width));
            }
        }
    }
    // A file that spells out a cost of 1 everywhere thus gives a document equal to that of a file
    // without the field; operator== compares the lists entry by entry and would otherwise tell
    // them apart.
    if (std::any_of(costs.begin(), costs.end(), [](uint8_t cost) { return cost != 1; })) {
        document.costs = std::move(costs);
    }
}

// Version 2's "nodeLayers": one entry per node, 0 for both layers, else its one layer. Kept empty
// when every node sits on both.
void ReadNodeLayers(const QJsonObject& root, BoardDocument& document) {
    const QJsonValue value = root.value(QLatin1String("nodeLayers"));
    if (value.isUndefined()) {
        return;
    }
    // The count is compared with the nodes already read, so ReadNodes must come first. Nodes not
    // placed count too and need an entry.
    if (!value.isArray() || value.toArray().size() != document.NodeCount()) {
        Refuse(QCoreApplication::translate(
                   "BoardFileReader",
                   "Поле \"nodeLayers\" должно быть списком из %1 чисел, по числу на узел")
                   .arg(document.NodeCount()));
    }
    std::vector<NodeLayer> layers;
    const QJsonArray entries = value.toArray();
    for (qsizetype k = 0; k < entries.size(); ++k) {
        const QString what =
            QCoreApplication::translate("BoardFileReader", "Поле \"nodeLayers\", узел %1: слой")
                .arg(k + 1);
        if (!entries.at(k).isDouble()) {
            Refuse(what + QCoreApplication::translate("BoardFileReader", " должен быть числом"));
        }
        // The upper bound is the board's own layer count, so a board of one layer takes 0 and 1
        // but refuses 2. The check comes before the cast, which would accept any number.
        layers.push_back(
            static_cast<NodeLayer>(WholeNumberWithin(entries.at(k), what, 0, document.layers)));
    }
    // As with the costs, a list that says nothing beyond the default is dropped, so equal boards
    // give equal documents.
    if (std::any_of(layers.begin(), layers.end(),
                    [](NodeLayer layer) { return layer != NodeLayer::Both; })) {
        document.nodeLayers = std::move(layers);
    }
}

void ReadBoardSize(const QJsonObject& root, BoardDocument& document) {
    const QJsonValue board = Required(root, "board");
    if (!board.isObject()) {
        Refuse(
            QCoreApplication::translate("BoardFileReader",
                                        "Поле \"board\" должно быть объектом с полями \"width\" и "
                                        "\"height\""));
    }
    const QJsonObject size = board.toObject();
    // The sides are held to their limits here, before ReadCosts uses them for its loops and its
    // reserve.
    document.width = WholeNumberWithin(
        Required(size, "width"), QCoreApplication::translate("BoardFileReader", "Ширина платы"),
        MinBoardSide, MaxBoardSide);
    document.height = WholeNumberWithin(
        Required(size, "height"), QCoreApplication::translate("BoardFileReader", "Высота платы"),
        MinBoardSide, MaxBoardSide);
}

void ReadNodes(const QJsonObject& root, BoardDocument& document) {
    const QJsonArray nodes = RequiredArray(root, "nodes");
    // The count is checked before any entry is read, so a list that is too long is refused for its
    // length, not for a fault in one of its nodes.
    if (nodes.size() < MinNodeCount || nodes.size() > MaxNodeCount) {
        Refuse(QCoreApplication::translate("BoardFileReader", "Число узлов ") +
               QString::number(nodes.size()) +
               QCoreApplication::translate("BoardFileReader", " вне пределов ") +
               RangeText(MinNodeCount, MaxNodeCount));
    }
    for (qsizetype k = 0; k < nodes.size(); ++k) {
        const QString node =
            QCoreApplication::translate("BoardFileReader", "Узел ") + QString::number(k + 1);
        const QJsonValue entry = nodes.at(k);
        // A null still takes a place in the list, because a node's number is its position: in [[2,
        // 3], null, [4, 4]] the last entry stays node 3, and connections to it hold.
        if (entry.isNull()) {
            document.nodes.push_back(GridPoint{});
            continue;
        }
        if (!entry.isArray() || entry.toArray().size() != 2) {
            Refuse(node +
                   QCoreApplication::translate("BoardFileReader", ": ожидается [x, y] или null"));
        }
        const QJsonArray xy = entry.toArray();
        const QString coordinate =
            node + QCoreApplication::translate("BoardFileReader", ": координата");
        // Both coordinates share one opening for their reasons, which name the node and the value
        // but not the axis.
        const int x = WholeNumberWithin(xy.at(0), coordinate, MinNodeCoordinate, MaxNodeCoordinate);
        const int y = WholeNumberWithin(xy.at(1), coordinate, MinNodeCoordinate, MaxNodeCoordinate);
        document.nodes.push_back(GridPoint{x, y});
    }
}

void ReadConnections(const QJsonObject& root, BoardDocument& document) {
    const QJsonArray connections = RequiredArray(root, "connections");
    // Node numbers are checked against this count, so the nodes must have been read before.
    const int count = document.NodeCount();
    for (qsizetype k = 0; k < connections.size(); ++k) {
        const QString connection =
            QCoreApplication::translate("BoardFileReader", "Связь ") + QString::number(k + 1);
        const QJsonValue entry = connections.at(k);
        if (!entry.isArray() || entry.toArray().size() != 2) {
            Refuse(connection + QCoreApplication::translate(
                                    "BoardFileReader", ": ожидается пара номеров узлов [a, b]"));
        }
        const QJsonArray ab = entry.toArray();
        int numbers[2] = {};
        for (int i = 0; i < 2; ++i) {
            const QJsonValue value = ab.at(i);
            // A value that is not a number gives 0 here, so isDouble is tested separately to
            // report it as such and not as node 0.
            const double number = value.toDouble();
            if (!value.isDouble() || std::floor(number) != number) {
                Refuse(connection +
                       QCoreApplication::translate("BoardFileReader", ": номер узла ") +
                       (value.isDouble()
                            ? NumberText(number)
                            : QCoreApplication::translate("BoardFileReader", "не число")) +
                       (value.isDouble()
                            ? QCoreApplication::translate("BoardFileReader", " не целое число")
                            : QString()));
            }
            // The number is compared as a double before it is cast. With 4 nodes, a first
            // connection [2, 5] is refused with "Связь 1: узла 5 нет, узлов 4".
            if (number < 1 || number > count) {
                Refuse(connection + QCoreApplication::translate("BoardFileReader", ": узла ") +
                       NumberText(number) +
                       QCoreApplication::translate("BoardFileReader", " нет, узлов ") +
                       QString::number(count));
            }
            numbers[i] = static_cast<int>(number);
        }
        if (numbers[0] == numbers[1]) {
            Refuse(connection + QCoreApplication::translate("BoardFileReader", ": узел ") +
                   QString::number(numbers[0]) +
                   QCoreApplication::translate("BoardFileReader", " соединён сам с собой"));
        }
        document.connections.push_back(NodePair{numbers[0], numbers[1]});
    }
    // Repeats are merged, not refused: [2, 1] and [1, 2] leave one pair. Doing this after the loop
    // keeps the connection numbers in the reasons in step with the order of the file.
    NormaliseConnections(document.connections);
}

void ReadPlacementState(const QJsonObject& root, BoardDocument& document) {
    // The field may be left out, which means an open placement; null, 0 or 1 are refused, as only
    // true and false are booleans in JSON.
    const QJsonValue finished = root.value(QLatin1String("placementFinished"));
    if (finished.isUndefined()) {
        document.placementFinished = false;
        return;
    }
    if (!finished.isBool()) {
        Refuse(QCoreApplication::translate(
            "BoardFileReader", "Поле \"placementFinished\" должно быть true или false"));
    }
    document.placementFinished = finished.toBool();
}

BoardDocument Parse(const QByteArray& bytes) {
    // This check covers bytes handed straight to ParseBoardDocument as well as the one extra byte
    // that ReadBoardFile may pass on.
    if (bytes.size() > MaxBoardFileBytes) {
        Refuse(QCoreApplication::translate("BoardFileReader", "Файл больше 1 МиБ"));
    }
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        Refuse(QCoreApplication::translate("BoardFileReader",
                                           "Файл не в формате JSON (ошибка в позиции ") +
               QString::number(error.offset) + QLatin1Char(')'));
    }
    // Valid JSON may also be a list at the top, which has no fields to look up.
    if (!json.isObject()) {
        Refuse(QCoreApplication::translate("BoardFileReader",
                                           "Это не файл платы: ожидается объект JSON"));
    }
    const QJsonObject root = json.object();
    BoardDocument document;
    // The format comes before every other field, so some other program's JSON is told that it is
    // not a board file, not that a field is absent.
    const int version = CheckFormat(root);
    ReadBoardSize(root, document);
    // Version 1 knows none of the maze router's fields: such keys in it are ignored, as any
    // unknown key is.
    if (version == LayeredBoardFileVersion) {
        ReadLayeredBoard(root, document);
        ReadCosts(root, document);
    }
    ReadNodes(root, document);
    if (version == LayeredBoardFileVersion) {
        ReadNodeLayers(root, document);
    }
    // This works for both versions, as connections and placement state are stored alike in them.
    ReadConnections(root, document);
    ReadPlacementState(root, document);
    return document;
}

}  // namespace

BoardReadResult ParseBoardDocument(const QByteArray& bytes) {
    // Only a Refusal is turned into a result; other exceptions, such as a failed allocation, pass
    // on to the caller. The document being filled is local to Parse and is gone by the time the
    // reason is handed back.
    try {
        return BoardReadResult{Parse(bytes), QString()};
    } catch (const Refusal& refusal) {
        return BoardReadResult{std::nullopt, refusal.reason};
    }
}

BoardReadResult ReadBoardFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return {std::nullopt, QCoreApplication::translate("BoardFileReader", "Файл не найден")};
    }
    // A folder exists too, so it is tested by itself to give a clearer reason than a failed open
    // would.
    if (info.isDir()) {
        return {std::nullopt,
                QCoreApplication::translate("BoardFileReader", "Это папка, а не файл")};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {std::nullopt,
                QCoreApplication::translate("BoardFileReader", "Файл не удаётся прочитать")};
    }
    // The size is checked before the file is read; a file that grows meanwhile, or that does not
    // tell its size, is cut after one byte too many and refused all the same.
    if (file.size() > MaxBoardFileBytes) {
        return {std::nullopt, QCoreApplication::translate("BoardFileReader", "Файл больше 1 МиБ")};
    }
    const QByteArray bytes = file.read(MaxBoardFileBytes + 1);
    // A failed read may give an empty or short array, which would otherwise be reported as faulty
    // JSON. A file that is truly empty passes this check and is refused by the parser.
    if (file.error() != QFileDevice::NoError) {
        return {std::nullopt,
                QCoreApplication::translate("BoardFileReader", "Файл не удаётся прочитать")};
    }
    return ParseBoardDocument(bytes);
}

QString OpenBoardErrorText(const QString& path, const QString& reason) {
    // Both values go in by a single arg call, so a "%2" that happens to be part of the path is not
    // replaced by the reason.
    return QCoreApplication::translate("BoardFileReader", "Не удаётся открыть плату \"%1\".\n%2")
        .arg(path, reason);
}

FileError OpenBoardError(const QString& path, const QString& reason) {
    // The error carries the path and the bare reason apart from the full text, all as UTF-8, which
    // is what toStdString gives.
    return FileError(path.toStdString(), reason.toStdString(),
                     OpenBoardErrorText(path, reason).toStdString());
}

}  // namespace wt
