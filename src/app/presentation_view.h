#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "board_view/board_painter.h"
#include "core/routing_record.h"
#include "routing_run/run_player.h"

class QScreen;

namespace wt {

class ImageLayer;
class BoardMenu;
class ExerciseView;
class ShownBoard;
class Workbench;

// What the strip under the board says, one line: the board's file, the connection being shown
// ("3 — 5, соединение 2 из 7") or the failure whose box is open, the method and order when they are
// not the defaults, and " — пауза" while paused; with no run, how to start one and how to leave.
struct StripFacts {
    QString boardName;
    QString connection;
    QString choice;
    bool running = false;
    bool paused = false;
};
QString StripText(const StripFacts& facts);
// "3 — 5, соединение 2 из 7": the connection of the record the show stands at, counted among the
// run's connections in the order they are first shown; empty at the end.
QString ShownConnectionText(const std::vector<RoutingRecord>& records,
                            const ShowPosition& position);

// The parts of the view on a screen of `size`: the strip along the bottom (an eighth of the
// height, at least 48 pixels), and the board of w x h crossings at the largest pitch at which it
// fits above the strip, centred there.
struct PresentationLayout {
    QRect strip;
    BoardGeometry board;
    // The board's extent, in whole pixels.
    QRect boardArea;
};
PresentationLayout LayOutPresentation(QSize size, int boardWidth, int boardHeight);

// Where a board of the view goes: the layer it shows (0 for the board as the window shows it),
// the label over it ("Слой 1"; empty for none), and the board itself.
struct BoardPlace {
    int layer = 0;
    QRect label;
    BoardGeometry board;
    QRect boardArea;
};
// The two layers of a two-layer board side by side above the strip (as LayOutPresentation lays it
// out), layer 1 on the left, each board under its label and centred in its half, when both fit at
// a pitch SideBySideLeastScale times the 400-pixel layers' at least: large enough to read from the
// back of a room. None when they do not.
inline constexpr qreal SideBySideLeastScale = 1.25;
std::optional<std::array<BoardPlace, 2>> LayOutSideBySide(QSize size, int boardWidth,
                                                          int boardHeight);
// "Слой 1".
QString LayerLabelText(int layer);

// The type the strip writes a text in: the largest pixel size, up to two fifths of the strip's
// height, at which it fits on one line, or else wrapped on two; smaller still if it must.
struct StripType {
    int pixelSize = 0;
    bool wrapped = false;
};
StripType FitStripText(const QString& text, QSize strip, const QFont& font);
// The flags the strip writes its text with.
int StripTextFlags(const StripType& type);

// The board alone, full screen, for a lesson: the board drawn by the painter from what the board
// and the run hold, as large as the screen allows, and a strip under it. Everything the board does
// works here: the blue marker follows the pointer and a click places a node, the right button opens
// the board's menu, the keyboard places as on the board, F5 starts routing, and the run's keys act.
// F11 leaves, and Esc when no run is under way. The main window behind it stays the source of both
// snapshots and follows every edit.
class PresentationView : public QWidget {
public:
    // A view of `bench`'s board as `board` shows it; the board's menu is `menu`, and boxes left
    // open when the view closes go to `owner`. The questions of `exercises`, if any, are drawn
    // and answered here too.
    PresentationView(Workbench& bench, ShownBoard& board, BoardMenu& menu, QWidget& owner,
                     ExerciseView* exercises);

    // Opens the view full screen on `screen`.
    void OpenOn(QScreen* screen);

    // A box of the run (a failure, the run's last reports, the score) inside the view, over the
    // strip at its size and in its type, never over the board; Enter, Space and Esc close it, and
    // then `closed` runs. A message sink gets it as a message, as it gets every box. The view
    // closed with a box open hands the box to the window.
    void OpenBox(const QString& text, std::function<void()> closed);
    // The text of the box open in the view; empty when none is.
    const QString& BoxText() const { return boxText_; }

    // A question of "Проверь себя" asked inside the view, over the strip in its type, with the
    // keys that answer it on a second line: Y or Д for "Да" and N or Н for "Нет" (or a click on
    // them), a number typed and Enter; the arrows of a trace question are the board's.
    struct Question {
        QString text;
        QString hint;
        bool yesNo = false;
        bool number = false;
        std::function<void(bool yes)> answeredYesNo;
        std::function<void(int number)> answeredNumber;
    };
    void AskQuestion(Question question);
    void ClearQuestion();
    // The question asked in the view with its answer keys as it shows them; empty when none is.
    QString QuestionText() const;
    // Where "Да" and "Нет" are, for a click.
    QRect YesArea() const;
    QRect NoArea() const;
    // Where the box is drawn: the strip's place.
    QRect BoxArea() const;

    // The boards the view draws: a two-layer board's layers side by side when the view is wide
    // enough (see LayOutSideBySide), else the one board of the layer shown.
    std::vector<BoardPlace> Boards() const;
    // Where the board is drawn (the layer shown's, when both are), in the view and on the screen,
    // and its scale.
    QRect BoardArea() const;
    QRect BoardOnScreen() const {
        return QRect(mapToGlobal(BoardArea().topLeft()), BoardArea().size());
    }
    qreal Scale() const;
    int StripHeight() const;
    QString Strip() const;
    // The strip's type for the text it shows now.
    StripType StripTypeNow() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Enter, Space and Esc close a box open in the view before any shortcut takes them.
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The boards for the scene the board shows now.
    std::vector<BoardPlace> BoardsFor(const BoardScene& scene) const;
    // The board's pixel under a point of the view, if the point is on the board.
    std::optional<QPoint> BoardPixel(QPointF at) const;
    // Repaints when a layer, a question's marks or what the strip tells of changes.
    void FollowChanges();
    PresentationLayout Layout() const;
    QFont StripFont() const;

    Workbench& bench_;
    ShownBoard& board_;
    BoardMenu& menu_;
    QWidget& owner_;
    ExerciseView* exercises_;
    // A key that answers the question open; false for any other.
    bool AnswerKey(QKeyEvent* event);
    // The box's area with its frame, and the room for its text.
    void PaintBox(QPainter& painter, const QRect& box, const QString& text, const QFont& font);

    QString boxText_;
    std::function<void()> boxClosed_;
    std::optional<Question> question_;
    QString typed_;
};

inline QString PresentationEntryText() {
    return QCoreApplication::translate("PresentationView", "Во весь экран");
}
// "Во весь экран на экране 2", for a second screen.
QString PresentationOnScreenText(int screenNumber);
inline QString StartRoutingEntryText() {
    return QCoreApplication::translate("PresentationView", "Начать трассировку");
}

// The board menu's entries "Начать трассировку" (F5) and "Во весь экран" (F11), with one entry for
// each further screen when there are several; the last screen used is remembered.
// The view opened is kept in `presentation` while it is open.
void InstallPresentation(Workbench& bench, ShownBoard& board, BoardMenu& menu, QWidget& owner,
                         ExerciseView* exercises, QPointer<PresentationView>& presentation);

}  // namespace wt
