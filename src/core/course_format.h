#pragma once

// The plain text format of routing assignments: a grid file (the board's two layers with their
// costs and penalties), a netlist file (pairs of pins) and a routing output (a path for each
// net). The files count crossings from 0; what the readers return counts them from 1, as the
// board does, so the file's (x, y) is the board's (x + 1, y + 1).
//
// Grid file: X Y BendPenalty ViaPenalty, then X × Y costs of layer 1 and X × Y of layer 2, row
// by row, each 1..9 or -1 for blocked. Netlist: the number of nets, then per net NetID Layer1 X1
// Y1 Layer2 X2 Y2, NetIDs rising. Routing output: the number of nets, then per net its NetID, a
// `Layer X Y` for each crossing of its path from pin 1 to pin 2 (`3 X Y` between two crossings
// a via joins) and `0`. The readers take whole numbers however they are spread over lines.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/layered_board.h"

namespace wt {

inline constexpr int64_t MaxCoursePenalty = 1000000;
inline constexpr int32_t CourseViaLayer = 3;

// Why a file of the course format was refused. The values of CourseReadError say the rest.
enum class CourseFault {
    Garbage,          // a word that is no whole number: `text` holds it
    TooLarge,         // a number beyond any limit of the format: `text` holds it
    Truncated,        // the file ends early: `expected` numbers wanted, `found` read
    ExtraText,        // numbers after the end: `expected` items wanted, found more
    BadSize,          // the grid's X or Y not within 1..4096: `found`
    BadPenalty,       // a penalty below 0 or above MaxCoursePenalty: `found`
    ZeroCost,         // a crossing cost 0
    BadCost,          // a crossing cost other than 1..9 or -1: `found`
    BadNetCount,      // the number of nets below 0 or above 100,000: `found`
    BadLayer,         // a pin's layer or a path's layer not 1 or 2 (or 3 for a via): `found`
    PinOffGrid,       // a pin off the grid: net `net`
    PinBlocked,       // a pin on a blocked crossing: net `net`
    NetIdOutOfOrder,  // NetIDs not rising: net `net` after `expected`
    BadNetId,         // a NetID below 1: `found`
    BadCoordinate,    // a path's coordinate below 0 or beyond 4096: `found`
};

struct CourseReadError {
    // The line of the file where the fault is, counting from 1.
    int64_t line = 0;
    CourseFault fault = CourseFault::Garbage;
    int64_t found = 0;
    int64_t expected = 0;
    int32_t net = 0;
    std::string text;
};

template <typename T>
using CourseRead = std::variant<T, CourseReadError>;

// A net of the netlist: its NetID and its two pins on the board (from 1).
struct CourseNet {
    int32_t id = 0;
    LayerPoint pin1{};
    LayerPoint pin2{};
};

// A net of a routing output as written: its NetID, its crossings from pin 1 to pin 2 (on the
// board, from 1; a layer change at one crossing is a via), and, for each `3 X Y` line, the index
// in `path` of the crossing after it and the crossing it names. An empty path: not routed.
struct RoutedNet {
    struct ViaLine {
        size_t before = 0;
        GridPoint at{};
        int64_t line = 0;
    };
    int32_t id = 0;
    int64_t line = 0;
    std::vector<LayerPoint> path;
    // The line of each crossing of `path`, when read from a file.
    std::vector<int64_t> lines;
    std::vector<ViaLine> viaLines;
};

// Reads a grid file: always a board of two layers.
CourseRead<LayeredBoard> ReadCourseGrid(std::string_view text);
// Reads a netlist for the board: pins on the board and on free crossings, NetIDs rising.
CourseRead<std::vector<CourseNet>> ReadCourseNets(std::string_view text, const LayeredBoard& board);
// Reads a routing output: only its form. Whether its paths are legal is the checker's question.
CourseRead<std::vector<RoutedNet>> ReadCourseRouting(std::string_view text);

// The routing output of the nets in the order given, each with its path (empty: not routed);
// a `3 X Y` line between the two crossings of every via.
std::string WriteCourseRouting(const std::vector<RoutedNet>& nets);

}  // namespace wt
