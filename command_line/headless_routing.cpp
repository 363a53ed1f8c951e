#include "command_line/headless_routing.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <stdexcept>

#include "editor/connection_table.h"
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

HeadlessRouter::HeadlessRouter() {
    // The table as the window's start-up fills it; the layers take their size at each run.
    FillConnectionTable(table_);
}

HeadlessRouting HeadlessRouter::Route(const BoardDocument& document, const QString& folder) {
    const int n = document.NodeCount();
    table_.SetColCount(n + 1);
    table_.SetRowCount(n + 1);
    std::vector<std::pair<int, int>> pairs;
    for (const NodePair& pair : document.connections) {
        pairs.emplace_back(pair.first, pair.second);
    }
    WriteConnectionTable(table_, pairs);

    BoardModel board;
    std::copy_n(document.nodes.begin(), std::min(n, MaxNodes), board.Nodes.begin());
    RouteList routes;
    std::vector<ConnectionOutcome> connections;
    // A picture that cannot be written does not stop the routing: its error is handed back.
    QString pictureError;
    const QDir out(folder);
    RoutingRun run(RunSetting{
        .scheme = scheme_,
        .cursor = cursor_,
        .table = table_,
        .board = board,
        .routes = routes,
        .boardWidth = [&] { return document.width; },
        .boardHeight = [&] { return document.height; },
        .nodeCount = [n] { return n; },
        .stepPauseMs = 0,
        .startSnapshotPath = out.filePath(QStringLiteral("Image_Start.bmp")),
        .stopSnapshotPath = out.filePath(QStringLiteral("Image_Stop.bmp")),
        .headless = true,
        .savePicture =
            [this, &pictureError](const QImage& picture, const QString& path) {
                try {
                    WritePicture(bitmap_.Of(picture), path);
                } catch (const std::runtime_error& error) {
                    pictureError =
                        pictureError.isEmpty() ? QString::fromUtf8(error.what()) : pictureError;
                }
            },
        .onConnectionDone = [&](const ConnectionOutcome& done) { connections.push_back(done); },
    });
    run.RunRouting();
    return {std::move(connections), pictureError};
}

}  // namespace wt
