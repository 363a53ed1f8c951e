/*
 * Shows the board full screen with a line of text below it, keeping no board state of its own.
 * Painting reads the main window's layers and scales them; a timer compares their picture keys and
 * the text with what it last saw and asks for a repaint on a difference. Pointer and key input
 * goes the other way: it is turned into board pixels or commands and passed to the main window,
 * whose changed layers the timer then picks up. The layers and the window must therefore outlive
 * the view.
 */
#include "app/presentation_view.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <algorithm>
#include <optional>
#include <set>

#include "app/board_keyboard.h"
#include "app/board_menu.h"
#include "app/exercise_view.h"
#include "app/main_window.h"
#include "app/user_settings.h"
#include "board_picture/board_picture.h"
#include "editor/placement.h"
#include "routing_run/routing_choice_texts.h"
#include "routing_run/run_show.h"
#include "toolkit/application.h"
#include "toolkit/image_layer.h"

namespace wt {

namespace {

// How often the view looks whether the board changed: about one frame at 60 Hz.
constexpr int WatchMs = 16;

}  // namespace

// Empty facts add no part, so no separator is left dangling. The pause mark is appended after the
// join: a running, paused board "a" with no other facts reads "a — пауза".
QString StripText(const StripFacts& facts) {
    QStringList parts;
    if (!facts.boardName.isEmpty()) {
        parts << facts.boardName;
    }
    if (!facts.connection.isEmpty()) {
        parts << facts.connection;
    }
    if (!facts.choice.isEmpty()) {
        parts << facts.choice;
    }
    if (!facts.running) {
        parts << QCoreApplication::translate("PresentationView",
                                             "F5 — начать трассировку, F11 — выйти");
    }
    QString text = parts.join(QStringLiteral(" — "));
    if (facts.paused) {
        text += QCoreApplication::translate("PresentationView", " — пауза");
    }
    return text;
}

// Pairs count from 0 and are shown from 1, and a pair routed in several records counts once. With
// Route records for (2,4), (0,1), (2,4) and the show at the second, the text is "1 — 2, соединение
// 2 из 2". The check at the top also keeps the index into the records valid.
QString ShownConnectionText(const std::vector<RoutingRecord>& records,
                            const ShowPosition& position) {
    if (position.part == ShowPosition::Part::End || position.record >= records.size()) {
        return {};
    }
    // The run's connections in the order they are first shown.
    std::vector<RoutePair> connections;
    for (const RoutingRecord& record : records) {
        if (record.kind == RoutingRecord::Kind::Route &&
            std::find(connections.begin(), connections.end(), record.pair) == connections.end()) {
            connections.push_back(record.pair);
        }
    }
    const RoutePair pair = records[position.record].pair;
    const auto at = std::find(connections.begin(), connections.end(), pair);
    const int number = static_cast<int>(at - connections.begin()) + 1;
    return QCoreApplication::translate("PresentationView", "%1 — %2, соединение %3 из %4")
        .arg(pair.first + 1)
        .arg(pair.second + 1)
        .arg(number)
        .arg(connections.size());
}

QString PresentationOnScreenText(int screenNumber) {
    return QCoreApplication::translate("PresentationView", "Во весь экран на экране %1")
        .arg(screenNumber);
}

PresentationView::PresentationView(MainWindow& form, std::vector<const ImageLayer*> layers)
    : QWidget(nullptr, Qt::Window), form_(form), layers_(std::move(layers)) {
    // Closing the view deletes it, so it must be created with new and not be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(form.windowTitle());
    // Without tracking, Qt sends move events only while a button is held, and the marker would not
    // follow the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(BoardAccessibleName());
    watch_.setInterval(WatchMs);
    connect(&watch_, &QTimer::timeout, this, [this] { LookForChanges(); });
    watch_.start();
}

// The screen and geometry are set before showing, so that the window goes full screen there; with
// a null screen the placement is left to Qt.
void PresentationView::OpenOn(QScreen* screen) {
    if (screen != nullptr) {
        setScreen(screen);
        setGeometry(screen->geometry());
    }
    showFullScreen();
    raise();
    activateWindow();
    setFocus();
}

// An eighth of the height, but at least 48 pixels: 135 on a view 1080 high, 48 on one 300 high.
int PresentationView::StripHeight() const {
    return std::max(48, height() / 8);
}

// The board is the largest square that fits above the strip: a 1920 × 1080 view gives a side of
// 945. The side is kept at 1 or more because BoardPixel divides by this scale.
qreal PresentationView::Scale() const {
    const int side = std::max(1, std::min(width(), height() - StripHeight()));
    return static_cast<qreal>(side) / LayerSide;
}

// Centred across the width and flush with the top: for 1920 × 1080 the left edge is (1920 − 945) /
// 2 = 487 in whole pixels.
QRect PresentationView::BoardArea() const {
    const int side = qRound(LayerSide * Scale());
    return QRect((width() - side) / 2, 0, side, side);
}

QString PresentationView::Strip() const {
    StripFacts facts;
    facts.boardName = form_.FileTie.FileName();
    facts.choice = ChoiceTitle(form_.Choice());
    // A show without a player yet leaves the connection empty, but the strip already counts as
    // running and drops its key hints.
    if (const RunShow* show = form_.CurrentShow()) {
        facts.running = true;
        facts.paused = show->Paused();
        if (!show->OpenFailureText().isEmpty()) {
            // The failure's box is open: the strip says it too, large enough for the back row
            // (its first line; the reason stays in the box).
            facts.connection = show->OpenFailureText().section(QLatin1Char('\n'), 0, 0);
        } else if (const RunPlayer* player = show->Player()) {
            facts.connection = ShownConnectionText(show->Records(), player->Position());
        }
    }
    return StripText(facts);
}

void PresentationView::LookForChanges() {
    std::vector<qint64> keys;
    for (const ImageLayer* layer : layers_) {
        // The cache key changes when a picture's content does, so no pixels are compared. Hidden
        // layers get -1, which makes hiding or showing a layer count as a change too.
        keys.push_back(layer->isHidden() ? -1 : layer->Picture().cacheKey());
    }
    const QString strip = Strip();
    if (keys != seenKeys_ || strip != seenStrip_) {
        seenKeys_ = std::move(keys);
        seenStrip_ = strip;
        update();
    }
}

void PresentationView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    BoardLayers shown;
    for (const ImageLayer* layer : layers_) {
        if (!layer->isHidden()) {
            shown.push_back(layer);
        }
    }
    const QRect board = BoardArea();
    // The shift to the board's corner is undone before the strip is drawn, since the strip is laid
    // out in view coordinates.
    painter.save();
    painter.translate(board.topLeft());
    DrawBoardAtScale(painter, shown, Scale());
    painter.restore();

    const QRect strip(0, height() - StripHeight(), width(), StripHeight());
    QFont font = this->font();
    font.setPixelSize(std::max(14, StripHeight() * 2 / 5));
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    // The text of the last look is drawn; before the timer has first fired there is none, so it is
    // composed here.
    painter.drawText(strip, Qt::AlignCenter, seenStrip_.isEmpty() ? Strip() : seenStrip_);
}

// The test uses the rounded point but the division the exact one, so a point at the edge can land
// just outside. With the board's left edge at 487, x = 486.6 rounds to 487 and passes, then gives
// a negative pixel; the clamp makes it 0.
std::optional<QPoint> PresentationView::BoardPixel(QPointF at) const {
    const QRect board = BoardArea();
    if (!board.contains(at.toPoint())) {
        return std::nullopt;
    }
    const QPointF pixel = (at - QPointF(board.topLeft())) / Scale();
    return QPoint(std::clamp(qFloor(pixel.x()), 0, LayerSide - 1),
                  std::clamp(qFloor(pixel.y()), 0, LayerSide - 1));
}

void PresentationView::mouseMoveEvent(QMouseEvent* event) {
    // During a run the board takes no edit: the window hides its marker layer then.
    if (form_.IsRouting()) {
        return;
    }
    if (const std::optional<QPoint> pixel = BoardPixel(event->position())) {
        RunGuarded([&] { form_.MoveCursorTo(pixel->x(), pixel->y()); });
    }
}

void PresentationView::mousePressEvent(QMouseEvent* event) {
    // Handled before the board test, so the menu opens over the strip as well, and during a run.
    if (event->button() == Qt::RightButton) {
        form_.ContextMenu->Menu().popup(event->globalPosition().toPoint());
        return;
    }
    const std::optional<QPoint> pixel = BoardPixel(event->position());
    if (event->button() != Qt::LeftButton || !pixel) {
        return;
    }
    if (form_.IsRouting()) {
        // A click names a crossing only as the answer to a trace question.
        if (form_.Exercises != nullptr) {
            RunGuarded([&] {
                // The pixel is already in layer coordinates, so the window's own cell pitch fits
                // whatever the screen's scale.
                form_.Exercises->AnswerCrossing(
                    SnapToCell(pixel->x(), pixel->y(), form_.Board.CellPitch, form_.BoardWidth(),
                               form_.BoardHeight()));
            });
        }
        return;
    }
    // The pixel is not passed on: here it only shows that the click fell on the board.
    RunGuarded([&] { form_.PlaceNodeAtCursor(); });
}

void PresentationView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // The keypad flag is ignored for the view's own keys, while HandleKey below gets the modifiers
    // unchanged.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier &&
        (key == Qt::Key_F11 || (key == Qt::Key_Escape && !form_.IsRouting()))) {
        close();
        return;
    }
    if (mods == Qt::NoModifier && key == Qt::Key_F5) {
        RunGuarded([this] { form_.StartRouting(); });
        return;
    }
    if (form_.Keyboard->HandleKey(key, event->modifiers())) {
        return;
    }
    QWidget::keyPressEvent(event);
}

namespace {

QScreen* RememberedScreen(const MainWindow& form) {
    const QString name = OpenUserSettings()->value(settings_keys::PresentationScreen).toString();
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name) {
            return screen;
        }
    }
    // The remembered screen may no longer be connected; the main window's screen is used then.
    return form.screen();
}

void OpenPresentation(MainWindow& form, QScreen* screen) {
    if (form.Presentation) {
        form.Presentation->close();
    }
    auto* view = new PresentationView(form, form.ShownLayers());
    form.Presentation = view;
    if (screen != nullptr) {
        // Stored on each opening with a screen, so falling back to the window's screen replaces
        // the remembered name as well.
        OpenUserSettings()->setValue(settings_keys::PresentationScreen, screen->name());
    }
    view->OpenOn(screen);
}

}  // namespace

void InstallPresentation(MainWindow& form) {
    BoardMenu& menu = *form.ContextMenu;
    menu.AddAction(StartRoutingEntryText(), QKeySequence(Qt::Key_F5),
                   BoardMenu::DuringRun::Disabled, [&form] { form.StartRouting(); });
    menu.AddAction(PresentationEntryText(), QKeySequence(Qt::Key_F11),
                   BoardMenu::DuringRun::Enabled,
                   [&form] { OpenPresentation(form, RememberedScreen(form)); });
    const QList<QScreen*> screens = QGuiApplication::screens();
    // Index 0 gets no entry of its own, and k = 1 is shown as screen 2. The list is read once, at
    // installation, so a screen connected later adds no entry.
    for (int k = 1; k < screens.size(); ++k) {
        QScreen* screen = screens[k];
        menu.AddAction(PresentationOnScreenText(k + 1), QKeySequence(),
                       BoardMenu::DuringRun::Enabled,
                       [&form, screen] { OpenPresentation(form, screen); });
    }
}

}  // namespace wt
