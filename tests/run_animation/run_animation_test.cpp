// A routing run written as an animated GIF and read back with Qt's reader: the start frame and a
// frame for each unit of the show, at the pace (rings at a fifth of it), a failure's caption
// under the board, the last frame held; and a file that cannot be written leaves nothing behind.
#include "run_animation/run_animation.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <utility>
#include <vector>

#include "core/board_model.h"
#include "gif_reading.h"

namespace wt {
namespace {

using testing::ReadGif;
using testing::ReadGifBytes;

// A board as a window holds it: its size, its nodes (an unplaced one is {0, 0}) and the pairs
// ticked in the table (node numbers from 1), routed in the order given.
RunBoard BoardOf(int width, int height, const std::vector<GridPoint>& nodes,
                 const std::vector<std::pair<int, int>>& pairs,
                 RoutingOrder order = RoutingOrder::ShortestFirst) {
    BoardModel model;
    model.Width = width;
    model.Height = height;
    model.NodeCount = static_cast<int>(nodes.size());
    for (size_t k = 0; k < nodes.size(); ++k) {
        model.Nodes[k] = nodes[k];
    }
    for (const auto& [a, b] : pairs) {
        model.SetConnection(a, b, true);
    }
    RoutingChoice choice;
    choice.order = order;
    return RunBoardOf(model, choice);
}

// Two nodes two steps apart on a row of a 3 × 3 board: a wave of one ring, a trace of two steps.
RunBoard TwoSteps() {
    return BoardOf(3, 3, {{1, 1}, {3, 1}}, {{1, 2}});
}

// Node 3 is not placed: its connection fails first, then nodes 2 and 4 are joined in two steps.
RunBoard FailureThenTwoSteps() {
    return BoardOf(3, 3, {{1, 1}, {1, 3}, {0, 0}, {3, 3}}, {{1, 3}, {2, 4}},
                   RoutingOrder::AsInTable);
}

struct PaceCase {
    const char* name;
    RunBoard (*board)();
    AnimationPace pace;
    // The frames' delays as Qt reads them: the start frame, each unit, the last held 3 s.
    std::vector<int> delaysMs;
    int frameHeight;
};

class RunAnimationPaceTest : public ::testing::TestWithParam<PaceCase> {};

TEST_P(RunAnimationPaceTest, HasTheStartFrameAndAFramePerUnitAtThePace) {
    const PaceCase& c = GetParam();
    std::vector<RunFrame> played;
    const int count = PlayRunFrames(c.board(), c.pace,
                                    [&played](const RunFrame& frame) { played.push_back(frame); });
    EXPECT_EQ(count, static_cast<int>(played.size()));

    const ReadGif read = ReadGifBytes(RunAnimationGif(c.board(), c.pace));
    EXPECT_EQ(read.delaysMs, c.delaysMs);
    ASSERT_EQ(read.frames.size(), played.size());
    for (size_t k = 0; k < read.frames.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(read.frames[k].size(), QSize(LayerSide, c.frameHeight));
        // One palette holds every colour of these frames: they read back exactly as played.
        EXPECT_TRUE(read.frames[k] == played[k].picture);
    }
    // Every unit changes the board.
    for (size_t k = 1; k < read.frames.size(); ++k) {
        EXPECT_NE(read.frames[k - 1], read.frames[k]) << k;
    }
    EXPECT_EQ(read.loopCount, -1);
}

INSTANTIATE_TEST_SUITE_P(
    Paces, RunAnimationPaceTest,
    ::testing::Values(
        // Start, two steps.
        PaceCase{"two_steps", TwoSteps, {250, false}, {250, 250, 3000}, LayerSide},
        // Start, ring 1, two steps.
        PaceCase{"two_steps_with_the_wave", TwoSteps, {250, true}, {250, 50, 250, 3000}, LayerSide},
        // 333 ms is 33 hundredths, its fifth (66 ms) 7.
        PaceCase{"an_uneven_pace", TwoSteps, {333, true}, {330, 70, 330, 3000}, LayerSide},
        // "без пауз": the shortest delay readers honour.
        PaceCase{"no_pauses", TwoSteps, {0, false}, {20, 20, 3000}, LayerSide},
        // 50 ms, and its rings at the shortest delay too.
        PaceCase{"fifty_ms", TwoSteps, {50, true}, {50, 20, 50, 3000}, LayerSide},
        // Start, the failure's caption for 2 s, two steps; the caption strip under every frame.
        PaceCase{"a_failure",
                 FailureThenTwoSteps,
                 {100, false},
                 {100, 2000, 100, 3000},
                 LayerSide + CaptionStripHeight},
        PaceCase{"a_failure_with_the_wave",
                 FailureThenTwoSteps,
                 {100, true},
                 {100, 2000, 20, 100, 3000},
                 LayerSide + CaptionStripHeight}),
    [](const ::testing::TestParamInfo<PaceCase>& info) { return std::string(info.param.name); });

QImage Strip(const QImage& frame) {
    return frame.copy(0, LayerSide, frame.width(), frame.height() - LayerSide);
}

QImage BoardPart(const QImage& frame) {
    return frame.copy(0, 0, LayerSide, LayerSide);
}

TEST(RunAnimationTest, AFailuresMessageIsTheCaptionOfItsFrameAlone) {
    for (const bool wave : {false, true}) {
        SCOPED_TRACE(wave ? "wave view" : "no wave view");
        const ReadGif read = ReadGifBytes(RunAnimationGif(FailureThenTwoSteps(), {100, wave}));
        ASSERT_GE(read.frames.size(), 3u);
        // The box's text: with the wave view it says why on a second line.
        const QString message =
            wave ? QStringLiteral("Точки 1 и 3 не соединяются!!!\nузел 3 не расставлен")
                 : QStringLiteral("Точки 1 и 3 не соединяются!!!");
        EXPECT_TRUE(Strip(read.frames[1]) == CaptionStrip(LayerSide, message));
        const QImage blank = CaptionStrip(LayerSide, QString());
        EXPECT_TRUE(Strip(read.frames[0]) == blank);
        for (size_t k = 2; k < read.frames.size(); ++k) {
            EXPECT_TRUE(Strip(read.frames[k]) == blank) << k;
        }
        // The caption has ink in it.
        EXPECT_FALSE(CaptionStrip(LayerSide, message) == blank);
    }
}

TEST(RunAnimationTest, TheLastFrameIsTheStopPictureWhereverThatIsNotWhite) {
    // The stop picture as a run with no window draws it, on the scheme layer alone.
    const RunBoard input = FailureThenTwoSteps();
    QImage stop;
    {
        PictureLayer scheme;
        BoardModel board;
        board.Nodes = input.board.nodes;
        RecordPainter painter(scheme, WaveLayers{}, board, input.board.nodeCount,
                              MarkerRedrawing::Every);
        RoutingRun run(painter,
                       RunPictures{.save = [&stop](const QImage& picture, const QString& path) {
                           if (path == StopSnapshotPath) {
                               stop = picture;
                           }
                       }});
        run.Run(input);
    }
    ASSERT_FALSE(stop.isNull());
    const ReadGif read = ReadGifBytes(RunAnimationGif(input, {100, false}));
    ASSERT_FALSE(read.frames.empty());
    const QImage last = BoardPart(read.frames.back());
    int compared = 0;
    for (int y = 0; y < LayerSide; ++y) {
        for (int x = 0; x < LayerSide; ++x) {
            const QRgb colour = stop.pixel(x, y) | 0xFF000000u;
            if (colour != 0xFFFFFFFFu) {
                ++compared;
                ASSERT_EQ(last.pixel(x, y), colour) << x << ", " << y;
            }
        }
    }
    // The grid, the trace and the markers.
    EXPECT_GT(compared, 1000);
}

class RunAnimationFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
    QString Path(const QString& name) const { return folder_.filePath(name); }
    QStringList Entries() const {
        return QDir(folder_.path())
            .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
    }

    QTemporaryDir folder_;
};

TEST_F(RunAnimationFileTest, WritesTheRunThatReadsBack) {
    const QString path = Path(QStringLiteral("показ.GIF"));
    ASSERT_EQ(WriteRunAnimation(TwoSteps(), {250, false}, path), QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), RunAnimationGif(TwoSteps(), {250, false}));
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("показ.GIF")});
}

TEST_F(RunAnimationFileTest, AFileThatCannotBeWrittenIsNamedAndLeavesNothing) {
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("taken.gif")));
    struct Case {
        const char* name;
        QString path;
        QString reason;
    };
    const Case cases[] = {
        {"not a gif", Path(QStringLiteral("показ.png")),
         QStringLiteral("Показ сохраняется в GIF: имя файла должно кончаться на «.gif»")},
        {"a folder", Path(QStringLiteral("taken.gif")), QStringLiteral("Это папка, а не файл")},
        {"missing folder", Path(QStringLiteral("missing/показ.gif")),
         QStringLiteral("Папка для файла не найдена")},
        // A folder nobody may write to, whoever runs the test.
        {"unwritable folder", QStringLiteral("/proc/wavetrace-run.gif"),
         QStringLiteral("Файл не удаётся создать в этой папке")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WriteRunAnimation(TwoSteps(), {250, true}, c.path), c.reason);
        EXPECT_FALSE(QFileInfo(c.path).isFile());
    }
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("taken.gif")});
    EXPECT_EQ(SaveAnimationErrorText(QStringLiteral("/a/b.gif"), QStringLiteral("Почему")),
              QStringLiteral("Не удаётся сохранить показ \"/a/b.gif\".\nПочему"));
}

TEST_F(RunAnimationFileTest, AFullDiskHalfWayLeavesTheEarlierFile) {
    const QString path = Path(QStringLiteral("Run.gif"));
    ASSERT_EQ(WriteRunAnimation(TwoSteps(), {250, false}, path), QString());
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    const QByteArray earlierBytes = earlier.readAll();
    earlier.close();

    // The run with its wave is larger than what the disk still takes.
    ASSERT_GT(RunAnimationGif(TwoSteps(), {250, true}).size(), earlierBytes.size() + 10);
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    small.rlim_cur = static_cast<rlim_t>(earlierBytes.size() + 10);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString reason = WriteRunAnimation(TwoSteps(), {250, true}, path);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &previous), 0);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_EQ(reason, QStringLiteral("Файл не удаётся записать"));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), earlierBytes);
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("Run.gif")});
}

}  // namespace
}  // namespace wt
