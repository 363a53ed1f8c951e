#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

namespace wt {

// The top-left corner that centres a window of the given outer size on the desktop: the top
// first, then the left, both divisions truncating toward zero.
QPoint CentredTopLeft(QSize desktop, QSize window);

// Centres the window's outer rectangle on the desktop (all monitors together). Before the window
// is first shown its frame is not known: it is placed by the size it has, and placed once more
// as soon as the window manager has framed it. Without a frame the first place stands.
void CentreOnDesktop(QWidget& window);

}  // namespace wt
