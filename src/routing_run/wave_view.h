#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <vector>

#include "core/board_model.h"
#include "core/layered_board.h"
#include "core/routing_choice.h"
#include "core/routing_record.h"
#include "core/wave_router.h"
#include "drawing/picture_layer.h"

namespace wt {

// The look of the wave view. It draws on two layers of its own: the area layer under the scheme
// layer (the tints of the wave's crossings and the hatching of the crossings it cannot enter,
// with the scheme's grid lines and traces over them) and the marks layer above it (everything
// that must be read: ring numbers, node markers, S and T), where no grid line crosses them.

// Ring numbers: dark grey digits centred on their crossing, on a plate of their ring's tint that
// hides the grid lines behind them. 13 pixels high at the smallest pitches (three digits fit into
// a cell of pitch 25), growing with the pitch.
inline constexpr int WaveDigitPixelSize = 13;
inline constexpr QRgb WaveDigitColor = 0xFF404040;
int RingNumberPixelSize(int cellPitch);
// A ring number's plate: the box of its digits and this margin around it.
int RingPlateMargin(int cellPitch);

// "S" by the source's marker and "T" by the target's: a light letter on a dark tag at the top
// right of the node's marker, over the marker's outline, where no grid line runs.
inline constexpr QRgb WaveEndColor = 0xFF203864;
inline constexpr QRgb WaveEndLetterColor = 0xFFFFFFFE;  // not white, the see-through colour
inline const QString WaveSourceLabel = QStringLiteral("S");
inline const QString WaveTargetLabel = QStringLiteral("T");
int WaveEndPixelSize(int cellPitch);

// The crossings a wave cannot enter (nodes and earlier traces): their cells hatched with thin
// diagonal lines, 5 pixels apart at the smallest pitches and wider apart at larger ones.
inline constexpr QRgb WaveBlockedColor = 0xFFB4B4B4;
int WaveHatchSpacing(int cellPitch);

// The plates of the crossings the trace has walked over are framed in the trace's red.
inline constexpr int TracePlateFrame = 2;

// The pale tint of the crossings of ring `ring` (1 to lastRing) of a wave of lastRing rings: one
// colour ramp from a light yellow next to the source over a light green to a light blue at the
// far end. Never white, the see-through colour.
QRgb WaveTint(int ring, int lastRing);
// The tint of ring k of a wave of which `shownRings` are shown: WaveTint for a wave from the
// source alone; for the two-sided wave, each side on a ramp of its own by its own ring numbers
// (the source's as WaveTint, the target's from a light pink to a light lilac).
QRgb RingTint(const WaveRings& wave, int k, int shownRings);
QRgb TargetSideTint(int ring, int lastRing);

// How the wave view writes and tints the rings of a method's wave.
enum class WaveLabelling {
    // Lee's ring numbers, Akers' marks, the two-sided wave's and Hadlock's numbers: each ring
    // tinted by its place (RingTint).
    Rings,
    // The wave with costs: each crossing's label, the cost of the cheapest path to it, and the
    // tint by the label, so that equal costs share a colour and a jump in cost is a jump in tint.
    Costs,
    // A*: as Costs, and on each plate the label and the estimate of what is left to the target,
    // "7+4": the sum is what the search took the crossings by.
    Estimates,
};
WaveLabelling WaveLabellingOf(RoutingMethod method);

// What the wave view shows of a wave: how it is labelled, the layer of a two-layer board it
// shows (the labels and tints of that layer's crossings only), and for A* the board the run
// routed, which the estimates are taken from (it outlives the show).
struct WaveStyle {
    WaveLabelling labelling = WaveLabelling::Rings;
    int layer = 1;
    const LayeredBoard* board = nullptr;
};

// The tint of ring k of a wave of which `shownRings` are shown, as `labelling` says: RingTint for
// Rings; for the cost methods WaveTint of the ring's label along the labels up to the last shown,
// WaveTint(Label(k), Label(shownRings)). With unit costs the labels are the ring numbers, and the
// tints Lee's.
QRgb RingTint(const WaveRings& wave, int k, int shownRings, WaveLabelling labelling);

// What the plate of the crossing p of ring k of the record's wave says: the ring's label, and
// with A* "label+estimate", the estimate from p to the record's target (AStarEstimate over the
// style's board).
QString PlateText(const RoutingRecord& record, int k, GridPoint p, const WaveStyle& style);

// The size of the plates' digits for the rings 1 to `rings` of the record's wave at a pitch:
// RingNumberPixelSize, but for A*'s longer texts the largest size, down to
// SmallestEstimatePixelSize, at which the widest of them fits on a plate inside its cell.
inline constexpr int SmallestEstimatePixelSize = 9;
int PlatePixelSize(const RoutingRecord& record, int rings, const WaveStyle& style, int cellPitch);

// The square of the layer that belongs to the crossing p: the cell of one pitch centred on it.
QRect CrossingCell(GridPoint p, int cellPitch);

// Makes the layer white again where anything was ever drawn on it, and repaints it. A layer that
// was never drawn on is left alone.
void ClearWaveLayer(PictureLayer& layer);

// What a wave goes around, as the view shows it before the first ring.
struct WaveObstacles {
    struct Node {
        int index = 0;  // 0-based
        GridPoint at{};
    };
    // The nodes that lie on the board routed.
    std::vector<Node> nodes;
    // The crossings of the earlier traces.
    std::vector<GridPoint> traces;
};

// The wave of one connection, shown ring by ring. Start draws what the wave goes around (every
// node's marker, the hatched crossings of the nodes and of the earlier traces) and the tags S and
// T; each ring adds only its own crossings: a pale tint over the crossing's cell and the ring
// number on its plate. Each trace step frames the plates it walks over in red.
class WaveView {
public:
    // `area` lies under the scheme layer, `marks` above it; both transparent where white.
    WaveView(PictureLayer& area, PictureLayer& marks) : area_(area), marks_(marks) {}

    // Clears both layers and shows the connection of `record` (kept by the caller for as long as
    // it is shown) before its wave: the obstacles, and S and T by the ends that lie on the board.
    // The show takes rings 1 to `rings` of its wave.
    void Start(const RoutingRecord& record, const WaveObstacles& obstacles, int rings,
               int cellPitch);
    // Shows the rings of `record` from now on, drawing nothing: a show that went back to an
    // earlier connection goes on with it.
    void Follow(const RoutingRecord& record, const WaveObstacles& obstacles, int rings);
    // How the rings are written and tinted, and the layer shown, from the next Start or Follow.
    void SetStyle(const WaveStyle& style) { style_ = style; }
    const WaveStyle& Style() const { return style_; }
    // Whether the view shows the connection of `record`.
    bool Shows(const RoutingRecord& record) const { return record_ == &record; }
    // The rings the show takes of the wave last started or followed.
    int RingCount() const { return rings_; }
    // The crossings of ring k (1 to RingCount()) on the layer shown.
    std::vector<GridPoint> Ring(int k) const;
    // Draws ring k (1 to RingCount()) at the given pitch.
    void DrawRing(int k, int cellPitch);
    // The trace stepped from one crossing to the next: the plates of both are framed in red.
    void MarkStep(TraceStep step, int cellPitch);
    // Both layers white again, if anything was drawn since the last clear.
    void Clear();
    // The layers' pixels were put back from elsewhere: the next clear must not take them for
    // white.
    void PixelsPutBack() { drawn_ = true; }

private:
    // The ring (1 to RingCount()) whose crossings include p of `layer`; 0 when none.
    int RingOf(GridPoint p, int layer) const;
    void DrawPlate(GridPoint p, int ring, bool onTrace, int cellPitch);
    void DrawEnds(int cellPitch);

    PictureLayer& area_;
    PictureLayer& marks_;
    const RoutingRecord* record_ = nullptr;
    int rings_ = 0;
    WaveStyle style_;
    // The digits' size on the plates of the wave shown, at the pitch it was found for (0: not
    // found yet).
    int PlateSize(int cellPitch);
    int platePixelSize_ = WaveDigitPixelSize;
    int platePitch_ = 0;
    // The ends of the connection shown that lie on the board.
    bool sourceShown_ = false;
    bool targetShown_ = false;
    bool drawn_ = false;
};

// The tag of S or T by the marker of a node at pixel (x, y): its rectangle.
QRect WaveEndTag(int x, int y, const QString& letter, int cellPitch);

}  // namespace wt
