// The board's picture as the window's layers show it together: PNG pixel for pixel, SVG as the
// drawing calls drawn again (falling back to pixels where the calls do not tell) or drawn by the
// board's painter, and files that cannot be written leaving nothing behind.
#include "board_picture/board_picture.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cmath>
#include <csignal>
#include <map>

#include "board_view/board_painter.h"
#include "board_view/board_view.h"
#include "drawing/colors.h"

namespace wt {
namespace {

// A grid layer, and a see-through layer with two nodes joined by a red trace of three steps.
class BoardPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        ClearLayer(grid_);
        grid_.Canvas().SetPenColour(GridColour);
        DrawGridLines(grid_, 3, 4, 4, 80);
        ClearLayer(scheme_);
        DrawNodeMarker(scheme_, 0, {1, 1}, LabelPadded, 80);
        DrawNodeMarker(scheme_, 1, {4, 1}, LabelPadded, 80);
        Canvas& canvas = scheme_.Canvas();
        for (int x = 4; x > 1; --x) {
            canvas.SetPenColour(TraceColour);
            canvas.SetPenWidth(3);
            canvas.DrawLine(QPoint(x * 80, 80), QPoint((x - 1) * 80, 80));
            // The window's run draws every marker again after each step.
            DrawNodeMarker(scheme_, 0, {1, 1}, LabelPlain, 80);
            DrawNodeMarker(scheme_, 1, {4, 1}, LabelPlain, 80);
        }
    }

    BoardLayers Layers() { return {&grid_, &wave_, &scheme_}; }
    QString Path(const QString& name) const { return folder_.filePath(name); }

    PictureLayer grid_;
    PictureLayer wave_;  // never drawn on: no picture
    PictureLayer scheme_;
    QTemporaryDir folder_;
};

// The elements of an SVG document by name, and the stroke colour of the group each polyline lies
// in (QSvgGenerator writes every state change as a group).
struct SvgCount {
    std::map<QString, int> elements;
    std::map<QString, int> polylinesByStroke;
    bool wellFormed = false;
};

SvgCount CountSvg(const QByteArray& svg) {
    SvgCount count;
    QXmlStreamReader xml(svg);
    std::vector<QString> strokes{QString()};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++count.elements[xml.name().toString()];
            const QString stroke = xml.attributes().value(QStringLiteral("stroke")).toString();
            if (xml.name() == QLatin1String("polyline")) {
                ++count.polylinesByStroke[strokes.back()];
            }
            strokes.push_back(stroke.isEmpty() ? strokes.back() : stroke);
        } else if (xml.isEndElement()) {
            strokes.pop_back();
        }
    }
    count.wellFormed = !xml.hasError();
    return count;
}

TEST_F(BoardPictureTest, PngHoldsTheLayersAsTheWindowStacksThem) {
    const QImage composed = ComposeBoardPicture(Layers());
    ASSERT_EQ(composed.size(), QSize(LayerSide, LayerSide));
    // Where the scheme is white the grid shows, elsewhere the scheme.
    for (int y = 0; y < LayerSide; ++y) {
        for (int x = 0; x < LayerSide; ++x) {
            const QRgb top = scheme_.Picture().pixel(x, y) | 0xFF000000u;
            const QRgb expected =
                top == PaperColour ? grid_.Picture().pixel(x, y) | 0xFF000000u : top;
            ASSERT_EQ(composed.pixel(x, y) | 0xFF000000u, expected) << x << ", " << y;
        }
    }
    const QString path = Path(QStringLiteral("плата.PNG"));
    ASSERT_EQ(WriteBoardPicture(Layers(), path), QString());
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), "png");
    EXPECT_TRUE(reader.read().convertToFormat(QImage::Format_RGB32) == composed);
}

TEST_F(BoardPictureTest, SvgDrawsTheCallsAgainAsVectors) {
    const QString path = Path(QStringLiteral("плата.svg"));
    ASSERT_EQ(WriteBoardPicture(Layers(), path), QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    SvgCount svg = CountSvg(file.readAll());
    ASSERT_TRUE(svg.wellFormed);
    // One line for each step, each grid line and each connection line; no pixels.
    EXPECT_EQ(svg.polylinesByStroke.at(QStringLiteral("#ff0000")), 3);
    EXPECT_EQ(svg.polylinesByStroke.at(QStringLiteral("#808080")), 8);
    EXPECT_EQ(svg.elements[QStringLiteral("image")], 0);
    // Each marker as drawn last: a circle and its number as text, once, however often it was
    // drawn.
    EXPECT_EQ(svg.elements.at(QStringLiteral("circle")), 2);
    EXPECT_EQ(svg.elements.at(QStringLiteral("text")), 2 + 2);
}

// What is drawn later lies on top: the node markers, drawn again after each step, cover the ends
// of the red trace, as on the screen.
TEST_F(BoardPictureTest, SvgDrawsTheNodeMarkersOverTheTrace) {
    QXmlStreamReader xml(BoardPictureSvg(Layers()));
    std::vector<QString> strokes{QString()};
    int element = 0;
    int lastRedLine = -1;
    int firstCircle = -1;
    int circles = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++element;
            const QString stroke = xml.attributes().value(QStringLiteral("stroke")).toString();
            if (xml.name() == QLatin1String("polyline") && strokes.back() == "#ff0000") {
                lastRedLine = element;
            }
            if (xml.name() == QLatin1String("circle")) {
                ++circles;
                if (firstCircle < 0) {
                    firstCircle = element;
                }
            }
            strokes.push_back(stroke.isEmpty() ? strokes.back() : stroke);
        } else if (xml.isEndElement()) {
            strokes.pop_back();
        }
    }
    ASSERT_FALSE(xml.hasError());
    ASSERT_EQ(circles, 2);
    ASSERT_GT(lastRedLine, 0);
    EXPECT_GT(firstCircle, lastRedLine);
}

TEST_F(BoardPictureTest, SvgTakesThePixelsOfALayerTheCallsDoNotExplain) {
    struct Case {
        const char* name;
        void (*spoil)(PictureLayer& scheme);
        int images;
    };
    const Case cases[] = {
        {"nothing spoilt", [](PictureLayer&) {}, 0},
        {"pixels put back straight",
         [](PictureLayer& scheme) {
             scheme.WritePixels([](QImage& picture) {
                 picture.setPixel(5, 5, InkColour);
                 return QRect(5, 5, 1, 1);
             });
         },
         1},
        {"white painted on a see-through layer",
         [](PictureLayer& scheme) {
             scheme.Canvas().SetBrushColour(PaperColour);
             scheme.Canvas().FillRect(QRect(0, 0, 10, 10));
         },
         1},
        {"a part filled white",
         [](PictureLayer& scheme) {
             scheme.Canvas().FillWhite({0, 0, 9, 9});
         },
         1},
        {"filled white all over, then drawn on",
         [](PictureLayer& scheme) {
             scheme.WritePixels([](QImage&) { return QRect(0, 0, 1, 1); });
             FillLayerWhite(scheme);
             DrawNodeMarker(scheme, 0, {1, 1}, LabelPadded, 80);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.spoil(scheme_);
        SvgCount svg = CountSvg(BoardPictureSvg(Layers()));
        EXPECT_TRUE(svg.wellFormed);
        EXPECT_EQ(svg.elements[QStringLiteral("image")], c.images);
    }
}

// The SVG drawn by the board's painter: drawn four times larger, a node's number stands in the
// middle of its circle and the trace's red runs between the nodes.
TEST(BoardSceneSvgTest, DrawsTheSceneAsVectorsWithNumbersCentred) {
    BoardScene scene;
    scene.width = 4;
    scene.height = 4;
    scene.traces.push_back({{TraceStep{{1, 2}, {2, 2}}, TraceStep{{2, 2}, {3, 2}}}, TraceColour});
    scene.markers = {{0, {1, 2}}, {1, {3, 2}}};
    const QByteArray svg = BoardSceneSvg(scene);
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBoxF(), QRectF(0, 0, LayerSide, LayerSide));
    const qreal scale = 4;
    QImage picture(LayerSide * 4, LayerSide * 4, QImage::Format_RGB32);
    picture.fill(PaperColour);
    {
        QPainter painter(&picture);
        renderer.render(&painter, QRectF(picture.rect()));
    }
    const BoardGeometry geometry = ScaledLayers(4, 4, QPointF(0, 0), scale);
    for (const BoardScene::Marker& marker : scene.markers) {
        const QPointF centre = geometry.origin + QPointF(marker.at.x, marker.at.y) * geometry.pitch;
        // The number's dark ink, inside the circle.
        QRectF ink;
        const qreal inside = 8 * scale;
        for (int y = qFloor(centre.y() - inside); y <= qCeil(centre.y() + inside); ++y) {
            for (int x = qFloor(centre.x() - inside); x <= qCeil(centre.x() + inside); ++x) {
                if (std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y()) < inside &&
                    qGray(picture.pixel(x, y)) < 96) {
                    ink |= QRectF(x, y, 1, 1);
                }
            }
        }
        ASSERT_FALSE(ink.isEmpty()) << marker.index;
        EXPECT_NEAR(ink.center().x(), centre.x(), 2 + scale / 2) << marker.index;
        EXPECT_NEAR(ink.center().y(), centre.y(), 2 + scale / 2) << marker.index;
    }
    // Half-way between the nodes, on the trace.
    const QPointF middle = geometry.origin + QPointF(2, 2) * geometry.pitch;
    EXPECT_EQ(picture.pixel(middle.toPoint()) | 0xFF000000u, TraceColour);
}

TEST_F(BoardPictureTest, APictureThatCannotBeWrittenLeavesNothing) {
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("taken.png")));
    struct Case {
        const char* name;
        QString path;
        QString reason;
    };
    const Case cases[] = {
        {"unknown extension", Path(QStringLiteral("плата.jpg")),
         QStringLiteral("Рисунок сохраняется в PNG или SVG: имя файла должно кончаться на «.png» "
                        "или «.svg»")},
        {"no extension", Path(QStringLiteral("плата")),
         QStringLiteral("Рисунок сохраняется в PNG или SVG: имя файла должно кончаться на «.png» "
                        "или «.svg»")},
        {"a folder", Path(QStringLiteral("taken.png")), QStringLiteral("Это папка, а не файл")},
        {"missing folder", Path(QStringLiteral("missing/плата.png")),
         QStringLiteral("Папка для файла не найдена")},
        // A folder nobody may write to, whoever runs the test.
        {"read-only folder", QStringLiteral("/proc/wavetrace-picture.svg"),
         QStringLiteral("Файл не удаётся создать в этой папке")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WriteBoardPicture(Layers(), c.path), c.reason);
        EXPECT_FALSE(QFileInfo(c.path).isFile());
    }
    EXPECT_EQ(
        QDir(folder_.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
        QStringList{QStringLiteral("taken.png")});
    EXPECT_EQ(SavePictureErrorText(QStringLiteral("/a/b.jpg"), QStringLiteral("Почему")),
              QStringLiteral("Не удаётся сохранить рисунок \"/a/b.jpg\".\nПочему"));
}

TEST_F(BoardPictureTest, AFullDiskHalfWayLeavesTheEarlierPicture) {
    for (const char* name : {"плата.png", "плата.svg"}) {
        SCOPED_TRACE(name);
        const QString path = Path(QString::fromUtf8(name));
        ASSERT_EQ(WriteBoardPicture(Layers(), path), QString());
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
        const QByteArray earlierBytes = earlier.readAll();
        earlier.close();

        // Another picture, a few bytes too large for what the disk still takes.
        DrawNodeMarker(scheme_, 2, {2, 3}, LabelPadded, 80);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
        rlimit small = previous;
        small.rlim_cur = static_cast<rlim_t>(earlierBytes.size() - 10);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const QString reason = WriteBoardPicture(Layers(), path);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &previous), 0);
        std::signal(SIGXFSZ, SIG_DFL);

        EXPECT_EQ(reason, QStringLiteral("Файл не удаётся записать"));
        ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
        EXPECT_EQ(earlier.readAll(), earlierBytes);
        earlier.close();
        EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden).size(),
                  name == std::string("плата.png") ? 1 : 2);
    }
}

}  // namespace
}  // namespace wt
