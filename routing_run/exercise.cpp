/*
 * Turns a recorded routing run into questions and grades the answers against the same records,
 * without routing anything again. Due looks at the unit the player will show next and offers at
 * most one question for it, while Ask makes sure that none is handed out twice. Grade then
 * compares the answer with what the record holds, words the reply and adds to the counts. A
 * question carries the index of its record, so it must be graded against the records it was made
 * from.
 */
#include "routing_run/exercise.h"

namespace wt {

namespace {

QString CrossingText(GridPoint p) {
    return QStringLiteral("(%1, %2)").arg(p.x).arg(p.y);
}

QString NodesText(RoutePair pair) {
    // Node indices count from 0 but are shown from 1: the pair (0, 3) reads as nodes 1 and 4.
    return QStringLiteral("узлы %1 и %2").arg(pair.first + 1).arg(pair.second + 1);
}

// Where the trace goes from the crossing a step starts on: "на число 4", or "в узел 1" for its
// last step.
QString TraceGoesText(const RoutingRecord& record, int step) {
    const GridPoint to = record.steps[static_cast<size_t>(step)].to;
    // The source is tested first because the router keeps it out of the wave, so it has no number
    // to name.
    if (to == record.source) {
        return QStringLiteral("в узел %1").arg(record.pair.first + 1);
    }
    const std::optional<int32_t> number = WaveNumberAt(record.wave, to);
    return number ? QStringLiteral("на число %1").arg(*number)
                  : QStringLiteral("на клетку %1").arg(CrossingText(to));
}

// Gives the first reason that applies: not a neighbour, then no wave number, then the wrong
// number. From (2, 2), the answer (3, 3) differs in both coordinates and (2, 2) itself in neither,
// so both count as not neighbouring.
QString WrongStepText(const RoutingRecord& record, int step, GridPoint answer) {
    const GridPoint from = record.steps[static_cast<size_t>(step)].from;
    const QString goes = QStringLiteral(", а трасса идёт ") + TraceGoesText(record, step) + '.';
    const bool neighbour = (answer.x == from.x && std::abs(answer.y - from.y) == 1) ||
                           (answer.y == from.y && std::abs(answer.x - from.x) == 1);
    if (!neighbour) {
        return QStringLiteral("Неверно: клетка %1 не соседняя с %2")
                   .arg(CrossingText(answer), CrossingText(from)) +
               goes;
    }
    const std::optional<int32_t> number = WaveNumberAt(record.wave, answer);
    if (!number) {
        return QStringLiteral("Неверно: у клетки %1 нет числа").arg(CrossingText(answer)) + goes;
    }
    return QStringLiteral("Неверно: у клетки %1 число %2").arg(CrossingText(answer)).arg(*number) +
           goes;
}

}  // namespace

QString AnswerCountText(AnswerCount count) {
    return QStringLiteral("%1 из %2").arg(count.right).arg(count.asked);
}

QString AnswerScoreText(AnswerCount count) {
    return QStringLiteral("Ответы: верно ") + AnswerCountText(count);
}

Exercise::Exercise(const std::vector<RoutingRecord>& records) : records_(records) {}

std::optional<ExerciseQuestion> Exercise::Ask(ExerciseQuestion question) {
    // The step is part of the key only for trace questions, so a connection gets one question of
    // each other kind but may get several about its trace.
    const auto key =
        std::make_tuple(question.record, static_cast<int>(question.kind),
                        question.kind == ExerciseQuestion::Kind::TraceStep ? question.step : 0);
    // A question counts as asked once it is handed out, whether or not it is ever graded.
    if (!asked_.insert(key).second) {
        return std::nullopt;
    }
    return question;
}

// Returns the first question still open for the coming unit, in the order connection, ring number,
// trace step. Calling it again for the same unit gives the following one, until nothing is
// returned and the unit can be shown. Before the first trace step with no rings shown, that can be
// three questions in a row.
std::optional<ExerciseQuestion> Exercise::Due(const RunPlayer::Upcoming& next) {
    using Kind = RunPlayer::Upcoming::Kind;
    // The range check also protects the record lookup below.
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

    question.kind = ExerciseQuestion::Kind::Connects;
    question.text = QStringLiteral("Соединятся ли ") + NodesText(record.pair) + '?';
    if (std::optional<ExerciseQuestion> due = Ask(question)) {
        return due;
    }
    // Before the ring it is about; with no rings shown (the wave view off), before the
    // connection's first unit.
    if (const std::optional<RingQuestion> ring =
            RingQuestionOf(record, static_cast<uint32_t>(next.record + 1));
        ring && (next.kind != Kind::Ring || next.index == ring->ring)) {
        question.kind = ExerciseQuestion::Kind::RingNumber;
        question.ring = ring->ring;
        question.crossing = ring->crossing;
        question.text = QStringLiteral("Какое число будет в отмеченной клетке?");
        if (std::optional<ExerciseQuestion> due = Ask(question)) {
            return due;
        }
    }
    if (next.kind == Kind::Step && next.index < AskedTraceSteps) {
        question.kind = ExerciseQuestion::Kind::TraceStep;
        question.step = next.index;
        // The same question object is filled in for each kind, so the ring left by the ring
        // question above is cleared here.
        question.ring = 0;
        question.crossing = record.steps[static_cast<size_t>(next.index)].from;
        question.text = QStringLiteral("Куда пойдёт трасса?");
        return Ask(question);
    }
    return std::nullopt;
}

ExerciseGrade Exercise::Grade(const ExerciseQuestion& question, const ExerciseAnswer& answer) {
    const RoutingRecord& record = records_[question.record];
    // The branches set a verdict only for an accepted answer; a wrong one keeps the verdict a new
    // grade starts with and gets a text that explains the mistake.
    ExerciseGrade grade;
    switch (question.kind) {
        case ExerciseQuestion::Kind::Connects:
            grade.yes = record.Routed();
            if (answer.yes == grade.yes) {
                grade.verdict = ExerciseGrade::Verdict::Right;
            } else if (grade.yes) {
                grade.text = QStringLiteral("Неверно: волна доходит от узла %1 до узла %2.")
                                 .arg(record.pair.first + 1)
                                 .arg(record.pair.second + 1);
            } else {
                grade.text = QStringLiteral("Неверно: ") + NodesText(record.pair) +
                             QStringLiteral(" не соединяются — ") + FailureReasonText(record) + '.';
            }
            break;
        case ExerciseQuestion::Kind::RingNumber: {
            grade.number = record.wave.Label(question.ring);
            grade.crossing = question.crossing;
            if (answer.number == grade.number) {
                grade.verdict = ExerciseGrade::Verdict::Right;
            } else {
                grade.text = QStringLiteral("Неверно: в клетке %1 будет число %2.")
                                 .arg(CrossingText(question.crossing))
                                 .arg(grade.number);
            }
            break;
        }
        case ExerciseQuestion::Kind::TraceStep:
            // The crossing reported is the one the recorded trace took, even when the answer is
            // another step that is just as short.
            grade.crossing = record.steps[static_cast<size_t>(question.step)].to;
            switch (GradeTraceStep(record, question.step, answer.crossing)) {
                case StepVerdict::Right:
                    grade.verdict = ExerciseGrade::Verdict::Right;
                    break;
                case StepVerdict::AlsoShortest:
                    grade.verdict = ExerciseGrade::Verdict::AlsoShortest;
                    grade.text = AlsoShortestText;
                    break;
                case StepVerdict::Wrong:
                    grade.text = WrongStepText(record, question.step, answer.crossing);
                    break;
            }
            break;
    }
    // The text for a right answer is set here for all kinds at once; an equally short step has its
    // own verdict and so keeps the text given above.
    if (grade.verdict == ExerciseGrade::Verdict::Right) {
        grade.text = ExerciseRightText;
    }
    // Counts are kept per node pair, not per record, so records of the same pair share one. The
    // pair's count and the total are raised together, which keeps the total equal to their sum.
    // Grading a question twice counts it twice.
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
