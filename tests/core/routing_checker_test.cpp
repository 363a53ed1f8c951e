/*
 * Exercises the routing checker from two sides. Fixed output texts for one small board go through
 * `Check`, which parses the board, the nets and the output and hands them to `CheckRouting`. They
 * cover good, dearer and unrouted nets, then a table of outputs with a single fault each, matched
 * by net, reason and line. The last test skips the text, feeding `RouteCourse` results on random
 * boards straight to the checker, so router and checker must agree on legality and cost.
 */
#include "core/routing_checker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <variant>

#include "core/course_routing.h"

namespace wt {
namespace {

// The README's worked example: a 4 × 3 grid, bend penalty 2, via penalty 5. Layer 1 is blocked
// at (1, 1) and costs 3 at (3, 2); layer 2 is blocked at (0, 0). Net 1 joins (0, 0) and (3, 0) on
// layer 1; net 2 joins (0, 2) on layer 1 and (3, 2) on layer 2.
constexpr char Grid[] =
    "4 3 2 5\n"
    "1 1 1 1\n"
    "1 -1 1 1\n"
    "1 1 1 3\n"
    "-1 1 1 1\n"
    "1 1 1 1\n"
    "1 1 1 1\n";
// Each net line is the id, then layer, x and y of one pin and of the other. Coordinates in these
// texts start at 0, while the points of a `LayeredBoard` start at 1.
constexpr char Nets[] =
    "2\n"
    "1 1 0 0 1 3 0\n"
    "2 1 0 2 2 3 2\n";

// Net 1 straight along row 0 (4 crossings: 4); net 2 along row 2 to (2, 2), a via there, then
// (3, 2) on layer 2 (1 + 1 + 1 + 1 + 1 crossings and a via of 5: 10). Both are as cheap as can be.
constexpr char Good[] =
    "2\n"
    "1\n1 0 0\n1 1 0\n1 2 0\n1 3 0\n0\n"
    "2\n1 0 2\n1 1 2\n1 2 2\n3 2 2\n2 2 2\n2 3 2\n0\n";

// The net blocks leave out the leading net count, so each test puts its own in front. This block
// takes 8 lines and `Net1Good` 6; the line numbers expected in the fault table depend on those
// lengths.
constexpr char Net2Good[] = "2\n1 0 2\n1 1 2\n1 2 2\n3 2 2\n2 2 2\n2 3 2\n0\n";
constexpr char Net1Good[] = "1\n1 0 0\n1 1 0\n1 2 0\n1 3 0\n0\n";

// The output must parse even when its routing is faulty, since `std::get` throws on the wrong
// alternative and ends the test. The check before it is an `EXPECT`, because a fatal `ASSERT`
// cannot be used in a function that returns a value.
RoutingCheck Check(const std::string& output) {
    const LayeredBoard board = std::get<LayeredBoard>(ReadCourseGrid(Grid));
    const auto nets = std::get<std::vector<CourseNet>>(ReadCourseNets(Nets, board));
    const auto routed = ReadCourseRouting(output);
    EXPECT_TRUE(std::holds_alternative<std::vector<RoutedNet>>(routed));
    return CheckRouting(board, nets, std::get<std::vector<RoutedNet>>(routed));
}

TEST(RoutingChecker, AGoodOutputIsLegalAndOptimalNetByNet) {
    const RoutingCheck check = Check(Good);
    ASSERT_EQ(check.nets.size(), 2u);
    EXPECT_TRUE(check.nets[0].Legal());
    EXPECT_EQ(check.nets[0].cost, 4);
    EXPECT_EQ(check.nets[0].cheapest, 4);
    EXPECT_TRUE(check.nets[1].Legal());
    EXPECT_EQ(check.nets[1].cost, 10);
    EXPECT_EQ(check.nets[1].cheapest, 10);
    EXPECT_EQ(check.legal, 2u);
    EXPECT_EQ(check.routed, 2u);
    EXPECT_EQ(check.optimal, 2u);
    EXPECT_EQ(check.totalCost, 14);
    EXPECT_EQ(check.cheapestTotal, 14);
}

// The path goes from `1 3 2` to `2 3 2` with no `3 x y` via line between them. That is still legal
// and still pays the via penalty of 5, so the via line is optional.
TEST(RoutingChecker, ADearerLegalPathIsLegalButNotOptimal) {
    // Net 2 changes layer at (3, 2), whose crossing on layer 1 costs 3: 1 + 1 + 1 + 3 + 1 + 5.
    const RoutingCheck check =
        Check(std::string("2\n") + Net1Good + "2\n1 0 2\n1 1 2\n1 2 2\n1 3 2\n2 3 2\n0\n");
    ASSERT_EQ(check.nets.size(), 2u);
    EXPECT_TRUE(check.nets[1].Legal());
    EXPECT_FALSE(check.nets[1].Optimal());
    EXPECT_EQ(check.nets[1].cost, 12);
    EXPECT_EQ(check.nets[1].cheapest, 10);
    EXPECT_EQ(check.optimal, 1u);
    // Net 1 adds 4 to both totals: 4 + 12 = 16 paid against 4 + 10 = 14 possible.
    EXPECT_EQ(check.totalCost, 16);
    EXPECT_EQ(check.cheapestTotal, 14);
}

// An id followed directly by 0 is an empty path, which breaks no rule. The cheapest cost is still
// worked out, and as a route of 10 exists, the net counts as legal but neither routed nor optimal.
TEST(RoutingChecker, AnUnroutedNetIsLegalAndNotRouted) {
    const RoutingCheck check = Check(std::string("2\n") + Net1Good + "2\n0\n");
    EXPECT_TRUE(check.nets[1].Legal());
    EXPECT_FALSE(check.nets[1].routed);
    EXPECT_EQ(check.nets[1].cheapest, 10);
    EXPECT_EQ(check.legal, 2u);
    EXPECT_EQ(check.routed, 1u);
    EXPECT_EQ(check.optimal, 1u);
}

struct Planted {
    const char* name;
    std::string output;
    int32_t net;
    NetFault fault;
    // Counted from 1 over the whole output, including the net count; 0 when there is no line to
    // point at, as for a missing net.
    int64_t line;
    // Set only where the fault involves a second net, through its path or its pin; otherwise it
    // stays 0.
    int32_t otherNet = 0;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `Planted`.
void PrintTo(const Planted& row, std::ostream* out) {
    *out << row.name;
}

class PlantedFault : public testing::TestWithParam<Planted> {};

TEST_P(PlantedFault, IsFoundOnItsNetWithItsReasonAndLine) {
    const Planted& row = GetParam();
    const RoutingCheck check = Check(row.output);
    EXPECT_FALSE(check.AllLegal());
    size_t faulty = 0;
    for (const NetCheck& net : check.nets) {
        if (!net.Legal()) {
            ++faulty;
            EXPECT_EQ(net.id, row.net);
            EXPECT_EQ(net.fault, row.fault);
            EXPECT_EQ(net.faultLine, row.line);
            EXPECT_EQ(net.otherNet, row.otherNet);
        }
    }
    // Without this count, an output in which the checker found nothing would skip the comparisons
    // in the loop. It also requires that the fault does not spill over onto the other net.
    EXPECT_EQ(faulty, 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlantedFault,
    testing::Values(
        Planted{"StartsOffItsPin", std::string("2\n1\n1 1 0\n1 2 0\n1 3 0\n0\n") + Net2Good, 1,
                NetFault::WrongStart, 3},
        Planted{"EndsOffItsPin", std::string("2\n1\n1 0 0\n1 1 0\n1 2 0\n0\n") + Net2Good, 1,
                NetFault::WrongEnd, 5},
        Planted{"JumpsACrossing", std::string("2\n1\n1 0 0\n1 2 0\n1 3 0\n0\n") + Net2Good, 1,
                NetFault::BadStep, 4},
        Planted{"ChangesLayerAndPlace",
                std::string("2\n") + Net1Good + "2\n1 0 2\n1 1 2\n2 2 2\n2 3 2\n0\n", 2,
                NetFault::BadStep, 11},
        Planted{"CrossesABlockedCrossing",
                std::string("2\n1\n1 0 0\n1 0 1\n1 1 1\n1 2 1\n1 2 0\n1 3 0\n0\n") + Net2Good, 1,
                NetFault::Blocked, 5},
        Planted{
            "ViaOntoABlockedCrossing",
            std::string("2\n1\n1 0 0\n3 0 0\n2 0 0\n2 1 0\n2 2 0\n2 3 0\n1 3 0\n0\n") + Net2Good, 1,
            NetFault::ViaBlocked, 5},
        Planted{"CrossesAnEarlierNet",
                std::string("2\n") + Net1Good +
                    "2\n1 0 2\n1 1 2\n1 2 2\n1 2 1\n1 2 0\n2 2 0\n2 3 0\n2 3 1\n2 3 2\n0\n",
                2, NetFault::Taken, 13, 1},
        Planted{"CrossesAnotherNetsPin",
                // Net 2, whose pin net 1 took, is left unrouted.
                "2\n1\n1 0 0\n1 0 1\n1 0 2\n1 1 2\n1 2 2\n1 2 1\n1 2 0\n1 3 0\n0\n2\n0\n", 1,
                NetFault::OtherPin, 5, 2},
        Planted{"PassesItsOwnCrossingTwice",
                std::string("2\n1\n1 0 0\n1 1 0\n1 2 0\n1 1 0\n1 2 0\n1 3 0\n0\n") + Net2Good, 1,
                NetFault::Repeated, 6},
        Planted{"LeavesTheGrid",
                std::string("2\n1\n1 0 0\n1 1 0\n1 2 0\n1 3 0\n1 4 0\n0\n") + Net2Good, 1,
                NetFault::OffGrid, 7},
        Planted{"ViaLineElsewhere",
                std::string("2\n") + Net1Good + "2\n1 0 2\n1 1 2\n1 2 2\n3 1 2\n2 2 2\n2 3 2\n0\n",
                2, NetFault::BadViaLine, 12},
        Planted{"ListedTwice", std::string("3\n") + Net1Good + Net2Good + "1\n0\n", 1,
                NetFault::ListedTwice, 16},
        Planted{"Missing", std::string("1\n") + Net1Good, 2, NetFault::Missing, 0},
        Planted{"UnknownNet", std::string("3\n") + Net1Good + Net2Good + "7\n0\n", 7,
                NetFault::UnknownNet, 16}),
    [](const testing::TestParamInfo<Planted>& info) { return std::string(info.param.name); });

// Random two-layer boards with costs, blocked crossings and penalties, and random nets: what the
// router lays, in every order and by either search, the checker finds legal and as cheap as
// possible net by net.
TEST(RoutingChecker, PassesTheRoutersOwnOutputsAsOptimal) {
    // One generator serves all rounds, so a failing round can only be replayed by running those
    // before it.
    std::mt19937 random(29);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::uniform_int_distribution<int> side(2, 12);
        LayeredBoard board = LayeredBoard::Plain(side(random), side(random), 2);
        board.bendPenalty = std::uniform_int_distribution<int>(0, 3)(random);
        board.viaPenalty = std::uniform_int_distribution<int>(0, 6)(random);
        std::uniform_int_distribution<int> cost(0, 9);
        for (int layer = 1; layer <= 2; ++layer) {
            for (int y = 1; y <= board.height; ++y) {
                for (int x = 1; x <= board.width; ++x) {
                    // A drawn 0 blocks the crossing, about one in ten; the text format writes -1
                    // for that.
                    board.SetCost({layer, {x, y}}, static_cast<uint8_t>(cost(random)));
                }
            }
        }
        std::vector<CourseNet> nets;
        std::vector<size_t> used;
        // Pins are kept distinct across all nets. A small board can run out of free crossings, so
        // the search gives up after 50 draws and the net is dropped.
        const auto freePin = [&]() -> std::optional<LayerPoint> {
            for (int tries = 0; tries < 50; ++tries) {
                const LayerPoint p{std::uniform_int_distribution<int>(1, 2)(random),
                                   {std::uniform_int_distribution<int>(1, board.width)(random),
                                    std::uniform_int_distribution<int>(1, board.height)(random)}};
                if (!board.IsBlocked(p) &&
                    std::find(used.begin(), used.end(), board.IndexOf(p)) == used.end()) {
                    used.push_back(board.IndexOf(p));
                    return p;
                }
            }
            return std::nullopt;
        };
        for (int32_t id = 1; id <= 6; ++id) {
            const std::optional<LayerPoint> a = freePin();
            const std::optional<LayerPoint> b = freePin();
            if (a && b) {
                // Ids run 3, 6, 9 and so on, so an id never equals the net's position in the list.
                nets.push_back({id * 3, *a, *b});
            }
        }
        for (const CourseOrder order :
             {CourseOrder::NetId, CourseOrder::Shortest, CourseOrder::Longest}) {
            for (const bool astar : {false, true}) {
                const std::vector<RoutedNet> routed = RouteCourse(board, nets, order, astar);
                const RoutingCheck check = CheckRouting(board, nets, routed);
                ASSERT_EQ(check.nets.size(), nets.size());
                EXPECT_TRUE(check.AllLegal());
                // Compared with all nets, not just the routed ones: a net the router gave up on
                // must count as optimal too.
                EXPECT_EQ(check.optimal, nets.size());
                EXPECT_EQ(check.totalCost, check.cheapestTotal);
            }
        }
    }
}

}  // namespace
}  // namespace wt
