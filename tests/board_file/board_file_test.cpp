// Board files: what the reader takes and what it refuses (with the reason the user reads), and
// what the writer makes of a document.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "board_file/board_document.h"
#include "board_file/board_file_reader.h"
#include "board_file/board_file_writer.h"

namespace wt {

// Checks the reader and the writer of board files against fixed texts and against each other.
// FileText with one part swapped supplies the input, ParseBoardDocument answers with a document or
// a reason, and tables say which of them is due. Documents also go through SerializeBoardDocument
// and back, and through BoardModel, and must come out the same. The disk tests add a temporary
// folder, a named pipe and a limit on file size, to reach failures that bytes in memory cannot
// show. The PrintTo functions give gtest readable text for a failed comparison.
void PrintTo(const GridPoint& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}
void PrintTo(const NodePair& p, std::ostream* os) {
    *os << "[" << p.first << ", " << p.second << "]";
}

namespace {

// A board file whose parts can be swapped one at a time; the defaults make a good file.
struct FileText {
    // Each part is a whole member, key and value. An empty part therefore drops the key itself,
    // and one part may carry several members, as the board part of LayeredFile does with its
    // costs.
    std::string format = R"("format": "wavetrace-board")";
    std::string version = R"("version": 1)";
    std::string board = R"("board": {"width": 6, "height": 5})";
    // null is a node not yet placed; it is read as (0, 0) and still counts, so there are five
    // nodes and a pair may name 1 to 5.
    std::string nodes = R"("nodes": [[1, 1], [6, 5], [1, 5], null, [3, 3]])";
    // Out of order on purpose: [3, 5] stands before [2, 5], so the reader has to sort.
    std::string connections = R"("connections": [[1, 2], [3, 5], [2, 5]])";
    std::string extra = R"("placementFinished": false)";

    QByteArray Bytes() const {
        std::string text = "{";
        for (const std::string* part : {&format, &version, &board, &nodes, &connections, &extra}) {
            if (!part->empty()) {
                // A text longer than the opening brace already holds a member and needs a comma.
                // With an empty format the version becomes the first member and gets none, so
                // leaving out a part does not break the JSON.
                text += (text.size() > 1 ? ",\n " : "\n ") + *part;
            }
        }
        return QByteArray::fromStdString(text + "\n}\n");
    }
};

std::string Text(const QString& s) {
    return s.toStdString();
}

BoardDocument Parsed(const QByteArray& bytes) {
    const BoardReadResult result = ParseBoardDocument(bytes);
    EXPECT_TRUE(result.Ok()) << Text(result.reason);
    // A refused file has already been recorded as a failure; the empty document lets the caller go
    // on without reading an empty optional.
    return result.document.value_or(BoardDocument{});
}

TEST(BoardFileReader, ReadsTheExampleOfTheFormat) {
    const BoardDocument document = Parsed(FileText{}.Bytes());
    EXPECT_EQ(document.width, 6);
    EXPECT_EQ(document.height, 5);
    EXPECT_EQ(document.nodes, (std::vector<GridPoint>{{1, 1}, {6, 5}, {1, 5}, {0, 0}, {3, 3}}));
    // Sorted, smaller first.
    EXPECT_EQ(document.connections, (std::vector<NodePair>{{1, 2}, {2, 5}, {3, 5}}));
    EXPECT_FALSE(document.placementFinished);
}

// Files that are good, and the part of the document each one is about.
struct GoodCase {
    const char* name;
    FileText file;
    BoardDocument expected;
};

std::vector<GoodCase> GoodCases() {
    std::vector<GoodCase> cases;
    // change edits the file and expect makes the matching edit to the document. Both start from
    // the same board, so a case states just its difference.
    const auto add = [&](const char* name, auto change, auto expect) {
        GoodCase c{name, FileText{}, BoardDocument{}};
        // The default pairs name node 5. A case with fewer nodes would be refused for them and not
        // show what it is about.
        c.file.connections = R"("connections": [])";
        // Repeats the defaults of FileText by hand; a change to those has to be made here too.
        c.expected = BoardDocument{6, 5, {{1, 1}, {6, 5}, {1, 5}, {0, 0}, {3, 3}}, {}, false};
        change(c.file);
        expect(c.expected);
        cases.push_back(c);
    };
    // For cases whose change to the file must leave the document as it was.
    const auto same = [](BoardDocument&) {};
    add(
        "node beyond a board made smaller",
        [](FileText& f) {
            // Node coordinates are held to 1 to 15 and not to the size of the board, so [15, 15]
            // is taken on a board of 3 by 2.
            f.board = R"("board": {"width": 3, "height": 2})";
            f.nodes = R"("nodes": [[15, 15], [1, 1]])";
        },
        [](BoardDocument& d) {
            d.width = 3;
            d.height = 2;
            d.nodes = {{15, 15}, {1, 1}};
        });
    add(
        "two nodes on one crossing", [](FileText& f) { f.nodes = R"("nodes": [[2, 2], [2, 2]])"; },
        [](BoardDocument& d) {
            d.nodes = {{2, 2}, {2, 2}};
        });
    // [5, 3] and [3, 5] become the single pair (3, 5), and [2, 1] becomes (1, 2), sorted in front
    // of it.
    add(
        "pair listed twice, in both orders",
        [](FileText& f) { f.connections = R"("connections": [[5, 3], [3, 5], [2, 1]])"; },
        [](BoardDocument& d) {
            d.connections = {{1, 2}, {3, 5}};
        });
    add(
        "placement finished", [](FileText& f) { f.extra = R"("placementFinished": true)"; },
        [](BoardDocument& d) { d.placementFinished = true; });
    // A missing placementFinished is read as false, unlike the other fields of the format, whose
    // absence is refused.
    add(
        "placementFinished left out", [](FileText& f) { f.extra.clear(); }, same);
    add(
        "unknown keys ignored",
        [](FileText& f) {
            f.extra = R"("comment": "x", "placementFinished": false, "z": [1, {"a": null}])";
            f.board = R"("board": {"height": 5, "width": 6, "depth": 99})";
        },
        same);
    // 6.0 and 5e0 have whole values and are taken; what counts is the value and not how it is
    // written.
    add(
        "whole numbers written with a fraction",
        [](FileText& f) {
            f.version = R"("version": 1.0)";
            f.board = R"("board": {"width": 6.0, "height": 5e0})";
            f.connections = R"("connections": [[1.0, 2]])";
        },
        [](BoardDocument& d) {
            d.connections = {{1, 2}};
        });
    add(
        "the smallest board",
        [](FileText& f) {
            f.board = R"("board": {"width": 2, "height": 2})";
            f.nodes = R"("nodes": [null, null])";
        },
        [](BoardDocument& d) {
            d.width = 2;
            d.height = 2;
            d.nodes = {{0, 0}, {0, 0}};
        });
    add(
        "the largest board",
        [](FileText& f) {
            f.board = R"("board": {"width": 15, "height": 15})";
            std::string nodes = R"("nodes": [)";
            // The nodes run along a diagonal, from [1, 15] at k = 1 to [15, 1] at k = 15, so both
            // ends of the range appear in both coordinates.
            for (int k = 1; k <= 15; ++k) {
                nodes += "[" + std::to_string(k) + ", " + std::to_string(16 - k) + "]";
                nodes += k < 15 ? ", " : "]";
            }
            f.nodes = nodes;
            // Read as (1, 15) and (14, 15): the first pair is turned round.
            f.connections = R"("connections": [[15, 1], [14, 15]])";
        },
        [](BoardDocument& d) {
            d.width = 15;
            d.height = 15;
            d.nodes.clear();
            for (int k = 1; k <= 15; ++k) {
                d.nodes.push_back({k, 16 - k});
            }
            d.connections = {{1, 15}, {14, 15}};
        });
    return cases;
}

TEST(BoardFileReader, TakesEveryStateTheWindowCanReach) {
    for (const GoodCase& c : GoodCases()) {
        SCOPED_TRACE(c.name);
        const BoardReadResult result = ParseBoardDocument(c.file.Bytes());
        ASSERT_TRUE(result.Ok()) << Text(result.reason);
        EXPECT_EQ(*result.document, c.expected);
        // The reader and the validity check must agree: a document that can be read must also pass
        // the check made before writing.
        EXPECT_TRUE(IsValidBoardDocument(*result.document));
    }
}

// Files that are refused, with the reason the user reads.
struct BadCase {
    // For the whole text WithPart is not used; text is then the complete input.
    const char* part;  // which part of FileText is replaced ("" for the whole text)
    const char* text;
    const char* reason;
};

// A JSON error names the offset in bytes: the cut-off text is 29 bytes long and fails at 29, its
// end, and the byte \xff, which is no UTF-8, stands at offset 50. Nodes and pairs are counted from
// 1 in the reasons. The list with one node still has default pairs naming node 5, yet the reason
// is the count, so nodes are checked before pairs. Values out of range are shown as read, 1e300
// included.
const BadCase BadCases[] = {
    {"", "", "Файл не в формате JSON (ошибка в позиции 0)"},
    {"", "{\"format\": \"wavetrace-board\",", "Файл не в формате JSON (ошибка в позиции 29)"},
    {"", "[1, 2]", "Это не файл платы: ожидается объект JSON"},
    {"", "\"wavetrace-board\"", "Файл не в формате JSON (ошибка в позиции 1)"},
    {"", "{\"format\": \"wavetrace-board\", \"version\": 1, \"s\": \"\xff\"}",
     "Файл не в формате JSON (ошибка в позиции 50)"},
    {"format", "", "Это не файл платы: поле \"format\" должно быть \"wavetrace-board\""},
    {"format", R"("format": "wavetrace-board2")",
     "Это не файл платы: поле \"format\" должно быть \"wavetrace-board\""},
    {"format", R"("format": 1)",
     "Это не файл платы: поле \"format\" должно быть \"wavetrace-board\""},
    {"version", "", "Нет поля \"version\""},
    {"version", R"("version": 3)",
     "Версия формата 3 не поддерживается, программа читает версии 1 и 2"},
    {"version", R"("version": 0)",
     "Версия формата 0 не поддерживается, программа читает версии 1 и 2"},
    {"version", R"("version": "1")", "Поле \"version\" должно быть целым числом"},
    {"version", R"("version": 1.5)", "Поле \"version\" должно быть целым числом"},
    {"board", "", "Нет поля \"board\""},
    {"board", R"("board": [6, 5])",
     "Поле \"board\" должно быть объектом с полями \"width\" и \"height\""},
    {"board", R"("board": {"height": 5})", "Нет поля \"width\""},
    {"board", R"("board": {"width": 16, "height": 5})", "Ширина платы 16 вне пределов 2…15"},
    {"board", R"("board": {"width": 6, "height": 1})", "Высота платы 1 вне пределов 2…15"},
    {"board", R"("board": {"width": -3, "height": 5})", "Ширина платы -3 вне пределов 2…15"},
    {"board", R"("board": {"width": 2.5, "height": 5})", "Ширина платы 2.5 не целое число"},
    {"board", R"("board": {"width": "6", "height": 5})", "Ширина платы должна быть числом"},
    {"board", R"("board": {"width": 6, "height": 1e300})", "Высота платы 1e+300 вне пределов 2…15"},
    {"nodes", "", "Нет поля \"nodes\""},
    {"nodes", R"("nodes": {"1": [1, 1]})", "Поле \"nodes\" должно быть списком"},
    {"nodes", R"("nodes": [[1, 1]])", "Число узлов 1 вне пределов 2…15"},
    {"nodes", R"("nodes": [null, null, null, null, null, null, null, null, null, null, null, null,
              null, null, null, null])",
     "Число узлов 16 вне пределов 2…15"},
    {"nodes", R"("nodes": [[1, 1], [2, 2], [16, 3], [4, 4], [5, 5]])",
     "Узел 3: координата 16 вне пределов 1…15"},
    {"nodes", R"("nodes": [[1, 1], [0, 2], [3, 3], [4, 4], [5, 5]])",
     "Узел 2: координата 0 вне пределов 1…15"},
    {"nodes", R"("nodes": [[1, 1], [2, 2], [3, 3], [4, -1], [5, 5]])",
     "Узел 4: координата -1 вне пределов 1…15"},
    {"nodes", R"("nodes": [[1, 1], [2, 2.5], [3, 3], [4, 4], [5, 5]])",
     "Узел 2: координата 2.5 не целое число"},
    {"nodes", R"("nodes": [[1, 1], [2, "2"], [3, 3], [4, 4], [5, 5]])",
     "Узел 2: координата должна быть числом"},
    {"nodes", R"("nodes": [[1, 1], [2], [3, 3], [4, 4], [5, 5]])",
     "Узел 2: ожидается [x, y] или null"},
    {"nodes", R"("nodes": [[1, 1], [2, 2, 2], [3, 3], [4, 4], [5, 5]])",
     "Узел 2: ожидается [x, y] или null"},
    {"nodes", R"("nodes": [[1, 1], {"x": 2, "y": 2}, [3, 3], [4, 4], [5, 5]])",
     "Узел 2: ожидается [x, y] или null"},
    {"nodes", R"("nodes": [[1, 1], [2, 2], [3, 3], [4, 4], 5])",
     "Узел 5: ожидается [x, y] или null"},
    {"connections", "", "Нет поля \"connections\""},
    {"connections", R"("connections": [1, 2])", "Связь 1: ожидается пара номеров узлов [a, b]"},
    {"connections", R"("connections": [[1, 2], [3]])",
     "Связь 2: ожидается пара номеров узлов [a, b]"},
    {"connections", R"("connections": [[1, 2], [3, 6]])", "Связь 2: узла 6 нет, узлов 5"},
    {"connections", R"("connections": [[0, 2]])", "Связь 1: узла 0 нет, узлов 5"},
    {"connections", R"("connections": [[1, 2], [3, 3]])", "Связь 2: узел 3 соединён сам с собой"},
    {"connections", R"("connections": [[1.5, 2]])", "Связь 1: номер узла 1.5 не целое число"},
    {"connections", R"("connections": [["1", 2]])", "Связь 1: номер узла не число"},
    {"extra", R"("placementFinished": "yes")",
     "Поле \"placementFinished\" должно быть true или false"},
    {"extra", R"("placementFinished": 1)", "Поле \"placementFinished\" должно быть true или false"},
};

FileText WithPart(const BadCase& c) {
    FileText file;
    const std::string part = c.part;
    // A name not listed falls through to extra, so a misspelt part would replace
    // placementFinished. An empty text removes the field.
    std::string* target = part == "format"        ? &file.format
                          : part == "version"     ? &file.version
                          : part == "board"       ? &file.board
                          : part == "nodes"       ? &file.nodes
                          : part == "connections" ? &file.connections
                                                  : &file.extra;
    *target = c.text;
    return file;
}

TEST(BoardFileReader, RefusesEveryKindOfBadFileWithItsReason) {
    for (const BadCase& c : BadCases) {
        // Part and text together tell the rows apart in a failure; several rows share the same
        // reason.
        SCOPED_TRACE(std::string(c.part) + ": " + c.text);
        const QByteArray bytes =
            std::string(c.part).empty() ? QByteArray(c.text) : WithPart(c).Bytes();
        const BoardReadResult result = ParseBoardDocument(bytes);
        EXPECT_FALSE(result.document.has_value());
        EXPECT_EQ(Text(result.reason), c.reason);
    }
}

TEST(BoardFileReader, TakesTheKeysInAnyOrderAndAnyLayout) {
    // The expected document comes from the reader itself; its values are fixed by the test
    // ReadsTheExampleOfTheFormat. The third layout is typed by hand and must follow the defaults
    // of FileText.
    const BoardDocument expected = Parsed(FileText{}.Bytes());
    QJsonObject root = QJsonDocument::fromJson(FileText{}.Bytes()).object();
    const std::pair<const char*, QByteArray> layouts[] = {
        // The layout of Qt's JSON writer, which earlier versions of the program wrote: the keys
        // in alphabetical order, every number on a line of its own.
        {"keys sorted, one number a line", QJsonDocument(root).toJson(QJsonDocument::Indented)},
        {"all on one line", QJsonDocument(root).toJson(QJsonDocument::Compact)},
        {"keys backwards, tabs and CRLF",
         "{\"placementFinished\":false,\r\n\t\"connections\" : [ [1,2] ,[3,5],[2,5]],\r\n"
         "\t\"nodes\":[[1,1],[6,5],[1,5],null,[3,3]],\"board\":{\"height\":5,\"width\":6},\r\n"
         "\"version\":1,\"format\":\"wavetrace-board\"}"},
    };
    for (const auto& [name, bytes] : layouts) {
        SCOPED_TRACE(name);
        const BoardReadResult result = ParseBoardDocument(bytes);
        ASSERT_TRUE(result.Ok()) << Text(result.reason);
        EXPECT_EQ(*result.document, expected);
    }
}

// A board of two layers: costs and blocked crossings on both, penalties, node 1 on layer 1 alone.
FileText LayeredFile() {
    FileText file;
    file.version = R"("version": 2)";
    // This part closes the board object and adds costs after it, so whoever replaces the board
    // part takes the costs away as well.
    file.board = R"("board": {"width": 3, "height": 2, "layers": 2, "bendPenalty": 1, )"
                 R"("viaPenalty": 4}, "costs": [["12#", "111"], ["111", "9#1"]])";
    // In nodeLayers 1 stands for layer 1 alone and 0 for both layers.
    file.nodes = R"("nodes": [[1, 1], [3, 2]], "nodeLayers": [1, 0])";
    file.connections = R"("connections": [[1, 2]])";
    return file;
}

TEST(LayeredBoardFile, ReadsLayersCostsPenaltiesAndNodeLayers) {
    const BoardDocument document = Parsed(LayeredFile().Bytes());
    EXPECT_EQ(document.layers, 2);
    EXPECT_EQ(document.bendPenalty, 1);
    EXPECT_EQ(document.viaPenalty, 4);
    // The costs lie in one list, layer after layer, row after row, with # stored as 0. The place
    // of (x, y) on layer n is ((n - 1) * height + y - 1) * width + x - 1: for (1, 2) on layer 2
    // that is (2 + 1) * 3 + 0 = 9, where the 9 stands.
    EXPECT_EQ(document.costs, (std::vector<uint8_t>{1, 2, 0, 1, 1, 1, 1, 1, 1, 9, 0, 1}));
    EXPECT_EQ(document.nodeLayers, (std::vector<NodeLayer>{NodeLayer::First, NodeLayer::Both}));
}

TEST(LayeredBoardFile, WritesVersionTwoAndReadsItBackTheSame) {
    const BoardDocument document = Parsed(LayeredFile().Bytes());
    const QByteArray written = SerializeBoardDocument(document);
    // The exact bytes are fixed here, so a change of layout shows up even if reading back still
    // works.
    EXPECT_EQ(written.toStdString(),
              "{\n"
              "  \"format\": \"wavetrace-board\",\n"
              "  \"version\": 2,\n"
              "  \"board\": { \"width\": 3, \"height\": 2, \"layers\": 2, \"bendPenalty\": 1, "
              "\"viaPenalty\": 4 },\n"
              "  \"costs\": [\n"
              "    [\n      \"12#\",\n      \"111\"\n    ],\n"
              "    [\n      \"111\",\n      \"9#1\"\n    ]\n"
              "  ],\n"
              "  \"nodes\": [\n    [1, 1],\n    [3, 2]\n  ],\n"
              "  \"nodeLayers\": [1, 0],\n"
              "  \"connections\": [\n    [1, 2]\n  ],\n"
              "  \"placementFinished\": false\n"
              "}\n");
    EXPECT_EQ(Parsed(written), document);
}

TEST(LayeredBoardFile, ABoardWithNoneOfItIsWrittenAsVersionOne) {
    // A version 2 file of one layer, unit costs, no penalties and every node on both layers.
    FileText plain = LayeredFile();
    // viaPenalty is left out and bendPenalty is 0; both have to count as no penalty.
    plain.board = R"("board": {"width": 3, "height": 2, "layers": 1, "bendPenalty": 0}, )"
                  R"("costs": [["111", "111"]])";
    plain.nodes = R"("nodes": [[1, 1], [3, 2]], "nodeLayers": [0, 0])";
    FileText one = plain;
    one.version = R"("version": 1)";
    one.board = R"("board": {"width": 3, "height": 2})";
    one.nodes = R"("nodes": [[1, 1], [3, 2]])";
    // The same board from a version 2 and a version 1 text must give equal bytes: the writer goes
    // by what the board holds and not by the version it was read from.
    EXPECT_EQ(SerializeBoardDocument(Parsed(plain.Bytes())),
              SerializeBoardDocument(Parsed(one.Bytes())));
    EXPECT_TRUE(SerializeBoardDocument(Parsed(one.Bytes())).contains("\"version\": 1,"));
}

// The board as the window edits it goes into a document and comes back the same: the layered
// file's board and a plain one, the plain one as version 1.
TEST(LayeredBoardFile, TheWindowsBoardGoesThroughItsDocumentUnchanged) {
    const BoardDocument layered = Parsed(LayeredFile().Bytes());
    const BoardModel model = ModelFromDocument(layered);
    EXPECT_EQ(model.Layers, 2);
    // Crossings are given as (x, y) from 1. (3, 1) on layer 1 is the # of "12#", and (1, 2) on
    // layer 2 is the 9 of "9#1".
    EXPECT_EQ(model.CrossingCost(1, {3, 1}), BlockedCrossing);
    EXPECT_EQ(model.CrossingCost(2, {1, 2}), 9);
    EXPECT_EQ(model.LayerOfNode(1), NodeLayer::First);
    // Tested in both directions, since a field lost on the way into the model would not show in a
    // comparison of two models.
    EXPECT_EQ(DocumentFromModel(model), layered);
    EXPECT_EQ(ModelFromDocument(DocumentFromModel(model)), model);

    BoardModel plain = model;
    // Takes away layer 2 with its 9 and its #. What is left to undo is on layer 1: the 2 at (2,
    // 1), the # at (3, 1), the penalties and the layer of node 1.
    plain.SetLayers(1);
    plain.SetPenalties(0, 0);
    plain.SetCrossingCost(1, {2, 1}, 1);
    plain.SetCrossingCost(1, {3, 1}, 1);
    // Node 1 stays on layer 1 of the one layer: set on layer 2 it would sit on both.
    plain.SetNodeLayer(1, NodeLayer::Second);
    // One remaining special cost, penalty or node layer would make the board need version 2.
    EXPECT_TRUE(plain.IsPlain());
    EXPECT_FALSE(NeedsLayeredFile(DocumentFromModel(plain)));
    EXPECT_TRUE(SerializeBoardDocument(DocumentFromModel(plain)).contains("\"version\": 1,"));
}

TEST(LayeredBoardFile, VersionOneIgnoresTheFieldsOfVersionTwo) {
    FileText file = LayeredFile();
    file.version = R"("version": 1)";
    const BoardDocument document = Parsed(file.Bytes());
    // The text still carries two layers, costs and nodeLayers; version 1 yields a single layer and
    // empty lists, not lists filled with defaults.
    EXPECT_EQ(document.layers, 1);
    EXPECT_TRUE(document.costs.empty());
    EXPECT_TRUE(document.nodeLayers.empty());
}

struct LayeredBadCase {
    const char* name;
    const char* board;  // replaces LayeredFile's board part when not empty
    const char* nodes;  // replaces its nodes part when not empty
    const char* reason;
};

// Without this gtest would print the struct as raw bytes, pointers included.
void PrintTo(const LayeredBadCase& c, std::ostream* os) {
    *os << c.name;
}

// Each row of the table runs as a test of its own and can be picked by its name.
class LayeredBoardFileRefused : public ::testing::TestWithParam<LayeredBadCase> {};

TEST_P(LayeredBoardFileRefused, NamesTheField) {
    FileText file = LayeredFile();
    // Looks at the first character, so an unused text must be "" and not null.
    if (*GetParam().board != 0) {
        file.board = GetParam().board;
    }
    if (*GetParam().nodes != 0) {
        file.nodes = GetParam().nodes;
    }
    const BoardReadResult result = ParseBoardDocument(file.Bytes());
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(Text(result.reason), GetParam().reason);
}

// A row is meant to fail at one field. The rows on the costs of a single layer therefore bring
// nodes without nodeLayers, which leaves the costs as the point of failure. A blocked crossing is
// written #, so the digit 0 is refused although the document stores 0 for it.
INSTANTIATE_TEST_SUITE_P(
    Table, LayeredBoardFileRefused,
    ::testing::Values(
        LayeredBadCase{"ThreeLayers", R"("board": {"width": 3, "height": 2, "layers": 3})", "",
                       "Число слоёв 3 вне пределов 1…2"},
        LayeredBadCase{"NegativeBendPenalty",
                       R"("board": {"width": 3, "height": 2, "bendPenalty": -1})", "",
                       "Штраф за изгиб -1 вне пределов 0…1000"},
        LayeredBadCase{"ViaPenaltyNotANumber",
                       R"("board": {"width": 3, "height": 2, "viaPenalty": "2"})", "",
                       "Поле \"viaPenalty\" должно быть числом"},
        LayeredBadCase{
            "CostsOfOneLayerOnTwo",
            R"("board": {"width": 3, "height": 2, "layers": 2}, "costs": [["111", "111"]])", "",
            "Поле \"costs\" должно быть списком из 2 слоёв, по списку строк"},
        LayeredBadCase{"ARowMissing",
                       R"("board": {"width": 3, "height": 2, "layers": 1}, "costs": [["111"]])",
                       R"("nodes": [[1, 1], [3, 2]])",
                       "Поле \"costs\", слой 1: ожидается 2 строк, по строке на ряд"},
        LayeredBadCase{
            "ARowTooShort",
            R"("board": {"width": 3, "height": 2, "layers": 1}, "costs": [["111", "11"]])",
            R"("nodes": [[1, 1], [3, 2]])",
            "Поле \"costs\", слой 1, ряд 2: ожидается 3 знаков, каждый от 1 до 9 или # "
            "(закрыт)"},
        LayeredBadCase{
            "ACostZero",
            R"("board": {"width": 3, "height": 2, "layers": 1}, "costs": [["101", "111"]])",
            R"("nodes": [[1, 1], [3, 2]])",
            "Поле \"costs\", слой 1, ряд 1: ожидается 3 знаков, каждый от 1 до 9 или # "
            "(закрыт)"},
        LayeredBadCase{"NodeLayersTooFew", "", R"("nodes": [[1, 1], [3, 2]], "nodeLayers": [1])",
                       "Поле \"nodeLayers\" должно быть списком из 2 чисел, по числу на узел"},
        LayeredBadCase{"NodeOnALayerTheBoardLacks",
                       R"("board": {"width": 3, "height": 2, "layers": 1})",
                       R"("nodes": [[1, 1], [3, 2]], "nodeLayers": [2, 0])",
                       "Поле \"nodeLayers\", узел 1: слой 2 вне пределов 0…1"}),
    [](const ::testing::TestParamInfo<LayeredBadCase>& info) {
        // gtest builds the name of the test from this text, so the names in the table must be
        // unique and made of letters, digits and underscores.
        return std::string(info.param.name);
    });

// Gives each test a folder of its own, which QTemporaryDir deletes with its contents when the test
// object goes. File names can therefore repeat between tests.
class BoardFileOnDisk : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the body of the test from running without a folder.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString Path(const QString& name) const { return dir_.filePath(name); }

    // Returns the path so that the call can stand inside a read. The file is closed on return, so
    // its bytes have been handed over before a reader opens it.
    QString Write(const QString& name, const QByteArray& bytes) const {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return Path(name);
    }

    QByteArray Bytes(const QString& path) const {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << Text(path);
        return file.readAll();
    }

    QStringList Entries() const {
        // Hidden entries are listed too, so a temporary file left behind by a save would be
        // noticed.
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QTemporaryDir dir_;
};

TEST_F(BoardFileOnDisk, ReadsAGoodFileAndRefusesWhatIsNoBoardFile) {
    const BoardReadResult good = ReadBoardFile(Write("a.wtboard", FileText{}.Bytes()));
    ASSERT_TRUE(good.Ok()) << Text(good.reason);
    // The unplaced node is counted: four positions and one null make five.
    EXPECT_EQ(good.document->NodeCount(), 5);

    FileText offLimits;
    offLimits.nodes = R"("nodes": [[1, 1], [2, 2], [16, 3], [4, 4], [5, 5]])";
    const BoardReadResult bad = ReadBoardFile(Write("b.wtboard", offLimits.Bytes()));
    EXPECT_FALSE(bad.Ok());
    EXPECT_EQ(Text(bad.reason), "Узел 3: координата 16 вне пределов 1…15");

    // The two failures need reasons of their own: a name that does not exist, and one that exists
    // but is a folder.
    EXPECT_EQ(Text(ReadBoardFile(Path("missing.wtboard")).reason), "Файл не найден");
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.wtboard"));
    EXPECT_EQ(Text(ReadBoardFile(Path("folder.wtboard")).reason), "Это папка, а не файл");
}

TEST_F(BoardFileOnDisk, RefusesAFileLargerThanOneMebibyteWithoutParsingIt) {
    // A good board padded with blanks: exactly 1 MiB is taken, one byte more is refused.
    QByteArray bytes = FileText{}.Bytes();
    // Blanks after the closing brace are valid JSON, so the size alone decides between the two
    // files.
    bytes.append(QByteArray(MaxBoardFileBytes - bytes.size(), ' '));
    ASSERT_EQ(bytes.size(), MaxBoardFileBytes);
    EXPECT_TRUE(ReadBoardFile(Write("exact.wtboard", bytes)).Ok());
    bytes.append(' ');
    const BoardReadResult result = ReadBoardFile(Write("over.wtboard", bytes));
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(Text(result.reason), "Файл больше 1 МиБ");
    // The parser keeps the same limit for bytes that never were a file, and reports the size, not
    // a JSON error.
    EXPECT_EQ(Text(ParseBoardDocument(bytes).reason), "Файл больше 1 МиБ");
}

// Feeds `bytes` into a named pipe at `path` from another thread while the reader reads it; a pipe
// tells no size, and hands its bytes over a few kilobytes at a time.
BoardReadResult ReadThroughPipe(const QString& path, const QByteArray& bytes) {
    // The writer thread uses name and bytes by reference; both outlive it because the thread is
    // joined before this function returns.
    const QByteArray name = QFile::encodeName(path);
    if (mkfifo(name.constData(), 0600) != 0) {
        ADD_FAILURE() << "mkfifo " << name.constData();
        // Leaves before the thread is started; the empty result holds no document.
        return {};
    }
    std::thread writer([&] {
        // Opened without blocking, so that a reader that never comes leaves no thread behind.
        int fd = -1;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (fd < 0 && std::chrono::steady_clock::now() < deadline) {
            // Opening a pipe for writing with O_NONBLOCK fails as long as nobody has it open for
            // reading. The loop tries again every 5 ms and gives up after about 10 seconds.
            fd = open(name.constData(), O_WRONLY | O_NONBLOCK);
            if (fd < 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        if (fd < 0) {
            return;
        }
        // Back to blocking writes: a full pipe then makes write wait. Without this it would fail
        // with EAGAIN, and the loop below would take that for the end and cut the board short.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        // The reader may stop early: the rest fails with EPIPE.
        for (qsizetype done = 0; done < bytes.size();) {
            // write may take fewer bytes than offered, so the loop goes on from where the last
            // call stopped.
            const ssize_t n = write(fd, bytes.constData() + done, bytes.size() - done);
            if (n <= 0) {
                break;
            }
            done += n;
        }
        // The reader sees the end of the file when the last writer closes; a pipe left open would
        // keep it waiting.
        close(fd);
    });
    // The read has to come before the join: the writer waits for a reader, and joining first would
    // hold up the one it waits for.
    const BoardReadResult result = ReadBoardFile(path);
    writer.join();
    return result;
}

TEST_F(BoardFileOnDisk, ABoardThroughAPipeIsReadWholeAndRefusedBeyondOneMebibyte) {
    // Writing to a pipe whose reader has left raises SIGPIPE, which ends the process by default.
    // Ignored, it turns into a failed write that the writer loop handles. The setting holds for
    // the whole process, so the earlier one is put back at the end.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    const QByteArray board = FileText{}.Bytes();
    const auto padded = [&](long long size) {
        // size must not be below the length of the board; a smaller one would give a negative
        // count of blanks.
        return board + QByteArray(size - board.size(), ' ');
    };
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason;  // empty when the board is read
    };
    // 300000 bytes take many reads, so the reader must go on until the end of the file and not
    // stop at the first short read. The last two cases stop the reader while the writer may still
    // have bytes to hand over.
    const Case cases[] = {
        {"small", board, ""},
        {"many pipe buffers", padded(300000), ""},
        {"exactly 1 MiB", padded(MaxBoardFileBytes), ""},
        {"one byte more", padded(MaxBoardFileBytes + 1), "Файл больше 1 МиБ"},
        {"3 MiB", padded(3 * MaxBoardFileBytes), "Файл больше 1 МиБ"},
    };
    // Numbers the pipes, since mkfifo fails on a name that already exists.
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoardReadResult result =
            ReadThroughPipe(Path(QStringLiteral("pipe%1.wtboard").arg(k++)), c.bytes);
        EXPECT_EQ(Text(result.reason), c.reason);
        if (std::string(c.reason).empty()) {
            ASSERT_TRUE(result.Ok());
            // The padding must not change the board: each accepted size gives the same document.
            EXPECT_EQ(*result.document, Parsed(board));
        } else {
            EXPECT_FALSE(result.Ok());
        }
    }
    std::signal(SIGPIPE, previous);
}

TEST(BoardFileReader, ErrorTextNamesTheFile) {
    // The path stands in quotes on the first line and the reason on the second.
    EXPECT_EQ(Text(OpenBoardErrorText("/tmp/a.wtboard", "Файл не найден")),
              "Не удаётся открыть плату \"/tmp/a.wtboard\".\nФайл не найден");
    EXPECT_EQ(Text(SaveBoardErrorText("b.wtboard", "Файл не удаётся записать")),
              "Не удаётся сохранить плату \"b.wtboard\".\nФайл не удаётся записать");
}

// Other tests pick these by index, so the order matters. The pairs are already sorted and smaller
// first; written otherwise, a document would read back in a different order and fail the
// comparison.
std::vector<BoardDocument> SampleDocuments() {
    return {
        BoardDocument{
            6, 5, {{1, 1}, {6, 5}, {1, 5}, {0, 0}, {3, 3}}, {{1, 2}, {2, 5}, {3, 5}}, false},
        BoardDocument{3, 2, {{15, 15}, {1, 1}, {1, 1}}, {{1, 3}}, true},
        BoardDocument{2, 2, {{0, 0}, {0, 0}}, {}, false},
        BoardDocument{
            15, 15, {{1, 1}, {15, 15}, {8, 8}, {2, 14}}, {{1, 2}, {1, 3}, {1, 4}, {3, 4}}, true},
    };
}

TEST(BoardFileWriter, WhatIsWrittenReadsBackAsTheSameDocumentAndTheSameBytes) {
    for (const BoardDocument& document : SampleDocuments()) {
        // The node counts are 5, 3, 2 and 4, so the number tells which sample failed.
        SCOPED_TRACE(document.NodeCount());
        const QByteArray bytes = SerializeBoardDocument(document);
        const BoardReadResult read = ParseBoardDocument(bytes);
        ASSERT_TRUE(read.Ok()) << Text(read.reason);
        EXPECT_EQ(*read.document, document);
        // Comparing the bytes as well makes sure that saving an unchanged board does not change
        // its file.
        EXPECT_EQ(SerializeBoardDocument(*read.document), bytes);
        EXPECT_TRUE(bytes.endsWith("}\n"));
    }
    // A file written by hand, in another order and with doubled pairs: once read, it is written
    // the program's way, and that is stable.
    const QByteArray once = SerializeBoardDocument(Parsed(FileText{}.Bytes()));
    EXPECT_EQ(SerializeBoardDocument(Parsed(once)), once);
}

// What the program writes: the keys in the order a reader looks for them, each node and each pair
// on a short line of its own.
TEST(BoardFileWriter, WritesTheKeysInReadingOrderAndEachNodeAndPairOnALine) {
    // The pairs are given as (3, 5), (2, 1), (2, 5) and expected as [1, 2], [2, 5], [3, 5], so the
    // writer has to sort them and not rely on its caller.
    const BoardDocument example{
        6, 5, {{1, 1}, {6, 5}, {1, 5}, {0, 0}, {3, 3}}, {{3, 5}, {2, 1}, {2, 5}}, false};
    EXPECT_EQ(SerializeBoardDocument(example).toStdString(),
              "{\n"
              "  \"format\": \"wavetrace-board\",\n"
              "  \"version\": 1,\n"
              "  \"board\": { \"width\": 6, \"height\": 5 },\n"
              "  \"nodes\": [\n"
              "    [1, 1],\n"
              "    [6, 5],\n"
              "    [1, 5],\n"
              "    null,\n"
              "    [3, 3]\n"
              "  ],\n"
              "  \"connections\": [\n"
              "    [1, 2],\n"
              "    [2, 5],\n"
              "    [3, 5]\n"
              "  ],\n"
              "  \"placementFinished\": false\n"
              "}\n");
    // An empty list stays on one line as [], without the line breaks of a filled one.
    const BoardDocument bare{15, 2, {{0, 0}, {15, 15}}, {}, true};
    EXPECT_EQ(SerializeBoardDocument(bare).toStdString(),
              "{\n"
              "  \"format\": \"wavetrace-board\",\n"
              "  \"version\": 1,\n"
              "  \"board\": { \"width\": 15, \"height\": 2 },\n"
              "  \"nodes\": [\n"
              "    null,\n"
              "    [15, 15]\n"
              "  ],\n"
              "  \"connections\": [],\n"
              "  \"placementFinished\": true\n"
              "}\n");
}

// The README shows a board file as the program writes it.
// The README's example of a board file that follows `intro`.
QByteArray ReadmeExample(const char* intro) {
    // Read from the source tree by way of a macro set in the build, so the test needs the sources
    // at that place when it runs.
    QFile readme(QStringLiteral(WAVETRACE_SOURCE_DIR "/README.md"));
    EXPECT_TRUE(readme.open(QIODevice::ReadOnly));
    const QByteArray text = readme.readAll();
    const qsizetype at = text.indexOf(intro);
    EXPECT_GE(at, 0);
    // Takes the first json block after the introduction, so another such block put between the two
    // would be read in its place.
    const qsizetype start = text.indexOf("```json\n", at);
    // 8 is the length of the opening fence with its line break. With the fence at 100 and the
    // closing one at 150, the example is the 42 bytes from 108 on, its last line break included.
    const qsizetype end = text.indexOf("```\n", start + 8);
    EXPECT_GT(end, start);
    // With a fence missing the result is empty, which the parser then refuses as no JSON.
    return start < 0 || end < start ? QByteArray() : text.mid(start + 8, end - start - 8);
}

TEST(LayeredBoardFile, TheReadmesExampleIsWhatTheProgramWrites) {
    const QByteArray example = ReadmeExample("Version 2 adds to `board`");
    // Equal text means that the README must follow the writer's layout down to the blanks.
    EXPECT_EQ(SerializeBoardDocument(Parsed(example)).toStdString(), example.toStdString());
    // Ties the README to LayeredFile: a change to the one board needs the same change to the
    // other.
    EXPECT_EQ(Parsed(example), Parsed(LayeredFile().Bytes()));
}

TEST(BoardFileWriter, TheReadmesExampleIsWhatTheProgramWrites) {
    QFile readme(QStringLiteral(WAVETRACE_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QByteArray text = readme.readAll();
    // The sentence is searched for word for word, so rewording it in the README fails here.
    const qsizetype intro = text.indexOf("A board file (`.wtboard`) is UTF-8 JSON:");
    ASSERT_GE(intro, 0);
    const qsizetype start = text.indexOf("```json\n", intro);
    ASSERT_GE(start, 0);
    const qsizetype end = text.indexOf("```\n", start + 8);
    ASSERT_GT(end, start);
    const QByteArray example = text.mid(start + 8, end - start - 8);
    EXPECT_EQ(SerializeBoardDocument(Parsed(example)).toStdString(), example.toStdString());
}

TEST(BoardFileWriter, WritesPairsSmallerFirstSortedOnceAndPlacementAlways) {
    BoardDocument document{4, 4, {{1, 1}, {2, 2}, {3, 3}, {0, 0}, {4, 4}}, {}, false};
    // Covers the three things the writer must put right: (5, 3) and (4, 1) are turned round, (2,
    // 1) and (1, 2) are one pair, and the result is sorted.
    document.connections = {{5, 3}, {2, 1}, {1, 2}, {4, 1}};
    // Read with Qt's own parser, so an error shared by the reader and the writer of the program
    // cannot hide.
    const QJsonObject root = QJsonDocument::fromJson(SerializeBoardDocument(document)).object();
    EXPECT_EQ(root.value("format").toString(), "wavetrace-board");
    EXPECT_EQ(root.value("version").toInt(), 1);
    EXPECT_EQ(root.value("board").toObject(), (QJsonObject{{"width", 4}, {"height", 4}}));
    EXPECT_EQ(root.value("nodes").toArray(),
              (QJsonArray{QJsonArray{1, 1}, QJsonArray{2, 2}, QJsonArray{3, 3}, QJsonValue(),
                          QJsonArray{4, 4}}));
    EXPECT_EQ(root.value("connections").toArray(),
              (QJsonArray{QJsonArray{1, 2}, QJsonArray{1, 4}, QJsonArray{3, 5}}));
    ASSERT_TRUE(root.contains("placementFinished"));
    // Written even when it is false, although the reader would take a missing field for the same.
    EXPECT_EQ(root.value("placementFinished"), QJsonValue(false));
    // Six keys and no more: the fields of version 2 must not appear in a version 1 file.
    EXPECT_EQ(root.size(), 6);
}

TEST_F(BoardFileOnDisk, WritesTheFileAndReadsItBack) {
    const BoardDocument document = SampleDocuments()[1];
    const QString path = Path("plate.wtboard");
    // WriteBoardFile returns the reason for a failure, and an empty text when the file was
    // written.
    EXPECT_EQ(Text(WriteBoardFile(document, path)), "");
    EXPECT_EQ(Bytes(path), SerializeBoardDocument(document));
    const BoardReadResult read = ReadBoardFile(path);
    ASSERT_TRUE(read.Ok());
    EXPECT_EQ(*read.document, document);
    EXPECT_EQ(Entries(), QStringList{"plate.wtboard"});
}

TEST_F(BoardFileOnDisk, AFailedSaveLeavesTheEarlierFileAsItWas) {
    const QString path = Path("plate.wtboard");
    ASSERT_EQ(Text(WriteBoardFile(SampleDocuments()[2], path)), "");
    const QByteArray earlier = Bytes(path);

    // A document that no file may hold is refused before anything is written.
    BoardDocument invalid = SampleDocuments()[0];
    // 16 is one beyond the largest coordinate a file may hold.
    invalid.nodes[1] = {16, 1};
    EXPECT_EQ(Text(WriteBoardFile(invalid, path)),
              "Плата вне пределов, которые может хранить файл");
    EXPECT_EQ(Bytes(path), earlier);

    // The disk refuses the new bytes half-way: files may not grow beyond 64 bytes here.
    std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit fails and does not end the process. The earlier
    // limit is kept so that it can be put back.
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    // Lowers just the soft limit; the hard limit stays, so the process may raise it again. The
    // lines up to the version take 49 bytes, so the write breaks off in the line of the board.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString reason = WriteBoardFile(SampleDocuments()[3], path);
    // Put back before anything else is checked, since the limit holds for each file this process
    // writes, a test report among them.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &previous), 0);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_EQ(Text(reason), "Файл не удаётся записать");
    // The earlier bytes must be whole and no partial file may lie beside them, so the new text
    // cannot be written over the old file in place.
    EXPECT_EQ(Bytes(path), earlier);
    EXPECT_EQ(Entries(), QStringList{"plate.wtboard"});

    EXPECT_EQ(Text(WriteBoardFile(SampleDocuments()[0], Path("none/plate.wtboard"))),
              "Папка для файла не найдена");
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.wtboard"));
    EXPECT_EQ(Text(WriteBoardFile(SampleDocuments()[0], Path("folder.wtboard"))),
              "Это папка, а не файл");
}

TEST_F(BoardFileOnDisk, ErrorsOfOpeningAndSavingCarryTheFileAndTheReason) {
    const QString missing = Path("none/plate.wtboard");
    // Saves like WriteBoardFile, but a failure comes back as a FileError with path and reason, and
    // success as an empty optional.
    const std::optional<FileError> save = SaveBoardFile(SampleDocuments()[0], missing);
    ASSERT_TRUE(save.has_value());
    EXPECT_EQ(save->Path(), missing.toStdString());
    EXPECT_EQ(save->Reason(), "Папка для файла не найдена");
    EXPECT_EQ(QString::fromStdString(save->what()),
              SaveBoardErrorText(missing, QStringLiteral("Папка для файла не найдена")));
    EXPECT_FALSE(SaveBoardFile(SampleDocuments()[0], Path("plate.wtboard")).has_value());

    const BoardReadResult read = ReadBoardFile(missing);
    ASSERT_FALSE(read.Ok());
    // Reading gives the bare reason; the caller joins it with the path here to get the same kind
    // of error as a failed save.
    const FileError open = OpenBoardError(missing, read.reason);
    EXPECT_EQ(open.Path(), missing.toStdString());
    EXPECT_EQ(open.Reason(), read.reason.toStdString());
    EXPECT_EQ(QString::fromStdString(open.what()), OpenBoardErrorText(missing, read.reason));
}

TEST(BoardDocumentChecks, ValidityFollowsTheLimitsOfTheFile) {
    const BoardDocument good = SampleDocuments()[0];
    EXPECT_TRUE(IsValidBoardDocument(good));
    struct Change {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*apply)(BoardDocument&);
    };
    // Each entry changes one thing in a valid board of five nodes. (0, 3) is refused because 0 is
    // allowed just in both coordinates together, as the mark of an unplaced node, and the pair (1,
    // 6) names a node that the board does not have.
    const Change changes[] = {
        {"width 1", [](BoardDocument& d) { d.width = 1; }},
        {"height 16", [](BoardDocument& d) { d.height = 16; }},
        {"one node", [](BoardDocument& d) { d.nodes.resize(1); }},
        {"sixteen nodes", [](BoardDocument& d) { d.nodes.resize(16); }},
        {"coordinate 16",
         [](BoardDocument& d) {
             d.nodes[0] = {16, 1};
         }},
        {"half placed",
         [](BoardDocument& d) {
             d.nodes[0] = {0, 3};
         }},
        {"pair beyond the count",
         [](BoardDocument& d) {
             d.connections.push_back({1, 6});
         }},
        {"pair with itself",
         [](BoardDocument& d) {
             d.connections.push_back({2, 2});
         }},
        {"node 0",
         [](BoardDocument& d) {
             d.connections.push_back({0, 2});
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // A fresh copy for each change; otherwise the first one would make all later checks pass.
        BoardDocument bad = good;
        change.apply(bad);
        EXPECT_FALSE(IsValidBoardDocument(bad));
    }
}

}  // namespace
}  // namespace wt
