/*
 * Puts the questions of an exercise to the user during a run and passes each answer back to
 * whoever asked. Ask keeps the question in open_ and the callback in answered_, then shows it in
 * the panel or, when the presentation view is up, in that view, with marks on an overlay above the
 * board. Buttons, a typed number, a click on the overlay and the arrow keys all end in Answer,
 * which calls the callback once. After that Graded shows the verdict and closes the question;
 * Withdraw and the end of a run close it with the callback uncalled. An event filter on the
 * application is in place only while an answer is awaited.
 */
#include "app/exercise_view.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/board_menu.h"
#include "app/presentation_view.h"
#include "app/shown_board.h"
#include "app/user_settings.h"
#include "app/workbench.h"
#include "board_view/board_view.h"
#include "core/grid_search.h"
#include "editor/placement.h"
#include "toolkit/user_dialogs.h"

namespace wt {

namespace {

// Blue belongs to what is being asked, the framed crossing and the rings of the nodes; green marks
// the right crossing after a wrong answer.
const QColor FrameColor(0, 90, 200);
const QColor MarkColor(0, 150, 40);
const QString RightNoteStyle = QStringLiteral("color: #007a1f;");
const QString WrongNoteStyle = QStringLiteral("color: #b00020;");

// The box is an odd number of pixels wide, so that the crossing's pixel is its exact middle. A
// pitch of 20 gives half = 8 and a box of 17 pixels; a pitch of 10 would give 4, so the lower
// bound of 5 applies and the box is 11 pixels.
QRect CrossingBox(GridPoint crossing, int cellPitch) {
    const int half = std::max(5, cellPitch * 2 / 5);
    const QPoint centre(CellToPixel(crossing.x, cellPitch), CellToPixel(crossing.y, cellPitch));
    return QRect(centre - QPoint(half, half), QSize(2 * half + 1, 2 * half + 1));
}

// The neighbour an arrow key points to.
std::optional<GridPoint> NeighbourOfKey(GridPoint from, int key) {
    // The result may lie off the board: left from x = 1 gives x = 0. The caller has to check it
    // before using it as an answer.
    switch (key) {
        case Qt::Key_Left:
            return GridPoint{from.x - 1, from.y};
        case Qt::Key_Right:
            return GridPoint{from.x + 1, from.y};
        case Qt::Key_Up:
            return GridPoint{from.x, from.y - 1};
        case Qt::Key_Down:
            return GridPoint{from.x, from.y + 1};
        default:
            return std::nullopt;
    }
}

}  // namespace

QString ExerciseMenuText() {
    return QCoreApplication::translate("ExerciseView", "Проверь себя");
}

QString ExerciseTraceHint() {
    return QCoreApplication::translate("ExerciseView",
                                       "Щёлкните по клетке, куда она пойдёт, или нажмите стрелку.");
}

QString ExerciseHintText(const ExerciseQuestion& question) {
    const QString crossing =
        QStringLiteral("(%1, %2)").arg(question.crossing.x).arg(question.crossing.y);
    switch (question.kind) {
        case ExerciseQuestion::Kind::RingNumber:
            // Layer 0 stands for a question that names no layer; the text then leaves the layer
            // out.
            if (question.layer != 0) {
                return QCoreApplication::translate("ExerciseView",
                                                   "Отмеченная клетка: %1, слой %2.")
                    .arg(crossing)
                    .arg(question.layer);
            }
            return QCoreApplication::translate("ExerciseView", "Отмеченная клетка: %1.")
                .arg(crossing);
        case ExerciseQuestion::Kind::TraceStep:
            if (question.layer != 0) {
                return QCoreApplication::translate(
                           "ExerciseView",
                           "Трасса стоит в клетке %1 на слое %2. %3 Щелчок по той же клетке — "
                           "переход на другой слой.")
                    .arg(crossing)
                    .arg(question.layer)
                    .arg(ExerciseTraceHint());
            }
            return QCoreApplication::translate("ExerciseView", "Трасса стоит в клетке %1. %2")
                .arg(crossing, ExerciseTraceHint());
        case ExerciseQuestion::Kind::Connects:
            // This kind has no crossing to point to, so its hint is empty and the panel hides the
            // label.
            break;
    }
    return {};
}

QString ExercisePanelTitle(int question) {
    return QCoreApplication::translate("ExerciseView", "%1 — вопрос %2")
        .arg(ExerciseMenuText())
        .arg(question);
}

// Starts hidden and transparent to the mouse, so that clicks reach the board beneath until
// TakeClicks sets a handler.
ExerciseOverlay::ExerciseOverlay(QWidget& parent, UserDialogs& dialogs)
    : QWidget(&parent), dialogs_(dialogs) {
    setObjectName(QStringLiteral("exerciseOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

// Replaces the frame, the mark and the layer but leaves the nodes alone; clearing the overlay
// takes both this and ShowNodes with an empty list.
void ExerciseOverlay::Show(std::optional<GridPoint> framed, std::optional<GridPoint> marked,
                           int cellPitch, int layer) {
    marks_.framed = framed;
    marks_.marked = marked;
    marks_.layer = layer;
    cellPitch_ = cellPitch;
    update();
    HideIfIdle();
    emit MarksChanged();
}

void ExerciseOverlay::ShowNodes(std::vector<std::pair<int, GridPoint>> nodes) {
    marks_.nodes = std::move(nodes);
    update();
    HideIfIdle();
    emit MarksChanged();
}

// An empty function gives the mouse back to the widgets beneath. The tests read the member, since
// the parameter has been moved from.
void ExerciseOverlay::TakeClicks(std::function<void(QPoint)> clicked) {
    clicked_ = std::move(clicked);
    setAttribute(Qt::WA_TransparentForMouseEvents, !clicked_);
    setCursor(clicked_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
    HideIfIdle();
}

// The overlay stays up while it has something to draw or a click to wait for: a trace question may
// have no marks at all and still needs it to receive the click. The comparison limits setVisible
// and raise to real changes, and raise puts the overlay above its siblings each time it appears.
void ExerciseOverlay::HideIfIdle() {
    const bool idle = marks_.Empty() && !clicked_;
    if (idle != isHidden()) {
        setVisible(!idle);
        if (!idle) {
            raise();
        }
    }
}

// Draws with any painter whose pixels match the given pitch. The painter's state is saved and
// restored, so the caller's pen, font and hints survive.
void DrawExerciseMarks(QPainter& painter, const ExerciseMarks& marks, int pitch) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const auto& [k, node] : marks.nodes) {
        const QPointF centre(CellToPixel(node.x, pitch), CellToPixel(node.y, pitch));
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QColor(0xF0, 0xF0, 0xF0));
        painter.drawEllipse(centre, 10, 10);
        painter.setPen(QPen(FrameColor, 3));
        painter.setBrush(Qt::NoBrush);
        // A ring of radius 13 with a pen 3 wide covers 11.5 to 14.5, which leaves a narrow gap
        // around the disc of radius 10. These sizes do not depend on the pitch, unlike the boxes
        // below.
        painter.drawEllipse(centre, 13, 13);
        QFont font = painter.font();
        font.setPixelSize(12);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // Nodes are counted from 0 in the code and from 1 on the board: k = 0 is drawn as 1.
        painter.drawText(QRectF(centre - QPointF(10, 10), QSizeF(20, 20)), Qt::AlignCenter,
                         QString::number(k + 1));
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    if (marks.framed) {
        painter.setPen(QPen(FrameColor, 2));
        painter.drawRect(CrossingBox(*marks.framed, pitch));
    }
    if (marks.marked) {
        painter.setPen(QPen(MarkColor, 3));
        // Two pixels larger on each side than the frame, so that both can be seen on the same
        // crossing.
        painter.drawRect(CrossingBox(*marks.marked, pitch).adjusted(-2, -2, 2, 2));
    }
    painter.restore();
}

void ExerciseOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawExerciseMarks(painter, marks_, cellPitch_);
}

void ExerciseOverlay::mousePressEvent(QMouseEvent* event) {
    if (clicked_ && event->button() == Qt::LeftButton) {
        // Called through a copy, because the handler may lead to Answer, which calls
        // TakeClicks(nullptr) and so empties clicked_ while the call is still under way.
        const std::function<void(QPoint)> clicked = clicked_;
        const QPoint at = event->position().toPoint();
        dialogs_.RunGuarded([&] { clicked(at); });
        return;
    }
    QWidget::mousePressEvent(event);
}

ExercisePanel::ExercisePanel(QWidget& owner, UserDialogs& dialogs)
    : QWidget(&owner, Qt::Tool), dialogs_(dialogs) {
    setObjectName(QStringLiteral("exercisePanel"));
    setWindowTitle(ExerciseMenuText());
    question_ = new QLabel(this);
    question_->setObjectName(QStringLiteral("exerciseQuestion"));
    question_->setWordWrap(true);
    QFont bold = question_->font();
    bold.setBold(true);
    question_->setFont(bold);
    yes_ = new QPushButton(QCoreApplication::translate("ExerciseView", "Да"), this);
    yes_->setObjectName(QStringLiteral("exerciseYes"));
    no_ = new QPushButton(QCoreApplication::translate("ExerciseView", "Нет"), this);
    no_->setObjectName(QStringLiteral("exerciseNo"));
    number_ = new QLineEdit(this);
    number_->setObjectName(QStringLiteral("exerciseNumber"));
    // The validator holds back Enter on unfinished input, but the answer button does not ask it,
    // so SubmitNumber checks the text itself.
    number_->setValidator(new QIntValidator(-999, 9999, number_));
    number_->setAccessibleName(
        QCoreApplication::translate("ExerciseView", "Число в отмеченной клетке"));
    answer_ = new QPushButton(QCoreApplication::translate("ExerciseView", "Ответить"), this);
    answer_->setObjectName(QStringLiteral("exerciseAnswer"));
    hint_ = new QLabel(this);
    hint_->setObjectName(QStringLiteral("exerciseHint"));
    hint_->setWordWrap(true);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("exerciseNote"));
    note_->setWordWrap(true);
    score_ = new QLabel(this);
    score_->setObjectName(QStringLiteral("exerciseScore"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(yes_);
    buttons->addWidget(no_);
    buttons->addWidget(number_);
    buttons->addWidget(answer_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(question_);
    layout->addLayout(buttons);
    layout->addWidget(hint_);
    layout->addWidget(note_);
    layout->addWidget(score_);
    setFixedWidth(340);

    connect(yes_, &QPushButton::clicked, this, [this] {
        // The handlers are set after construction, by the view, so each is tested when the button
        // is pressed.
        if (OnYesNo) {
            dialogs_.RunGuarded([this] { OnYesNo(true); });
        }
    });
    connect(no_, &QPushButton::clicked, this, [this] {
        if (OnYesNo) {
            dialogs_.RunGuarded([this] { OnYesNo(false); });
        }
    });
    connect(answer_, &QPushButton::clicked, this, [this] { SubmitNumber(); });
    connect(number_, &QLineEdit::returnPressed, this, [this] { SubmitNumber(); });
    ClearQuestion();
}

// Shared by Enter and the answer button. An empty field or a lone "-" does not convert: nothing is
// answered, and the focus returns to the field for another try.
void ExercisePanel::SubmitNumber() {
    bool whole = false;
    const int number = number_->text().trimmed().toInt(&whole);
    if (!whole || !OnNumber) {
        number_->setFocus();
        return;
    }
    dialogs_.RunGuarded([this, number] { OnNumber(number); });
}

void ExercisePanel::ShowQuestion(const ExerciseQuestion& question) {
    using Kind = ExerciseQuestion::Kind;
    question_->setText(question.text);
    // Each kind shows only its own controls. A trace question shows neither buttons nor field, as
    // it is answered on the board or with the arrows.
    yes_->setVisible(question.kind == Kind::Connects);
    no_->setVisible(question.kind == Kind::Connects);
    number_->setVisible(question.kind == Kind::RingNumber);
    answer_->setVisible(question.kind == Kind::RingNumber);
    // Where on the board the question is, also for a view that shows no frame.
    hint_->setText(ExerciseHintText(question));
    hint_->setVisible(question.kind != Kind::Connects);
    // The last answer's note is not this question's: it goes; the score stays.
    note_->clear();
    note_->setStyleSheet(QString());
    number_->clear();
    if (question.kind == Kind::RingNumber) {
        // With the focus here the number can be typed at once, without a click.
        number_->setFocus();
    } else if (question.kind == Kind::Connects) {
        yes_->setFocus();
    }
}

void ExercisePanel::ShowGrade(const ExerciseGrade& grade) {
    note_->setStyleSheet(grade.Counted() ? RightNoteStyle : WrongNoteStyle);
    note_->setText(grade.text);
}

void ExercisePanel::ShowScore(AnswerCount count) {
    score_->setText(AnswerScoreText(count));
}

// Leaves the note and the score alone, so that the grade of the last answer can still be read with
// no question open.
void ExercisePanel::ClearQuestion() {
    question_->clear();
    // The list needs its type spelled out, since the controls are pointers to different classes.
    for (QWidget* control : std::initializer_list<QWidget*>{yes_, no_, number_, answer_, hint_}) {
        control->hide();
    }
}

// While a question awaits its answer, the view's filter on the application takes a plain Escape
// first; this serves the panel at other times, such as after the answer.
void ExercisePanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && OnEscape) {
        dialogs_.RunGuarded(OnEscape);
        return;
    }
    QWidget::keyPressEvent(event);
}

// The board layer must have a parent widget: the overlay is made its sibling, in the same
// coordinates. The view, the overlay and the panel are all deleted by their Qt parents.
ExerciseView::ExerciseView(Workbench& bench, const ShownBoard& board, QWidget& owner,
                           QWidget& boardLayer, const QPointer<PresentationView>& presentation)
    : QObject(&owner),
      bench_(bench),
      board_(board),
      owner_(owner),
      presentation_(presentation),
      boardLayer_(boardLayer),
      overlay_(new ExerciseOverlay(*boardLayer.parentWidget(), bench.Dialogs())),
      panel_(new ExercisePanel(owner, bench.Dialogs())) {
    // The presentation view answers through these same functions, so the check of the open
    // question and its kind holds for both places. An answer of the wrong kind is dropped.
    panel_->OnYesNo = [this](bool yes) {
        if (open_ && open_->kind == ExerciseQuestion::Kind::Connects) {
            Answer(ExerciseAnswer{.yes = yes});
        }
    };
    panel_->OnNumber = [this](int number) {
        if (open_ && open_->kind == ExerciseQuestion::Kind::RingNumber) {
            Answer(ExerciseAnswer{.number = number});
        }
    };
    panel_->OnEscape = [this] {
        if (RunShow* show = bench_.Show()) {
            show->Abort();
        }
    };
    connect(&bench, &Workbench::RunningChanged, this,
            [this](bool running) { RunningChanged(running); });
}

// Asked of the shown board each time and not kept, so marks and clicks follow a change of pitch.
int ExerciseView::Pitch() const {
    return board_.CellPitch();
}

void ExerciseView::RunningChanged(bool running) {
    if (running) {
        // Ask increments before it writes the title, so the first question of each run is number
        // 1.
        asked_ = 0;
        panel_->ShowGrade(ExerciseGrade{});
        panel_->ShowScore({});
        return;
    }
    // The run is over: a question still open is closed and its callback dropped without being
    // called. The overlay is cleared in all its parts, otherwise it would stay over the board and
    // go on taking clicks.
    open_.reset();
    answered_ = nullptr;
    if (presentation_) {
        presentation_->ClearQuestion();
    }
    panel_->ClearQuestion();
    panel_->hide();
    overlay_->TakeClicks(nullptr);
    overlay_->ShowNodes({});
    overlay_->Show(std::nullopt, std::nullopt, Pitch());
    qApp->removeEventFilter(this);
}

std::vector<std::pair<int, GridPoint>> ExerciseView::NodesOf(
    const ExerciseQuestion& question) const {
    std::vector<std::pair<int, GridPoint>> nodes;
    for (const int k : {question.pair.first, question.pair.second}) {
        // The range is checked before the index is used, so a pair that names no nodes, such as
        // one with negative numbers, gives an empty list. Nodes not on the board are left out as
        // well.
        if (k >= 0 && k < MaxNodes && IsPlaced(bench_.Board().Nodes[static_cast<size_t>(k)])) {
            nodes.emplace_back(k, bench_.Board().Nodes[static_cast<size_t>(k)]);
        }
    }
    return nodes;
}

void ExerciseView::Ask(const ExerciseQuestion& question,
                       std::function<void(const ExerciseAnswer&)> answered) {
    // Set before anything is shown, because the handlers of the panel and the overlay look at
    // open_ to decide whether an answer counts.
    open_ = question;
    answered_ = std::move(answered);
    // The overlay takes the layer's place and size anew for each question, so that a pixel of the
    // overlay is the same pixel of the board for both marks and clicks.
    overlay_->setGeometry(boardLayer_.geometry());
    panel_->setWindowTitle(ExercisePanelTitle(++asked_));
    panel_->ShowQuestion(question);
    // Full screen, the view asks the question itself, over its strip.
    const bool overView = presentation_ && presentation_->isVisible();
    if (overView) {
        using Kind = ExerciseQuestion::Kind;
        PresentationView::Question asked;
        asked.text = question.text;
        asked.hint = ExerciseHintText(question);
        asked.yesNo = question.kind == Kind::Connects;
        asked.number = question.kind == Kind::RingNumber;
        // Goes through the panel's handler, even though the panel itself is hidden, to get the
        // same checks.
        asked.answeredYesNo = [this](bool yes) { panel_->OnYesNo(yes); };
        asked.answeredNumber = [this](int number) { panel_->OnNumber(number); };
        presentation_->AskQuestion(std::move(asked));
        panel_->hide();
    } else if (panel_->testAttribute(Qt::WA_WState_Created) &&
               panel_->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != overView) {
        // overView is false here, so this is a panel still carrying the stay-on-top flag. It is
        // hidden before the flag changes, and the block below then places and shows it again.
        panel_->hide();
    }
    panel_->setWindowFlag(Qt::WindowStaysOnTopHint, overView);
    if (!overView) {
        // Placed only when it comes up; a panel already open stays where the user has moved it.
        if (panel_->isHidden()) {
            panel_->adjustSize();
            // Clear of the whole window, its controls and board.
            KeepClearWhenShown(*panel_, owner_.frameGeometry());
            panel_->show();
        }
        panel_->raise();
        panel_->activateWindow();
    }
    using Kind = ExerciseQuestion::Kind;
    std::optional<GridPoint> framed;
    if (question.kind == Kind::RingNumber) {
        framed = question.crossing;
    }
    overlay_->ShowNodes(NodesOf(question));
    overlay_->Show(framed, std::nullopt, Pitch(), question.layer);
    // Only a trace question takes clicks on the board; for the other kinds the overlay lets the
    // mouse through. A click is snapped to a crossing before it counts as an answer.
    if (question.kind == Kind::TraceStep) {
        overlay_->TakeClicks([this](QPoint at) {
            AnswerCrossing(
                SnapToCell(at.x(), at.y(), Pitch(), bench_.Board().Width, bench_.Board().Height));
        });
    }
    // The board's keys answer a trace question, and Esc breaks the run off, wherever the focus
    // is among the program's windows.
    qApp->removeEventFilter(this);
    // Of several filters on one object, Qt calls the one installed last first, so the question
    // gets the keys ahead of filters set on the application earlier.
    qApp->installEventFilter(this);
    TellProtocol();
}

// The meeting point of clicks and arrow keys; it does nothing unless a trace question is open.
void ExerciseView::AnswerCrossing(GridPoint crossing) {
    if (open_ && open_->kind == ExerciseQuestion::Kind::TraceStep) {
        Answer(ExerciseAnswer{.crossing = crossing});
    }
}

// Takes one answer per question: the callback is moved out before it is called, so a second answer
// finds none and returns. The filter and the clicks are also switched off first, because the
// callback may ask the next question, and cleaning up after it would undo what Ask has just set.
// open_ stays set until Graded or another call closes or replaces it.
void ExerciseView::Answer(const ExerciseAnswer& answer) {
    if (!answered_) {
        return;
    }
    const std::function<void(const ExerciseAnswer&)> answered = std::move(answered_);
    // A moved-from std::function is not certain to be empty, so it is emptied explicitly.
    answered_ = nullptr;
    qApp->removeEventFilter(this);
    overlay_->TakeClicks(nullptr);
    answered(answer);
    // An answer to a question a step asked shows the step's unit at once.
    bench_.NoteShowMoved();
}

void ExerciseView::Graded(const ExerciseQuestion& question, const ExerciseGrade& grade) {
    open_.reset();
    if (presentation_) {
        presentation_->ClearQuestion();
    }
    panel_->ClearQuestion();
    overlay_->ShowNodes({});
    panel_->ShowGrade(grade);
    // The grade has changed the counts, so the protocol and the score label are brought up to
    // date.
    TellProtocol();
    // Nothing is left to point out after a right answer, and a yes-or-no question has no crossing
    // to mark.
    if (grade.verdict == ExerciseGrade::Verdict::Right ||
        question.kind == ExerciseQuestion::Kind::Connects) {
        overlay_->Show(std::nullopt, std::nullopt, Pitch());
        return;
    }
    // The right crossing marked for a moment.
    overlay_->Show(std::nullopt, grade.crossing, Pitch(), grade.layer);
    // Numbers the marks so that a timer clears only its own. If a second wrong answer comes before
    // the first timer fires, that timer holds 1 while marks_ is 2, and the newer mark stays its
    // full time. A question opened meanwhile keeps its frame too.
    const int mark = ++marks_;
    QTimer::singleShot(WrongAnswerHoldMs, this, [this, mark] {
        if (mark == marks_ && !open_) {
            overlay_->Show(std::nullopt, std::nullopt, Pitch());
        }
    });
}

// Closes the question without an answer or a grade. Unlike the end of a run, it leaves the panel
// itself open, with its last note and score.
void ExerciseView::Withdraw() {
    open_.reset();
    if (presentation_) {
        presentation_->ClearQuestion();
    }
    answered_ = nullptr;
    qApp->removeEventFilter(this);
    panel_->ClearQuestion();
    overlay_->TakeClicks(nullptr);
    overlay_->ShowNodes({});
    overlay_->Show(std::nullopt, std::nullopt, Pitch());
}

// Does nothing when there is no show or the show has no exercise. The counts are read from the
// exercise each time; the view keeps none of its own.
void ExerciseView::TellProtocol() {
    if (const RunShow* show = bench_.Show()) {
        if (const Exercise* exercise = show->CurrentExercise()) {
            bench_.Protocol.SetAnswers(exercise->PerConnection(), exercise->Total());
            panel_->ShowScore(exercise->Total());
        }
    }
}

bool ExerciseView::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (!open_ || (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)) {
        return QObject::eventFilter(watched, event);
    }
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    // A filter on the application also sees events for objects that are not widgets; those get no
    // window here and pass on untouched.
    auto* widget = qobject_cast<QWidget*>(watched);
    const QWidget* window = widget != nullptr ? widget->window() : nullptr;
    const bool ours =
        window == panel_ || window == &owner_ || (presentation_ && window == presentation_.data());
    // Keys with a modifier stay with the program's shortcuts, and an open modal dialog keeps its
    // own arrows and Escape.
    if (!ours || keyEvent->modifiers() != Qt::NoModifier ||
        QApplication::activeModalWidget() != nullptr) {
        return QObject::eventFilter(watched, event);
    }
    // Arrows count for a trace question alone: with the trace at (3, 4), Up answers (3, 3). In a
    // number question they stay with the text field.
    const std::optional<GridPoint> neighbour =
        open_->kind == ExerciseQuestion::Kind::TraceStep
            ? NeighbourOfKey(open_->crossing, keyEvent->key())
            : std::nullopt;
    const bool escape = keyEvent->key() == Qt::Key_Escape;
    if (!neighbour && !escape) {
        return QObject::eventFilter(watched, event);
    }
    if (type == QEvent::ShortcutOverride) {
        // Qt asks this way before it runs a shortcut. Accepting makes the key come back as an
        // ordinary KeyPress, which is answered below; otherwise a shortcut on the same key could
        // take it.
        event->accept();
        return true;
    }
    // An arrow pointing off the board names no crossing: it answers nothing, and does not step
    // the show either.
    if (keyEvent->isAutoRepeat() ||
        (neighbour && !IsOnBoard(*neighbour, bench_.Board().Width, bench_.Board().Height))) {
        // Repeats of a held key end here as well, so that holding an arrow does not answer the
        // questions that follow.
        return true;
    }
    if (escape) {
        bench_.Dialogs().RunGuarded([this] { panel_->OnEscape(); });
    } else {
        bench_.Dialogs().RunGuarded([this, at = *neighbour] { AnswerCrossing(at); });
    }
    return true;
}

ExerciseView* InstallExercises(Workbench& bench, const ShownBoard& board, BoardMenu& menu,
                               QWidget& owner, QWidget& boardLayer,
                               const QPointer<PresentationView>& presentation) {
    auto* view = new ExerciseView(bench, board, owner, boardLayer, presentation);
    // The stored choice is applied before the entry is made, so the entry starts with the right
    // check mark; each later change is stored at once.
    view->SetOn(StoredExerciseOn());
    menu.AddCheckable(ExerciseMenuText(), view->On(), BoardMenu::DuringRun::Disabled,
                      [view](bool on) {
                          view->SetOn(on);
                          StoreExerciseOn(on);
                      });
    return view;
}

}  // namespace wt
