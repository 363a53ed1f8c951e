// The course format on the command line, without the program: a layer's picture, the reasons a
// file is refused, and the CSV table of --check.
#include "command_line/course_command.h"

#include <gtest/gtest.h>

#include <variant>

namespace wt {
namespace {

// Feeds short literal texts to the course readers and compares the resulting pictures and messages
// exactly. The readers return a variant, so std::get both unpacks the expected outcome and fails
// the test by throwing when the other one came back. Grid is shared: its board backs the picture
// test and also the net list whose numbering is refused.
constexpr char Grid[] = "4 3 2 5\n1 1 1 1\n1 -1 1 1\n1 1 1 3\n-1 1 1 1\n1 1 1 1\n1 1 1 1\n";

TEST(CourseLayerPicture, APixelSquarePerCrossingWithBlockedPinsAndPaths) {
    const LayeredBoard board = std::get<LayeredBoard>(ReadCourseGrid(Grid));
    // Pins here count crossings from 0, while the routed path below counts from 1: pin 2 at 2 0 is
    // the path's last point {3, 1}.
    const auto nets = std::get<std::vector<CourseNet>>(ReadCourseNets("1\n1 1 0 0 1 2 0\n", board));
    std::vector<RoutedNet> routed(1);
    routed[0].id = 1;
    routed[0].path = {{1, {1, 1}}, {1, {2, 1}}, {1, {3, 1}}};
    const QImage layer1 = CourseLayerPicture(board, nets, routed, 1);
    // 4 × 3 crossings, each a square of 2048 / 4 = 512 pixels.
    ASSERT_EQ(layer1.size(), QSize(2048, 1536));
    // Samples the middle of a square: at(3, 2) reads pixel (1792, 1280).
    const auto at = [&layer1](int x, int y) { return layer1.pixel(x * 512 + 256, y * 512 + 256); };
    EXPECT_EQ(at(0, 0), qRgb(220, 0, 0));      // pin 1
    EXPECT_EQ(at(2, 0), qRgb(220, 0, 0));      // pin 2
    EXPECT_NE(at(1, 0), qRgb(255, 255, 255));  // the path between them
    EXPECT_NE(at(1, 0), qRgb(220, 0, 0));
    EXPECT_EQ(at(1, 1), qRgb(64, 64, 64));     // blocked
    EXPECT_EQ(at(3, 2), qRgb(231, 231, 231));  // cost 3
    EXPECT_EQ(at(0, 2), qRgb(255, 255, 255));  // cost 1
    const QImage layer2 = CourseLayerPicture(board, nets, routed, 2);
    EXPECT_EQ(layer2.pixel(256, 256), qRgb(64, 64, 64));
    EXPECT_EQ(layer2.pixel(512 + 256, 256), qRgb(255, 255, 255));
}

TEST(CourseLayerPicture, ALargeBoardIsShrunkToTwoThousandAndFortyEightPixels) {
    const LayeredBoard board = LayeredBoard::Plain(4096, 1024, 2);
    EXPECT_EQ(CourseLayerPicture(board, {}, {}, 1).size(), QSize(2048, 512));
    // A crossing gets a whole number of pixels when the board fits: 2048 / 1000 gives 2, hence
    // 2000 × 20.
    EXPECT_EQ(CourseLayerPicture(LayeredBoard::Plain(1000, 10, 2), {}, {}, 2).size(),
              QSize(2000, 20));
}

TEST(CourseReadErrorText, NamesTheLineAndTheReason) {
    const auto error = std::get<CourseReadError>(ReadCourseGrid("2 1 0 0\n1 1\n0 1\n"));
    EXPECT_EQ(CourseReadErrorText(CourseFileKind::Grid, error).toStdString(),
              "строка 3: стоимость 0: у перекрёстка стоимость от 1 до 9 или -1 (закрыт)");
    const LayeredBoard board = std::get<LayeredBoard>(ReadCourseGrid(Grid));
    const auto order =
        std::get<CourseReadError>(ReadCourseNets("2\n5 1 0 0 1 1 0\n3 1 2 0 1 3 0\n", board));
    EXPECT_EQ(CourseReadErrorText(CourseFileKind::Nets, order).toStdString(),
              "строка 3: номер цепи 3 идёт после 5: номера должны расти");
    const auto count = std::get<CourseReadError>(ReadCourseRouting("1\n1\n0\n2\n0\n"));
    EXPECT_EQ(CourseReadErrorText(CourseFileKind::Routing, count).toStdString(),
              "строка 4: цепей больше, чем сказано в первой строке (1)");
}

TEST(CheckTableCsv, QuotesTheFileNamesWhateverTheyHold) {
    RoutingCheck check;
    check.nets.resize(2);
    check.legal = 2;
    check.routed = 1;
    check.optimal = 1;
    check.totalCost = 14;
    check.cheapestTotal = 12;
    // Quotes inside the name are doubled, the comma stays within the quoted field, and %1 must
    // survive as plain text instead of taking a later value.
    EXPECT_EQ(CheckTableCsv({QStringLiteral("a \"%1\", b.txt")}, {check}).toStdString(),
              "file,nets,legal,routed,optimal,totalCost,cheapestTotal\n"
              "\"a \"\"%1\"\", b.txt\",2,2,1,1,14,12\n");
}

}  // namespace
}  // namespace wt
