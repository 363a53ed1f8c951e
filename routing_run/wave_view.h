#pragma once

#include <QColor>
#include <QString>
#include <vector>

#include "core/board_model.h"
#include "core/wave_router.h"
#include "toolkit/image_layer.h"

namespace wt {

// The look of the wave view.
// Ring numbers: dark grey digits centred on their crossing, darker than the grid's grey. Three
// of them fit into the smallest cell (pitch 25). At 13 pixels the grid lines that cross the
// digits (they lie on the scheme layer, above the wave) run between the digits' strokes rather
// than along their middle bars, so that 8 stays 8 and 0 stays 0.
inline constexpr int WaveDigitPixelSize = 13;
inline constexpr QRgb WaveDigitColor = 0xFF404040;
// "S" on the source's crossing and "T" on the target's.
inline constexpr QRgb WaveEndColor = 0xFF000000;
inline const QString WaveSourceLabel = QStringLiteral("S");
inline const QString WaveTargetLabel = QStringLiteral("T");

// The pale tint of the crossings of ring `ring` (1 to lastRing) of a wave of lastRing rings: one
// colour ramp from a light yellow next to the source over a light green to a light blue at the
// far end. Never white, the see-through colour.
QRgb WaveTint(int ring, int lastRing);

// The ring number as the view writes it: 1 for the source's neighbours.
inline int RingOfWaveNumber(int32_t waveNumber) {
    return waveNumber - WaveStart + 1;
}

// The square of the layer that belongs to the crossing p: the cell of one pitch centred on it.
QRect CrossingCell(GridPoint p, int cellPitch);

// Makes the layer white again where anything was ever drawn on it, and repaints it. A layer that
// was never drawn on is left alone.
void ClearWaveLayer(ImageLayer& layer);

// The wave of one connection, shown ring by ring on the wave layer (between the grid layer and
// the scheme layer, transparent). Each ring adds only its own crossings: a pale tint over the
// crossing's cell and the ring number in small grey digits. Taken crossings (nodes, earlier
// traces) and crossings the wave did not get to show nothing.
class WaveView {
public:
    explicit WaveView(ImageLayer& layer) : layer_(layer) {}

    // Takes the rings of a spread wave and shows its ends: the layer is cleared, "S" written on
    // the source and "T" on the target.
    void Start(const RoutingGrid& wave, GridPoint source, GridPoint target, int cellPitch);
    // The number of rings of the wave last started; 0 when the source had no free neighbour.
    int RingCount() const { return static_cast<int>(ringStart_.size()) - 1; }
    // The crossings of ring k (1 to RingCount()).
    std::vector<GridPoint> Ring(int k) const;
    // Draws ring k (1 to RingCount()) at the given pitch.
    void DrawRing(int k, int cellPitch);
    // White again, if anything was drawn since the last clear.
    void Clear();

private:
    ImageLayer& layer_;
    // The crossings the wave reached, ring after ring; ring k takes the places from
    // ringStart_[k - 1] to ringStart_[k].
    std::vector<GridPoint> crossings_;
    std::vector<size_t> ringStart_{0};
    bool drawn_ = false;
};

}  // namespace wt
