#pragma once

#include <QString>
#include <vector>

#include "board_file/board_document.h"
#include "command_line/bitmap_bytes.h"
#include "command_line/route_report.h"
#include "core/board_model.h"
#include "core/connection_ordering.h"
#include "toolkit/image_layer.h"
#include "toolkit/string_grid.h"

namespace wt {

// What routing one board gives: the outcome of each connection in routing order, and why a
// picture could not be written (empty when both were).
struct HeadlessRouting {
    std::vector<ConnectionOutcome> connections;
    QString error;
};

// Routes boards with no window: the routing run of the window, on layers and a table that are
// never shown, with no event pumps, no pauses and no message boxes. The pictures are those a
// fresh window writes for the same board: nothing of one board is left for the next. Needs the
// application object (the offscreen platform will do).
class HeadlessRouter {
public:
    HeadlessRouter();

    // Routes the (valid) board and writes Image_Start.bmp and Image_Stop.bmp into `folder`. A
    // picture that cannot be written is named in the error, and the board is routed all the same.
    HeadlessRouting Route(const BoardDocument& document, const QString& folder);

private:
    ImageLayer scheme_;  // the window's Image2
    ImageLayer cursor_;  // the window's Image3
    StringGrid table_;   // the window's StringGrid1
    BitmapBytes bitmap_;
};

}  // namespace wt
