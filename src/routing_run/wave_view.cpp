/*
 * Draws a wave onto two picture layers: area_ takes the hatching and the ring tints, marks_ the
 * number plates, node markers and end tags. Start binds a record through Follow, wipes both layers
 * and draws the obstacles; DrawRing then adds rings, MarkStep frames the plates a trace walks
 * over, and Clear wipes the layers again. The record is held by pointer, so it must stay alive and
 * in place while the view uses it. The free functions for sizes, tints and texts also serve the
 * scene built in run_scene.cpp, so a change to them shows in both.
 */
#include "routing_run/wave_view.h"

#include <QFontMetrics>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "board_view/board_view.h"
#include "core/cost_search.h"
#include "core/wave_layers.h"
#include "drawing/colors.h"

namespace wt {

namespace {

// The stops of the ramp, near to far.
constexpr QRgb RampStops[] = {0xFFFFEDA8, 0xFFCDEFC4, 0xFFBED6F7};
// The ramp of the wave spread from the target by the two-sided wave: light pink to light lilac.
constexpr QRgb TargetRampStops[] = {0xFFFAD2DC, 0xFFEBCDF0};

// One colour channel, part / whole of the way between two values. Multiplying first keeps the
// precision that integer division would lose: from 255 to 205 at 1 of 4 gives 255 - 50 / 4 = 243.
// `whole` must not be 0.
int Mix(int from, int to, int part, int whole) {
    return from + (to - from) * part / whole;
}

// Diagonal lines across the cell, rising to the right, `spacing` pixels apart.
void HatchCell(Canvas& canvas, const QRect& cell, int spacing) {
    const int w = cell.width();
    const int h = cell.height();
    // Each line is one diagonal where x + y equals d, clipped to the cell. In a 20 x 20 cell with
    // spacing 5, d runs 2, 7, up to 37; at d = 22, x goes from 3 to 19 and y from 19 to 3. The
    // spacing must be positive or the loop would not end.
    for (int d = spacing / 2; d < w + h - 1; d += spacing) {
        // The pixels (x, y) of the cell with (x - left) + (y - top) == d.
        const int x0 = std::max(0, d - (h - 1));
        const int x1 = std::min(d, w - 1);
        // A line leaves out its end: one pixel past the last.
        canvas.DrawLine(QPoint(cell.left() + x0, cell.top() + d - x0),
                        QPoint(cell.left() + x1 + 1, cell.top() + d - x1 - 1));
    }
}

// Whether p lies within one crossing of q, diagonals included.
bool Near(GridPoint p, GridPoint q) {
    return std::abs(p.x - q.x) <= 1 && std::abs(p.y - q.y) <= 1;
}

}  // namespace

// The floor of 5 holds up to a pitch of 47; a pitch of 64 gives 8.
int WaveHatchSpacing(int cellPitch) {
    return std::max(5, cellPitch / 8);
}

// Three tenths of the pitch, so a pitch of 50 gives 15 unless the least digit size is larger.
int RingNumberPixelSize(int cellPitch) {
    return std::max(WaveDigitPixelSize, cellPitch * 3 / 10);
}

// Stays at 2 pixels until the pitch reaches 75, where it becomes 3.
int RingPlateMargin(int cellPitch) {
    return std::max(2, cellPitch / 25);
}

int WaveEndPixelSize(int cellPitch) {
    return std::max(DefaultTextPixelSize, cellPitch / 6);
}

QRgb WaveTint(int ring, int lastRing) {
    constexpr int spans = static_cast<int>(std::size(RampStops)) - 1;
    // A single ring has no range to spread over, and `whole` below would be 0 and divide by zero.
    if (lastRing <= 1) {
        return RampStops[0];
    }
    // Where the ring lies on the ramp, in whole steps of 1 / (spans * (lastRing - 1)).
    const int whole = lastRing - 1;
    // Scaling by the number of spans keeps the place on the ramp a whole number. Ring 4 of 5:
    // whole is 4, at is 3 * 2 = 6, so span is 1 and part 2, halfway from the second stop to the
    // third.
    const int at = std::clamp(ring - 1, 0, whole) * spans;
    // For the last ring the division gives `spans`, one too many. The cut keeps span + 1 inside
    // the ramp, and part then equals whole, which is exactly the last stop: ring 5 of 5 has at 8,
    // span 1, part 4.
    const int span = std::min(at / whole, spans - 1);
    const int part = at - span * whole;
    const QRgb from = RampStops[span];
    const QRgb to = RampStops[span + 1];
    return qRgb(Mix(qRed(from), qRed(to), part, whole), Mix(qGreen(from), qGreen(to), part, whole),
                Mix(qBlue(from), qBlue(to), part, whole));
}

QRgb TargetSideTint(int ring, int lastRing) {
    if (lastRing <= 1) {
        return TargetRampStops[0];
    }
    const int whole = lastRing - 1;
    // With just two stops there is one span, so the ring's distance from the first is already the
    // part to mix; rings out of range take the nearest end.
    const int part = std::clamp(ring - 1, 0, whole);
    const QRgb from = TargetRampStops[0];
    const QRgb to = TargetRampStops[1];
    return qRgb(Mix(qRed(from), qRed(to), part, whole), Mix(qGreen(from), qGreen(to), part, whole),
                Mix(qBlue(from), qBlue(to), part, whole));
}

QRgb RingTint(const WaveRings& wave, int k, int shownRings) {
    bool twoSided = false;
    // Looks at all the rings, not just those shown, so a wave does not change ramps when its
    // second side first appears.
    for (int j = 1; j <= wave.Count() && !twoSided; ++j) {
        twoSided = wave.Side(j) != 0;
    }
    if (!twoSided) {
        return WaveTint(k, shownRings);
    }
    // Each side on a ramp of its own, by that side's own ring numbers.
    const int side = wave.Side(k);
    int last = 0;
    // The ramp ends at the highest label this side has among the rings shown. With sides 0, 1, 0
    // and labels 1, 1, 2, ring 3 is the last of side 0 and gets the final stop, while ring 2 is
    // alone on side 1 and gets the first target tint.
    for (int j = 1; j <= shownRings && j <= wave.Count(); ++j) {
        if (wave.Side(j) == side) {
            last = std::max(last, wave.Label(j));
        }
    }
    return side == 0 ? WaveTint(wave.Label(k), last) : TargetSideTint(wave.Label(k), last);
}

// The switch names each method and has no default, so compilers that warn about unhandled
// enumerators point out a newly added one; until it has a case, it falls through to plain ring
// numbers.
WaveLabelling WaveLabellingOf(RoutingMethod method) {
    switch (method) {
        case RoutingMethod::CostWave:
            return WaveLabelling::Costs;
        case RoutingMethod::AStar:
            return WaveLabelling::Estimates;
        case RoutingMethod::Lee:
        case RoutingMethod::TwoSided:
        case RoutingMethod::Hadlock:
        case RoutingMethod::Akers:
            break;
    }
    return WaveLabelling::Rings;
}

QRgb RingTint(const WaveRings& wave, int k, int shownRings, WaveLabelling labelling) {
    if (labelling == WaveLabelling::Rings) {
        return RingTint(wave, k, shownRings);
    }
    const int last = std::clamp(shownRings, 0, wave.Count());
    // Checked before any label is read: a ring outside the wave, or a wave with none shown, gets
    // the first stop.
    if (k < 1 || k > wave.Count() || last < 1) {
        return WaveTint(1, 1);
    }
    // Tints follow the labels, not the ring's place. With labels 1, 3, 4, 9, ring 2 is tinted as 3
    // of 9, halfway from the first stop to the second, so a jump in cost shows as a jump in
    // colour.
    return WaveTint(wave.Label(k), wave.Label(last));
}

QString PlateText(const RoutingRecord& record, int k, GridPoint p, const WaveStyle& style) {
    const QString label = QString::number(record.wave.Label(k));
    if (style.labelling != WaveLabelling::Estimates || style.board == nullptr) {
        return label;
    }
    // The label and the estimate from p to the target: label 4 and estimate 3 read "4+3". Without
    // a board there is nothing to estimate on, so the label stands alone.
    return label + QLatin1Char('+') +
           QString::number(AStarEstimate(*style.board, p, record.target));
}

// One size for all plates of the wave. Only estimate texts are measured, since they alone hold two
// numbers; the others keep the size the pitch gives.
int PlatePixelSize(const RoutingRecord& record, int rings, const WaveStyle& style, int cellPitch) {
    const int size = RingNumberPixelSize(cellPitch);
    if (style.labelling != WaveLabelling::Estimates || style.board == nullptr) {
        return size;
    }
    // Digits are all of one width: the longest texts are the widest.
    std::vector<QString> longest;
    for (int k = 1; k <= std::min(rings, record.wave.Count()); ++k) {
        for (const GridPoint p : RingOnLayer(record.wave, k, style.layer)) {
            QString text = PlateText(record, k, p, style);
            // A longer text throws out the shorter ones, and one of equal length joins them unless
            // it is there already: "4+3", "5+3", "10+2" leave just "10+2". This keeps the font
            // measuring below to few texts.
            if (!longest.empty() && text.size() > longest.front().size()) {
                longest.clear();
            }
            if ((longest.empty() || text.size() == longest.front().size()) &&
                std::find(longest.begin(), longest.end(), text) == longest.end()) {
                longest.push_back(std::move(text));
            }
        }
    }
    // The cell less the plate's margin on both sides and one pixel more: a pitch of 50 leaves 50 -
    // 4 - 1 = 45.
    const int room = cellPitch - 2 * RingPlateMargin(cellPitch) - 1;
    // Tries sizes from large to small and takes the first at which all the texts fit. With no
    // texts gathered, the first size tried passes. If none fits, the smallest is used even though
    // it may be too wide.
    for (int px = size; px > SmallestEstimatePixelSize; --px) {
        const QFontMetrics metrics(Canvas::TextFont(px));
        if (std::all_of(longest.begin(), longest.end(), [&](const QString& text) {
                return metrics.tightBoundingRect(text).width() <= room;
            })) {
            return px;
        }
    }
    return SmallestEstimatePixelSize;
}

QRect CrossingCell(GridPoint p, int cellPitch) {
    // The crossing sits in the middle for an odd pitch: 25 gives 12 pixels on either side. An even
    // pitch has one pixel more on the left and top: 24 gives 12 and 11.
    const int half = cellPitch / 2;
    return QRect(CellToPixel(p.x, cellPitch) - half, CellToPixel(p.y, cellPitch) - half, cellPitch,
                 cellPitch);
}

void ClearWaveLayer(PictureLayer& layer) {
    // A layer with no picture yet has nothing to wipe.
    if (!layer.Picture().isNull()) {
        FillLayerWhite(layer);
        layer.ShowWhole();
    }
}

QRect WaveEndTag(int x, int y, const QString& letter, int cellPitch) {
    const QFontMetrics metrics(Canvas::TextFont(WaveEndPixelSize(cellPitch)));
    const QRect ink = metrics.tightBoundingRect(letter);
    // Space around the letter, growing with its size: a letter size of 20 gives 4 pixels, and
    // small sizes keep 2.
    const int pad = std::max(2, WaveEndPixelSize(cellPitch) / 5);
    const QSize size(ink.width() + 2 * pad, ink.height() + 2 * pad);
    // Its bottom-left corner on the marker's outline, up and right of the crossing.
    return QRect(QPoint(x + 6, y - 5 - size.height() + 1), size);
}

void WaveView::Start(const RoutingRecord& record, const WaveObstacles& obstacles, int rings,
                     int cellPitch) {
    // Comes first, as DrawEnds below reads the record and the end flags it sets. `rings` is how
    // many rings the wave will have; none is drawn here.
    Follow(record, obstacles, rings);
    ClearLayer(area_);
    ClearLayer(marks_);
    drawn_ = true;

    Canvas& area = area_.Canvas();
    area.SetPenColour(WaveBlockedColor);
    area.SetPenWidth(1);
    const int spacing = WaveHatchSpacing(cellPitch);
    for (const WaveObstacles::Node& node : obstacles.nodes) {
        HatchCell(area, CrossingCell(node.at, cellPitch), spacing);
    }
    for (const GridPoint p : obstacles.traces) {
        HatchCell(area, CrossingCell(p, cellPitch), spacing);
    }
    // The markers' numbers in the canvas's own size, whatever the plates of an earlier wave
    // left it at.
    marks_.Canvas().SetTextPixelSize(DefaultTextPixelSize);
    for (const WaveObstacles::Node& node : obstacles.nodes) {
        DrawNodeMarker(marks_, node.index, node.at, LabelPlain, cellPitch);
    }
    // Drawn last, so the tags lie over the node markers.
    DrawEnds(cellPitch);
}

void WaveView::Follow(const RoutingRecord& record, const WaveObstacles& obstacles, int rings) {
    record_ = &record;
    rings_ = std::clamp(rings, 0, record.wave.Count());
    // Marks the cached plate size as stale. No real pitch is 0, so the next plate measures anew
    // for this record and ring count.
    platePitch_ = 0;
    // An end gets its tag only if it is one of the obstacle nodes.
    const auto onBoard = [&obstacles](GridPoint p) {
        return std::any_of(obstacles.nodes.begin(), obstacles.nodes.end(),
                           [p](const WaveObstacles::Node& node) { return node.at == p; });
    };
    sourceShown_ = onBoard(record.source);
    targetShown_ = onBoard(record.target);
}

// Just the crossings on the layer of the current style; a ring number out of range gives an empty
// list, so callers can loop over the result unchecked.
std::vector<GridPoint> WaveView::Ring(int k) const {
    if (k < 1 || k > RingCount()) {
        return {};
    }
    return RingOnLayer(record_->wave, k, style_.layer);
}

int WaveView::RingOf(GridPoint p, int layer) const {
    return RingHolding(record_->wave, p, layer, RingCount());
}

// Measuring goes over all the wave's plates, so the result is kept until the pitch changes or
// Follow resets it, rather than worked out again for each plate.
int WaveView::PlateSize(int cellPitch) {
    if (platePitch_ != cellPitch) {
        platePixelSize_ = PlatePixelSize(*record_, RingCount(), style_, cellPitch);
        platePitch_ = cellPitch;
    }
    return platePixelSize_;
}

void WaveView::DrawPlate(GridPoint p, int ring, bool onTrace, int cellPitch) {
    Canvas& canvas = marks_.Canvas();
    const int x = CellToPixel(p.x, cellPitch);
    const int y = CellToPixel(p.y, cellPitch);
    const QString label = PlateText(*record_, ring, p, style_);
    // The size must be set before CentredTextBox measures the label, because DrawEnds leaves the
    // same canvas at the tag letters' size.
    canvas.SetTextPixelSize(PlateSize(cellPitch));
    const int margin = RingPlateMargin(cellPitch);
    const QRect plate =
        canvas.CentredTextBox(x, y, label).adjusted(-margin, -margin, margin, margin);
    // The frame is a larger rectangle filled first; the plate painted over it leaves only the
    // border visible. Cutting it to the cell keeps it off the neighbouring crossings.
    if (onTrace) {
        canvas.SetBrushColour(TraceColour);
        canvas.FillRect(
            plate.adjusted(-TracePlateFrame, -TracePlateFrame, TracePlateFrame, TracePlateFrame)
                .intersected(CrossingCell(p, cellPitch)));
    }
    canvas.SetBrushColour(RingTint(record_->wave, ring, RingCount(), style_.labelling));
    canvas.FillRect(plate);
    canvas.SetTextColour(WaveDigitColor);
    canvas.DrawTextCentred(x, y, label);
}

void WaveView::DrawEnds(int cellPitch) {
    Canvas& canvas = marks_.Canvas();
    const auto tag = [&](GridPoint p, const QString& letter, bool below) {
        const int x = CellToPixel(p.x, cellPitch);
        const int y = CellToPixel(p.y, cellPitch);
        QRect box = WaveEndTag(x, y, letter, cellPitch);
        if (below) {
            // Both ends on one crossing: T under S.
            box.moveTop(y + 5);
        }
        canvas.SetBrushColour(WaveEndColor);
        canvas.FillRect(box);
        canvas.SetTextColour(WaveEndLetterColor);
        canvas.SetTextPixelSize(WaveEndPixelSize(cellPitch));
        // Measured around (0, 0), the box tells how far the ink lies from the drawing point. With
        // a tag at 100 of width 18 and ink 10 wide starting at -5, the text goes to 100 + 4 + 5 =
        // 109 and its ink starts at 104, four pixels in from both sides.
        const QRect ink = canvas.CentredTextBox(0, 0, letter);
        // The letter's drawn pixels in the middle of the tag.
        canvas.DrawTextCentred(box.left() + (box.width() - ink.width()) / 2 - ink.left(),
                               box.top() + (box.height() - ink.height()) / 2 - ink.top(), letter);
    };
    if (sourceShown_) {
        tag(record_->source, WaveSourceLabel, false);
    }
    if (targetShown_) {
        // T moves below the crossing only when S is really drawn on the same one; alone it keeps
        // the usual place.
        tag(record_->target, WaveTargetLabel, sourceShown_ && record_->target == record_->source);
    }
}

void WaveView::DrawRing(int k, int cellPitch) {
    if (k < 1 || k > RingCount()) {
        return;
    }
    Canvas& area = area_.Canvas();
    area.SetBrushColour(RingTint(record_->wave, k, RingCount(), style_.labelling));
    // Gathered over the whole ring so that the tags are redrawn at most once, after its last
    // plate.
    bool nearEnds = false;
    for (const GridPoint p : Ring(k)) {
        area.FillRect(CrossingCell(p, cellPitch));
        DrawPlate(p, k, false, cellPitch);
        nearEnds = nearEnds || Near(p, record_->source) || Near(p, record_->target);
    }
    // A plate next to an end may reach under its tag: the tags stay on top.
    if (nearEnds) {
        DrawEnds(cellPitch);
    }
}

void WaveView::MarkStep(TraceStep step, int cellPitch) {
    // No record has been bound yet, so there are no plates to frame.
    if (record_ == nullptr) {
        return;
    }
    // A plate of the layer shown: a via frames the plate of its crossing there.
    const std::pair<GridPoint, int> ends[] = {{step.from, step.fromLayer}, {step.to, step.toLayer}};
    for (const auto& [p, layer] : ends) {
        if (layer != style_.layer) {
            continue;
        }
        // Ring 0 means that no ring shown holds this crossing, so it has no plate. Otherwise the
        // plate is painted again in the same place, now with its frame.
        if (const int ring = RingOf(p, layer); ring > 0) {
            DrawPlate(p, ring, true, cellPitch);
        }
    }
    // A plate just repainted may have covered part of a tag.
    DrawEnds(cellPitch);
}

void WaveView::Clear() {
    // The flag makes a repeated Clear cheap: the layers are wiped and shown again only if Start
    // has drawn since the last time.
    if (drawn_) {
        ClearWaveLayer(area_);
        ClearWaveLayer(marks_);
        drawn_ = false;
    }
}

}  // namespace wt
