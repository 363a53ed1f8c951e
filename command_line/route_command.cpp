#include "command_line/route_command.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

#include "board_file/board_file_reader.h"
#include "command_line/headless_routing.h"

namespace wt {

namespace {

// Qt's own notes (a runtime folder it would like to have, and such) are not errors of the run:
// standard error carries only what went wrong with the boards.
void KeepQtsNotesQuiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fputs((message + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
    }
}

QByteArray ErrorLine(const QString& file, const QString& what) {
    return (QStringLiteral("wavetrace: ") + file + QStringLiteral(": ") + what + QLatin1Char('\n'))
        .toUtf8();
}

}  // namespace

int RouteBoards(const CommandLine& line, const RouteOutput& output) {
    const bool several = line.paths.size() > 1;
    // With several boards each gets the folder of its file's name: two files of one name would
    // write over each other's pictures.
    if (several) {
        QSet<QString> names;
        for (const QString& path : line.paths) {
            const QString name = QFileInfo(path).completeBaseName();
            if (names.contains(name)) {
                output.errors(ErrorLine(
                    name, QStringLiteral("два файла с этим именем дали бы одну папку рисунков")));
                return RouteCannotReadOrWrite;
            }
            names.insert(name);
        }
    }
    HeadlessRouter router;
    int code = RouteAllRouted;
    for (qsizetype k = 0; k < line.paths.size(); ++k) {
        const QString& file = line.files[k];
        const BoardReadResult read = ReadBoardFile(line.paths[k]);
        if (!read.Ok()) {
            output.errors(ErrorLine(file, read.reason));
            code = RouteCannotReadOrWrite;
            continue;
        }
        const QString folder =
            several ? QDir(line.outFolder).filePath(QFileInfo(line.paths[k]).completeBaseName())
                    : line.outFolder;
        if (!QDir().mkpath(folder)) {
            output.errors(
                ErrorLine(file, QStringLiteral("Не удаётся создать папку \"%1\".").arg(folder)));
            code = RouteCannotReadOrWrite;
            continue;
        }
        std::vector<ConnectionOutcome> connections;
        try {
            connections = router.Route(*read.document, folder);
        } catch (const std::exception& error) {
            output.errors(ErrorLine(file, QString::fromUtf8(error.what())));
            code = RouteCannotReadOrWrite;
            continue;
        }
        if (line.json) {
            output.report(JsonReport(file, connections));
        } else {
            output.report(several ? (file + QStringLiteral(":\n")).toUtf8() : QByteArray());
            output.report(TextReport(connections));
        }
        const bool allRouted = std::all_of(connections.begin(), connections.end(),
                                           [](const ConnectionOutcome& c) { return c.routed; });
        if (!allRouted) {
            code = std::max(code, RouteSomeFailed);
        }
    }
    return code;
}

int RouteFromCommandLine(int argc, char** argv, const CommandLine& line) {
    // The offscreen platform: no display is needed, and none is opened when there is one. The
    // application gets none of the program's own arguments, which are read already.
    char name[] = "wavetrace";
    char platform[] = "-platform";
    char offscreen[] = "offscreen";
    char* args[] = {argc > 0 && argv[0] != nullptr ? argv[0] : name, platform, offscreen, nullptr};
    int count = 3;
    qInstallMessageHandler(KeepQtsNotesQuiet);
    QGuiApplication app(count, args);
    const RouteOutput output{
        [](const QByteArray& text) { std::fwrite(text.constData(), 1, text.size(), stdout); },
        [](const QByteArray& text) { std::fwrite(text.constData(), 1, text.size(), stderr); },
    };
    const int code = RouteBoards(line, output);
    std::fflush(stdout);
    return code;
}

}  // namespace wt
