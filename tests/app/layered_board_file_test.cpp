// Board files of the maze router's boards in the window: a board with walls, costs, two layers,
// penalties or a node on one layer is saved as version 2 and opened again as it was saved; a
// plain board keeps its version 1 bytes, also after such edits were taken off again.
#include <QAction>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <functional>

#include "app/board_document_window.h"
#include "app/board_file_actions.h"
#include "app/workbench.h"
#include "board_file/board_document.h"
#include "tests/support/window_fixture.h"

namespace wt::testing {
namespace {

// Each round trip uses two windows and one file: the first enters a board, applies the case's edit
// through its workbench and saves, and the second opens the file, compares the models and saves
// again. The plain cases save from one window before and after the edit and compare the two files.
// The edits arrive as functions in the test parameters, so another case needs no test body of its
// own. Both test bodies check IsPlain() between edit and save, which stops a case put in the wrong
// suite before any file is compared.
class LayeredBoardFileTest : public WindowFixture {
protected:
    // The settings path is redirected before the base class's set-up because QSettings::setPath
    // has no effect on QSettings objects that exist already. A failed ASSERT here keeps googletest
    // from running the test body.
    void SetUp() override {
        ASSERT_TRUE(settings_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
        WindowFixture::SetUp();
        ASSERT_TRUE(boards_.isValid());
    }

    // Only joins the name to the directory; no file is created. Two saves within one test need
    // different names, or the second would replace the bytes the first left for comparison.
    QString BoardPath(const QString& name) const { return boards_.filePath(name); }

    // EXPECT_TRUE is used because googletest's fatal assertions work only in functions that return
    // void. A file that can't be opened is reported here and read as an empty array.
    static QByteArray ReadBytes(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }
    // Gives 0 for bytes that aren't JSON, for a root that isn't an object and for a version that
    // is absent or not a number, so such a file fails the caller's version check.
    static int VersionOf(const QByteArray& bytes) {
        return QJsonDocument::fromJson(bytes).object().value(QStringLiteral("version")).toInt();
    }

    // A 6 x 5 board with four nodes placed by the mouse and two connections typed in.
    void EnterPlainBoard() {
        // The size goes in before the nodes because {6, 5} lies in the last column and row of this
        // board.
        Parts(*form).boardWidthEdit->SetValue(6);
        Parts(*form).boardHeightEdit->SetValue(5);
        PlaceNodes({{1, 1}, {6, 5}, {2, 4}, {5, 2}});
        Connect(1, 2);
        Connect(3, 4);
    }

    // Each test has its own fixture object and so its own two empty directories, removed with
    // their contents at its end. Settings are kept apart from the board files.
    QTemporaryDir settings_;
    QTemporaryDir boards_;
};

// Edits of the maze router's part, made through the workbench as the window makes them.
struct LayeredEdit {
    // Becomes the last part of the test's name, so it must be unique within its suite and hold
    // only characters googletest accepts there: letters, digits and underscores.
    const char* name;
    std::function<void(Workbench&)> edit;
};

// Googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// LayeredEdit. Without it a failing case would be printed as raw bytes.
void PrintTo(const LayeredEdit& edit, std::ostream* out) {
    *out << edit.name;
}

// WithParamInterface adds only the parameter, since the fixture is a googletest test class
// already; TestWithParam would bring in a second one.
class LayeredRoundTripTest : public LayeredBoardFileTest,
                             public ::testing::WithParamInterface<LayeredEdit> {};

TEST_P(LayeredRoundTripTest, SavedAsVersionTwoAndOpenedAsSaved) {
    EnterPlainBoard();
    GetParam().edit(form->Bench());
    // Checks the case itself: the suite is for boards that need the layered version, and an edit
    // that left the board plain would test nothing of it.
    ASSERT_FALSE(form->Board().IsPlain());
    const QString path = BoardPath(QStringLiteral("layered.wtboard"));
    SaveThroughMenu(*form, path);
    // The streamed text is evaluated only when the assertion fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(Texts(true).empty()) << Texts(true).front().toStdString();
    const QByteArray bytes = ReadBytes(path);
    EXPECT_EQ(VersionOf(bytes), LayeredBoardFileVersion);

    auto fresh = FreshWindow();
    OpenThroughMenu(*fresh, path);
    ASSERT_TRUE(Texts(true).empty()) << Texts(true).front().toStdString();
    const BoardModel& saved = form->Board();
    const BoardModel& opened = fresh->Board();
    // The document, the layers with the penalties, the costs and the node layers are compared one
    // by one, so that a failure tells which of them was lost on the way through the file.
    EXPECT_EQ(DocumentFromModel(opened), DocumentFromModel(saved));
    EXPECT_EQ(LayersAndPenaltiesOf(opened), LayersAndPenaltiesOf(saved));
    EXPECT_EQ(opened.BoardCosts(), saved.BoardCosts());
    EXPECT_TRUE(opened.BoardNodeLayers() == saved.BoardNodeLayers());
    // Opening alone must not mark the board as modified.
    EXPECT_FALSE(fresh->Bench().FileTie.Modified(DocumentFromWindow(fresh->Bench())));
    // And the opened board saves the same bytes.
    const QString again = BoardPath(QStringLiteral("again.wtboard"));
    // Comparing bytes also catches a change of order or formatting that equal models would hide.
    SaveThroughMenu(*fresh, again);
    EXPECT_EQ(ReadBytes(again), bytes);
}

constexpr int Wall = BlockedCrossing;

// Walls, Costs, TwoLayers and the two penalty cases each move a single part of the board off its
// default. If the choice of version overlooked one part, that part's case would fail by itself.
INSTANTIATE_TEST_SUITE_P(
    Boards, LayeredRoundTripTest,
    ::testing::Values(LayeredEdit{"Walls",
                                  [](Workbench& b) {
                                      const int stroke = b.NewStroke();
                                      for (int y = 1; y <= 4; ++y) {
                                          b.EditCrossingCost(stroke, 1, {3, y}, Wall);
                                      }
                                  }},
                      LayeredEdit{"Costs",
                                  [](Workbench& b) {
                                      b.EditCrossingCost(b.NewStroke(), 1, {4, 3}, 9);
                                      b.EditCrossingCost(b.NewStroke(), 1, {6, 1}, 2);
                                  }},
                      LayeredEdit{"TwoLayers",
                                  [](Workbench& b) {
                                      b.EditLayersAndPenalties({2, 0, 0});
                                  }},
                      LayeredEdit{"BendPenalty",
                                  [](Workbench& b) {
                                      b.EditLayersAndPenalties({1, 7, 0});
                                  }},
                      LayeredEdit{"ViaPenalty",
                                  [](Workbench& b) {
                                      b.EditLayersAndPenalties({1, 0, 1000});
                                  }},
                      LayeredEdit{"NodeOnOneLayer",
                                  [](Workbench& b) {
                                      // The second layer has to be there: on a board of one layer
                                      // a node's layer leaves the board plain, as a case of
                                      // PlainBytesTest shows. Node 3 is edited before node 1, so
                                      // the order of edits differs from that of the numbers.
                                      b.EditLayersAndPenalties({2, 0, 0});
                                      b.EditNodeLayer(3, NodeLayer::Second);
                                      b.EditNodeLayer(1, NodeLayer::First);
                                  }},
                      LayeredEdit{"Everything",
                                  [](Workbench& b) {
                                      b.EditLayersAndPenalties({2, 3, 12});
                                      const int stroke = b.NewStroke();
                                      b.EditCrossingCost(stroke, 2, {2, 2}, Wall);
                                      b.EditCrossingCost(stroke, 2, {3, 2}, Wall);
                                      b.EditCrossingCost(b.NewStroke(), 1, {5, 5}, 6);
                                      b.EditNodeLayer(4, NodeLayer::Second);
                                  }}),
    [](const ::testing::TestParamInfo<LayeredEdit>& info) { return std::string(info.param.name); });

class PlainBytesTest : public LayeredBoardFileTest,
                       public ::testing::WithParamInterface<LayeredEdit> {};

// Edits that leave nothing of the maze router's on the board itself: the file is the plain
// board's, byte for byte.
TEST_P(PlainBytesTest, APlainBoardKeepsItsVersionOneBytes) {
    EnterPlainBoard();
    const QString plain = BoardPath(QStringLiteral("plain.wtboard"));
    SaveThroughMenu(*form, plain);
    const QByteArray plainBytes = ReadBytes(plain);
    // Fixes the version of the baseline. Without this check two equal files of the later version
    // would pass the comparison at the end.
    ASSERT_EQ(VersionOf(plainBytes), BoardFileVersion);
    EXPECT_FALSE(plainBytes.contains("layers"));

    GetParam().edit(form->Bench());
    ASSERT_TRUE(form->Board().IsPlain());
    const QString edited = BoardPath(QStringLiteral("edited.wtboard"));
    SaveThroughMenu(*form, edited);
    ASSERT_TRUE(Texts(true).empty()) << Texts(true).front().toStdString();
    // The two files have different names and are saved at different moments, so neither the name
    // nor the time of saving may enter the bytes.
    EXPECT_EQ(ReadBytes(edited), plainBytes);
}

// NothingMore is the control: it saves an untouched board twice, so a difference there comes from
// saving and not from an edit.
INSTANTIATE_TEST_SUITE_P(
    Boards, PlainBytesTest,
    ::testing::Values(LayeredEdit{"NothingMore", [](Workbench&) {}},
                      LayeredEdit{"WallDrawnThenTakenOff",
                                  [](Workbench& b) {
                                      b.EditCrossingCost(b.NewStroke(), 1, {3, 3}, Wall);
                                      // A crossing's ordinary cost is 1, so setting it again takes
                                      // the wall off. The two stroke numbers make this a second
                                      // edit and not an undo.
                                      b.EditCrossingCost(b.NewStroke(), 1, {3, 3}, 1);
                                  }},
                      LayeredEdit{"DialogEditUndone",
                                  [](Workbench& b) {
                                      b.EditLayersAndPenalties({2, 5, 5});
                                      b.Edits().Undo();
                                  }},
                      LayeredEdit{"SecondLayerCostsKeptWhileItIsAway",
                                  [](Workbench& b) {
                                      b.EditLayersAndPenalties({2, 0, 0});
                                      b.EditCrossingCost(b.NewStroke(), 2, {2, 2}, 8);
                                      // The cost of 8 belongs to layer 2, which the board no
                                      // longer has after this call, so it must neither make the
                                      // board count as layered nor show in the file.
                                      b.EditLayersAndPenalties({1, 0, 0});
                                  }},
                      LayeredEdit{"NodeOnTheSecondLayerOfAOneLayerBoard",
                                  [](Workbench& b) { b.EditNodeLayer(2, NodeLayer::Second); }},
                      LayeredEdit{"WallBeyondABoardMadeSmaller",
                                  [](Workbench& b) {
                                      // Column 9 and row 9 lie beyond the 6 x 5 board, so this
                                      // wall must not reach the file either.
                                      b.EditCrossingCost(b.NewStroke(), 1, {9, 9}, Wall);
                                  }}),
    [](const ::testing::TestParamInfo<LayeredEdit>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wt::testing
