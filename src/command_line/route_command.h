#pragma once

#include <QByteArray>
#include <QStringList>
#include <functional>

#include "command_line/command_line.h"

namespace wt {

// Where `--route` writes its report and its errors.
struct RouteOutput {
    std::function<void(const QByteArray&)> report;
    std::function<void(const QByteArray&)> errors;
};

// Exit codes of --route.
inline constexpr int RouteAllRouted = 0;
inline constexpr int RouteSomeFailed = 1;
inline constexpr int RouteCannotReadOrWrite = 2;

// The names of the boards' folders of pictures when there are several boards: each file's name
// without its last extension ("a.v1" for "a.v1.wtboard"); a name met before gets the next free
// suffix, in the order given ("a", "a-2", "a-3"), so the same file given twice gets two folders.
// A file whose name without its extension is empty or dots alone (".wtboard", "..wtboard") gets
// its whole name, so that every folder lies inside the output folder.
QStringList PictureFolderNames(const QStringList& paths);

// Routes every board of the command line in turn: its pictures into the output folder (into a
// subfolder of its own when there are several, see PictureFolderNames, whose name the report
// gives), its report in routing order. A file that cannot be read is reported on `errors`, naming
// it, and with --json gets a document {"file": ..., "error": ...} in the report, so that every
// file has one. A board whose pictures cannot be written is reported all the same, and the error
// goes to `errors`. The others are routed all the same. Returns the exit code: 2 when a file could
// not be read or a picture written, else 1 when a connection could not be routed, else 0. Needs
// the application object.
int RouteBoards(const CommandLine& line, const RouteOutput& output);

// The whole of `wavetrace --route`: makes the application on the offscreen platform (no display
// is needed), routes, reports on standard output and errors on standard error.
int RouteFromCommandLine(int argc, char** argv, const CommandLine& line);

}  // namespace wt
