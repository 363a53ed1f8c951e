#pragma once

#include <QByteArray>
#include <QString>

#include "run_animation/run_frames.h"

namespace wt {

// The name `--route --animate` gives the animation, beside the pictures.
inline const QString RunAnimationFileName = QStringLiteral("Run.gif");

// The run of the board as an animated GIF (see PlayRunFrames and GifAnimation): the start frame
// and a frame for each unit of the show, at the pace given, looping for ever. Throws
// std::runtime_error when the GIF cannot be made.
// With `boardSide`, the frames are drawn by the board's painter at that size (see PlayRunFrames).
QByteArray RunAnimationGif(const RunBoard& input, const AnimationPace& pace,
                           std::optional<int> boardSide = std::nullopt);

// Whether the file's name ends in ".gif", in any case.
bool IsGifPath(const QString& path);

// Writes the run of the board as an animated GIF through a temporary file beside it that takes
// the name only once it is complete. Returns why it could not be written (in Russian), or an
// empty string; nothing is left behind on failure, and an earlier file of that name stays.
QString WriteRunAnimation(const RunBoard& input, const AnimationPace& pace, const QString& path,
                          std::optional<int> boardSide = std::nullopt);

// The text of the error box for an animation that could not be saved: names the file, then says
// why.
QString SaveAnimationErrorText(const QString& path, const QString& reason);

}  // namespace wt
