#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "app/user_settings.h"
#include "core/board_model.h"
#include "routing_run/run_show.h"

class QLabel;
class QPainter;
class QLineEdit;
class QPushButton;

namespace wt {

class BoardMenu;
class PresentationView;
class ShownBoard;
class Workbench;
class UserDialogs;

// "Проверь себя", and how a trace question is answered.
QString ExerciseMenuText();
QString ExerciseTraceHint();

// The line under a question that says where it is on the board: "Отмеченная клетка: (3, 4).",
// or "Трасса стоит в клетке (3, 3). " and how to answer; empty for a connection's question.
QString ExerciseHintText(const ExerciseQuestion& question);
// The panel's title while the run's n-th question is open: "Проверь себя — вопрос 3".
QString ExercisePanelTitle(int question);

// What a question puts over the board: the framed crossing of a ring question, the right answer
// marked for a moment after a wrong one, and the two nodes of the connection asked about, drawn
// and ringed (the start picture's markers may be gone by then).
struct ExerciseMarks {
    std::optional<GridPoint> framed;
    std::optional<GridPoint> marked;
    // On a board of two layers, the layer of the framed or marked crossing; 0 for a board of one.
    int layer = 0;
    // Each node asked about: its number (0-based) and crossing.
    std::vector<std::pair<int, GridPoint>> nodes;
    bool Empty() const { return !framed && !marked && nodes.empty(); }
};
// Draws the marks in the board's pixels at its pitch (the board's pixel (0, 0) at the painter's
// origin): the window's overlay draws them as they are, a view that draws the board larger
// scales its painter first.
void DrawExerciseMarks(QPainter& painter, const ExerciseMarks& marks, int cellPitch);

// Over the board while a question is asked: its marks, and the clicks that answer a trace
// question. It is hidden otherwise, and takes no mouse input unless a click answers.
class ExerciseOverlay : public QWidget {
    Q_OBJECT
public:
    // Errors of its click handler go to `dialogs`.
    ExerciseOverlay(QWidget& parent, UserDialogs& dialogs);

    // The framed crossing and the marked one; none for neither. `layer` is theirs on a board of
    // two layers, 0 on a board of one.
    void Show(std::optional<GridPoint> framed, std::optional<GridPoint> marked, int cellPitch,
              int layer = 0);
    // The nodes of the connection asked about; none once the question goes.
    void ShowNodes(std::vector<std::pair<int, GridPoint>> nodes);
    const ExerciseMarks& Marks() const { return marks_; }
    // A click on the board answers with the pixel clicked; nullptr lets clicks through.
    void TakeClicks(std::function<void(QPoint)> clicked);

signals:
    // After Show and ShowNodes, for a view that draws the marks too.
    void MarksChanged();

public:
protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void HideIfIdle();

    UserDialogs& dialogs_;
    ExerciseMarks marks_;
    int cellPitch_ = 0;
    std::function<void(QPoint)> clicked_;
};

// The small window of "Проверь себя" beside the board: the question, what answers it ("Да" and
// "Нет", a number field, or a click on the board), the note on the last answer, and the score.
class ExercisePanel : public QWidget {
public:
    // Errors of its handlers go to `dialogs`.
    ExercisePanel(QWidget& owner, UserDialogs& dialogs);

    void ShowQuestion(const ExerciseQuestion& question);
    // The note on an answer: green when it counts, red with the reason when it does not.
    void ShowGrade(const ExerciseGrade& grade);
    void ShowScore(AnswerCount count);
    // No question open: the answer controls hidden.
    void ClearQuestion();

    std::function<void(bool yes)> OnYesNo;
    std::function<void(int number)> OnNumber;
    std::function<void()> OnEscape;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SubmitNumber();

    UserDialogs& dialogs_;
    QLabel* question_;
    QPushButton* yes_;
    QPushButton* no_;
    QLineEdit* number_;
    QPushButton* answer_;
    QLabel* hint_;
    QLabel* note_;
    QLabel* score_;
};

// "Проверь себя" in the main window: the board menu's checkable entry (remembered), and the
// questions of a run asked in the panel and on the board. The run's score goes to the protocol as
// answers are given.
class ExerciseView : public QObject, public ExerciseHost {
public:
    // `boardLayer` is a layer of the board: the overlay lies over it, in its place.
    // The questions of `bench`'s runs over `board`, whose layer `boardLayer` the marks cover; the
    // panel is a window of `owner`'s, kept clear of it; a question is asked in `presentation`
    // while it is shown.
    ExerciseView(Workbench& bench, const ShownBoard& board, QWidget& owner, QWidget& boardLayer,
                 const QPointer<PresentationView>& presentation);

    bool On() const { return on_; }
    void SetOn(bool on) { on_ = on; }

    void Ask(const ExerciseQuestion& question,
             std::function<void(const ExerciseAnswer&)> answered) override;
    void Graded(const ExerciseQuestion& question, const ExerciseGrade& grade) override;
    void Withdraw() override;

    // Answers the trace question open with a crossing, as a click on it does; nothing when none
    // is open.
    void AnswerCrossing(GridPoint crossing);
    // The question open; nullptr when none is.
    const ExerciseQuestion* OpenQuestion() const { return open_ ? &*open_ : nullptr; }
    ExercisePanel& Panel() { return *panel_; }
    // What the question open puts over the board (and the mark of a wrong answer's right one).
    const ExerciseMarks& Marks() const { return overlay_->Marks(); }
    const ExerciseOverlay& Overlay() const { return *overlay_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Answer(const ExerciseAnswer& answer);
    // The nodes of the question's connection that stand on the board.
    std::vector<std::pair<int, GridPoint>> NodesOf(const ExerciseQuestion& question) const;
    void TellProtocol();
    void RunningChanged(bool running);
    int Pitch() const;

    Workbench& bench_;
    const ShownBoard& board_;
    QWidget& owner_;
    const QPointer<PresentationView>& presentation_;
    QWidget& boardLayer_;
    ExerciseOverlay* overlay_;
    ExercisePanel* panel_;
    bool on_ = false;
    std::optional<ExerciseQuestion> open_;
    std::function<void(const ExerciseAnswer&)> answered_;
    // The questions of the run so far.
    int asked_ = 0;
    // Counts the marks of wrong answers, so that an older mark's timer leaves a newer one.
    int marks_ = 0;
};

// Makes the view and adds "Проверь себя" to the board's menu, off or as remembered.
ExerciseView* InstallExercises(Workbench& bench, const ShownBoard& board, BoardMenu& menu,
                               QWidget& owner, QWidget& boardLayer,
                               const QPointer<PresentationView>& presentation);

}  // namespace wt
