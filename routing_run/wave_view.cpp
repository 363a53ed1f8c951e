/*
 * Draws one wave on its layer, ring by ring, and turns the layer white again afterwards. Start
 * keeps a pointer to the caller's rings and writes the two end letters, after which DrawRing adds
 * one ring per call, tinted by WaveTint and numbered from the wave's own labels. A flag set by
 * Start lets Clear skip a layer that is already white.
 */
#include "routing_run/wave_view.h"

#include <algorithm>

#include "board_view/board_view.h"
#include "drawing/colors.h"

namespace wt {

namespace {

// The stops of the ramp, near to far.
constexpr QRgb RampStops[] = {0xFFFFEDA8, 0xFFCDEFC4, 0xFFBED6F7};

int Mix(int from, int to, int part, int whole) {
    return from + (to - from) * part / whole;
}

}  // namespace

QRgb WaveTint(int ring, int lastRing) {
    constexpr int spans = static_cast<int>(std::size(RampStops)) - 1;
    if (lastRing <= 1) {
        return RampStops[0];
    }
    // Where the ring lies on the ramp, in whole steps of 1 / (spans * (lastRing - 1)).
    const int whole = lastRing - 1;
    // Scaling by the span count before dividing keeps this in whole numbers. With 5 rings, ring 4
    // gives at = 6, span 1 and part 2 of 4, halfway between the second and third stops.
    const int at = std::clamp(ring - 1, 0, whole) * spans;
    // The last ring lands exactly on the end of the ramp: ring 5 of 5 gives 8 / 4 = 2, and without
    // the cap the stop after it would be read past the array.
    const int span = std::min(at / whole, spans - 1);
    const int part = at - span * whole;
    const QRgb from = RampStops[span];
    const QRgb to = RampStops[span + 1];
    return qRgb(Mix(qRed(from), qRed(to), part, whole), Mix(qGreen(from), qGreen(to), part, whole),
                Mix(qBlue(from), qBlue(to), part, whole));
}

QRect CrossingCell(GridPoint p, int cellPitch) {
    const int half = cellPitch / 2;
    return QRect(CellToPixel(p.x, cellPitch) - half, CellToPixel(p.y, cellPitch) - half, cellPitch,
                 cellPitch);
}

void ClearWaveLayer(PictureLayer& layer) {
    if (!layer.Picture().isNull()) {
        FillLayerWhite(layer);
        layer.ShowWhole();
    }
}

void WaveView::Start(const WaveRings& wave, GridPoint source, GridPoint target, int cellPitch) {
    wave_ = &wave;
    ClearLayer(layer_);
    drawn_ = true;
    Canvas& canvas = layer_.Canvas();
    canvas.Font.Color = WaveEndColor;
    canvas.Font.PixelSize = WaveDigitPixelSize;
    canvas.TextOutCentred(CellToPixel(source.x, cellPitch), CellToPixel(source.y, cellPitch),
                          WaveSourceLabel);
    canvas.TextOutCentred(CellToPixel(target.x, cellPitch), CellToPixel(target.y, cellPitch),
                          WaveTargetLabel);
}

std::vector<GridPoint> WaveView::Ring(int k) const {
    if (k < 1 || k > RingCount()) {
        return {};
    }
    const auto ring = wave_->Ring(k);
    return {ring.begin(), ring.end()};
}

void WaveView::DrawRing(int k, int cellPitch) {
    if (k < 1 || k > RingCount()) {
        return;
    }
    // The drawn flag is not set here, so Start must come first or the next Clear leaves this ring
    // standing.
    Canvas& canvas = layer_.Canvas();
    canvas.Brush.Color = WaveTint(k, RingCount());
    canvas.Font.Color = WaveDigitColor;
    canvas.Font.PixelSize = WaveDigitPixelSize;
    const QString label = QString::number(wave_->Label(k));
    for (const GridPoint p : wave_->Ring(k)) {
        canvas.FillRect(CrossingCell(p, cellPitch));
        canvas.TextOutCentred(CellToPixel(p.x, cellPitch), CellToPixel(p.y, cellPitch), label);
    }
}

void WaveView::Clear() {
    if (drawn_) {
        ClearWaveLayer(layer_);
        drawn_ = false;
    }
}

}  // namespace wt
