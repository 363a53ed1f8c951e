/*
 * Draws a routing run on the scheme layer and passes wave requests on to a wave view where there
 * is one. Crossings are kept in grid units and multiplied by the cell pitch at each draw.
 * DrawRoutingGrid goes before the routing itself: it stores the board size that failure strokes,
 * wave obstacles and redraws rely on, and empties the notes of vias, lines and places drawn over.
 * Steps, fading traces and whole redraws share DrawTrace for their lines and put node markers on
 * top afterwards.
 */
#include "routing_run/record_painter.h"

#include <algorithm>

#include "board_view/board_view.h"
#include "core/record_figures.h"
#include "core/record_measures.h"
#include "core/wave_layers.h"
#include "drawing/colors.h"

namespace wt {

// The clamp keeps k < n_ a valid index into labelSizes_: a count of -1 becomes 0, and one above
// MaxNodes is cut to MaxNodes. The wave view is made only when both of its layers are given;
// otherwise wave_ stays empty and the wave methods draw nothing.
RecordPainter::RecordPainter(PictureLayer& scheme, WaveLayers wave, const BoardModel& board,
                             int nodeCount, MarkerRedrawing markers)
    : scheme_(scheme),
      waveLayers_(wave),
      board_(board),
      n_(std::clamp(nodeCount, 0, MaxNodes)),
      markers_(markers) {
    if (wave.area != nullptr && wave.marks != nullptr) {
        wave_.emplace(*wave.area, *wave.marks);
    }
}

QSize RecordPainter::LabelSize(int k) {
    // An empty size stands for a label not measured yet, so the canvas is asked on first use.
    if (labelSizes_[k].isEmpty()) {
        labelSizes_[k] = scheme_.Canvas().TextExtent(NodeLabel(k, LabelPlain));
    }
    return labelSizes_[k];
}

void RecordPainter::DrawStartPicture(int boardWidth, int boardHeight, const CellTextReader& cell,
                                     int tableSide) {
    ClearLayer(scheme_);
    Canvas& canvas = scheme_.Canvas();
    // Always the thin pen: a failure stroke of an earlier run must not thicken the grid.
    canvas.SetPenColour(GridColour);
    canvas.SetPenWidth(1);
    DrawGridLines(scheme_, 3, boardWidth, boardHeight, CellPitch());
    DrawConnectionsAndMarkers(scheme_, cell, tableSide, board_.Nodes, n_, CellPitch());
}

void RecordPainter::DrawRoutingGrid(int boardWidth, int boardHeight) {
    // Kept because DrawFailure, ObstaclesOf and RedrawRouting are given no size: they work with
    // the board as it was routed, even if the model has changed since.
    gridWidth_ = boardWidth;
    gridHeight_ = boardHeight;
    ClearLayer(scheme_);
    Canvas& canvas = scheme_.Canvas();
    canvas.SetPenColour(GridColour);
    canvas.SetPenWidth(1);
    DrawGridLines(scheme_, 5, boardWidth, boardHeight, CellPitch());
    // These notes describe lines the clearing has just removed. A via left in the list would
    // appear on the new picture as soon as a line reached its crossing.
    drawnOver_.Reset();
    vias_.clear();
    drawnSteps_.clear();
}

void RecordPainter::DrawStep(TraceStep step) {
    const int c = CellPitch();
    const GridPoint from = step.from;
    const GridPoint to = step.to;
    // DrawTrace may also paint older lines again, and those can cover markers as the new step
    // does, so both are noted. Places are in pixels: at a pitch of 20, crossing (3, 2) is (60,
    // 40). The 3 is the pen width DrawTrace uses.
    for (const TraceStep& line : DrawTrace(std::span(&step, 1), TraceColour)) {
        drawnOver_.DrawnOver(QPoint(line.from.x * c, line.from.y * c),
                             QPoint(line.to.x * c, line.to.y * c), 3);
    }
    drawnOver_.DrawnOver(QPoint(from.x * c, from.y * c), QPoint(to.x * c, to.y * c), 3);
    for (int k = 0; k < n_; ++k) {
        const GridPoint node = board_.Nodes[k];
        // A marker over itself changes no pixel: with nothing else drawing on the layer, only the
        // markers drawn over are drawn again.
        if (IsPlaced(node) &&
            (markers_ == MarkerRedrawing::Every ||
             drawnOver_.NeedsDrawing(MarkerBox(QPoint(node.x * c, node.y * c), LabelSize(k))))) {
            DrawNodeMarker(scheme_, k, node, LabelPlain, c);
        }
    }
    drawnOver_.PassDone();
}

void RecordPainter::DrawFailure(const RoutingRecord& record) {
    const GridPoint at = record.stoppedAt;
    const GridPoint source = record.source;
    if (!IsOnBoard(at, gridWidth_, gridHeight_) || !IsOnBoard(source, gridWidth_, gridHeight_)) {
        return;
    }
    const int c = CellPitch();
    Canvas& canvas = scheme_.Canvas();
    canvas.SetPenColour(FailureColour);
    canvas.SetPenWidth(3);
    // The stroke stops 5 pixels short of the source in x and y: at a pitch of 20, a source at (4,
    // 3) gives (75, 55) instead of (80, 60). The same ends are noted as drawn over, since no
    // marker is drawn here and a later DrawStep has to know which ones the stroke touched.
    canvas.DrawLine(QPoint(at.x * c, at.y * c), QPoint(source.x * c - 5, source.y * c - 5));
    drawnOver_.DrawnOver(QPoint(at.x * c, at.y * c), QPoint(source.x * c - 5, source.y * c - 5), 3);
}

// The lines DrawTrace returns can be ignored here, because all placed markers are drawn afterwards
// whatever was covered.
void RecordPainter::DrawFading(const std::vector<TraceStep>& steps) {
    DrawTrace(steps, TraceFadingColor);
    DrawEveryMarker();
}

// The order makes the layering: new lines first, then older lines that belong above faint ones,
// then the vias. Markers are left to the caller, which must draw them afterwards.
std::vector<TraceStep> RecordPainter::DrawTrace(std::span<const TraceStep> steps, QRgb colour) {
    const int c = CellPitch();
    Canvas& canvas = scheme_.Canvas();
    canvas.SetPenColour(colour);
    canvas.SetPenWidth(3);
    // The colour the pen has now, so that it is set again only when a step needs another one.
    QRgb drawing = colour;
    const auto drawLine = [&](const TraceStep& step, QRgb lineColour) {
        if (const QRgb stepColour = TraceStepColour(step, lineColour, fadedLayer_);
            stepColour != drawing) {
            drawing = stepColour;
            canvas.SetPenColour(drawing);
        }
        canvas.DrawLine(QPoint(step.from.x * c, step.from.y * c),
                        QPoint(step.to.x * c, step.to.y * c));
    };
    for (const TraceStep& step : steps) {
        if (!step.IsVia()) {
            drawLine(step, colour);
        }
    }
    // The layer shown lies over the faint one: the lines drawn before that meet a faint step
    // drawn now are drawn again over it.
    std::vector<TraceStep> drawnAgain;
    // Lines meet here when they share an end crossing. This runs before the new steps join
    // drawnSteps_, so a step is not compared with itself. While no layer is faded nothing is
    // listed, so lines drawn then are not drawn again later.
    if (fadedLayer_ != 0) {
        for (const auto& [drawn, drawnColour] : drawnSteps_) {
            const bool meets = std::any_of(steps.begin(), steps.end(), [&](const TraceStep& step) {
                return !step.IsVia() && IsFadedStep(step, colour, fadedLayer_) &&
                       (drawn.from == step.from || drawn.from == step.to || drawn.to == step.from ||
                        drawn.to == step.to);
            });
            if (meets && !IsFadedStep(drawn, drawnColour, fadedLayer_)) {
                drawLine(drawn, drawnColour);
                drawnAgain.push_back(drawn);
            }
        }
    }
    for (const TraceStep& step : steps) {
        if (step.IsVia()) {
            // One entry for each crossing, though a trace drawn again, as in fading, brings the
            // same via twice. Listing comes before the drawing below so that this call's own vias
            // are drawn too: a via step meets itself there, even with no line at it.
            if (std::find(vias_.begin(), vias_.end(), step.from) == vias_.end()) {
                vias_.push_back(step.from);
            }
        } else if (fadedLayer_ != 0) {
            drawnSteps_.emplace_back(step, colour);
        }
    }
    // A via lies over the lines that meet there, those drawn after it too.
    const auto meetsVia = [](std::span<const TraceStep> lines, GridPoint via) {
        return std::any_of(lines.begin(), lines.end(), [via](const TraceStep& step) {
            return step.from == via || step.to == via;
        });
    };
    for (const GridPoint via : vias_) {
        if (meetsVia(steps, via) || meetsVia(drawnAgain, via)) {
            DrawVia(scheme_, via, c);
        }
    }
    return drawnAgain;
}

void RecordPainter::DrawEveryMarker() {
    for (int k = 0; k < n_; ++k) {
        if (IsPlaced(board_.Nodes[k])) {
            DrawNodeMarker(scheme_, k, board_.Nodes[k], LabelPlain, CellPitch());
        }
    }
    // All placed markers are on top now, so earlier strokes no longer call for drawing any of them
    // again.
    drawnOver_.Reset();
}

// Needs an earlier DrawRoutingGrid for the size. The notes it empties are filled again by
// DrawTrace as the standing traces are drawn, so single steps can go on from this picture.
void RecordPainter::RedrawRouting(const std::vector<RoutingRecord>& records, size_t upTo) {
    DrawRoutingGrid(gridWidth_, gridHeight_);
    // Only the traces that stand: failures are routed again in the round a rip-up belongs to, and
    // their strokes go.
    for (const ConnectionState& connection : ConnectionsAfter(records, upTo)) {
        if (connection.traceStands) {
            DrawTrace(records[connection.record].steps, TraceColour);
        }
    }
    DrawEveryMarker();
}

// The traces are those on the layer of the current style, so a new style has to be set before the
// wave is started for its obstacles to match.
WaveObstacles RecordPainter::ObstaclesOf(const std::vector<RoutingRecord>& records,
                                         size_t index) const {
    WaveObstacles obstacles;
    for (int k = 0; k < n_; ++k) {
        if (IsOnBoard(board_.Nodes[k], gridWidth_, gridHeight_)) {
            obstacles.nodes.push_back({k, board_.Nodes[k]});
        }
    }
    obstacles.traces = TracesBeforeOnLayer(records, index, waveStyle_.layer);
    return obstacles;
}

void RecordPainter::StartWave(const std::vector<RoutingRecord>& records, size_t index) {
    if (wave_ && index < records.size()) {
        wave_->Start(records[index], ObstaclesOf(records, index), ShownRingCount(records[index]),
                     CellPitch());
    }
}

void RecordPainter::FollowWave(const std::vector<RoutingRecord>& records, size_t index) {
    // A wave view already on this record is left alone, which also spares gathering the obstacles.
    if (wave_ && index < records.size() && !wave_->Shows(records[index])) {
        wave_->Follow(records[index], ObstaclesOf(records, index), ShownRingCount(records[index]));
    }
}

void RecordPainter::SetWaveStyle(const WaveStyle& style) {
    // Stored even without a wave view, since CurrentWaveStyle reads it from here.
    waveStyle_ = style;
    if (wave_) {
        wave_->SetStyle(style);
    }
}

void RecordPainter::RedrawWave(const std::vector<RoutingRecord>& records, size_t index, int rings,
                               size_t steps) {
    if (!wave_ || index >= records.size()) {
        return;
    }
    StartWave(records, index);
    for (int k = 1; k <= rings; ++k) {
        wave_->DrawRing(k, CellPitch());
    }
    const std::vector<TraceStep>& trace = records[index].steps;
    // Stops at the end of the trace: with `steps` 10 and a trace of 4 steps, 4 are marked.
    for (size_t k = 0; k < steps && k < trace.size(); ++k) {
        wave_->MarkStep(trace[k], CellPitch());
    }
}

void RecordPainter::ClearWave() {
    if (wave_) {
        wave_->Clear();
    }
}

}  // namespace wt
