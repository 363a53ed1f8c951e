#include "command_line/route_command.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

#include "board_file/board_file_reader.h"
#include "command_line/headless_routing.h"
#include "routing_run/routing_choice_texts.h"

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

// A board that cannot be read is named with the reason alone: the line names its file already.
QString ReadErrorText(const FileError& error) {
    return QString::fromStdString(error.Reason());
}

// A picture or folder that cannot be written is named in the message.
QString WriteErrorText(const FileError& error) {
    return QString::fromUtf8(error.what());
}

// True for "", ".", ".." and any other name of dots alone.
bool IsDotsOnly(const QString& name) {
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c == QLatin1Char('.'); });
}

}  // namespace

QStringList PictureFolderNames(const QStringList& paths) {
    QStringList names;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        // A file named ".wtboard" has no stem, and one named "..wtboard" or "...wtboard" a stem
        // of dots alone, which as a folder name would be the output folder itself or the one
        // above it: such a file's folder takes its whole name.
        const QString stem =
            IsDotsOnly(info.completeBaseName()) ? info.fileName() : info.completeBaseName();
        QString name = stem;
        for (int suffix = 2; names.contains(name); ++suffix) {
            name = stem + QLatin1Char('-') + QString::number(suffix);
        }
        names << name;
    }
    return names;
}

int RouteBoards(const CommandLine& line, const RouteOutput& output) {
    // With several boards each gets a folder of its own, named after its file; the report says
    // which folder is whose.
    const bool several = line.paths.size() > 1;
    const QStringList folderNames = PictureFolderNames(line.paths);
    HeadlessRouter router;
    int code = RouteAllRouted;
    const auto failed = [&](const QString& file, const QString& error) {
        output.errors(ErrorLine(file, error));
        code = RouteCannotReadOrWrite;
    };
    for (qsizetype k = 0; k < line.paths.size(); ++k) {
        const QString& file = line.files[k];
        const BoardReadResult read = ReadBoardFile(line.paths[k]);
        if (!read.Ok()) {
            const QString why = ReadErrorText(OpenBoardError(line.paths[k], read.reason));
            if (line.json) {
                output.report(JsonErrorReport(file, why));
            }
            failed(file, why);
            continue;
        }
        if (!ChoiceApplies(line.choice, RunBoardOf(*read.document).board)) {
            const QString why = NotApplicableText(line.choice);
            if (line.json) {
                output.report(JsonErrorReport(file, why));
            }
            failed(file, why);
            continue;
        }
        const QString folder =
            several ? QDir(line.outFolder).filePath(folderNames[k]) : line.outFolder;
        // A folder that cannot be made is named; the board is still routed and reported.
        std::optional<FileError> pictureError;
        if (!QDir().mkpath(folder)) {
            pictureError = FileError(
                folder.toStdString(),
                QCoreApplication::translate("RouteCommand", "не удаётся создать папку")
                    .toStdString(),
                QCoreApplication::translate("RouteCommand", "Не удаётся создать папку \"%1\".")
                    .arg(folder)
                    .toStdString());
        }
        HeadlessRouting routing;
        try {
            const std::optional<AnimationPace> animation =
                line.animate ? std::optional(AnimationPace{line.stepMs, line.animateWave})
                             : std::nullopt;
            routing = router.Route(*read.document, folder, line.choice, line.pictureFormat,
                                   animation, line.animationSide);
        } catch (const std::exception& error) {
            const QString why = QString::fromUtf8(error.what());
            if (line.json) {
                output.report(JsonErrorReport(file, why));
            }
            failed(file, why);
            continue;
        }
        if (!pictureError) {
            pictureError = routing.error;
        }
        const std::vector<ConnectionOutcome>& connections = routing.connections;
        const QString folderName = several ? folderNames[k] : QString();
        if (line.json) {
            output.report(JsonReport(file, connections, folderName));
        } else {
            output.report(several ? TextReportHeading(file, folderName) : QByteArray());
            output.report(TextReport(connections));
        }
        if (pictureError) {
            failed(file, WriteErrorText(*pictureError));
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
    // Russian, the program's own language, needs nothing; English is asked for with --lang.
    if (line.language == InterfaceLanguage::English) {
        InstallInterfaceTexts(InterfaceLanguage::English);
    }
    const RouteOutput output{
        [](const QByteArray& text) { std::fwrite(text.constData(), 1, text.size(), stdout); },
        [](const QByteArray& text) { std::fwrite(text.constData(), 1, text.size(), stderr); },
    };
    const int code = RouteBoards(line, output);
    std::fflush(stdout);
    return code;
}

}  // namespace wt
