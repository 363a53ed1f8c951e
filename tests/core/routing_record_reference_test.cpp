// RouteBoard against the runs of the router before it returned records. The file
// data/routing_record_reference.txt holds boards (those the snapshot, routing-run, wave view and
// command-line tests route whole, and a few edge boards) with what that router reported
// connection by connection: the wave's rings, the trace steps, the failure. RouteBoard must give
// the same connections in the same order, with the same rings, steps and outcomes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/board_routing.h"

namespace wt {
namespace {

// A crossing and a step as the file has them. Types of this file only, with their own printing:
// how GoogleTest prints a GridPoint depends on which test file's printer the linker keeps.
struct Crossing {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(Crossing, Crossing) = default;
    friend std::ostream& operator<<(std::ostream& out, Crossing p) {
        return out << "(" << p.x << "," << p.y << ")";
    }
};

Crossing Of(GridPoint p) {
    return Crossing{p.x, p.y};
}

struct Step {
    Crossing from{};
    Crossing to{};
    friend bool operator==(Step, Step) = default;
    friend std::ostream& operator<<(std::ostream& out, Step step) {
        return out << step.from << ">" << step.to;
    }
};

// One connection of a run as the reference file holds it.
struct ExpectedConnection {
    int s = 0;  // node numbers from 1: the wave starts at s, the trace at t
    int t = 0;
    int line = 0;  // where the connection stands in the file
    // This flag and hasSteps and hasOutcome say that the line was read, apart from what it held.
    // "wave none" sets hasWave but leaves waveSpread false and ringCount 0, which would otherwise
    // look the same as no wave line.
    bool hasWave = false;
    bool waveSpread = false;
    // Announced by the wave line before the rings come; the reader takes steps only once rings has
    // grown to this size.
    int ringCount = 0;
    std::vector<std::vector<Crossing>> rings;
    bool hasSteps = false;
    std::vector<Step> steps;
    bool hasOutcome = false;
    bool routed = false;
    // Read from a "failed X,Y" line and compared only when routed is false; for a routed
    // connection it stays (0,0).
    Crossing stoppedAt{};
};

struct ReferenceBoard {
    std::string name;
    BoardToRoute board;
    std::vector<ExpectedConnection> connections;

    // GoogleTest prints a test's parameter through this. The name is enough to find the board in
    // the file, and the whole struct would drown the message.
    friend void PrintTo(const ReferenceBoard& board, std::ostream* out) { *out << board.name; }
};

// After an error, boards still holds what was read up to that line, perhaps with a last board that
// is only half filled.
struct Reference {
    std::vector<ReferenceBoard> boards;
    std::string error;  // empty when the whole file was read
};

// Takes one to four decimal digits and nothing else, so the range is 0 to 9999 and std::stoi can
// neither throw nor overflow. A sign, a space or a fifth digit is refused, and value is then left
// as it was.
bool ReadNumber(const std::string& text, int& value) {
    if (text.empty() || text.size() > 4 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    value = std::stoi(text);
    return true;
}

// "x,y"
bool ReadCrossing(const std::string& text, Crossing& p) {
    // Splits at the first comma. In "3,4,5" the second part is "4,5", which ReadNumber refuses
    // because of its comma. The result goes to p only when both numbers are good.
    const size_t comma = text.find(',');
    int x = 0;
    int y = 0;
    if (comma == std::string::npos || !ReadNumber(text.substr(0, comma), x) ||
        !ReadNumber(text.substr(comma + 1), y)) {
        return false;
    }
    p = Crossing{x, y};
    return true;
}

// "a-b" with node numbers from 1.
bool ReadPair(const std::string& text, int& a, int& b) {
    // The bounds 1 to MaxNodes let the caller subtract 1 and get an index from 0 to MaxNodes - 1.
    // The numbers may already have been written when this returns false, so they mean something
    // only after true.
    const size_t dash = text.find('-');
    return dash != std::string::npos && ReadNumber(text.substr(0, dash), a) &&
           ReadNumber(text.substr(dash + 1), b) && a >= 1 && b >= 1 && a <= MaxNodes &&
           b <= MaxNodes;
}

// "x,y>x,y"
bool ReadStep(const std::string& text, Step& step) {
    const size_t arrow = text.find('>');
    return arrow != std::string::npos && ReadCrossing(text.substr(0, arrow), step.from) &&
           ReadCrossing(text.substr(arrow + 1), step.to);
}

// Takes what is left of the line after the key. Runs of blanks count as one separator, and a line
// with only a key gives an empty list.
std::vector<std::string> Words(std::istringstream& in) {
    std::vector<std::string> words;
    std::string word;
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

// Reads the reference file; the format is described at its top. Stops at the first line it cannot
// take, naming it in `error`.
Reference ReadReference(const std::string& path) {
    // The reader is a small state machine: board is null between boards, and within one the last
    // connection is the open one. A connection's lines must come as connection, wave, its rings,
    // steps, and then routed or failed.
    Reference reference;
    std::ifstream file(path);
    if (!file) {
        reference.error = "cannot open " + path;
        return reference;
    }
    std::set<std::string> names;
    // Points into reference.boards, whose push_back may move the elements. It stays valid because
    // a board is only added while this is null, and it is set anew right after.
    ReferenceBoard* board = nullptr;
    bool finished = false;
    int lineNumber = 0;
    std::string line;
    // Returns a copy of the reference with the error filled in, so each check can leave the
    // function with a plain return fail(...).
    const auto fail = [&](const std::string& what) {
        reference.error = path + ":" + std::to_string(lineNumber) + ": " + what + ": " + line;
        return reference;
    };
    // The outcome line is only accepted after the steps line, and that only after the wave line,
    // so hasOutcome stands for all three.
    const auto connectionComplete = [](const ExpectedConnection& c) {
        return c.hasOutcome && static_cast<int>(c.rings.size()) == c.ringCount;
    };
    while (std::getline(file, line)) {
        ++lineNumber;
        // Comes before the check for text after the end, so blank lines and comments may also
        // follow the last line.
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (finished) {
            return fail("text after the end");
        }
        std::istringstream in(line);
        std::string key;
        in >> key;
        std::vector<std::string> words = Words(in);
        if (key == "board") {
            if (board != nullptr || words.size() != 1) {
                return fail("a board within a board, or no name");
            }
            const std::string& name = words[0];
            // The name becomes part of a GoogleTest test name, which must be unique and may not
            // hold blanks or punctuation.
            const bool plainName = std::all_of(name.begin(), name.end(), [](char c) {
                return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
            });
            if (!plainName || !names.insert(name).second) {
                return fail("a name of letters and digits, once each");
            }
            reference.boards.push_back(ReferenceBoard{name, {}, {}});
            board = &reference.boards.back();
            continue;
        }
        // Must be tried before the check for an open board, since this line stands outside all
        // boards. Its two words tell it from the bare "end" that closes a board.
        if (key == "end" && words.size() == 2 && words[0] == "of" && words[1] == "reference") {
            if (board != nullptr) {
                return fail("the last board has no end");
            }
            finished = true;
            continue;
        }
        if (board == nullptr) {
            return fail("outside a board");
        }
        BoardToRoute& b = board->board;
        // Looked up again for each line, because adding a connection may move the earlier ones in
        // memory.
        ExpectedConnection* c = board->connections.empty() ? nullptr : &board->connections.back();
        if (key == "size") {
            if (words.size() != 2 || !ReadNumber(words[0], b.width) ||
                !ReadNumber(words[1], b.height)) {
                return fail("size W H");
            }
        } else if (key == "nodes") {
            // One word is the count and the others are crossings, so at most MaxNodes crossings
            // get through and the index k - 1 below stays under MaxNodes.
            if (words.empty() || words.size() > static_cast<size_t>(MaxNodes) + 1 ||
                !ReadNumber(words[0], b.nodeCount)) {
                return fail("nodes N X,Y ...");
            }
            for (size_t k = 1; k < words.size(); ++k) {
                Crossing node;
                if (!ReadCrossing(words[k], node)) {
                    return fail("a crossing X,Y");
                }
                b.nodes[k - 1] = GridPoint{node.x, node.y};
            }
        } else if (key == "wanted") {
            for (const std::string& word : words) {
                int first = 0;
                int second = 0;
                if (!ReadPair(word, first, second)) {
                    return fail("a pair A-B of node numbers");
                }
                // The file counts nodes from 1 and RoutePair from 0: the word "1-3" becomes the
                // pair 0, 2.
                b.wanted.push_back(RoutePair{first - 1, second - 1});
            }
        } else if (key == "connection") {
            if ((c != nullptr && !connectionComplete(*c)) || words.size() != 2) {
                return fail("the connection before is incomplete, or not S T");
            }
            ExpectedConnection next;
            next.line = lineNumber;
            if (!ReadNumber(words[0], next.s) || !ReadNumber(words[1], next.t)) {
                return fail("connection S T");
            }
            board->connections.push_back(next);
        } else if (key == "wave") {
            if (c == nullptr || c->hasWave || words.size() != 1) {
                return fail("a wave out of place");
            }
            c->hasWave = true;
            // "none" leaves ringCount at 0, so the steps line may follow at once. "wave 0" is
            // different: the wave spread but has no rings.
            c->waveSpread = words[0] != "none";
            if (c->waveSpread && !ReadNumber(words[0], c->ringCount)) {
                return fail("wave none or wave K");
            }
        } else if (key == "ring") {
            // The number the next ring must carry: with two rings stored, the line has to begin
            // with "3:". Before the wave line ringCount is 0, so a ring that comes too early fails
            // the last test of the condition.
            const std::string number = std::to_string(c == nullptr ? 0 : c->rings.size() + 1);
            if (c == nullptr || c->hasSteps || words.empty() || words[0] != number + ":" ||
                static_cast<int>(c->rings.size()) >= c->ringCount) {
                return fail("rings in order, as many as the wave has");
            }
            std::vector<Crossing>& ring = c->rings.emplace_back();
            for (size_t k = 1; k < words.size(); ++k) {
                if (!ReadCrossing(words[k], ring.emplace_back())) {
                    return fail("a crossing X,Y");
                }
            }
        } else if (key == "steps") {
            // Demands the full number of rings here; once hasSteps is set, further ring lines are
            // refused. A bare "steps" is valid and means that no step was taken.
            if (c == nullptr || !c->hasWave || c->hasSteps ||
                static_cast<int>(c->rings.size()) != c->ringCount) {
                return fail("steps out of place");
            }
            c->hasSteps = true;
            for (const std::string& word : words) {
                if (!ReadStep(word, c->steps.emplace_back())) {
                    return fail("a step X,Y>X,Y");
                }
            }
        } else if (key == "routed" || key == "failed") {
            if (c == nullptr || !c->hasSteps || c->hasOutcome) {
                return fail("an outcome out of place");
            }
            c->hasOutcome = true;
            c->routed = key == "routed";
            // The || belongs to the failed branch alone: "routed" must have no words after it,
            // "failed" exactly one crossing.
            if (c->routed ? !words.empty()
                          : words.size() != 1 || !ReadCrossing(words[0], c->stoppedAt)) {
                return fail("routed, or failed X,Y");
            }
        } else if (key == "end" && words.empty()) {
            // A board without connections may end too; c is null then.
            if (c != nullptr && !connectionComplete(*c)) {
                return fail("the last connection is incomplete");
            }
            board = nullptr;
        } else {
            return fail("an unknown line");
        }
    }
    // Without the closing line, a file cut off after a complete board would pass for a whole one.
    if (!finished) {
        lineNumber = 0;
        line.clear();
        return fail("no end of reference");
    }
    return reference;
}

// The file is read on the first call and kept, so the list of board tests and the test of the
// reading see the same result.
const Reference& LoadedReference() {
    static const Reference reference =
        ReadReference(WAVETRACE_CORE_TEST_DATA "/routing_record_reference.txt");
    return reference;
}

// A reading that stops early just leaves fewer boards to test, which the board tests cannot
// notice. This test makes it a failure.
TEST(RoutingRecordReference, FileIsReadWhole) {
    const Reference& reference = LoadedReference();
    EXPECT_EQ(reference.error, "");
    EXPECT_FALSE(reference.boards.empty());
}

class RoutingRecordReferenceTest : public ::testing::TestWithParam<ReferenceBoard> {};

TEST_P(RoutingRecordReferenceTest, RouteBoardGivesTheRecordsOfTheRunBefore) {
    const ReferenceBoard& reference = GetParam();
    const std::vector<RoutingRecord> records = RouteBoard(reference.board);

    // The order of the run first: the rest is compared connection by connection.
    std::vector<std::pair<int, int>> order;
    for (const RoutingRecord& record : records) {
        // RouteBoard's pairs count from 0, the file's from 1.
        order.emplace_back(record.pair.first + 1, record.pair.second + 1);
    }
    std::vector<std::pair<int, int>> expectedOrder;
    for (const ExpectedConnection& c : reference.connections) {
        expectedOrder.emplace_back(c.s, c.t);
    }
    // An ASSERT, because the loop below uses k for both lists and needs them to be equally long.
    ASSERT_EQ(order, expectedOrder);

    for (size_t k = 0; k < records.size(); ++k) {
        const RoutingRecord& record = records[k];
        const ExpectedConnection& expected = reference.connections[k];
        SCOPED_TRACE("connection " + std::to_string(expected.s) + "-" + std::to_string(expected.t) +
                     " at line " + std::to_string(expected.line));
        EXPECT_TRUE(record.kind == RoutingRecord::Kind::Route);
        EXPECT_EQ(record.waveSpread, expected.waveSpread);
        EXPECT_EQ(record.wave.Count(), expected.ringCount);
        // Runs to the larger of the two counts, so a missing or extra ring is shown with its
        // crossings. With 3 rings recorded and 5 expected, rings 4 and 5 are compared as well.
        // Ring numbers start at 1, indices into expected.rings at 0.
        for (int ring = 1; ring <= std::max(record.wave.Count(), expected.ringCount); ++ring) {
            std::vector<Crossing> crossings;
            for (const GridPoint p : record.wave.Ring(ring)) {
                crossings.push_back(Of(p));
            }
            const std::vector<Crossing> expectedRing =
                ring <= expected.ringCount ? expected.rings[static_cast<size_t>(ring - 1)]
                                           : std::vector<Crossing>{};
            EXPECT_EQ(crossings, expectedRing) << "ring " << ring;
        }
        std::vector<Step> steps;
        for (const TraceStep& step : record.steps) {
            steps.push_back(Step{Of(step.from), Of(step.to)});
        }
        EXPECT_EQ(steps, expected.steps);
        EXPECT_EQ(record.Routed(), expected.routed);
        // A routed line in the file names no crossing, so there is nothing to compare stoppedAt
        // with.
        if (!expected.routed) {
            EXPECT_EQ(Of(record.stoppedAt), expected.stoppedAt);
        }
    }
}

// The boards are needed when GoogleTest registers the tests, before any test runs. Boards read
// before an error still get their tests.
INSTANTIATE_TEST_SUITE_P(Boards, RoutingRecordReferenceTest,
                         ::testing::ValuesIn(LoadedReference().boards),
                         [](const ::testing::TestParamInfo<ReferenceBoard>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace wt
