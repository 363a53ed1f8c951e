#include "routing_run/wave_view.h"

#include <algorithm>

#include "board_view/board_view.h"
#include "toolkit/colors.h"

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
    const int at = std::clamp(ring - 1, 0, whole) * spans;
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

void ClearWaveLayer(ImageLayer& layer) {
    if (!layer.Picture().isNull()) {
        FillLayerWhite(layer);
        layer.update();
    }
}

void WaveView::Start(const RoutingGrid& wave, GridPoint source, GridPoint target, int cellPitch) {
    // The crossings by ring, in one counting pass: first how many each ring has, then where each
    // ring begins, then the crossings row by row into their ring's places.
    std::vector<size_t> counts;
    for (int y = 1; y <= wave.Height(); ++y) {
        for (int x = 1; x <= wave.Width(); ++x) {
            const int32_t value = wave.at(x, y);
            if (IsWaveNumber(value)) {
                const auto ring = static_cast<size_t>(RingOfWaveNumber(value));
                if (counts.size() <= ring) {
                    counts.resize(ring + 1, 0);
                }
                ++counts[ring];
            }
        }
    }
    ringStart_.assign(std::max<size_t>(counts.size(), 1), 0);
    for (size_t ring = 1; ring < counts.size(); ++ring) {
        ringStart_[ring] = ringStart_[ring - 1] + counts[ring];
    }
    crossings_.assign(ringStart_.back(), GridPoint{});
    std::vector<size_t> next(ringStart_.begin(), ringStart_.end() - 1);
    for (int y = 1; y <= wave.Height(); ++y) {
        for (int x = 1; x <= wave.Width(); ++x) {
            const int32_t value = wave.at(x, y);
            if (IsWaveNumber(value)) {
                const auto ring = static_cast<size_t>(RingOfWaveNumber(value));
                crossings_[next[ring - 1]++] = GridPoint{x, y};
            }
        }
    }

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
    return {crossings_.begin() + static_cast<ptrdiff_t>(ringStart_[k - 1]),
            crossings_.begin() + static_cast<ptrdiff_t>(ringStart_[k])};
}

void WaveView::DrawRing(int k, int cellPitch) {
    if (k < 1 || k > RingCount()) {
        return;
    }
    Canvas& canvas = layer_.Canvas();
    canvas.Brush.Color = WaveTint(k, RingCount());
    canvas.Font.Color = WaveDigitColor;
    canvas.Font.PixelSize = WaveDigitPixelSize;
    const QString label = QString::number(k);
    for (size_t i = ringStart_[k - 1]; i < ringStart_[k]; ++i) {
        const GridPoint p = crossings_[i];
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
