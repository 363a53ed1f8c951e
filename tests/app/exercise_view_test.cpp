// "Проверь себя" in the window: a run asks, the student answers with the panel's buttons and
// field, a click on the board and an arrow key, and the grading, the protocol's column and the
// score follow.
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/exercise_view.h"
#include "core/exercise_questions.h"
#include "tests/support/window_fixture.h"

namespace wt::testing {
namespace {

using Kind = ExerciseQuestion::Kind;

class ExerciseTest : public WindowFixture {
protected:
    // A 4 x 4 board: 1-2 is routed in 4 steps, from (3, 3) left, left, up, up; then 1-3 fails
    // (node 3 walled in by nodes 4 and 5).
    void EnterTwoConnections() {
        Parts(*form).boardWidthEdit->SetValue(4);
        Parts(*form).boardHeightEdit->SetValue(4);
        PlaceNodes({{1, 1}, {3, 3}, {4, 4}, {3, 4}, {4, 3}});
        Connect(1, 2);
        Connect(1, 3);
    }

    ExerciseView& View() { return *form->Exercises; }
    template <typename W>
    W* PanelPart(const char* name) {
        return View().Panel().findChild<W*>(QLatin1String(name));
    }
    QString Note() { return PanelPart<QLabel>("exerciseNote")->text(); }
    bool NoteIsGreen() {
        return PanelPart<QLabel>("exerciseNote")->styleSheet().contains(QLatin1String("#007a1f"));
    }

    // Lets the show go on until a question is open; nullptr when the run ended first.
    const ExerciseQuestion* NextQuestion() {
        const QDeadlineTimer deadline(30000);
        while (form->IsRouting() && View().OpenQuestion() == nullptr && !deadline.hasExpired()) {
            WaitForInput();
        }
        return View().OpenQuestion();
    }

    QWidget* Overlay() { return form->findChild<QWidget*>(QStringLiteral("exerciseOverlay")); }

    // Answers each question right until one that `wanted` picks is open; nullptr when the run
    // ended first.
    template <typename Wanted>
    const ExerciseQuestion* AnswerRightUntil(Wanted wanted) {
        for (const ExerciseQuestion* question = NextQuestion(); question != nullptr;
             question = NextQuestion()) {
            if (wanted(*question)) {
                return question;
            }
            const RoutingRecord& record = form->CurrentShow()->Records()[question->record];
            switch (question->kind) {
                case Kind::Connects:
                    QTest::mouseClick(
                        PanelPart<QPushButton>(record.Routed() ? "exerciseYes" : "exerciseNo"),
                        Qt::LeftButton);
                    break;
                case Kind::RingNumber:
                    QTest::keyClicks(PanelPart<QLineEdit>("exerciseNumber"),
                                     QString::number(record.wave.Label(question->ring)));
                    QTest::keyClick(PanelPart<QLineEdit>("exerciseNumber"), Qt::Key_Return);
                    break;
                case Kind::TraceStep:
                    View().AnswerCrossing(record.steps[static_cast<size_t>(question->step)].to);
                    break;
            }
        }
        return nullptr;
    }
    static auto TraceStep(int step) {
        return [step](const ExerciseQuestion& q) {
            return q.kind == Kind::TraceStep && q.step == step;
        };
    }
    AnswerCount Total() { return form->CurrentShow()->CurrentExercise()->Total(); }
};

TEST_F(ExerciseTest, AsksEveryKindGradesRightWrongAndAlsoShortestAndScores) {
    EnterTwoConnections();
    form->Bench().SetWaveShown(true);
    QAction* entry = BoardMenuEntry(ExerciseMenuText());
    ASSERT_NE(entry, nullptr);
    ASSERT_FALSE(entry->isChecked());
    entry->trigger();
    EXPECT_TRUE(View().On());
    EXPECT_TRUE(StoredExerciseOn());
    QTest::mouseClick(Parts(*form).routeButton, Qt::LeftButton);

    // 1-2: they connect; "Да" is right.
    const ExerciseQuestion* question = NextQuestion();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text, QStringLiteral("Соединятся ли узлы 1 и 2?"));
    EXPECT_TRUE(View().Panel().isVisible());
    ASSERT_TRUE(PanelPart<QPushButton>("exerciseYes")->isVisible());
    EXPECT_FALSE(PanelPart<QLineEdit>("exerciseNumber")->isVisible());
    QTest::mouseClick(PanelPart<QPushButton>("exerciseYes"), Qt::LeftButton);
    EXPECT_EQ(Note(), QStringLiteral("Верно!"));
    EXPECT_TRUE(NoteIsGreen());

    // The ring question comes after the rings before it, with its crossing framed; a wrong number.
    question = NextQuestion();
    ASSERT_NE(question, nullptr);
    ASSERT_EQ(question->kind, Kind::RingNumber);
    const std::vector<RoutingRecord>& records = form->CurrentShow()->Records();
    const std::optional<RingQuestion> ring =
        RingQuestionOf(records[question->record], static_cast<uint32_t>(question->record + 1));
    ASSERT_TRUE(ring);
    EXPECT_EQ(question->crossing, ring->crossing);
    EXPECT_EQ(question->text, QStringLiteral("Какое число будет в отмеченной клетке?"));
    const ShowPosition position = form->CurrentPlayer()->Position();
    EXPECT_EQ(position.part == ShowPosition::Part::Wave ? position.shown : 0, ring->ring - 1);
    EXPECT_TRUE(Overlay()->isVisible());
    EXPECT_EQ(
        PanelPart<QLabel>("exerciseHint")->text(),
        QStringLiteral("Отмеченная клетка: (%1, %2).").arg(ring->crossing.x).arg(ring->crossing.y));
    QLineEdit* number = PanelPart<QLineEdit>("exerciseNumber");
    ASSERT_TRUE(number->isVisible());
    QTest::keyClicks(number, QString::number(ring->number + 1));
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_EQ(Note(), QStringLiteral("Неверно: в клетке (%1, %2) будет число %3.")
                          .arg(ring->crossing.x)
                          .arg(ring->crossing.y)
                          .arg(ring->number));
    EXPECT_FALSE(NoteIsGreen());

    // The first trace step: up from (3, 3) is as short as the rule's left.
    question = NextQuestion();
    ASSERT_NE(question, nullptr);
    ASSERT_EQ(question->kind, Kind::TraceStep);
    EXPECT_EQ(question->step, 0);
    EXPECT_EQ(question->text, QStringLiteral("Куда пойдёт трасса?"));
    EXPECT_EQ(form->CurrentPlayer()->StepsShown(), 0);
    QTest::mouseClick(Overlay(), Qt::LeftButton, {}, PixelOf({3, 2}));
    EXPECT_EQ(Note(), AlsoShortestText());
    EXPECT_TRUE(NoteIsGreen());

    // The second, by the board's keyboard: left from (2, 3).
    question = NextQuestion();
    ASSERT_NE(question, nullptr);
    ASSERT_EQ(question->step, 1);
    EXPECT_EQ(form->CurrentPlayer()->StepsShown(), 1);
    QTest::keyClick(form.get(), Qt::Key_Left);
    EXPECT_EQ(Note(), QStringLiteral("Верно!"));

    // The third: (2, 3) is a neighbour of (1, 3) with a larger number.
    question = NextQuestion();
    ASSERT_NE(question, nullptr);
    ASSERT_EQ(question->step, 2);
    QTest::mouseClick(Overlay(), Qt::LeftButton, {}, PixelOf({2, 3}));
    EXPECT_EQ(Note(),
              QStringLiteral("Неверно: у клетки (2, 3) число 3, а трасса идёт на число 1."));

    // 1-3 does not connect: "Нет"; its ring question answered right.
    question = NextQuestion();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text, QStringLiteral("Соединятся ли узлы 1 и 3?"));
    QTest::mouseClick(PanelPart<QPushButton>("exerciseNo"), Qt::LeftButton);
    EXPECT_EQ(Note(), QStringLiteral("Верно!"));
    question = NextQuestion();
    ASSERT_NE(question, nullptr);
    ASSERT_EQ(question->kind, Kind::RingNumber);
    QTest::keyClicks(number, QString::number(records[question->record].wave.Label(question->ring)));
    QTest::mouseClick(PanelPart<QPushButton>("exerciseAnswer"), Qt::LeftButton);
    EXPECT_EQ(Note(), QStringLiteral("Верно!"));

    EXPECT_EQ(NextQuestion(), nullptr);
    WaitForRunEnd(*form);
    EXPECT_FALSE(View().Panel().isVisible());
    // 1-2: 3 of 5 (the other shortest step counts); 1-3: 2 of 2.
    const RoutingProtocol& protocol = form->Bench().Protocol;
    ASSERT_EQ(protocol.Columns(), RoutingProtocol::ColumnCount + 1);
    EXPECT_EQ(RoutingProtocol::Header(RoutingProtocol::Answers), QStringLiteral("Ответы"));
    EXPECT_EQ(protocol.Text(0, RoutingProtocol::Answers), QStringLiteral("3 из 5"));
    EXPECT_EQ(protocol.Text(1, RoutingProtocol::Answers), QStringLiteral("2 из 2"));
    const QStringList lines = protocol.TabSeparated().trimmed().split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines.front().endsWith(QStringLiteral("\tОтветы")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("\t3 из 5")));
    EXPECT_EQ(lines.back(), QStringLiteral("Ответы: верно 5 из 7"));
    ASSERT_FALSE(Texts(false).empty());
    EXPECT_EQ(Texts(false).back(), QStringLiteral("Ответы: верно 5 из 7"));
}

TEST_F(ExerciseTest, EscOnThePanelBreaksTheRunOff) {
    EnterTwoConnections();
    BoardMenuEntry(ExerciseMenuText())->trigger();
    QTest::mouseClick(Parts(*form).routeButton, Qt::LeftButton);
    ASSERT_NE(NextQuestion(), nullptr);
    QTest::keyClick(&View().Panel(), Qt::Key_Escape);
    WaitForRunEnd(*form);
    ASSERT_FALSE(Texts(false).empty());
    EXPECT_EQ(Texts(false).back(), RunAbortedMessage());
    EXPECT_EQ(View().OpenQuestion(), nullptr);
    EXPECT_FALSE(Overlay()->isVisible());
}

// The trace from (3, 3) goes left to (2, 3), left to (1, 3), up to (1, 2).
TEST_F(ExerciseTest, AnArrowAnswersWithItsNeighbourAndOneOffTheBoardDoesNothing) {
    EnterTwoConnections();
    form->Bench().SetWaveShown(true);
    BoardMenuEntry(ExerciseMenuText())->trigger();
    QTest::mouseClick(Parts(*form).routeButton, Qt::LeftButton);
    ASSERT_NE(AnswerRightUntil(TraceStep(0)), nullptr);
    const AnswerCount before = Total();
    // Down from (3, 3) is (3, 4): wrong, and the right crossing is marked, not the asked one.
    QTest::keyClick(form.get(), Qt::Key_Down);
    EXPECT_TRUE(Note().contains(QStringLiteral("(3, 4)"))) << Note().toStdString();
    EXPECT_EQ(View().Marks().marked, std::optional<GridPoint>(GridPoint{2, 3}));
    EXPECT_EQ(Total(), (AnswerCount{before.right, before.asked + 1}));

    ASSERT_NE(AnswerRightUntil(TraceStep(2)), nullptr);
    const AnswerCount atStep2 = Total();
    const int stepsShown = form->CurrentPlayer()->StepsShown();
    // Left from (1, 3) points off the board: no answer, no step of the show.
    QTest::keyClick(form.get(), Qt::Key_Left);
    ASSERT_NE(View().OpenQuestion(), nullptr);
    EXPECT_EQ(View().OpenQuestion()->step, 2);
    EXPECT_EQ(Total(), atStep2);
    EXPECT_EQ(form->CurrentPlayer()->StepsShown(), stepsShown);
    // Up is (1, 2): right.
    QTest::keyClick(form.get(), Qt::Key_Up);
    EXPECT_EQ(Note(), ExerciseRightText());
    EXPECT_EQ(Total(), (AnswerCount{atStep2.right + 1, atStep2.asked + 1}));
    form->CurrentShow()->Abort();
    WaitForRunEnd(*form);
}

// A question draws the two nodes it asks about (the start picture's markers are gone by then),
// clears the last answer's note and keeps the score; the panel counts the questions of each run
// from 1.
TEST_F(ExerciseTest, AQuestionShowsItsNodesAndStartsWithoutTheLastNote) {
    EnterTwoConnections();
    form->Bench().SetWaveShown(true);
    BoardMenuEntry(ExerciseMenuText())->trigger();
    for (int run = 0; run < 2; ++run) {
        QTest::mouseClick(Parts(*form).routeButton, Qt::LeftButton);
        const ExerciseQuestion* question = NextQuestion();
        ASSERT_NE(question, nullptr);
        ASSERT_EQ(question->kind, Kind::Connects);
        EXPECT_EQ(View().Panel().windowTitle(), QStringLiteral("Проверь себя — вопрос 1"));
        using Nodes = std::vector<std::pair<int, GridPoint>>;
        EXPECT_EQ(View().Marks().nodes, (Nodes{{0, {1, 1}}, {1, {3, 3}}}));
        ASSERT_TRUE(Overlay()->isVisible());
        // Node 2's marker on the overlay: its outline and ring, over a board that shows none.
        const QImage overlay = Overlay()->grab().toImage();
        const QPoint node2 = PixelOf({3, 3}) - Overlay()->pos();
        EXPECT_NE(qAlpha(overlay.pixel(node2 + QPoint(13, 0))), 0);
        EXPECT_NE(qAlpha(overlay.pixel(node2 + QPoint(-10, 0))), 0);
        EXPECT_TRUE(Note().isEmpty());
        QTest::mouseClick(PanelPart<QPushButton>("exerciseNo"), Qt::LeftButton);
        EXPECT_FALSE(Note().isEmpty());
        EXPECT_TRUE(View().Marks().nodes.empty());
        // The next question comes without the note; the score stays.
        question = NextQuestion();
        ASSERT_NE(question, nullptr);
        EXPECT_TRUE(Note().isEmpty());
        EXPECT_EQ(PanelPart<QLabel>("exerciseScore")->text(),
                  QStringLiteral("Ответы: верно 0 из 1"));
        EXPECT_EQ(View().Panel().windowTitle(), QStringLiteral("Проверь себя — вопрос 2"));
        form->CurrentShow()->Abort();
        WaitForRunEnd(*form);
    }
}

// Paused, a step asks its question first; the answer shows the step at once, and the board's
// description for a screen reader says so at once.
TEST_F(ExerciseTest, AnAnswerToAStepsQuestionTellsTheStepAtOnce) {
    EnterTwoConnections();
    BoardMenuEntry(ExerciseMenuText())->trigger();
    QTest::mouseClick(Parts(*form).routeButton, Qt::LeftButton);
    ASSERT_NE(AnswerRightUntil(TraceStep(0)), nullptr);
    View().AnswerCrossing({2, 3});
    form->CurrentShow()->TogglePause();
    ASSERT_TRUE(form->CurrentShow()->Paused());
    form->CurrentShow()->StepForward();  // step 1 shown
    form->CurrentShow()->StepForward();  // step 2 asked first
    ASSERT_NE(View().OpenQuestion(), nullptr);
    ASSERT_EQ(View().OpenQuestion()->step, 1);
    View().AnswerCrossing({1, 3});
    EXPECT_EQ(form->CurrentPlayer()->StepsShown(), 2);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Parts(*form).boardPanel);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Description),
              QStringLiteral("Соединение 1 — 2: трасса, шаг 2"));
    form->CurrentShow()->Abort();
    WaitForRunEnd(*form);
}

// Broken off by Esc, the protocol shows the run as it ended.
TEST_F(ExerciseTest, AfterEscTheProtocolSaysTheRunWasBrokenOff) {
    EnterTwoConnections();
    BoardMenuEntry(ExerciseMenuText())->trigger();
    QTest::mouseClick(Parts(*form).routeButton, Qt::LeftButton);
    // 1-2 under way: its first step shown.
    ASSERT_NE(AnswerRightUntil(TraceStep(1)), nullptr);
    QTest::keyClick(&View().Panel(), Qt::Key_Escape);
    WaitForRunEnd(*form);
    const RoutingProtocol& protocol = form->Bench().Protocol;
    ASSERT_EQ(protocol.Rows().size(), 1u) << protocol.TabSeparated().toStdString();
    EXPECT_EQ(protocol.Text(0, RoutingProtocol::Status), QStringLiteral("прервано"));
    EXPECT_EQ(protocol.Text(0, RoutingProtocol::Steps), QString());
    EXPECT_EQ(protocol.Summary(), QStringLiteral("трассировка прервана, проложено 0 из 2"));
}

TEST_F(ExerciseTest, OffNothingAsksAndTheProtocolAndTheBoxesAreAsBefore) {
    EnterTwoConnections();
    form->Bench().SetWaveShown(true);
    ASSERT_FALSE(View().On());
    QTest::mouseClick(Parts(*form).routeButton, Qt::LeftButton);
    while (form->IsRouting()) {
        ASSERT_EQ(View().OpenQuestion(), nullptr);
        ASSERT_FALSE(View().Panel().isVisible());
        ProcessMessages();
    }
    EXPECT_EQ(form->Bench().Protocol.Columns(), RoutingProtocol::ColumnCount);
    EXPECT_TRUE(form->Bench().Protocol.AnswersLine().isEmpty());
    ASSERT_FALSE(Texts(false).empty());
    EXPECT_TRUE(Texts(false).back().startsWith(QStringLiteral("На визуализацию потрачено")));
}

// The wave with costs: every crossing of a 5 x 5 board costs 2, so the label of a crossing (the
// cost of the cheapest path to it, the source's crossing left out) is twice its distance from
// the source at (1, 1); the target is at (5, 5) and every path costs 18. The trace goes left
// along the bottom row (left is the first of equal steps), then up.
class CostExerciseTest : public ExerciseTest {
protected:
    void EnterEvenCosts() {
        Parts(*form).boardWidthEdit->SetValue(5);
        Parts(*form).boardHeightEdit->SetValue(5);
        PlaceNodes({{1, 1}, {5, 5}});
        Connect(1, 2);
        const int stroke = form->Bench().NewStroke();
        for (int x = 1; x <= 5; ++x) {
            for (int y = 1; y <= 5; ++y) {
                form->Bench().EditCrossingCost(stroke, 1, {x, y}, 2);
            }
        }
        RoutingChoice choice = form->Choice();
        choice.method = RoutingMethod::CostWave;
        form->Bench().SetChoice(choice);
        form->Bench().SetWaveShown(true);
        BoardMenuEntry(ExerciseMenuText())->trigger();
    }
};

TEST_F(CostExerciseTest, TheRingQuestionAsksForTheCrossingsLabel) {
    EnterEvenCosts();
    QTest::mouseClick(Parts(*form).routeButton, Qt::LeftButton);
    const ExerciseQuestion* question =
        AnswerRightUntil([](const ExerciseQuestion& q) { return q.kind == Kind::RingNumber; });
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text, QStringLiteral("Какая метка будет в отмеченной клетке? Метка — цена "
                                             "самого дешёвого пути до неё."));
    const GridPoint at = question->crossing;
    EXPECT_EQ(PanelPart<QLabel>("exerciseHint")->text(),
              QStringLiteral("Отмеченная клетка: (%1, %2).").arg(at.x).arg(at.y));
    const int label = 2 * ((at.x - 1) + (at.y - 1));
    QLineEdit* number = PanelPart<QLineEdit>("exerciseNumber");
    QTest::keyClicks(number, QString::number(label + 1));
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_EQ(Note(), QStringLiteral("Неверно: метка клетки (%1, %2) будет %3 — столько стоит "
                                     "самый дешёвый путь до неё.")
                          .arg(at.x)
                          .arg(at.y)
                          .arg(label));
    EXPECT_FALSE(NoteIsGreen());
    // The next run's question, answered with the label, is right.
    QTest::keyClick(&View().Panel(), Qt::Key_Escape);
    WaitForRunEnd(*form);
    QTest::mouseClick(Parts(*form).routeButton, Qt::LeftButton);
    question =
        AnswerRightUntil([](const ExerciseQuestion& q) { return q.kind == Kind::RingNumber; });
    ASSERT_NE(question, nullptr);
    QTest::keyClicks(
        number, QString::number(2 * ((question->crossing.x - 1) + (question->crossing.y - 1))));
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_EQ(Note(), QStringLiteral("Верно!"));
    EXPECT_TRUE(NoteIsGreen());
}

TEST_F(CostExerciseTest, TheTraceQuestionTakesEveryCheapestStepAndNamesTheOther) {
    EnterEvenCosts();
    QTest::mouseClick(Parts(*form).routeButton, Qt::LeftButton);
    // From the target both left and up keep to a cheapest path: the trace's left is right, and
    // the note names up.
    const ExerciseQuestion* question = AnswerRightUntil(TraceStep(0));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->crossing, (GridPoint{5, 5}));
    QTest::mouseClick(Overlay(), Qt::LeftButton, {}, PixelOf({4, 5}));
    EXPECT_EQ(Note(), QStringLiteral("Верно! Так же дёшево пойти на клетку (5, 4)."));
    EXPECT_TRUE(NoteIsGreen());
    // From (4, 5) up is as cheap as the trace's left, which the note names.
    question = NextQuestion();
    ASSERT_NE(question, nullptr);
    ASSERT_EQ(question->step, 1);
    QTest::keyClick(form.get(), Qt::Key_Up);
    EXPECT_EQ(Note(), QStringLiteral("Тоже самый дешёвый путь, но трасса идёт на клетку (3, 5): "
                                     "из равных шагов она берёт первый в порядке влево, вправо, "
                                     "вверх, вниз."));
    EXPECT_TRUE(NoteIsGreen());
    // From (3, 5) back right: 16 to (4, 5), 2 for (3, 5), 4 on to the target.
    question = NextQuestion();
    ASSERT_NE(question, nullptr);
    ASSERT_EQ(question->step, 2);
    QTest::mouseClick(Overlay(), Qt::LeftButton, {}, PixelOf({4, 5}));
    EXPECT_EQ(Note(), QStringLiteral("Неверно: путь через клетку (4, 5) стоит 22, а самый "
                                     "дешёвый — 18; трасса идёт на клетку (2, 5)."));
    EXPECT_FALSE(NoteIsGreen());
    EXPECT_EQ(View().Marks().marked, (GridPoint{2, 5}));
    WaitForRunEnd(*form);
    EXPECT_EQ(form->Bench().Protocol.Text(0, RoutingProtocol::Answers), QStringLiteral("4 из 5"));
}

TEST_F(CostExerciseTest, OnTwoLayersAClickOnTheTracesCrossingIsTheVia) {
    // 3 x 2, the second row walled on both layers; layer 1 costs 1 3 1 and both nodes sit on it:
    // straight along layer 1 costs 5, and so does going down to layer 2 and up again.
    Parts(*form).boardWidthEdit->SetValue(3);
    Parts(*form).boardHeightEdit->SetValue(2);
    PlaceNodes({{1, 1}, {3, 1}});
    Connect(1, 2);
    form->Bench().EditLayersAndPenalties({2, 0, 0});
    form->Bench().EditNodeLayer(1, NodeLayer::First);
    form->Bench().EditNodeLayer(2, NodeLayer::First);
    const int stroke = form->Bench().NewStroke();
    form->Bench().EditCrossingCost(stroke, 1, {2, 1}, 3);
    for (const int layer : {1, 2}) {
        for (int x = 1; x <= 3; ++x) {
            form->Bench().EditCrossingCost(stroke, layer, {x, 2}, BlockedCrossing);
        }
    }
    RoutingChoice choice = form->Choice();
    choice.method = RoutingMethod::CostWave;
    form->Bench().SetChoice(choice);
    form->Bench().SetWaveShown(true);
    BoardMenuEntry(ExerciseMenuText())->trigger();
    QTest::mouseClick(Parts(*form).routeButton, Qt::LeftButton);

    const ExerciseQuestion* question = AnswerRightUntil(TraceStep(0));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->layer, 1);
    EXPECT_EQ(PanelPart<QLabel>("exerciseHint")->text(),
              QStringLiteral("Трасса стоит в клетке (3, 1) на слое 1. %1 Щелчок по той же клетке "
                             "— переход на другой слой.")
                  .arg(ExerciseTraceHint()));
    QTest::mouseClick(Overlay(), Qt::LeftButton, {}, PixelOf({3, 1}));
    EXPECT_EQ(Note(), QStringLiteral("Тоже самый дешёвый путь, но трасса идёт на клетку (2, 1) "
                                     "слоя 1: из равных шагов она берёт первый в порядке влево, "
                                     "вправо, вверх, вниз, на другой слой."));
    EXPECT_TRUE(NoteIsGreen());
    // From (2, 1) the via costs more: 1 + 1 + 1 down on layer 2, up onto 3, and 1 on to the
    // target.
    question = NextQuestion();
    ASSERT_NE(question, nullptr);
    ASSERT_EQ(question->step, 1);
    QTest::mouseClick(Overlay(), Qt::LeftButton, {}, PixelOf({2, 1}));
    EXPECT_EQ(Note(), QStringLiteral("Неверно: путь через клетку (2, 1) слоя 2 стоит 7, а самый "
                                     "дешёвый — 5; трасса идёт в узел 1."));
    // The right step marked on its layer, for a view that draws the layers side by side.
    EXPECT_EQ(View().Marks().marked, (GridPoint{1, 1}));
    EXPECT_EQ(View().Marks().layer, 1);
    WaitForRunEnd(*form);
}

}  // namespace
}  // namespace wt::testing
