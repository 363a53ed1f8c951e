#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "routing_run/routing_run.h"

namespace wt {

// "1 шаг", "3 шага", "11 шагов", "21 шаг"...
QString StepsText(int steps);
// "1 изгиб", "3 изгиба", "11 изгибов"...
QString BendsText(int bends);

// The reports take the connections in routing order and name the nodes by their numbers, which
// count from 1 (node index + 1).

// The text report: one line per connection, "1 — 5: проложено, 4 шага, 1 изгиб, охват волны 12"
// or "1 — 2: не соединяются, волна не дошла до узла 2, охват волны 7" (with the reason the
// window's protocol gives), each ending in a newline.
QByteArray TextReport(const std::vector<ConnectionOutcome>& connections);

// The JSON report of one board, on one line: {"file": ..., "connections": [{"from": 1, "to": 5,
// "routed": true, "bends": 1, "reached": 12, "path": [[1, 1], ...]}, {..., "routed": false,
// "reason": "walledOff", "stoppedAt": [6, 5], "bends": 0, "reached": 7, "path": []}]}, the file
// named as on the command line. "reason" is "unplaced", "offBoard" or "walledOff"; "stoppedAt",
// where the trace stood, comes with "walledOff" only. With a `folder` (the board's folder of
// pictures among several boards' folders) it follows the file: {"file": ..., "folder": "a-2", ...}.
QByteArray JsonReport(const QString& file, const std::vector<ConnectionOutcome>& connections,
                      const QString& folder = QString());

// The JSON document of a board that could not be read, on one line: {"file": ..., "error": ...}.
QByteArray JsonErrorReport(const QString& file, const QString& error);

// The heading of a board's text report among several boards': "a.wtboard (папка a-2):", its line
// ending in a newline.
QByteArray TextReportHeading(const QString& file, const QString& folder);

}  // namespace wt
