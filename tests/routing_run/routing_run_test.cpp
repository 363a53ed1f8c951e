// Whole routing runs started from the window, read back from the snapshot files.
#include <QThread>
#include <QTimer>

#include "drawing/colors.h"
#include "routing_run/routing_run.h"
#include "tests/support/window_fixture.h"

namespace wt::testing {
namespace {

const QString Finished = QStringLiteral("Трассировка завершена!");

class RoutingRunTest : public WindowFixture {
protected:
    void StartRouting() { PressRoute(); }

    QImage Snapshot(const QString& name) const {
        QImage image(WorkPath(QStringLiteral("Img/") + name));
        EXPECT_FALSE(image.isNull()) << name.toStdString();
        EXPECT_EQ(image.size(), QSize(400, 400));
        return image;
    }
    QImage Start() const { return Snapshot(QStringLiteral("Image_Start.bmp")); }
    QImage Stop() const { return Snapshot(QStringLiteral("Image_Stop.bmp")); }

    QByteArray FileBytes(const QString& name) const {
        QFile file(WorkPath(QStringLiteral("Img/") + name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    void ExpectFinishedWithReports() {
        const std::vector<QString> texts = Texts(false);
        ASSERT_GE(texts.size(), 3u);
        EXPECT_EQ(texts[texts.size() - 3], Finished);
        EXPECT_TRUE(
            texts[texts.size() - 2].startsWith(QStringLiteral("На работу потрачено около ")));
        EXPECT_TRUE(texts[texts.size() - 2].endsWith(QStringLiteral(" сек.")));
        EXPECT_TRUE(texts.back().startsWith(QStringLiteral("На визуализацию потрачено около ")));
        EXPECT_FALSE(texts[texts.size() - 2].contains(QLatin1Char('-')));
        EXPECT_TRUE(Texts(true).empty());
        EXPECT_FALSE(form->IsRouting());
    }
};

TEST_F(RoutingRunTest, RoutesTheOverviewExample) {
    Parts(*form).nodeCountEdit->SetValue(2);
    PlaceNodes({{1, 1}, {3, 3}});
    Connect(1, 2);
    StartRouting();
    ExpectFinishedWithReports();
    EXPECT_FALSE(Parts(*form).cursorLayer->isVisible());

    const QImage start = Start();
    EXPECT_EQ(PixelAt(start, 200, 200), NodeFillColour);  // the wanted connection, diagonal
    EXPECT_EQ(PixelAt(start, 200, 97), GridColour);       // grid with overhang 3
    EXPECT_EQ(PixelAt(start, 200, 96), PaperColour);
    EXPECT_EQ(CountColour(start, TraceColour), 0);

    const QImage stop = Stop();
    // (3, 3) -> (2, 3) -> (1, 3) -> (1, 2) -> (1, 1) in red.
    for (QPoint p : {QPoint(250, 300), QPoint(150, 300), QPoint(100, 250), QPoint(100, 150)}) {
        SCOPED_TRACE(p.x() * 1000 + p.y());
        EXPECT_EQ(PixelAt(stop, p.x(), p.y()), TraceColour);
    }
    for (QPoint p : {QPoint(200, 100), QPoint(300, 200), QPoint(200, 200)}) {
        SCOPED_TRACE(p.x() * 1000 + p.y());
        EXPECT_NE(PixelAt(stop, p.x(), p.y()), TraceColour);
    }
    EXPECT_EQ(PixelAt(stop, 200, 95), GridColour);  // routing grid with overhang 5
    EXPECT_EQ(PixelAt(stop, 200, 94), PaperColour);
    EXPECT_EQ(PixelAt(stop, 90, 100), InkColour);  // marker of node 1 over the trace
    EXPECT_EQ(CountColour(stop, FailureColour), 0);
    // No quarter circle for a node that is not placed.
    EXPECT_EQ(PixelAt(stop, 2, 2), PaperColour);
    EXPECT_EQ(Texts(false).back(), QStringLiteral("На визуализацию потрачено около 0 сек."));
}

TEST_F(RoutingRunTest, TraceIsThreePixelsWide) {
    Parts(*form).nodeCountEdit->SetValue(2);
    PlaceNodes({{1, 1}, {3, 3}});
    Connect(1, 2);
    StartRouting();
    const QImage stop = Stop();
    // Across the horizontal step (3, 3) -> (2, 3) and the vertical step (1, 2) -> (1, 1), away
    // from the markers: red one pixel either side of the centre line, nothing two pixels away.
    for (int d : {-1, 0, 1}) {
        SCOPED_TRACE(d);
        EXPECT_EQ(PixelAt(stop, 250, 300 + d), TraceColour);
        EXPECT_EQ(PixelAt(stop, 100 + d, 150), TraceColour);
    }
    for (int d : {-2, 2}) {
        SCOPED_TRACE(d);
        EXPECT_NE(PixelAt(stop, 250, 300 + d), TraceColour);
        EXPECT_NE(PixelAt(stop, 100 + d, 150), TraceColour);
    }
}

// The showing time is counted, steps times the pause; the work time is measured, without the
// pauses and without the time a message box stays open.
TEST_F(RoutingRunTest, TimesCountThePausesAndLeaveOutOpenBoxes) {
    constexpr int PauseMs = 20;
    form->Bench().SetTracePauseMs(PauseMs);
    // 1 -> 2 routes in 4 steps; 1 -> 3 fails at once (node 3 walled in by nodes 4 and 5).
    Parts(*form).boardWidthEdit->SetValue(4);
    Parts(*form).boardHeightEdit->SetValue(4);
    Parts(*form).nodeCountEdit->SetValue(5);
    PlaceNodes({{1, 1}, {3, 3}, {4, 4}, {3, 4}, {4, 3}});
    Connect(1, 2);
    Connect(1, 3);
    constexpr int HeldMs = 300;
    onMessage = [](const QString& text) {
        if (text.endsWith(QStringLiteral("не соединяются!!!"))) {
            QThread::msleep(HeldMs);  // the user reads the failure for a while
        }
    };
    StartRouting();
    ExpectFinishedWithReports();
    const std::vector<QString> texts = Texts(false);
    EXPECT_EQ(texts.front(), QStringLiteral("Точки 1 и 3 не соединяются!!!"));
    EXPECT_EQ(texts.back(), ShowingTimeReport(4 * PauseMs));

    QString work = texts[texts.size() - 2];
    work.remove(QStringLiteral("На работу потрачено около ")).remove(QStringLiteral(" сек."));
    bool isNumber = false;
    const double workSeconds = work.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&isNumber);
    ASSERT_TRUE(isNumber) << work.toStdString();
    EXPECT_LT(workSeconds, HeldMs * 0.001 / 2);
}

TEST_F(RoutingRunTest, FailureIsDrawnInBlueAndNamesTheSmallerNodeFirst) {
    // Node 5 at (3, 3) is walled in by nodes 3 and 4; node 2 at (1, 1) wants it.
    Parts(*form).nodeCountEdit->SetValue(5);
    PlaceNodes({{2, 1}, {1, 1}, {2, 3}, {3, 2}, {3, 3}});
    Connect(5, 2);
    StartRouting();
    const std::vector<QString> texts = Texts(false);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], QStringLiteral("Точки 2 и 5 не соединяются!!!"));
    ExpectFinishedWithReports();
    const QImage stop = Stop();
    // From where the trace stands, (300, 300), to 5 pixels above and left of the source.
    EXPECT_EQ(PixelAt(stop, 200, 200), FailureColour);
    EXPECT_EQ(PixelAt(stop, 150, 150), FailureColour);
    EXPECT_EQ(CountColour(stop, TraceColour), 0);
}

TEST_F(RoutingRunTest, EmptyTableRoutesNothing) {
    PlaceNodes({{1, 1}, {2, 2}, {3, 3}});
    StartRouting();
    ASSERT_EQ(Texts(false).size(), 3u);
    ExpectFinishedWithReports();
    EXPECT_EQ(Texts(false)[2], QStringLiteral("На визуализацию потрачено около 0 сек."));
    const QImage start = Start();
    EXPECT_EQ(PixelAt(start, 200, 190), InkColour);  // outline of node 2's marker
    const QImage stop = Stop();
    EXPECT_EQ(PixelAt(stop, 200, 190), GridColour);  // only the routing grid
    EXPECT_EQ(PixelAt(stop, 200, 150), GridColour);
}

TEST_F(RoutingRunTest, TwoRunsInARowWriteIdenticalFiles) {
    Parts(*form).nodeCountEdit->SetValue(4);
    PlaceNodes({{1, 1}, {3, 3}, {3, 1}, {1, 3}});
    Connect(1, 2);
    Connect(3, 4);
    Connect(1, 4);
    StartRouting();
    const QByteArray firstStart = FileBytes(QStringLiteral("Image_Start.bmp"));
    const QByteArray firstStop = FileBytes(QStringLiteral("Image_Stop.bmp"));
    form->SchemeDoubleClicked();
    StartRouting();
    EXPECT_EQ(FileBytes(QStringLiteral("Image_Start.bmp")), firstStart);
    EXPECT_EQ(FileBytes(QStringLiteral("Image_Stop.bmp")), firstStop);
    ExpectFinishedWithReports();
}

TEST_F(RoutingRunTest, StartPictureKeepsTheThinPenAfterAFailure) {
    Parts(*form).nodeCountEdit->SetValue(4);
    PlaceNodes({{1, 1}, {3, 3}, {2, 3}, {3, 2}});
    Connect(1, 2);  // walled in: fails with a 3-pixel blue stroke
    StartRouting();
    ASSERT_EQ(Texts(false)[0], QStringLiteral("Точки 1 и 2 не соединяются!!!"));
    StartRouting();
    const QImage start = Start();
    EXPECT_EQ(PixelAt(start, 200, 150), GridColour);
    EXPECT_EQ(PixelAt(start, 201, 150), PaperColour);
    EXPECT_EQ(PixelAt(start, 199, 150), PaperColour);
}

TEST_F(RoutingRunTest, NodeNotPlacedOrOffTheBoardFailsWithoutAStroke) {
    Parts(*form).boardWidthEdit->SetValue(5);
    Parts(*form).boardHeightEdit->SetValue(5);
    Parts(*form).nodeCountEdit->SetValue(3);
    Parts(*form).placeNodeEdit->SetValue(1);
    ClickCrossing({1, 1});
    ClickCrossing({5, 5});  // node 3 stays unplaced
    Connect(1, 2);
    Connect(1, 3);
    Parts(*form).boardWidthEdit->SetValue(3);  // node 2 now lies off the board
    Parts(*form).boardHeightEdit->SetValue(3);
    StartRouting();
    const std::vector<QString> texts = Texts(false);
    ASSERT_EQ(texts.size(), 5u);
    // Node 3 counts as standing at (0, 0): its connection is the shorter one.
    EXPECT_EQ(texts[0], QStringLiteral("Точки 1 и 3 не соединяются!!!"));
    EXPECT_EQ(texts[1], QStringLiteral("Точки 1 и 2 не соединяются!!!"));
    ExpectFinishedWithReports();
    const QImage stop = Stop();
    EXPECT_EQ(CountColour(stop, FailureColour), 0);
    EXPECT_EQ(CountColour(stop, TraceColour), 0);
}

TEST_F(RoutingRunTest, MissingFolderEndsTheRunCleanlyAndTheNextRunWorks) {
    Parts(*form).nodeCountEdit->SetValue(2);
    PlaceNodes({{1, 1}, {3, 3}});
    Connect(1, 2);
    ASSERT_TRUE(QDir(WorkPath(QStringLiteral("Img"))).removeRecursively());
    StartRouting();
    ASSERT_EQ(Texts(true).size(), 1u);
    EXPECT_TRUE(Texts(true)[0].contains(QStringLiteral("Img/Image_Start.bmp")));
    EXPECT_TRUE(Texts(false).empty());
    EXPECT_FALSE(form->IsRouting());

    messages.clear();
    ASSERT_TRUE(QDir(WorkPath(QString())).mkdir(QStringLiteral("Img")));
    // The stop snapshot's name taken by a folder: the error names that file.
    ASSERT_TRUE(QDir(WorkPath(QStringLiteral("Img"))).mkdir(QStringLiteral("Image_Stop.bmp")));
    StartRouting();
    ASSERT_EQ(Texts(true).size(), 1u);
    EXPECT_TRUE(Texts(true)[0].contains(QStringLiteral("Img/Image_Stop.bmp")));

    messages.clear();
    ASSERT_TRUE(QDir(WorkPath(QStringLiteral("Img"))).rmdir(QStringLiteral("Image_Stop.bmp")));
    StartRouting();
    ExpectFinishedWithReports();
    EXPECT_EQ(PixelAt(Stop(), 250, 300), TraceColour);
}

// What other handlers do when they run at the run's event pumps.
class DuringRunTest : public RoutingRunTest {
protected:
    void SetUp() override {
        RoutingRunTest::SetUp();
        Parts(*form).nodeCountEdit->SetValue(3);
        PlaceNodes({{1, 1}, {3, 3}, {3, 1}});
        Connect(1, 2);
    }
    // Runs the action at the first event pump of the run.
    void StartRoutingAnd(std::function<void()> action) {
        QTimer::singleShot(0, form.get(), [this, action] {
            ASSERT_TRUE(form->IsRouting());
            action();
        });
        StartRouting();
    }
};

TEST_F(DuringRunTest, SecondClickStartsNothing) {
    int clicks = 0;
    StartRoutingAnd([&] {
        QTest::mouseClick(Parts(*form).routeButton, Qt::LeftButton);
        ++clicks;
    });
    EXPECT_EQ(clicks, 1);
    const std::vector<QString> texts = Texts(false);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), Finished), 1);
    ExpectFinishedWithReports();
}

TEST_F(DuringRunTest, TableEditRedrawsTheSchematicButNotTheRunsList) {
    StartRoutingAnd([&] { Connect(1, 3); });
    EXPECT_EQ(Parts(*form).connectionTable->Cell(3, 1), QStringLiteral("1"));
    ExpectFinishedWithReports();
    const QImage stop = Stop();
    // The schematic drawn mid-run shows the new connection 1-3 along the top row...
    EXPECT_EQ(PixelAt(stop, 200, 100), NodeFillColour);
    // ...and the run went on drawing its trace over it; 1-3 was never routed.
    EXPECT_EQ(PixelAt(stop, 250, 300), TraceColour);
    EXPECT_NE(PixelAt(stop, 250, 100), TraceColour);
}

TEST_F(DuringRunTest, DoubleClickOnTheBoardReplacesThePictureSoFar) {
    StartRoutingAnd(
        [&] { QTest::mouseDClick(Parts(*form).schemeLayer, Qt::LeftButton, {}, QPoint(5, 5)); });
    const QImage stop = Stop();
    EXPECT_EQ(PixelAt(stop, 200, 95), PaperColour);      // the routing grid is gone
    EXPECT_EQ(PixelAt(stop, 200, 200), NodeFillColour);  // the schematic's line
    EXPECT_EQ(PixelAt(stop, 250, 300), TraceColour);     // the trace drawn after it
    ExpectFinishedWithReports();
}

TEST_F(DuringRunTest, NodeCountChangeLaysOutButKeepsTheRunsNodes) {
    StartRoutingAnd([&] { Parts(*form).nodeCountEdit->SetValue(10); });
    EXPECT_EQ(Parts(*form).connectionTable->ColCount(), 11);
    EXPECT_EQ(Parts(*form).boardPanel->x(), 293);
    ExpectFinishedWithReports();
    // Node 3 (in use for the run) keeps its marker in the stop picture.
    EXPECT_EQ(PixelAt(Stop(), 290, 100), InkColour);
}

TEST_F(DuringRunTest, ClosingTheWindowEndsTheProgramAtOnce) {
    StartRoutingAnd([&] { form->close(); });
    EXPECT_EQ(exitRequests, 1);
}

TEST(TimeReportTest, SecondsInTheGeneralFormat) {
    const QString work = WorkTimeReport(12);
    EXPECT_TRUE(work == QStringLiteral("На работу потрачено около 0.012 сек.") ||
                work == QStringLiteral("На работу потрачено около 0,012 сек."))
        << work.toStdString();
    EXPECT_EQ(ShowingTimeReport(3000), QStringLiteral("На визуализацию потрачено около 3 сек."));
    EXPECT_EQ(UnroutableMessage(1, 4), QStringLiteral("Точки 2 и 5 не соединяются!!!"));
}

}  // namespace
}  // namespace wt::testing
