/*
 * Collects the areas drawn since the last marker pass and tests each marker's box against them, so
 * that a pass repeats only the markers that were touched.
 */
#include "routing_run/marker_redraw.h"

#include <algorithm>

namespace wt {

namespace {

// Beyond what a shape covers in theory: round pen ends and glyphs reaching past their box.
constexpr int Margin = 3;

}  // namespace

void MarkerRedraw::Reset() {
    everything_ = true;
    drawnOver_.clear();
}

// Takes the ends in either order. With pen width 3 the reach is 6, so a line from (40, 40) to (20,
// 40) covers x from 14 to 46 and y from 34 to 46.
void MarkerRedraw::DrawnOver(QPoint a, QPoint b, int penWidth) {
    const int reach = penWidth + Margin;
    drawnOver_.push_back(QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                               QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())))
                             .adjusted(-reach, -reach, reach, reach));
}

bool MarkerRedraw::NeedsDrawing(const QRect& box) {
    const bool needed =
        everything_ || std::any_of(drawnOver_.begin(), drawnOver_.end(),
                                   [&box](const QRect& area) { return area.intersects(box); });
    if (needed) {
        // Later markers that overlap this one must then be drawn too, or it would cover them.
        drawnOver_.push_back(box);
    }
    return needed;
}

void MarkerRedraw::PassDone() {
    everything_ = false;
    drawnOver_.clear();
}

QRect MarkerBox(QPoint p, QSize labelSize) {
    const QRect circle(p.x() - 10, p.y() - 10, 20, 20);
    const QRect label(QPoint(p.x() - 7, p.y() - 7), labelSize);
    return circle.united(label).adjusted(-Margin, -Margin, Margin, Margin);
}

}  // namespace wt
