// libFuzzer target: any bytes given to a reader of the course format, chosen by the first byte
// (g grid file, n netlist, r routing output). Besides the sanitizers' checks: a grid read is a
// board of two layers within the limits; a netlist read has rising NetIDs and pins on free
// crossings of the example grid; a routing output read is written and read again to the same
// paths, and the checker goes through it against the example's grid and netlist.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "core/course_format.h"
#include "core/routing_checker.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

const wt::LayeredBoard& ExampleBoard() {
    static const wt::LayeredBoard board = std::get<wt::LayeredBoard>(
        wt::ReadCourseGrid("4 3 2 5\n1 1 1 1\n1 -1 1 1\n1 1 1 3\n-1 1 1 1\n1 1 1 1\n1 1 1 1\n"));
    return board;
}

const std::vector<wt::CourseNet>& ExampleNets() {
    static const std::vector<wt::CourseNet> nets = std::get<std::vector<wt::CourseNet>>(
        wt::ReadCourseNets("2\n1 1 0 0 1 3 0\n2 1 0 2 2 3 2\n", ExampleBoard()));
    return nets;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0]) {
        case 'g': {
            const auto read = wt::ReadCourseGrid(text);
            if (const auto* board = std::get_if<wt::LayeredBoard>(&read)) {
                Require(board->layers == 2 && board->width >= 1 && board->height >= 1 &&
                        board->width <= wt::MaxEngineSide && board->height <= wt::MaxEngineSide);
                Require(board->costs.size() ==
                        static_cast<size_t>(2 * board->width * board->height));
            }
            break;
        }
        case 'n': {
            const auto read = wt::ReadCourseNets(text, ExampleBoard());
            if (const auto* nets = std::get_if<std::vector<wt::CourseNet>>(&read)) {
                for (size_t k = 0; k < nets->size(); ++k) {
                    const wt::CourseNet& net = (*nets)[k];
                    Require(k == 0 || (*nets)[k - 1].id < net.id);
                    Require(ExampleBoard().Contains(net.pin1) && ExampleBoard().Contains(net.pin2));
                    Require(!ExampleBoard().IsBlocked(net.pin1) &&
                            !ExampleBoard().IsBlocked(net.pin2));
                }
            }
            break;
        }
        case 'r': {
            const auto read = wt::ReadCourseRouting(text);
            if (const auto* nets = std::get_if<std::vector<wt::RoutedNet>>(&read)) {
                const auto again = wt::ReadCourseRouting(wt::WriteCourseRouting(*nets));
                const auto* back = std::get_if<std::vector<wt::RoutedNet>>(&again);
                Require(back != nullptr && back->size() == nets->size());
                for (size_t k = 0; k < nets->size(); ++k) {
                    Require((*back)[k].id == (*nets)[k].id && (*back)[k].path == (*nets)[k].path);
                }
                const wt::RoutingCheck check =
                    wt::CheckRouting(ExampleBoard(), ExampleNets(), *nets);
                Require(check.legal <= check.nets.size() && check.optimal <= check.legal);
            }
            break;
        }
        default:
            break;
    }
    return 0;
}
