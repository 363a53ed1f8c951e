// The board menu's entries of the wave view and of the pace, the remembered state of the view,
// and where the wave layer lies among the board's layers.
#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QTimer>

#include "app/user_settings.h"
#include "app/wave_view_actions.h"
#include "tests/support/window_fixture.h"

namespace wt::testing {
namespace {

// Drives the board menu by right clicks, triggered actions and an opened pace submenu, then checks
// the window's state, the marks in the menu and the keys waveView/shown and showing/pauseMs in the
// user settings. A menu choice writes its setting, and a MainWindow made afterwards reads it; that
// is how the tests play a next session, so a stored value has to be set before the window is made.
// The last tests start a route and look at the wave layer while the run pumps events or after it
// has ended.
class WaveViewActionsTest : public WindowFixture {
protected:
    // A right click on the board opens the board menu, as the window system reports it.
    QMenu& OpenBoardMenu() {
        // sendEvent goes straight to the given widget without asking what lies under the pointer.
        // The cursor layer lies above the scheme layer, so while it is visible a real click would
        // land there.
        QWidget* board = Parts(*form).cursorLayer->isVisible() ? Parts(*form).cursorLayer
                                                               : Parts(*form).schemeLayer;
        const QPoint at(50, 50);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, board->mapToGlobal(at));
        QApplication::sendEvent(board, &event);
        QMenu& menu = form->ContextMenu->Menu();
        // EXPECT, since gtest's ASSERT macros return without a value and cannot stand in a
        // function that returns one.
        EXPECT_TRUE(menu.isVisible());
        return menu;
    }

    // Clicks the entry of an open menu.
    void ClickEntry(QMenu& menu, const QString& text) {
        QAction* entry = BoardMenuEntry(text);
        ASSERT_NE(entry, nullptr);
        // BoardMenuEntry also finds choices of the pace submenu. Such an entry has no rectangle in
        // this menu, so the click below would miss it; this stops the helper first.
        ASSERT_TRUE(menu.actions().contains(entry));
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(entry).center());
        QCoreApplication::processEvents();
    }

    // A missing key gives an empty text, which keeps "never stored" apart from a stored "false".
    QString StoredText() const { return OpenUserSettings()->value("waveView/shown").toString(); }
};

TEST_F(WaveViewActionsTest, MenuStartsWithTheViewOffAndThePaceAtItsDesignValue) {
    QAction* show = BoardMenuEntry(ShowWaveText());
    ASSERT_NE(show, nullptr);
    EXPECT_TRUE(show->isCheckable());
    EXPECT_FALSE(show->isChecked());
    EXPECT_FALSE(form->WaveShown());
    EXPECT_TRUE(show->isEnabled());

    QAction* paceEntry = BoardMenuEntry(PaceMenuTitle());
    ASSERT_NE(paceEntry, nullptr);
    ASSERT_NE(paceEntry->menu(), nullptr);
    QStringList texts;
    for (QAction* action : paceEntry->menu()->actions()) {
        texts << action->text();
        EXPECT_TRUE(action->isCheckable());
        ASSERT_NE(action->actionGroup(), nullptr);
        // An exclusive group unchecks the other choices when one is checked, so the submenu shows
        // a single pace as the current one.
        EXPECT_TRUE(action->actionGroup()->isExclusive());
    }
    EXPECT_EQ(texts, (QStringList{QStringLiteral("250 мс"), QStringLiteral("100 мс"),
                                  QStringLiteral("50 мс"), QStringLiteral("без пауз")}));
    // The window was made at the pace of 250 ms; the fixture set 0 afterwards.
    EXPECT_TRUE(BoardMenuEntry(QStringLiteral("250 мс"))->isChecked());

    // The fixture has already changed the pace of form, so the starting values have to be read
    // from a window nobody has touched.
    MainWindow fresh(dialogs, clock);
    EXPECT_EQ(fresh.TracePauseMs(), 250);
    EXPECT_FALSE(fresh.WaveShown());
    // Nothing was stored by making windows.
    EXPECT_TRUE(OpenUserSettings()->allKeys().isEmpty());
}

TEST_F(WaveViewActionsTest, RightClickAndClickTurnTheViewOnAndTheNextSessionKeepsIt) {
    QMenu& menu = OpenBoardMenu();
    ClickEntry(menu, ShowWaveText());
    EXPECT_TRUE(form->WaveShown());
    EXPECT_TRUE(BoardMenuEntry(ShowWaveText())->isChecked());
    EXPECT_EQ(StoredText(), QStringLiteral("true"));
    {
        // Made from the same settings after the click, so it starts with what form stored.
        MainWindow next(dialogs, clock);
        EXPECT_TRUE(next.WaveShown());
    }

    ClickEntry(OpenBoardMenu(), ShowWaveText());
    EXPECT_FALSE(form->WaveShown());
    // Turning the view off writes "false" and does not remove the key.
    EXPECT_EQ(StoredText(), QStringLiteral("false"));
    MainWindow after(dialogs, clock);
    EXPECT_FALSE(after.WaveShown());
}

TEST_F(WaveViewActionsTest, PaceChoicesSetThePauseAfterEachStep) {
    for (const PaceChoice& choice : PaceChoices) {
        SCOPED_TRACE(choice.text.toStdString());
        // trigger() acts as a click on the entry would, without the submenu having to be open.
        BoardMenuEntry(choice.text)->trigger();
        EXPECT_EQ(form->TracePauseMs(), choice.stepPauseMs);
        EXPECT_TRUE(BoardMenuEntry(choice.text)->isChecked());
    }
    // The pace chosen last is remembered: a new session starts at it.
    EXPECT_EQ(OpenUserSettings()->allKeys(), QStringList{"showing/pauseMs"});
    // The loop leaves the last element of PaceChoices in force, so this expects the choice without
    // pauses to stand last. toInt() would also give 0 for a missing key, which the check of the
    // keys above rules out.
    EXPECT_EQ(OpenUserSettings()->value("showing/pauseMs").toInt(), 0);
    BoardMenuEntry(QStringLiteral("100 мс"))->trigger();
    MainWindow next(dialogs, clock);
    EXPECT_EQ(next.TracePauseMs(), 100);
    // The mark follows a pace set otherwise when the submenu opens.
    form->Bench().SetTracePauseMs(100);
    emit BoardMenuEntry(PaceMenuTitle())->menu()->aboutToShow();
    EXPECT_TRUE(BoardMenuEntry(QStringLiteral("100 мс"))->isChecked());
}

// The entries of "Скорость показа" of a window, by their text, and the one checked.
struct PaceMenu {
    QStringList texts;
    // Stays empty when no choice is checked.
    QString checked;
};
PaceMenu PaceMenuOf(MainWindow& window) {
    PaceMenu shown;
    // The search goes down into submenus and so returns the pace choices too; the test on the
    // title and on a submenu picks out the one entry wanted.
    for (QAction* action : window.ContextMenu->Menu().findChildren<QAction*>()) {
        if (action->text() != PaceMenuTitle() || action->menu() == nullptr) {
            continue;
        }
        // Stands in for opening the submenu, the moment at which its mark is brought up to date.
        // The choices are read after it for that reason.
        emit action->menu()->aboutToShow();
        for (QAction* choice : action->menu()->actions()) {
            shown.texts << choice->text();
            if (choice->isChecked()) {
                shown.checked = choice->text();
            }
        }
    }
    return shown;
}

TEST_F(WaveViewActionsTest, AStoredPaceIsTakenWhenItIsAWholeNumberOfZeroToTwoThousand) {
    const QStringList four{"250 мс", "100 мс", "50 мс", "без пауз"};
    struct Case {
        const char* stored;
        int pace;
        QStringList texts;
    };
    // A pace outside the usual four gets an entry of its own, placed by falling pause: 7 goes
    // between 50 and no pause, 2000 goes first. 2000 is still taken and 2001 is not. A refused
    // text, the empty one included, gives 250 and not 0.
    const Case cases[] = {
        {"100", 100, four},
        {"0", 0, four},
        {"7", 7, {"250 мс", "100 мс", "50 мс", "7 мс", "без пауз"}},
        {"2000", 2000, {"2000 мс", "250 мс", "100 мс", "50 мс", "без пауз"}},
        {"2001", 250, four},
        {"-1", 250, four},
        {"1.5", 250, four},
        {"fast", 250, four},
        {"", 250, four},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        OpenUserSettings()->setValue("showing/pauseMs", QString::fromLatin1(c.stored));
        MainWindow window(dialogs, clock);
        EXPECT_EQ(window.TracePauseMs(), c.pace);
        const PaceMenu menu = PaceMenuOf(window);
        EXPECT_EQ(menu.texts, c.texts);
        EXPECT_EQ(menu.checked, PaceText(c.pace));
    }
}

TEST_F(WaveViewActionsTest, APaceOfTheCommandLineIsMarkedAndNotRemembered) {
    // 50 differs from the default 250 and from the 10 set below, so a value written by mistake
    // would show.
    OpenUserSettings()->setValue("showing/pauseMs", 50);
    // As start-up does with --step-ms 10: the window is made, then its pace set.
    MainWindow window(dialogs, clock);
    window.Bench().SetTracePauseMs(10);
    PaceMenu menu = PaceMenuOf(window);
    EXPECT_EQ(menu.texts, (QStringList{"250 мс", "100 мс", "50 мс", "10 мс", "без пауз"}));
    EXPECT_EQ(menu.checked, QStringLiteral("10 мс"));
    EXPECT_EQ(OpenUserSettings()->value("showing/pauseMs").toInt(), 50);
    // Opened again, the submenu has the added choice once.
    EXPECT_EQ(PaceMenuOf(window).texts, menu.texts);
    // Another choice is remembered; the added one stays to go back to, and is remembered when
    // chosen.
    QAction* hundred = nullptr;
    // Both pointers are used after the submenu has been opened again, so opening it must keep the
    // entries it has and not make them anew.
    QAction* ten = nullptr;
    for (QAction* action : window.ContextMenu->Menu().findChildren<QAction*>()) {
        hundred = action->text() == QStringLiteral("100 мс") ? action : hundred;
        ten = action->text() == QStringLiteral("10 мс") ? action : ten;
    }
    ASSERT_NE(hundred, nullptr);
    ASSERT_NE(ten, nullptr);
    hundred->trigger();
    EXPECT_EQ(window.TracePauseMs(), 100);
    EXPECT_EQ(OpenUserSettings()->value("showing/pauseMs").toInt(), 100);
    EXPECT_EQ(PaceMenuOf(window).checked, QStringLiteral("100 мс"));
    ten->trigger();
    EXPECT_EQ(window.TracePauseMs(), 10);
    EXPECT_EQ(OpenUserSettings()->value("showing/pauseMs").toInt(), 10);
    EXPECT_EQ(PaceMenuOf(window).texts, menu.texts);
}

TEST_F(WaveViewActionsTest, AnythingButAStoredYesLeavesTheViewOff) {
    // QVariant::toBool() takes a text other than "", "0" and "false" as true, so a plain
    // conversion would turn the view on for "banana" and "2".
    for (const char* stored : {"false", "banana", "", "2", "@Invalid()"}) {
        SCOPED_TRACE(stored);
        OpenUserSettings()->setValue("waveView/shown", QString::fromLatin1(stored));
        MainWindow window(dialogs, clock);
        EXPECT_FALSE(window.WaveShown());
    }
    OpenUserSettings()->setValue("waveView/shown", true);
    MainWindow window(dialogs, clock);
    EXPECT_TRUE(window.WaveShown());
}

TEST_F(WaveViewActionsTest, SettingsOfTheTestsAreNotTheUsers) {
    // The tests write through OpenUserSettings, so a path in the home folder would mean that a
    // test run changes the settings of whoever starts it.
    const QString file = OpenUserSettings()->fileName();
    EXPECT_TRUE(file.endsWith(QStringLiteral("/wavetrace/wavetrace.conf"))) << file.toStdString();
    EXPECT_FALSE(file.startsWith(QDir::homePath())) << file.toStdString();
}

TEST_F(WaveViewActionsTest, EntriesStayUsableDuringARun) {
    PlaceNodes({{1, 1}, {3, 3}, {3, 1}});
    Connect(1, 2);
    bool enabledDuringRun = false;
    // Queued before the run, the timer fires when the run first pumps events, inside PressRoute. A
    // failed ASSERT leaves just the lambda, so the flag stays false and is checked after the run.
    QTimer::singleShot(0, form.get(), [&] {
        ASSERT_TRUE(form->IsRouting());
        enabledDuringRun = BoardMenuEntry(ShowWaveText())->isEnabled() &&
                           BoardMenuEntry(PaceMenuTitle())->isEnabled() &&
                           BoardMenuEntry(QStringLiteral("50 мс"))->isEnabled();
        BoardMenuEntry(ShowWaveText())->trigger();
    });
    PressRoute();
    EXPECT_TRUE(enabledDuringRun);
    EXPECT_TRUE(form->WaveShown());
}

TEST_F(WaveViewActionsTest, WaveLayerLiesBetweenGridAndSchemeAndTakesNoMouseInput) {
    // Qt keeps the children of a widget in stacking order, the lowest first, so a smaller index
    // means further down.
    const QObjectList layers = Parts(*form).boardPanel->children();
    const auto place = [&](QObject* layer) { return layers.indexOf(layer); };
    EXPECT_LT(place(Parts(*form).gridLayer), place(Parts(*form).waveLayer));
    EXPECT_LT(place(Parts(*form).waveLayer), place(Parts(*form).schemeLayer));
    EXPECT_LT(place(Parts(*form).schemeLayer), place(Parts(*form).cursorLayer));
    EXPECT_TRUE(Parts(*form).waveLayer->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(Parts(*form).waveLayer->Transparent());
    EXPECT_EQ(Parts(*form).waveLayer->pos(), Parts(*form).gridLayer->pos());

    // After a run with the wave shown the pointer still reaches the scheme layer.
    BoardMenuEntry(ShowWaveText())->trigger();
    PlaceNodes({{1, 1}, {3, 3}, {3, 1}});
    Connect(1, 2);
    PressRoute();
    ASSERT_FALSE(Parts(*form).waveLayer->Picture().isNull());
    EXPECT_EQ(Parts(*form).waveLayer->size(), QSize(400, 400));
    // geometry() is in the coordinates of the parent panel, which childAt expects.
    const QPoint centre = Parts(*form).schemeLayer->geometry().center();
    EXPECT_EQ(Parts(*form).boardPanel->childAt(centre), Parts(*form).schemeLayer);
    int doubleClicks = 0;
    // Drops the handlers the window connected, so that the double click is counted and changes
    // nothing on the board.
    QObject::disconnect(Parts(*form).schemeLayer, &ImageLayer::DoubleClicked, nullptr, nullptr);
    QObject::connect(Parts(*form).schemeLayer, &ImageLayer::DoubleClicked, [&] { ++doubleClicks; });
    QTest::mouseDClick(Parts(*form).schemeLayer, Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_EQ(doubleClicks, 1);
}

TEST_F(WaveViewActionsTest, BoardSizeChangeClearsAWaveLeftOnTheLayer) {
    BoardMenuEntry(ShowWaveText())->trigger();
    PlaceNodes({{1, 1}, {3, 3}, {3, 1}});
    Connect(1, 2);
    // At the first pump that shows a ring, the board is made wider.
    bool drawn = false;
    SetPaceProbe({[&] {
                      // A blank picture has as many paper pixels as the layer has pixels, 160000
                      // at 400 by 400; fewer means that something is drawn. The flag limits the
                      // change to one pump.
                      if (!drawn && !Parts(*form).waveLayer->Picture().isNull() &&
                          CountColour(Parts(*form).waveLayer->Picture(), PaperColour) <
                              Parts(*form).waveLayer->width() * Parts(*form).waveLayer->height()) {
                          drawn = true;
                          // The layer is counted right after this call, so the clearing has to
                          // happen within it and not at a later event.
                          Parts(*form).boardWidthEdit->SetValue(4);
                          EXPECT_EQ(
                              CountColour(Parts(*form).waveLayer->Picture(), PaperColour),
                              Parts(*form).waveLayer->width() * Parts(*form).waveLayer->height());
                      }
                  },
                  nullptr});
    PressRoute();
    // The probe refers to the local flag and must be gone before the test returns.
    SetPaceProbe({});
    EXPECT_TRUE(drawn);
    EXPECT_FALSE(form->IsRouting());
}

}  // namespace
}  // namespace wt::testing
