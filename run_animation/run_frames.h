#pragma once

#include <QImage>
#include <QString>
#include <functional>

#include "routing_run/routing_run.h"

namespace wt {

// How a run is played into frames: the pause after each trace step (each ring takes a fifth of
// it), and whether the wave view is drawn.
struct AnimationPace {
    int stepPauseMs = TraceStepPauseMs;
    bool showWave = false;
};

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
int PlayRunFrames(const RunBoard& input, const AnimationPace& pace,
                  const std::function<void(const RunFrame&)>& frame);

// The caption strip's picture for a failure's message (lines split at '\n').
QImage CaptionStrip(int width, const QString& text);

}  // namespace wt
