// The board menu's "Метод" and "Порядок": their entries, the title that names a choice that is not
// the defaults, the choice remembered by the next session and greyed out during a run.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTableWidget>

#include "app/board_history.h"
#include "app/comparison_window.h"
#include "app/routing_choice_actions.h"
#include "app/user_settings.h"
#include "app/workbench.h"
#include "routing_run/routing_choice_texts.h"
#include "tests/support/window_fixture.h"

namespace wt::testing {
namespace {

class RoutingChoiceActionsTest : public WindowFixture {
protected:
    void Choose(const QString& text) {
        QAction* action = BoardMenuEntry(text);
        ASSERT_NE(action, nullptr) << text.toStdString();
        action->trigger();
    }
    // 1-2 across a wall of nodes 3 and 4 on 3 x 3 (no method reaches), and 1-3; "Сравнить
    // методы" chosen on it. The comparison's window, or nullptr.
    ComparisonWindow* CompareOnTheWalledBoard() {
        Parts(*form).nodeCountEdit->SetValue(4);
        PlaceNodes({{1, 1}, {3, 3}, {2, 3}, {3, 2}});
        Connect(1, 2);
        Connect(1, 3);
        Choose(CompareMethodsText());
        return form->findChild<ComparisonWindow*>();
    }
    QStringList Entries(const QString& submenu) const {
        QAction* entry = BoardMenuEntry(submenu);
        EXPECT_NE(entry, nullptr);
        QStringList texts;
        if (entry != nullptr && entry->menu() != nullptr) {
            for (QAction* action : entry->menu()->actions()) {
                if (!action->isSeparator()) {
                    texts << action->text();
                }
            }
        }
        return texts;
    }
};

TEST_F(RoutingChoiceActionsTest, SubmenusHoldTheMethodsAndOrdersWithTheDefaultsChecked) {
    EXPECT_EQ(Entries(MethodMenuTitle()),
              (QStringList{"Волна Ли", "Встречная волна", "Хэдлок", "Кодирование Акерса",
                           "Волна со стоимостью", "A*", "Меньше изгибов"}));
    EXPECT_EQ(Entries(OrderMenuTitle()),
              (QStringList{"Сначала короткие", "Сначала длинные", "По таблице", "Перекладка"}));
    EXPECT_TRUE(BoardMenuEntry(QStringLiteral("Волна Ли"))->isChecked());
    EXPECT_TRUE(BoardMenuEntry(QStringLiteral("Сначала короткие"))->isChecked());
    EXPECT_FALSE(BoardMenuEntry(FewestBendsText())->isChecked());
    EXPECT_TRUE(form->Choice().IsDefault());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Трассировка волновым методом"));
}

TEST_F(RoutingChoiceActionsTest, TitleNamesAChoiceThatIsNotTheDefaultsAndTheNextSessionKeepsIt) {
    Choose(QStringLiteral("Хэдлок"));
    EXPECT_EQ(form->windowTitle(),
              QStringLiteral("Трассировка волновым методом — Хэдлок, Сначала короткие"));
    Choose(QStringLiteral("Перекладка"));
    Choose(FewestBendsText());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Трассировка волновым методом — Хэдлок, "
                                                  "Перекладка, меньше изгибов"));
    EXPECT_EQ(OpenUserSettings()->value("routing/method").toString(), QStringLiteral("hadlock"));
    EXPECT_EQ(OpenUserSettings()->value("routing/order").toString(), QStringLiteral("reroute"));

    // The next session.
    form.reset();
    form = std::make_unique<MainWindow>(dialogs, clock);
    form->ExitProcess = [] {};
    EXPECT_EQ(form->Choice().method, RoutingMethod::Hadlock);
    EXPECT_EQ(form->Choice().order, RoutingOrder::RipUpReroute);
    EXPECT_TRUE(form->Choice().fewestBends);
    EXPECT_TRUE(BoardMenuEntry(QStringLiteral("Хэдлок"))->isChecked());
    EXPECT_TRUE(BoardMenuEntry(QStringLiteral("Перекладка"))->isChecked());

    // Back to the defaults: the title names nothing.
    Choose(QStringLiteral("Волна Ли"));
    Choose(QStringLiteral("Сначала короткие"));
    Choose(FewestBendsText());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Трассировка волновым методом"));
}

TEST_F(RoutingChoiceActionsTest, UnknownStoredNamesGiveTheDefaults) {
    OpenUserSettings()->setValue("routing/method", "dijkstra");
    OpenUserSettings()->setValue("routing/order", 7);
    EXPECT_TRUE(StoredRoutingChoice().IsDefault());
}

TEST_F(RoutingChoiceActionsTest, BothSubmenusAreGreyDuringARun) {
    Parts(*form).nodeCountEdit->SetValue(2);
    PlaceNodes({{1, 1}, {3, 3}});
    Connect(1, 2);
    bool methodEnabled = true;
    bool orderEnabled = true;
    SetPaceProbe({[&] {
                      methodEnabled = BoardMenuEntry(MethodMenuTitle())->isEnabled();
                      orderEnabled = BoardMenuEntry(OrderMenuTitle())->isEnabled();
                  },
                  nullptr});
    PressRoute();
    SetPaceProbe({});
    EXPECT_FALSE(methodEnabled);
    EXPECT_FALSE(orderEnabled);
    EXPECT_TRUE(BoardMenuEntry(MethodMenuTitle())->isEnabled());
}

TEST_F(RoutingChoiceActionsTest, ComparisonWindowShowsEveryMethodAndOrderForTheBoardInTheWindow) {
    ComparisonWindow* window = CompareOnTheWalledBoard();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Сравнение методов"));
    QTableWidget* table = window->Table();
    ASSERT_EQ(table->rowCount(), 24);
    QStringList columns;
    for (int c = 0; c < table->columnCount(); ++c) {
        columns << table->horizontalHeaderItem(c)->text();
    }
    EXPECT_EQ(columns, (QStringList{"Метод", "Порядок", "Проложено", "Длина", "Изгибы",
                                    "Охват волны", "Время"}));
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("Волна Ли"));
    EXPECT_EQ(table->item(15, 0)->text(), QStringLiteral("Кодирование Акерса"));
    EXPECT_EQ(table->item(15, 1)->text(), QStringLiteral("Перекладка"));
    EXPECT_EQ(table->item(23, 0)->text(), QStringLiteral("A*"));
    EXPECT_EQ(table->item(23, 1)->text(), QStringLiteral("Перекладка"));
    for (int r = 0; r < 24; ++r) {
        SCOPED_TRACE(r);
        // 1-3 is routed in 3 steps with one bend, down the left column; 1-2 never.
        EXPECT_EQ(table->item(r, 2)->text(), QStringLiteral("1 из 2"));
        EXPECT_EQ(table->item(r, 3)->text(), QStringLiteral("3"));
        EXPECT_EQ(table->item(r, 4)->text(), QStringLiteral("1"));
    }
    // The entry is greyed during a run.
    bool enabledDuringRun = true;
    SetPaceProbe(
        {[&] { enabledDuringRun = BoardMenuEntry(CompareMethodsText())->isEnabled(); }, nullptr});
    PressRoute();
    SetPaceProbe({});
    EXPECT_FALSE(enabledDuringRun);
}

// The comparison open beside the board follows it: an edit and its undo are computed again at
// once, without the window being brought up.
// A board with a wall is compared as it is routed: Lee's wave does not take it, and the wave with
// costs goes around the wall.
TEST_F(RoutingChoiceActionsTest, ComparisonTakesTheBoardsWalls) {
    Parts(*form).nodeCountEdit->SetValue(2);
    PlaceNodes({{1, 1}, {3, 1}});
    Connect(1, 2);
    form->Bench().EditCrossingCost(form->Bench().NewStroke(), 1, {2, 1}, BlockedCrossing);
    Choose(CompareMethodsText());
    auto* window = form->findChild<ComparisonWindow*>();
    ASSERT_NE(window, nullptr);
    QTableWidget* table = window->Table();
    ASSERT_EQ(table->rowCount(), 24);
    EXPECT_EQ(table->item(0, 2)->text(), NotApplicableMark());
    int costRows = 0;
    for (int r = 0; r < table->rowCount(); ++r) {
        if (table->item(r, 0)->text() == QStringLiteral("Волна со стоимостью")) {
            ++costRows;
            EXPECT_EQ(table->item(r, 2)->text(), QStringLiteral("1 из 1")) << r;
            EXPECT_EQ(table->item(r, 3)->text(), QStringLiteral("4")) << r << ": around the wall";
        }
    }
    EXPECT_EQ(costRows, 4);
}

TEST_F(RoutingChoiceActionsTest, OpenComparisonFollowsTheBoard) {
    ComparisonWindow* window = CompareOnTheWalledBoard();
    ASSERT_NE(window, nullptr);
    QTableWidget* table = window->Table();
    const auto routedColumn = [table] {
        QStringList texts;
        for (int r = 0; r < table->rowCount(); ++r) {
            texts << table->item(r, 2)->text();
        }
        return texts;
    };
    ASSERT_EQ(routedColumn(), QStringList(24, QStringLiteral("1 из 2")));

    // Two nodes left: only 1-2 is wanted, and the wall of nodes 3 and 4 is gone with them.
    Parts(*form).nodeCountEdit->SetValue(2);
    EXPECT_EQ(routedColumn(), QStringList(24, QStringLiteral("1 из 1")));
    form->History->Undo();
    EXPECT_EQ(routedColumn(), QStringList(24, QStringLiteral("1 из 2")));

    // Closed, it is left alone until it is opened again.
    window->close();
    Parts(*form).nodeCountEdit->SetValue(2);
    EXPECT_EQ(routedColumn(), QStringList(24, QStringLiteral("1 из 2")));
    Choose(CompareMethodsText());
    EXPECT_EQ(routedColumn(), QStringList(24, QStringLiteral("1 из 1")));
}

}  // namespace
}  // namespace wt::testing
