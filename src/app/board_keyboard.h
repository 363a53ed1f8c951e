#pragma once

#include <QCoreApplication>
#include <QFrame>
#include <QObject>
#include <QString>

#include "core/board_model.h"

namespace wt {

class MainWindow;

// The panel around the board's layers. It takes the focus by Tab, never by a click (so that the
// mouse leaves the window as it always was), and shows a focus frame in its margin, outside the
// layers, while it has it.
class BoardPanel : public QFrame {
public:
    explicit BoardPanel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// The board by keyboard. With the focus on the board's panel: the arrows move the blue marker
// from crossing to crossing and stop at the board's edge (the first press shows it at the top
// left crossing); Enter or Space places the node "Расположение точки №" names at the marker,
// exactly as a click there does; Ctrl+Enter presses the finishing button; the menu key or
// Shift+F10 opens the board's menu at the marker (its entries for the node there), or in the
// panel's corner, on no node, while there is no marker. During a run the run's keys keep their
// meaning (they are taken before they reach the panel); while drawing, the drawing mode's keys
// come first. The panel's accessible description says where the marker is and what a press would
// do, or, while drawing, the crossing under the drawing's marker, or, during a run, what the show
// is doing.
class BoardKeyboard : public QObject {
public:
    BoardKeyboard(MainWindow& mainWindow, QWidget& panel);

    // Says again what the board shows: the marker and the node a press would place, or the show.
    void Describe();
    // A key for the board (from its panel or from the presentation view); false when it is none
    // of the board's keys.
    bool HandleKey(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MoveMarker(int dx, int dy);
    void OpenMenuAtMarker();

    MainWindow& mainWindow_;
    QWidget& panel_;
};

// Whether the key opens the board's menu from the keyboard: the menu key, or Shift+F10.
bool IsMenuKey(int key, Qt::KeyboardModifiers modifiers);

// What the board's description says while placing: "Узел 3 встанет в столбец 4, строку 2" for
// node 3 and the crossing (4, 2); "Пересечение (4, 2) занято узлом 5" when another node in use
// stands there; with no marker, how to get one.
QString PlacementDescription(const BoardModel& board, GridPoint marker);

inline QString BoardAccessibleName() {
    return QCoreApplication::translate("BoardKeyboard", "Плата");
}

}  // namespace wt
