#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

namespace wt {

// The top-left corner that centres a window of the given outer size on the desktop: the top
// first, then the left, both divisions truncating toward zero.
QPoint CentredTopLeft(QSize desktop, QSize window);

// Centres the window's outer rectangle on the desktop (all monitors together). Before the window
// is first shown its frame is not known: it is placed by the size it has, and placed once more
// as soon as the window manager has framed it. Without a frame the first place stands.
void CentreOnDesktop(QWidget& window);

// Where a window of the given outer size goes so that it leaves `keepClear` in sight: beside it
// on the left (over whatever lies there, such as the left part of a window), on its right, below
// or above it, the first of these that lies wholly on `screen`, a few pixels off `keepClear` and
// level with its middle as far as the screen allows. None when no place fits.
std::optional<QPoint> PlaceClearOf(QSize outer, const QRect& keepClear, const QRect& screen);

// The top-left corner nearest `at` where a window of the given outer size lies wholly on
// `screen` (its top left on the screen when it is larger than the screen).
QPoint WithinScreen(QPoint at, QSize outer, const QRect& screen);

}  // namespace wt
