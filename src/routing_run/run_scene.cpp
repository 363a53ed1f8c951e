/*
 * Turns the records of a routing run, plus the point its show has reached, into a BoardScene:
 * lists of traces, markers, connections and one wave, described but not painted here. StartScene
 * reads the connection table, while RunScene first gathers the records before the current one,
 * then adds the part of the current record shown so far, and last asks WaveOf for the wave.
 * Nothing is kept between calls, so a scene depends on its arguments alone. The counts and indices
 * taken from them are clamped or checked before they are used to index.
 */
#include "routing_run/run_scene.h"

#include <algorithm>

#include "core/record_figures.h"
#include "core/record_measures.h"
#include "core/wave_layers.h"
#include "drawing/colors.h"
#include "routing_run/record_painter.h"
#include "routing_run/wave_view.h"

namespace wt {

namespace {

// Each marker carries its slot index k, not its place in the list, so a gap does not renumber the
// rest: with slots 0 and 2 placed, the list holds indices 0 and 2.
std::vector<BoardScene::Marker> PlacedMarkers(const NodeSlots& nodes, int nodeCount) {
    std::vector<BoardScene::Marker> markers;
    const int count = std::clamp(nodeCount, 0, MaxNodes);
    for (int k = 0; k < count; ++k) {
        if (IsPlaced(nodes[k])) {
            markers.push_back({k, nodes[k]});
        }
    }
    return markers;
}

// Whether one of the first `count` steps walks over the crossing p of `layer`.
bool OnSteps(GridPoint p, int layer, const std::vector<TraceStep>& steps, size_t count) {
    for (size_t k = 0; k < count && k < steps.size(); ++k) {
        if ((steps[k].from == p && steps[k].fromLayer == layer) ||
            (steps[k].to == p && steps[k].toLayer == layer)) {
            return true;
        }
    }
    return false;
}

// `index` must be a valid record, which RunScene checks before the call. `rings` and `steps` say
// how much is shown so far; sizes and tints come from the whole ring count instead, so they stay
// put while the wave grows.
BoardScene::Wave WaveOf(int w, int h, const NodeSlots& nodes, int nodeCount,
                        const std::vector<RoutingRecord>& records, size_t index, int rings,
                        size_t steps, const WaveStyle& style) {
    const RoutingRecord& record = records[index];
    // The larger board dimension decides the pitch: a board of 9 x 19 crossings gets LayerSide /
    // 20, not LayerSide / 10. At least 1 is kept for the size formulas below.
    const int pitch = std::max(1, std::min(LayerSide / (w + 1), LayerSide / (h + 1)));
    BoardScene::Wave wave;
    wave.blockedColour = WaveBlockedColor;
    wave.hatchSpacing = WaveHatchSpacing(pitch);
    wave.digitColour = WaveDigitColor;
    const int all = std::clamp(ShownRingCount(record), 0, record.wave.Count());
    wave.digitPixelSize = PlatePixelSize(record, all, style, pitch);
    wave.plateMargin = RingPlateMargin(pitch);
    wave.traceFrame = TracePlateFrame;
    wave.endColour = WaveEndColor;
    wave.endLetterColour = WaveEndLetterColor;
    wave.endPixelSize = WaveEndPixelSize(pitch);

    const int count = std::clamp(nodeCount, 0, MaxNodes);
    for (int k = 0; k < count; ++k) {
        if (IsOnBoard(nodes[k], w, h)) {
            wave.blocked.push_back(nodes[k]);
            wave.markers.push_back({k, nodes[k]});
        }
    }
    // One layer's earlier traces, or with layer 0 those of both layers, each with its layer.
    const std::vector<int> layers =
        style.layer == 0 ? std::vector<int>{1, 2} : std::vector<int>{style.layer};
    std::vector<GridPoint> traces;
    std::vector<uint8_t> traceLayers;
    for (const int layer : layers) {
        const std::vector<GridPoint> on = TracesBeforeOnLayer(records, index, layer);
        traces.insert(traces.end(), on.begin(), on.end());
        // One layer entry for each point appended above, so the two lists stay parallel.
        traceLayers.insert(traceLayers.end(), on.size(), static_cast<uint8_t>(layer));
    }
    if (style.layer == 0 &&
        std::any_of(traceLayers.begin(), traceLayers.end(), [](uint8_t l) { return l != 1; })) {
        // Must run before the traces join wave.blocked, since its size still counts the nodes
        // alone here. Nodes get 0 and traces their layer: three nodes, then one trace point on
        // each layer, give 0, 0, 0, 1, 2. The list stays empty when one layer is shown or all the
        // traces lie on layer 1.
        wave.blockedLayers.assign(wave.blocked.size(), 0);
        wave.blockedLayers.insert(wave.blockedLayers.end(), traceLayers.begin(), traceLayers.end());
    }
    wave.blocked.insert(wave.blocked.end(), traces.begin(), traces.end());
    // An end is looked up among the wave's markers, so a source or target that is no node on the
    // board leaves its field unset.
    const auto onBoard = [&wave](GridPoint p) {
        return std::any_of(wave.markers.begin(), wave.markers.end(),
                           [p](const BoardScene::Marker& m) { return m.at == p; });
    };
    if (onBoard(record.source)) {
        wave.source = record.source;
    }
    if (onBoard(record.target)) {
        wave.target = record.target;
    }
    // Rings count from 1. The loop stops at the rings shown, but the tint is worked out against
    // `all`: ring 2 of 5 has the same colour whether two or five rings are out.
    for (int k = 1; k <= std::min(rings, all); ++k) {
        for (const int layer : layers) {
            for (const GridPoint p : RingOnLayer(record.wave, k, layer)) {
                wave.plates.push_back({p, PlateText(record, k, p, style),
                                       RingTint(record.wave, k, all, style.labelling),
                                       OnSteps(p, layer, record.steps, steps), layer});
            }
        }
    }
    return wave;
}

}  // namespace

BoardScene StartScene(int boardWidth, int boardHeight, const CellTextReader& cell, int side,
                      const NodeSlots& nodes, int nodeCount) {
    BoardScene scene;
    scene.width = boardWidth;
    scene.height = boardHeight;
    scene.gridOverhang = 3;
    // Row and column 0 are headers, so a side of 5 covers nodes 1 to 4, held in slots 0 to 3. The
    // cap at MaxNodes + 1 keeps a - 1 and b - 1 inside the slots.
    const int r = std::min(side, MaxNodes + 1);
    for (int a = 1; a <= r - 1; ++a) {
        for (int b = 1; b <= r - 1; ++b) {
            if (cell && cell(a, b) == "1") {
                scene.connections.push_back({nodes[a - 1], nodes[b - 1]});
            }
        }
    }
    scene.markers = PlacedMarkers(nodes, nodeCount);
    return scene;
}

BoardScene RunScene(int boardWidth, int boardHeight, const NodeSlots& nodes, int nodeCount,
                    const std::vector<RoutingRecord>& records, const RunMoment& moment) {
    BoardScene scene;
    scene.width = boardWidth;
    scene.height = boardHeight;
    scene.gridOverhang = 5;
    const ShowPosition& at = moment.position;
    // A position past the last record is cut to records.size(), which means that all records count
    // as done and none is under way.
    const size_t current = std::min(at.record, records.size());

    // A rip-up's second unit draws the routing anew: the traces that stand, no failure's stroke.
    size_t redrawn = 0;
    // Ends one past the last rip-up already done. With Route, Route, RipUp, Route all done,
    // redrawn is 3: the first three records are summed up by the connections that still stand, and
    // only the fourth is walked by itself.
    for (size_t k = 0; k < current; ++k) {
        if (records[k].kind == RoutingRecord::Kind::RipUp) {
            redrawn = k + 1;
        }
    }
    // A rip-up brings the markers even if it leaves no trace standing.
    bool markers = redrawn > 0;
    if (redrawn > 0) {
        for (const ConnectionState& connection : ConnectionsAfter(records, redrawn)) {
            if (connection.traceStands) {
                scene.traces.push_back({records[connection.record].steps, TraceColour});
            }
        }
    }
    for (size_t k = redrawn; k < current; ++k) {
        const RoutingRecord& record = records[k];
        if (record.kind != RoutingRecord::Kind::Route) {
            continue;
        }
        if (!record.steps.empty()) {
            scene.traces.push_back({record.steps, TraceColour});
            markers = true;
        }
        // The stroke runs from where the search stopped back to the source, and is left out unless
        // both points lie on the board.
        if (!record.Routed() && IsOnBoard(record.stoppedAt, boardWidth, boardHeight) &&
            IsOnBoard(record.source, boardWidth, boardHeight)) {
            scene.traces.push_back(
                {{TraceStep{record.stoppedAt, record.source}}, FailureColour, true});
        }
    }
    size_t stepsUnderWay = 0;
    if (current < records.size()) {
        const RoutingRecord& record = records[current];
        if (at.part == ShowPosition::Part::Trace || at.part == ShowPosition::Part::Failure) {
            // A negative count is raised to 0 before the cast, as it would otherwise turn into a
            // huge size_t and show the whole trace.
            stepsUnderWay =
                std::min(static_cast<size_t>(std::max(at.shown, 0)), record.steps.size());
            if (stepsUnderWay > 0) {
                scene.traces.push_back(
                    {std::vector<TraceStep>(
                         record.steps.begin(),
                         record.steps.begin() + static_cast<std::ptrdiff_t>(stepsUnderWay)),
                     TraceColour});
                markers = true;
            }
        } else if (at.part == ShowPosition::Part::TakingUp &&
                   record.kind == RoutingRecord::Kind::RipUp && record.takesUp < current &&
                   !records[record.takesUp].steps.empty()) {
            // The rip-up under way is not counted in `redrawn` yet, so its trace can already be in
            // the list in full colour; the pale copy is added after it.
            scene.traces.push_back({records[record.takesUp].steps, TraceFadingColor});
            markers = true;
        }
    }
    if (markers) {
        scene.markers = PlacedMarkers(nodes, nodeCount);
    }

    if (moment.waveRecord && *moment.waveRecord < records.size() &&
        records[*moment.waveRecord].kind == RoutingRecord::Kind::Route) {
        const size_t index = *moment.waveRecord;
        const RoutingRecord& record = records[index];
        int rings = record.wave.Count();
        size_t steps = record.steps.size();
        // The wave on the board may belong to an earlier record, which is then shown complete with
        // its whole trace framed. For the current record, the Wave part limits the rings and
        // frames nothing; later parts show the full wave and frame just the steps drawn so far.
        if (index == current) {
            if (at.part == ShowPosition::Part::Wave) {
                rings = at.shown;
                steps = 0;
            } else {
                steps = stepsUnderWay;
            }
        }
        scene.wave = WaveOf(boardWidth, boardHeight, nodes, nodeCount, records, index, rings, steps,
                            moment.waveStyle);
    }
    return scene;
}

}  // namespace wt
