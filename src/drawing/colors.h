#pragma once

#include <QColor>

namespace wt {

// The colours the program draws with, as 0xAARRGGBB values, named after what they show.

// The white of the board and of every picture. The upper layers are see-through where they are
// this colour.
inline constexpr QRgb PaperColour = 0xFFFFFFFF;
// Node outlines, node numbers and the text written on pictures.
inline constexpr QRgb InkColour = 0xFF000000;
// The lines of the grid and the rings of a wave being spread.
inline constexpr QRgb GridColour = 0xFF808080;
// A connection's trace.
inline constexpr QRgb TraceColour = 0xFFFF0000;
// A trace on the second layer of a two-layer board: apart from the first layer's red, the
// failure's blue and the grid's grey.
inline constexpr QRgb SecondLayerTraceColour = 0xFF00A000;
// The traces of the layer not shown of a two-layer board: each layer's colour, lighter (two
// fifths of it over white).
inline constexpr QRgb FaintTraceColour = 0xFFFF9999;
inline constexpr QRgb FaintSecondLayerTraceColour = 0xFF99D999;
// The ring of a via, where a trace goes from one layer to the other.
inline constexpr QRgb ViaColour = 0xFF000000;
// The line that marks a connection that could not be routed.
inline constexpr QRgb FailureColour = 0xFF0000FF;
// The disc under the pointer that shows where the next node goes.
inline constexpr QRgb CursorColour = 0xFF0000FF;
// The face of a node marker and the core of a wanted connection's line on the schematic: the light
// grey of a menu bar. Never white: white is the see-through colour of the upper layers.
inline constexpr QRgb NodeFillColour = 0xFFF0F0F0;

}  // namespace wt
