// Long use: a thousand routing runs in a row on the largest board in one window, as a user who
// routes, looks at the schematic again and routes once more. Nothing may pile up from run to run:
// memory stays where it was after the first runs, every run writes the very same pictures, says
// the same and leaves the window ready for the next.
//   WAVETRACE_LONG_USE_RUNS=<count> long_use_tests
// runs another count (at least 11).
#include <malloc.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

#include "drawing/colors.h"
#include "tests/support/test_board.h"
#include "tests/support/window_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define WAVETRACE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WAVETRACE_ASAN 1
#endif
#endif
#if defined(WAVETRACE_ASAN)
// The sanitizer runtime's count of live heap bytes (sanitizer/allocator_interface.h, a header
// that not every compiler ships).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace wt::testing {
namespace {

constexpr int DefaultRuns = 1000;
// Memory is compared from here on: by then the font and glyph caches, the allocator's pools and
// the router's grids have reached their working size.
constexpr int SettledRun = 10;

const QString Finished = QStringLiteral("Трассировка завершена!");
const QString WorkReportStart = QStringLiteral("На работу потрачено около ");
const QString ShowingReportStart = QStringLiteral("На визуализацию потрачено около ");

constexpr int Side = LargeTestBoard::Side;
const std::vector<GridPoint> NodeCells(LargeTestBoard::NodeCells.begin(),
                                       LargeTestBoard::NodeCells.end());
constexpr auto& Connections = LargeTestBoard::Connections;

int RunCount() {
    const char* text = std::getenv("WAVETRACE_LONG_USE_RUNS");
    return text != nullptr ? std::atoi(text) : DefaultRuns;
}

// Resident set size from /proc/self/statm, in bytes.
long long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Bytes the program holds on the heap: what malloc has handed out and not got back.
long long LiveHeapBytes() {
#if defined(WAVETRACE_ASAN)
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
#endif
}

struct MemoryUse {
    long long resident = 0;
    long long heap = 0;
};

MemoryUse MeasureMemory(ShowClock& clock) {
    // Objects whose deletion was posted go first, as they would at the next turn of the event
    // loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    clock.ProcessMessages();
    return {ResidentBytes(), LiveHeapBytes()};
}

double MiB(long long bytes) {
    return bytes / (1024.0 * 1024.0);
}

// The first offset at which the two differ, or -1 when they are the same.
qsizetype FirstDifference(const QByteArray& a, const QByteArray& b) {
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (a[i] != b[i]) {
            return i;
        }
    }
    return a.size() == b.size() ? -1 : common;
}

class LongUseTest : public WindowFixture {
protected:
    void SetUpBoard() {
        Parts(*form).boardWidthEdit->SetValue(Side);
        Parts(*form).boardHeightEdit->SetValue(Side);
        PlaceNodes(NodeCells);
        ASSERT_EQ(form->NodeCount(), static_cast<int>(NodeCells.size()));
        for (size_t k = 0; k < NodeCells.size(); ++k) {
            ASSERT_EQ(form->Board().Nodes[k], NodeCells[k]) << "node " << k + 1;
        }
        for (auto [a, b] : Connections) {
            Connect(a, b);
            // The table's editor hands its text over through a queued call: let it land, as
            // the event loop does between the user's typing and the next click.
            ProcessMessages();
            ASSERT_EQ(Parts(*form).connectionTable->Cell(a, b), QStringLiteral("1"));
            ASSERT_EQ(Parts(*form).connectionTable->Cell(b, a), QStringLiteral("1"));
        }
        messages.clear();
    }

    QByteArray FileBytes(const QString& name) const {
        QFile file(WorkPath(QStringLiteral("Img/") + name));
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << name.toStdString();
            return {};
        }
        return file.readAll();
    }

    // What run 1 wrote and said before its closing messages; later runs must match it.
    struct FirstRun {
        QByteArray start;
        QByteArray stop;
        std::vector<QString> reports;
    };

    // Starts a run with the button and checks how it ended: against run 1, or, for run 1 itself,
    // that it routed, and records it.
    void RouteAndCheck(int run, FirstRun& first) {
        PressRoute();

        ASSERT_FALSE(form->IsRouting());
        ASSERT_EQ(exitRequests, 0);
        ASSERT_TRUE(Texts(true).empty()) << Texts(true).front().toStdString();
        const std::vector<QString> texts = Texts(false);
        ASSERT_GE(texts.size(), 3u);
        const size_t closing = texts.size() - 3;
        ASSERT_EQ(texts[closing], Finished);
        ASSERT_TRUE(texts[closing + 1].startsWith(WorkReportStart))
            << texts[closing + 1].toStdString();
        ASSERT_TRUE(texts[closing + 1].endsWith(QStringLiteral(" сек.")));
        ASSERT_TRUE(texts[closing + 2].startsWith(ShowingReportStart))
            << texts[closing + 2].toStdString();
        const std::vector<QString> reports(texts.begin(), texts.begin() + closing);

        const QByteArray start = FileBytes(QStringLiteral("Image_Start.bmp"));
        const QByteArray stop = FileBytes(QStringLiteral("Image_Stop.bmp"));
        if (run == 1) {
            first = {start, stop, reports};
            // The run did route: red traces on the final picture, none on the start picture.
            const QImage startImage = QImage::fromData(start, "BMP");
            const QImage stopImage = QImage::fromData(stop, "BMP");
            ASSERT_EQ(startImage.size(), QSize(LayerSide, LayerSide));
            ASSERT_EQ(stopImage.size(), QSize(LayerSide, LayerSide));
            EXPECT_EQ(CountColour(startImage, TraceColour), 0);
            EXPECT_GT(CountColour(stopImage, TraceColour), 1000);
            // Most connections are routed; the few that are not are named.
            EXPECT_LT(reports.size(), std::size(Connections) / 2);
            for (const QString& report : reports) {
                std::printf("run 1 reported: %s\n", report.toUtf8().constData());
            }
            return;
        }
        const qsizetype startDiff = FirstDifference(start, first.start);
        ASSERT_EQ(startDiff, -1) << "Image_Start.bmp differs from run 1's at byte " << startDiff
                                 << " (" << start.size() << " bytes against " << first.start.size()
                                 << ")";
        const qsizetype stopDiff = FirstDifference(stop, first.stop);
        ASSERT_EQ(stopDiff, -1) << "Image_Stop.bmp differs from run 1's at byte " << stopDiff
                                << " (" << stop.size() << " bytes against " << first.stop.size()
                                << ")";
        ASSERT_EQ(reports, first.reports);
    }
};

TEST_F(LongUseTest, ThousandRunsInARowLeaveMemoryAndPicturesAsTheyWere) {
    const int runs = RunCount();
    ASSERT_GT(runs, SettledRun) << "WAVETRACE_LONG_USE_RUNS must be more than " << SettledRun;
    ASSERT_NO_FATAL_FAILURE(SetUpBoard());

    FirstRun first;
    MemoryUse settled;
    QElapsedTimer clock;
    clock.start();

    for (int run = 1; run <= runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ASSERT_NO_FATAL_FAILURE(RouteAndCheck(run, first));
        messages.clear();

        // The user looks at the schematic again before the next run.
        form->SchemeDoubleClicked();
        ProcessMessages();

        if (run == SettledRun) {
            settled = MeasureMemory(form->Bench().Clock());
        }
    }
    const MemoryUse last = MeasureMemory(form->Bench().Clock());
    const double seconds = clock.elapsed() / 1000.0;

    std::printf(
        "%d runs in %.1f s (%.1f ms a run); after run %d: RSS %.2f MiB, heap %.2f MiB; after run "
        "%d: RSS %.2f MiB, heap %.2f MiB\n",
        runs, seconds, seconds * 1000.0 / runs, SettledRun, MiB(settled.resident),
        MiB(settled.heap), runs, MiB(last.resident), MiB(last.heap));
    RecordProperty("seconds", std::to_string(seconds));
    RecordProperty("resident_growth_bytes", std::to_string(last.resident - settled.resident));
    RecordProperty("heap_growth_bytes", std::to_string(last.heap - settled.heap));

    // One run makes pictures of 400 × 400 pixels (625 KiB each): keeping even one of them per run
    // would grow memory by hundreds of MiB. The bounds are far below that and still above the
    // allocator's own slack (pools kept for reuse, partly used pages), which is no leak:
    // - the heap's live bytes may grow by 256 KiB: anything kept per run from about 260 bytes
    //   (over 1,000 runs) or 2.9 KiB (over the 100 runs of the sanitizer build) shows;
    // - resident memory may grow by 5 % or 2 MiB, whichever is larger (2 MiB at the program's
    //   34 MiB): anything kept per run from about 2 KiB shows.
    // Smaller lost blocks are LeakSanitizer's to find, at exit in the sanitizer build.
    const long long heapTolerance = 256 * 1024;
    EXPECT_LE(last.heap - settled.heap, heapTolerance)
        << "the heap grew from " << settled.heap << " to " << last.heap << " bytes";
#if defined(WAVETRACE_ASAN)
    // Under AddressSanitizer freed blocks are held back in a quarantine of up to 256 MiB, which
    // fills as the runs go: resident memory then tells nothing about leaks, the heap count
    // above does.
#else
    const long long residentTolerance =
        std::max<long long>(settled.resident / 20, 2LL * 1024 * 1024);
    EXPECT_LE(last.resident - settled.resident, residentTolerance)
        << "resident memory grew from " << settled.resident << " to " << last.resident << " bytes";
#endif
}

}  // namespace
}  // namespace wt::testing
