#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <optional>

#include "routing_run/routing_run.h"

namespace wt {

// How a run is played into frames: the pause after each trace step (each ring takes a fifth of
// it), whether the wave view is drawn, and the layer of a two-layer board whose traces are drawn
// faint (0 for none, as with one layer); the other layer is the one shown, whose wave the wave
// view draws.
struct AnimationPace {
    int stepPauseMs = TraceStepPauseMs;
    bool showWave = false;
    int fadedLayer = 0;
};

// The sides of a board a GIF may be drawn at.
inline constexpr int SmallestAnimationSide = 400;
inline constexpr int LargestAnimationSide = 1600;

// How long a failure's caption stays, and how long the last frame is held before the animation
// starts again.
inline constexpr int FailureCaptionMs = 2000;
inline constexpr int LastFrameMs = 3000;
// The strip under the board that holds a failure's caption: three lines, for the longest
// message wrapped once and, with the wave view, the reason on a line of its own.
inline constexpr int CaptionStripHeight = 56;

// One frame of a run: the board as the window shows it, with the caption strip under it when the
// run has one, and how long it stays.
struct RunFrame {
    QImage picture;
    int delayMs = 0;
};

// Plays the run of the board with no window, by the painter and the player a window's run uses,
// and hands over its frames in order: first the start picture, then one for each unit the show
// draws (a ring, a trace step, a failure's stroke, each half of a trace taken up). Each frame is
// the board's layers composed as the window shows them (the grid, the wave view's tints, the
// scheme and the wave view's numbers; no cursor, no highlight) in the top 400 × 400 pixels. A
// run with a failure has a caption strip under the board in every frame, white but for the frame
// of each failure, which writes the failure's message there and stays FailureCaptionMs. The start
// frame stays as long as a step, a ring a fifth of it, the last frame LastFrameMs. Returns the
// number of frames. Needs a Qt Gui application for the numbers' font.
//
// With `boardSide` (400 to 1600), each frame is drawn instead by the board's painter from the
// board and the run's records, the board `boardSide` pixels square, the caption strip as much
// larger, one sentence on each of its lines.
int PlayRunFrames(const RunBoard& input, const AnimationPace& pace,
                  const std::function<void(const RunFrame&)>& frame,
                  std::optional<int> boardSide = std::nullopt);

// The caption strip's picture for a failure's message (lines split at '\n').
QImage CaptionStrip(int width, const QString& text);
// The same for a board drawn `scale` times as large as the layers: as high and its type as large
// as `scale` makes them, one sentence on each line, each starting with a capital.
QImage ScaledCaptionStrip(int width, qreal scale, const QString& text);
// A caption's lines, each starting with a capital.
QString CaptionSentences(const QString& text);

}  // namespace wt
