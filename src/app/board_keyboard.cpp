/*
 * Lets the board be worked from the keyboard and keeps its accessible description current. Key
 * presses reach the panel's event filter: the menu keys open the context menu, the others go to
 * HandleKey, which is also open to other callers. The marker is not stored here; it is read from
 * the main window through PointerCell and moved through MoveCursorTo. After a move or a placing,
 * Describe works the text out again from the window's state.
 */
#include "app/board_keyboard.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

#include "app/crossing_drawing.h"
#include "app/main_window.h"
#include "editor/placement.h"
#include "routing_run/run_show.h"
#include "toolkit/user_dialogs.h"

namespace wt {

BoardPanel::BoardPanel(QWidget* parent) : QFrame(parent) {
    setFocusPolicy(Qt::TabFocus);
}

void BoardPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    // In the margin between the panel's edge and the layers, which lie 10 pixels in.
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Highlight));
    pen.setWidth(2);
    painter.setPen(pen);
    // The right and bottom sides give up one pixel more because the outline ends at left plus
    // width. In a panel 200 wide the side lines lie on 4 and 195, four in from the first and last
    // pixels.
    painter.drawRect(rect().adjusted(4, 4, -5, -5));
}

void BoardPanel::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    // paintEvent draws the frame only with the focus, so each change of focus needs a repaint.
    update();
}

void BoardPanel::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    update();
}

QString PlacementDescription(const BoardModel& board, GridPoint marker) {
    if (board.PlacementDone == 1) {
        return QCoreApplication::translate("BoardKeyboard", "Расположение узлов завершено");
    }
    if (!IsPlaced(marker)) {
        return QCoreApplication::translate(
            "BoardKeyboard", "Стрелки ставят метку на пересечение, Enter ставит туда узел");
    }
    // Node k + 1 is stored at index k, and the smaller of the two bounds keeps a large NodeCount
    // from reading past the array. The node being placed does not count as an obstacle: with
    // PlaceIndex 3, index 2 is skipped, so its own crossing still reads as one it can take.
    for (int k = 0; k < std::min<int>(board.NodeCount, MaxNodes); ++k) {
        if (board.Nodes[static_cast<size_t>(k)] == marker && k + 1 != board.PlaceIndex) {
            return QCoreApplication::translate("BoardKeyboard",
                                               "Пересечение (%1, %2) занято узлом %3")
                .arg(marker.x)
                .arg(marker.y)
                .arg(k + 1);
        }
    }
    return QCoreApplication::translate("BoardKeyboard", "Узел %1 встанет в столбец %2, строку %3")
        .arg(board.PlaceIndex)
        .arg(marker.x)
        .arg(marker.y);
}

// The panel is the QObject parent and so deletes this object with itself. Describe already reads
// the show, the bench, the board and the marker, so the main window must be able to answer for
// them here; only Drawing may still be null.
BoardKeyboard::BoardKeyboard(MainWindow& mainWindow, QWidget& panel)
    : QObject(&panel), mainWindow_(mainWindow), panel_(panel) {
    panel_.setAccessibleName(BoardAccessibleName());
    panel_.installEventFilter(this);
    Describe();
}

// The first state that applies wins: a show that has a player, then the drawing mode, then the
// placing of nodes.
void BoardKeyboard::Describe() {
    QString text;
    if (const RunShow* show = mainWindow_.CurrentShow();
        show != nullptr && show->Player() != nullptr) {
        text = ShowPositionText(show->Records(), show->Player()->Position());
    } else if (mainWindow_.Bench().Drawing() && mainWindow_.Drawing != nullptr) {
        text = mainWindow_.Drawing->Description();
    } else {
        text = PlacementDescription(mainWindow_.Board(), mainWindow_.PointerCell());
    }
    // Unchanged text ends here, so callers may call this after any key without a screen reader
    // being told the same thing twice.
    if (panel_.accessibleDescription() == text) {
        return;
    }
    panel_.setAccessibleDescription(text);
    QAccessibleEvent changed(&panel_, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

bool BoardKeyboard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &panel_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Tested before HandleKey, which refuses nearly everything during a run, so the menu opens
        // from the keyboard then too.
        if (IsMenuKey(key->key(), key->modifiers())) {
            OpenMenuAtMarker();
            return true;
        }
        bool handled = false;
        mainWindow_.Bench().Dialogs().RunGuarded(
            [&] { handled = HandleKey(key->key(), key->modifiers()); });
        if (handled) {
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// The order of the tests matters: the layer key comes before the run check, and Ctrl+Enter before
// the refusal of modifiers. False leaves the key to whoever handles it next.
bool BoardKeyboard::HandleKey(int key, Qt::KeyboardModifiers modifiers) {
    // L turns to the other layer of a two-layer board, during a run too.
    if (key == Qt::Key_L && (modifiers & ~Qt::KeypadModifier) == Qt::NoModifier &&
        mainWindow_.Bench().ShowOtherLayer()) {
        return true;
    }
    if (mainWindow_.IsRouting()) {
        return false;
    }
    // Keys of the numeric pad carry KeypadModifier; left in, it would make the pad's Enter and
    // arrows fail the test for no modifiers below.
    const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeypadModifier;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Ctrl+Enter counts as handled even when placement is already done, so it goes no further and
    // does not finish a second time.
    if (enter && mods == Qt::ControlModifier) {
        if (mainWindow_.Board().PlacementDone != 1) {
            mainWindow_.FinishPlacement();
        }
        return true;
    }
    if (mods != Qt::NoModifier) {
        return false;
    }
    switch (key) {
        case Qt::Key_Left:
            MoveMarker(-1, 0);
            return true;
        case Qt::Key_Right:
            MoveMarker(1, 0);
            return true;
        case Qt::Key_Up:
            MoveMarker(0, -1);
            return true;
        case Qt::Key_Down:
            MoveMarker(0, 1);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            mainWindow_.PlaceNodeAtCursor();
            Describe();
            return true;
        default:
            return false;
    }
}

bool IsMenuKey(int key, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeypadModifier;
    return (key == Qt::Key_Menu && mods == Qt::NoModifier) ||
           (key == Qt::Key_F10 && mods == Qt::ShiftModifier);
}

void BoardKeyboard::OpenMenuAtMarker() {
    // The layers' pixels: the bottom layer is the grid's.
    const std::vector<const ImageLayer*> layers = mainWindow_.ShownLayers();
    // The marker is there while placing, the run not under way.
    const GridPoint marker = mainWindow_.PointerCell();
    const bool markerShown = mainWindow_.Board().PlacementDone != 1 && !mainWindow_.IsRouting();
    // A crossing's pixel is its number times the pitch: at pitch 20, crossing (4, 2) is (80, 40)
    // on the bottom layer, which mapToGlobal turns into a screen point. The test for empty layers
    // protects front().
    if (markerShown && IsPlaced(marker) && !layers.empty()) {
        const int pitch = mainWindow_.CellPitch();
        mainWindow_.ContextMenu->OpenAt(
            layers.front()->mapToGlobal(QPoint(marker.x * pitch, marker.y * pitch)));
    } else {
        // In the panel's margin, on no node.
        mainWindow_.ContextMenu->OpenAt(panel_.mapToGlobal(QPoint(2, 2)));
    }
}

void BoardKeyboard::MoveMarker(int dx, int dy) {
    const BoardModel& board = mainWindow_.Board();
    if (board.PlacementDone == 1) {
        return;
    }
    const int pitch = CellPitchOf(board);
    // With no marker yet the arrow's direction is ignored and the marker appears at (1, 1).
    GridPoint cell{1, 1};
    if (const GridPoint pointer = mainWindow_.PointerCell(); IsPlaced(pointer)) {
        // The board may have shrunk under the marker: it moves from the nearest crossing.
        cell = BringIntoBoard(pointer, board.Width, board.Height);
        // The step is clamped after it is added: on a board 10 wide, Right from column 10 gives 11
        // and then 10 again. Width and Height must be at least 1, as std::clamp needs its lower
        // bound not to exceed the upper.
        cell.x = std::clamp(cell.x + dx, 1, board.Width);
        cell.y = std::clamp(cell.y + dy, 1, board.Height);
    }
    mainWindow_.MoveCursorTo(cell.x * pitch, cell.y * pitch);
    Describe();
}

}  // namespace wt
