#pragma once

#include <QString>
#include <vector>

#include "board_view/board_scene.h"
#include "core/board_model.h"
#include "core/routing_record.h"
#include "drawing/picture_layer.h"

namespace wt {

// How a node marker writes its number: padded with a space in front of one-digit numbers
// (" 7"), or as it is ("7").
enum class LabelForm { LabelPadded, LabelPlain };
using enum LabelForm;

// The pixel of grid coordinate c, the same on both axes.
inline int CellToPixel(int c, int cellPitch) {
    return c * cellPitch;
}

// Makes the layer 400 x 400 and fills it white without signalling a change.
void ClearLayer(PictureLayer& layer);
// The fill step alone.
void FillLayerWhite(PictureLayer& layer);

// The grid of a w x h board in the layer's current pen, every line reaching `overhang` pixels
// beyond the outermost crossings: vertical lines left to right, then horizontal ones top down.
void DrawGridLines(PictureLayer& layer, int overhang, int boardWidth, int boardHeight,
                   int cellPitch);

// A light-grey line with a one-pixel black edge on each side from node a to node b.
void DrawConnectionLine(PictureLayer& layer, GridPoint a, GridPoint b, int cellPitch);

// The label of node k (0-based).
QString NodeLabel(int k, LabelForm form);

// Every wanted connection of a connection table of `side` rows and columns (headers included) as
// a line, from each end, column by column; then the markers of the placed nodes among the first
// nodeCount. `cell` reads the table's cells.
void DrawConnectionsAndMarkers(PictureLayer& scheme, const CellTextReader& cell, int side,
                               const NodeSlots& nodes, int nodeCount, int cellPitch);

// A light-grey circle of radius 10 with a black outline around the node's crossing, and the
// node's number on an opaque box.
void DrawNodeMarker(PictureLayer& layer, int k, GridPoint p, LabelForm form, int cellPitch);

// The colour of one step of a trace drawn in `traceColour`: a step on the second layer of a
// trace in TraceColour takes SecondLayerTraceColour; every other step the trace's colour. With a
// `fadedLayer` (1 or 2; 0 for none), the steps of a trace in TraceColour that lie on that layer
// take its faint colour (FaintTraceColour, FaintSecondLayerTraceColour).
QRgb TraceStepColour(const TraceStep& step, QRgb traceColour, int fadedLayer = 0);
// Whether the step lies on the faded layer of a trace in `traceColour`, as TraceStepColour
// draws it faint.
bool IsFadedStep(const TraceStep& step, QRgb traceColour, int fadedLayer);

// The layer whose traces are drawn faint on a board of `layers` layers with `shownLayer` shown:
// the other one of a two-layer board; 0 (none) on a board of one layer.
int FadedLayerOf(int layers, int shownLayer);

// The ring around a node that stands on one layer of a two-layer board, in that layer's trace
// colour, NodeLayerRingRadius pixels from its crossing at the 400-pixel layers, outside its
// marker.
inline constexpr int NodeLayerRingRadius = 13;
inline constexpr int NodeLayerRingWidth = 2;
QRgb NodeLayerRingColour(NodeLayer layer);
void DrawNodeLayerRing(PictureLayer& layer, GridPoint p, NodeLayer nodeLayer, int cellPitch);

// A via at the node's crossing: a ring of ViaColour, ViaRadius pixels across its middle at the
// 400-pixel layers, its hole see-through (the paper colour).
inline constexpr int ViaRadius = 5;
void DrawVia(PictureLayer& layer, GridPoint p, int cellPitch);

// The routing picture of `scene` drawn anew on the scheme layer, as a run leaves it: the grid
// (reaching scene.gridOverhang beyond the crossings), the traces (the steps on the faded layer
// first, so that the layer shown lies over them where they cross) and failures' strokes, the
// vias, and the node markers over them.
void DrawRoutingPicture(PictureLayer& scheme, const BoardScene& scene, int cellPitch);

// A wide band of TraceHighlightColor along the trace through the given crossings, one after
// another, with round ends: drawn under the scheme layer, it makes one trace stand out.
inline constexpr QRgb TraceHighlightColor = 0xFFFFC94D;
inline constexpr int TraceHighlightWidth = 11;
void DrawTraceHighlight(PictureLayer& layer, const std::vector<GridPoint>& path, int cellPitch);

}  // namespace wt
