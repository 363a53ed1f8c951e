#include "command_line/headless_routing.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <array>
#include <stdexcept>

#include "board_picture/board_picture.h"
#include "core/file_error.h"
#include "routing_run/routing_run.h"
#include "run_animation/run_animation.h"

namespace wt {

namespace {

// The window's BMP bytes written straight to the file: no temporary file and no flush to the
// disk for each of thousands of pictures. A picture that cannot be written is named in the
// error.
void WritePicture(const QByteArray& bytes, const QString& path) {
    QFile file(path);
    if (bytes.isEmpty() ||
        !file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) ||
        file.write(bytes) != bytes.size()) {
        throw FileError(
            path.toStdString(),
            QCoreApplication::translate("HeadlessRouting", "не удаётся создать").toStdString(),
            QCoreApplication::translate("HeadlessRouting", "Не удаётся создать файл \"%1\".")
                .arg(path)
                .toStdString());
    }
}

}  // namespace

RunBoard RunBoardOf(const BoardDocument& document) {
    RunBoard run;
    const int n = std::min(document.NodeCount(), MaxNodes);
    run.board.width = document.width;
    run.board.height = document.height;
    run.board.nodeCount = n;
    std::copy_n(document.nodes.begin(), n, run.board.nodes.begin());
    const BoardModel model = ModelFromDocument(document);
    run.board.wanted = WantedPairs(model);
    // The maze router's part of a version 2 file: the layers, the crossings' costs (in the same
    // order, layer by layer and row by row), the penalties and each node's layer.
    run.board.layers = document.layers;
    run.board.costs = document.costs;
    run.board.bendPenalty = document.bendPenalty;
    run.board.viaPenalty = document.viaPenalty;
    for (size_t i = 0; i < document.nodeLayers.size() && i < static_cast<size_t>(n); ++i) {
        run.board.nodeLayers[i] = document.nodeLayers[i];
    }
    run.cell = model.CellReader();
    run.tableSide = n + 1;
    return run;
}

QByteArray HeadlessRouter::Encode(const QImage& picture, const QString& format) {
    if (format == QLatin1String("svg")) {
        // The scheme layer's own drawing calls: lines and texts as vectors.
        return BoardPictureSvg({&scheme_});
    }
    if (format == QLatin1String("png")) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        return picture.save(&buffer, "PNG") ? bytes : QByteArray();
    }
    return bitmap_.Of(picture);
}

HeadlessRouting HeadlessRouter::Route(const BoardDocument& document, const QString& folder,
                                      const RoutingChoice& choice, const QString& format,
                                      const std::optional<AnimationPace>& animation,
                                      std::optional<int> animationSide) {
    RunBoard input = RunBoardOf(document);
    input.choice = choice;
    const BoardModel board = ModelFromDocument(document);
    RecordPainter painter(scheme_, WaveLayers{}, board, input.board.nodeCount,
                          MarkerRedrawing::OnlyDrawnOver);
    // A picture that cannot be written does not stop the routing: its error is handed back.
    std::optional<FileError> pictureError;
    const QDir out(folder);
    RoutingRun run(painter, RunPictures{
                                .startPath = out.filePath(QStringLiteral("Image_Start.") + format),
                                .stopPath = out.filePath(QStringLiteral("Image_Stop.") + format),
                                .save =
                                    [this, &pictureError, &format](const QImage& picture,
                                                                   const QString& path) {
                                        try {
                                            WritePicture(Encode(picture, format), path);
                                        } catch (const FileError& error) {
                                            if (!pictureError) {
                                                pictureError = error;
                                            }
                                        }
                                    },
                            });
    run.Run(input);
    if (animation) {
        // The same run again, frame by frame with no window.
        const QString path = out.filePath(RunAnimationFileName);
        if (!WriteRunAnimation(input, *animation, path, animationSide).isEmpty() && !pictureError) {
            pictureError = FileError(
                path.toStdString(),
                QCoreApplication::translate("HeadlessRouting", "не удаётся создать").toStdString(),
                QCoreApplication::translate("HeadlessRouting", "Не удаётся создать файл \"%1\".")
                    .arg(path)
                    .toStdString());
        }
    }
    return {OutcomesOf(run.Records()), pictureError};
}

}  // namespace wt
