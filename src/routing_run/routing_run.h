#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/board_routing.h"
#include "core/routing_record.h"
#include "routing_run/record_painter.h"
#include "routing_run/run_player.h"

namespace wt {

inline constexpr int TraceStepPauseMs = 250;
inline const QString StartSnapshotPath = QStringLiteral("Img/Image_Start.bmp");
inline const QString StopSnapshotPath = QStringLiteral("Img/Image_Stop.bmp");

// How one connection of a run ended, as the command line reports it. s and t are the 0-based
// nodes of its route list entry.
struct ConnectionOutcome {
    int s = 0;
    int t = 0;
    bool routed = false;
    // Routed: the crossings from node s's to node t's, both included (one crossing when both
    // nodes stand on it). Failed: empty, and `stoppedAt` is where the trace stood.
    std::vector<GridPoint> path;
    GridPoint stoppedAt{};
    // Failed: why, and the node (0-based) the reason names.
    FailureReason reason = FailureReason::None;
    int reasonNode = -1;
    // The bends of the path, and the crossings the wave reached before the target (all it could
    // reach for a failure).
    int bends = 0;
    int reached = 0;
};
ConnectionOutcome OutcomeOf(const RoutingRecord& record);
// The final outcome of every connection, in the order of the final routing (rip-ups and the
// attempts they undid left out).
std::vector<ConnectionOutcome> OutcomesOf(const std::vector<RoutingRecord>& records);

// Where a run's two pictures go, and how they are written (a picture that cannot be written
// throws).
struct RunPictures {
    QString startPath = StartSnapshotPath;
    QString stopPath = StopSnapshotPath;
    std::function<void(const QImage& picture, const QString& path)> save;
};

// What a run routes and draws: the board as plain data, and the connection table as the start
// picture shows it (its cells and its number of rows and columns, headers included).
struct RunBoard {
    BoardToRoute board;
    CellTextReader cell;
    int tableSide = 0;
    RoutingChoice choice;
};
// The board of the window's model as a run takes it (copied now: later edits do not change it),
// routed as `choice` says.
RunBoard RunBoardOf(const BoardModel& board, const RoutingChoice& choice);

// Time spent by one run, in whole milliseconds.
struct RunTimes {
    long long workMs = 0;  // measured: the run without its pauses, its open boxes and its pauses
                           // by the user
    // counted: the pauses after the steps and rings shown, each as long as it was asked for
    long long showingMs = 0;
};

// A routing run: draws and saves the start picture, routes the wanted connections (all at once:
// the routers return records), shows the records, saves the final picture. With no window, Run
// does it all at once; a window's show (RunShow) drives it by its clock, from Begin to End.
class RoutingRun {
public:
    // A run with no window.
    RoutingRun(RecordPainter& painter, RunPictures pictures);
    // A run whose show is driven unit by unit, with the pace it reads.
    RoutingRun(RecordPainter& painter, ShowPace& pace, RunPictures pictures);

    // Told how the show goes (see RunObserver); nullptr for none.
    void SetObserver(RunObserver* observer) { observer_ = observer; }

    // The whole run at once. An error (a snapshot that cannot be written) ends it with the wave
    // layer cleared, and is thrown on.
    void Run(const RunBoard& input);

    // The run in its parts. Begin draws and saves the start picture, routes, draws the routing
    // grid and makes the player; End saves the stop picture when the show finished and tells the
    // observer the run is over. Either ends the run cleanly on an error, which it throws on.
    void Begin(const RunBoard& input);
    void End(RunPlayer::Ending ending);

    // The show under way; nullptr before it.
    RunPlayer* Player() { return player_.get(); }
    const std::vector<RoutingRecord>& Records() const { return records_; }
    int StepsShown() const { return stepsShown_; }
    // How the wave view writes the run's waves, and the layer it shows now.
    WaveStyle CurrentWaveStyle() const { return painter_.CurrentWaveStyle(); }

private:
    void SavePicture(const QString& path) const;
    // Ends the run after an error: the observer told, the player gone, the wave layer cleared.
    void Abandon();

    RecordPainter& painter_;
    ShowPace* pace_ = nullptr;
    RunObserver* observer_ = nullptr;
    RunPictures pictures_;
    std::vector<RoutingRecord> records_;
    // The board routed, as the search saw it: A*'s estimates are taken from it.
    LayeredBoard layered_;
    std::unique_ptr<RunPlayer> player_;
    int stepsShown_ = 0;
};

// "На работу потрачено около 0,012 сек." and its companion for the showing time.
QString WorkTimeReport(long long workMs);
QString ShowingTimeReport(long long showingMs);

inline QString RunFinishedMessage() {
    return QCoreApplication::translate("RoutingRun", "Трассировка завершена!");
}
inline QString RunAbortedMessage() {
    return QCoreApplication::translate("RoutingRun", "Трассировка прервана.");
}

}  // namespace wt
