#pragma once

#include <QString>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "core/board_routing.h"
#include "core/exercise_questions.h"
#include "core/routing_record.h"
#include "routing_run/run_player.h"

namespace wt {

// One question of "Проверь себя", asked before the unit it is about.
struct ExerciseQuestion {
    enum class Kind {
        Connects,  // "Соединятся ли узлы a и b?", before the connection's first unit
        RingNumber,  // the number in the framed crossing, before its ring
        TraceStep,   // where the trace goes, before one of its first three steps
    };
    Kind kind = Kind::Connects;
    size_t record = 0;
    RoutePair pair;
    // RingNumber: the framed crossing; TraceStep: the crossing the trace stands on.
    GridPoint crossing{};
    // On a board of two layers, the layer of that crossing; 0 on a board of one.
    int layer = 0;
    // The wave's labels are costs: the ring question asks for a label, the trace question takes
    // any step that keeps to a cheapest path.
    bool byCost = false;
    int ring = 0;  // RingNumber: the ring (from 1)
    int step = 0;  // TraceStep: the step (from 0)
    QString text;
};

// What the student answered: yes or no, a number, or a crossing, as the question asks.
struct ExerciseAnswer {
    bool yes = false;
    int number = 0;
    GridPoint crossing{};
};

struct ExerciseGrade {
    enum class Verdict { Right, AlsoShortest, Wrong };
    Verdict verdict = Verdict::Wrong;
    // "Верно!", the other shortest path's note, or one line on why the answer is wrong.
    QString text;
    // The right answer, to be marked.
    bool yes = false;
    int number = 0;
    GridPoint crossing{};
    // On a board of two layers asked by cost, the layer of that crossing; 0 otherwise.
    int layer = 0;

    bool Counted() const { return verdict != Verdict::Wrong; }
};

// Answers right out of those asked.
struct AnswerCount {
    int right = 0;
    int asked = 0;
    friend bool operator==(AnswerCount, AnswerCount) = default;
};
// "3 из 4".
QString AnswerCountText(AnswerCount count);
// "Ответы: верно 17 из 21": the protocol's last line and the box at the end of a run.
QString AnswerScoreText(AnswerCount count);

QString ExerciseRightText();
QString AlsoShortestText();

// The questions of one run and the answers given: which question is due before the unit the show
// draws next, how an answer is graded, and the count of right answers, for each connection and
// for the run. A question is asked once, however often the show passes its place.
class Exercise {
public:
    explicit Exercise(const std::vector<RoutingRecord>& records);

    // The question due before `next`, if any; it counts as asked from now on.
    std::optional<ExerciseQuestion> Due(const RunPlayer::Upcoming& next);
    // Grades an answer to a question Due gave, and counts it.
    ExerciseGrade Grade(const ExerciseQuestion& question, const ExerciseAnswer& answer);

    // The run routed `board` by the wave with costs or A*, and the board has costs, penalties or
    // two layers: the questions ask for labels (the cost of the cheapest path to a crossing) and
    // grade the trace by what its paths cost. Without it they ask for ring numbers and grade by
    // shortest ways, as for Lee's wave.
    void AskByCost(BoardToRoute board) { costBoard_ = std::move(board); }

    // Whether the board shows the wave's numbers (the wave view is on): a note speaks only of
    // numbers on the board. On unless told otherwise.
    void SetNumbersShown(bool shown) { numbersShown_ = shown; }

    AnswerCount Total() const { return total_; }
    // The counts of the connections asked about, by their nodes (0-based, the wave's first).
    const std::map<std::pair<int, int>, AnswerCount>& PerConnection() const { return counts_; }

private:
    std::optional<ExerciseQuestion> Ask(ExerciseQuestion question);
    void GradeStepByCost(const ExerciseQuestion& question, const ExerciseAnswer& answer,
                         ExerciseGrade& grade) const;

    const std::vector<RoutingRecord>& records_;
    // Asked so far: the record, the kind, the ring or step.
    std::set<std::tuple<size_t, int, int>> asked_;
    std::map<std::pair<int, int>, AnswerCount> counts_;
    AnswerCount total_;
    bool numbersShown_ = true;
    std::optional<BoardToRoute> costBoard_;
};

}  // namespace wt
