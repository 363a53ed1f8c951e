/*
 * Builds the help as one HTML text and shows it in a window opened from the board menu.
 * InstallHelp adds the entry, whose handler makes the window on first use and calls ShowHelp. That
 * call draws the wave picture through a small prepared run, stores it in the text's document under
 * a resource name, and then sets the HTML from HelpHtml, which refers to the same name. Menu
 * entries are read from the live menu and keys from the shortcut lists, so the help follows both
 * without a second copy of them.
 */
#include "app/help_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>
#include <string>

#include "app/board_menu.h"
#include "app/shortcut_keys.h"
#include "run_animation/run_frames.h"

namespace wt {

namespace {

// The keys as the help names them: the arrows and the space bar in Russian, keys that do the
// same joined by "или".
QString KeysText(const char* keys) {
    // The list is split at a comma with a space, and each piece is compared whole, which is why
    // "Ctrl+Return" needs a case beside "Return". A key without a case is shown as written. For
    // example, "Right, Space" becomes a bold → and a bold Пробел joined by " или ".
    QStringList shown;
    for (QString key : QString::fromUtf8(keys).split(QStringLiteral(", "))) {
        if (key == QLatin1String("Space")) {
            key = QCoreApplication::translate("HelpWindow", "Пробел");
        } else if (key == QLatin1String("Right")) {
            key = QStringLiteral("→");
        } else if (key == QLatin1String("Left")) {
            key = QStringLiteral("←");
        } else if (key == QLatin1String("Up")) {
            key = QStringLiteral("↑");
        } else if (key == QLatin1String("Down")) {
            key = QStringLiteral("↓");
        } else if (key == QLatin1String("Return")) {
            key = QStringLiteral("Enter");
        } else if (key == QLatin1String("Ctrl+Return")) {
            key = QStringLiteral("Ctrl+Enter");
        }
        shown << QStringLiteral("<b>%1</b>").arg(key.toHtmlEscaped());
    }
    return shown.join(QCoreApplication::translate("HelpWindow", " или "));
}

// The array's length is deduced, so a list can grow without a change here. The flag picks one half
// of a list: HelpHtml calls this twice on Shortcuts, and each entry lands in exactly one of the
// two tables, in list order.
template <size_t N>
QString KeyTable(const Shortcut (&list)[N], bool runControls) {
    QString rows;
    for (const Shortcut& shortcut : list) {
        if (shortcut.runControl == runControls) {
            // Both values go into one arg call, which fills the places in a single pass, so a
            // percent sign with a digit in the first value is not taken for a place.
            rows +=
                QStringLiteral("<tr><td>%1</td><td>%2</td></tr>")
                    .arg(KeysText(shortcut.keys),
                         QCoreApplication::translate("Shortcuts", shortcut.action).toHtmlEscaped());
        }
    }
    return QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\">") + rows +
           QStringLiteral("</table>");
}

// A menu entry's text in the quotes of the help's language.
QString QuotedText(const QString& text) {
    // The quotes are part of the translated string, so a translation can bring its own. The text
    // is escaped here, and callers pass it raw.
    return QCoreApplication::translate("HelpWindow", "«%1»").arg(text.toHtmlEscaped());
}

// One entry of a menu, with its shortcut; a submenu lists its own entries after its title.
QString MenuEntry(const QAction& action) {
    QString item = QuotedText(action.text());
    if (!action.shortcut().isEmpty()) {
        item += QStringLiteral(" (%1)").arg(
            action.shortcut().toString(QKeySequence::NativeText).toHtmlEscaped());
    }
    // Goes one level deep: a submenu's visible entries are named after a colon, without their
    // shortcuts and without opening menus of their own.
    if (action.menu() != nullptr) {
        QStringList choices;
        for (const QAction* choice : action.menu()->actions()) {
            if (!choice->isSeparator() && choice->isVisible()) {
                choices << QuotedText(choice->text());
            }
        }
        item += QStringLiteral(": ") + choices.join(QStringLiteral(", "));
    }
    return QStringLiteral("<li>") + item + QStringLiteral("</li>");
}

// The entries of a menu as a list.
QString MenuEntries(const QMenu& menu) {
    QString items;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator() || !action->isVisible()) {
            continue;
        }
        items += MenuEntry(*action);
    }
    return QStringLiteral("<ul>") + items + QStringLiteral("</ul>");
}

// The node's layer, which the menu takes up at its end while it is open on a node (a child of
// the menu that is not among its entries at rest).
QString NodeEntries(const QMenu& boardMenu) {
    // Found by object name, so renaming that menu would silently drop this paragraph. When its
    // action is among the board menu's entries, MenuEntries has already listed it, and the empty
    // result keeps it from appearing twice.
    const auto* nodeMenu = boardMenu.findChild<const QMenu*>(QStringLiteral("nodeLayerMenu"));
    if (nodeMenu == nullptr || boardMenu.actions().contains(nodeMenu->menuAction())) {
        return QString();
    }
    return QCoreApplication::translate(
               "HelpWindow",
               "<p>Открытое на узле платы с двумя слоями (или клавишей меню, Shift+F10, у метки "
               "на плате), меню заканчивается его слоем:</p>") +
           QStringLiteral("<ul>") + MenuEntry(*nodeMenu->menuAction()) + QStringLiteral("</ul>");
}

}  // namespace

QString HelpHtml(const QMenu& boardMenu) {
    // The picture's path is spliced between two translated pieces, so translations never contain
    // it. The piece before it ends in "qrc:", so mid(1) drops the path's own colon and the address
    // comes out as qrc:/help/wave_view.png, the name ShowHelp registers.
    return QCoreApplication::translate(
               "HelpWindow",
               "<h2>Трассировка волновым методом</h2>"
               "<p>Программа прокладывает связи между узлами печатной платы по узлам её сетки "
               "волновым методом и показывает каждый шаг.</p>"
               "<h3>Как работать с программой</h3>"
               "<ol>"
               "<li><b>Плата и узлы.</b> Задайте размер платы — число столбцов и строк под "
               "«Размер печатной платы:», и число узлов под «Количество узлов:».</li>"
               "<li><b>Расстановка узлов.</b> Ведите мышь по плате: синий маркер показывает "
               "ближайший узел сетки. Щелчок ставит туда узел, номер которого показывает "
               "«Расположение точки №». Кнопка с галочкой рядом завершает расстановку, когда "
               "у каждого узла есть место.</li>"
               "<li><b>Связи.</b> Введите 1 в клетку таблицы связей на пересечении двух узлов, "
               "которые нужно соединить.</li>"
               "<li><b>Трассировка.</b> Нажмите «Начать трассировку»: связи прокладываются по "
               "очереди, от коротких к длинным, и каждый шаг трассы рисуется красным. Двойной "
               "щелчок по плате после трассировки снова показывает схему.</li>"
               "</ol>"
               "<h3>Меню платы</h3>"
               "<p>Правая кнопка мыши на плате открывает её меню:</p>") +
           MenuEntries(boardMenu) + NodeEntries(boardMenu) +
           QCoreApplication::translate("HelpWindow", "<h3>Клавиши</h3>") +
           KeyTable(Shortcuts, false) +
           QCoreApplication::translate(
               "HelpWindow",
               "<p>Во время трассировки, пока активно окно программы и не открыто ни одно "
               "окно сообщения:</p>") +
           KeyTable(Shortcuts, true) +
           QCoreApplication::translate(
               "HelpWindow",
               "<p>На плате, когда она в фокусе (Tab после таблицы связей), и во весь "
               "экран:</p>") +
           KeyTable(BoardKeys, false) +
           QCoreApplication::translate(
               "HelpWindow",
               "<h3>Волновой метод</h3>"
               "<p>Волновой метод (алгоритм Ли) находит кратчайший путь между двумя узлами по "
               "свободным узлам сетки. От первого узла расходится волна: его свободные соседи "
               "получают число 1, их свободные соседи — 2, и так далее, кольцо за кольцом, пока "
               "волна не дойдёт до второго узла. Затем трасса идёт обратно от второго узла, "
               "каждый шаг — к соседу с числом на единицу меньше. Проложенная трасса занимает "
               "свои узлы сетки, и следующие связи обходят её. Если волна растекается, но до "
               "второго узла не доходит, эти два узла не соединить.</p>"
               "<p>С пунктом «Показывать волну» в меню платы каждое кольцо волны видно на "
               "плате, с его числом:</p>"
               "<p><img src=\"qrc:") +
           WavePicturePath.mid(1) +
           QCoreApplication::translate(
               "HelpWindow",
               "\" width=\"560\"></p>"
               "<p><i>Волна от узла 1 заполняет узлы сетки слева от стены из узлов 3–7 и не "
               "доходит до узла 2 за ней: связь 1 — 2 не прокладывается.</i></p>") +
           QCoreApplication::translate(
               "HelpWindow",
               "<h3>Проверь себя</h3>"
               "<p>С пунктом «Проверь себя» в меню платы трассировка останавливается и "
               "спрашивает: соединятся ли узлы, какое число будет в отмеченной клетке, куда "
               "пойдёт трасса (щелчок по клетке или стрелка). Ответ сразу оценивается; счёт "
               "ответов — в протоколе и в последнем окне трассировки.</p>");
}

// The browser stays empty until ShowHelp fills it. The menu is kept by reference and read at each
// showing, so it must outlive the window's use.
HelpWindow::HelpWindow(QWidget& parent, const QMenu& boardMenu)
    : QDialog(&parent), boardMenu_(boardMenu) {
    setWindowTitle(HelpWindowTitle());
    Text = new QTextBrowser(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)
        ->setText(QCoreApplication::translate("HelpWindow", "Закрыть"));
    // The Close button has the reject role, so its click arrives as rejected. Closing only hides
    // the dialog, and the same window can be shown again.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text);
    layout->addWidget(buttons);
    resize(640, 620);
}

QImage HelpWavePicture() {
    RunBoard input;
    BoardToRoute& board = input.board;
    board.width = 8;
    board.height = 5;
    board.nodeCount = 7;
    board.nodes[0] = GridPoint{2, 3};
    board.nodes[1] = GridPoint{7, 3};
    // Nodes are 0-based here: k = 2 stands at (5, 1) and k = 6 at (5, 5). The five fill column 5
    // over the board's full height of 5; a shorter wall or a taller board would let the wave round
    // it to node 2.
    for (int k = 2; k < 7; ++k) {
        board.nodes[static_cast<size_t>(k)] = GridPoint{5, k - 1};
    }
    board.wanted = {{0, 1}};
    // The table counts nodes from 1, hence one more than the node count. The cell function gives
    // "1" at (1, 2) and (2, 1), the same connection as the 0-based pair {0, 1} in wanted; the two
    // must agree.
    input.tableSide = board.nodeCount + 1;
    input.cell = [](int column, int row) {
        return (column == 1 && row == 2) || (column == 2 && row == 1) ? std::string("1")
                                                                      : std::string();
    };
    // The last frame, the failure's: the wave as far as it spread, and the message under it.
    QImage picture;
    // Each frame overwrites the one before, so the last remains. The callback holds a reference to
    // a local, valid only until this function returns.
    PlayRunFrames(input, AnimationPace{.stepPauseMs = TraceStepPauseMs, .showWave = true},
                  [&picture](const RunFrame& frame) { picture = frame.picture; });
    return picture;
}

void HelpWindow::ShowHelp() {
    // The picture is drawn for the language the help is shown in.
    Text->document()->addResource(QTextDocument::ImageResource,
                                  QUrl(QStringLiteral("qrc") + WavePicturePath), HelpWavePicture());
    // Set after the picture is registered, so that the image's name can be resolved when the text
    // is laid out.
    Text->setHtml(HelpHtml(boardMenu_));
    // For a window already open behind others, show changes nothing; raise and activateWindow
    // bring it forward.
    show();
    raise();
    activateWindow();
}

// Call this after the menu's other entries are added, since the entry goes wherever the menu ends
// at that moment. An empty menu gets no separator.
void InstallHelp(BoardMenu& menu, QWidget& owner, QWidget& boardPanel) {
    // The layers take no tooltip of their own: the board's panel gives it over all of them.
    boardPanel.setToolTip(BoardToolTip());
    if (!menu.Menu().isEmpty()) {
        menu.AddSeparator();
    }
    // Made when it is first asked for.
    auto help = std::make_shared<QPointer<HelpWindow>>();
    // The handler shares one QPointer across its copies, so repeated use finds the same window.
    // The pointer turns null if the window is destroyed, and the next use makes a new one. The
    // menu and the owner are captured by reference and must live as long as the entry can be
    // triggered.
    menu.AddAction(HelpEntryText(), KeySequence(HelpKeys), BoardMenu::DuringRun::Enabled,
                   [&menu, &owner, help] {
                       if (help->isNull()) {
                           *help = new HelpWindow(owner, menu.Menu());
                       }
                       (*help)->ShowHelp();
                   });
}

}  // namespace wt
