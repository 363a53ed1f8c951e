#pragma once

#include <array>
#include <utility>

#include "core/board_model.h"

namespace wt::testing {

// The largest board, as tests and benchmarks use it: 15 × 15 with nodes 1 to 15 spread over it
// and the connections ticked between them. Some cannot be routed once the others are in; a run
// reports those, the same ones every time.
struct LargeTestBoard {
    static constexpr int Side = 15;
    static constexpr std::array<GridPoint, 15> NodeCells = {{{2, 2},
                                                             {7, 2},
                                                             {13, 2},
                                                             {4, 5},
                                                             {10, 5},
                                                             {14, 6},
                                                             {2, 8},
                                                             {7, 8},
                                                             {12, 9},
                                                             {4, 11},
                                                             {9, 11},
                                                             {14, 12},
                                                             {2, 14},
                                                             {7, 14},
                                                             {12, 14}}};
    // Node numbers from 1.
    static constexpr std::array<std::pair<int, int>, 22> Connections = {
        {{1, 2},   {2, 3},   {1, 4},  {4, 5},   {5, 6},   {3, 6},  {4, 7},   {7, 8},
         {8, 9},   {6, 9},   {7, 10}, {10, 11}, {11, 12}, {9, 12}, {10, 13}, {13, 14},
         {14, 15}, {12, 15}, {5, 8},  {8, 11},  {2, 5},   {11, 14}}};
};

}  // namespace wt::testing
