#pragma once

#include <QColor>

namespace wt {

// The colours the program draws with, as 0xAARRGGBB values.
inline constexpr QRgb clWhite = 0xFFFFFFFF;
inline constexpr QRgb clBlack = 0xFF000000;
inline constexpr QRgb clGray = 0xFF808080;
inline constexpr QRgb clRed = 0xFFFF0000;
inline constexpr QRgb clBlue = 0xFF0000FF;
// The light grey of a menu bar. Never white: white is the see-through colour of the upper layers.
inline constexpr QRgb clMenuBar = 0xFFF0F0F0;

}  // namespace wt
