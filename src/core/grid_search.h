#pragma once

// What the methods of routing share: the four neighbours of a crossing in their fixed order, the
// rings of a wave put in the order the wave view draws them, the room a search reuses from one
// connection to the next, and the trace down a wave's levels: plain, by Akers' marks or with the
// fewest bends.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "core/akers_marking.h"
#include "core/board_model.h"
#include "core/fewest_bends.h"
#include "core/routing_record.h"

namespace wt {

// The four neighbours of a crossing, in the fixed order left, right, up, down.
inline constexpr GridPoint NeighbourOffsets[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

inline GridPoint Offset(GridPoint p, GridPoint d) {
    return GridPoint{p.x + d.x, p.y + d.y};
}

inline bool AreNeighbours(GridPoint a, GridPoint b) {
    const int32_t dx = a.x - b.x;
    const int32_t dy = a.y - b.y;
    return (dx == 0 && (dy == 1 || dy == -1)) || (dy == 0 && (dx == 1 || dx == -1));
}

inline int32_t ManhattanDistance(GridPoint a, GridPoint b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

// Puts the crossings row by row, left to right within a row.
void SortRowByRow(std::span<GridPoint> crossings);

// Adds a ring of the given label and side to `rings`, its crossings row by row; an empty ring is
// left out.
void AddRingRowByRow(WaveRings& rings, std::span<const GridPoint> ring, int32_t label, int side);

// Empties the rings, keeping their room.
void ClearRings(WaveRings& rings);
// Copies the rings into vectors of their exact size.
void CopyRings(const WaveRings& from, WaveRings& to);

// Walks from `from`, of level `fromLevel`, down the levels to `end` (level 0): onto `end` as soon
// as it is a neighbour, else onto the first of the neighbours left, right, up, down whose level
// `levelOf` gives as one less. Appends every crossing it stands on after `from`, `end` last, to
// `path`. Returns false when it finds no way on.
template <typename LevelOf>
bool TraceDownLevels(GridPoint from, int32_t fromLevel, GridPoint end, LevelOf levelOf,
                     std::vector<GridPoint>& path) {
    GridPoint current = from;
    int32_t level = fromLevel;
    while (current != end) {
        GridPoint next = current;
        if (AreNeighbours(current, end)) {
            next = end;
        } else {
            for (const GridPoint d : NeighbourOffsets) {
                const GridPoint candidate = Offset(current, d);
                if (levelOf(candidate) == level - 1) {
                    next = candidate;
                    break;
                }
            }
        }
        if (next == current || level <= 0) {
            return false;
        }
        path.push_back(next);
        current = next;
        --level;
    }
    return true;
}

// Room a method of routing reuses from one connection to the next, so that a run allocates
// little once its first connections are routed.
struct SearchScratch {
    std::vector<GridPoint> frontier[2];
    std::vector<GridPoint> next;
    std::vector<GridPoint> path;
    std::vector<LevelledCrossing> candidates;
    std::vector<uint8_t> marks;
    WaveRings rings;
    FewestBendsScratch bends;
};

// Appends to `steps` a step from every crossing of `path` onto the one after it.
void AppendStepsAlong(std::span<const GridPoint> path, std::vector<TraceStep>& steps);

// How the trace walks down a wave from the target to the source.
enum class TraceWay {
    Plain,         // onto the first neighbour one level down, as TraceDownLevels does
    ByAkersMarks,  // reading only the Akers' marks of Lee's wave
    FewestBends,   // along the shortest path with the fewest bends
};

inline TraceWay TraceWayOf(bool akersMarks, bool fewestBends) {
    if (fewestBends) {
        return TraceWay::FewestBends;
    }
    return akersMarks ? TraceWay::ByAkersMarks : TraceWay::Plain;
}

// The levels a search leaves for the trace. `levelOf` gives the level of a crossing, the number of
// steps from the source to it along a shortest path, and a negative number where it has none;
// `length` is the level of the target, the steps of a shortest path; rings 1 to `ringsOnPaths`
// of the search's wave hold every crossing of every shortest path.
template <typename LevelOf>
struct WaveLevels {
    LevelOf levelOf;
    int32_t length = 0;
    int ringsOnPaths = 0;
};
template <typename LevelOf>
WaveLevels(LevelOf, int32_t, int) -> WaveLevels<LevelOf>;

// Traces a wave back from the target to the source, the way `way` says, into `steps`: plain, from
// the target down its levels; by the Akers' marks of its rings; or, among the shortest paths over
// the crossings of rings 1 to `levels.ringsOnPaths` at their levels, one with the fewest bends.
// `width` and `height` are those of the board. Returns false when it finds no way to the source.
template <typename LevelOf>
bool TraceWave(TraceWay way, const WaveRings& rings, const WaveLevels<LevelOf>& levels, int width,
               int height, GridPoint source, GridPoint target, SearchScratch& scratch,
               std::vector<TraceStep>& steps) {
    switch (way) {
        case TraceWay::FewestBends: {
            std::vector<LevelledCrossing>& candidates = scratch.candidates;
            candidates.clear();
            for (int k = 1; k <= levels.ringsOnPaths; ++k) {
                for (const GridPoint p : rings.Ring(k)) {
                    candidates.push_back(LevelledCrossing{p, levels.levelOf(p)});
                }
            }
            return TraceFewestBends(width, height, source, target, levels.length, candidates,
                                    scratch.bends, steps);
        }
        case TraceWay::ByAkersMarks:
            return TraceByAkersMarks(rings, width, height, source, target, scratch.marks, steps);
        case TraceWay::Plain:
            break;
    }
    std::vector<GridPoint>& path = scratch.path;
    path.assign(1, target);
    if (!TraceDownLevels(target, levels.length, source, levels.levelOf, path)) {
        return false;
    }
    AppendStepsAlong(path, steps);
    return true;
}

}  // namespace wt
