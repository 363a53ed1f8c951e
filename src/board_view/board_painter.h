#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include "board_view/board_scene.h"

class QPainter;

namespace wt {

// The frame of the crossing a question asks about, and the mark of the right answer.
inline constexpr QRgb QuestionFrameColor = 0xFF005AC8;
inline constexpr QRgb AnswerMarkColor = 0xFF009628;

// Where a board is drawn and how large: crossing (x, y) lies at origin + (x, y) * pitch, and
// everything else (line widths, markers, numbers) grows by `scale`, the pitch over the pitch of
// the 400-pixel layers for the board's size.
struct BoardGeometry {
    QPointF origin;
    qreal pitch = 0;
    qreal scale = 1;
};

// The pitch of the 400-pixel layers for a board of w x h crossings.
int LayerPitch(int boardWidth, int boardHeight);

// The board's extent at a pitch: one pitch of margin around the outermost crossings.
QSizeF BoardExtent(int boardWidth, int boardHeight, qreal pitch);

// The largest board that fits into `area`, centred in it.
BoardGeometry FitBoard(int boardWidth, int boardHeight, const QRectF& area);

// The board drawn as the 400-pixel layers draw it, `scale` times larger, with its top-left
// corner at `topLeft`: a GIF's frame of N pixels is drawn at scale N / 400.
BoardGeometry ScaledLayers(int boardWidth, int boardHeight, QPointF topLeft, qreal scale);

// The point of a crossing (the middle of its pixel at the 400-pixel layers, scaled).
QPointF CrossingPoint(GridPoint p, const BoardGeometry& geometry);

// The font of the numbers at a height in pixels: the canvases' sans font, smoothed.
QFont PainterFont(qreal pixelSize);

// The shade of a crossing's cell for its cost (1 to 9): white for 1, deeper with each step.
QRgb CostShade(int cost);
// The digit of a cost, in the cell's top-left corner.
inline constexpr QRgb CostDigitColour = 0xFF7A4A00;
inline constexpr int CostDigitPixelSize = 9;
// The hatching of a wall.
inline constexpr QRgb WallColour = 0xFF707070;

// The costs and walls of a board's layer (1 or 2), for its scene: every crossing of the board
// that costs more than 1, and every wall.
void AddCrossingCosts(BoardScene& scene, const BoardModel& board, int layer);

// The scene of a two-layer board as the board of `layer` beside the other shows it: that layer's
// costs and walls (of `board`, on the scene's grid), its wave's plates and obstacles alone, a
// question's marks only when they are on it, and the other layer's traces faint.
BoardScene SceneOfLayer(BoardScene scene, const BoardModel& board, int layer);

// The wave of a scene of both layers (see BoardScene::Wave's `layer` of a plate and
// `blockedLayers`) kept to the plates and obstacles of `layer`.
void KeepWaveOfLayer(BoardScene& scene, int layer);

// A colour as the faint traces of the other layer take it: the faint colour of either layer's
// traces, any other colour a third of it over the paper.
QRgb FaintColour(QRgb colour);

// The rings of the nodes of a two-layer board that stand on one layer, for its scene: every
// placed node among the board's first NodeCount whose layer is not through-hole; none on a board
// of one layer.
void AddNodeLayerRings(BoardScene& scene, const BoardModel& board);

// Draws the scene's costs and walls alone, as PaintBoard draws them.
void PaintCrossingCosts(QPainter& painter, const BoardScene& scene, const BoardGeometry& geometry);

// Draws the scene: white under the board's extent, then from the bottom up the costs and walls,
// the wave view's
// tints and hatching, the highlighted trace, the grid, the start picture's connections, the
// traces and failures' strokes, the node markers, the wave view's plates, markers and tags, the
// blue marker of the node being placed, and the crossings framed and marked by a question.
// Hatching runs on across neighbouring cells; numbers are centred on their points.
void PaintBoard(QPainter& painter, const BoardScene& scene, const BoardGeometry& geometry);

}  // namespace wt
