#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "core/board_model.h"

class QAction;
class QEvent;
class QPoint;
class QWidget;

namespace wt {

class BoardKeyboard;
class BoardMenu;
class ImageLayer;
class Workbench;

// The cost a key of the drawing mode gives the crossing under the marker: 1 to 9 for the digit
// keys (on the keypad too), 1 (neither wall nor cost) for 0 and Delete; none for any other key.
std::optional<int> DrawingKeyCost(int key);

// What the board's description says while drawing: the mode, the crossing under the marker with
// its cost or its wall, and the layer of a two-layer board ("Рисование препятствий: пересечение
// (4, 2), стоимость 3, слой 2"); with no marker, how to get one and what the keys do.
QString DrawingDescription(const BoardModel& board, int layer, GridPoint marker);

// The drawing mode of the board: "Рисовать препятствия и стоимость" in the board's menu (greyed
// during a run) turns the workbench's Drawing on and off. While it is on, and no run is under
// way, the board's pointer and keys edit the crossings of the layer shown instead of placing
// nodes:
// - a press of the left button on a crossing starts a stroke: a wall there, or none when there
//   was one; holding the button, the stroke does the same to every crossing the pointer passes,
//   unbroken however fast it goes; one stroke, from press to release, is one edit;
// - the marker follows the pointer and the arrows (the first arrow puts it on the top left
//   crossing), drawn on the cursor layer as placement's marker is;
// - 1 to 9 give the crossing under the marker that cost, 0 or Delete take its wall or cost off,
//   Enter or Space put a wall there or take it off, each key one edit.
// Turning it off hands the cursor layer back to placement (the window draws it as placement
// left it) and hides it again if drawing had shown it after a run.
class CrossingDrawing : public QObject {
    Q_OBJECT
public:
    // The pointer is taken from `cursorLayer`, the keys from `panel` (the board's panel, before
    // the board's own keys); `keyboard` says again what the board shows when the marker moves.
    CrossingDrawing(Workbench& bench, BoardMenu& menu, ImageLayer& cursorLayer, QWidget& panel,
                    BoardKeyboard& keyboard);

    // The menu's entry, checked while drawing is on.
    QAction* Action = nullptr;

    // The crossing under the marker, brought onto the board as it stands; (0, 0) while there is
    // no marker.
    GridPoint Marker() const;
    // The board's description while drawing (see DrawingDescription).
    QString Description() const;
    // A key for the board; false when drawing is off, during a run, or when it is none of the
    // drawing mode's keys (L and Tab among them).
    bool HandleKey(int key, Qt::KeyboardModifiers modifiers);
    // The pointer over the layers' pixel (x, y), and a click at it, handed over by a view that
    // draws the board elsewhere (the presentation view): while drawing, the marker follows the
    // pointer and a click puts a wall on its crossing or takes it off, one edit (nothing during a
    // run). False when drawing is off, for placement to take them.
    bool PointerFromView(int x, int y);
    bool ClickFromView();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FollowBench();
    bool PointerEvent(QEvent* event);
    void PressAt(QPoint at);
    void PointerAt(QPoint at);
    void StrokeTo(GridPoint cell);
    void MoveMarkerTo(GridPoint cell);
    void MoveMarkerBy(int dx, int dy);
    void SetCostAtMarker(int cost);
    void ToggleWallAtMarker();
    // The marker on the cursor layer, shown, while drawing is on and no run is under way.
    void ShowMarker();

    Workbench& bench_;
    ImageLayer& cursorLayer_;
    QWidget& panel_;
    BoardKeyboard& keyboard_;
    GridPoint marker_{};
    // The stroke under way while the left button is held: its number, the layer and the cost it
    // gives, and the last crossing it reached ((0, 0) while the pointer is off the board).
    bool stroking_ = false;
    int stroke_ = 0;
    int strokeLayer_ = 1;
    int strokeCost_ = MinCrossingCost;
    GridPoint strokeEnd_{};
    // Drawing showed the cursor layer that a run had hidden.
    bool shownForDrawing_ = false;
    // The board the marker was last drawn for: a change of its size or of placement draws the
    // cursor layer anew, and the marker goes on it again.
    struct DrawnFor {
        int width = 0;
        int height = 0;
        int placementDone = 0;
        friend bool operator==(const DrawnFor&, const DrawnFor&) = default;
    };
    DrawnFor drawnFor_;
};

// Installs the drawing mode's entry in `menu` (see CrossingDrawing); the drawing goes with `panel`.
CrossingDrawing* InstallCrossingDrawing(Workbench& bench, BoardMenu& menu, ImageLayer& cursorLayer,
                                        QWidget& panel, BoardKeyboard& keyboard);

}  // namespace wt
