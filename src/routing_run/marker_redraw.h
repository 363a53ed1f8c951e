#pragma once

#include <QPoint>
#include <QRect>
#include <vector>

namespace wt {

// Which node markers a trace step must draw again, for a run that nothing else draws into
// while it goes (the run with no window). A marker drawn again over its own unchanged pixels
// changes none of them, so only the markers that something drew over since their last drawing
// are drawn: the picture is the one that drawing every marker after every step gives. Markers
// are asked in their drawing order; a marker drawn counts as drawn over for those after it.
class MarkerRedraw {
public:
    // The layer was cleared: no marker is on it.
    void Reset();
    // A line of the given pen width was drawn from a to b.
    void DrawnOver(QPoint a, QPoint b, int penWidth);
    // Whether the marker whose pixels lie within `box` must be drawn; if so it is taken as drawn.
    bool NeedsDrawing(const QRect& box);
    // Every marker was asked: what was drawn over is covered again.
    void PassDone();

private:
    bool everything_ = true;
    std::vector<QRect> drawnOver_;
};

// Everything a node marker at pixel p may write to: its circle of radius 10 and its label's box
// of `labelSize` at (p.x - 7, p.y - 7), with a margin.
QRect MarkerBox(QPoint p, QSize labelSize);

}  // namespace wt
