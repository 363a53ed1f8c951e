// "Сохранить показ…": the run of the window's board as an animated GIF at the window's pace and
// with its wave view, written with no show in the window, whose last frame is the picture the
// window holds once the same run has been shown; greyed during a run; a file that cannot be
// written gives one error box and no file.
#include "app/run_animation_actions.h"

#include <QTemporaryDir>
#include <QTimer>

#include "board_picture/board_picture.h"
#include "run_animation/run_animation.h"
#include "tests/run_animation/gif_reading.h"
#include "tests/support/window_fixture.h"

namespace wt::testing {
namespace {

class RunAnimationActionsTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        ASSERT_TRUE(out_.isValid());
    }

    RunAnimationActions& Animations() { return *form->findChild<RunAnimationActions*>(); }

    // On the window's 3 × 3 board: 1 — 3 in two steps, then 1 — 2 around it in four.
    void SixSteps() {
        PlaceNodes({{1, 1}, {3, 3}, {3, 1}});
        Connect(1, 2);
        Connect(1, 3);
    }

    // Saves the show by its key into `name` in the test's folder and reads it back.
    ReadGif SaveByKey(const QString& name) {
        const QString path = out_.filePath(name);
        Animations().AskAnimationPath = [&](const QString& folder, const QString& offered) {
            askedFolder_ = folder;
            askedName_ = offered;
            return path;
        };
        QTest::keyClick(form.get(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return ReadGifBytes(file.readAll());
    }

    QTemporaryDir out_;
    QString askedFolder_;
    QString askedName_;
};

TEST_F(RunAnimationActionsTest, TheLastFrameIsTheWindowsPictureAfterTheRun) {
    SixSteps();
    form->Bench().SetTracePauseMs(100);
    const QImage schemeBefore = Parts(*form).schemeLayer->Picture();

    const ReadGif read = SaveByKey(QStringLiteral("показ.gif"));
    EXPECT_EQ(askedName_, RunAnimationFileName);
    // Nothing was shown in the window.
    EXPECT_FALSE(form->IsRouting());
    EXPECT_TRUE(Parts(*form).schemeLayer->Picture() == schemeBefore);
    EXPECT_TRUE(Texts(true).empty());

    // The start frame, six steps at the pace, the last held 3 s.
    EXPECT_EQ(read.delaysMs, (std::vector<int>{100, 100, 100, 100, 100, 100, 3000}));
    ASSERT_EQ(read.frames.size(), 7u);

    // The same run shown in the window.
    form->Bench().SetTracePauseMs(0);
    PressRoute();
    const QImage end = ComposeBoardPicture(form->PictureLayers());
    EXPECT_TRUE(read.frames.back() == end);
    // The snapshots agree with the first and last frames wherever they are not white.
    const QImage start(WorkPath(StartSnapshotPath));
    const QImage stop(WorkPath(StopSnapshotPath));
    ASSERT_FALSE(start.isNull());
    ASSERT_FALSE(stop.isNull());
    for (const auto& [snapshot, frame] :
         {std::pair(start, read.frames.front()), std::pair(stop, read.frames.back())}) {
        int inked = 0;
        for (int y = 0; y < snapshot.height(); ++y) {
            for (int x = 0; x < snapshot.width(); ++x) {
                const QRgb colour = snapshot.pixel(x, y) | 0xFF000000u;
                if (colour != 0xFFFFFFFFu) {
                    ++inked;
                    ASSERT_EQ(frame.pixel(x, y) | 0xFF000000u, colour) << x << ", " << y;
                }
            }
        }
        EXPECT_GT(inked, 500);
    }
}

TEST_F(RunAnimationActionsTest, TheWaveViewAndThePaceAreTheWindows) {
    SixSteps();
    form->Bench().SetTracePauseMs(250);
    form->Bench().SetWaveShown(true);
    const ReadGif read = SaveByKey(QStringLiteral("волна.gif"));
    // Rings at a fifth of the pace before each connection's steps: 1 — 3 has one ring, 1 — 2
    // three.
    EXPECT_EQ(read.delaysMs,
              (std::vector<int>{250, 50, 250, 250, 50, 50, 50, 250, 250, 250, 3000}));
}

TEST_F(RunAnimationActionsTest, AFileThatCannotBeWrittenGivesOneErrorBoxAndNoFile) {
    SixSteps();
    const QString path = QStringLiteral("/proc/wavetrace-run.gif");
    Animations().AskAnimationPath = [&](const QString&, const QString&) { return path; };
    Animations().SaveAnimationAction->trigger();
    ASSERT_EQ(Texts(true).size(), 1u);
    EXPECT_EQ(Texts(true)[0],
              SaveAnimationErrorText(path, QStringLiteral("Файл не удаётся создать в этой папке")));
    EXPECT_FALSE(QFile::exists(path));
    // Cancelled: nothing.
    Animations().AskAnimationPath = [&](const QString&, const QString&) { return QString(); };
    Animations().SaveAnimationAction->trigger();
    EXPECT_EQ(Texts(true).size(), 1u);
}

TEST_F(RunAnimationActionsTest, TheEntryIsGreyDuringARun) {
    SixSteps();
    int asked = 0;
    Animations().AskAnimationPath = [&](const QString&, const QString&) {
        ++asked;
        return QString();
    };
    bool checked = false;
    QTimer::singleShot(0, form.get(), [&] {
        EXPECT_FALSE(Animations().SaveAnimationAction->isEnabled());
        QTest::keyClick(form.get(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
        checked = true;
    });
    PressRoute();
    EXPECT_TRUE(checked);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(Animations().SaveAnimationAction->isEnabled());
    EXPECT_EQ(Animations().SaveAnimationAction->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+Shift+E")));
    EXPECT_EQ(BoardMenuEntry(SaveAnimationText()), Animations().SaveAnimationAction);
}

}  // namespace
}  // namespace wt::testing
