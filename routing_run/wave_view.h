#pragma once

#include <QColor>
#include <QString>
#include <vector>

#include "core/board_model.h"
#include "core/routing_record.h"
#include "core/wave_router.h"
#include "drawing/picture_layer.h"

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
void ClearWaveLayer(PictureLayer& layer);

// The wave of one connection, shown ring by ring on the wave layer (between the grid layer and
// the scheme layer, transparent). Each ring adds only its own crossings: a pale tint over the
// crossing's cell and the ring number in small grey digits. Taken crossings (nodes, earlier
// traces) and crossings the wave did not get to show nothing.
class WaveView {
public:
    explicit WaveView(PictureLayer& layer) : layer_(layer) {}

    // Takes the rings of a spread wave (kept by the caller for as long as they are shown) and
    // shows its ends: the layer is cleared, "S" written on the source and "T" on the target.
    void Start(const WaveRings& wave, GridPoint source, GridPoint target, int cellPitch);
    // Shows the rings of `wave` from now on, drawing nothing: a show that went back to an earlier
    // wave goes on with it.
    void Follow(const WaveRings& wave) { wave_ = &wave; }
    // The number of rings of the wave last started; 0 when the source had no free neighbour.
    int RingCount() const { return wave_ != nullptr ? wave_->Count() : 0; }
    // The crossings of ring k (1 to RingCount()).
    std::vector<GridPoint> Ring(int k) const;
    // Draws ring k (1 to RingCount()) at the given pitch.
    void DrawRing(int k, int cellPitch);
    // White again, if anything was drawn since the last clear.
    void Clear();
    // The layer's pixels were put back from elsewhere: the next clear must not take it for white.
    void PixelsPutBack() { drawn_ = true; }

private:
    PictureLayer& layer_;
    const WaveRings* wave_ = nullptr;
    bool drawn_ = false;
};

}  // namespace wt
