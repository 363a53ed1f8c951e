/*
 * Plays a routing run into a series of pictures without a window. The run draws through a painter
 * onto four local layers, and after each unit the player shows, the layers are composed into a new
 * picture. A finished frame is held back until the next unit is known to exist, because the last
 * one needs a different delay.
 */
#include "run_animation/run_frames.h"

#include <QPainter>
#include <algorithm>

#include "board_picture/board_picture.h"
#include "board_view/board_view.h"
#include "drawing/canvas.h"
#include "drawing/colors.h"

namespace wt {

namespace {

// The pace and the wave view's switch of a window that never changes them.
class FixedPace : public ShowPace {
public:
    explicit FixedPace(const AnimationPace& pace) : pace_(pace) {}
    int StepPauseMs() const override { return pace_.stepPauseMs; }
    bool ShowsWave() const override { return pace_.showWave; }

private:
    AnimationPace pace_;
};

bool HasFailure(const std::vector<RoutingRecord>& records) {
    return std::any_of(records.begin(), records.end(), [](const RoutingRecord& record) {
        return record.kind == RoutingRecord::Kind::Route && !record.Routed();
    });
}

// The board's picture over the caption strip, when the run has one.
QImage FramePicture(const QImage& board, const QImage& strip) {
    // A null strip means that the run has no failure, so the frame is the board alone.
    if (strip.isNull()) {
        return board;
    }
    QImage frame(board.width(), board.height() + strip.height(), QImage::Format_RGB32);
    QPainter painter(&frame);
    painter.drawImage(QPoint(0, 0), board);
    painter.drawImage(QPoint(0, board.height()), strip);
    return frame;
}

}  // namespace

QImage CaptionStrip(int width, const QString& text) {
    QImage strip(width, CaptionStripHeight, QImage::Format_RGB32);
    strip.fill(clWhite);
    if (!text.isEmpty()) {
        QPainter painter(&strip);
        painter.setFont(Canvas::TextFont(14));
        painter.setPen(QColor::fromRgb(clBlack));
        // The text is wrapped inside the margins: a strip 400 wide and 56 high leaves 392 by 52
        // for it.
        painter.drawText(strip.rect().adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap,
                         text);
    }
    return strip;
}

int PlayRunFrames(const RunBoard& input, const AnimationPace& pace,
                  const std::function<void(const RunFrame&)>& frame) {
    const int width = input.board.width;
    const int height = input.board.height;
    BoardModel board;
    board.Nodes = input.board.nodes;
    board.ApplyPitchRule(width, height);

    // The window's layers, bottom up, as it stacks them; the wave view's two are white unless
    // the wave is shown.
    PictureLayer grid;
    PictureLayer waveArea;
    PictureLayer scheme;
    PictureLayer waveMarks;
    ClearLayer(grid);
    grid.Canvas().Pen.Color = clGray;
    DrawGridLines(grid, 3, width, height, board.CellPitch);
    ClearLayer(waveArea);
    ClearLayer(waveMarks);
    // The layers are held by address, so each later composition shows whatever has been drawn on
    // them by then.
    const BoardLayers layers{&grid, &waveArea, &scheme, &waveMarks};

    RecordPainter painter(scheme, WaveLayers{&waveArea, &waveMarks}, board, input.board.nodeCount,
                          MarkerRedrawing::Every);
    FixedPace fixed(pace);
    // The start picture is composed where the run would save it; the run saves nothing.
    QImage start;
    RoutingRun run(painter, fixed, RunPictures{.save = [&](const QImage&, const QString&) {
                       // Only the first save is composed; a later one must not replace the start
                       // picture.
                       if (start.isNull()) {
                           start = ComposeBoardPicture(layers);
                       }
                   }});
    run.Begin(input);

    // Decided once for the whole run, after Begin has made the records and the start picture, so
    // that a run with a failure keeps one frame size from its first frame on.
    const QImage blankStrip =
        HasFailure(run.Records()) ? CaptionStrip(start.width(), QString()) : QImage();
    RunFrame pending{FramePicture(start, blankStrip), std::max(0, pace.stepPauseMs)};
    int frames = 0;
    RunPlayer& player = *run.Player();
    for (;;) {
        // This draws on the layers before the pending frame is handed over, which is harmless
        // because that frame's picture has already been composed.
        const RunPlayer::Follow follow = player.ShowNextUnit(false);
        if (follow.end) {
            break;
        }
        frame(pending);
        ++frames;
        const QImage strip = follow.box ? CaptionStrip(start.width(), *follow.box) : blankStrip;
        pending.picture = FramePicture(ComposeBoardPicture(layers), strip);
        pending.delayMs = follow.box ? FailureCaptionMs : follow.pauseMs;
    }
    // The loop leaves the newest frame unsent, and here it gets the closing delay instead of its
    // own. A run of three units sends three frames in the loop and this one, so 4 is returned.
    // With no units at all, the start picture is sent here.
    pending.delayMs = LastFrameMs;
    frame(pending);
    return frames + 1;
}

}  // namespace wt
