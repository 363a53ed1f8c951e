/*
 * Draws a BoardScene as vectors through a QPainter at any size, and prepares scenes for a single
 * layer. FitBoard or ScaledLayers yields a BoardGeometry, which a Ruler then uses to turn lengths
 * given in pixels of the fixed-size layers into painter units, so that proportions hold at every
 * scale. PaintBoard stacks the parts from the paper up, and the order of its blocks decides what
 * covers what. The scene helpers only fill or filter scene lists and draw nothing. The painting
 * helpers mostly leave their pen, brush and font set, so each block sets what it needs, and the
 * public painting functions save and restore the painter around the whole.
 */
#include "board_view/board_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "board_view/board_view.h"
#include "drawing/colors.h"

namespace wt {

namespace {

// The result is opaque whatever alpha byte the constant carries.
QColor Colour(QRgb colour) {
    return QColor::fromRgb(colour | 0xFF000000u);
}

// Lengths of the 400-pixel layers, in the painter's pixels.
struct Ruler {
    // Held by reference, so a Ruler must not outlive the geometry it was made from.
    const BoardGeometry& g;
    // The whole-number pitch of the layers, before scaling; multiplied by the scale it gives the
    // geometry's pitch.
    int layerPitch;

    qreal operator()(qreal layerPixels) const { return layerPixels * g.scale; }
    QPointF At(GridPoint p) const { return CrossingPoint(p, g); }
    // The cell of one pitch centred on the crossing, as the wave view tints it.
    QRectF Cell(GridPoint p) const {
        // The halving is in whole pixels. At pitch 25 and scale 2, the cell of x = 1 runs from (25
        // - 12) * 2 = 26 to 76, and its middle, 51, is exactly where CrossingPoint puts the
        // crossing. At an even pitch the middle is half a layer pixel short of it. Cells of
        // neighbouring crossings share an edge, so tints leave no gaps.
        const int half = layerPitch / 2;
        return QRectF(g.origin.x() + (p.x * layerPitch - half) * g.scale,
                      g.origin.y() + (p.y * layerPitch - half) * g.scale, layerPitch * g.scale,
                      layerPitch * g.scale);
    }
};

// Round caps let steps that are drawn as separate lines meet at a corner without a notch.
QPen RoundPen(QRgb colour, qreal width) {
    QPen pen(Colour(colour));
    pen.setWidthF(width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Text whose drawn pixels are centred on `centre`.
void TextCentred(QPainter& painter, QPointF centre, const QString& text, const QFont& font,
                 QRgb colour) {
    // The tight box is measured from the text's origin on the baseline, which is also the point
    // drawText takes. Subtracting the box's centre therefore centres the visible pixels and not
    // the font's line height.
    const QRectF ink = QFontMetricsF(font).tightBoundingRect(text);
    painter.setFont(font);
    painter.setPen(Colour(colour));
    painter.drawText(centre - ink.center(), text);
}

// The box the drawn pixels of a text centred on `centre` take.
QRectF InkBox(QPointF centre, const QString& text, const QFont& font) {
    const QRectF ink = QFontMetricsF(font).tightBoundingRect(text);
    return ink.translated(centre - ink.center());
}

void PaintMarker(QPainter& painter, const Ruler& r, const BoardScene::Marker& marker) {
    const QPointF at = r.At(marker.at);
    QPen pen(Colour(InkColour));
    pen.setWidthF(r(1));
    painter.setPen(pen);
    painter.setBrush(Colour(NodeFillColour));
    // A stroke lies half inside and half outside its outline, so a radius of 9.5 with a pen of 1
    // ends exactly 10 layer pixels from the centre.
    const qreal radius = r(10) - r(0.5);
    painter.drawEllipse(at, radius, radius);
    // The index counts from 0, the number shown from 1.
    TextCentred(painter, at, QString::number(marker.index + 1),
                PainterFont(r(DefaultTextPixelSize)), InkColour);
}

// A via as the layers draw it: a ring, its hole white.
void PaintVia(QPainter& painter, const Ruler& r, GridPoint at) {
    QPen pen(Colour(ViaColour));
    pen.setWidthF(r(2));
    painter.setPen(pen);
    painter.setBrush(Colour(PaperColour));
    const qreal radius = r(ViaRadius);
    painter.drawEllipse(r.At(at), radius, radius);
}

// Diagonal lines rising to the right over the cells, `spacing` apart all over the board, so
// that neighbouring cells' lines run on into each other.
void PaintHatching(QPainter& painter, const Ruler& r, const std::vector<GridPoint>& blocked,
                   QRgb colour, int hatchSpacing) {
    if (blocked.empty()) {
        return;
    }
    QPainterPath cells;
    QRectF bounds;
    for (const GridPoint p : blocked) {
        cells.addRect(r.Cell(p));
        bounds |= r.Cell(p);
    }
    // Winding fill keeps a crossing hatched even if it is listed twice; the default odd-even rule
    // would cancel the doubled cell.
    cells.setFillRule(Qt::WindingFill);
    painter.save();
    // Intersecting keeps a clip the caller has already set. The restore at the end takes this one
    // off again, so later drawing is not confined to these cells.
    painter.setClipPath(cells, Qt::IntersectClip);
    QPen pen(Colour(colour));
    pen.setWidthF(r(1));
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    // Lines x + y = k * spacing, measured from the board's corner.
    const qreal spacing = r(std::max(hatchSpacing, 2));
    const QPointF o = r.g.origin;
    // The sum x + y is smallest at the top-left corner of the bounds and largest at the
    // bottom-right, so these two values of k enclose every line that can touch the cells. Bounds
    // from (20, 20) to (40, 40) with spacing 8 give k from 5 to 10.
    const qreal first = std::floor((bounds.left() - o.x() + bounds.top() - o.y()) / spacing);
    const qreal last = std::ceil((bounds.right() - o.x() + bounds.bottom() - o.y()) / spacing);
    for (qreal k = first; k <= last; ++k) {
        // Each line lies half a spacing past the multiple: k = 5 at spacing 8 is the line x + y =
        // 44. Since the sums are measured from the board's origin and not from the bounds, the
        // pattern does not shift when other cells are blocked.
        const qreal sum = (k + 0.5) * spacing;
        // From the left edge of the bounds to its right edge.
        const qreal x0 = bounds.left() - o.x();
        const qreal x1 = bounds.right() - o.x();
        // The ends may lie far above or below the cells; the clip cuts them off.
        painter.drawLine(QPointF(o.x() + x0, o.y() + sum - x0),
                         QPointF(o.x() + x1, o.y() + sum - x1));
    }
    painter.restore();
}

// The costs' shades, the walls' hatching and the costs' digits.
void PaintCosts(QPainter& painter, const Ruler& r, const BoardScene& scene) {
    for (const BoardScene::Cost& cost : scene.costs) {
        painter.fillRect(r.Cell(cost.at), Colour(CostShade(cost.cost)));
    }
    PaintHatching(painter, r, scene.walls, WallColour, scene.wallSpacing);
    // A second pass over the costs, so that neither a shade nor the hatching can cover a digit.
    for (const BoardScene::Cost& cost : scene.costs) {
        const QRectF cell = r.Cell(cost.at);
        const QFont font = PainterFont(r(CostDigitPixelSize));
        const QString digit = QString::number(cost.cost);
        const QRectF ink = QFontMetricsF(font).tightBoundingRect(digit);
        // The digit's drawn pixels one layer pixel in from the cell's top-left corner.
        painter.setFont(font);
        painter.setPen(Colour(CostDigitColour));
        painter.drawText(cell.topLeft() + QPointF(r(2), r(2)) - ink.topLeft(), digit);
    }
}

QRectF EndTag(const Ruler& r, QPointF at, const QString& letter, const QFont& font,
              int endPixelSize, bool below) {
    const QRectF ink = QFontMetricsF(font).tightBoundingRect(letter);
    // The padding is a fifth of the letter size in whole pixels, but at least 2: size 15 gives 3,
    // size 8 gives 1 and is raised to 2.
    const qreal pad = r(std::max(2, endPixelSize / 5));
    const QSizeF size(ink.width() + 2 * pad, ink.height() + 2 * pad);
    // The tag sits to the upper right of the crossing, its bottom edge 5 layer pixels above it.
    // With `below` it hangs the same distance underneath.
    QRectF box(QPointF(at.x() + r(6), at.y() - r(5) - size.height()), size);
    if (below) {
        box.moveTop(at.y() + r(5));
    }
    return box;
}

void PaintWaveMarks(QPainter& painter, const Ruler& r, const BoardScene::Wave& wave) {
    const QFont digits = PainterFont(r(wave.digitPixelSize));
    for (const BoardScene::Plate& plate : wave.plates) {
        const QPointF at = r.At(plate.at);
        const qreal margin = r(wave.plateMargin);
        // The plate follows the drawn size of its label, so a longer number gets a wider plate.
        const QRectF box =
            InkBox(at, plate.label, digits).adjusted(-margin, -margin, margin, margin);
        painter.setPen(Qt::NoPen);
        // The frame is a larger box filled first; the plate painted over it leaves only a rim in
        // the trace's colour. Cutting it to the cell keeps the rim out of the neighbouring
        // crossings.
        if (plate.onTrace) {
            const qreal frame = r(wave.traceFrame);
            painter.fillRect(
                box.adjusted(-frame, -frame, frame, frame).intersected(r.Cell(plate.at)),
                Colour(TraceColour));
        }
        painter.fillRect(box, Colour(plate.tint));
        TextCentred(painter, at, plate.label, digits, wave.digitColour);
    }
    for (const BoardScene::Marker& marker : wave.markers) {
        PaintMarker(painter, r, marker);
    }
    const QFont letters = PainterFont(r(wave.endPixelSize));
    const auto tag = [&](GridPoint p, const QString& letter, bool below) {
        const QRectF box = EndTag(r, r.At(p), letter, letters, wave.endPixelSize, below);
        painter.fillRect(box, Colour(wave.endColour));
        TextCentred(painter, box.center(), letter, letters, wave.endLetterColour);
    };
    if (wave.source) {
        tag(*wave.source, QStringLiteral("S"), false);
    }
    if (wave.target) {
        // When source and target are the same crossing, T goes below so that it does not cover S.
        tag(*wave.target, QStringLiteral("T"), wave.source && *wave.source == *wave.target);
    }
}

// The box of a crossing a question frames: four tenths of a pitch each way, at least 5 pixels.
QRectF QuestionBox(const Ruler& r, GridPoint p) {
    // Pitch 25 gives 10 layer pixels each way; pitch 10 would give 4 and is raised to 5.
    const qreal half = r(std::max(5, r.layerPitch * 2 / 5));
    const QPointF at = r.At(p);
    return QRectF(at.x() - half, at.y() - half, 2 * half, 2 * half);
}

}  // namespace

int LayerPitch(int boardWidth, int boardHeight) {
    // A side below 1 counts as 1, here and in BoardExtent, so that the two agree on the board's
    // size.
    const int width = std::max(boardWidth, 1);
    const int height = std::max(boardHeight, 1);
    // A board takes one pitch more than it has crossings, which leaves a margin of about one pitch
    // on each side. On 400-pixel layers a 15 by 10 board gets min(400 / 16, 400 / 11) = 25, the
    // tighter side deciding.
    return std::max(1, std::min(LayerSide / (width + 1), LayerSide / (height + 1)));
}

QSizeF BoardExtent(int boardWidth, int boardHeight, qreal pitch) {
    return QSizeF((std::max(boardWidth, 1) + 1) * pitch, (std::max(boardHeight, 1) + 1) * pitch);
}

BoardGeometry FitBoard(int boardWidth, int boardHeight, const QRectF& area) {
    const QSizeF unit = BoardExtent(boardWidth, boardHeight, 1);
    // An area with a negative side gives pitch 0 instead of a mirrored board. A 15 by 10 board in
    // an area of 800 by 600 gets min(800 / 16, 600 / 11) = 50, hence scale 50 / 25 = 2.
    const qreal pitch =
        std::max<qreal>(0, std::min(area.width() / unit.width(), area.height() / unit.height()));
    const QSizeF extent = unit * pitch;
    BoardGeometry geometry;
    geometry.pitch = pitch;
    geometry.scale = pitch / LayerPitch(boardWidth, boardHeight);
    // What the tighter side leaves over is split evenly: in that example the board is 550 high, so
    // it starts 25 below the top of the area.
    geometry.origin = QPointF(area.left() + (area.width() - extent.width()) / 2,
                              area.top() + (area.height() - extent.height()) / 2);
    return geometry;
}

// The reverse of FitBoard: the scale is given and the pitch follows from it, so nothing is fitted
// or centred.
BoardGeometry ScaledLayers(int boardWidth, int boardHeight, QPointF topLeft, qreal scale) {
    BoardGeometry geometry;
    geometry.origin = topLeft;
    geometry.scale = scale;
    geometry.pitch = LayerPitch(boardWidth, boardHeight) * scale;
    return geometry;
}

void PaintCrossingCosts(QPainter& painter, const BoardScene& scene, const BoardGeometry& geometry) {
    const Ruler r{geometry, LayerPitch(scene.width, scene.height)};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PaintCosts(painter, r, scene);
    painter.restore();
}

QRgb CostShade(int cost) {
    // From white towards a light amber, in eight equal steps.
    const int step = std::clamp(cost, MinCrossingCost, MaxCrossingCost) - MinCrossingCost;
    // Whole-number division drops the fraction towards zero, so a channel may end one above the
    // exact value. Step 4 gives (248, 216, 168), step 8 the full (240, 176, 80).
    const auto towards = [step](int white, int full) { return white + (full - white) * step / 8; };
    return qRgb(towards(255, 240), towards(255, 176), towards(255, 80));
}

// Appends to the scene's lists without clearing them, so a second call for the same scene needs
// them emptied first, as SceneOfLayer does. Crossings of the lowest cost get no entry and stay
// unshaded.
void AddCrossingCosts(BoardScene& scene, const BoardModel& board, int layer) {
    if (board.Costs.empty()) {
        return;
    }
    for (int y = 1; y <= board.Height; ++y) {
        for (int x = 1; x <= board.Width; ++x) {
            const int cost = board.CrossingCost(layer, {x, y});
            if (cost == BlockedCrossing) {
                scene.walls.push_back({x, y});
            } else if (cost > MinCrossingCost) {
                scene.costs.push_back({{x, y}, cost});
            }
        }
    }
}

void KeepWaveOfLayer(BoardScene& scene, int layer) {
    if (scene.wave) {
        BoardScene::Wave& wave = *scene.wave;
        // The two lists run in parallel, and the filter works only while their lengths match;
        // otherwise the blocked crossings stay as they are.
        if (wave.blockedLayers.size() == wave.blocked.size()) {
            std::vector<GridPoint> blocked;
            for (size_t i = 0; i < wave.blocked.size(); ++i) {
                // An entry of 0 belongs to every layer: from entries 0, 1, 2, layer 2 keeps the
                // first and the third.
                if (wave.blockedLayers[i] == 0 || wave.blockedLayers[i] == layer) {
                    blocked.push_back(wave.blocked[i]);
                }
            }
            wave.blocked = std::move(blocked);
            // The entries no longer match the shortened list. Emptying them also marks the blocked
            // crossings as already filtered.
            wave.blockedLayers.clear();
        }
        std::vector<BoardScene::Plate>& plates = scene.wave->plates;
        // Unlike the blocked crossings, plates have no value for every layer: only an exact match
        // stays.
        plates.erase(
            std::remove_if(plates.begin(), plates.end(),
                           [layer](const BoardScene::Plate& p) { return p.layer != layer; }),
            plates.end());
    }
}

// Works on its own copy of the scene. Filtering throws away the other layer's plates and walls, so
// a caller that wants to switch layers has to start from the full scene again.
BoardScene SceneOfLayer(BoardScene scene, const BoardModel& board, int layer) {
    BoardModel shown = board;
    // The copy of the board takes the scene's size, so that costs are gathered for exactly the
    // crossings the scene draws, even where the board's own size differs.
    shown.Width = scene.width;
    shown.Height = scene.height;
    scene.costs.clear();
    scene.walls.clear();
    AddCrossingCosts(scene, shown, layer);
    KeepWaveOfLayer(scene, layer);
    // A marksLayer of 0 keeps the two frames on whichever layer is shown.
    if (scene.marksLayer != 0 && scene.marksLayer != layer) {
        scene.framed.reset();
        scene.marked.reset();
    }
    scene.fadedLayer = FadedLayerOf(2, layer);
    return scene;
}

QRgb FaintColour(QRgb colour) {
    // The two trace colours have fixed faint partners; other colours are mixed.
    if (colour == TraceColour) {
        return FaintTraceColour;
    }
    if (colour == SecondLayerTraceColour) {
        return FaintSecondLayerTraceColour;
    }
    // One part ink to two parts paper: a channel of 0 on a paper of 255 becomes 170.
    const auto mix = [](int ink, int paper) { return (ink + 2 * paper) / 3; };
    return qRgb(mix(qRed(colour), qRed(PaperColour)), mix(qGreen(colour), qGreen(PaperColour)),
                mix(qBlue(colour), qBlue(PaperColour)));
}

// Rings mean something only where there are two layers to tell apart, so a board with any other
// number gets none. Nodes that sit on both layers or are not placed get none either.
void AddNodeLayerRings(BoardScene& scene, const BoardModel& board) {
    if (board.Layers != 2) {
        return;
    }
    // The clamp keeps the index within the fixed array of nodes, and LayerOfNode takes the number
    // counted from 1.
    for (int k = 0; k < std::clamp(board.NodeCount, 0, MaxNodes); ++k) {
        const GridPoint at = board.Nodes[static_cast<size_t>(k)];
        const NodeLayer layer = board.LayerOfNode(k + 1);
        if (IsPlaced(at) && layer != NodeLayer::Both) {
            scene.layerRings.push_back({at, layer});
        }
    }
}

QPointF CrossingPoint(GridPoint p, const BoardGeometry& g) {
    // The crossing of the layers is a pixel: its middle, half a layer pixel in.
    return g.origin + QPointF(p.x * g.pitch + 0.5 * g.scale, p.y * g.pitch + 0.5 * g.scale);
}

QFont PainterFont(qreal pixelSize) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    // Qt accepts only whole pixel sizes above 0, so a very small scale ends at 1. Text therefore
    // grows in steps while lines grow smoothly, and for that reason the helpers measure the text
    // anew instead of scaling a known box.
    font.setPixelSize(std::max(1, qRound(pixelSize)));
    return font;
}

void PaintBoard(QPainter& painter, const BoardScene& scene, const BoardGeometry& geometry) {
    const Ruler r{geometry, LayerPitch(scene.width, scene.height)};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(
        QRectF(geometry.origin, BoardExtent(scene.width, scene.height, geometry.pitch)),
        Colour(PaperColour));

    // The tints fill whole cells and go under everything else; the plates with their labels come
    // only near the end, in PaintWaveMarks, over the traces.
    if (scene.wave) {
        for (const BoardScene::Plate& plate : scene.wave->plates) {
            painter.fillRect(r.Cell(plate.at), Colour(plate.tint));
        }
        PaintHatching(painter, r, scene.wave->blocked, scene.wave->blockedColour,
                      scene.wave->hatchSpacing);
    }
    // Over the wave's tints, as the window's layers lie: a costly region stays in sight.
    PaintCosts(painter, r, scene);
    // A line needs two crossings; the highlight lies under the grid and the traces, so it shows as
    // a band around them.
    if (scene.highlight.size() >= 2) {
        painter.setPen(RoundPen(TraceHighlightColor, r(TraceHighlightWidth)));
        painter.setBrush(Qt::NoBrush);
        QPolygonF line;
        for (const GridPoint p : scene.highlight) {
            line << r.At(p);
        }
        painter.drawPolyline(line);
    }

    // The grid.
    {
        QPen pen(Colour(GridColour));
        pen.setWidthF(r(1));
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        const qreal reach = r(scene.gridOverhang);
        // The grid runs from the first crossing to the last and gridOverhang beyond, not to the
        // edge of the paper.
        const QPointF first = r.At({1, 1});
        const QPointF last = r.At({scene.width, scene.height});
        for (int k = 1; k <= scene.width; ++k) {
            const qreal x = r.At({k, 1}).x();
            painter.drawLine(QPointF(x, first.y() - reach), QPointF(x, last.y() + reach));
        }
        for (int k = 1; k <= scene.height; ++k) {
            const qreal y = r.At({1, k}).y();
            painter.drawLine(QPointF(first.x() - reach, y), QPointF(last.x() + reach, y));
        }
    }

    for (const BoardScene::Connection& c : scene.connections) {
        // A wide line in ink with a narrower one on top leaves an outline one layer pixel wide on
        // each side. Each connection is finished before the next, so a later one crosses over an
        // earlier one.
        painter.setPen(RoundPen(InkColour, r(5)));
        painter.drawLine(r.At(c.a), r.At(c.b));
        painter.setPen(RoundPen(NodeFillColour, r(3)));
        painter.drawLine(r.At(c.a), r.At(c.b));
    }
    // Draws either the faded or the full-strength steps of one trace, so that the two kinds can go
    // into separate passes. Vias are skipped here and drawn after the lines.
    const auto paintSteps = [&](const BoardScene::Trace& trace, bool faded) {
        for (const TraceStep& step : trace.steps) {
            if (step.IsVia() || IsFadedStep(step, trace.colour, scene.fadedLayer) != faded) {
                continue;
            }
            painter.setPen(RoundPen(TraceStepColour(step, trace.colour, scene.fadedLayer), r(3)));
            // In a failed trace every step ends 5 layer pixels left of and above its target
            // crossing.
            const QPointF off = trace.failure ? QPointF(r(5), r(5)) : QPointF();
            painter.drawLine(r.At(step.from), r.At(step.to) - off);
        }
    };
    // The layer not shown goes first, under every trace of the layer shown.
    if (scene.fadedLayer != 0) {
        for (const BoardScene::Trace& trace : scene.traces) {
            paintSteps(trace, true);
        }
    }
    for (const BoardScene::Trace& trace : scene.traces) {
        paintSteps(trace, false);
        // A via follows the lines of its own trace so that its white hole stays open, and it is
        // drawn whichever layer is faded.
        for (const TraceStep& step : trace.steps) {
            if (step.IsVia()) {
                PaintVia(painter, r, step.from);
            }
        }
    }
    for (const BoardScene::LayerRing& ring : scene.layerRings) {
        QPen pen(Colour(NodeLayerRingColour(ring.layer)));
        pen.setWidthF(r(NodeLayerRingWidth));
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(r.At(ring.at), r(NodeLayerRingRadius), r(NodeLayerRingRadius));
    }
    for (const BoardScene::Marker& marker : scene.markers) {
        PaintMarker(painter, r, marker);
    }
    if (scene.wave) {
        PaintWaveMarks(painter, r, *scene.wave);
    }
    if (scene.cursor) {
        QPen pen(Colour(InkColour));
        pen.setWidthF(r(1));
        painter.setPen(pen);
        painter.setBrush(Colour(CursorColour));
        const qreal radius = r(15) - r(0.5);
        painter.drawEllipse(r.At(*scene.cursor), radius, radius);
    }
    for (const BoardScene::Marker& node : scene.asked) {
        // The marker is drawn again because the cursor may have covered it. The ring spans 11.5 to
        // 14.5 layer pixels from the centre, which leaves a gap around the marker's edge at 10.
        PaintMarker(painter, r, node);
        QPen ring(Colour(QuestionFrameColor));
        ring.setWidthF(r(3));
        painter.setPen(ring);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(r.At(node.at), r(13), r(13));
    }
    // The cursor and the markers leave a filling brush behind; without this reset the frames would
    // be drawn as solid boxes.
    painter.setBrush(Qt::NoBrush);
    if (scene.framed) {
        QPen pen(Colour(QuestionFrameColor));
        pen.setWidthF(r(2));
        painter.setPen(pen);
        painter.drawRect(QuestionBox(r, *scene.framed));
    }
    if (scene.marked) {
        QPen pen(Colour(AnswerMarkColor));
        pen.setWidthF(r(3));
        painter.setPen(pen);
        // This frame lies 2 layer pixels outside the question's, so both can be seen when they
        // share a crossing.
        painter.drawRect(QuestionBox(r, *scene.marked).adjusted(-r(2), -r(2), r(2), r(2)));
    }
    painter.restore();
}

}  // namespace wt
