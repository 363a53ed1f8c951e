#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "board_file/board_document.h"
#include "command_line/bitmap_bytes.h"
#include "command_line/route_report.h"
#include "core/file_error.h"
#include "drawing/picture_layer.h"
#include "run_animation/run_frames.h"

namespace wt {

// What routing one board gives: the outcome of each connection in routing order, and why a
// picture could not be written (empty when both were).
struct HeadlessRouting {
    std::vector<ConnectionOutcome> connections;
    std::optional<FileError> error;
};

// Routes boards with no window: the routing run of the window, drawn at once on a picture layer
// that is never shown, with no event pumps, no pauses and no message boxes. The pictures are
// those a fresh window writes for the same board: nothing of one board is left for the next.
// Needs a Qt Gui application (the offscreen platform will do) for the node numbers' font.
class HeadlessRouter {
public:
    // Routes the (valid) board and writes Image_Start and Image_Stop into `folder`. A
    // picture that cannot be written is named in the error, and the board is routed all the same.
    // `format` is "bmp" (the window's bytes), "png" or "svg" (the drawing as vectors).
    // With `animation`, the run is also written as an animated GIF, Run.gif in the same folder,
    // at that pace and with the wave view or not; one that cannot be written is named in the
    // error as a picture is; with `animationSide`, its board is that many pixels square, drawn
    // by the board's painter.
    HeadlessRouting Route(const BoardDocument& document, const QString& folder,
                          const RoutingChoice& choice = {},
                          const QString& format = QStringLiteral("bmp"),
                          const std::optional<AnimationPace>& animation = std::nullopt,
                          std::optional<int> animationSide = std::nullopt);

private:
    QByteArray Encode(const QImage& picture, const QString& format);

    PictureLayer scheme_;  // the window's schemeLayer
    BitmapBytes bitmap_;
};

// The board of a document as a run takes it, and the connection table a window shows for it.
RunBoard RunBoardOf(const BoardDocument& document);

}  // namespace wt
