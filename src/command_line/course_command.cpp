/*
 * Routes a course problem (a grid file and a netlist file) into a folder, or checks finished
 * routing outputs against that problem. The problem is read first: grid, then netlist, because the
 * nets are read against the finished board. Routing then writes the routing text and one picture
 * per layer and reports costs; checking reads every output before it judges the first one. Reports
 * and errors leave as UTF-8 bytes through the two callbacks of RouteOutput, so the commands do not
 * touch the standard streams themselves, and their return value is the exit code. Texts are
 * translated as they are built, so the entry point sets up the application object and the language
 * before it starts either command.
 */
#include "command_line/course_command.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "core/course_routing.h"
#include "drawing/qt_translations.h"
#include "safe_file/safe_file.h"

namespace wt {

namespace {

// Longest side of a layer picture in pixels. Smaller boards are enlarged towards it by a whole
// factor, larger ones are shrunk to it.
constexpr int MaxPictureSide = 2048;

// A crossing as the course format's files write it: layer, then x and y from 0.
QString CrossingText(LayerPoint p) {
    // The board counts crossings from 1, the files from 0, hence the two subtractions: the board's
    // (1, 1) is printed as (0, 0). Text that quotes a crossing must make the same shift, or the
    // user will look in the wrong place in the file.
    return QCoreApplication::translate("CourseCommand", "слой %1 (%2, %3)")
        .arg(p.layer)
        .arg(p.at.x - 1)
        .arg(p.at.y - 1);
}

// The parts are joined with + and not filled in with arg(), so a "%1" in a file name comes out
// unchanged.
QByteArray ErrorLine(const QString& file, const QString& what) {
    return (QStringLiteral("wavetrace: ") + file + QStringLiteral(": ") + what + QLatin1Char('\n'))
        .toUtf8();
}

// Compact JSON has no line breaks of its own, so the added newline ends the document. Several
// outputs checked in one run therefore give one document per line.
QByteArray OneLine(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

// The bytes of a file, or why they cannot be had.
struct FileBytes {
    // Meaningful only while `error` is empty; an empty text alone is no sign of failure, since a
    // file may be empty.
    std::string text;
    QString error;
};

FileBytes ReadWholeFile(const QString& path) {
    FileBytes read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.error = QCoreApplication::translate("CourseCommand", "файл не открывается");
        return read;
    }
    // Asks for one byte more than the limit: getting it proves the file too large, while a file of
    // exactly the limit still passes. Memory use stays bounded however big the file is.
    const QByteArray bytes = file.read(MaxCourseFileBytes + 1);
    if (bytes.size() > MaxCourseFileBytes) {
        read.error = QCoreApplication::translate("CourseCommand", "файл больше %1 МБ")
                         .arg(MaxCourseFileBytes / (1024 * 1024));
        return read;
    }
    // The length is passed along because the bytes may contain zeros, at which a plain C string
    // copy would stop.
    read.text.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
    return read;
}

// The grid and the netlist of a course problem, or the error line that names the bad file.
struct CourseProblem {
    // The board and the nets are filled only when `error` is empty; callers must test `error`
    // first.
    LayeredBoard board;
    std::vector<CourseNet> nets;
    QByteArray error;
};

// Turns the plain error text of ReadCourseProblem into a finished line for standard error, with
// the program's name in front and a newline behind. Both commands start with it, so they refuse a
// bad problem in the same words.
CourseProblem ReadProblem(const CommandLine& line) {
    CourseProblemRead read = ReadCourseProblem(line.files, line.paths);
    if (!read.error.isEmpty()) {
        return {{}, {}, (QStringLiteral("wavetrace: ") + read.error + QLatin1Char('\n')).toUtf8()};
    }
    return {std::move(read.board), std::move(read.nets), {}};
}

// Encodes in memory, so that the picture can go through the same file writing as the routing text.
// An empty result means the encoding failed.
QByteArray PngBytes(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return picture.save(&buffer, "PNG") ? bytes : QByteArray();
}

// A colour of its own for each net, by the golden angle round the hue circle, away from the red
// of the pins.
QRgb NetColour(size_t k) {
    // The hue stays within 30 to 329, at least 30 degrees from pure red on either side. Net 0 gets
    // 30, net 1 gets 167, net 2 gets 304 and net 3 gets 30 + 411 % 300 = 141, so neighbours in the
    // list differ clearly. 137 and 300 share no factor, so hues repeat only after 300 nets.
    const int hue = 30 + static_cast<int>((k * 137) % 300);
    return QColor::fromHsv(hue, 200, 200).rgb();
}

// An empty path is how a net that was not routed looks, and it has no cost. PathCost can also give
// none; both reports then list the net as not routed.
std::optional<int64_t> CostOf(const LayeredBoard& board, const RoutedNet& net) {
    return net.path.empty() ? std::nullopt : PathCost(board, net.path);
}

QString NetTitle(int32_t id) {
    return QCoreApplication::translate("CourseCommand", "цепь %1").arg(id);
}

}  // namespace

// Expects at least two entries in both lists, the grid at 0 and the netlist at 1. It stops at the
// first fault and returns with `error` set; if the fault is in the netlist, the board is already
// filled, so a filled board does not mean success.
CourseProblemRead ReadCourseProblem(const QStringList& files, const QStringList& paths) {
    CourseProblemRead problem;
    // Errors use the name as the user typed it, not the absolute path that is opened.
    const auto named = [&files](int k, const QString& why) {
        return files[k] + QStringLiteral(": ") + why;
    };
    const FileBytes grid = ReadWholeFile(paths[0]);
    if (!grid.error.isEmpty()) {
        problem.error = named(0, grid.error);
        return problem;
    }
    CourseRead<LayeredBoard> board = ReadCourseGrid(grid.text);
    if (const auto* error = std::get_if<CourseReadError>(&board)) {
        problem.error = named(0, CourseReadErrorText(CourseFileKind::Grid, *error));
        return problem;
    }
    // The test above has ruled out the error alternative, so std::get cannot throw here. The board
    // must be in place before the netlist is read, because the nets are read against it.
    problem.board = std::move(std::get<LayeredBoard>(board));
    const FileBytes netlist = ReadWholeFile(paths[1]);
    if (!netlist.error.isEmpty()) {
        problem.error = named(1, netlist.error);
        return problem;
    }
    CourseRead<std::vector<CourseNet>> nets = ReadCourseNets(netlist.text, problem.board);
    if (const auto* error = std::get_if<CourseReadError>(&nets)) {
        problem.error = named(1, CourseReadErrorText(CourseFileKind::Nets, *error));
        return problem;
    }
    problem.nets = std::move(std::get<std::vector<CourseNet>>(nets));
    return problem;
}

// Explains a read fault in the interface language, with the number of the line in front. `kind`
// changes the wording where the same fault means something different in another file: a truncated
// file, extra text and a bad layer. What `found` and `expected` hold depends on the fault.
QString CourseReadErrorText(CourseFileKind kind, const CourseReadError& error) {
    QString why;
    switch (error.fault) {
        case CourseFault::Garbage:
            why = QCoreApplication::translate("CourseCommand", "«%1» — не целое число")
                      .arg(QString::fromStdString(error.text));
            break;
        case CourseFault::TooLarge:
            why = QCoreApplication::translate("CourseCommand", "число %1 слишком велико")
                      .arg(QString::fromStdString(error.text));
            break;
        case CourseFault::Truncated:
            // A grid's message can give both the numbers found and the numbers needed; for the
            // other kinds the shortage is told in nets, measured against the count in the first
            // line.
            why = kind == CourseFileKind::Grid
                      ? QCoreApplication::translate("CourseCommand",
                                                    "файл обрывается: чисел %1, а сетке нужно %2")
                            .arg(error.found)
                            .arg(error.expected)
                      : QCoreApplication::translate(
                            "CourseCommand",
                            "файл обрывается: цепей меньше, чем сказано в первой строке");
            break;
        case CourseFault::ExtraText:
            why = kind == CourseFileKind::Grid
                      ? QCoreApplication::translate("CourseCommand",
                                                    "лишние числа: сетке нужно ровно %1")
                            .arg(error.expected)
                      : QCoreApplication::translate(
                            "CourseCommand", "цепей больше, чем сказано в первой строке (%1)")
                            .arg(error.expected);
            break;
        case CourseFault::BadSize:
            why = QCoreApplication::translate("CourseCommand", "размер сетки %1 вне пределов 1…%2")
                      .arg(error.found)
                      .arg(MaxEngineSide);
            break;
        case CourseFault::BadPenalty:
            why = QCoreApplication::translate("CourseCommand", "штраф %1 вне пределов 0…%2")
                      .arg(error.found)
                      .arg(MaxCoursePenalty);
            break;
        case CourseFault::ZeroCost:
            why = QCoreApplication::translate(
                "CourseCommand", "стоимость 0: у перекрёстка стоимость от 1 до 9 или -1 (закрыт)");
            break;
        case CourseFault::BadCost:
            why = QCoreApplication::translate(
                      "CourseCommand",
                      "стоимость %1: у перекрёстка стоимость от 1 до 9 или -1 (закрыт)")
                      .arg(error.found);
            break;
        case CourseFault::BadNetCount:
            why = QCoreApplication::translate("CourseCommand", "число цепей %1 вне пределов 0…%2")
                      .arg(error.found)
                      .arg(MaxEngineConnections);
            break;
        case CourseFault::BadLayer:
            // A routing output may also have 3 in the layer column, which marks a via, so its
            // message names three accepted values where the netlist's names two.
            why =
                kind == CourseFileKind::Routing
                    ? QCoreApplication::translate("CourseCommand",
                                                  "цепь %1: слой %2 — не 1, не 2 и не 3 (переход)")
                          .arg(error.net)
                          .arg(error.found)
                    : QCoreApplication::translate("CourseCommand", "цепь %1: слой %2 — не 1 и не 2")
                          .arg(error.net)
                          .arg(error.found);
            break;
        case CourseFault::PinOffGrid:
            why = QCoreApplication::translate("CourseCommand", "цепь %1: вывод вне сетки")
                      .arg(error.net);
            break;
        case CourseFault::PinBlocked:
            why = QCoreApplication::translate("CourseCommand",
                                              "цепь %1: вывод на закрытом перекрёстке")
                      .arg(error.net);
            break;
        case CourseFault::NetIdOutOfOrder:
            // Here `expected` carries the net number that came before, not a wanted value: 4 after
            // 7 reads as "number 4 comes after 7".
            why = QCoreApplication::translate("CourseCommand",
                                              "номер цепи %1 идёт после %2: номера должны расти")
                      .arg(error.found)
                      .arg(error.expected);
            break;
        case CourseFault::BadNetId:
            why = QCoreApplication::translate("CourseCommand", "номер цепи %1 меньше 1")
                      .arg(error.found);
            break;
        case CourseFault::BadCoordinate:
            // The upper limit is one less than the largest side because coordinates in the files
            // start at 0.
            why = QCoreApplication::translate("CourseCommand",
                                              "цепь %1: координата %2 вне пределов 0…%3")
                      .arg(error.net)
                      .arg(error.found)
                      .arg(MaxEngineSide - 1);
            break;
    }
    // `why` goes in last on purpose: it may quote text from the file, and a "%2" in that text
    // would be replaced if another arg() followed.
    return QCoreApplication::translate("CourseCommand", "строка %1: %2").arg(error.line).arg(why);
}

// Says what is wrong with one net of a routing output, for both the text and the JSON report. The
// result is empty for a net without a fault. Most faults end with the line of the output where
// they were found.
QString NetFaultText(const NetCheck& check) {
    QString why;
    switch (check.fault) {
        case NetFault::None:
            return QString();
        case NetFault::UnknownNet:
            why = QCoreApplication::translate("CourseCommand", "такой цепи нет в списке цепей");
            break;
        case NetFault::ListedTwice:
            why = QCoreApplication::translate("CourseCommand", "цепь указана второй раз");
            break;
        case NetFault::Missing:
            // Returns at once, without the closing line number: a net absent from the output has
            // no line there to point at.
            return QCoreApplication::translate("CourseCommand", "цепи нет в выводе");
        case NetFault::WrongStart:
            why = QCoreApplication::translate("CourseCommand",
                                              "путь начинается на %1, а не на выводе 1")
                      .arg(CrossingText(check.faultAt));
            break;
        case NetFault::WrongEnd:
            why = QCoreApplication::translate("CourseCommand",
                                              "путь кончается на %1, а не на выводе 2")
                      .arg(CrossingText(check.faultAt));
            break;
        case NetFault::OffGrid:
            why = QCoreApplication::translate("CourseCommand", "%1 вне сетки")
                      .arg(CrossingText(check.faultAt));
            break;
        case NetFault::BadStep:
            why = QCoreApplication::translate("CourseCommand",
                                              "шаг на %1 не к соседнему перекрёстку и не переход")
                      .arg(CrossingText(check.faultAt));
            break;
        case NetFault::BadViaLine:
            // Quotes the via as the output file writes it, "3 x y", with coordinates from 0, so
            // that the user can search for it. The layer in `faultAt` is not shown.
            why = QCoreApplication::translate(
                      "CourseCommand", "переход «3 %1 %2» не между слоями одного перекрёстка")
                      .arg(check.faultAt.at.x - 1)
                      .arg(check.faultAt.at.y - 1);
            break;
        case NetFault::Blocked:
            why = QCoreApplication::translate("CourseCommand", "%1 закрыт")
                      .arg(CrossingText(check.faultAt));
            break;
        case NetFault::ViaBlocked:
            why = QCoreApplication::translate("CourseCommand", "переход на закрытый %1")
                      .arg(CrossingText(check.faultAt));
            break;
        case NetFault::Taken:
            why = QCoreApplication::translate("CourseCommand", "%1 уже занят цепью %2")
                      .arg(CrossingText(check.faultAt))
                      .arg(check.otherNet);
            break;
        case NetFault::OtherPin:
            why = QCoreApplication::translate("CourseCommand", "%1 — вывод цепи %2")
                      .arg(CrossingText(check.faultAt))
                      .arg(check.otherNet);
            break;
        case NetFault::Repeated:
            why = QCoreApplication::translate("CourseCommand", "путь второй раз проходит %1")
                      .arg(CrossingText(check.faultAt));
            break;
    }
    return QCoreApplication::translate("CourseCommand", "%1, строка %2")
        .arg(why)
        .arg(check.faultLine);
}

// Draws one layer with one pixel per crossing and scales the result at the end. The order of the
// passes matters: costs form the ground, paths cover them, and pins go on top, so the ends of a
// net stay visible under its own path.
QImage CourseLayerPicture(const LayeredBoard& board, const std::vector<CourseNet>& nets,
                          const std::vector<RoutedNet>& routed, int layer) {
    // The 32-bit format is what makes it valid to treat a scan line as an array of QRgb below.
    QImage picture(board.width, board.height, QImage::Format_RGB32);
    for (int y = 1; y <= board.height; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(picture.scanLine(y - 1));
        for (int x = 1; x <= board.width; ++x) {
            // Each step of cost darkens the crossing by 12: cost 5 gives 255 - 4 * 12 = 207 and
            // cost 9 gives 159. That leaves the dearest open crossing far from the 64 of a blocked
            // one.
            const int cost = board.Cost({layer, {x, y}});
            // Cost 1 white, cost 9 a light grey; blocked dark grey.
            const int shade = cost == BlockedCrossing ? 64 : 255 - (cost - 1) * 12;
            row[x - 1] = qRgb(shade, shade, shade);
        }
    }
    for (size_t k = 0; k < routed.size(); ++k) {
        const QRgb colour = NetColour(k);
        for (const LayerPoint p : routed[k].path) {
            // Points outside the board are skipped, since setPixel needs coordinates inside the
            // picture.
            if (p.layer == layer && board.Contains(p)) {
                picture.setPixel(p.at.x - 1, p.at.y - 1, colour);
            }
        }
    }
    for (const CourseNet& net : nets) {
        for (const LayerPoint pin : {net.pin1, net.pin2}) {
            // Pins are not tested against the board here, so the nets must be ones that fit it,
            // such as those read together with it.
            if (pin.layer == layer) {
                picture.setPixel(pin.at.x - 1, pin.at.y - 1, qRgb(220, 0, 0));
            }
        }
    }
    // Must be at least 1, because it divides the picture size below.
    const int side = std::max(board.width, board.height);
    if (side > MaxPictureSide) {
        return picture.scaled(MaxPictureSide, MaxPictureSide, Qt::KeepAspectRatio,
                              Qt::FastTransformation);
    }
    // A whole factor makes every crossing a square of the same size: a 500 by 300 board gets
    // factor 4 and becomes 2000 by 1200. From a side of 1025 up the factor is 1 and the picture is
    // returned as drawn. The fast transformation copies pixels without blending, so colours stay
    // exact and edges sharp.
    const int factor = MaxPictureSide / side;
    return factor == 1 ? picture
                       : picture.scaled(board.width * factor, board.height * factor,
                                        Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Lists the nets in the order of `routed`. Nets without a cost add nothing to the total and are
// gathered for the line after it, so the total alone does not show whether the routing is
// complete.
QByteArray CourseRouteText(const LayeredBoard& board, const std::vector<RoutedNet>& routed,
                           double seconds) {
    QString text;
    int64_t total = 0;
    QStringList unrouted;
    for (const RoutedNet& net : routed) {
        if (const std::optional<int64_t> cost = CostOf(board, net)) {
            total += *cost;
            text += QCoreApplication::translate("CourseCommand", "%1: стоимость %2\n")
                        .arg(NetTitle(net.id))
                        .arg(*cost);
        } else {
            unrouted << QString::number(net.id);
            text += QCoreApplication::translate("CourseCommand", "%1: не проложена\n")
                        .arg(NetTitle(net.id));
        }
    }
    text += QCoreApplication::translate("CourseCommand", "Общая стоимость: %1\n").arg(total);
    text += QCoreApplication::translate("CourseCommand", "Не проложены: %1\n")
                .arg(unrouted.isEmpty() ? QCoreApplication::translate("CourseCommand", "нет")
                                        : unrouted.join(QStringLiteral(", ")));
    text += QCoreApplication::translate("CourseCommand", "Время: %1 с\n").arg(seconds, 0, 'f', 3);
    return text.toUtf8();
}

// The same figures as CourseRouteText, for programs. A net that was not routed has no "cost" key
// at all, rather than a 0 that could be taken for a price.
QByteArray CourseRouteJson(const LayeredBoard& board, const std::vector<RoutedNet>& routed,
                           double seconds) {
    QJsonArray nets;
    QJsonArray unrouted;
    qint64 total = 0;
    for (const RoutedNet& net : routed) {
        QJsonObject entry{{QStringLiteral("id"), net.id}};
        const std::optional<int64_t> cost = CostOf(board, net);
        entry[QStringLiteral("routed")] = cost.has_value();
        if (cost) {
            // The cast picks Qt's own 64-bit type: where int64_t is a different type of the same
            // size, the choice of QJsonValue constructor would be ambiguous.
            entry[QStringLiteral("cost")] = static_cast<qint64>(*cost);
            total += *cost;
        } else {
            unrouted.append(net.id);
        }
        nets.append(entry);
    }
    return OneLine({{QStringLiteral("nets"), nets},
                    {QStringLiteral("totalCost"), total},
                    {QStringLiteral("unrouted"), unrouted},
                    {QStringLiteral("seconds"), seconds}});
}

// One line per net, then a summary. Legality is asked first, so a faulty net shows its fault and
// no cost, even if the check worked one out. The summary's figures are taken from the check and
// not counted again here.
QByteArray CheckText(const QString& file, const RoutingCheck& check) {
    QString text = file + QStringLiteral(":\n");
    for (const NetCheck& net : check.nets) {
        QString line = QStringLiteral("  ") + NetTitle(net.id) + QStringLiteral(": ");
        if (!net.Legal()) {
            line += QCoreApplication::translate("CourseCommand", "недопустима — %1")
                        .arg(NetFaultText(net));
        } else if (!net.routed) {
            // No cheapest cost means that there is no path for the net, which the text tells apart
            // from a net that could be routed but was not.
            line += net.cheapest
                        ? QCoreApplication::translate("CourseCommand",
                                                      "не проложена, наименьшая стоимость %1")
                              .arg(*net.cheapest)
                        : QCoreApplication::translate("CourseCommand", "не проложена, пути нет");
        } else if (net.cheapest) {
            // A legal, routed net must have its cost set, as it is read without a test here and
            // below. With cost 17 and cheapest 14 the difference shown is 3.
            line += QCoreApplication::translate(
                        "CourseCommand", "допустима, стоимость %1, наименьшая %2, разница %3")
                        .arg(*net.cost)
                        .arg(*net.cheapest)
                        .arg(*net.cost - *net.cheapest);
        } else {
            line += QCoreApplication::translate("CourseCommand", "допустима, стоимость %1")
                        .arg(*net.cost);
        }
        text += line + QLatin1Char('\n');
    }
    text += QCoreApplication::translate(
                "CourseCommand",
                "  Итого: допустимы %1 из %2, проложены %3, наименьшей стоимости %4; стоимость %5 "
                "при наименьшей %6\n")
                .arg(check.legal)
                .arg(check.nets.size())
                .arg(check.routed)
                .arg(check.optimal)
                .arg(check.totalCost)
                .arg(check.cheapestTotal);
    return text.toUtf8();
}

namespace {

// Fixed names for the "fault" key, never translated, so a program can compare them whatever the
// interface language. The switch has no default, which lets a compiler warn when a new fault is
// left out; the return after it covers values outside the list.
const char* FaultKey(NetFault fault) {
    switch (fault) {
        case NetFault::None:
            return "";
        case NetFault::UnknownNet:
            return "unknownNet";
        case NetFault::ListedTwice:
            return "listedTwice";
        case NetFault::Missing:
            return "missing";
        case NetFault::WrongStart:
            return "wrongStart";
        case NetFault::WrongEnd:
            return "wrongEnd";
        case NetFault::OffGrid:
            return "offGrid";
        case NetFault::BadStep:
            return "badStep";
        case NetFault::BadViaLine:
            return "badViaLine";
        case NetFault::Blocked:
            return "blocked";
        case NetFault::ViaBlocked:
            return "viaBlocked";
        case NetFault::Taken:
            return "taken";
        case NetFault::OtherPin:
            return "otherPin";
        case NetFault::Repeated:
            return "repeated";
    }
    return "";
}

// The totals of one output, as the base of the document that CheckJson completes.
QJsonObject Summary(const RoutingCheck& check) {
    return {{QStringLiteral("nets"), static_cast<qint64>(check.nets.size())},
            {QStringLiteral("legal"), static_cast<qint64>(check.legal)},
            {QStringLiteral("routed"), static_cast<qint64>(check.routed)},
            {QStringLiteral("optimal"), static_cast<qint64>(check.optimal)},
            {QStringLiteral("totalCost"), static_cast<qint64>(check.totalCost)},
            {QStringLiteral("cheapestTotal"), static_cast<qint64>(check.cheapestTotal)}};
}

}  // namespace

// Keys appear only when they have something to say: "cost" and "difference" for legal nets,
// "fault" and "reason" for faulty ones. A reader must treat a missing key as "not known" or "does
// not apply". "cheapest" does not depend on legality and can stand beside a fault.
QByteArray CheckJson(const QString& file, const RoutingCheck& check) {
    QJsonArray nets;
    for (const NetCheck& net : check.nets) {
        QJsonObject entry{{QStringLiteral("id"), net.id},
                          {QStringLiteral("legal"), net.Legal()},
                          {QStringLiteral("routed"), net.routed && net.Legal()},
                          {QStringLiteral("optimal"), net.Optimal()}};
        if (net.cost && net.Legal()) {
            entry[QStringLiteral("cost")] = static_cast<qint64>(*net.cost);
        }
        if (net.cheapest) {
            entry[QStringLiteral("cheapest")] = static_cast<qint64>(*net.cheapest);
        }
        if (net.cost && net.cheapest && net.Legal()) {
            entry[QStringLiteral("difference")] = static_cast<qint64>(*net.cost - *net.cheapest);
        }
        if (!net.Legal()) {
            entry[QStringLiteral("fault")] = QString::fromLatin1(FaultKey(net.fault));
            entry[QStringLiteral("reason")] = NetFaultText(net);
            // Zero stands for no line, and below for no other net; real net numbers start at 1.
            if (net.faultLine > 0) {
                entry[QStringLiteral("line")] = static_cast<qint64>(net.faultLine);
            }
            if (net.otherNet != 0) {
                entry[QStringLiteral("otherNet")] = net.otherNet;
            }
        }
        nets.append(entry);
    }
    // The summary already uses "nets" for the number of nets, so the list goes under "checked". In
    // the report of a routing run "nets" is the list itself.
    QJsonObject document = Summary(check);
    document[QStringLiteral("file")] = file;
    document[QStringLiteral("checked")] = nets;
    return OneLine(document);
}

// Pairs `files` and `checks` by index, so there must be a name for every check, in the same order.
// Columns are separated by tabs.
QByteArray CheckTableText(const QStringList& files, const std::vector<RoutingCheck>& checks) {
    QString text = QCoreApplication::translate(
        "CourseCommand",
        "Файл\tЦепей\tДопустимы\tПроложены\tНаименьшей стоимости\tСтоимость\t"
        "Наименьшая\n");
    for (size_t k = 0; k < checks.size(); ++k) {
        const RoutingCheck& check = checks[k];
        // The file's name goes in whole: a "%1" in it stays as it is.
        text += files[static_cast<qsizetype>(k)] + QStringLiteral("\t%1\t%2\t%3\t%4\t%5\t%6\n")
                                                       .arg(check.nets.size())
                                                       .arg(check.legal)
                                                       .arg(check.routed)
                                                       .arg(check.optimal)
                                                       .arg(check.totalCost)
                                                       .arg(check.cheapestTotal);
    }
    return text.toUtf8();
}

// The header stays in English whatever the language, so the column names can be relied on. Names
// and checks are paired by index.
QByteArray CheckTableCsv(const QStringList& files, const std::vector<RoutingCheck>& checks) {
    QByteArray csv = "file,nets,legal,routed,optimal,totalCost,cheapestTotal\n";
    for (size_t k = 0; k < checks.size(); ++k) {
        const RoutingCheck& check = checks[k];
        QString file = files[static_cast<qsizetype>(k)];
        // Quotes are doubled because the name is put in quotes, which keeps a comma in it from
        // starting a new column: a"b,c.txt becomes "a""b,c.txt".
        file.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        csv += (QLatin1Char('"') + file +
                QStringLiteral("\",%1,%2,%3,%4,%5,%6\n")
                    .arg(check.nets.size())
                    .arg(check.legal)
                    .arg(check.routed)
                    .arg(check.optimal)
                    .arg(check.totalCost)
                    .arg(check.cheapestTotal))
                   .toUtf8();
    }
    return csv;
}

// Reads the problem before touching the disk, so bad input leaves no folder behind. The report is
// sent even when some nets or some files failed; the exit code tells the difference.
int RouteCourseProblem(const CommandLine& line, const RouteOutput& output) {
    const CourseProblem problem = ReadProblem(line);
    if (!problem.error.isEmpty()) {
        output.errors(problem.error);
        return RouteCannotReadOrWrite;
    }
    // Only the routing itself is timed, without reading the files or drawing. The steady clock is
    // not disturbed when the system time is changed.
    const auto started = std::chrono::steady_clock::now();
    const std::vector<RoutedNet> routed =
        RouteCourse(problem.board, problem.nets, line.courseOrder, line.astar);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    const QDir folder(line.outFolder);
    // mkpath also creates missing parent folders and succeeds if the folder already exists, so a
    // run can be repeated into the same one.
    if (!QDir().mkpath(line.outFolder)) {
        output.errors(ErrorLine(line.outFolder, QCoreApplication::translate(
                                                    "CourseCommand", "не удаётся создать папку")));
        return RouteCannotReadOrWrite;
    }
    // With no nets at all this is true, so an empty netlist counts as fully routed.
    int code = std::all_of(routed.begin(), routed.end(),
                           [](const RoutedNet& net) { return !net.path.empty(); })
                   ? RouteAllRouted
                   : RouteSomeFailed;
    // A failed write is reported and the rest still go ahead, so one bad file does not cost the
    // others. The failure code replaces the routing's result, and no later success resets it.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        const QString path = folder.filePath(name);
        const FileWriteResult result = WriteFileSafely(path, bytes);
        if (result != FileWriteResult::Written) {
            output.errors(ErrorLine(path, FileWriteFailureText(result)));
            code = RouteCannotReadOrWrite;
        }
    };
    write(QStringLiteral("routing.txt"), QByteArray::fromStdString(WriteCourseRouting(routed)));
    // Layers count from 1, in the board and in the file names alike: layer1.png, layer2.png.
    for (int layer = 1; layer <= problem.board.layers; ++layer) {
        write(QStringLiteral("layer%1.png").arg(layer),
              PngBytes(CourseLayerPicture(problem.board, problem.nets, routed, layer)));
    }
    output.report(line.json ? CourseRouteJson(problem.board, routed, seconds)
                            : CourseRouteText(problem.board, routed, seconds));
    return code;
}

// All outputs are read before the first is checked, so an unreadable one ends the run with an
// error and no partial report.
int CheckCourseRoutings(const CommandLine& line, const RouteOutput& output) {
    const CourseProblem problem = ReadProblem(line);
    if (!problem.error.isEmpty()) {
        output.errors(problem.error);
        return CheckBadInput;
    }
    std::vector<std::vector<RoutedNet>> outputs;
    // The first two paths are the grid and the netlist, already read; the outputs start at index
    // 2.
    for (qsizetype k = 2; k < line.paths.size(); ++k) {
        const FileBytes bytes = ReadWholeFile(line.paths[k]);
        if (!bytes.error.isEmpty()) {
            output.errors(ErrorLine(line.files[k], bytes.error));
            return CheckBadInput;
        }
        CourseRead<std::vector<RoutedNet>> read = ReadCourseRouting(bytes.text);
        if (const auto* error = std::get_if<CourseReadError>(&read)) {
            output.errors(
                ErrorLine(line.files[k], CourseReadErrorText(CourseFileKind::Routing, *error)));
            return CheckBadInput;
        }
        outputs.push_back(std::move(std::get<std::vector<RoutedNet>>(read)));
    }
    std::vector<RoutingCheck> checks;
    // Dropping the same two names lines the list up with `outputs`. The indexes agree because each
    // output read adds exactly one entry and any failure returns.
    const QStringList files = line.files.mid(2);
    int code = CheckAllLegal;
    for (size_t k = 0; k < outputs.size(); ++k) {
        checks.push_back(CheckRouting(problem.board, problem.nets, outputs[k]));
        const QString& file = files[static_cast<qsizetype>(k)];
        output.report(line.json ? CheckJson(file, checks.back()) : CheckText(file, checks.back()));
        // One faulty output is enough to change the code, and later legal ones do not change it
        // back.
        if (!checks.back().AllLegal()) {
            code = CheckSomeIllegal;
        }
    }
    // A single output needs no table to compare, and with JSON a table would break the rule of one
    // document per line.
    if (checks.size() > 1 && !line.json) {
        output.report(QByteArray("\n") + CheckTableText(files, checks));
    }
    // The table file is written with or without JSON, and for a single output too. If that fails,
    // its code takes the place of the result of the check, although the reports are already out.
    if (!line.csvPath.isEmpty()) {
        const FileWriteResult result = WriteFileSafely(line.csvPath, CheckTableCsv(files, checks));
        if (result != FileWriteResult::Written) {
            output.errors(ErrorLine(line.csvPath, FileWriteFailureText(result)));
            return CheckBadInput;
        }
    }
    return code;
}

// Sets up what the two commands need, runs one and returns its exit code. It creates an
// application object, so none may exist when it is called.
int CourseFromCommandLine(int argc, char** argv, const CommandLine& line) {
    // The offscreen platform: pictures need Qt Gui, and no display is opened.
    char name[] = "wavetrace";
    // Writable arrays, because Qt takes its arguments as char** and string literals may not be
    // passed as such.
    char platform[] = "-platform";
    char offscreen[] = "offscreen";
    // Qt gets these arguments instead of the user's, which are already parsed into `line`. The
    // program's name falls back to a fixed one if argv is empty, and the closing nullptr, not
    // counted in `count`, follows the convention of argv.
    char* args[] = {argc > 0 && argv[0] != nullptr ? argv[0] : name, platform, offscreen, nullptr};
    int count = 3;
    // Qt's own notes are not errors of the run: standard error carries only what went wrong.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        // Debug, info and warning messages are dropped.
        if (type == QtCriticalMsg || type == QtFatalMsg) {
            std::fputs((message + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
        }
    });
    // Created after the message handler, so that notes from Qt's own start are filtered too. It
    // keeps references to `count` and `args`, which must therefore live as long as it does.
    QGuiApplication app(count, args);
    // The texts in the source are Russian, so Russian or no language given needs nothing
    // installed. This has to happen before the commands run, as they translate each text when they
    // build it.
    if (line.language == InterfaceLanguage::English) {
        InstallInterfaceTexts(InterfaceLanguage::English);
    }
    // The bytes are written by length and unchanged, as UTF-8. Reports and errors go to separate
    // streams, so a report can be redirected without the errors mixed in.
    const RouteOutput output{
        [](const QByteArray& text) { std::fwrite(text.constData(), 1, text.size(), stdout); },
        [](const QByteArray& text) { std::fwrite(text.constData(), 1, text.size(), stderr); },
    };
    const int code = line.action == CommandLine::Action::Check ? CheckCourseRoutings(line, output)
                                                               : RouteCourseProblem(line, output);
    // Standard output is buffered, so this pushes the report out before control returns to the
    // caller.
    std::fflush(stdout);
    return code;
}

}  // namespace wt
