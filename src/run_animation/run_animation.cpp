/*
 * Turns a played run into the bytes of a looping GIF and puts them in a file. Frames come one at a
 * time from PlayRunFrames through a callback and gather in a GifAnimation, whose bytes are built
 * whole in memory before WriteFileSafely touches the disk. A name without the GIF suffix is turned
 * down before anything is played. Failures come back as texts for the user, an empty text meaning
 * success.
 */
#include "run_animation/run_animation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <optional>
#include <stdexcept>

#include "core/board_model.h"
#include "run_animation/gif_animation.h"
#include "safe_file/safe_file.h"

namespace wt {

QByteArray RunAnimationGif(const RunBoard& input, const AnimationPace& pace,
                           std::optional<int> boardSide) {
    std::optional<GifAnimation> animation;
    PlayRunFrames(
        input, pace,
        [&animation, boardSide](const RunFrame& frame) {
            if (!animation) {
                // Every frame has the first one's size: the board, and the caption strip if any.
                // The painter's larger frames leave their unchanged pixels transparent; the
                // window's own size is written as it always was.
                animation.emplace(frame.picture.size(), boardSide
                                                            ? GifAnimation::Unchanged::Transparent
                                                            : GifAnimation::Unchanged::Written);
            }
            animation->AddFrame(frame.picture, frame.delayMs);
        },
        boardSide);
    // PlayRunFrames hands over a last frame even when the run has no unit to show, so the optional
    // is filled by now.
    return animation->Bytes();
}

bool IsGifPath(const QString& path) {
    // Only the part after the last dot counts: "a.b.GIF" passes, "a.gif.bak" does not.
    return QFileInfo(path).suffix().compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0;
}

QString WriteRunAnimation(const RunBoard& input, const AnimationPace& pace, const QString& path,
                          std::optional<int> boardSide) {
    if (!IsGifPath(path)) {
        return QCoreApplication::translate(
            "RunAnimation", "Показ сохраняется в GIF: имя файла должно кончаться на «.gif»");
    }
    QByteArray bytes;
    try {
        bytes = RunAnimationGif(input, pace, boardSide);
    } catch (const std::exception&) {
        return QCoreApplication::translate("RunAnimation", "Показ не удаётся составить");
    }
    return FileWriteFailureText(WriteFileSafely(path, bytes));
}

QString SaveAnimationErrorText(const QString& path, const QString& reason) {
    // The two-argument form fills both markers in one pass, so a "%2" inside the path stays as it
    // is.
    return QCoreApplication::translate("RunAnimation", "Не удаётся сохранить показ \"%1\".\n%2")
        .arg(path, reason);
}

}  // namespace wt
