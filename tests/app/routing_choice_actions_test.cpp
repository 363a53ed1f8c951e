// The board menu's "Метод" and "Порядок": their entries, the title that names a choice that is not
// the defaults, the choice remembered by the next session and greyed out during a run.
#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "app/routing_choice_actions.h"
#include "app/user_settings.h"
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
    EXPECT_EQ(Entries(MethodMenuTitle), (QStringList{"Волна Ли", "Встречная волна", "Хэдлок",
                                                     "Кодирование Акерса", "Меньше изгибов"}));
    EXPECT_EQ(Entries(OrderMenuTitle),
              (QStringList{"Сначала короткие", "Сначала длинные", "По таблице", "Перекладка"}));
    EXPECT_TRUE(BoardMenuEntry(QStringLiteral("Волна Ли"))->isChecked());
    EXPECT_TRUE(BoardMenuEntry(QStringLiteral("Сначала короткие"))->isChecked());
    EXPECT_FALSE(BoardMenuEntry(FewestBendsText)->isChecked());
    EXPECT_TRUE(form->Choice().IsDefault());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Трассировка волновым методом"));
}

TEST_F(RoutingChoiceActionsTest, TitleNamesAChoiceThatIsNotTheDefaultsAndTheNextSessionKeepsIt) {
    Choose(QStringLiteral("Хэдлок"));
    EXPECT_EQ(form->windowTitle(),
              QStringLiteral("Трассировка волновым методом — Хэдлок, Сначала короткие"));
    Choose(QStringLiteral("Перекладка"));
    Choose(FewestBendsText);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Трассировка волновым методом — Хэдлок, "
                                                  "Перекладка, меньше изгибов"));
    EXPECT_EQ(OpenUserSettings()->value("routing/method").toString(), QStringLiteral("hadlock"));
    EXPECT_EQ(OpenUserSettings()->value("routing/order").toString(), QStringLiteral("reroute"));

    // The next session.
    form.reset();
    form = std::make_unique<TForm_DataIn>();
    form->ExitProcess = [] {};
    EXPECT_EQ(form->Choice().method, RoutingMethod::Hadlock);
    EXPECT_EQ(form->Choice().order, RoutingOrder::RipUpReroute);
    EXPECT_TRUE(form->Choice().fewestBends);
    EXPECT_TRUE(BoardMenuEntry(QStringLiteral("Хэдлок"))->isChecked());
    EXPECT_TRUE(BoardMenuEntry(QStringLiteral("Перекладка"))->isChecked());

    // Back to the defaults: the title names nothing.
    Choose(QStringLiteral("Волна Ли"));
    Choose(QStringLiteral("Сначала короткие"));
    Choose(FewestBendsText);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Трассировка волновым методом"));
}

TEST_F(RoutingChoiceActionsTest, UnknownStoredNamesGiveTheDefaults) {
    OpenUserSettings()->setValue("routing/method", "dijkstra");
    OpenUserSettings()->setValue("routing/order", 7);
    EXPECT_TRUE(StoredRoutingChoice().IsDefault());
}

TEST_F(RoutingChoiceActionsTest, BothSubmenusAreGreyDuringARun) {
    form->CSpinEdit3->SetValue(2);
    PlaceNodes({{1, 1}, {3, 3}});
    Connect(1, 2);
    bool methodEnabled = true;
    bool orderEnabled = true;
    SetPaceProbe({[&] {
                      methodEnabled = BoardMenuEntry(MethodMenuTitle)->isEnabled();
                      orderEnabled = BoardMenuEntry(OrderMenuTitle)->isEnabled();
                  },
                  nullptr});
    QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
    SetPaceProbe({});
    EXPECT_FALSE(methodEnabled);
    EXPECT_FALSE(orderEnabled);
    EXPECT_TRUE(BoardMenuEntry(MethodMenuTitle)->isEnabled());
}

}  // namespace
}  // namespace wt::testing
