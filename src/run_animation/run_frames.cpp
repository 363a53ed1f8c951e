#include "run_animation/run_frames.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <algorithm>

#include "board_picture/board_picture.h"
#include "board_view/board_painter.h"
#include "board_view/board_view.h"
#include "drawing/canvas.h"
#include "drawing/colors.h"
#include "routing_run/run_scene.h"

namespace wt {

namespace {

// The pace and the wave view's switch of a window that never changes them.
class FixedPace : public ShowPace {
public:
    explicit FixedPace(const AnimationPace& pace) : pace_(pace) {}
    int StepPauseMs() const override { return pace_.stepPauseMs; }
    bool ShowsWave() const override { return pace_.showWave; }
    // The layer shown is the one not faded: the wave view shows its labels, as the window does.
    int ShownLayer() const override { return pace_.fadedLayer == 1 ? 2 : 1; }

private:
    AnimationPace pace_;
};

// Records of other kinds do not count, and an empty list gives false.
bool HasFailure(const std::vector<RoutingRecord>& records) {
    return std::any_of(records.begin(), records.end(), [](const RoutingRecord& record) {
        return record.kind == RoutingRecord::Kind::Route && !record.Routed();
    });
}

// The board's picture over the caption strip, when the run has one.
QImage FramePicture(const QImage& board, const QImage& strip) {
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
    strip.fill(PaperColour);
    if (!text.isEmpty()) {
        QPainter painter(&strip);
        painter.setFont(Canvas::TextFont(14));
        painter.setPen(QColor::fromRgb(InkColour));
        painter.drawText(strip.rect().adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap,
                         text);
    }
    return strip;
}

QString CaptionSentences(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        // An empty line, as between two breaks in a row, has no first character to change and
        // keeps its place in the join.
        if (!line.isEmpty()) {
            line[0] = line[0].toUpper();
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QImage ScaledCaptionStrip(int width, qreal scale, const QString& text) {
    QImage strip(width, qRound(CaptionStripHeight * scale), QImage::Format_RGB32);
    strip.fill(PaperColour);
    if (!text.isEmpty()) {
        const QString lines = CaptionSentences(text);
        // At scale 2 this asks for type of 28 in a strip 112 pixels high, while the margins below
        // stay 4 and 2 pixels. The loop measures without wrapping, so the widest line sets the
        // size for all of them.
        QFont font = PainterFont(14 * scale);
        const QRect room = strip.rect().adjusted(4, 2, -4, -2);
        // Smaller type where a line would not fit.
        while (font.pixelSize() > 8 &&
               QFontMetrics(font).boundingRect(room, Qt::AlignCenter, lines).width() >
                   room.width()) {
            font.setPixelSize(font.pixelSize() - 1);
        }
        QPainter painter(&strip);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font);
        painter.setPen(QColor::fromRgb(InkColour));
        // Wrapping stays on for a line that is still too wide once the type is down to 8.
        painter.drawText(room, Qt::AlignCenter | Qt::TextWordWrap, lines);
    }
    return strip;
}

namespace {

// The board's picture drawn by the painter at `side` pixels.
QImage PaintedBoard(const BoardScene& scene, int side) {
    QImage picture(side, side, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    picture.fill(PaperColour);
    QPainter painter(&picture);
    PaintBoard(painter, scene,
               ScaledLayers(scene.width, scene.height, QPointF(0, 0),
                            static_cast<qreal>(side) / LayerSide));
    return picture;
}

}  // namespace

int PlayRunFrames(const RunBoard& input, const AnimationPace& pace,
                  const std::function<void(const RunFrame&)>& frame, std::optional<int> boardSide) {
    const int width = input.board.width;
    const int height = input.board.height;
    BoardModel board;
    board.Nodes = input.board.nodes;
    board.SetSize(width, height);

    // The window's layers, bottom up, as it stacks them; the wave view's two are white unless
    // the wave is shown.
    PictureLayer grid;
    PictureLayer waveArea;
    PictureLayer scheme;
    PictureLayer waveMarks;
    ClearLayer(grid);
    grid.Canvas().SetPenColour(GridColour);
    DrawGridLines(grid, 3, width, height, CellPitchOf(board));
    ClearLayer(waveArea);
    ClearLayer(waveMarks);
    // The rings of the nodes on one layer of a two-layer board, over the scheme; no picture when
    // there are none.
    board.NodeCount = input.board.nodeCount;
    board.Layers = input.board.layers;
    board.NodeLayers = input.board.nodeLayers;
    BoardScene ringed;
    AddNodeLayerRings(ringed, board);
    PictureLayer rings;
    if (!ringed.layerRings.empty()) {
        ClearLayer(rings);
        for (const BoardScene::LayerRing& ring : ringed.layerRings) {
            DrawNodeLayerRing(rings, ring.at, ring.layer, CellPitchOf(board));
        }
    }
    const BoardLayers layers{&grid, &waveArea, &scheme, &rings, &waveMarks};

    RecordPainter painter(scheme, WaveLayers{&waveArea, &waveMarks}, board, input.board.nodeCount,
                          MarkerRedrawing::Every);
    painter.SetFadedLayer(pace.fadedLayer);
    FixedPace fixed(pace);
    // The start picture is composed where the run would save it; the run saves nothing.
    QImage start;
    RoutingRun run(painter, fixed, RunPictures{.save = [&](const QImage&, const QString&) {
                       if (start.isNull()) {
                           start = ComposeBoardPicture(layers);
                       }
                   }});
    run.Begin(input);

    // Drawn by the painter at a larger size: the same moments, from the board and the records.
    // 0: the layers' own pixels.
    const int side =
        boardSide ? std::clamp(*boardSide, SmallestAnimationSide, LargestAnimationSide) : 0;
    const qreal scale = side > 0 ? static_cast<qreal>(side) / LayerSide : 1.0;
    const auto caption = [&](const QString& text) {
        return side > 0 ? ScaledCaptionStrip(side, scale, text) : CaptionStrip(start.width(), text);
    };
    const auto boardNow = [&] {
        if (side == 0) {
            return ComposeBoardPicture(layers);
        }
        const RunMoment moment{run.Player()->Position(), run.Player()->WaveOnBoard(),
                               run.CurrentWaveStyle()};
        BoardScene scene =
            RunScene(width, height, board.Nodes, input.board.nodeCount, run.Records(), moment);
        scene.fadedLayer = pace.fadedLayer;
        scene.layerRings = ringed.layerRings;
        return PaintedBoard(scene, side);
    };
    if (side > 0) {
        BoardScene scene = StartScene(width, height, input.cell, input.tableSide, board.Nodes,
                                      input.board.nodeCount);
        scene.layerRings = ringed.layerRings;
        start = PaintedBoard(scene, side);
    }
    const QImage blankStrip = HasFailure(run.Records()) ? caption(QString()) : QImage();
    RunFrame pending{FramePicture(start, blankStrip), std::max(0, pace.stepPauseMs)};
    int frames = 0;
    RunPlayer& player = *run.Player();
    for (;;) {
        const RunPlayer::Follow follow = player.ShowNextUnit(false);
        if (follow.end) {
            break;
        }
        frame(pending);
        ++frames;
        const QImage strip = follow.box ? caption(*follow.box) : blankStrip;
        pending.picture = FramePicture(boardNow(), strip);
        pending.delayMs = follow.box ? FailureCaptionMs : follow.pauseMs;
    }
    pending.delayMs = LastFrameMs;
    frame(pending);
    return frames + 1;
}

}  // namespace wt
