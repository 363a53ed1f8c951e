/*
 * Shows the board full screen above a strip of text and passes pointer, clicks and keys back to
 * the board it was given. Painting takes a fresh scene, fits it to the window and draws it;
 * BoardPixel runs the same layout backwards to turn a window point into a layer pixel. The strip
 * also carries questions and message boxes, held in question_, typed_ and boxText_, and an open
 * box takes the keys before a question does. InstallPresentation makes the menu entries that open
 * the view.
 */
#include "app/presentation_view.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include "app/board_keyboard.h"
#include "app/board_menu.h"
#include "app/exercise_view.h"
#include "app/shortcut_keys.h"
#include "app/shown_board.h"
#include "app/user_settings.h"
#include "app/workbench.h"
#include "board_view/board_painter.h"
#include "drawing/colors.h"
#include "editor/placement.h"
#include "routing_run/routing_choice_texts.h"
#include "routing_run/run_show.h"
#include "toolkit/image_layer.h"
#include "toolkit/user_dialogs.h"

namespace wt {

namespace {

// How often the view looks whether the board changed: about one frame at 60 Hz.

}  // namespace

// Empty facts are left out before joining, so no dash stands without text beside it. A paused run
// with a name and a choice but no connection gives "name — choice — пауза".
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

// Counts distinct pairs, not records, since one pair may be routed more than once. If the Route
// records hold (0,1), (2,3), (0,1), (4,5), a position on (2,3) gives "3 — 4, соединение 2 из 3":
// nodes are stored from 0 and shown from 1.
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

// The strip takes an eighth of the height, at least 48 pixels, and the board is fitted into the
// rest. A 1920 by 1080 window gives a strip of 135 at y 945 and a room of 1920 by 945. In a window
// lower than 48 pixels the board's room is held at zero height instead of going negative.
PresentationLayout LayOutPresentation(QSize size, int boardWidth, int boardHeight) {
    PresentationLayout layout;
    const int stripHeight = std::max(48, size.height() / 8);
    layout.strip = QRect(0, size.height() - stripHeight, size.width(), stripHeight);
    layout.board = FitBoard(boardWidth, boardHeight,
                            QRectF(0, 0, size.width(), std::max(0, size.height() - stripHeight)));
    const QSizeF extent = BoardExtent(boardWidth, boardHeight, layout.board.pitch);
    // toAlignedRect rounds outwards, so the area may reach a fraction of a pixel past the board;
    // BoardPixel clamps for that.
    layout.boardArea = QRectF(layout.board.origin, extent).toAlignedRect();
    return layout;
}

// Gives each layer half the width, under a label and above the same strip as the single layout. At
// 1920 by 1080 the label is 45 high, and each board is fitted into 960 by 900 starting at y 45.
// Returns nothing when there is no room, and the caller then falls back to one board.
std::optional<std::array<BoardPlace, 2>> LayOutSideBySide(QSize size, int boardWidth,
                                                          int boardHeight) {
    const PresentationLayout one = LayOutPresentation(size, boardWidth, boardHeight);
    const int labelHeight = std::max(24, one.strip.height() / 3);
    const int half = size.width() / 2;
    const int room = one.strip.top() - labelHeight;
    if (half < 1 || room < 1) {
        return std::nullopt;
    }
    std::array<BoardPlace, 2> places;
    for (int k = 0; k < 2; ++k) {
        BoardPlace& place = places[static_cast<size_t>(k)];
        place.layer = k + 1;
        place.board = FitBoard(boardWidth, boardHeight, QRectF(k * half, labelHeight, half, room));
        // Two boards drawn too small to read are given up for one larger board.
        if (place.board.scale < SideBySideLeastScale) {
            return std::nullopt;
        }
        const QSizeF extent = BoardExtent(boardWidth, boardHeight, place.board.pitch);
        place.boardArea = QRectF(place.board.origin, extent).toAlignedRect();
        place.label = QRect(place.boardArea.left(), place.boardArea.top() - labelHeight,
                            place.boardArea.width(), labelHeight);
    }
    return places;
}

QString LayerLabelText(int layer) {
    return QCoreApplication::translate("PresentationView", "Слой %1").arg(layer);
}

// Tries sizes from two fifths of the strip's height downwards and takes the first that fits. At
// each size one line is tried before wrapping, so a larger wrapped text is preferred to a smaller
// single line. A strip 135 high starts at 54 pixels.
StripType FitStripText(const QString& text, QSize strip, const QFont& font) {
    // A little room at either end, and between the lines and the strip's edges.
    const int width = std::max(1, strip.width() - strip.height() / 2);
    const int height = std::max(1, strip.height() - 4);
    QFont sized = font;
    for (int pixels = std::max(8, strip.height() * 2 / 5); pixels > 1; --pixels) {
        sized.setPixelSize(pixels);
        const QFontMetrics metrics(sized);
        if (metrics.horizontalAdvance(text) <= width && metrics.height() <= height) {
            return {pixels, false};
        }
        // The rectangle's great height leaves the wrapped text free to grow, so the height
        // measured is what the text needs. The width is checked as well because a single long word
        // cannot be wrapped.
        const QRect wrapped =
            metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text);
        // The last test holds the text to two lines, with one pixel of slack.
        if (wrapped.width() <= width && wrapped.height() <= height &&
            wrapped.height() <= 2 * metrics.lineSpacing() + 1) {
            return {pixels, true};
        }
    }
    return {1, true};
}

// The wrap flag must be the one FitStripText decided on, or the text would be painted in another
// shape than the one measured.
int StripTextFlags(const StripType& type) {
    return Qt::AlignCenter | (type.wrapped ? Qt::TextWordWrap : 0);
}

QString PresentationOnScreenText(int screenNumber) {
    return QCoreApplication::translate("PresentationView", "Во весь экран на экране %1")
        .arg(screenNumber);
}

// Has no parent widget, so it is a top-level window that deletes itself on closing; holders need a
// QPointer. The bench, board, menu and owner are kept by reference and must outlive it. Mouse
// tracking makes moves arrive with no button held, which the pointer's marker needs.
PresentationView::PresentationView(Workbench& bench, ShownBoard& board, BoardMenu& menu,
                                   QWidget& owner, ExerciseView* exercises)
    : QWidget(nullptr, Qt::Window),
      bench_(bench),
      board_(board),
      menu_(menu),
      owner_(owner),
      exercises_(exercises) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(owner.windowTitle());
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(BoardAccessibleName());
    FollowChanges();
}

// The geometry is set before showFullScreen so that the window goes full screen on the chosen
// screen. A null screen leaves the placing to the window system.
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

PresentationLayout PresentationView::Layout() const {
    const BoardScene scene = board_.Scene();
    return LayOutPresentation(size(), scene.width, scene.height);
}

// The same rule as the strip's in LayOutPresentation, without building a scene; the two must
// change together.
int PresentationView::StripHeight() const {
    return std::max(48, height() / 8);
}

std::vector<BoardPlace> PresentationView::Boards() const {
    return BoardsFor(board_.Scene());
}

// Returns two places for a two-layer board with room for them, otherwise one, and never an empty
// list. ShownPlace relies on that when it falls back to the front, and paintEvent tells the two
// cases apart by the count.
std::vector<BoardPlace> PresentationView::BoardsFor(const BoardScene& scene) const {
    if (bench_.Board().Layers == 2) {
        if (const auto sides = LayOutSideBySide(size(), scene.width, scene.height)) {
            return {sides->begin(), sides->end()};
        }
    }
    const PresentationLayout layout = LayOutPresentation(size(), scene.width, scene.height);
    BoardPlace place;
    place.board = layout.board;
    place.boardArea = layout.boardArea;
    return {place};
}

namespace {

// The board of the layer shown among the view's boards.
BoardPlace ShownPlace(const std::vector<BoardPlace>& boards, int shownLayer) {
    for (const BoardPlace& place : boards) {
        if (place.layer == shownLayer) {
            return place;
        }
    }
    return boards.front();
}

}  // namespace

qreal PresentationView::Scale() const {
    return ShownPlace(Boards(), bench_.ShownLayer()).board.scale;
}

QRect PresentationView::BoardArea() const {
    return ShownPlace(Boards(), bench_.ShownLayer()).boardArea;
}

QFont PresentationView::StripFont() const {
    return font();
}

StripType PresentationView::StripTypeNow() const {
    const QRect strip = Layout().strip;
    return FitStripText(Strip(), strip.size(), StripFont());
}

QString PresentationView::Strip() const {
    StripFacts facts;
    facts.boardName = bench_.FileTie.FileName();
    facts.choice = ChoiceTitle(bench_.Choice());
    if (const RunShow* show = bench_.Show()) {
        facts.running = true;
        facts.paused = show->Paused();
        // A failure takes the place of the connection. With neither a failure nor a player the
        // field stays empty and StripText leaves it out.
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

// With a message sink set the text goes through the dialogs. Otherwise it is kept here and painted
// over the strip, and `closed` waits until a key closes the box or closeEvent hands it on.
void PresentationView::OpenBox(const QString& text, std::function<void()> closed) {
    if (bench_.Dialogs().MessageSinkSet()) {
        bench_.Dialogs().OpenMessage(text, std::nullopt, this, std::move(closed));
        return;
    }
    boxText_ = text;
    boxClosed_ = std::move(closed);
    update();
}

QRect PresentationView::BoxArea() const {
    return Layout().strip;
}

// Every signal here only asks for a repaint, and Qt merges several update() calls into one paint.
// The view is the context object of the connections, so they end when it is destroyed.
void PresentationView::FollowChanges() {
    const auto repaint = [this] { update(); };
    for (const ImageLayer* layer : board_.ShownLayers()) {
        connect(layer, &ImageLayer::Changed, this, repaint);
    }
    if (exercises_ != nullptr) {
        connect(&exercises_->Overlay(), &ExerciseOverlay::MarksChanged, this, repaint);
    }
    // The strip: the board's file, the method and order, the run and its pause. The connection
    // shown moves with the layers' pictures.
    const Workbench& bench = bench_;
    for (const auto changed :
         {&Workbench::BoardChanged, &Workbench::ChoiceChanged, &Workbench::FileChanged}) {
        connect(&bench, changed, this, repaint);
    }
    connect(&bench, &Workbench::RunningChanged, this, repaint);
    connect(&bench, &Workbench::PausedChanged, this, repaint);
    // The layer shown: its costs, its traces at full colour and the other's faint.
    connect(&bench, &Workbench::ShownLayerChanged, this, repaint);
}

// Later parts cover earlier ones: the board, the strip's text, a question over the strip, and last
// a message box over both.
void PresentationView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(PaperColour));
    const BoardScene scene = board_.Scene();
    const PresentationLayout layout = LayOutPresentation(size(), scene.width, scene.height);
    const std::vector<BoardPlace> boards = BoardsFor(scene);
    if (boards.size() == 1) {
        PaintBoard(painter, scene, layout.board);
    } else {
        // One scene of both layers is built and then narrowed for each board, so the two boards
        // show the same moment.
        const BoardScene both = board_.SceneOfBothLayers();
        for (const BoardPlace& place : boards) {
            PaintBoard(painter, SceneOfLayer(both, bench_.Board(), place.layer), place.board);
            QFont labelFont = StripFont();
            labelFont.setPixelSize(std::max(8, place.label.height() * 2 / 3));
            labelFont.setBold(place.layer == bench_.ShownLayer());
            painter.setFont(labelFont);
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(place.label, Qt::AlignCenter, LayerLabelText(place.layer));
        }
    }

    const QString text = Strip();
    const StripType type = FitStripText(text, layout.strip.size(), StripFont());
    QFont font = StripFont();
    font.setPixelSize(type.pixelSize);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(layout.strip, StripTextFlags(type), text);

    if (question_) {
        QRect room = layout.strip;
        if (question_->yesNo) {
            // The question ends just left of the two answer boxes. In a strip of 1920 by 135 it
            // covers x 0 to 1379, "Да" 1380 to 1649 and "Нет" 1650 to 1919.
            room.setRight(YesArea().left() - 1);
            for (const auto& [area, text] :
                 {std::pair(YesArea(), QCoreApplication::translate("PresentationView", "Да (Y)")),
                  std::pair(NoArea(),
                            QCoreApplication::translate("PresentationView", "Нет (N)"))}) {
                PaintBox(painter, area, text, font);
            }
        }
        PaintBox(painter, room, QuestionText(), font);
    }
    if (!boxText_.isEmpty()) {
        PaintBox(painter, layout.strip, boxText_, font);
    }
}

void PresentationView::PaintBox(QPainter& painter, const QRect& box, const QString& text,
                                const QFont& font) {
    // Framed, its text in the strip's type.
    painter.fillRect(box, palette().color(QPalette::Window));
    const int frame = std::max(2, Layout().strip.height() / 24);
    QPen pen(palette().color(QPalette::Highlight));
    pen.setWidth(frame);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the outline, so the rectangle is drawn inwards by half the frame to
    // keep the stroke inside the box. With a strip 135 high the frame is 5, and insets of 2 and 3
    // make it fill the outermost 5 pixels.
    painter.drawRect(box.adjusted(frame / 2, frame / 2, -(frame + 1) / 2, -(frame + 1) / 2));
    const QRect room = box.adjusted(frame, frame, -frame, -frame);
    const StripType type = FitStripText(text, room.size(), StripFont());
    QFont sized = font;
    sized.setPixelSize(type.pixelSize);
    painter.setFont(sized);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(room, StripTextFlags(type), text);
}

// What was typed for an earlier question is dropped, so its digits cannot become part of this
// answer.
void PresentationView::AskQuestion(Question question) {
    question_ = std::move(question);
    typed_.clear();
    update();
}

void PresentationView::ClearQuestion() {
    question_.reset();
    typed_.clear();
    update();
}

// The second line joins the hint and the typing prompt, where "_" stands until something is typed.
// With no hint and "12" typed it reads "Число и Enter: 12".
QString PresentationView::QuestionText() const {
    if (!question_) {
        return {};
    }
    QString keys = question_->hint;
    if (question_->number) {
        keys = (keys.isEmpty() ? QString() : keys + QLatin1Char(' ')) +
               QCoreApplication::translate("PresentationView", "Число и Enter: %1")
                   .arg(typed_.isEmpty() ? QStringLiteral("_") : typed_);
    }
    return keys.isEmpty() ? question_->text : question_->text + QLatin1Char('\n') + keys;
}

QRect PresentationView::YesArea() const {
    const QRect strip = Layout().strip;
    const int side = strip.height() * 2;
    // Each answer box is twice as wide as the strip is high. QRect::right() is the last pixel
    // inside, hence the + 1.
    return QRect(strip.right() + 1 - 2 * side, strip.top(), side, strip.height());
}

QRect PresentationView::NoArea() const {
    return YesArea().translated(YesArea().width(), 0);
}

// Undoes the board's placing: with an origin of (500, 100) and a scale of 2, the point (700, 300)
// is layer pixel (100, 100). Side by side, either board gives the same pixels, and which board was
// hit is not reported. The scale test keeps out a division by zero.
std::optional<QPoint> PresentationView::BoardPixel(QPointF at) const {
    for (const BoardPlace& place : Boards()) {
        if (place.boardArea.contains(at.toPoint()) && place.board.scale > 0) {
            const QPointF pixel = (at - place.board.origin) / place.board.scale;
            return QPoint(std::clamp(qFloor(pixel.x()), 0, LayerSide - 1),
                          std::clamp(qFloor(pixel.y()), 0, LayerSide - 1));
        }
    }
    return std::nullopt;
}

void PresentationView::mouseMoveEvent(QMouseEvent* event) {
    // During a run the board takes no edit: the window hides its marker layer then.
    if (bench_.Running()) {
        return;
    }
    if (const std::optional<QPoint> pixel = BoardPixel(event->position())) {
        bench_.Dialogs().RunGuarded([&] { board_.PointerAt(pixel->x(), pixel->y()); });
    }
}

void PresentationView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        menu_.Menu().popup(event->globalPosition().toPoint());
        return;
    }
    // The answer boxes are tested before the board and before the run's check, so a question can
    // be answered by mouse during a run.
    if (event->button() == Qt::LeftButton && question_ && question_->yesNo &&
        question_->answeredYesNo) {
        const QPoint at = event->position().toPoint();
        if (YesArea().contains(at) || NoArea().contains(at)) {
            const bool yes = YesArea().contains(at);
            bench_.Dialogs().RunGuarded(
                [answered = question_->answeredYesNo, yes] { answered(yes); });
            return;
        }
    }
    const std::optional<QPoint> pixel = BoardPixel(event->position());
    if (event->button() != Qt::LeftButton || !pixel) {
        return;
    }
    if (bench_.Running()) {
        // A click names a crossing only as the answer to a trace question.
        if (exercises_ != nullptr) {
            bench_.Dialogs().RunGuarded([&] {
                exercises_->AnswerCrossing(SnapToCell(pixel->x(), pixel->y(), board_.CellPitch(),
                                                      bench_.Board().Width, bench_.Board().Height));
            });
        }
        return;
    }
    // No position goes with the click; it acts where the last mouseMoveEvent put the pointer.
    bench_.Dialogs().RunGuarded([&] { board_.ClickedAtPointer(); });
}

// The order of the tests decides who gets a key: an open box, a question, the view's own closing
// and starting keys, the board, then Qt. The keypad flag is dropped so that keypad digits and
// Enter count as unmodified, while the board gets the modifiers as they came.
void PresentationView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (!boxText_.isEmpty()) {
        // The box holds the keys as a box of the window does; these close it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space ||
            key == Qt::Key_Escape) {
            // The text and the callback are both emptied before the call, so a callback that opens
            // another box does not have it wiped afterwards.
            boxText_.clear();
            update();
            if (std::function<void()> closed = std::exchange(boxClosed_, nullptr)) {
                bench_.Dialogs().RunGuarded(closed);
            }
        }
        return;
    }
    // AnswerKey returns false for keys it has no use for, so F11, for one, still closes the view
    // while a question stands.
    if (question_ && mods == Qt::NoModifier && AnswerKey(event)) {
        return;
    }
    // During a run Escape is not taken here and goes on to the board's keys; F11 closes the view
    // in either case.
    if (mods == Qt::NoModifier &&
        (key == Qt::Key_F11 || (key == Qt::Key_Escape && !bench_.Running()))) {
        close();
        return;
    }
    if (mods == Qt::NoModifier && key == Qt::Key_F5) {
        bench_.Dialogs().RunGuarded([this] { bench_.AskForRun(); });
        return;
    }
    if (board_.KeyPressed(key, event->modifiers())) {
        return;
    }
    QWidget::keyPressEvent(event);
}

// Qt sends ShortcutOverride before it matches shortcuts. Accepting it makes these keys arrive in
// keyPressEvent, where they close the box, instead of setting off a shortcut.
bool PresentationView::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && !boxText_.isEmpty()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space ||
            key == Qt::Key_Escape) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

// Returns whether the key was used up. The typed text is compared besides the key code, so the
// answers work on a Cyrillic layout too.
bool PresentationView::AnswerKey(QKeyEvent* event) {
    const int key = event->key();
    const QString text = event->text().toLower();
    if (question_->yesNo && question_->answeredYesNo) {
        // Y or the Cyrillic D of "Да", N or the Cyrillic N of "Нет".
        const bool yes = key == Qt::Key_Y || text == QString(QChar(0x0434));
        const bool no = key == Qt::Key_N || text == QString(QChar(0x043D));
        if (yes || no) {
            bench_.Dialogs().RunGuarded(
                [answered = question_->answeredYesNo, yes] { answered(yes); });
            return true;
        }
    }
    if (question_->number && question_->answeredNumber) {
        if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key == Qt::Key_Minus && typed_.isEmpty())) {
            // At most four characters, the minus included, so the range is -999 to 9999. A further
            // digit is still used up, so it does not reach the board's keys.
            if (typed_.size() < 4) {
                typed_ += event->text();
                update();
            }
            return true;
        }
        if (key == Qt::Key_Backspace) {
            typed_.chop(1);
            update();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            bool whole = false;
            const int number = typed_.toInt(&whole);
            // Empty text or a lone "-" is not a number: Enter is used up and the question stays
            // open.
            if (whole) {
                bench_.Dialogs().RunGuarded(
                    [answered = question_->answeredNumber, number] { answered(number); });
            }
            return true;
        }
    }
    return false;
}

// An open box moves to the owner window together with its callback, so whoever waits for it to be
// closed is still told after this view is gone.
void PresentationView::closeEvent(QCloseEvent* event) {
    if (!boxText_.isEmpty()) {
        // The box goes on in the window.
        bench_.Dialogs().OpenMessage(std::exchange(boxText_, QString()), std::nullopt, &owner_,
                                     std::exchange(boxClosed_, nullptr));
    }
    QWidget::closeEvent(event);
}

namespace {

// Looks the stored name up among the screens connected now. When none matches, the owner's own
// screen is used.
QScreen* RememberedScreen(const QWidget& owner) {
    const QString name = StoredPresentationScreen();
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name) {
            return screen;
        }
    }
    return owner.screen();
}

}  // namespace

// The menu entries keep references to all these objects, `presentation` included, so they must
// live as long as the entries can be chosen.
void InstallPresentation(Workbench& bench, ShownBoard& board, BoardMenu& menu, QWidget& owner,
                         ExerciseView* exercises, QPointer<PresentationView>& presentation) {
    const auto open = [&bench, &board, &menu, &owner, exercises, &presentation](QScreen* screen) {
        // An older view is closed first, which lets its closeEvent hand over an open box. The
        // pointer is then set to the new view, so at most one is tracked.
        if (presentation) {
            presentation->close();
        }
        presentation = new PresentationView(bench, board, menu, owner, exercises);
        if (screen != nullptr) {
            StorePresentationScreen(screen->name());
        }
        presentation->OpenOn(screen);
    };
    menu.AddAction(StartRoutingEntryText(), KeySequence(StartRoutingKeys),
                   BoardMenu::DuringRun::Disabled, [&bench] { bench.AskForRun(); });
    menu.AddAction(PresentationEntryText(), KeySequence(PresentationKeys),
                   BoardMenu::DuringRun::Enabled,
                   [open, &owner] { open(RememberedScreen(owner)); });
    // Index 0 gets no entry of its own; index 1 is shown as "экране 2". Each entry copies `open`,
    // since the local lambda ends with this function.
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (int k = 1; k < screens.size(); ++k) {
        QScreen* screen = screens[k];
        menu.AddAction(PresentationOnScreenText(k + 1), QKeySequence(),
                       BoardMenu::DuringRun::Enabled, [open, screen] { open(screen); });
    }
}

}  // namespace wt
