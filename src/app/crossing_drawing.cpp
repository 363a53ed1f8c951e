/*
 * Lets the pointer and the keyboard edit the walls and costs of crossings while the workbench is
 * in drawing mode. Input arrives through event filters on the cursor layer and the panel, or
 * straight from a view that draws the board elsewhere. Either way it moves marker_ or ends in
 * Workbench::EditCrossingCost, with a stroke number that groups what belongs to one edit. The
 * workbench holds the mode, the run state and the board, and its signals say when a stroke must
 * end and when the marker must be drawn again. Nothing is edited during a run.
 */
#include "app/crossing_drawing.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringList>
#include <algorithm>

#include "app/board_keyboard.h"
#include "app/board_menu.h"
#include "app/workbench.h"
#include "board_view/board_view.h"
#include "core/crossing_strokes.h"
#include "editor/placement.h"
#include "toolkit/image_layer.h"
#include "toolkit/user_dialogs.h"

namespace wt {

// Qt numbers the digit keys in a row, so subtracting Key_0 gives the digit: Key_7 - Key_0 is 7.
std::optional<int> DrawingKeyCost(int key) {
    if (key >= Qt::Key_1 && key <= Qt::Key_9) {
        return key - Qt::Key_0;
    }
    if (key == Qt::Key_0 || key == Qt::Key_Delete) {
        return MinCrossingCost;
    }
    return std::nullopt;
}

QString DrawingDescription(const BoardModel& board, int layer, GridPoint marker) {
    QStringList parts;
    if (IsPlaced(marker)) {
        parts << QCoreApplication::translate("CrossingDrawing", "пересечение (%1, %2)")
                     .arg(marker.x)
                     .arg(marker.y);
        const int cost = board.CrossingCost(layer, marker);
        // A wall is stored as a cost too, the value BlockedCrossing, so it is told apart here
        // before the cost is printed as a number.
        parts << (cost == BlockedCrossing
                      ? QCoreApplication::translate("CrossingDrawing", "препятствие")
                      : QCoreApplication::translate("CrossingDrawing", "стоимость %1").arg(cost));
    } else {
        parts << QCoreApplication::translate(
            "CrossingDrawing",
            "стрелки ставят метку на пересечение, Enter ставит или убирает препятствие, "
            "цифры 1–9 задают стоимость");
    }
    if (board.Layers > 1) {
        parts << QCoreApplication::translate("CrossingDrawing", "слой %1").arg(layer);
    }
    return QCoreApplication::translate("CrossingDrawing", "Рисование препятствий") +
           QStringLiteral(": ") + parts.join(QStringLiteral(", "));
}

CrossingDrawing::CrossingDrawing(Workbench& bench, BoardMenu& menu, ImageLayer& cursorLayer,
                                 QWidget& panel, BoardKeyboard& keyboard)
    : QObject(&panel),
      bench_(bench),
      cursorLayer_(cursorLayer),
      panel_(panel),
      keyboard_(keyboard) {
    Action = menu.AddCheckable(
        QCoreApplication::translate("CrossingDrawing", "Рисовать препятствия и стоимость"),
        bench.Drawing(), BoardMenu::DuringRun::Disabled, [this](bool on) {
            // The entry is disabled during a run; this check keeps the mode unchanged even if the
            // action is triggered then.
            if (!bench_.Running()) {
                bench_.SetDrawing(on);
            }
        });
    Action->setObjectName(QStringLiteral("crossingDrawingAction"));
    // Installed after the board's own keys: the drawing mode's keys come first.
    cursorLayer_.installEventFilter(this);
    panel_.installEventFilter(this);
    FollowBench();
}

void CrossingDrawing::FollowBench() {
    // The window takes its layers down before the panel's children: from then on nothing of the
    // workbench reaches the cursor layer.
    connect(&cursorLayer_, &QObject::destroyed, this,
            [this] { disconnect(&bench_, nullptr, this, nullptr); });
    connect(&bench_, &Workbench::DrawingChanged, this, [this](bool on) {
        // The workbench holds the mode, so the check mark follows its signal and stays right when
        // the mode is changed from elsewhere.
        Action->setChecked(on);
        stroking_ = false;
        if (on) {
            shownForDrawing_ = false;
            drawnFor_ = {};
            ShowMarker();
            return;
        }
        // The window has drawn the cursor layer for placement; a layer a run had hidden is
        // hidden again.
        marker_ = GridPoint{};
        if (shownForDrawing_) {
            cursorLayer_.setVisible(false);
            shownForDrawing_ = false;
        }
    });
    connect(&bench_, &Workbench::RunningChanged, this, [this](bool running) {
        stroking_ = false;
        if (!running) {
            ShowMarker();
        }
    });
    // The window has shown the board whole, its cursor layer shown and white.
    connect(&bench_, &Workbench::BoardReplaced, this, [this] {
        // The layer is shown by the window now, not by drawing, so turning the mode off later must
        // not hide it.
        shownForDrawing_ = false;
        drawnFor_ = {};
        ShowMarker();
    });
    connect(&bench_, &Workbench::BoardChanged, this, [this] {
        const BoardModel& board = bench_.Board();
        // A change of cost leaves these three values alone, so the edits of a stroke do not redraw
        // the marker each time. A board going from 8 to 10 columns does, because its cursor layer
        // was drawn anew.
        if (drawnFor_ != DrawnFor{board.Width, board.Height, board.PlacementDone}) {
            ShowMarker();
        }
    });
}

// Worked out on each call, with marker_ itself left as it is, so a board that shrinks and grows
// again finds the marker where it was. An unplaced marker is returned unchanged, so that callers
// can still tell there is none.
GridPoint CrossingDrawing::Marker() const {
    if (!IsPlaced(marker_)) {
        return marker_;
    }
    return BringIntoBoard(marker_, bench_.Board().Width, bench_.Board().Height);
}

QString CrossingDrawing::Description() const {
    return DrawingDescription(bench_.Board(), bench_.ShownLayer(), Marker());
}

bool CrossingDrawing::eventFilter(QObject* watched, QEvent* event) {
    if (!bench_.Drawing()) {
        return QObject::eventFilter(watched, event);
    }
    if (watched == &cursorLayer_) {
        bool handled = false;
        // handled is assigned only after PointerEvent has returned; until then the event counts as
        // not taken.
        bench_.Dialogs().RunGuarded([&] { handled = PointerEvent(event); });
        if (handled) {
            return true;
        }
    } else if (watched == &panel_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        bool handled = false;
        bench_.Dialogs().RunGuarded([&] { handled = HandleKey(key->key(), key->modifiers()); });
        if (handled) {
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool CrossingDrawing::PointerEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            break;
        default:
            return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // button() names the button that caused the event and is NoButton for a move, so the check
    // below leaves moves out. Whether a button is held during a move is read from buttons()
    // further down.
    const bool left = mouse->button() == Qt::LeftButton;
    // The right button opens the board's menu as always.
    if (event->type() != QEvent::MouseMove && !left) {
        return false;
    }
    // Nothing of the pointer reaches placement while drawing, and nothing is drawn during a run.
    if (bench_.Running()) {
        return true;
    }
    const QPoint at = mouse->position().toPoint();
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            PressAt(at);
            break;
        case QEvent::MouseButtonDblClick:
            // A quick second click is a click of its own, and takes back what the first one did;
            // after a press of its own it is that press.
            if (!stroking_) {
                PressAt(at);
            }
            break;
        case QEvent::MouseButtonRelease:
            stroking_ = false;
            break;
        default:
            // A release that never came (the button let go elsewhere) ends the stroke too.
            if (!(mouse->buttons() & Qt::LeftButton)) {
                stroking_ = false;
            }
            PointerAt(at);
            break;
    }
    return true;
}

// Starts a stroke. The layer and the cost are read once, here, and hold until the release: a press
// on a wall makes the whole stroke clear walls, and a later change of the shown layer does not
// split the stroke over two layers.
void CrossingDrawing::PressAt(QPoint at) {
    const BoardModel& board = bench_.Board();
    const GridPoint cell =
        SnapToCell(at.x(), at.y(), CellPitchOf(board), board.Width, board.Height);
    MoveMarkerTo(cell);
    // The keys that follow a click set costs under the marker: the board takes the focus, which
    // outside drawing it takes by Tab alone.
    panel_.setFocus(Qt::MouseFocusReason);
    stroking_ = true;
    stroke_ = bench_.NewStroke();
    strokeLayer_ = bench_.ShownLayer();
    strokeCost_ = StrokeCost(board.CrossingCost(strokeLayer_, cell));
    // With no last crossing, StrokeTo takes the pressed crossing as both ends of its first segment
    // and so edits it at once.
    strokeEnd_ = GridPoint{};
    StrokeTo(cell);
}

void CrossingDrawing::PointerAt(QPoint at) {
    const BoardModel& board = bench_.Board();
    const GridPoint cell =
        SnapToCell(at.x(), at.y(), CellPitchOf(board), board.Width, board.Height);
    // The marker moves before the check for the layer's bounds, so it follows the pointer along
    // the board's edge even while the stroke pauses outside.
    MoveMarkerTo(cell);
    if (!stroking_) {
        return;
    }
    // A held button drags from anywhere: off the layer the stroke draws nothing, and it goes on
    // from where the pointer comes back.
    if (!cursorLayer_.rect().contains(at)) {
        strokeEnd_ = GridPoint{};
        return;
    }
    StrokeTo(cell);
}

// Draws from the last crossing reached to this one, because a fast pointer skips crossings: with
// the last at (2, 2) and the next move at (5, 2), the ones between are filled in. Each segment
// starts where the last one ended; giving that crossing strokeCost_ again changes nothing, whereas
// toggling it would undo it.
void CrossingDrawing::StrokeTo(GridPoint cell) {
    if (cell == strokeEnd_) {
        return;
    }
    const GridPoint from = IsPlaced(strokeEnd_) ? strokeEnd_ : cell;
    strokeEnd_ = cell;
    for (const GridPoint at : CrossingsAlong(from, cell)) {
        bench_.EditCrossingCost(stroke_, strokeLayer_, at, strokeCost_);
    }
}

// Compares with the stored marker, so the many moves within one crossing neither redraw the layer
// nor repeat the description.
void CrossingDrawing::MoveMarkerTo(GridPoint cell) {
    if (cell == marker_) {
        return;
    }
    marker_ = cell;
    ShowMarker();
    keyboard_.Describe();
}

// Steps from the marker as the board shows it, through Marker(), not from marker_. At the edge the
// clamp keeps it in place: on a board 8 wide, right from x = 8 gives 9 and is brought back to 8.
// With no marker, dx and dy are ignored.
void CrossingDrawing::MoveMarkerBy(int dx, int dy) {
    const BoardModel& board = bench_.Board();
    GridPoint cell{1, 1};
    if (const GridPoint marker = Marker(); IsPlaced(marker)) {
        cell.x = std::clamp(marker.x + dx, 1, board.Width);
        cell.y = std::clamp(marker.y + dy, 1, board.Height);
    }
    MoveMarkerTo(cell);
}

bool CrossingDrawing::HandleKey(int key, Qt::KeyboardModifiers modifiers) {
    if (!bench_.Drawing() || bench_.Running()) {
        return false;
    }
    // Keys of the numeric keypad carry KeypadModifier; without dropping it they would fail the
    // test for no modifiers below.
    const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeypadModifier;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Placement's finishing key does nothing while drawing.
    if (enter && mods == Qt::ControlModifier) {
        return true;
    }
    if (mods != Qt::NoModifier) {
        return false;
    }
    switch (key) {
        case Qt::Key_Left:
            MoveMarkerBy(-1, 0);
            return true;
        case Qt::Key_Right:
            MoveMarkerBy(1, 0);
            return true;
        case Qt::Key_Up:
            MoveMarkerBy(0, -1);
            return true;
        case Qt::Key_Down:
            MoveMarkerBy(0, 1);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // The key counts as taken even when there is no marker and nothing is toggled, so it
            // does not go on to the board's own keys.
            ToggleWallAtMarker();
            return true;
        default:
            break;
    }
    if (const std::optional<int> cost = DrawingKeyCost(key)) {
        SetCostAtMarker(*cost);
        return true;
    }
    return false;
}

void CrossingDrawing::SetCostAtMarker(int cost) {
    const GridPoint at = Marker();
    if (!IsPlaced(at)) {
        return;
    }
    // A new stroke number for each key press makes each press an edit of its own.
    bench_.EditCrossingCost(bench_.NewStroke(), bench_.ShownLayer(), at, cost);
}

// During a run the pointer is still reported as taken, so the caller does not hand it to
// placement, but the marker stays where it is.
bool CrossingDrawing::PointerFromView(int x, int y) {
    if (!bench_.Drawing()) {
        return false;
    }
    if (!bench_.Running()) {
        const BoardModel& board = bench_.Board();
        MoveMarkerTo(SnapToCell(x, y, CellPitchOf(board), board.Width, board.Height));
    }
    return true;
}

// Takes no position: it acts on the marker, so PointerFromView must have brought the marker to the
// clicked pixel first.
bool CrossingDrawing::ClickFromView() {
    if (!bench_.Drawing()) {
        return false;
    }
    if (!bench_.Running()) {
        ToggleWallAtMarker();
    }
    return true;
}

void CrossingDrawing::ToggleWallAtMarker() {
    const GridPoint at = Marker();
    if (!IsPlaced(at)) {
        return;
    }
    const int layer = bench_.ShownLayer();
    // StrokeCost picks the new cost from the present one, by the same rule as a press of the
    // pointer.
    bench_.EditCrossingCost(bench_.NewStroke(), layer, at,
                            StrokeCost(bench_.Board().CrossingCost(layer, at)));
}

void CrossingDrawing::ShowMarker() {
    if (!bench_.Drawing() || bench_.Running()) {
        return;
    }
    // isHidden tells whether the layer itself was hidden, not whether it is on screen, so a window
    // not yet shown does not count. The flag remembers that the layer must be hidden again when
    // drawing ends.
    if (cursorLayer_.isHidden()) {
        cursorLayer_.setVisible(true);
        shownForDrawing_ = true;
    }
    const BoardModel& board = bench_.Board();
    drawnFor_ = {board.Width, board.Height, board.PlacementDone};
    if (const GridPoint marker = Marker(); IsPlaced(marker)) {
        DrawCursorMarker(cursorLayer_, marker, CellPitchOf(board));
    } else {
        // Without a marker the layer is cleared, so that no earlier marker stays on it.
        FillLayerWhite(cursorLayer_);
    }
}

CrossingDrawing* InstallCrossingDrawing(Workbench& bench, BoardMenu& menu, ImageLayer& cursorLayer,
                                        QWidget& panel, BoardKeyboard& keyboard) {
    // Not deleted by the caller: the constructor makes the panel its QObject parent, which deletes
    // it.
    return new CrossingDrawing(bench, menu, cursorLayer, panel, keyboard);
}

}  // namespace wt
