// The help: F1 and "Справка" open one small window that names every key and every entry of the
// board menu and shows the wave method's picture; the board's tooltip points to the menu.
#include "app/help_window.h"

#include <QHelpEvent>
#include <QKeySequence>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

#include "app/shortcuts.h"
#include "drawing/qt_translations.h"
#include "run_animation/run_frames.h"
#include "tests/support/window_fixture.h"

namespace wt::testing {
namespace {

class HelpWindowTest : public WindowFixture {
protected:
    std::vector<HelpWindow*> HelpWindows() const {
        const QList<HelpWindow*> found = form->findChildren<HelpWindow*>();
        return {found.begin(), found.end()};
    }

    // Every action of the window and its board menu, submenus included.
    std::vector<QAction*> AllActions() const {
        std::vector<QAction*> actions;
        for (QAction* action : form->actions()) {
            actions.push_back(action);
        }
        for (QAction* action : form->ContextMenu->Menu().findChildren<QAction*>()) {
            actions.push_back(action);
        }
        return actions;
    }
};

TEST_F(HelpWindowTest, F1AndTheMenuEntryOpenOneSmallHelpWindow) {
    EXPECT_TRUE(HelpWindows().empty());
    QAction* last = form->ContextMenu->Menu().actions().last();
    EXPECT_EQ(last->text(), HelpEntryText());
    EXPECT_EQ(last->shortcut(), QKeySequence(Qt::Key_F1));

    QTest::keyClick(form.get(), Qt::Key_F1);
    ASSERT_EQ(HelpWindows().size(), 1u);
    HelpWindow* help = HelpWindows().front();
    EXPECT_TRUE(help->isVisible());
    EXPECT_FALSE(help->isModal());
    EXPECT_EQ(help->windowTitle(), HelpWindowTitle());
    EXPECT_LE(help->width(), 800);
    EXPECT_LE(help->height(), 700);

    help->close();
    last->trigger();
    ASSERT_EQ(HelpWindows().size(), 1u);
    EXPECT_TRUE(help->isVisible());
    // The main window is not blocked meanwhile.
    QTest::mouseClick(Parts(*form).finishPlacementButton, Qt::LeftButton);
    EXPECT_TRUE(Texts(true).empty());
}

TEST_F(HelpWindowTest, TheHelpNamesTheStepsEveryKeyEveryMenuEntryAndShowsThePicture) {
    BoardMenuEntry(HelpEntryText())->trigger();
    ASSERT_EQ(HelpWindows().size(), 1u);
    QTextBrowser& text = *HelpWindows().front()->Text;
    const QString plain = text.toPlainText();
    for (const char* heading : {"Как работать с программой", "Меню платы", "Клавиши",
                                "Волновой метод", "Начать трассировку", "Расположение точки №"}) {
        EXPECT_TRUE(plain.contains(QString::fromUtf8(heading))) << heading;
    }
    for (const Shortcut& shortcut : Shortcuts) {
        SCOPED_TRACE(shortcut.keys);
        EXPECT_TRUE(plain.contains(QString::fromUtf8(shortcut.action)));
        if (!shortcut.runControl) {
            for (const QString& key : QString::fromUtf8(shortcut.keys).split(", ")) {
                EXPECT_TRUE(plain.contains(key)) << key.toStdString();
            }
        }
    }
    for (const char* key : {"Пробел", "→", "←", "Esc"}) {
        EXPECT_TRUE(plain.contains(QString::fromUtf8(key))) << key;
    }
    // The board's own keys, with the arrows and Enter as the help names them.
    for (const Shortcut& key : BoardKeys) {
        EXPECT_TRUE(plain.contains(QString::fromUtf8(key.action))) << key.action;
    }
    for (const char* key : {"↑", "↓", "Enter", "Ctrl+Enter"}) {
        EXPECT_TRUE(plain.contains(QString::fromUtf8(key))) << key;
    }
    // The board menu as it stands, submenus included.
    for (QAction* action : form->ContextMenu->Menu().findChildren<QAction*>()) {
        if (!action->isSeparator() && !action->text().isEmpty()) {
            EXPECT_TRUE(plain.contains(action->text())) << action->text().toStdString();
        }
    }
    // One picture, the README's, from the program's own resources.
    QStringList pictures;
    for (QTextBlock block = text.document()->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.isImageFormat()) {
                pictures << format.toImageFormat().name();
            }
        }
    }
    ASSERT_EQ(pictures.size(), 1);
    const QImage picture =
        text.document()->resource(QTextDocument::ImageResource, QUrl(pictures[0])).value<QImage>();
    // The board at the window's size, and the failure's strip under it.
    EXPECT_EQ(picture.size(), QSize(400, 400 + CaptionStripHeight));
}

// The help's picture is drawn, not stored: the same board in both languages, the failure's
// message under it in the language of the help.
TEST(HelpWavePicture, IsTheBoardWithTheFailureInTheInterfacesLanguage) {
    const QImage russian = HelpWavePicture();
    ASSERT_EQ(russian.size(), QSize(400, 400 + CaptionStripHeight));
    ASSERT_TRUE(InstallInterfaceTexts(InterfaceLanguage::English));
    const QImage english = HelpWavePicture();
    RemoveInterfaceTexts();
    ASSERT_EQ(english.size(), russian.size());
    EXPECT_TRUE(english.copy(0, 0, 400, 400) == russian.copy(0, 0, 400, 400));
    const QImage strip = russian.copy(0, 400, 400, CaptionStripHeight);
    EXPECT_FALSE(english.copy(0, 400, 400, CaptionStripHeight) == strip);
    EXPECT_TRUE(strip == CaptionStrip(400, QStringLiteral("Точки 1 и 2 не соединяются!!!\nволна "
                                                          "не дошла до узла 2"))
                             .convertToFormat(strip.format()));
}

TEST_F(HelpWindowTest, EveryKeyOfTheWindowIsInTheListOfShortcuts) {
    QStringList listed;
    for (const Shortcut& shortcut : Shortcuts) {
        listed += QString::fromUtf8(shortcut.keys).split(", ");
    }
    int keys = 0;
    for (QAction* action : AllActions()) {
        for (const QKeySequence& key : action->shortcuts()) {
            ++keys;
            EXPECT_TRUE(listed.contains(key.toString(QKeySequence::PortableText)))
                << action->text().toStdString() << ": " << key.toString().toStdString();
        }
    }
    // Ctrl+O, Ctrl+S and F1 at least.
    EXPECT_GE(keys, 3);
}

TEST_F(HelpWindowTest, TheBoardPointsToItsMenuInATooltip) {
    // The left panel has no tip.
    const QPoint inPanel(10, 10);
    QHelpEvent none(QEvent::ToolTip, inPanel, Parts(*form).settingsPanel->mapToGlobal(inPanel));
    QApplication::sendEvent(Parts(*form).settingsPanel, &none);
    EXPECT_TRUE(QToolTip::text().isEmpty()) << QToolTip::text().toStdString();
    // Over every layer that can be on top: the cursor layer while placing, the scheme after.
    for (QWidget* layer : {static_cast<QWidget*>(Parts(*form).cursorLayer),
                           static_cast<QWidget*>(Parts(*form).schemeLayer)}) {
        const QPoint at(60, 60);
        QHelpEvent event(QEvent::ToolTip, at, layer->mapToGlobal(at));
        QApplication::sendEvent(layer, &event);
        EXPECT_EQ(QToolTip::text(), BoardToolTip());
    }
    QToolTip::hideText();
}

TEST_F(HelpWindowTest, HelpIsAtHandDuringARun) {
    PlaceNodes({{1, 1}, {3, 3}, {3, 1}});
    Connect(1, 2);
    bool enabled = false;
    bool routing = false;
    QTimer::singleShot(0, form.get(), [&] {
        routing = form->IsRouting();
        enabled = BoardMenuEntry(HelpEntryText())->isEnabled();
        BoardMenuEntry(HelpEntryText())->trigger();
    });
    PressRoute();
    EXPECT_TRUE(routing);
    EXPECT_TRUE(enabled);
    ASSERT_EQ(HelpWindows().size(), 1u);
    EXPECT_TRUE(HelpWindows().front()->isVisible());
    EXPECT_FALSE(form->IsRouting());
}

}  // namespace
}  // namespace wt::testing
