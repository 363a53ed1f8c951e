// The wave a connection's record holds: when there is one, and that its rings are the distances
// of a textbook breadth-first search over the free crossings.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/wave_router.h"
#include "wave_router_test_support.h"

namespace wt {
namespace {

// A board drawn in text, one string a row: 'S' the source and 'T' the target of the connection
// looked at, 'a' and 'b' the ends of a connection routed before it (its trace walls the later
// wave in), '#' a node that takes its crossing, '.' a free crossing.
struct Board {
    int width = 0;
    int height = 0;
    NodeSlots nodes{};
    int n = 0;
    std::optional<std::pair<int, int>> first;  // the connection a-b, when drawn
    int s = -1;
    int t = -1;
};

Board Parse(const std::vector<std::string>& rows) {
    Board board;
    board.height = static_cast<int>(rows.size());
    board.width = static_cast<int>(rows.front().size());
    int a = -1;
    int b = -1;
    for (int y = 1; y <= board.height; ++y) {
        const std::string& row = rows[static_cast<size_t>(y - 1)];
        EXPECT_EQ(static_cast<int>(row.size()), board.width) << "row " << y;
        for (int x = 1; x <= board.width; ++x) {
            const char mark = row[static_cast<size_t>(x - 1)];
            if (mark == '.') {
                continue;
            }
            const int slot = board.n++;
            EXPECT_LT(slot, MaxNodes) << "too many nodes";
            board.nodes[static_cast<size_t>(slot)] = GridPoint{x, y};
            switch (mark) {
                case 'S':
                    board.s = slot;
                    break;
                case 'T':
                    board.t = slot;
                    break;
                case 'a':
                    a = slot;
                    break;
                case 'b':
                    b = slot;
                    break;
                default:
                    EXPECT_EQ(mark, '#');
                    break;
            }
        }
    }
    if (a >= 0 && b >= 0) {
        board.first = std::make_pair(a, b);
    }
    return board;
}

// The ring of every crossing as WaveGrid holds it: the wave number less one, so 1 for the
// source's neighbours; 0 where the wave did not get to, -1 for a taken crossing.
int RingOf(int32_t value) {
    if (IsWaveNumber(value)) {
        return value - WaveStart + 1;
    }
    return value == CellFree ? 0 : -1;
}

struct WaveCase {
    const char* name;
    std::vector<std::string> rows;
    RouteOutcome outcome;
    // Where given, the rings row by row ('.' unreached, '#' taken or an end); else only the
    // breadth-first search decides.
    std::vector<std::string> rings;
};

// Rings of up to 9, one digit a crossing, so that the expected pictures stay readable.
std::vector<std::string> RingPicture(const RoutingGrid& wave) {
    std::vector<std::string> picture;
    for (int y = 1; y <= wave.Height(); ++y) {
        std::string row;
        for (int x = 1; x <= wave.Width(); ++x) {
            const int ring = RingOf(wave.at(x, y));
            row += ring < 0    ? '#'
                   : ring == 0 ? '.'
                   : ring < 10 ? static_cast<char>('0' + ring)
                               : '+';
        }
        picture.push_back(row);
    }
    return picture;
}

// clang-format off
const WaveCase WaveCases[] = {
    {"wall with a gap at the bottom", {
        "S#..",
        ".#.T",
        "....",
     }, RouteOutcome::Routed, {
        "##67",
        "1#5#",
        "2345",
     }},
    {"open board, corner to corner", {
        "S....",
        ".....",
        ".....",
        "....T",
     }, RouteOutcome::Routed, {
        "#1234",
        "12345",
        "23456",
        "3456#",
     }},
    {"target next to the source", {
        "ST.",
        "...",
     }, RouteOutcome::Routed, {
        "##4",
        "123",
     }},
    {"detour around an earlier trace", {
        "..S...",
        "a...b.",
        "..T...",
     }, RouteOutcome::Routed, {
        "21#123",
        "#####4",
        "..#765",
     }},
    {"target walled off: the wave fills only the source's side", {
        "S.#..",
        "..#..",
        "###..",
        "....T",
     }, RouteOutcome::Failed, {
        "#1#..",
        "12#..",
        "###..",
        "....#",
     }},
    {"source walled in: no ring at all", {
        "S#...",
        "#....",
        "....T",
     }, RouteOutcome::Failed, {
        "##...",
        "#....",
        "....#",
     }},
    {"spiral", {
        "......",
        ".####.",
        ".#..#.",
        ".#.S#.",
        ".##.#.",
        "T.....",
     }, RouteOutcome::Routed, {}},
    {"comb on the largest board", {
        "S..............",
        ".#.#.#.#.#.#.#.",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "..............T",
     }, RouteOutcome::Routed, {}},
};
// clang-format on

TEST(RecordWave, RingsAreTheDistancesOfATextbookSearch) {
    for (const WaveCase& c : WaveCases) {
        SCOPED_TRACE(c.name);
        const Board board = Parse(c.rows);
        ASSERT_GE(board.s, 0);
        ASSERT_GE(board.t, 0);
        RecordedRun recorded;
        RecordedRouter router(recorded);
        router.PrepareGrids(board.width, board.height, board.nodes, board.n);
        if (board.first) {
            ASSERT_EQ(router.RouteConnection(board.first->first, board.first->second),
                      RouteOutcome::Routed);
        }
        const RoutingGrid trackBefore = router.TrackGrid();
        recorded.events.clear();
        recorded.records.clear();

        EXPECT_EQ(router.RouteConnection(board.s, board.t), c.outcome);

        // The record holds this connection's wave and ends.
        ASSERT_EQ(recorded.records.size(), 1u);
        const RoutingRecord& record = recorded.records.front();
        EXPECT_TRUE(record.waveSpread);
        const GridPoint source = board.nodes[static_cast<size_t>(board.s)];
        const GridPoint target = board.nodes[static_cast<size_t>(board.t)];
        EXPECT_EQ(record.source, source);
        EXPECT_EQ(record.target, target);

        // Every ring against the textbook breadth-first search over what was free before.
        const RoutingGrid& wave = router.WaveGrid();
        ASSERT_EQ(wave.Width(), board.width);
        ASSERT_EQ(wave.Height(), board.height);
        const std::vector<int> distances = ReferenceDistances(trackBefore, source);
        size_t reached = 0;
        for (int y = 1; y <= board.height; ++y) {
            for (int x = 1; x <= board.width; ++x) {
                const GridPoint p{x, y};
                SCOPED_TRACE("crossing " + ToString(p));
                const int distance = distances[static_cast<size_t>(y * (board.width + 2) + x)];
                if (p == source || trackBefore.at(p) != CellFree) {
                    EXPECT_EQ(wave.at(p), CellTaken);
                } else {
                    EXPECT_EQ(RingOf(wave.at(p)), distance < 0 ? 0 : distance);
                    reached += distance > 0 ? 1 : 0;
                }
            }
        }
        for (int x = 0; x <= board.width + 1; ++x) {
            EXPECT_EQ(wave.at(x, 0), CellBorder);
            EXPECT_EQ(wave.at(x, board.height + 1), CellBorder);
        }
        if (!c.rings.empty()) {
            EXPECT_EQ(RingPicture(wave), c.rings);
        }

        // The record's rings are the same crossings, ring after ring, row by row within a ring.
        EXPECT_EQ(record.wave.crossings.size(), reached);
        for (int k = 1; k <= record.wave.Count(); ++k) {
            EXPECT_EQ(record.wave.Label(k), k);
            EXPECT_EQ(record.wave.Side(k), 0);
            const auto ring = record.wave.Ring(k);
            for (size_t i = 0; i < ring.size(); ++i) {
                EXPECT_EQ(RingOf(wave.at(ring[i])), k) << "ring " << k << " at " << ring[i];
                if (i > 0) {
                    EXPECT_TRUE(ring[i - 1].y < ring[i].y ||
                                (ring[i - 1].y == ring[i].y && ring[i - 1].x < ring[i].x))
                        << "ring " << k << " out of row order at " << ring[i];
                }
            }
        }

        // From the target's neighbour on, the trace walks down the rings of the wave.
        for (const TraceEvent& event : recorded.events) {
            if (event.kind == TraceEvent::Kind::Step && event.from != target &&
                event.to != source) {
                EXPECT_EQ(RingOf(wave.at(event.to)), RingOf(wave.at(event.from)) - 1)
                    << "step " << event.from << " -> " << event.to;
            }
        }
        if (record.Routed()) {
            EXPECT_EQ(record.targetRing, static_cast<int>(record.steps.size()) - 1);
        } else {
            EXPECT_EQ(record.targetRing, 0);
        }
    }
}

TEST(RecordWave, NoneWhenNoWaveIsSpread) {
    const struct {
        const char* name;
        GridPoint source;
        GridPoint target;
    } cases[] = {
        {"source not placed", {0, 0}, {2, 2}},
        {"target off the board", {1, 1}, {4, 2}},
        {"both on one crossing", {2, 2}, {2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedRun recorded;
        RecordedRouter router(recorded);
        NodeSlots nodes{};
        nodes[0] = c.source;
        nodes[1] = c.target;
        router.PrepareGrids(3, 3, nodes, 2);
        router.RouteConnection(0, 1);
        ASSERT_EQ(recorded.records.size(), 1u);
        EXPECT_FALSE(recorded.records.front().waveSpread);
        EXPECT_EQ(recorded.records.front().wave.Count(), 0);
    }
}

}  // namespace
}  // namespace wt
