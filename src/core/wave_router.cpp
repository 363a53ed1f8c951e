#include "core/wave_router.h"

#include <algorithm>
#include <cstddef>

#include "core/akers_marking.h"
#include "core/hadlock_search.h"
#include "core/two_sided_wave.h"

namespace wt {

RoutingGrid::RoutingGrid(int boardWidth, int boardHeight)
    : width_(std::max(boardWidth, 0)), height_(std::max(boardHeight, 0)) {
    cells_.assign(static_cast<size_t>(width_ + 2) * static_cast<size_t>(height_ + 2), CellFree);
}

GridCells BeginSearchToTarget(RoutingGrid& wave, GridPoint target, SearchScratch& scratch) {
    wave.at(target) = CellTaken;
    ClearRings(scratch.rings);
    return GridCells(wave);
}

void WaveRouter::PrepareGrids(const BoardToRoute& board) {
    PrepareGrids(board.width, board.height, board.nodes, board.nodeCount);
    if (LayeredBoardOf(board).IsPlain() &&
        std::all_of(board.nodeLayers.begin(), board.nodeLayers.end(),
                    [](NodeLayer layer) { return layer != NodeLayer::Second; })) {
        return;  // what the plain preparation made
    }
    layered_ = LayeredBoardOf(board);
    nodeLayers_ = board.nodeLayers;
    layerTaken_.assign(static_cast<size_t>(std::max(board.width, 0)) *
                           static_cast<size_t>(std::max(board.height, 0)) *
                           static_cast<size_t>(std::clamp(board.layers, 1, MaxLayers)),
                       0);
    const int count = std::clamp(board.nodeCount, 0, MaxNodes);
    std::vector<LayerPoint> points;
    for (int k = 0; k < count; ++k) {
        NodePoints(k, points);
        for (const LayerPoint p : points) {
            layerTaken_[layered_.IndexOf(p)] = 1;
        }
    }
}

void WaveRouter::NodePoints(int k, std::vector<LayerPoint>& points) const {
    points.clear();
    const GridPoint at = nodes_[static_cast<size_t>(k)];
    if (!IsOnGridBoard(at)) {
        return;
    }
    const NodeLayer layer = nodeLayers_[static_cast<size_t>(k)];
    for (int l = 1; l <= layered_.layers; ++l) {
        const bool sits = layer == NodeLayer::Both || (layer == NodeLayer::First && l == 1) ||
                          (layer == NodeLayer::Second && l == 2);
        const LayerPoint p{l, at};
        if (sits && !layered_.IsBlocked(p)) {
            points.push_back(p);
        }
    }
}

void WaveRouter::TakeLayerCrossing(GridPoint p, int layer, uint8_t taken) {
    const LayerPoint at{layer, p};
    if (IsOnGridBoard(p) && layered_.Contains(at)) {
        layerTaken_[layered_.IndexOf(at)] = taken;
    }
    if (layer == 1 && IsOnGridBoard(p)) {
        track_.at(p) = taken != 0 ? CellTaken : CellFree;
    }
}

void WaveRouter::PrepareGrids(int boardWidth, int boardHeight, const NodeSlots& nodes, int n) {
    nodes_ = nodes;
    track_ = RoutingGrid(boardWidth, boardHeight);
    wave_ = RoutingGrid(boardWidth, boardHeight);
    hasGrids_ = true;

    // The wave visits every crossing at most once: the frontier never grows past the board's
    // area, so it is sized once here and never reallocates during a run.
    frontier_.clear();
    frontier_.reserve(static_cast<size_t>(track_.Width()) * static_cast<size_t>(track_.Height()));

    // Only the nodes in use that lie on this board are taken; a node that is not placed, or
    // that lies beyond a board made smaller, marks nothing.
    const int count = std::clamp(n, 0, MaxNodes);
    for (int k = 0; k < count; ++k) {
        if (IsOnGridBoard(nodes_[k])) {
            track_.at(nodes_[k]) = CellTaken;
            wave_.at(nodes_[k]) = CellTaken;
        }
    }

    // The same board for the wave with costs: one layer, every crossing costing 1.
    costSearch_.reset();
    layered_ = LayeredBoard::Plain(track_.Width(), track_.Height());
    nodeLayers_.fill(NodeLayer::Both);
    layerTaken_.assign(static_cast<size_t>(track_.Width()) * static_cast<size_t>(track_.Height()),
                       0);
    for (int k = 0; k < count; ++k) {
        if (IsOnGridBoard(nodes_[k])) {
            layerTaken_[layered_.IndexOf(LayerPoint{1, nodes_[k]})] = 1;
        }
    }
}

void WaveRouter::ReleaseGrids() {
    wave_ = RoutingGrid();
    track_ = RoutingGrid();
    frontier_ = std::vector<GridPoint>();
    costSearch_.reset();
    layered_ = LayeredBoard();
    layerTaken_ = std::vector<uint8_t>();
    hasGrids_ = false;
}

bool WaveRouter::IsOnGridBoard(GridPoint p) const {
    return hasGrids_ && IsOnBoard(p, track_.Width(), track_.Height());
}

// Breadth-first spread from `source` over the free crossings of WaveGrid, which must already
// hold the copy of TrackGrid and the border ring. Each free crossing reached gets 1 + the length
// of its shortest free path from the source: WaveStart next to the source, one more per ring.
// The cells are visited once each, in the order of their distance, so the cost grows with the
// number of crossings reached and the numbers are those of repeated full passes over the grid.
// Leaves in `frontier_` the crossings reached, ring by ring and row by row within a ring, and in
// `ringEnds` where each ring ends in it.
void WaveRouter::SpreadWave(GridPoint source, std::vector<uint32_t>& ringEnds) {
    const GridCells cells(wave_);
    frontier_.clear();
    ringEnds.clear();

    // Seed: the free neighbours of the source. The border ring is marked already, so only
    // crossings of the board are seeded.
    const ptrdiff_t sourceIndex = cells.Index(source);
    for (int d = 0; d < 4; ++d) {
        int32_t& cell = cells[sourceIndex + cells.step[d]];
        if (cell == CellFree) {
            cell = WaveStart;
            frontier_.push_back(Offset(source, NeighbourOffsets[d]));
        }
    }

    // Spread: the frontier vector serves as the queue, a ring at a time. The border ring holds
    // CellBorder, so a neighbour index never leaves the grid. Each ring is put in row order
    // before it spreads: that changes no wave number, and it keeps the next ring almost in row
    // order already, so that putting that one in order costs little.
    size_t begin = 0;
    while (begin < frontier_.size()) {
        const size_t end = frontier_.size();
        SortRowByRow(std::span<GridPoint>(frontier_).subspan(begin, end - begin));
        ringEnds.push_back(static_cast<uint32_t>(end));
        for (size_t head = begin; head < end; ++head) {
            const GridPoint p = frontier_[head];
            const ptrdiff_t at = cells.Index(p);
            const int32_t next = cells[at] + 1;
            for (int d = 0; d < 4; ++d) {
                int32_t& cell = cells[at + cells.step[d]];
                if (cell == CellFree) {
                    cell = next;
                    frontier_.push_back(Offset(p, NeighbourOffsets[d]));
                }
            }
        }
        begin = end;
    }
}

RoutingRecord WaveRouter::RouteConnection(int s, int t) {
    return RouteConnection(s, t, RoutingMethod::Lee, false);
}

RoutingRecord WaveRouter::RouteConnection(int s, int t, RoutingMethod method, bool fewestBends) {
    RoutingRecord record;
    record.pair = RoutePair{s, t};
    const bool validIndices = s >= 0 && s < MaxNodes && t >= 0 && t < MaxNodes;
    const GridPoint target = (t >= 0 && t < MaxNodes) ? nodes_[t] : GridPoint{};
    record.target = target;
    record.source = (s >= 0 && s < MaxNodes) ? nodes_[s] : GridPoint{};

    // Sets the failure; the record itself is returned by the caller, so that it is not copied.
    const auto fail = [&record](GridPoint at, FailureReason reason, int node) {
        record.outcome = RouteOutcome::Failed;
        record.stoppedAt = at;
        record.reason = reason;
        record.reasonNode = node;
    };

    // A connection with a node that is not placed, or that lies off the board the grids were
    // prepared for, fails at once: no cell of any grid is read or written for it. The reason
    // names the smaller of the nodes at fault.
    if (!validIndices || !IsOnGridBoard(nodes_[s]) || !IsOnGridBoard(target)) {
        const int first = std::min(s, t);
        const int second = std::max(s, t);
        for (const int node : {first, second}) {
            if (node < 0 || node >= MaxNodes || !IsPlaced(nodes_[node])) {
                fail(target, FailureReason::Unplaced, node);
                return record;
            }
            if (!IsOnGridBoard(nodes_[node])) {
                fail(target, hasGrids_ ? FailureReason::OffBoard : FailureReason::Unplaced, node);
                return record;
            }
        }
        fail(target, FailureReason::Unplaced, first);
        return record;
    }
    const GridPoint source = nodes_[s];

    // Both nodes on one crossing: nothing to trace.
    if (source == target) {
        record.outcome = RouteOutcome::Routed;
        return record;
    }

    if (!IsUnitCostMethod(method)) {
        record.waveSpread = true;
        if (!RouteByCostSearch(record, s, t, method == RoutingMethod::AStar)) {
            record.targetRing = 0;
            record.steps.clear();
            fail(target, FailureReason::WalledOff, t);
            return record;
        }
        record.taken.reserve(record.steps.size());
        for (const TraceStep& step : record.steps) {
            TakeLayerCrossing(step.to, step.toLayer, 1);
            record.taken.push_back(step.to);
            if (layered_.layers > 1) {
                record.takenLayers.push_back(static_cast<uint8_t>(step.toLayer));
            }
        }
        record.outcome = RouteOutcome::Routed;
        return record;
    }

    // Fill, border, seed, spread. The border ring is marked before the spread, so that the wave
    // never enters it and the seed covers only crossings of the board. The source is kept out of
    // the wave even if it is not among the nodes marked by PrepareGrids.
    wave_.cells() = track_.cells();
    const int width = wave_.Width();
    const int height = wave_.Height();
    for (int x = 0; x <= width + 1; ++x) {
        wave_.at(x, 0) = CellBorder;
        wave_.at(x, height + 1) = CellBorder;
    }
    for (int y = 1; y <= height; ++y) {
        wave_.at(0, y) = CellBorder;
        wave_.at(width + 1, y) = CellBorder;
    }
    wave_.at(source) = CellTaken;
    record.waveSpread = true;

    bool reached = false;
    switch (method) {
        case RoutingMethod::Lee:
        case RoutingMethod::Akers:
            reached = RouteByLeesWave(record, source, target, method == RoutingMethod::Akers,
                                      fewestBends);
            break;
        case RoutingMethod::TwoSided:
            reached = RouteByTwoSidedWave(wave_, source, target, fewestBends, scratch_, record);
            break;
        case RoutingMethod::Hadlock:
            reached = RouteByHadlock(wave_, source, target, fewestBends, scratch_, record);
            break;
        case RoutingMethod::CostWave:
        case RoutingMethod::AStar:
            break;
    }
    if (!reached) {
        // No free path reaches the target: fail at once, with no step and nothing taken.
        record.targetRing = 0;
        record.steps.clear();
        fail(target, FailureReason::WalledOff, t);
        return record;
    }

    // The trace takes the crossings it steps onto in TrackGrid.
    record.taken.reserve(record.steps.size());
    for (const TraceStep& step : record.steps) {
        TakeLayerCrossing(step.to, 1, 1);
        record.taken.push_back(step.to);
    }
    record.outcome = RouteOutcome::Routed;
    return record;
}

bool WaveRouter::RouteByCostSearch(RoutingRecord& record, int s, int t, bool astar) {
    std::vector<LayerPoint>& from = ends_[0];
    std::vector<LayerPoint>& to = ends_[1];
    NodePoints(s, from);
    NodePoints(t, to);
    if (from.empty() || to.empty()) {
        return false;
    }
    if (!costSearch_) {
        costSearch_ = std::make_unique<CostSearch>(layered_);
    }
    CostSearch& search = *costSearch_;
    search.KeepOrder(true);
    search.SpreadWhole(!astar);
    const std::optional<CheapestPath> found = search.Find(layerTaken_, from, to, astar);

    // The rings: every crossing the search took, but the ends, once (at its least label, the
    // first it was taken with), its label counted from the cheapest source crossing; grouped by
    // label, in label order, and within a label layer by layer, row by row.
    uint8_t seed = MaxCrossingCost;
    for (const LayerPoint p : from) {
        seed = std::min(seed, layered_.Cost(p));
    }
    seen_.assign(layerTaken_.size(), 0);
    for (const auto* ends : {&from, &to}) {
        for (const LayerPoint p : *ends) {
            seen_[layered_.IndexOf(p)] = 1;
        }
    }
    struct Labelled {
        int64_t label;
        LayerPoint at;
    };
    std::vector<Labelled> labelled;
    for (const LabelledCrossing& c : search.Order()) {
        uint8_t& mark = seen_[layered_.IndexOf(c.at)];
        if (mark == 0) {
            mark = 1;
            labelled.push_back(Labelled{c.label - seed, c.at});
        }
    }
    std::stable_sort(labelled.begin(), labelled.end(), [](const Labelled& a, const Labelled& b) {
        if (a.label != b.label) {
            return a.label < b.label;
        }
        if (a.at.layer != b.at.layer) {
            return a.at.layer < b.at.layer;
        }
        return a.at.at.y != b.at.at.y ? a.at.at.y < b.at.at.y : a.at.at.x < b.at.at.x;
    });
    WaveRings& rings = record.wave;
    for (size_t i = 0; i < labelled.size(); ++i) {
        rings.crossings.push_back(labelled[i].at.at);
        if (layered_.layers > 1) {
            rings.layers.push_back(static_cast<uint8_t>(labelled[i].at.layer));
        }
        if (i + 1 == labelled.size() || labelled[i + 1].label != labelled[i].label) {
            rings.ringEnd.push_back(static_cast<uint32_t>(rings.crossings.size()));
            rings.labels.push_back(static_cast<int32_t>(labelled[i].label));
            rings.sides.push_back(0);
        }
    }
    if (!found) {
        return false;
    }

    // A routed connection shows the rings spread before the target was reached: for the wave
    // with costs, which spreads on, those of a label below the target's; for A*, all.
    const int64_t targetLabel = found->cost - seed;
    record.targetRing = astar ? rings.Count()
                              : static_cast<int>(std::count_if(
                                    rings.labels.begin(), rings.labels.end(),
                                    [targetLabel](int32_t label) { return label < targetLabel; }));
    const std::vector<LayerPoint>& path = found->path;
    for (size_t i = path.size() - 1; i > 0; --i) {
        record.steps.push_back(
            TraceStep{path[i].at, path[i - 1].at, path[i].layer, path[i - 1].layer});
    }
    return true;
}

bool WaveRouter::RouteByLeesWave(RoutingRecord& record, GridPoint source, GridPoint target,
                                 bool akers, bool fewestBends) {
    // The rings: the crossings the spread reached, in its order, and the ends it found.
    WaveRings& rings = record.wave;
    SpreadWave(source, rings.ringEnd);
    rings.crossings.assign(frontier_.begin(), frontier_.end());
    rings.labels.resize(rings.ringEnd.size());
    for (size_t ring = 0; ring < rings.ringEnd.size(); ++ring) {
        rings.labels[ring] = static_cast<int32_t>(ring + 1);
    }
    rings.sides.assign(rings.ringEnd.size(), 0);
    if (akers) {
        LabelRingsWithAkersMarks(record.wave);
    }

    // Start counter: the smallest wave number among the target's neighbours. Unreached (0),
    // taken and border neighbours carry no wave number and do not count.
    const bool targetNextToSource = AreNeighbours(target, source);
    int32_t counter = CellTaken;
    for (const GridPoint d : NeighbourOffsets) {
        const int32_t value = wave_.at(Offset(target, d));
        if (IsWaveNumber(value) && value < counter) {
            counter = value;
        }
    }
    if (!targetNextToSource && !IsWaveNumber(counter)) {
        return false;
    }
    record.targetRing = targetNextToSource ? 0 : counter - WaveStart + 1;

    // The level of a crossing is its ring. Every crossing of ring k > 1 has a neighbour on ring
    // k - 1 and every crossing of ring 1 is a neighbour of the source, so the trace always
    // arrives; it reads only WaveGrid and the rings up to the target's.
    const RoutingGrid& wave = wave_;
    const auto ringOf = [&wave](GridPoint p) -> int32_t {
        const int32_t value = wave.Contains(p) ? wave.at(p) : CellFree;
        return IsWaveNumber(value) ? value - WaveStart + 1 : -1;
    };
    const WaveLevels levels{ringOf, record.targetRing + 1, record.targetRing};
    return TraceWave(TraceWayOf(akers, fewestBends), record.wave, levels, wave.Width(),
                     wave.Height(), source, target, scratch_, record.steps);
}

void WaveRouter::ReleaseCrossings(std::span<const GridPoint> crossings) {
    ReleaseCrossings(crossings, {});
}

void WaveRouter::ReleaseCrossings(std::span<const GridPoint> crossings,
                                  std::span<const uint8_t> layers) {
    for (size_t i = 0; i < crossings.size(); ++i) {
        TakeLayerCrossing(crossings[i], i < layers.size() ? layers[i] : 1, 0);
    }
}

}  // namespace wt
