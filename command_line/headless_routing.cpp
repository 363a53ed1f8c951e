#include "command_line/headless_routing.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <array>
#include <stdexcept>

#include "routing_run/routing_run.h"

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
        throw std::runtime_error(
            QStringLiteral("Не удаётся создать файл \"%1\".").arg(path).toStdString());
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
    // The table as a window fills it for the board: "1" in both cells of each pair, "0" in every
    // other node cell; its rows and columns are the nodes' and the headers'.
    auto cells = std::make_shared<std::array<std::array<bool, MaxNodes + 1>, MaxNodes + 1>>();
    for (const NodePair& pair : document.connections) {
        if (pair.first != pair.second && pair.first >= 1 && pair.first <= MaxNodes &&
            pair.second >= 1 && pair.second <= MaxNodes) {
            (*cells)[pair.first][pair.second] = true;
            (*cells)[pair.second][pair.first] = true;
            run.board.wanted.push_back(RoutePair{pair.first - 1, pair.second - 1});
        }
    }
    run.cell = [cells](int column, int row) {
        const bool inside = column >= 1 && column <= MaxNodes && row >= 1 && row <= MaxNodes;
        return std::string(inside && (*cells)[column][row] ? "1" : "0");
    };
    run.tableSide = n + 1;
    return run;
}

std::vector<ConnectionOutcome> HeadlessRouter::Route(const BoardDocument& document,
                                                     const QString& folder) {
    const RunBoard input = RunBoardOf(document);
    BoardModel board;
    board.Nodes = input.board.nodes;
    RecordPainter painter(scheme_, WaveLayers{}, board, input.board.nodeCount,
                          MarkerRedrawing::OnlyDrawnOver);
    const QDir out(folder);
    RoutingRun run(
        painter, nullptr,
        RunPictures{
            .startPath = out.filePath(QStringLiteral("Image_Start.bmp")),
            .stopPath = out.filePath(QStringLiteral("Image_Stop.bmp")),
            .save = [this](const QImage& picture,
                           const QString& path) { WritePicture(bitmap_.Of(picture), path); },
        });
    run.Run(input);
    return OutcomesOf(run.Records());
}

}  // namespace wt
