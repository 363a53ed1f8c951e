// --route with no widget: this test program links the command line's library and no Qt Widgets
// (it would not link if routing with no window needed a widget), and routes a board with only a
// Qt Gui application on the offscreen platform, as BMP and as SVG.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <memory>
#include <vector>

#include "board_file/board_file_writer.h"
#include "command_line/command_line.h"
#include "command_line/route_command.h"

namespace wt {
namespace {

TEST(HeadlessWithoutWidgetsTest, RoutesABoardWithAGuiApplicationAlone) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "wavetrace";
    static char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    ASSERT_EQ(QCoreApplication::instance()->inherits("QApplication"), false);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // 1-2 is routed in 5 steps; node 3 is walled in by nodes 4 and 5.
    const BoardDocument board{
        4, 4, {{1, 1}, {3, 4}, {4, 4}, {3, 3}, {4, 3}}, {{1, 2}, {1, 3}}, true};
    const QString path = folder.filePath(QStringLiteral("board.wtboard"));
    ASSERT_TRUE(WriteBoardFile(board, path).isEmpty());

    const CommandLine line =
        ParseCommandLine({"wavetrace", "--route", path, "--out", folder.path()}, folder.path());
    ASSERT_EQ(line.action, CommandLine::Action::Route);
    QByteArray report;
    QByteArray errors;
    const int code =
        RouteBoards(line, RouteOutput{[&](const QByteArray& text) { report += text; },
                                      [&](const QByteArray& text) { errors += text; }});
    EXPECT_EQ(code, RouteSomeFailed);
    EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
    EXPECT_EQ(report.toStdString(),
              "1 — 2: проложено, 5 шагов, 1 изгиб, охват волны 11\n"
              "1 — 3: не соединяются, волна не дошла до узла 3, охват волны 7\n");
    for (const char* picture : {"Image_Start.bmp", "Image_Stop.bmp"}) {
        const QImage image(folder.filePath(QString::fromLatin1(picture)));
        EXPECT_EQ(image.size(), QSize(400, 400)) << picture;
    }
    // The trace is red in the stop picture, between (1, 1) and (1, 4).
    const QImage stop(folder.filePath(QStringLiteral("Image_Stop.bmp")));
    const int c = 80;
    EXPECT_EQ(stop.pixel(c, c + c / 2) | 0xFF000000u, 0xFFFF0000u);

    // --format svg: the same drawing as vectors, one red line for each of the 5 trace steps.
    QTemporaryDir svgFolder;
    const CommandLine svg = ParseCommandLine(
        {"wavetrace", "--route", path, "--out", svgFolder.path(), "--format", "svg"},
        folder.path());
    EXPECT_EQ(RouteBoards(svg, RouteOutput{[](const QByteArray&) {}, [](const QByteArray&) {}}),
              RouteSomeFailed);
    QFile file(svgFolder.filePath(QStringLiteral("Image_Stop.svg")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    std::vector<bool> red;  // whether each open group draws in red
    int redLines = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("g")) {
            red.push_back(xml.attributes().value("stroke") == QLatin1String("#ff0000"));
        } else if (xml.isEndElement() && xml.name() == QLatin1String("g")) {
            red.pop_back();
        } else if (xml.isStartElement() && !red.empty() && red.back() &&
                   (xml.name() == QLatin1String("polyline") ||
                    xml.name() == QLatin1String("line"))) {
            ++redLines;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(redLines, 5);
    EXPECT_FALSE(QFile::exists(svgFolder.filePath(QStringLiteral("Image_Stop.bmp"))));
}

}  // namespace
}  // namespace wt
