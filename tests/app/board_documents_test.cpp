// Boards as documents: the file's name and the mark of unsaved changes in the title, saving to the
// board's own file, the question before a board with unsaved changes goes (closing, also during a
// run, and opening another board) with what is on disk after each answer; and the board's picture
// saved on demand.
#include <QAction>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>

#include "app/board_document_window.h"
#include "app/board_file_actions.h"
#include "app/board_history.h"
#include "app/board_picture_actions.h"
#include "board_file/board_file_reader.h"
#include "board_file/board_file_writer.h"
#include "board_picture/board_picture.h"
#include "command_line/headless_routing.h"
#include "routing_run/routing_run.h"
#include "tests/support/window_fixture.h"

namespace wt::testing {
namespace {

// The title of a window whose board is tied to no file. With a file, the file's name, "[*]" and a
// dash go in front. Qt shows "[*]" as the mark of changes while isWindowModified() is true, but
// windowTitle() returns the placeholder as it was set, so the expected titles keep it in both
// states.
const QString Caption = QStringLiteral("Трассировка волновым методом");

// The tests replace the path dialogs with lambdas, trigger the window's own actions and then
// compare the board in the window (DocumentFromWindow), the board in the file (OnDisk) and the
// questions and exit requests that the base fixture records.
class BoardDocumentsTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        ASSERT_TRUE(boards_.isValid());
        // This only names the file. Nothing lies at the path until a test saves or writes there.
        path_ = boards_.filePath(QStringLiteral("плата.wtboard"));
    }

    BoardFileActions& Files() { return *form->findChild<BoardFileActions*>(); }
    BoardPictureActions& Pictures() { return *form->findChild<BoardPictureActions*>(); }

    // A board saved to its file, then changed: the file holds `saved`.
    void SavedThenChanged() {
        // The width comes first because node 2 goes to column 5.
        Parts(*form).boardWidthEdit->SetValue(5);
        PlaceNodes({{1, 1}, {5, 3}, {3, 2}});
        Connect(1, 2);
        Files().AskSavePath = [this](const QString&) { return path_; };
        Files().SaveAsAction->trigger();
        // Taken before the second connection, so saved_ and changed_ differ by exactly the pair
        // 2-3, and OnDisk() tells which of the two was written last.
        saved_ = DocumentFromWindow(form->Bench());
        Connect(2, 3);
        // A failed ASSERT leaves this helper but not the test that called it; changed_ would then
        // stay empty.
        ASSERT_TRUE(form->isWindowModified());
        changed_ = DocumentFromWindow(form->Bench());
    }

    // Reads the file anew through the reader instead of asking the window. A failed read is
    // reported with its reason and gives an empty document, so there is no dereference of a
    // document that was not read.
    BoardDocument OnDisk() const {
        const BoardReadResult read = ReadBoardFile(path_);
        EXPECT_TRUE(read.Ok()) << read.reason.toStdString();
        return read.Ok() ? *read.document : BoardDocument{};
    }

    // The question names the file without its folder, although path_ holds the full path.
    QString Question() const { return SaveChangesQuestion(QStringLiteral("плата.wtboard")); }

    QTemporaryDir boards_;
    QString path_;
    BoardDocument saved_;
    BoardDocument changed_;
};

TEST_F(BoardDocumentsTest, TheTitleNamesTheFileAndMarksUnsavedChanges) {
    EXPECT_EQ(form->windowTitle(), Caption);
    EXPECT_FALSE(form->isWindowModified());
    PlaceNodes({{1, 1}, {3, 3}, {3, 1}});
    EXPECT_EQ(form->windowTitle(), Caption) << "a board tied to no file";
    EXPECT_FALSE(form->isWindowModified());

    int asked = 0;
    Files().AskSavePath = [&](const QString&) {
        ++asked;
        return path_;
    };
    // The board has no file yet, so Ctrl+S has to ask for one. The answer ties the board to it,
    // which the next Ctrl+S relies on.
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("плата.wtboard[*] — ") + Caption);
    EXPECT_FALSE(form->isWindowModified());

    Connect(1, 3);
    EXPECT_TRUE(form->isWindowModified());
    // Undone back to what the file holds, the board has no unsaved changes.
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(form->isWindowModified());
    // Redo moves the board away from the file's content again and the mark returns: it follows the
    // content in both directions, not just the fact that something was edited.
    QTest::keyClick(form.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(form->isWindowModified());

    // Ctrl+S writes to the board's own file, with no dialog.
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(form->isWindowModified());
    // The missing mark alone would not prove that anything was written, so the file is read back.
    EXPECT_EQ(OnDisk(), DocumentFromWindow(form->Bench()));
    // Ctrl+Shift+S asks for another file, and the board is tied to that one then.
    const QString other = boards_.filePath(QStringLiteral("копия.wtboard"));
    Files().AskSavePath = [&](const QString&) {
        ++asked;
        return other;
    };
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("копия.wtboard[*] — ") + Caption);
    EXPECT_TRUE(questions.empty());
}

// Opening a board is a step of the history that carries the file and the mark with it. After the
// undo path_ still holds saved_ while the window holds changed_, so the mark is back, and the last
// Ctrl+S must write changed_ to path_ and not to the file opened in between.
TEST_F(BoardDocumentsTest, UndoingAnOpenBringsBackTheEarlierBoardItsFileAndTitle) {
    SavedThenChanged();
    const BoardModel earlier = form->Board();
    const QString title = form->windowTitle();
    const QString other = boards_.filePath(QStringLiteral("другая.wtboard"));
    ASSERT_EQ(WriteBoardFile(BoardDocument{7, 7, {{7, 7}, {1, 1}}, {{1, 2}}, true}, other),
              QString());
    // Discard lets the opening go on without writing, which keeps the difference between window
    // and file that the undo has to bring back.
    answer = SaveChangesAnswer::Discard;
    Files().AskOpenPath = [&](const QString&) { return other; };
    Files().OpenAction->trigger();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("другая.wtboard[*] — ") + Caption);
    EXPECT_FALSE(form->isWindowModified());

    form->History->UndoAction->trigger();
    EXPECT_TRUE(form->Board() == earlier);
    EXPECT_EQ(form->windowTitle(), title);
    EXPECT_TRUE(form->isWindowModified()) << "the changes its file does not hold";
    // Saved now, the board goes to its own file.
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(OnDisk(), changed_);
}

// An answer to the question, and what the file holds after it.
struct Answer {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    SaveChangesAnswer answer;
    bool changesOnDisk;
    // Whether the action that raised the question goes through: a close requests the exit, an
    // opening goes on to its file dialog.
    bool ends;
};

// Save is the one answer that writes, and Cancel the one that stops the action. Each row runs
// every ClosePromptTest once.
const Answer Answers[] = {
    {"Save", SaveChangesAnswer::Save, true, true},
    {"Discard", SaveChangesAnswer::Discard, false, true},
    {"Cancel", SaveChangesAnswer::Cancel, false, false},
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test beside the one the fixture already has.
class ClosePromptTest : public BoardDocumentsTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(ClosePromptTest, ClosingAsksAndTheAnswerDecidesWhatIsOnDisk) {
    SavedThenChanged();
    answer = GetParam().answer;
    form->close();
    EXPECT_EQ(questions, std::vector<QString>{Question()});
    EXPECT_EQ(exitRequests, GetParam().ends ? 1 : 0);
    EXPECT_EQ(OnDisk(), GetParam().changesOnDisk ? changed_ : saved_);
    // The exit is merely counted here, so the form outlives its close and can still be read. Its
    // board keeps the changes after all three answers.
    EXPECT_EQ(DocumentFromWindow(form->Bench()), changed_);
    EXPECT_TRUE(Texts(true).empty());
}

// PressRoute() returns when the run is over, so the close is queued before it and fires from the
// events handled during the run. The question then comes up in the middle of the run, where
// onQuestion looks at the state.
TEST_P(ClosePromptTest, ClosingDuringARunAsksBeforeAnythingEnds) {
    SavedThenChanged();
    QTest::mouseClick(Parts(*form).finishPlacementButton, Qt::LeftButton);
    // Finishing the placement changes the document too, so changed_ no longer describes the window
    // and this copy takes its place.
    const BoardDocument finished = DocumentFromWindow(form->Bench());
    // A stop picture left from before would make the checks for its presence below meaningless.
    ASSERT_FALSE(QFile::exists(StopSnapshotPath));
    answer = GetParam().answer;
    bool heldDuringQuestion = false;
    onQuestion = [&](const QString&) {
        // The run holds: under way, its stop picture not written yet.
        heldDuringQuestion = form->IsRouting() && !QFile::exists(StopSnapshotPath);
    };
    form->Bench().SetTracePauseMs(0);
    QTimer::singleShot(0, form.get(), [&] { form->close(); });
    PressRoute();
    EXPECT_EQ(questions, std::vector<QString>{Question()});
    EXPECT_TRUE(heldDuringQuestion);
    EXPECT_FALSE(form->IsRouting());
    EXPECT_EQ(exitRequests, GetParam().ends ? 1 : 0);
    // A close ends the run with no stop picture; "Отмена" lets it go on to its end.
    EXPECT_EQ(QFile::exists(StopSnapshotPath), !GetParam().ends);
    EXPECT_EQ(OnDisk(), GetParam().changesOnDisk ? finished : saved_);
}

TEST_P(ClosePromptTest, OpeningAnotherBoardAsksFirst) {
    SavedThenChanged();
    const QString other = boards_.filePath(QStringLiteral("другая.wtboard"));
    const BoardDocument otherBoard{7, 7, {{7, 7}, {1, 1}}, {{1, 2}}, true};
    ASSERT_EQ(WriteBoardFile(otherBoard, other), QString());
    answer = GetParam().answer;
    int dialogs = 0;
    Files().AskOpenPath = [&](const QString&) {
        ++dialogs;
        return other;
    };
    QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(questions, std::vector<QString>{Question()});
    EXPECT_EQ(dialogs, GetParam().ends ? 1 : 0);
    // With Save the window shows otherBoard and path_ holds changed_; with Discard otherBoard and
    // saved_; with Cancel changed_ and saved_, and the file dialog never came up.
    EXPECT_EQ(DocumentFromWindow(form->Bench()), GetParam().ends ? otherBoard : changed_);
    EXPECT_EQ(OnDisk(), GetParam().changesOnDisk ? changed_ : saved_);
}

INSTANTIATE_TEST_SUITE_P(Answers, ClosePromptTest, ::testing::ValuesIn(Answers),
                         [](const ::testing::TestParamInfo<Answer>& info) {
                             // Gives names such as
                             // Answers/ClosePromptTest.OpeningAnotherBoardAsksFirst/Cancel.
                             return std::string(info.param.name);
                         });

// Two reasons for no question, one after the other: first nodes are placed but there is no file,
// then there is a file that holds everything. The count goes from 1 to 2 because the window lives
// on after the first close.
TEST_F(BoardDocumentsTest, ABoardWithNoFileOrNoChangesGoesWithoutAQuestion) {
    PlaceNodes({{1, 1}, {3, 3}, {3, 1}});
    form->close();
    EXPECT_EQ(exitRequests, 1);
    Files().AskSavePath = [this](const QString&) { return path_; };
    Files().SaveAsAction->trigger();
    form->close();
    EXPECT_EQ(exitRequests, 2);
    EXPECT_TRUE(questions.empty());
}

TEST_F(BoardDocumentsTest, AFailedSaveOnClosingKeepsTheWindow) {
    SavedThenChanged();
    // The file's place is taken by a folder meanwhile.
    ASSERT_TRUE(QFile::remove(path_));
    // A folder under the file's name makes the write fail. The failed save must then act like
    // Cancel: one error box and no exit, or the changes would be lost.
    ASSERT_TRUE(QDir().mkdir(path_));
    answer = SaveChangesAnswer::Save;
    form->close();
    EXPECT_EQ(exitRequests, 0);
    ASSERT_EQ(Texts(true).size(), 1u);
    EXPECT_EQ(Texts(true)[0], SaveBoardErrorText(path_, QStringLiteral("Это папка, а не файл")));
}

// The SVG's polylines drawn in red: QSvgGenerator writes each state change as a group.
int RedLines(const QByteArray& svg) {
    QXmlStreamReader xml(svg);
    // A stack of the stroke in force at each open element. The empty entry at the bottom stands
    // for the document itself, so back() is valid at the root element as well.
    std::vector<QString> strokes{QString()};
    int red = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString stroke = xml.attributes().value(QStringLiteral("stroke")).toString();
            // Compared before the element's own stroke is pushed, so the colour is that of the
            // enclosing group: a polyline inside a group with stroke "#ff0000" adds 1.
            red += xml.name() == QLatin1String("polyline") &&
                   strokes.back() == QLatin1String("#ff0000");
            // An element without a stroke inherits its parent's. Pushing one entry for each start
            // keeps the pop at each end in balance.
            strokes.push_back(stroke.isEmpty() ? strokes.back() : stroke);
        } else if (xml.isEndElement()) {
            strokes.pop_back();
        }
    }
    // atEnd() is also true after a parse error, so a broken file would otherwise pass for a short
    // one.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return red;
}

TEST_F(BoardDocumentsTest, APictureOfTheBoardHoldsWhatTheBoardShows) {
    const BoardDocument board{
        6, 5, {{1, 1}, {6, 5}, {1, 5}, {}, {3, 3}}, {{1, 2}, {3, 5}, {2, 5}, {1, 4}}, false};
    ASSERT_EQ(WriteBoardFile(board, path_), QString());
    ASSERT_TRUE(OpenBoardFileInWindow(form->Bench(), path_));
    form->Bench().SetWaveShown(true);
    PressRoute();
    // grab() paints the visible children of the panel, so the cursor layer must be hidden for the
    // grab to show the board without it.
    ASSERT_TRUE(Parts(*form).cursorLayer->isHidden());

    QString askedFolder, askedName;
    const QString png = boards_.filePath(QStringLiteral("рисунок.png"));
    Pictures().AskPicturePath = [&](const QString& folder, const QString& name) {
        askedFolder = folder;
        askedName = name;
        return png;
    };
    QTest::keyClick(form.get(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(askedFolder, boards_.path());
    EXPECT_EQ(askedName, QStringLiteral("плата.png"));
    // The board as the window paints it.
    const QImage shown = Parts(*form)
                             .boardPanel->grab(Parts(*form).gridLayer->geometry())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    QImageReader reader(png);
    EXPECT_EQ(reader.format(), "png");
    // Comparing two QImages also compares their formats, hence RGB32 on both sides.
    const QImage written = reader.read().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(written.size(), shown.size());
    EXPECT_TRUE(written == shown);
    // Guards against two equal pictures that hold no trace at all.
    EXPECT_GT(CountColour(written, TraceColour), 0);

    // As SVG, one red line for each trace step the run showed.
    HeadlessRouter router;
    QTemporaryDir out;
    int steps = 0;
    for (const ConnectionOutcome& outcome : router.Route(board, out.path()).connections) {
        // A path of n crossings has n - 1 steps, so 4 crossings give 3. A connection that was not
        // routed, such as 1-4 with node 4 unplaced, adds 0.
        steps += outcome.routed ? static_cast<int>(outcome.path.size()) - 1 : 0;
    }
    // Pins the number, so that no routed steps and no red lines cannot agree at zero.
    ASSERT_EQ(steps, 9);
    const QString svg = boards_.filePath(QStringLiteral("рисунок.svg"));
    ASSERT_TRUE(SaveBoardPicture(*form, svg, dialogs));
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(RedLines(file.readAll()), steps);
    EXPECT_TRUE(Texts(true).empty());
}

TEST_F(BoardDocumentsTest, APictureThatCannotBeWrittenGivesOneErrorBoxAndNoFile) {
    PlaceNodes({{1, 1}, {3, 3}, {3, 1}});
    const QString jpg = boards_.filePath(QStringLiteral("рисунок.jpg"));
    Pictures().AskPicturePath = [&](const QString&, const QString&) { return jpg; };
    Pictures().SavePictureAction->trigger();
    ASSERT_EQ(Texts(true).size(), 1u);
    EXPECT_EQ(Texts(true)[0],
              SavePictureErrorText(jpg, QStringLiteral("Рисунок сохраняется в PNG или SVG: имя "
                                                       "файла должно кончаться на «.png» или "
                                                       "«.svg»")));
    EXPECT_FALSE(QFile::exists(jpg));
    // Cancelled: nothing.
    Pictures().AskPicturePath = [&](const QString&, const QString&) { return QString(); };
    Pictures().SavePictureAction->trigger();
    EXPECT_EQ(Texts(true).size(), 1u);
    // No file under another name either, after both the refused and the cancelled attempt.
    EXPECT_EQ(QDir(boards_.path()).entryList(QDir::Files).size(), 0);
}

TEST_F(BoardDocumentsTest, TheNewEntriesAreGreyDuringARun) {
    PlaceNodes({{1, 1}, {3, 3}, {3, 1}});
    Connect(1, 2);
    bool checked = false;
    QTimer::singleShot(0, form.get(), [&] {
        EXPECT_FALSE(Files().SaveAsAction->isEnabled());
        EXPECT_FALSE(Pictures().SavePictureAction->isEnabled());
        EXPECT_FALSE(form->PlaceAgainAction->isEnabled());
        // Shows that the lambda really ran; without it the checks inside could be skipped
        // unnoticed.
        checked = true;
    });
    PressRoute();
    EXPECT_TRUE(checked);
    for (QAction* entry :
         {Files().SaveAsAction, Pictures().SavePictureAction, form->PlaceAgainAction}) {
        EXPECT_TRUE(entry->isEnabled()) << entry->text().toStdString();
    }
    EXPECT_EQ(Files().SaveAsAction->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    EXPECT_EQ(Pictures().SavePictureAction->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
    // The order matters: QAction::shortcut() returns the first of the list.
    EXPECT_EQ(form->History->RedoAction->shortcuts(),
              (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                   QKeySequence(QStringLiteral("Ctrl+Y"))}));
}

}  // namespace
}  // namespace wt::testing
