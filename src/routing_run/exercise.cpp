/*
 * Picks the questions asked during a routing run, grades the answers and keeps the score. Due
 * takes the unit about to be drawn, reads the matching routing record and builds a question, while
 * Ask lets each one through a single time. Grade looks up the right answer in that same record,
 * writes the reply and adds to the counts of the node pair and of the run. The question carries
 * the record index from Due to Grade, so both must work on the same unchanged list of records.
 */
#include "routing_run/exercise.h"

#include <QCoreApplication>

#include "core/grid_search.h"

namespace wt {

namespace {

// Gives the coordinates as the record holds them: x = 2 and y = 3 read "(2, 3)".
QString CrossingText(GridPoint p) {
    return QStringLiteral("(%1, %2)").arg(p.x).arg(p.y);
}

// The number a crossing shows on the board: none without the wave view, and none beyond the rings
// it draws.
std::optional<int32_t> NumberOnBoard(const RoutingRecord& record, GridPoint crossing,
                                     bool numbersShown) {
    // With the numbers hidden the record is not asked at all, so the callers handle "hidden" and
    // "none here" in one branch.
    return numbersShown ? ShownWaveNumberAt(record, crossing) : std::nullopt;
}

// Where the trace goes from the crossing a step starts on: "на число 4", "на клетку (2, 3)" when
// the board shows no number there, or "в узел 1" for its last step.
QString TraceGoesText(const RoutingRecord& record, int step, bool numbersShown) {
    // The step is an unchecked index, so it must be one of the record's steps.
    const GridPoint to = record.steps[static_cast<size_t>(step)].to;
    if (to == record.source) {
        // A trace is followed back towards its source, so reaching the source ends it. Nodes count
        // from 0 in the record and from 1 in the text: pair.first = 0 reads as node 1.
        return QCoreApplication::translate("Exercise", "в узел %1").arg(record.pair.first + 1);
    }
    const std::optional<int32_t> number = NumberOnBoard(record, to, numbersShown);
    return number ? QCoreApplication::translate("Exercise", "на число %1").arg(*number)
                  : QCoreApplication::translate("Exercise", "на клетку %1").arg(CrossingText(to));
}

// Explains a wrong step by the first reason that holds: the answer does not touch the crossing the
// trace stands on, it shows no number, or its number is not the one to go to.
QString WrongStepText(const RoutingRecord& record, int step, GridPoint answer, bool numbersShown) {
    const GridPoint from = record.steps[static_cast<size_t>(step)].from;
    const QString goes = TraceGoesText(record, step, numbersShown);
    if (!AreNeighbours(from, answer)) {
        // One arg call takes all the texts, so each place marker is filled in a single pass and
        // inserted text is not searched for markers again.
        return QCoreApplication::translate("Exercise",
                                           "Неверно: клетка %1 не соседняя с %2, а трасса идёт %3.")
            .arg(CrossingText(answer), CrossingText(from), goes);
    }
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

}  // namespace

QString ExerciseRightText() {
    return QCoreApplication::translate("Exercise", "Верно!");
}

// The order of neighbours is fixed wording here, not read from the search, so a change of that
// order has to be made in this text too.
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

// Only a reference is kept: the records must outlive this object.
Exercise::Exercise(const std::vector<RoutingRecord>& records) : records_(records) {}

// Returns the question the first time its key is seen and nothing after that. The step is part of
// the key only for TraceStep, so a record gets one Connects and one RingNumber question but one
// TraceStep question for each step.
std::optional<ExerciseQuestion> Exercise::Ask(ExerciseQuestion question) {
    const auto key =
        std::make_tuple(question.record, static_cast<int>(question.kind),
                        question.kind == ExerciseQuestion::Kind::TraceStep ? question.step : 0);
    if (!asked_.insert(key).second) {
        return std::nullopt;
    }
    return question;
}

// Gives at most one question a call. Several may be due before the same unit, and calling again
// with that unit yields the next, since those already given are refused by Ask: first Connects,
// then RingNumber, then TraceStep, then nothing.
std::optional<ExerciseQuestion> Exercise::Due(const RunPlayer::Upcoming& next) {
    using Kind = RunPlayer::Upcoming::Kind;
    if (next.kind == Kind::End || next.kind == Kind::TakingUp || next.record >= records_.size()) {
        return std::nullopt;
    }
    const RoutingRecord& record = records_[next.record];
    // Only routed connections have questions; other kinds of record pass without one.
    if (record.kind != RoutingRecord::Kind::Route) {
        return std::nullopt;
    }
    ExerciseQuestion question;
    question.record = next.record;
    question.pair = record.pair;

    question.kind = ExerciseQuestion::Kind::Connects;
    question.text = QCoreApplication::translate("Exercise", "Соединятся ли узлы %1 и %2?")
                        .arg(record.pair.first + 1)
                        .arg(record.pair.second + 1);
    // Ask takes a copy, so when the question was already asked, the local one is filled in again
    // for the next kind.
    if (std::optional<ExerciseQuestion> due = Ask(question)) {
        return due;
    }
    // Before the ring it is about; with no rings shown (the wave view off), before the
    // connection's first unit.
    if (const std::optional<RingQuestion> ring =
            RingQuestionOf(record, static_cast<uint32_t>(next.record + 1));
        ring && (next.kind != Kind::Ring || next.index == ring->ring)) {
        // When the next unit is a ring, the question waits for the ring it is about: for ring 4 it
        // stays silent before rings 1 to 3. Any other unit lets it through at once.
        question.kind = ExerciseQuestion::Kind::RingNumber;
        question.ring = ring->ring;
        question.crossing = ring->crossing;
        question.text =
            QCoreApplication::translate("Exercise", "Какое число будет в отмеченной клетке?");
        if (std::optional<ExerciseQuestion> due = Ask(question)) {
            return due;
        }
    }
    if (next.kind == Kind::Step && next.index < AskedTraceSteps) {
        question.kind = ExerciseQuestion::Kind::TraceStep;
        question.step = next.index;
        // The ring question above may have filled this in before Ask refused it, so it is cleared
        // for the trace question.
        question.ring = 0;
        question.crossing = record.steps[static_cast<size_t>(next.index)].from;
        question.text = QCoreApplication::translate("Exercise", "Куда пойдёт трасса?");
        return Ask(question);
    }
    return std::nullopt;
}

// The verdict starts as Wrong, so the branches set it only for an accepted answer and otherwise
// just write the explanation. Each call counts as one more answer, so a question is to be graded
// once.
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
                grade.text =
                    QCoreApplication::translate("Exercise",
                                                "Неверно: узлы %1 и %2 не соединяются — %3.")
                        .arg(QString::number(record.pair.first + 1),
                             QString::number(record.pair.second + 1), FailureReasonText(record));
            }
            break;
        case ExerciseQuestion::Kind::RingNumber: {
            // The expected number is the label the wave gives the question's ring, so it need not
            // equal the ring's own number.
            grade.number = record.wave.Label(question.ring);
            grade.crossing = question.crossing;
            if (answer.number == grade.number) {
                grade.verdict = ExerciseGrade::Verdict::Right;
            } else {
                grade.text =
                    QCoreApplication::translate("Exercise", "Неверно: в клетке %1 будет число %2.")
                        .arg(CrossingText(question.crossing))
                        .arg(grade.number);
            }
            break;
        }
        case ExerciseQuestion::Kind::TraceStep:
            // The step the program took is returned for marking even when the answer was another
            // shortest path.
            grade.crossing = record.steps[static_cast<size_t>(question.step)].to;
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
    // Right answers of every kind share this text; AlsoShortest keeps its own note.
    if (grade.verdict == ExerciseGrade::Verdict::Right) {
        grade.text = ExerciseRightText();
    }
    // The entry starts at 0 of 0 on the first graded answer, and records with the same node pair
    // share it. Verdicts Right, AlsoShortest and Wrong in turn make it 2 of 3, because
    // AlsoShortest counts as right.
    AnswerCount& count = counts_[{record.pair.first, record.pair.second}];
    for (AnswerCount* c : {&count, &total_}) {
        ++c->asked;
        if (grade.Counted()) {
            ++c->right;
        }
    }
    return grade;
}

}  // namespace wt
