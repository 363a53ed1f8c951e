#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "routing_run/routing_run.h"

namespace wt {

// "1 шаг", "3 шага", "11 шагов", "21 шаг"...
QString StepsText(int steps);

// The reports take the connections in routing order and name the nodes by their numbers, which
// count from 1 (node index + 1).

// The text report: one line per connection, "1 — 5: проложено, 4 шага" or
// "1 — 2: не соединяются", each ending in a newline.
QByteArray TextReport(const std::vector<ConnectionOutcome>& connections);

// The JSON report of one board, on one line: {"file": ..., "connections": [{"from": 1, "to": 5,
// "routed": true, "path": [[1, 1], ...]}, {..., "routed": false, "stoppedAt": [6, 5],
// "path": []}]}, the file named as on the command line.
QByteArray JsonReport(const QString& file, const std::vector<ConnectionOutcome>& connections);

}  // namespace wt
