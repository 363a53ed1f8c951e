#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "command_line/command_line.h"
#include "command_line/route_command.h"
#include "core/method_comparison.h"

namespace wt {

// The comparison of one board as a table, one row per method and order, with the columns the
// window's comparison shows: "Метод", "Порядок", "Проложено" ("k из n"), "Длина", "Изгибы",
// "Охват волны", "Время" (in microseconds).
QByteArray ComparisonText(const std::vector<ComparisonRow>& rows);
// The same as one JSON document on one line: {"file": ..., "rows": [{"method": "lee",
// "order": "shortest", "fewestBends": false, "routed": 3, "connections": 4, "length": 17,
// "bends": 5, "reached": 40, "microseconds": 12.5}, ...]}.
QByteArray ComparisonJson(const QString& file, const std::vector<ComparisonRow>& rows);

// `wavetrace --compare FILE...`: every board's comparison, a table (headed by the file's name
// when there are several) or a JSON document each. A file that cannot be read is named on
// `errors` (and gets {"file": ..., "error": ...} with --json). Returns 0, or 2 when a file could
// not be read. Needs no application object.
int CompareBoards(const CommandLine& line, const RouteOutput& output);

// The whole of `wavetrace --compare`, on standard output and standard error.
int CompareFromCommandLine(const CommandLine& line);

}  // namespace wt
