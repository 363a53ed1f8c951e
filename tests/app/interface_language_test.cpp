// The interface in Russian (the program's own) and in English: the window's texts, the board's
// menu, a failure's box and the time report in each; English labels fit the Russian layout; the
// snapshots are the same bytes in both; the language menu and the choice of the language at start.
#include <QAbstractButton>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>
#include <QTableWidget>
#include <QTextBrowser>
#include <map>

#include "app/comparison_window.h"
#include "app/help_window.h"
#include "app/language_actions.h"
#include "app/presentation_view.h"
#include "app/protocol_window.h"
#include "command_line/command_line.h"
#include "drawing/qt_translations.h"
#include "tests/support/window_fixture.h"

namespace wt::testing {
namespace {

struct LanguageCase {
    const char* name;
    InterfaceLanguage language;
    const char* title;
    const char* boardSize;
    const char* placeNode;
    const char* tableLabel;
    const char* routeButton;
    std::vector<const char*> menuEntries;  // some top entries of the board's menu, in order
    const char* failure;
    const char* finished;
    const char* workStart;
    const char* showingStart;
    const char* secondsEnd;
    const char* helpTitle;
    std::vector<const char*> helpTexts;  // headings and keys the help shows
};

void PrintTo(const LanguageCase& c, std::ostream* out) {
    *out << c.name;
}

const LanguageCase LanguageCases[] = {
    {"Russian",
     InterfaceLanguage::Russian,
     "Трассировка волновым методом",
     "Размер печатной платы:         Количество узлов:",
     "Расположение точки №",
     "Таблица связей между узлами:",
     "Начать трассировку",
     {"Открыть плату…",
      "Сохранить плату…",
      "Сохранить плату как…",
      "Сохранить рисунок…",
      "Отменить",
      "Повторить",
      "Расставить узлы заново",
      "Показывать волну",
      "Скорость показа",
      "Сохранить показ…",
      "Протокол трассировки",
      "Показ",
      "Проверь себя",
      "Метод",
      "Порядок",
      "Сравнить методы",
      "Начать трассировку",
      "Во весь экран",
      "Открыть задачу…",
      "Слои и стоимость…",
      "Рисовать препятствия и стоимость",
      "Язык / Language",
      "Справка"},
     "Точки 1 и 2 не соединяются!!!",
     "Трассировка завершена!",
     "На работу потрачено около ",
     "На визуализацию потрачено около ",
     " сек.",
     "Справка — Трассировка волновым методом",
     {"Как работать с программой", "Меню платы", "Клавиши", "Волновой метод", "Пробел",
      "Сохранить плату (в её файл, если он уже есть)", "Язык / Language"}},
    {"English",
     InterfaceLanguage::English,
     "Wave Routing",
     "Board size:                               Node count:",
     "Node to place:",
     "Connections:",
     "Start routing",
     {"Open board…",
      "Save board…",
      "Save board as…",
      "Save picture…",
      "Undo",
      "Redo",
      "Place nodes again",
      "Show the wave",
      "Playback pace",
      "Save as GIF…",
      "Routing log",
      "Playback",
      "Check yourself",
      "Method",
      "Order",
      "Compare methods",
      "Start routing",
      "Full screen",
      "Open problem…",
      "Layers and costs…",
      "Draw walls and costs",
      "Язык / Language",
      "Help"},
     "Nodes 1 and 2 cannot be connected!",
     "Routing is finished!",
     "Work took about ",
     "Playback took about ",
     " s.",
     "Help — Wave Routing",
     {"How to use the program", "The board's menu", "Keys", "The wave method", "Space",
      "Save board (to its file, when it has one)", "Язык / Language"}},
};

QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

// The main window made in the case's language: the program's texts are installed before the
// window is made, as at start, and taken back after it is gone.
class InterfaceLanguageTest : public WindowFixture,
                              public ::testing::WithParamInterface<LanguageCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(InstallInterfaceTexts(GetParam().language) ||
                    GetParam().language == InterfaceLanguage::Russian);
        WindowFixture::SetUp();
    }
    void TearDown() override {
        WindowFixture::TearDown();
        RemoveInterfaceTexts();
    }

    // The menu's entries from the top, submenus by their titles, separators left out.
    QStringList MenuTexts() const {
        QStringList texts;
        for (QAction* action : form->ContextMenu->Menu().actions()) {
            if (!action->isSeparator()) {
                texts << action->text();
            }
        }
        return texts;
    }

    // Node 2 walled into the corner of a 4 x 4 board by nodes 3 and 4: 1-2 cannot be routed.
    void RouteWalledBoard() {
        Parts(*form).boardWidthEdit->SetValue(4);
        Parts(*form).boardHeightEdit->SetValue(4);
        PlaceNodes({{1, 1}, {4, 4}, {3, 4}, {4, 3}});
        Connect(1, 2);
        Connect(1, 3);
        PressRoute();
    }
};

TEST_P(InterfaceLanguageTest, ControlsSpeakTheLanguage) {
    const LanguageCase& c = GetParam();
    EXPECT_EQ(form->windowTitle(), Utf8(c.title));
    EXPECT_EQ(Parts(*form).boardSizeLabel->text(), Utf8(c.boardSize));
    EXPECT_EQ(Parts(*form).placeNodeLabel->text(), Utf8(c.placeNode));
    EXPECT_EQ(Parts(*form).connectionTableLabel->text(), Utf8(c.tableLabel));
    EXPECT_EQ(Parts(*form).routeButton->text(), Utf8(c.routeButton));
}

TEST_P(InterfaceLanguageTest, BoardMenuSpeaksTheLanguage) {
    QStringList expected;
    for (const char* entry : GetParam().menuEntries) {
        expected << Utf8(entry);
    }
    const QStringList texts = MenuTexts();
    // "Отменить" and "Повторить" may name the edit they act on; none is made yet.
    EXPECT_EQ(texts.mid(0, expected.size()), expected);
}

TEST_P(InterfaceLanguageTest, FailureBoxAndTimeReportSpeakTheLanguage) {
    const LanguageCase& c = GetParam();
    RouteWalledBoard();
    const std::vector<QString> texts = Texts(false);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], Utf8(c.failure));
    EXPECT_EQ(texts[1], Utf8(c.finished));
    for (const auto& [text, start] :
         {std::pair{texts[2], c.workStart}, std::pair{texts[3], c.showingStart}}) {
        SCOPED_TRACE(text.toStdString());
        ASSERT_TRUE(text.startsWith(Utf8(start)));
        ASSERT_TRUE(text.endsWith(Utf8(c.secondsEnd)));
        // The number between keeps the decimal separator of the user's locale.
        QString number = text.mid(QString::fromUtf8(start).size());
        number.chop(QString::fromUtf8(c.secondsEnd).size());
        bool isNumber = false;
        QLocale().toDouble(number, &isNumber);
        EXPECT_TRUE(isNumber) << number.toStdString();
    }
}

TEST_P(InterfaceLanguageTest, HelpSpeaksTheLanguage) {
    const LanguageCase& c = GetParam();
    QTest::keyClick(form.get(), Qt::Key_F1);
    const QList<HelpWindow*> help = form->findChildren<HelpWindow*>();
    ASSERT_EQ(help.size(), 1);
    EXPECT_EQ(help.front()->windowTitle(), Utf8(c.helpTitle));
    const QString plain = help.front()->Text->toPlainText();
    for (const char* text : c.helpTexts) {
        EXPECT_TRUE(plain.contains(Utf8(text))) << text;
    }
    help.front()->close();
}

// Every label and button keeps its Russian place and size, and its text fits in it.
TEST_P(InterfaceLanguageTest, LabelsFitTheLayout) {
    const WindowParts parts = Parts(*form);
    EXPECT_EQ(parts.boardSizeLabel->geometry(), QRect(16, 16, 246, 13));
    EXPECT_EQ(parts.placeNodeLabel->geometry(), QRect(16, 64, 120, 13));
    EXPECT_EQ(parts.routeButton->geometry(), QRect(16, 242, 120, 41));
    for (QLabel* label : {parts.boardSizeLabel, parts.placeNodeLabel, parts.connectionTableLabel}) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
    }
    EXPECT_LE(parts.routeButton->fontMetrics().horizontalAdvance(parts.routeButton->text()),
              parts.routeButton->width() - 8);
    // The second heading of the first label ("Количество узлов:") starts where it does in
    // Russian, over the node count's spin edit.
    const auto secondHeadingX = [&](const QString& text) {
        const qsizetype second = text.indexOf(QRegularExpression(QStringLiteral("\\S+ ?\\S+:$")));
        EXPECT_GT(second, 0) << text.toStdString();
        return parts.boardSizeLabel->fontMetrics().horizontalAdvance(text.left(second));
    };
    EXPECT_NEAR(secondHeadingX(parts.boardSizeLabel->text()),
                secondHeadingX(QStringLiteral("Размер печатной платы:         Количество узлов:")),
                6);
}

TEST_P(InterfaceLanguageTest, SnapshotsHoldNoTextAndAreTheSameInBothLanguages) {
    RouteWalledBoard();
    // The bytes of the first language's run, kept for the second's.
    static std::map<std::string, QByteArray> firstRun;
    for (const char* name : {"Image_Start.bmp", "Image_Stop.bmp"}) {
        QFile file(WorkPath(QStringLiteral("Img/") + QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QByteArray bytes = file.readAll();
        ASSERT_FALSE(bytes.isEmpty());
        auto [kept, first] = firstRun.emplace(name, bytes);
        if (!first) {
            EXPECT_TRUE(kept->second == bytes) << name << " differs between the languages";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, InterfaceLanguageTest, ::testing::ValuesIn(LanguageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every text a user of the English interface meets, gathered from every window the program has
// open: the window's controls, the board's menu and its submenus, help, the protocol and the
// comparison after a run with a failure, the presentation view's strip and the run's boxes.
class EnglishOnScreenTest : public WindowFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(InstallInterfaceTexts(InterfaceLanguage::English));
        WindowFixture::SetUp();
    }
    void TearDown() override {
        if (form && form->Presentation) {
            delete form->Presentation.data();
        }
        WindowFixture::TearDown();
        RemoveInterfaceTexts();
    }

    static void AddMenu(const QMenu& menu, QStringList& texts) {
        texts << menu.title();
        for (const QAction* action : menu.actions()) {
            texts << action->text() << action->toolTip();
            if (action->menu() != nullptr) {
                AddMenu(*action->menu(), texts);
            }
        }
    }

    static void AddWidget(const QWidget& widget, QStringList& texts) {
        texts << widget.toolTip() << widget.accessibleName() << widget.accessibleDescription();
        // A widget's own actions: the entries of its context menu.
        for (const QAction* action : widget.actions()) {
            texts << action->text();
        }
        if (widget.isWindow()) {
            texts << widget.windowTitle();
        }
        if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
            texts << label->text();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
            texts << button->text();
        } else if (const auto* browser = qobject_cast<const QTextBrowser*>(&widget)) {
            texts << browser->toPlainText();
        } else if (const auto* table = qobject_cast<const QTableWidget*>(&widget)) {
            for (int column = 0; column < table->columnCount(); ++column) {
                if (const QTableWidgetItem* item = table->horizontalHeaderItem(column)) {
                    texts << item->text();
                }
                for (int row = 0; row < table->rowCount(); ++row) {
                    if (const QTableWidgetItem* item = table->item(row, column)) {
                        texts << item->text();
                    }
                }
            }
        } else if (const auto* menu = qobject_cast<const QMenu*>(&widget)) {
            AddMenu(*menu, texts);
        }
        for (const QWidget* child : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            AddWidget(*child, texts);
        }
    }
};

TEST_F(EnglishOnScreenTest, NoCyrillicLetterIsShown) {
    // Node 2 walled into the corner of a 4 x 4 board: 1-2 fails, 1-3 routes.
    Parts(*form).boardWidthEdit->SetValue(4);
    Parts(*form).boardHeightEdit->SetValue(4);
    PlaceNodes({{1, 1}, {4, 4}, {3, 4}, {4, 3}});
    Connect(1, 2);
    Connect(1, 3);
    PressRoute();
    QStringList texts;
    for (const QString& text : Texts(false)) {
        texts << text;
    }
    ASSERT_GE(texts.size(), 2);
    for (const QString& entry : {ProtocolEntryText(), CompareMethodsText()}) {
        QAction* action = BoardMenuEntry(entry);
        ASSERT_NE(action, nullptr) << entry.toStdString();
        action->trigger();
    }
    QTest::keyClick(form.get(), Qt::Key_F1);
    BoardMenuEntry(PresentationEntryText())->trigger();
    ASSERT_TRUE(form->Presentation);
    texts << form->Presentation->Strip();
    int windows = 0;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        windows += window->isVisible();
        AddWidget(*window, texts);
    }
    EXPECT_GE(windows, 4);  // the main window, help, the protocol, the comparison, the view
    // The language menu speaks both languages, so that the way back to Russian can be read.
    const QStringList bilingual = {LanguageMenuTitle(), RussianEntryText(), NextStartNote()};
    const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    for (QString text : texts) {
        for (const QString& allowed : bilingual) {
            text.remove(allowed);
        }
        EXPECT_FALSE(text.contains(cyrillic)) << text.toStdString();
    }
}

// The language menu: the language in force checked, a choice remembered for the next start,
// which a greyed entry says.
class LanguageMenuTest : public WindowFixture {
protected:
    QMenu* LanguageMenu() const {
        QAction* entry = BoardMenuEntry(LanguageMenuTitle());
        return entry != nullptr ? entry->menu() : nullptr;
    }
    QAction* Entry(const QString& text) const {
        for (QAction* action : LanguageMenu()->actions()) {
            if (action->text() == text) {
                return action;
            }
        }
        return nullptr;
    }
};

TEST_F(LanguageMenuTest, ChoosingALanguageRemembersItForTheNextStart) {
    ASSERT_NE(LanguageMenu(), nullptr);
    QAction* russian = Entry(QStringLiteral("Русский"));
    QAction* english = Entry(QStringLiteral("English"));
    QAction* note = Entry(NextStartNote());
    ASSERT_TRUE(russian && english && note);
    EXPECT_TRUE(russian->isChecked());
    EXPECT_FALSE(english->isChecked());
    EXPECT_FALSE(note->isEnabled());
    EXPECT_TRUE(note->text().contains(QStringLiteral("next start")));
    EXPECT_TRUE(note->text().contains(QStringLiteral("следующего запуска")));

    english->trigger();
    EXPECT_TRUE(english->isChecked());
    EXPECT_FALSE(russian->isChecked());
    EXPECT_EQ(OpenUserSettings()->value(QStringLiteral("interface/language")).toString(),
              QStringLiteral("en"));
    EXPECT_EQ(StoredInterfaceLanguage(), InterfaceLanguage::English);
    // The window itself keeps its language until the next start.
    EXPECT_EQ(Parts(*form).routeButton->text(), QStringLiteral("Начать трассировку"));

    russian->trigger();
    EXPECT_EQ(OpenUserSettings()->value(QStringLiteral("interface/language")).toString(),
              QStringLiteral("ru"));
}

TEST_F(LanguageMenuTest, EnglishInForceIsChecked) {
    ASSERT_TRUE(InstallInterfaceTexts(InterfaceLanguage::English));
    form = std::make_unique<MainWindow>(dialogs, clock);
    RemoveInterfaceTexts();
    QAction* entry = BoardMenuEntry(LanguageMenuTitle());
    ASSERT_NE(entry, nullptr);
    for (QAction* action : entry->menu()->actions()) {
        if (action->isCheckable()) {
            EXPECT_EQ(action->isChecked(), action->text() == QStringLiteral("English"))
                << action->text().toStdString();
        }
    }
}

// The language the window starts in: --lang for this start, else the remembered choice, else
// Russian whatever is stored or whatever the locale.
struct StartCase {
    const char* name;
    const char* stored;  // nullptr: nothing stored
    std::vector<const char*> arguments;
    InterfaceLanguage expected;
};

void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

class WindowLanguageTest : public ::testing::TestWithParam<StartCase> {
protected:
    void SetUp() override { OpenUserSettings()->clear(); }
    void TearDown() override { OpenUserSettings()->clear(); }
};

TEST_P(WindowLanguageTest, LangOverTheRememberedChoiceOverRussian) {
    const StartCase& c = GetParam();
    if (c.stored != nullptr) {
        OpenUserSettings()->setValue(QStringLiteral("interface/language"), Utf8(c.stored));
    }
    QStringList arguments{QStringLiteral("wavetrace")};
    for (const char* argument : c.arguments) {
        arguments << Utf8(argument);
    }
    const CommandLine line = ParseCommandLine(arguments, QStringLiteral("/tmp"));
    ASSERT_EQ(line.action, CommandLine::Action::Window) << line.error.toStdString();
    EXPECT_EQ(WindowLanguage(line), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, WindowLanguageTest,
    ::testing::Values(
        StartCase{"NothingStored", nullptr, {}, InterfaceLanguage::Russian},
        StartCase{"EnglishStored", "en", {}, InterfaceLanguage::English},
        StartCase{"RussianStored", "ru", {}, InterfaceLanguage::Russian},
        StartCase{"GarbageStored", "de", {}, InterfaceLanguage::Russian},
        StartCase{"LangOverStored", "en", {"--lang", "ru"}, InterfaceLanguage::Russian},
        StartCase{"LangWithNothingStored", nullptr, {"--lang=en"}, InterfaceLanguage::English}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wt::testing
