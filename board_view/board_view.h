#pragma once

#include "core/board_model.h"
#include "toolkit/image_layer.h"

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
void ClearLayer(ImageLayer& layer);
// The fill step alone.
void FillLayerWhite(ImageLayer& layer);

// The grid of a w x h board in the layer's current pen, every line reaching `overhang` pixels
// beyond the outermost crossings: vertical lines left to right, then horizontal ones top down.
void DrawGridLines(ImageLayer& layer, int overhang, int boardWidth, int boardHeight, int cellPitch);

// A light-grey line with a one-pixel black edge on each side from node a to node b.
void DrawConnectionLine(ImageLayer& layer, GridPoint a, GridPoint b, int cellPitch);

// The label of node k (0-based).
QString NodeLabel(int k, LabelForm form);

// A light-grey circle of radius 10 with a black outline around the node's crossing, and the
// node's number on an opaque box.
void DrawNodeMarker(ImageLayer& layer, int k, GridPoint p, LabelForm form, int cellPitch);

}  // namespace wt
