// The snapshot files, byte for byte, for the boards of the routing-run tests, with the wave view
// off and on: the expected SHA-256 sums were taken from the program before the wave view existed.
#include <QCryptographicHash>
#include <QFile>
#include <tuple>

#include "app/wave_view_actions.h"
#include "tests/support/test_board.h"
#include "tests/support/window_fixture.h"

namespace wt::testing {
namespace {

// One board as a user would enter it, with the sums its two files must have. The sums do not
// depend on the wave view: the same case runs with it off and on and must give the same bytes.
struct SnapshotCase {
    const char* name;
    int width;
    int height;
    int nodeCount;
    std::vector<GridPoint> placed;  // nodes 1, 2, ... in order; the rest stay unplaced
    std::vector<std::pair<int, int>> connections;
    int routeWidth;  // the board size at routing time (the nodes were placed on the first one)
    int routeHeight;
    // The files are read once, after the last run, so with 2 runs the sums describe what the
    // second run left.
    int runs;
    // Lower-case hex, as toHex() writes it; an upper-case sum would never match.
    const char* startSha;
    const char* stopSha;
};

std::vector<std::pair<int, int>> LargeConnections() {
    return {LargeTestBoard::Connections.begin(), LargeTestBoard::Connections.end()};
}

std::vector<GridPoint> LargeNodes() {
    return {LargeTestBoard::NodeCells.begin(), LargeTestBoard::NodeCells.end()};
}

// EmptyTable and NodeUnplacedOrOffTheBoard expect the same stop sum although their start sums
// differ, and so do WalledInTarget and SecondRunAfterAFailure.
const SnapshotCase Cases[] = {
    {"OverviewExample",
     3,
     3,
     2,
     {{1, 1}, {3, 3}},
     {{1, 2}},
     3,
     3,
     1,
     "444a4eb78737db05dd157b86846a2c5023f4c5f5c727b3d993a9409e7336ed05",
     "d1ec94d0f271fed56ea59e6ee15358321ca2d2acfc956c06cb376bc06b9ccc4c"},
    {"WalledInTarget",
     3,
     3,
     5,
     {{2, 1}, {1, 1}, {2, 3}, {3, 2}, {3, 3}},
     {{5, 2}},
     3,
     3,
     1,
     "94e11be04e9215502cb088cf99724a14511ba4c8993711f22c0c0631e46bddf6",
     "ee04d43c9e46e0fce1b4a88fe6bc05e77ead90cc5b22774ac45214d086e6d015"},
    {"EmptyTable",
     3,
     3,
     3,
     {{1, 1}, {2, 2}, {3, 3}},
     {},
     3,
     3,
     1,
     "87d4759712f86f84bc44cc60b8e6b57c92d1815ba0829f9870e371aa1f3da801",
     "9ec762dc1f8686573210446c1a26d2a9e270a59d5a9d3f2b1272d86acf3f5a8f"},
    {"FourCorners",
     3,
     3,
     4,
     {{1, 1}, {3, 3}, {3, 1}, {1, 3}},
     {{1, 2}, {3, 4}, {1, 4}},
     3,
     3,
     1,
     "dd125d45b32b7cb627875030ff11e5249ed6b136c3ae8ef1289861346f7be402",
     "85f37dda1adf8b96da35ad783bd53edfffbbf067f2ffda31ec6cef6a712d1fa9"},
    {"SecondRunAfterAFailure",
     3,
     3,
     4,
     {{1, 1}, {3, 3}, {2, 3}, {3, 2}},
     {{1, 2}},
     3,
     3,
     2,
     "ca638bf6975832d940abee9dbd58bca3b216cc5fdd1fc39f8c7bb1b3c451d205",
     "ee04d43c9e46e0fce1b4a88fe6bc05e77ead90cc5b22774ac45214d086e6d015"},
    {"NodeUnplacedOrOffTheBoard",
     5,
     5,
     3,
     {{1, 1}, {5, 5}},
     {{1, 2}, {1, 3}},
     3,
     3,
     1,
     "a343a11dbf54a124de491781fc59564cccf91488b9346f2a9a2bc29a19989f62",
     "9ec762dc1f8686573210446c1a26d2a9e270a59d5a9d3f2b1272d86acf3f5a8f"},
    {"ThreeNodesOneConnection",
     3,
     3,
     3,
     {{1, 1}, {3, 3}, {3, 1}},
     {{1, 2}},
     3,
     3,
     1,
     "8b022c0462cd86c64a2a7f0803f298899dae98975c9f76bc829c67c9d4989bec",
     "b77ed916a3f57544f28ae7e9d5be2139b1fa53fcf2be0f57947974cf45ab7a71"},
    {"LargeBoard", 15, 15, 15, LargeNodes(), LargeConnections(), 15, 15, 1,
     "12c1d149c62d3378ec33282580d417670fbe1142c82baa4c387ca7042e8f3c92",
     "decf0ece170863ea94f608ecb9a81de600cb63a9c8afc6279f399cfcc73bc851"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SnapshotCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const SnapshotCase& c, std::ostream* out) {
    *out << c.name;
}

// WindowFixture already brings in the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class SnapshotBytesTest : public WindowFixture,
                          public ::testing::WithParamInterface<std::tuple<SnapshotCase, bool>> {
protected:
    // A file that cannot be opened fails here by name, and the comparison in the caller then fails
    // as well. ASSERT_TRUE cannot be used, because the function returns a value.
    std::string Sha(const QString& name) const {
        QFile file(WorkPath(QStringLiteral("Img/") + name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
            .toHex()
            .toStdString();
    }

    void SetUpBoardAndRoute(const SnapshotCase& c) {
        Parts(*form).boardWidthEdit->SetValue(c.width);
        Parts(*form).boardHeightEdit->SetValue(c.height);
        Parts(*form).nodeCountEdit->SetValue(c.nodeCount);
        // The node number is set just once; the clicks that follow count on the window moving on
        // to the next node after each placement.
        Parts(*form).placeNodeEdit->SetValue(1);
        for (GridPoint cell : c.placed) {
            ClickCrossing(cell);
        }
        for (auto [a, b] : c.connections) {
            Connect(a, b);
        }
        // This must follow the placing. In NodeUnplacedOrOffTheBoard node 2 is put at (5, 5) on a
        // 5 x 5 board, which then shrinks to 3 x 3 and leaves it outside.
        Parts(*form).boardWidthEdit->SetValue(c.routeWidth);
        Parts(*form).boardHeightEdit->SetValue(c.routeHeight);
        for (int run = 0; run < c.runs; ++run) {
            PressRoute();
        }
        // A failed ASSERT leaves only this helper; the test body still goes on to compare the
        // files.
        ASSERT_TRUE(Texts(true).empty());
    }
};

TEST_P(SnapshotBytesTest, SnapshotsAreThoseOfThePlainRun) {
    const auto& [c, waveShown] = GetParam();
    // The menu entry is a toggle, so the check after it makes sure the view is really on;
    // otherwise the case would just repeat the one with the view off.
    if (waveShown) {
        BoardMenuEntry(ShowWaveText())->trigger();
        ASSERT_TRUE(form->WaveShown());
    }
    SetUpBoardAndRoute(c);
    EXPECT_EQ(Sha(QStringLiteral("Image_Start.bmp")), c.startSha);
    EXPECT_EQ(Sha(QStringLiteral("Image_Stop.bmp")), c.stopSha);
    // The wave layer: never drawn on with the view off, white again after the run with it on.
    const QImage& wave = Parts(*form).waveLayer->Picture();
    if (!waveShown) {
        EXPECT_TRUE(wave.isNull());
    } else if (!wave.isNull()) {
        // The count of white pixels equals the area only if no pixel has another colour.
        EXPECT_EQ(CountColour(wave, PaperColour), wave.width() * wave.height());
    }
}

// Eight boards, each with the view off and on, give 16 tests.
INSTANTIATE_TEST_SUITE_P(Boards, SnapshotBytesTest,
                         ::testing::Combine(::testing::ValuesIn(Cases), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<SnapshotCase, bool>>& info) {
                             // Test names must be unique and hold only letters, digits and
                             // underscores, hence the suffix: EmptyTable_WaveOff and
                             // EmptyTable_WaveShown.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_WaveShown" : "_WaveOff");
                         });

}  // namespace
}  // namespace wt::testing
