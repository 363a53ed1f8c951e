// The board alone, full screen: drawn again at its size, placed on, routed and stepped in, and the
// window behind it writing the same pictures as without it.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QFontMetrics>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <QLineEdit>
#include <QPushButton>

#include "app/exercise_view.h"
#include "app/presentation_view.h"
#include "app/wave_view_actions.h"
#include "app/workbench.h"
#include "board_view/board_painter.h"
#include "drawing/colors.h"
#include "routing_run/run_player.h"
#include "routing_run/run_show.h"
#include "tests/support/window_fixture.h"

namespace wt::testing {
namespace {

class PresentationTest : public WindowFixture {
protected:
    void TearDown() override {
        SetPaceProbe({});
        if (form->Presentation) {
            delete form->Presentation.data();
        }
        WindowFixture::TearDown();
    }

    PresentationView& Open() {
        BoardMenuEntry(PresentationEntryText())->trigger();
        EXPECT_TRUE(form->Presentation);
        Activate(form->Presentation);
        return *form->Presentation;
    }
    static void Activate(QWidget* window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // The point of the view over a crossing of the board.
    QPoint Over(const PresentationView& view, GridPoint cell) const {
        const qreal pixel = view.Scale() * form->CellPitch();
        return view.BoardArea().topLeft() +
               QPoint(qRound(cell.x * pixel + 0.5), qRound(cell.y * pixel + 0.5));
    }
    void ClickInView(PresentationView& view, GridPoint cell) {
        const QPoint at = Over(view, cell);
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(view.mapToGlobal(at)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
        QTest::mouseClick(&view, Qt::LeftButton, {}, at);
    }
    int CountText(const QString& text) const {
        const std::vector<QString> texts = Texts(false);
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }
    QByteArray FileBytes(const QString& name) const {
        QFile file(WorkPath(QStringLiteral("Img/") + name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    }
};

TEST_F(PresentationTest, PlacesRoutesStepsAndLeavesWithTheWindowsPicturesAsWithoutIt) {
    BoardMenuEntry(ShowWaveText())->trigger();
    PresentationView& view = Open();
    EXPECT_TRUE(view.isFullScreen());
    EXPECT_EQ(QApplication::focusWidget(), &view);
    // The board fills the height less the strip.
    EXPECT_EQ(view.BoardArea().height(), view.height() - view.StripHeight());
    EXPECT_GT(view.Scale(), 1.0);

    // Nodes 1 and 2 by mouse, node 3 by keyboard, then Ctrl+Enter finishes.
    ClickInView(view, {1, 1});
    ClickInView(view, {3, 3});
    for (int k = 0; k < 2; ++k) {
        QTest::keyClick(&view, Qt::Key_Right);
    }
    QTest::keyClick(&view, Qt::Key_Up);
    QTest::keyClick(&view, Qt::Key_Up);
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(form->Board().Nodes[0], (GridPoint{1, 1}));
    EXPECT_EQ(form->Board().Nodes[1], (GridPoint{3, 3}));
    EXPECT_EQ(form->Board().Nodes[2], (GridPoint{3, 1}));
    QTest::keyClick(&view, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(form->Board().PlacementDone, 1);
    // The window behind follows: its table, its spin edits.
    EXPECT_EQ(Parts(*form).placeNodeEdit->Value(), form->PlaceIndex());
    Activate(form.get());
    Connect(1, 2);
    Connect(1, 3);
    Activate(&view);

    // F5 in the view; paused at the third pump, a step back and on, then on to the end.
    std::vector<QString> strips;
    int pumps = 0;
    int waits = 0;
    SetPaceProbe({[&] {
                      strips.push_back(view.Strip());
                      if (++pumps == 3) {
                          QTest::keyClick(&view, Qt::Key_Space);
                      }
                  },
                  [](int) {},
                  [&] {
                      strips.push_back(view.Strip());
                      const int key = ++waits == 1 ? Qt::Key_Left
                                      : waits == 2 ? Qt::Key_Right
                                                   : Qt::Key_Space;
                      QTest::keyClick(&view, static_cast<Qt::Key>(key));
                  }});
    QTest::keyClick(&view, Qt::Key_F5);
    EXPECT_TRUE(form->IsRouting());
    WaitForRunEnd(*form);
    SetPaceProbe({});
    EXPECT_EQ(waits, 3);
    EXPECT_EQ(CountText(RunFinishedMessage()), 1);
    ASSERT_GE(strips.size(), 3u);
    // Shortest first: 1-3 along the top row comes first.
    EXPECT_TRUE(strips[1].contains(QStringLiteral("1 — 3, соединение 1 из 2")))
        << strips[1].toStdString();
    EXPECT_TRUE(std::any_of(strips.begin(), strips.end(), [](const QString& strip) {
        return strip.endsWith(QStringLiteral(" — пауза"));
    }));
    const QByteArray start = FileBytes(QStringLiteral("Image_Start.bmp"));
    const QByteArray stop = FileBytes(QStringLiteral("Image_Stop.bmp"));

    // Esc leaves once the run is over.
    QTest::keyClick(&view, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(form->Presentation);

    // The same run without the view writes the same pictures.
    messages.clear();
    PressRoute();
    EXPECT_EQ(CountText(RunFinishedMessage()), 1);
    EXPECT_TRUE(FileBytes(QStringLiteral("Image_Start.bmp")) == start);
    EXPECT_TRUE(FileBytes(QStringLiteral("Image_Stop.bmp")) == stop);
}

// The view draws the board again at its size: a line of the grid is as many pixels wide as the
// scale, not one, and the picture follows the window's layers.
// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

// The view paints again when what it shows changes, and only then: the grid, the pointer's marker,
// what the strip tells (the method and order).
TEST_F(PresentationTest, PaintsAgainWhenWhatItShowsChangesAndOnlyThen) {
    PlaceNodes({{1, 1}, {3, 3}, {3, 1}});
    PresentationView& view = Open();
    PaintCounter counter(view);
    QTest::qWait(50);
    counter.paints = 0;
    QTest::qWait(100);
    EXPECT_EQ(counter.paints, 0) << "nothing changed";

    const auto paintedAfter = [&](const char* what, const std::function<void()>& change) {
        SCOPED_TRACE(what);
        counter.paints = 0;
        change();
        EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }, 1000));
    };
    paintedAfter("the board's size", [&] { Parts(*form).boardWidthEdit->SetValue(5); });
    paintedAfter("the pointer's marker", [&] {
        QMouseEvent move(QEvent::MouseMove, QPointF(Over(view, {2, 2})),
                         QPointF(view.mapToGlobal(Over(view, {2, 2}))), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
    });
    paintedAfter("the order of routing", [&] {
        RoutingChoice choice = form->Choice();
        choice.order = RoutingOrder::LongestFirst;
        form->Bench().SetChoice(choice);
    });
}

TEST_F(PresentationTest, DrawsTheBoardAgainAtItsScale) {
    PresentationView& view = Open();
    const qreal scale = view.Scale();
    ASSERT_GT(scale, 1.2);
    const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Down the middle of the top grid line (y = pitch) at column 2's crossing: its grey is about
    // `scale` pixels thick.
    const int pitch = form->CellPitch();
    const QPoint crossing = Over(view, {2, 1});
    int grey = 0;
    for (int dy = -10; dy <= 10; ++dy) {
        const QRgb pixel =
            PixelAt(shown, crossing.x() + qRound(pitch * scale / 2), crossing.y() + dy);
        grey += qRed(pixel) < 200 ? 1 : 0;
    }
    EXPECT_GE(grey, 1);
    EXPECT_LE(grey, qCeil(scale) + 1);
    // The marker follows the pointer in the view as on the board.
    const QPoint at = Over(view, {2, 2});
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(view.mapToGlobal(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    EXPECT_EQ(form->PointerCell(), (GridPoint{2, 2}));
}

// While a failure's box is open, the strip says the failure, not the next connection.
TEST_F(PresentationTest, TheStripSaysTheFailureWhileItsBoxIsOpen) {
    // Node 3 is not placed: 1-3 fails.
    Parts(*form).nodeCountEdit->SetValue(3);
    ClickCrossing({1, 1});
    ClickCrossing({3, 3});
    Connect(1, 2);
    Connect(1, 3);
    PresentationView& view = Open();
    QString strip;
    onMessage = [&](const QString& text) {
        if (text == UnroutableMessage(0, 2)) {
            strip = view.Strip();
        }
    };
    QTest::keyClick(&view, Qt::Key_F5);
    WaitForRunEnd(*form);
    EXPECT_EQ(strip, UnroutableMessage(0, 2));
    EXPECT_EQ(CountText(RunFinishedMessage()), 1);
}

// During a run a click in the view changes nothing of the board (placement not finished, a click
// would otherwise move a node), and with a trace question open it answers it.
TEST_F(PresentationTest, DuringARunAClickOnlyAnswersATraceQuestion) {
    Parts(*form).nodeCountEdit->SetValue(2);
    ClickCrossing({1, 1});
    ClickCrossing({3, 3});
    Connect(1, 2);
    ASSERT_EQ(form->Board().PlacementDone, 0);
    const NodeSlots nodes = form->Board().Nodes;
    form->Exercises->SetOn(true);
    PresentationView& view = Open();
    QTest::keyClick(&view, Qt::Key_F5);
    ASSERT_TRUE(form->IsRouting());
    // The first question, whether 1 and 2 connect: a click is no answer to it and moves nothing.
    const QDeadlineTimer deadline(30000);
    while (form->IsRouting() && form->Exercises->OpenQuestion() == nullptr &&
           !deadline.hasExpired()) {
        WaitForInput();
    }
    ASSERT_NE(form->Exercises->OpenQuestion(), nullptr);
    const GridPoint cursor = form->PointerCell();
    ClickInView(view, {2, 2});
    EXPECT_EQ(form->Board().Nodes, nodes);
    EXPECT_EQ(form->PointerCell(), cursor);
    EXPECT_NE(form->Exercises->OpenQuestion(), nullptr);
    form->Exercises->Panel().findChild<QPushButton*>(QStringLiteral("exerciseYes"))->click();
    // On to the first trace step, from (3, 3); its first ring question answered by number.
    while (form->IsRouting() && !deadline.hasExpired()) {
        const ExerciseQuestion* question = form->Exercises->OpenQuestion();
        if (question == nullptr) {
            WaitForInput();
        } else if (question->kind == ExerciseQuestion::Kind::TraceStep) {
            break;
        } else {
            ASSERT_EQ(question->kind, ExerciseQuestion::Kind::RingNumber);
            auto* number =
                form->Exercises->Panel().findChild<QLineEdit*>(QStringLiteral("exerciseNumber"));
            QTest::keyClicks(number, QStringLiteral("1"));
            QTest::keyClick(number, Qt::Key_Return);
        }
    }
    const ExerciseQuestion* question = form->Exercises->OpenQuestion();
    ASSERT_NE(question, nullptr);
    ASSERT_EQ(question->step, 0);
    const AnswerCount before = form->CurrentShow()->CurrentExercise()->Total();
    ClickInView(view, form->CurrentShow()->Records()[question->record].steps[0].to);
    EXPECT_EQ(form->CurrentShow()->CurrentExercise()->Total(),
              (AnswerCount{before.right + 1, before.asked + 1}));
    form->CurrentShow()->Abort();
    WaitForRunEnd(*form);
    EXPECT_EQ(form->Board().Nodes, nodes);
}

// The pixel of the view's picture at a point.
QRgb ViewPixel(const QImage& shown, QPointF at) {
    return shown.pixel(qFloor(at.x()), qFloor(at.y()));
}

struct BoardShapeRow {
    const char* name;
    int width, height;
};

class PresentationShapes : public PresentationTest,
                           public ::testing::WithParamInterface<BoardShapeRow> {};

// Whatever the board's shape, it takes the largest pitch at which it fits above the strip, and it
// stands in the middle: only the margins of one side are left. Its grid is drawn there.
TEST_P(PresentationShapes, TheBoardFillsTheScreenCentred) {
    form->EditBoardSize(GetParam().width, GetParam().height);
    PresentationView& view = Open();
    const QRect board = view.BoardArea();
    const int above = view.height() - view.StripHeight();
    // One side is filled, the other has equal margins.
    EXPECT_TRUE(board.width() >= view.width() - 1 || board.height() >= above - 1)
        << board.width() << " x " << board.height() << " in " << view.width() << " x " << above;
    EXPECT_LE(std::abs(board.left() - (view.width() - 1 - board.right())), 2);
    EXPECT_LE(std::abs(board.top() - (above - 1 - board.bottom())), 2);
    // The first column of the grid, one pitch in from the board's left edge, halfway down.
    const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal pitch = view.Scale() * form->CellPitch();
    const qreal x = board.left() + pitch + view.Scale() / 2;
    const qreal y = board.top() + board.height() / 2.0 + pitch / 2;
    int grey = 0;
    for (int dx = -1; dx <= 1; ++dx) {
        const QRgb pixel = ViewPixel(shown, {x + dx, y});
        grey += qRed(pixel) == qBlue(pixel) && qRed(pixel) < 0xC0;
    }
    EXPECT_GE(grey, 1);
    // Nothing is drawn left of the board's margin.
    for (int y = board.top(); y < board.bottom(); y += 7) {
        EXPECT_EQ(shown.pixel(board.left() + qFloor(pitch / 2), y), PaperColour) << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, PresentationShapes,
                         ::testing::Values(BoardShapeRow{"EightBySix", 8, 6},
                                           BoardShapeRow{"FifteenByFifteen", 15, 15},
                                           BoardShapeRow{"ThreeByNine", 3, 9},
                                           BoardShapeRow{"FifteenByThree", 15, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// A two-layer board: both layers side by side under their labels on a wide screen, each with its
// own costs; on a narrow one the layer shown alone, as on a board of one layer, L turning it.
TEST_F(PresentationTest, ShowsBothLayersSideBySideWhenTheScreenIsWideEnough) {
    form->EditBoardSize(15, 15);
    form->Bench().EditLayersAndPenalties({2, 0, 0});
    form->Bench().EditCrossingCost(form->Bench().NewStroke(), 2, {3, 3}, 7);
    form->Bench().EditCrossingCost(form->Bench().NewStroke(), 1, {5, 5}, 4);
    PresentationView& view = Open();
    view.showNormal();
    view.resize(1920, 1080);
    ASSERT_EQ(view.size(), QSize(1920, 1080));

    // The middle of the top-left quarter of a crossing's cell on a board.
    const auto cellPixel = [](const QImage& shown, const BoardPlace& place, GridPoint at) {
        const QPointF p = CrossingPoint(at, place.board);
        const qreal quarter = place.board.pitch / 4;
        return shown.pixel(qFloor(p.x() - quarter), qFloor(p.y() + quarter));
    };
    std::vector<BoardPlace> boards = view.Boards();
    ASSERT_EQ(boards.size(), 2u);
    EXPECT_EQ(boards[0].layer, 1);
    EXPECT_EQ(boards[1].layer, 2);
    EXPECT_LT(boards[0].boardArea.right(), boards[1].boardArea.left());
    QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (const BoardPlace& place : boards) {
        SCOPED_TRACE(place.layer);
        EXPECT_GE(place.board.scale, SideBySideLeastScale);
        EXPECT_LE(place.boardArea.bottom(), view.height() - view.StripHeight());
        EXPECT_EQ(place.label.bottom() + 1, place.boardArea.top());
        // The label is written: dark pixels in it.
        int ink = 0;
        for (int y = place.label.top(); y <= place.label.bottom(); ++y) {
            for (int x = place.label.left(); x <= place.label.right(); x += 2) {
                ink += qGray(shown.pixel(x, y)) < 100 ? 1 : 0;
            }
        }
        EXPECT_GT(ink, 20);
        EXPECT_EQ(cellPixel(shown, place, {3, 3}), place.layer == 2 ? CostShade(7) : PaperColour);
        EXPECT_EQ(cellPixel(shown, place, {5, 5}), place.layer == 1 ? CostShade(4) : PaperColour);
    }
    EXPECT_EQ(LayerLabelText(2), QStringLiteral("Слой 2"));
    EXPECT_EQ(view.BoardArea(), boards[0].boardArea) << "layer 1 is shown";

    // Narrow: the layer shown alone, filling the height above the strip.
    view.resize(800, 600);
    boards = view.Boards();
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0].layer, 0);
    EXPECT_EQ(view.BoardArea().height(), view.height() - view.StripHeight());
    shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(cellPixel(shown, boards[0], {5, 5}), CostShade(4));
    EXPECT_EQ(cellPixel(shown, boards[0], {3, 3}), PaperColour);
    QTest::keyClick(&view, Qt::Key_L);
    ASSERT_EQ(form->Bench().ShownLayer(), 2);
    shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(cellPixel(shown, boards[0], {3, 3}), CostShade(7));
    EXPECT_EQ(cellPixel(shown, boards[0], {5, 5}), PaperColour);

    // One layer again: one board, however wide.
    form->Bench().EditLayersAndPenalties({1, 0, 0});
    view.resize(1920, 1080);
    EXPECT_EQ(view.Boards().size(), 1u);
}

// A node's number stands in the middle of its circle, as large as the circle is.
TEST_F(PresentationTest, NodeNumbersAreCentredInTheirCircles) {
    ClickCrossing({2, 2});
    PresentationView& view = Open();
    const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal scale = view.Scale();
    const qreal pitch = scale * form->CellPitch();
    const QPointF centre =
        QPointF(view.BoardArea().topLeft()) + QPointF(2 * pitch + scale / 2, 2 * pitch + scale / 2);
    const qreal inside = 8 * scale;
    QRectF ink;
    for (int y = qFloor(centre.y() - inside); y <= qCeil(centre.y() + inside); ++y) {
        for (int x = qFloor(centre.x() - inside); x <= qCeil(centre.x() + inside); ++x) {
            if (std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y()) < inside &&
                qGray(shown.pixel(x, y)) < 96) {
                ink |= QRectF(x, y, 1, 1);
            }
        }
    }
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.center().x(), centre.x(), 1.0 + scale / 4);
    EXPECT_NEAR(ink.center().y(), centre.y(), 1.0 + scale / 4);
}

// Placement finished, the window's cursor layer holds its corner pixel; the view leaves it out.
TEST_F(PresentationTest, TheCursorLayersCornerPixelIsNotShown) {
    PlaceNodes({{1, 1}, {3, 3}});
    form->FinishPlacement();
    ASSERT_EQ(form->Board().PlacementDone, 1);
    PresentationView& view = Open();
    const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint corner = view.BoardArea().topLeft();
    for (int y = 0; y < qCeil(view.Scale()) + 2; ++y) {
        for (int x = 0; x < qCeil(view.Scale()) + 2; ++x) {
            EXPECT_EQ(shown.pixel(corner + QPoint(x, y)), PaperColour) << x << ", " << y;
        }
    }
}

struct StripFitRow {
    const char* name;
    QString text;
    QSize strip;
    bool wrapped;
};

class StripFits : public ::testing::TestWithParam<StripFitRow> {};

// The strip's text in the largest type that fits, on one line or wrapped on two, never beyond
// the strip's ends.
TEST_P(StripFits, TheTextStaysInsideTheStrip) {
    const StripFitRow& row = GetParam();
    QFont font = QApplication::font();
    const StripType type = FitStripText(row.text, row.strip, font);
    EXPECT_EQ(type.wrapped, row.wrapped);
    EXPECT_LE(type.pixelSize, row.strip.height() * 2 / 5);
    font.setPixelSize(type.pixelSize);
    const QRect drawn = QFontMetrics(font).boundingRect(QRect(QPoint(0, 0), row.strip),
                                                        StripTextFlags(type), row.text);
    EXPECT_GE(drawn.left(), 0);
    EXPECT_LE(drawn.right(), row.strip.width() - 1);
    EXPECT_LE(drawn.height(), row.strip.height());
    EXPECT_GE(type.pixelSize, row.strip.height() / 5);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StripFits,
    ::testing::Values(
        StripFitRow{"ShortOnOneLine", QStringLiteral("1 — 2, соединение 1 из 1"), QSize(1600, 150),
                    false},
        StripFitRow{"EnglishFailureWraps",
                    QStringLiteral("small.wtboard — Nodes 1 and 2 cannot be connected! — "
                                   "Two-sided wave — Longest first — paused"),
                    QSize(1600, 150), true},
        StripFitRow{"RussianStartOnANarrowScreen",
                    QStringLiteral("lesson.wtboard — F5 — начать трассировку, F11 — выйти"),
                    QSize(800, 75), true}),
    [](const auto& info) { return std::string(info.param.name); });

// With the wave view, a failure's box says the reason on a second line; the strip says the
// failure alone, on its one line.
TEST_F(PresentationTest, TheStripLeavesOutTheFailuresReason) {
    BoardMenuEntry(ShowWaveText())->trigger();
    Parts(*form).nodeCountEdit->SetValue(3);
    ClickCrossing({1, 1});
    ClickCrossing({3, 3});
    Connect(1, 2);
    Connect(1, 3);
    PresentationView& view = Open();
    QString box;
    QString strip;
    onMessage = [&](const QString& text) {
        if (text.startsWith(UnroutableMessage(0, 2))) {
            box = text;
            strip = view.Strip();
        }
    };
    QTest::keyClick(&view, Qt::Key_F5);
    WaitForRunEnd(*form);
    ASSERT_TRUE(box.contains(QLatin1Char('\n'))) << box.toStdString();
    EXPECT_EQ(strip, UnroutableMessage(0, 2));
}

// The failure's box and the run's last boxes open inside the view, over the strip at its size,
// with the show holding as for a box of the window; Enter, Space and Esc close them.
TEST_F(PresentationTest, BoxesOpenInsideTheViewOverTheStrip) {
    Parts(*form).nodeCountEdit->SetValue(3);
    ClickCrossing({1, 1});
    ClickCrossing({3, 3});
    Connect(1, 2);
    Connect(1, 3);
    PresentationView& view = Open();
    dialogs.SetMessageSink(nullptr);
    std::vector<QString> boxes;
    std::vector<RunShow::State> states;
    const Qt::Key closers[] = {Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape};
    QTest::keyClick(&view, Qt::Key_F5);
    const QDeadlineTimer deadline(60000);
    while (form->IsRouting() && !deadline.hasExpired()) {
        ProcessMessages();
        if (view.BoxText().isEmpty()) {
            continue;
        }
        boxes.push_back(view.BoxText());
        states.push_back(form->CurrentShow()->CurrentState());
        EXPECT_EQ(view.BoxArea().height(), view.StripHeight());
        EXPECT_GE(view.BoxArea().top(), view.BoardArea().bottom());
        const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The box is drawn: its frame's colour along the strip's top.
        EXPECT_NE(shown.pixel(view.width() / 2, view.BoxArea().top() + 1), PaperColour);
        // No box of the window's size.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            EXPECT_FALSE(window->isVisible() && window->inherits("QMessageBox"));
        }
        QTest::keyClick(&view, closers[boxes.size() % 3]);
    }
    EXPECT_FALSE(form->IsRouting());
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(boxes.front(), UnroutableMessage(0, 2));
    EXPECT_EQ(states.front(), RunShow::State::BoxOpen);
    EXPECT_EQ(boxes[1], RunFinishedMessage());
    EXPECT_EQ(states[1], RunShow::State::Reporting);
}

struct StripRow {
    const char* name;
    StripFacts facts;
    QString text;
};

class StripTexts : public ::testing::TestWithParam<StripRow> {};

TEST_P(StripTexts, SayWhatTheViewShows) {
    EXPECT_EQ(StripText(GetParam().facts), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StripTexts,
    ::testing::Values(StripRow{"NoRun", {}, QStringLiteral("F5 — начать трассировку, F11 — выйти")},
                      StripRow{"Running",
                               {QStringLiteral("плата.wtboard"),
                                QStringLiteral("3 — 5, соединение 2 из 7"),
                                {},
                                true,
                                false},
                               QStringLiteral("плата.wtboard — 3 — 5, соединение 2 из 7")},
                      StripRow{
                          "PausedWithAMethod",
                          {{},
                           QStringLiteral("1 — 2, соединение 1 из 1"),
                           QStringLiteral("Двусторонняя волна"),
                           true,
                           true},
                          QStringLiteral("1 — 2, соединение 1 из 1 — Двусторонняя волна — пауза")}),
    [](const ::testing::TestParamInfo<StripRow>& info) { return std::string(info.param.name); });

TEST(ShownConnection, CountsTheConnectionsInTheOrderTheyAreFirstShown) {
    std::vector<RoutingRecord> records(3);
    records[0].pair = {2, 4};
    records[1].pair = {0, 1};
    records[2].pair = {2, 4};
    records[2].kind = RoutingRecord::Kind::RipUp;
    ShowPosition position;
    position.record = 1;
    position.part = ShowPosition::Part::Trace;
    EXPECT_EQ(ShownConnectionText(records, position), QStringLiteral("1 — 2, соединение 2 из 2"));
    position.record = 0;
    EXPECT_EQ(ShownConnectionText(records, position), QStringLiteral("3 — 5, соединение 1 из 2"));
    position.part = ShowPosition::Part::End;
    EXPECT_EQ(ShownConnectionText(records, position), QString());
}

}  // namespace
}  // namespace wt::testing
