// The maze router's edits of the board: the workbench's edits of the layers, penalties, node
// layers and crossings, each undone and redone whole (a stroke of crossings as one edit), and the
// board dialog "Слои и стоимость…" in the window.
#include <QAction>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <functional>

#include "app/board_history.h"
#include "app/layers_costs_dialog.h"
#include "app/workbench.h"
#include "tests/support/window_fixture.h"

namespace wt {

// Checks the same kinds of edit at two levels: on a bare workbench, and through the dialog of a
// real window. A workbench case pairs its calls with the expected length of the undo stack and a
// function that builds the expected board directly on a model, and one test body walks the stack
// down and up again. The dialog tests queue a callback before they open the dialog, because the
// call that opens it returns only after it has closed. This printer stands outside the unnamed
// namespace, in the namespace of its type, where googletest's argument-dependent lookup finds it.
inline void PrintTo(const LayersAndPenalties& values, std::ostream* out) {
    *out << values.layers << " layers, bend " << values.bendPenalty << ", via "
         << values.viaPenalty;
}

namespace testing {
namespace {

// A series of edits made through the workbench, the edits the undo stack holds after them, and
// the board they leave, made with the model's own edits.
struct EditCase {
    const char* name;
    std::function<void(Workbench&)> edit;
    // Counts entries on the undo stack, not calls: three crossings of one stroke give 1, and calls
    // that leave the board unchanged give 0.
    int edits;
    // Runs on a default-constructed BoardModel, so it states only what differs from a new board;
    // an empty function means a board equal to a new one.
    std::function<void(BoardModel&)> expected;
};

void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.name;
}

// Derives from googletest's own class and not from WindowFixture, as a Workbench can be edited
// without a window.
class WorkbenchEditTest : public ::testing::TestWithParam<EditCase> {};

// Relies on a new Workbench holding a board equal to a default BoardModel. The cases with no edits
// check just that: their loops don't run, and the board is compared with both models.
TEST_P(WorkbenchEditTest, EditsAreUndoneAndRedoneWhole) {
    const EditCase& c = GetParam();
    Workbench bench;
    int boardChanges = 0;
    QObject::connect(&bench, &Workbench::BoardChanged, [&boardChanges] { ++boardChanges; });
    // A copy, since the workbench's own board changes with the edits that follow.
    const BoardModel fresh = bench.Board();
    c.edit(bench);
    BoardModel expected;
    c.expected(expected);
    // Fatal, because the loops below undo and redo exactly this many times; with another count
    // they would stop short of the bottom of the stack or run past it.
    ASSERT_EQ(bench.Edits().Stack().count(), c.edits);
    EXPECT_TRUE(bench.Board() == expected);
    // The views hear of every edit (a stroke that ends where it started has changed the board
    // on its way).
    EXPECT_GE(boardChanges, c.edits);
    // As the count was checked above, this reaches the bottom of the stack, where the board must
    // equal the new one in full and not only in the parts the case edited.
    for (int k = 0; k < c.edits; ++k) {
        bench.Edits().Undo();
    }
    EXPECT_TRUE(bench.Board() == fresh);
    for (int k = 0; k < c.edits; ++k) {
        // Redo has to rebuild the result from what the stack holds, since the case's own function
        // isn't called again.
        bench.Edits().Redo();
    }
    EXPECT_TRUE(bench.Board() == expected);
}

constexpr int Wall = BlockedCrossing;

INSTANTIATE_TEST_SUITE_P(
    Edits, WorkbenchEditTest,
    ::testing::Values(EditCase{"LayersAndPenalties",
                               [](Workbench& b) {
                                   // The values stand in the order layers, bend penalty, via
                                   // penalty: 5 and 20 arrive as the two arguments of SetPenalties
                                   // below.
                                   b.EditLayersAndPenalties({2, 5, 20});
                               },
                               1,
                               [](BoardModel& m) {
                                   m.SetLayers(2);
                                   m.SetPenalties(5, 20);
                               }},
                      EditCase{"ValuesBeyondTheLimitsBroughtWithin",
                               [](Workbench& b) {
                                   // All three values are out of range and each goes to its
                                   // nearest limit: 3 layers become 2, a bend penalty of -1
                                   // becomes 0, and the via penalty drops by 5 to MaxBoardPenalty.
                                   // The call still counts as one edit.
                                   b.EditLayersAndPenalties({3, -1, MaxBoardPenalty + 5});
                               },
                               1,
                               [](BoardModel& m) {
                                   m.SetLayers(2);
                                   m.SetPenalties(0, MaxBoardPenalty);
                               }},
                      EditCase{"TheBoardsOwnValuesAreNoEdit",
                               [](Workbench& b) {
                                   // One layer without penalties is what a new board has, so
                                   // nothing may go on the stack; otherwise an undo would seem to
                                   // do nothing.
                                   b.EditLayersAndPenalties({1, 0, 0});
                               },
                               0, [](BoardModel&) {}},
                      EditCase{"DialogTwiceIsTwoEdits",
                               [](Workbench& b) {
                                   b.EditLayersAndPenalties({2, 0, 0});
                                   // Only the via penalty differs from the call before. Edits of
                                   // this kind stay separate even when they follow each other
                                   // directly, unlike crossings that share a stroke number.
                                   b.EditLayersAndPenalties({2, 0, 7});
                               },
                               2,
                               [](BoardModel& m) {
                                   m.SetLayers(2);
                                   m.SetPenalties(0, 7);
                               }},
                      EditCase{"NodeOnTheSecondLayer",
                               [](Workbench& b) { b.EditNodeLayer(2, NodeLayer::Second); }, 1,
                               [](BoardModel& m) { m.SetNodeLayer(2, NodeLayer::Second); }},
                      EditCase{"OneStrokeOfWallsIsOneEdit",
                               [](Workbench& b) {
                                   // The shared number is what joins the three calls into one
                                   // entry; a new number for each crossing would leave three.
                                   const int stroke = b.NewStroke();
                                   for (int x = 1; x <= 3; ++x) {
                                       b.EditCrossingCost(stroke, 1, {x, 2}, Wall);
                                   }
                               },
                               1,
                               [](BoardModel& m) {
                                   for (int x = 1; x <= 3; ++x) {
                                       m.SetCrossingCost(1, {x, 2}, Wall);
                                   }
                               }},
                      EditCase{"TwoStrokesAreTwoEdits",
                               [](Workbench& b) {
                                   const int first = b.NewStroke();
                                   b.EditCrossingCost(first, 1, {1, 1}, Wall);
                                   b.EditCrossingCost(first, 1, {2, 1}, Wall);
                                   const int second = b.NewStroke();
                                   // The board still has one layer here, yet a cost on layer 2 is
                                   // taken and counted as an edit.
                                   b.EditCrossingCost(second, 2, {3, 3}, 7);
                               },
                               2,
                               [](BoardModel& m) {
                                   m.SetCrossingCost(1, {1, 1}, Wall);
                                   m.SetCrossingCost(1, {2, 1}, Wall);
                                   m.SetCrossingCost(2, {3, 3}, 7);
                               }},
                      EditCase{"AnotherEditInsideAStrokeParts",
                               [](Workbench& b) {
                                   const int stroke = b.NewStroke();
                                   b.EditCrossingCost(stroke, 1, {1, 1}, 4);
                                   // This edit comes between two crossings with the same stroke
                                   // number. A crossing joins its stroke only while that stroke is
                                   // the last entry on the stack, so the result is three entries:
                                   // crossing, node layer, crossing.
                                   b.EditNodeLayer(1, NodeLayer::First);
                                   b.EditCrossingCost(stroke, 1, {2, 2}, 4);
                               },
                               3,
                               [](BoardModel& m) {
                                   m.SetCrossingCost(1, {1, 1}, 4);
                                   m.SetNodeLayer(1, NodeLayer::First);
                                   m.SetCrossingCost(1, {2, 2}, 4);
                               }},
                      EditCase{"AStrokeThatEndsWhereItStartedLeavesNoEdit",
                               [](Workbench& b) {
                                   const int stroke = b.NewStroke();
                                   b.EditCrossingCost(stroke, 1, {2, 2}, 5);
                                   // The cost goes from 1 to 5 and back to 1 in one stroke.
                                   // Joined, the two calls change nothing, and the entry has to
                                   // leave the stack instead of staying as an empty step.
                                   b.EditCrossingCost(stroke, 1, {2, 2}, 1);
                               },
                               0, [](BoardModel&) {}},
                      EditCase{
                          "AWallOffTheLargestBoardIsNoEdit",
                          [](Workbench& b) {
                              // The column is one past the largest side a board can have, so the
                              // call must leave both the model and the stack as they were.
                              b.EditCrossingCost(b.NewStroke(), 1, {MaxBoardSide + 1, 1}, Wall);
                          },
                          0, [](BoardModel&) {}}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST(WorkbenchEdits, UndoingAStrokeTakesBackItsCrossingsAlone) {
    Workbench bench;
    const int first = bench.NewStroke();
    bench.EditCrossingCost(first, 1, {1, 1}, Wall);
    // Copied between the strokes, as the state that one undo must bring back.
    const BoardModel afterFirst = bench.Board();
    const int second = bench.NewStroke();
    // With equal numbers the second stroke would join the first, and a single undo would take back
    // all three walls.
    EXPECT_NE(first, second);
    bench.EditCrossingCost(second, 1, {2, 1}, Wall);
    bench.EditCrossingCost(second, 1, {3, 1}, Wall);
    EXPECT_EQ(bench.Edits().Stack().undoText(), CrossingStrokeEdit());
    bench.Edits().Undo();
    EXPECT_TRUE(bench.Board() == afterFirst);
    // Names the crossings on either side of the boundary: {1, 1} from the first stroke is still a
    // wall, while {2, 1} from the second has its ordinary cost of 1 again.
    EXPECT_EQ(bench.Board().CrossingCost(1, {1, 1}), BlockedCrossing);
    EXPECT_EQ(bench.Board().CrossingCost(1, {2, 1}), 1);
}

class LayersCostsDialogTest : public WindowFixture {
protected:
    // Finds the entry by its caption, so the text must match the menu's exactly, including the
    // ellipsis, which is one character and not three dots.
    QAction* Entry() const { return BoardMenuEntry(QStringLiteral("Слои и стоимость…")); }

    // Opens the dialog through the menu's entry; once it is up, `fill` sets its fields and
    // `button` (OK or Cancel) is clicked. Returns whether the dialog came up.
    bool AnswerDialog(const std::function<void(LayersCostsDialog&)>& fill,
                      QDialogButtonBox::StandardButton button) {
        // Stays false unless the callback finds the dialog, so callers wrap the whole call in
        // ASSERT_TRUE.
        bool shown = false;
        // Must be queued before the trigger, which doesn't return while the dialog is up; the
        // timer then fires in the dialog's event loop. Capturing by reference works because this
        // function is still waiting in trigger() at that moment.
        QTimer::singleShot(0, form.get(), [&] {
            const QList<LayersCostsDialog*> dialogs = form->findChildren<LayersCostsDialog*>();
            // findChildren also lists dialogs that are closed but not yet destroyed, so one left
            // over from an earlier call would be counted too.
            if (dialogs.size() != 1) {
                return;
            }
            LayersCostsDialog& dialog = *dialogs.front();
            // Read before the click, because the click closes the dialog and isVisible() would
            // then be false.
            shown = dialog.isVisible() && dialog.isModal();
            fill(dialog);
            // Asks the button box by role, so the test doesn't depend on the button's caption.
            QPushButton* pressed = dialog.findChild<QDialogButtonBox*>()->button(button);
            QTest::mouseClick(pressed, Qt::LeftButton);
        });
        Entry()->trigger();
        return shown;
    }
};

TEST_F(LayersCostsDialogTest, TheDialogStartsFromTheBoardAndOkIsOneEditThatUndoTakesBack) {
    ASSERT_NE(Entry(), nullptr);
    const BoardModel before = form->Board();
    // Later counts are taken relative to this one, so the test doesn't assume that the stack
    // starts empty.
    const int editsBefore = form->History->Stack().count();
    LayersAndPenalties shownFirst;
    ASSERT_TRUE(AnswerDialog(
        [&](LayersCostsDialog& dialog) {
            // Read before the fields are set, so these are the values the dialog opened with.
            shownFirst = dialog.Values();
            dialog.LayersEdit->setValue(2);
            dialog.BendPenaltyEdit->setValue(3);
            dialog.ViaPenaltyEdit->setValue(40);
        },
        QDialogButtonBox::Ok));
    // The outer parentheses keep the preprocessor from taking the commas inside the braces as
    // separators of macro arguments.
    EXPECT_EQ(shownFirst, (LayersAndPenalties{1, 0, 0}));
    EXPECT_EQ(LayersAndPenaltiesOf(form->Board()), (LayersAndPenalties{2, 3, 40}));
    EXPECT_EQ(form->History->Stack().count(), editsBefore + 1);
    EXPECT_EQ(form->History->UndoAction->text(),
              UndoText() + QLatin1Char(' ') + LayersAndPenaltiesEdit());

    // The next time the dialog shows the board's values.
    ASSERT_TRUE(AnswerDialog([&](LayersCostsDialog& dialog) { shownFirst = dialog.Values(); },
                             QDialogButtonBox::Cancel));
    EXPECT_EQ(shownFirst, (LayersAndPenalties{2, 3, 40}));

    // The window has the keys again once the dialog is gone (the offscreen platform has no window
    // manager to give them back).
    form->activateWindow();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // Undo and redo go through the window's shortcuts here, not through calls to the history.
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(form->Board() == before);
    QTest::keyClick(form.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(LayersAndPenaltiesOf(form->Board()), (LayersAndPenalties{2, 3, 40}));
    // Undo and redo only move the position within the stack, so its count is still one more than
    // at the start. It also shows that the cancelled dialog added no entry.
    EXPECT_EQ(form->History->Stack().count(), editsBefore + 1);
}

TEST_F(LayersCostsDialogTest, CancelChangesNothing) {
    // Places nodes first, so that the comparison covers a board with content and not just a new
    // one.
    PlaceNodes({{1, 1}, {3, 3}});
    const BoardModel before = form->Board();
    const int editsBefore = form->History->Stack().count();
    ASSERT_TRUE(AnswerDialog(
        [](LayersCostsDialog& dialog) {
            dialog.LayersEdit->setValue(2);
            dialog.ViaPenaltyEdit->setValue(9);
        },
        QDialogButtonBox::Cancel));
    // The fields were changed before Cancel, so this fails if the dialog passes values to the
    // board while they are being typed.
    EXPECT_TRUE(form->Board() == before);
    EXPECT_EQ(form->History->Stack().count(), editsBefore);
}

TEST_F(LayersCostsDialogTest, TheFieldsKeepToTheBoardsLimits) {
    LayersAndPenalties limits;
    ASSERT_TRUE(AnswerDialog(
        [&](LayersCostsDialog& dialog) {
            // Filled in the order layers, bend, via, and compared only after the dialog has
            // closed.
            limits = {dialog.LayersEdit->maximum(), dialog.BendPenaltyEdit->maximum(),
                      dialog.ViaPenaltyEdit->maximum()};
            EXPECT_EQ(dialog.LayersEdit->minimum(), 1);
            EXPECT_EQ(dialog.BendPenaltyEdit->minimum(), 0);
            EXPECT_EQ(dialog.ViaPenaltyEdit->minimum(), 0);
        },
        QDialogButtonBox::Cancel));
    EXPECT_EQ(limits, (LayersAndPenalties{MaxLayers, MaxBoardPenalty, MaxBoardPenalty}));
}

TEST_F(LayersCostsDialogTest, TheEntryIsGreyDuringARun) {
    PlaceNodes({{1, 1}, {3, 3}, {3, 1}});
    Connect(1, 2);
    bool checked = false;
    // Queued before the run starts, so it fires when the run lets the window handle events.
    QTimer::singleShot(0, form.get(), [&] {
        EXPECT_TRUE(form->IsRouting());
        EXPECT_FALSE(Entry()->isEnabled());
        checked = true;
    });
    PressRoute();
    // Without this the test would pass even if the callback had not fired by the time PressRoute()
    // returned, with nothing checked during the run.
    EXPECT_TRUE(checked);
    EXPECT_TRUE(Entry()->isEnabled());
}

}  // namespace
}  // namespace testing
}  // namespace wt
