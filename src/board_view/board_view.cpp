/*
 * Draws a board into square layers of fixed size, turning grid crossings into pixels by
 * multiplying them with the cell pitch. Later strokes cover earlier ones, so the order of calls
 * decides what stays visible. DrawRoutingPicture clears the layer and rebuilds the whole picture
 * from a BoardScene, while DrawConnectionsAndMarkers adds the wanted connections and the nodes to
 * what the layer already holds. The drawing functions share the canvas's pen and brush and set
 * what they need first, except DrawGridLines, which takes the pen its caller left.
 */
#include "board_view/board_view.h"

#include <algorithm>

#include "drawing/colors.h"

namespace wt {

void ClearLayer(PictureLayer& layer) {
    layer.SetLayerSize(QSize(LayerSide, LayerSide));
    FillLayerWhite(layer);
}

void FillLayerWhite(PictureLayer& layer) {
    layer.Canvas().FillWhite(QRect(0, 0, LayerSide, LayerSide));
}

void DrawGridLines(PictureLayer& layer, int overhang, int boardWidth, int boardHeight,
                   int cellPitch) {
    Canvas& canvas = layer.Canvas();
    const int c = cellPitch;
    // Crossings count from 1, so the first line lies one pitch from the edge. With a pitch of 40,
    // an overhang of 3 and a height of 9, vertical lines run from y = 37 to y = 363.
    for (int k = 1; k <= boardWidth; ++k) {
        canvas.DrawLine(QPoint(k * c, c - overhang), QPoint(k * c, boardHeight * c + overhang));
    }
    for (int k = 1; k <= boardHeight; ++k) {
        canvas.DrawLine(QPoint(c - overhang, k * c), QPoint(boardWidth * c + overhang, k * c));
    }
}

void DrawConnectionLine(PictureLayer& layer, GridPoint a, GridPoint b, int cellPitch) {
    Canvas& canvas = layer.Canvas();
    const int ax = CellToPixel(a.x, cellPitch), ay = CellToPixel(a.y, cellPitch);
    const int bx = CellToPixel(b.x, cellPitch), by = CellToPixel(b.y, cellPitch);
    canvas.SetPenColour(InkColour);
    // The wide ink line must go first: the narrower fill is drawn over it between the same points
    // and would vanish under it in the other order.
    canvas.SetPenWidth(5);
    canvas.DrawLine(QPoint(ax, ay), QPoint(bx, by));
    canvas.SetPenColour(NodeFillColour);
    canvas.SetPenWidth(3);
    canvas.DrawLine(QPoint(ax, ay), QPoint(bx, by));
}

QString NodeLabel(int k, LabelForm form) {
    QString label = QString::number(k + 1);
    // k = 6 gives " 7", while k = 9 gives "10" and needs no padding.
    if (form == LabelPadded && label.size() == 1) {
        label.prepend(QLatin1Char(' '));
    }
    return label;
}

void DrawNodeMarker(PictureLayer& layer, int k, GridPoint p, LabelForm form, int cellPitch) {
    Canvas& canvas = layer.Canvas();
    const int px = CellToPixel(p.x, cellPitch), py = CellToPixel(p.y, cellPitch);
    canvas.SetPenColour(InkColour);
    canvas.SetPenWidth(1);
    canvas.SetBrushColour(NodeFillColour);
    canvas.SetTextColour(InkColour);
    canvas.DrawEllipse(px - 10, py - 10, px + 10, py + 10);
    // The text stands at a fixed offset that does not depend on the label's width; the leading
    // space of LabelPadded is what moves a lone digit to the right.
    canvas.DrawText(px - 7, py - 7, NodeLabel(k, form));
}

QRgb TraceStepColour(const TraceStep& step, QRgb traceColour, int fadedLayer) {
    // Both ends must be on layer 2, so a step between the layers keeps the trace's own colour. A
    // 2-to-2 step in TraceColour is faint with fadedLayer 2 and takes SecondLayerTraceColour with
    // fadedLayer 1 or 0.
    const bool secondLayer = step.fromLayer == 2 && step.toLayer == 2;
    if (IsFadedStep(step, traceColour, fadedLayer)) {
        return secondLayer ? FaintSecondLayerTraceColour : FaintTraceColour;
    }
    return secondLayer && traceColour == TraceColour ? SecondLayerTraceColour : traceColour;
}

bool IsFadedStep(const TraceStep& step, QRgb traceColour, int fadedLayer) {
    // The colour test keeps traces in other colours, such as a pale one or a failure's stroke, at
    // full strength even on the faded layer.
    return fadedLayer != 0 && traceColour == TraceColour && step.fromLayer == fadedLayer &&
           step.toLayer == fadedLayer;
}

int FadedLayerOf(int layers, int shownLayer) {
    return layers == 2 ? (shownLayer == 2 ? 1 : 2) : 0;
}

QRgb NodeLayerRingColour(NodeLayer layer) {
    // NodeLayer::Both gets the first layer's colour too, so a caller that wants no ring for such a
    // node has to leave it out itself.
    return layer == NodeLayer::Second ? SecondLayerTraceColour : TraceColour;
}

void DrawNodeLayerRing(PictureLayer& layer, GridPoint p, NodeLayer nodeLayer, int cellPitch) {
    Canvas& canvas = layer.Canvas();
    canvas.SetPen(NodeLayerRingColour(nodeLayer), NodeLayerRingWidth);
    // The ring's inside is filled as well, so the node's marker has to be drawn after the ring if
    // both go on one layer.
    canvas.SetBrushColour(PaperColour);
    const int px = CellToPixel(p.x, cellPitch);
    const int py = CellToPixel(p.y, cellPitch);
    const int r = NodeLayerRingRadius;
    canvas.DrawEllipse(px - r, py - r, px + r + 1, py + r + 1);
}

void DrawRoutingPicture(PictureLayer& scheme, const BoardScene& scene, int cellPitch) {
    ClearLayer(scheme);
    Canvas& canvas = scheme.Canvas();
    canvas.SetPenColour(GridColour);
    canvas.SetPenWidth(1);
    DrawGridLines(scheme, scene.gridOverhang, scene.width, scene.height, cellPitch);
    for (const BoardScene::Connection& connection : scene.connections) {
        DrawConnectionLine(scheme, connection.a, connection.b, cellPitch);
    }
    const auto pixel = [cellPitch](GridPoint p) {
        return QPoint(CellToPixel(p.x, cellPitch), CellToPixel(p.y, cellPitch));
    };
    // The faded layer's steps first, then the rest in the order they were drawn.
    for (const bool faded : {true, false}) {
        // IsFadedStep sorts each step that is not a via into exactly one of the two passes. With
        // fadedLayer 0 the first pass draws nothing and the second keeps the scene's order.
        for (const BoardScene::Trace& trace : scene.traces) {
            for (const TraceStep& step : trace.steps) {
                if (step.IsVia() || IsFadedStep(step, trace.colour, scene.fadedLayer) != faded) {
                    continue;
                }
                canvas.SetPenColour(TraceStepColour(step, trace.colour, scene.fadedLayer));
                canvas.SetPenWidth(3);
                const QPoint end = trace.failure ? pixel(step.to) - QPoint(5, 5) : pixel(step.to);
                canvas.DrawLine(pixel(step.from), end);
            }
        }
    }
    // Vias wait until the lines of every trace are down, since a line drawn later would run across
    // the ring and its hole.
    for (const BoardScene::Trace& trace : scene.traces) {
        for (const TraceStep& step : trace.steps) {
            if (step.IsVia()) {
                DrawVia(scheme, step.from, cellPitch);
            }
        }
    }
    for (const BoardScene::Marker& marker : scene.markers) {
        DrawNodeMarker(scheme, marker.index, marker.at, LabelPlain, cellPitch);
    }
}

void DrawVia(PictureLayer& layer, GridPoint p, int cellPitch) {
    Canvas& canvas = layer.Canvas();
    canvas.SetPen(ViaColour, 2);
    canvas.SetBrushColour(PaperColour);
    const int px = CellToPixel(p.x, cellPitch);
    const int py = CellToPixel(p.y, cellPitch);
    canvas.DrawEllipse(px - ViaRadius, py - ViaRadius, px + ViaRadius + 1, py + ViaRadius + 1);
}

void DrawTraceHighlight(PictureLayer& layer, const std::vector<GridPoint>& path, int cellPitch) {
    // A segment needs two crossings; a shorter path leaves the layer and its pen as they were.
    if (path.size() < 2) {
        return;
    }
    Canvas& canvas = layer.Canvas();
    canvas.SetPenColour(TraceHighlightColor);
    canvas.SetPenWidth(TraceHighlightWidth);
    const auto pixel = [cellPitch](GridPoint p) {
        return QPoint(CellToPixel(p.x, cellPitch), CellToPixel(p.y, cellPitch));
    };
    for (size_t k = 1; k < path.size(); ++k) {
        canvas.DrawLine(pixel(path[k - 1]), pixel(path[k]));
    }
}

void DrawConnectionsAndMarkers(PictureLayer& scheme, const CellTextReader& cell, int side,
                               const NodeSlots& nodes, int nodeCount, int cellPitch) {
    // The table never grows beyond the node slots; the bound only guards the array.
    const int r = std::min(side, MaxNodes + 1);
    // Row and column 0 hold the headers, so cell (a, b) stands for nodes a - 1 and b - 1. A side
    // of 4 covers nodes 0 to 2.
    for (int a = 1; a <= r - 1; ++a) {
        for (int b = 1; b <= r - 1; ++b) {
            if (cell(a, b) == "1") {
                DrawConnectionLine(scheme, nodes[a - 1], nodes[b - 1], cellPitch);
            }
        }
    }
    const int count = std::min(nodeCount, MaxNodes);
    for (int k = 0; k < count; ++k) {
        // An unplaced node is passed over but still counted, so the nodes after it keep their
        // numbers.
        if (IsPlaced(nodes[k])) {
            DrawNodeMarker(scheme, k, nodes[k], LabelPadded, cellPitch);
        }
    }
}

}  // namespace wt
