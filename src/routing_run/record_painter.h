#pragma once

#include <QSize>
#include <array>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "core/board_model.h"
#include "core/routing_record.h"
#include "drawing/picture_layer.h"
#include "routing_run/marker_redraw.h"
#include "routing_run/wave_view.h"

namespace wt {

// A trace about to be taken up by rip-up and reroute.
inline constexpr QRgb TraceFadingColor = 0xFFFFB4B4;

// Which node markers a trace step draws again.
enum class MarkerRedrawing {
    Every,          // all of them: something else may have drawn over any (the window)
    OnlyDrawnOver,  // only those the run drew over; nothing else draws (no window)
};

// The two layers of the wave view: one under the scheme layer, one above it.
struct WaveLayers {
    PictureLayer* area = nullptr;
    PictureLayer* marks = nullptr;
};

// Draws the pictures of a routing run on the scheme layer (and the wave view's layers, if there
// are any): the start picture, the routing grid, each trace step with the node markers, the
// failure stroke, and the wave of a connection. Reads the board's nodes, and the pitch of its size,
// each time it draws: an edit during the run shows in what it draws next.
class RecordPainter {
public:
    RecordPainter(PictureLayer& scheme, WaveLayers wave, const BoardModel& board, int nodeCount,
                  MarkerRedrawing markers);

    PictureLayer& Scheme() { return scheme_; }
    PictureLayer* WaveLayer() { return waveLayers_.area; }
    PictureLayer* WaveMarksLayer() { return waveLayers_.marks; }
    WaveView* Wave() { return wave_ ? &*wave_ : nullptr; }
    int NodeCount() const { return n_; }
    const BoardModel& Board() const { return board_; }

    // The layer whose traces are drawn faint from now on (see FadedLayerOf; 0, the start, for
    // none): what is drawn already stays as it is.
    void SetFadedLayer(int layer) { fadedLayer_ = layer; }
    int FadedLayer() const { return fadedLayer_; }

    // The grid of the board with its connections and node markers.
    void DrawStartPicture(int boardWidth, int boardHeight, const CellTextReader& cell,
                          int tableSide);
    // The grid the routing is drawn on, for a board of the size the routing took.
    void DrawRoutingGrid(int boardWidth, int boardHeight);
    // One trace step in red (green on the second layer; a via as a ring), then the node markers.
    void DrawStep(TraceStep step);
    // The blue stroke of a failed connection, from where its trace stood to its source; none when
    // either lies off the board the routing took.
    void DrawFailure(const RoutingRecord& record);
    // The wave view takes up the connection of records[index]: shows what its wave goes around
    // (the nodes on the board routed, the traces of the records before it) and its ends, or, for
    // Follow, goes on with it drawing nothing.
    void StartWave(const std::vector<RoutingRecord>& records, size_t index);
    void FollowWave(const std::vector<RoutingRecord>& records, size_t index);
    // The wave layers white again, if they were drawn on.
    void ClearWave();
    // How the wave view writes and tints its rings, and the layer it shows (with the traces that
    // layer's wave goes around), from the next wave started or followed on.
    void SetWaveStyle(const WaveStyle& style);
    const WaveStyle& CurrentWaveStyle() const { return waveStyle_; }
    // The wave of records[index] drawn anew in the current style, as far as a show stands: rings 1
    // to `rings` and the plates the first `steps` trace steps walked over framed.
    void RedrawWave(const std::vector<RoutingRecord>& records, size_t index, int rings,
                    size_t steps);
    // A trace about to be taken up, drawn pale over itself, then the node markers.
    void DrawFading(const std::vector<TraceStep>& steps);
    // The routing picture drawn anew as the records before `upTo` leave it: the grid, the traces
    // that stand (those taken up left out) and the markers; no failure's stroke, since the round
    // of a rip-up routes its failures again.
    void RedrawRouting(const std::vector<RoutingRecord>& records, size_t upTo);

private:
    // Trace steps as lines three pixels wide, in `colour` (a trace's steps on the second layer in
    // its colour there, those on the faded layer faint), the lines of the layer shown drawn
    // before that meet a faint step drawn again over it, and the vias over the lines that meet at
    // them. Returns the lines drawn again.
    std::vector<TraceStep> DrawTrace(std::span<const TraceStep> steps, QRgb colour);
    // Every placed node's marker over what is drawn.
    void DrawEveryMarker();
    WaveObstacles ObstaclesOf(const std::vector<RoutingRecord>& records, size_t index) const;

    QSize LabelSize(int k);

    PictureLayer& scheme_;
    WaveLayers waveLayers_;
    std::optional<WaveView> wave_;
    WaveStyle waveStyle_;
    const BoardModel& board_;
    int CellPitch() const { return CellPitchOf(board_); }
    int n_;
    MarkerRedrawing markers_;
    int fadedLayer_ = 0;
    int gridWidth_ = 0;
    int gridHeight_ = 0;
    MarkerRedraw drawnOver_;
    // The vias drawn since the grid, drawn again over every line that reaches them.
    std::vector<GridPoint> vias_;
    // The lines drawn since the grid while a layer is faded, with their traces' colours: those of
    // the layer shown go over a faint line drawn later.
    std::vector<std::pair<TraceStep, QRgb>> drawnSteps_;
    // Every canvas writes in the one font: a label's size never changes.
    std::array<QSize, MaxNodes> labelSizes_{};
};

}  // namespace wt
