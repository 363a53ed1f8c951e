#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtGlobal>
#include <vector>

#include "board_view/board_scene.h"
#include "drawing/picture_layer.h"

class QPainter;

namespace wt {

// The board's layers from the bottom up, as the window stacks them: the first one is opaque, each
// one above lets what lies below show through wherever it is white. Layers with no picture are
// left out.
using BoardLayers = std::vector<const PictureLayer*>;

// The board's picture as the layers show it together, pixel for pixel, at the first layer's size.
QImage ComposeBoardPicture(const BoardLayers& layers);

// The same picture as an SVG document: every drawing call of each layer since it was last filled
// white, drawn again as a line, an ellipse, a rectangle or a text. A layer whose pixels did not
// all come from such calls, or whose calls paint white over the layers below, goes in as a
// picture of its pixels instead.
QByteArray BoardPictureSvg(const BoardLayers& layers);

// The board's picture as an SVG document drawn by the board's painter from `scene`, at the
// window's size of the board (LayerSide pixels square): every line, circle, hatching stroke and
// number a vector, the numbers centred in their circles.
QByteArray BoardSceneSvg(const BoardScene& scene);

// Draws the board's layers again at `scale` times their size, with the painter's origin at the
// board's top left corner: each layer's drawing calls since its last white fill are drawn again
// at that scale (lines, markers and numbers grow, and stay sharp); a see-through layer whose calls
// paint white is drawn at scale on white first, with its white then made transparent; a layer
// whose pixels did not all come from such calls is drawn from its pixels, smoothly scaled.
void DrawBoardAtScale(QPainter& painter, const BoardLayers& layers, qreal scale);

enum class PictureFormat { Png, Svg, Unknown };
// By the file's extension, in any case: .png or .svg.
PictureFormat PictureFormatOf(const QString& path);

// Writes the board's picture in the format of the file's extension, through a temporary file
// beside it that takes the name only once it is complete. Returns why it could not be written (in
// Russian), or an empty string; nothing is left behind on failure.
QString WriteBoardPicture(const BoardLayers& layers, const QString& path);
// The same, the PNG from the layers' pixels and the SVG drawn by the painter from `scene`.
QString WriteBoardPicture(const BoardLayers& layers, const BoardScene& scene, const QString& path);

// The text of the error box for a picture that could not be saved: names the file, then says why.
QString SavePictureErrorText(const QString& path, const QString& reason);

}  // namespace wt
