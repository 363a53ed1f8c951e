/*
 * Chooses the questions put to a student during a routing run, grades the answers and words the
 * replies. Due looks at the unit about to be shown and returns at most one question, which Ask
 * notes in a set so that it is not given twice. Grade takes the right answer from the same routing
 * record and adds the result to the count of the connection and to the total. Once AskByCost has
 * set a board, ring questions ask for cost labels, and trace answers go to GradeStepByCost instead
 * of the shortest-way grading. The texts are Russian in the source and pass through translate, so
 * they follow the translator installed when they are made.
 */
#include "routing_run/exercise.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

#include "core/grid_search.h"

namespace wt {

namespace {

QString CrossingText(GridPoint p) {
    return QStringLiteral("(%1, %2)").arg(p.x).arg(p.y);
}

// The number a crossing shows on the board: none without the wave view, and none beyond the rings
// it draws.
std::optional<int32_t> NumberOnBoard(const RoutingRecord& record, GridPoint crossing,
                                     bool numbersShown) {
    return numbersShown ? ShownWaveNumberAt(record, crossing) : std::nullopt;
}

// Where the trace goes from the crossing a step starts on: "на число 4", "на клетку (2, 3)" when
// the board shows no number there, or "в узел 1" for its last step.
QString TraceGoesText(const RoutingRecord& record, int step, bool numbersShown) {
    const GridPoint to = record.steps[static_cast<size_t>(step)].to;
    // The source is tested first, so the last step names the node even when its crossing has a
    // number on the board. Nodes are counted from 0 in the record and from 1 in texts: a first
    // node of 0 reads "в узел 1".
    if (to == record.source) {
        return QCoreApplication::translate("Exercise", "в узел %1").arg(record.pair.first + 1);
    }
    const std::optional<int32_t> number = NumberOnBoard(record, to, numbersShown);
    return number ? QCoreApplication::translate("Exercise", "на число %1").arg(*number)
                  : QCoreApplication::translate("Exercise", "на клетку %1").arg(CrossingText(to));
}

// Gives the first reason that applies: the answer is no neighbour, it shows no number, or it shows
// a number but the trace goes elsewhere. The caller has already found the answer wrong; nothing
// here checks that.
QString WrongStepText(const RoutingRecord& record, int step, GridPoint answer, bool numbersShown) {
    const GridPoint from = record.steps[static_cast<size_t>(step)].from;
    const QString goes = TraceGoesText(record, step, numbersShown);
    if (!AreNeighbours(from, answer)) {
        return QCoreApplication::translate("Exercise",
                                           "Неверно: клетка %1 не соседняя с %2, а трасса идёт %3.")
            .arg(CrossingText(answer), CrossingText(from), goes);
    }
    // With the numbers hidden this is empty for every crossing, so any wrong neighbour gets the
    // text without a number.
    const std::optional<int32_t> number = NumberOnBoard(record, answer, numbersShown);
    if (!number) {
        return QCoreApplication::translate("Exercise",
                                           "Неверно: у клетки %1 нет числа, а трасса идёт %2.")
            .arg(CrossingText(answer), goes);
    }
    return QCoreApplication::translate("Exercise",
                                       "Неверно: у клетки %1 число %2, а трасса идёт %3.")
        .arg(CrossingText(answer), QString::number(*number), goes);
}

// A crossing of a board of `layers`: "(2, 3)", or "(2, 3) слоя 2" on two layers.
QString CrossingOnLayerText(LayerPoint p, int layers) {
    return layers == 2 ? QCoreApplication::translate("Exercise", "%1 слоя %2")
                             .arg(CrossingText(p.at))
                             .arg(p.layer)
                       : CrossingText(p.at);
}

// Where a step on a board with costs goes from `from`: "в узел 1" onto the source, "на слой 2
// (переход в клетке (3, 3))" for a via, else "на клетку (2, 3)" (of its layer on two).
QString CostStepText(const RoutingRecord& record, GridPoint from, LayerPoint to, int layers) {
    // A step that stays on its crossing changes only the layer. This is tested before the source,
    // so a via on the source's own crossing still reads as a change of layer. From (3, 3) to (3,
    // 3) on layer 2 gives "на слой 2 (переход в клетке (3, 3))".
    if (to.at == from) {
        return QCoreApplication::translate("Exercise", "на слой %1 (переход в клетке %2)")
            .arg(to.layer)
            .arg(CrossingText(from));
    }
    // Only the crossing is compared, so reaching the source on either layer reads the same.
    if (to.at == record.source) {
        return QCoreApplication::translate("Exercise", "в узел %1").arg(record.pair.first + 1);
    }
    return QCoreApplication::translate("Exercise", "на клетку %1")
        .arg(CrossingOnLayerText(to, layers));
}

}  // namespace

QString ExerciseRightText() {
    return QCoreApplication::translate("Exercise", "Верно!");
}

// Used for the grading by shortest ways only; GradeStepByCost has its own wording, which also
// names the step the trace takes.
QString AlsoShortestText() {
    return QCoreApplication::translate("Exercise",
                                       "Тоже кратчайший путь, но программа проверяет соседей в "
                                       "порядке: влево, вправо, вверх, вниз.");
}

QString AnswerCountText(AnswerCount count) {
    return QCoreApplication::translate("Exercise", "%1 из %2").arg(count.right).arg(count.asked);
}

QString AnswerScoreText(AnswerCount count) {
    return QCoreApplication::translate("Exercise", "Ответы: верно %1 из %2")
        .arg(count.right)
        .arg(count.asked);
}

// The vector is held by reference and must outlive this object. Its size is read anew on each call
// of Due.
Exercise::Exercise(const std::vector<RoutingRecord>& records) : records_(records) {}

// Lets a question through the first time only. The step is part of the key just for trace
// questions, so a record gives one question of each other kind but one for each asked step: step 1
// of record 4 has the key (4, 2, 1), its ring question (4, 1, 0).
std::optional<ExerciseQuestion> Exercise::Ask(ExerciseQuestion question) {
    const auto key =
        std::make_tuple(question.record, static_cast<int>(question.kind),
                        question.kind == ExerciseQuestion::Kind::TraceStep ? question.step : 0);
    if (!asked_.insert(key).second) {
        return std::nullopt;
    }
    return question;
}

// Tries the kinds in a fixed order: connection, ring, trace step. Several can be due before the
// same unit; each call returns the first one not yet asked, so calling again with the same `next`
// gives the following one, until nothing is left.
std::optional<ExerciseQuestion> Exercise::Due(const RunPlayer::Upcoming& next) {
    using Kind = RunPlayer::Upcoming::Kind;
    // The bound is checked here, before the record is read below.
    if (next.kind == Kind::End || next.kind == Kind::TakingUp || next.record >= records_.size()) {
        return std::nullopt;
    }
    const RoutingRecord& record = records_[next.record];
    if (record.kind != RoutingRecord::Kind::Route) {
        return std::nullopt;
    }
    ExerciseQuestion question;
    question.record = next.record;
    question.pair = record.pair;

    // One question object serves all three kinds in turn, so each block must set what an earlier
    // one may have left in it.
    question.kind = ExerciseQuestion::Kind::Connects;
    question.text = QCoreApplication::translate("Exercise", "Соединятся ли узлы %1 и %2?")
                        .arg(record.pair.first + 1)
                        .arg(record.pair.second + 1);
    if (std::optional<ExerciseQuestion> due = Ask(question)) {
        return due;
    }
    // Before the ring it is about; with no rings shown (the wave view off), before the
    // connection's first unit.
    if (const std::optional<RingQuestion> ring =
            RingQuestionOf(record, static_cast<uint32_t>(next.record + 1));
        ring && (next.kind != Kind::Ring || next.index == ring->ring)) {
        // When rings are shown, the question waits for the unit whose index is this ring. Once it
        // has been asked there, Ask refuses it at the steps that follow, although the condition
        // holds again for them.
        question.kind = ExerciseQuestion::Kind::RingNumber;
        question.ring = ring->ring;
        question.crossing = ring->crossing;
        question.byCost = costBoard_.has_value();
        question.layer = costBoard_ && costBoard_->layers == 2 ? ring->layer : 0;
        question.text =
            question.byCost
                ? QCoreApplication::translate("Exercise",
                                              "Какая метка будет в отмеченной клетке? Метка — "
                                              "цена самого дешёвого пути до неё.")
                : QCoreApplication::translate("Exercise", "Какое число будет в отмеченной клетке?");
        if (std::optional<ExerciseQuestion> due = Ask(question)) {
            return due;
        }
    }
    if (next.kind == Kind::Step && next.index < AskedTraceSteps) {
        question.kind = ExerciseQuestion::Kind::TraceStep;
        question.step = next.index;
        // The ring block above may have filled this in before Ask refused its question.
        question.ring = 0;
        question.crossing = record.steps[static_cast<size_t>(next.index)].from;
        question.byCost = costBoard_.has_value();
        question.layer = costBoard_ && costBoard_->layers == 2
                             ? record.steps[static_cast<size_t>(next.index)].fromLayer
                             : 0;
        question.text = QCoreApplication::translate("Exercise", "Куда пойдёт трасса?");
        // The last kind to try, so a refusal by Ask is the answer of Due as well.
        return Ask(question);
    }
    return std::nullopt;
}

// The verdict starts as Wrong and the branches only raise it. Each call counts one more answer, so
// a question must be graded once. The right answer goes into the grade whether or not the student
// found it.
ExerciseGrade Exercise::Grade(const ExerciseQuestion& question, const ExerciseAnswer& answer) {
    const RoutingRecord& record = records_[question.record];
    ExerciseGrade grade;
    switch (question.kind) {
        case ExerciseQuestion::Kind::Connects:
            grade.yes = record.Routed();
            if (answer.yes == grade.yes) {
                grade.verdict = ExerciseGrade::Verdict::Right;
            } else if (grade.yes) {
                grade.text = QCoreApplication::translate(
                                 "Exercise", "Неверно: волна доходит от узла %1 до узла %2.")
                                 .arg(record.pair.first + 1)
                                 .arg(record.pair.second + 1);
            } else {
                // The strings go in through a single arg call, which fills all places in one pass;
                // a percent sign with a digit inside the reason text would not be taken for a
                // place.
                grade.text =
                    QCoreApplication::translate("Exercise",
                                                "Неверно: узлы %1 и %2 не соединяются — %3.")
                        .arg(QString::number(record.pair.first + 1),
                             QString::number(record.pair.second + 1), FailureReasonText(record));
            }
            break;
        case ExerciseQuestion::Kind::RingNumber: {
            // The answer is compared with the label of the ring, not with the ring's index, so the
            // same test serves wave numbers and costs.
            grade.number = record.wave.Label(question.ring);
            grade.crossing = question.crossing;
            grade.layer = question.layer;
            if (answer.number == grade.number) {
                grade.verdict = ExerciseGrade::Verdict::Right;
            } else if (question.byCost) {
                // A layer of 0 stands for a board of one layer: it becomes layer 1 with a layer
                // count of 1, and the text shows only "(2, 3)". A layer of 2 keeps its value with
                // a count of 2 and gives "(2, 3) слоя 2".
                grade.text =
                    QCoreApplication::translate(
                        "Exercise",
                        "Неверно: метка клетки %1 будет %2 — столько стоит самый дешёвый путь "
                        "до неё.")
                        .arg(CrossingOnLayerText(
                            LayerPoint{std::max(question.layer, 1), question.crossing},
                            question.layer == 0 ? 1 : 2))
                        .arg(grade.number);
            } else {
                grade.text =
                    QCoreApplication::translate("Exercise", "Неверно: в клетке %1 будет число %2.")
                        .arg(CrossingText(question.crossing))
                        .arg(grade.number);
            }
            break;
        }
        case ExerciseQuestion::Kind::TraceStep:
            // Set before the grading splits in two, because GradeStepByCost fills in the layer but
            // not the crossing.
            grade.crossing = record.steps[static_cast<size_t>(question.step)].to;
            // Both are needed: the question says how it was put to the student, and
            // GradeStepByCost reads the board without checking that there is one.
            if (question.byCost && costBoard_) {
                GradeStepByCost(question, answer, grade);
                break;
            }
            switch (GradeTraceStep(record, question.step, answer.crossing)) {
                case StepVerdict::Right:
                    grade.verdict = ExerciseGrade::Verdict::Right;
                    break;
                case StepVerdict::AlsoShortest:
                    grade.verdict = ExerciseGrade::Verdict::AlsoShortest;
                    grade.text = AlsoShortestText();
                    break;
                case StepVerdict::Wrong:
                    grade.text =
                        WrongStepText(record, question.step, answer.crossing, numbersShown_);
                    break;
            }
            break;
    }
    // Only an empty text is filled in: the grading by cost may already have written a longer
    // praise that names equally cheap steps.
    if (grade.verdict == ExerciseGrade::Verdict::Right && grade.text.isEmpty()) {
        grade.text = ExerciseRightText();
    }
    // The first answer for a pair creates its count at zero, and records with the same pair in the
    // same order share one count. Another shortest path counts as right: after a wrong answer, an
    // equally short one and a right one, both counts have grown by 2 of 3.
    AnswerCount& count = counts_[{record.pair.first, record.pair.second}];
    for (AnswerCount* c : {&count, &total_}) {
        ++c->asked;
        if (grade.Counted()) {
            ++c->right;
        }
    }
    return grade;
}

// Grades a trace answer by what the paths cost. Needs costBoard_ to be set and a grade whose
// verdict is still Wrong, since the branches for wrong answers write only the text. The order of
// the tests matters: the trace's own step, then an equally cheap one, then the reasons for a wrong
// answer.
void Exercise::GradeStepByCost(const ExerciseQuestion& question, const ExerciseAnswer& answer,
                               ExerciseGrade& grade) const {
    const RoutingRecord& record = records_[question.record];
    const BoardToRoute& board = *costBoard_;
    const TraceStep taken = record.steps[static_cast<size_t>(question.step)];
    const LayerPoint takenTo{taken.toLayer, taken.to};
    // The student names a crossing without a layer; AnsweredStep makes a point with a layer of it,
    // which can be compared with the trace's step and looked up among the costs.
    const LayerPoint next = AnsweredStep(taken, answer.crossing, board.layers);
    grade.layer = board.layers == 2 ? taken.toLayer : 0;
    const std::optional<StepCosts> costs = NextStepCosts(record, board, question.step);
    const QString goes = CostStepText(record, taken.from, takenTo, board.layers);
    if (!costs) {
        grade.text = QCoreApplication::translate("Exercise", "Неверно: трасса идёт %1.").arg(goes);
        return;
    }
    // The cheapest steps other than the one the student named, and other than the trace's.
    QStringList others;
    for (const LayerPoint p : costs->Cheapest()) {
        if (p != next && p != takenTo) {
            others << CostStepText(record, taken.from, p, board.layers);
        }
    }
    const QString orText = QCoreApplication::translate("Exercise", " или ");
    // Here the answer and the trace's step are the same, so the list holds just the other cheapest
    // steps. If two steps both cost 7 and the student names the one the trace takes, the praise
    // mentions the second.
    if (next == takenTo) {
        grade.verdict = ExerciseGrade::Verdict::Right;
        grade.text = others.isEmpty()
                         ? ExerciseRightText()
                         : QCoreApplication::translate("Exercise", "Верно! Так же дёшево пойти %1.")
                               .arg(others.join(orText));
        return;
    }
    const std::optional<int64_t> cost = costs->CostOf(next);
    // Equal cost is enough for AlsoShortest, which counts as a right answer; the text still says
    // where the trace goes, because the show goes on along the recorded step.
    if (cost && *cost == costs->cheapest) {
        grade.verdict = ExerciseGrade::Verdict::AlsoShortest;
        grade.text =
            board.layers == 2
                ? QCoreApplication::translate(
                      "Exercise",
                      "Тоже самый дешёвый путь, но трасса идёт %1: из равных шагов она берёт "
                      "первый в порядке влево, вправо, вверх, вниз, на другой слой.")
                      .arg(goes)
                : QCoreApplication::translate(
                      "Exercise",
                      "Тоже самый дешёвый путь, но трасса идёт %1: из равных шагов она берёт "
                      "первый в порядке влево, вправо, вверх, вниз.")
                      .arg(goes);
        return;
    }
    // Looked up apart from the cost, because a missing cost alone does not tell a point that is no
    // step from here from a step with no path to the source. The two get different texts below.
    const bool isStep = std::any_of(costs->steps.begin(), costs->steps.end(),
                                    [next](const NextStepCost& s) { return s.to == next; });
    const QString named = CrossingOnLayerText(next, board.layers);
    if (!isStep) {
        grade.text = QCoreApplication::translate(
                         "Exercise", "Неверно: клетка %1 не соседняя с %2, а трасса идёт %3.")
                         .arg(CrossingText(answer.crossing), CrossingText(taken.from), goes);
    } else if (cost) {
        // Reached only with a cost other than the cheapest, as equal ones have returned above.
        // With 9 for the named step and 7 for the cheapest, the text gives both numbers.
        grade.text =
            QCoreApplication::translate(
                "Exercise",
                "Неверно: путь через клетку %1 стоит %2, а самый дешёвый — %3; трасса "
                "идёт %4.")
                .arg(named, QString::number(*cost), QString::number(costs->cheapest), goes);
    } else {
        // The point is a possible step but has no cost, so the text says that no path leads from
        // it to the source node, numbered from 1 as elsewhere.
        grade.text = QCoreApplication::translate(
                         "Exercise", "Неверно: от клетки %1 нет пути к узлу %2, а трасса идёт %3.")
                         .arg(named, QString::number(record.pair.first + 1), goes);
    }
}

}  // namespace wt
