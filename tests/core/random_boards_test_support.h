#pragma once

// Random boards for the randomized cross-checks of the router and its methods: a size, a node
// count and 15 node slots, drawn from a seeded generator so that a failing board can be replayed.

#include <algorithm>
#include <random>
#include <vector>

#include "core/board_model.h"

namespace wt {

inline int Uniform(std::mt19937& rng, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
}

inline bool Chance(std::mt19937& rng, double probability) {
    return std::bernoulli_distribution(probability)(rng);
}

// How the random boards of a cross-check are drawn.
struct RandomBoardShape {
    double largeChance = 0.1;  // a board of up to largeSide a side instead of up to 15
    int largeSide = 30;
    double sharedChance = 0.05;    // a board whose nodes may share crossings
    double unplacedChance = 0.02;  // a node not placed
    double offBoardChance = 0.02;  // a node beyond the board (as after the board was made smaller)
};

struct RandomBoard {
    bool large = false;  // drawn as a large board (whatever size it came out)
    int width = 0;
    int height = 0;
    int nodeCount = 0;
    NodeSlots nodes{};
};

// Places the 15 node slots. Most nodes sit on distinct crossings of the board; now and then one
// is not placed or lies beyond the board, to the right or below, and on some boards a node may
// share a crossing with another.
inline NodeSlots RandomNodes(std::mt19937& rng, int w, int h, const RandomBoardShape& shape) {
    NodeSlots nodes{};
    std::vector<GridPoint> used;
    const bool allowShared = Chance(rng, shape.sharedChance);
    for (GridPoint& node : nodes) {
        if (Chance(rng, shape.unplacedChance)) {
            node = GridPoint{0, 0};
            continue;
        }
        if (Chance(rng, shape.offBoardChance)) {
            node = Chance(rng, 0.5) ? GridPoint{Uniform(rng, w + 1, w + 5), Uniform(rng, 1, h + 5)}
                                    : GridPoint{Uniform(rng, 1, w + 5), Uniform(rng, h + 1, h + 5)};
            continue;
        }
        GridPoint p{};
        for (int attempt = 0; attempt < 20; ++attempt) {
            p = GridPoint{Uniform(rng, 1, w), Uniform(rng, 1, h)};
            if (allowShared || std::find(used.begin(), used.end(), p) == used.end()) {
                break;
            }
        }
        used.push_back(p);
        node = p;
    }
    return nodes;
}

// A board of 2 to 15 crossings a side (now and then larger), 2 to 15 nodes in use, and its
// node slots.
inline RandomBoard MakeRandomBoard(std::mt19937& rng, const RandomBoardShape& shape) {
    RandomBoard board;
    board.large = Chance(rng, shape.largeChance);
    board.width = board.large ? Uniform(rng, 2, shape.largeSide) : Uniform(rng, 2, 15);
    board.height = board.large ? Uniform(rng, 2, shape.largeSide) : Uniform(rng, 2, 15);
    board.nodeCount = Uniform(rng, 2, MaxNodes);
    board.nodes = RandomNodes(rng, board.width, board.height, shape);
    return board;
}

}  // namespace wt
