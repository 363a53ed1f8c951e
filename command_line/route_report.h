#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "core/board_model.h"

namespace wt {

// One connection of a board routed from the command line, in routing order. Node numbers count
// from 1, `from` < `to`.
struct RoutedConnection {
    int from = 0;
    int to = 0;
    bool routed = false;
    // From node `from`'s crossing to node `to`'s, both included; empty when not routed.
    std::vector<GridPoint> path;
    // Where the trace stood when the connection failed.
    GridPoint stoppedAt{};
};

// "1 шаг", "3 шага", "11 шагов", "21 шаг"...
QString StepsText(int steps);

// The text report: one line per connection, "1 — 5: проложено, 4 шага" or
// "1 — 2: не соединяются", each ending in a newline.
QByteArray TextReport(const std::vector<RoutedConnection>& connections);

// The JSON report of one board, on one line: {"file": ..., "connections": [{"from": 1, "to": 5,
// "routed": true, "path": [[1, 1], ...]}, {..., "routed": false, "stoppedAt": [6, 5],
// "path": []}]}, the file named as on the command line.
QByteArray JsonReport(const QString& file, const std::vector<RoutedConnection>& connections);

}  // namespace wt
