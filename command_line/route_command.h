#pragma once

#include <QByteArray>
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

// Routes every board of the command line in turn: its pictures into the output folder (into a
// subfolder named after the file when there are several), its report in routing order. A file
// that cannot be read, or whose pictures cannot be written, is reported on `errors`, naming it,
// and the others are routed all the same. Returns the exit code: 2 when a file could not be read
// or a picture written, else 1 when a connection could not be routed, else 0. Needs the
// application object.
int RouteBoards(const CommandLine& line, const RouteOutput& output);

// The whole of `wavetrace --route`: makes the application on the offscreen platform (no display
// is needed), routes, reports on standard output and errors on standard error.
int RouteFromCommandLine(int argc, char** argv, const CommandLine& line);

}  // namespace wt
