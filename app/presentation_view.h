#pragma once

#include <QCoreApplication>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "core/routing_record.h"
#include "routing_run/run_player.h"

class QScreen;

namespace wt {

class ImageLayer;
class MainWindow;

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

// The board alone, full screen, for a lesson: its layers drawn again at the screen's size from
// their drawing calls, and a strip of one line under it. Everything the board does works here: the
// blue marker follows the pointer and a click places a node, the right button opens the board's
// menu, the keyboard places as on the board, F5 starts routing, and the run's keys act. F11
// leaves, and Esc when no run is under way. The main window behind it stays the source of both
// snapshots and follows every edit.
class PresentationView : public QWidget {
public:
    PresentationView(MainWindow& form, std::vector<const ImageLayer*> layers);

    // Opens the view full screen on `screen`.
    void OpenOn(QScreen* screen);

    // Where the board is drawn, in the view and on the screen, and its scale.
    QRect BoardArea() const;
    QRect BoardOnScreen() const {
        return QRect(mapToGlobal(BoardArea().topLeft()), BoardArea().size());
    }
    qreal Scale() const;
    int StripHeight() const;
    QString Strip() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The board's pixel under a point of the view, if the point is on the board.
    std::optional<QPoint> BoardPixel(QPointF at) const;
    // Repaints when a layer or the strip changed since the last look.
    void LookForChanges();

    MainWindow& form_;
    std::vector<const ImageLayer*> layers_;
    QTimer watch_;
    std::vector<qint64> seenKeys_;
    QString seenStrip_;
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
void InstallPresentation(MainWindow& form);

}  // namespace wt
