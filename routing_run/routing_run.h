#pragma once

#include <QSize>
#include <QString>
#include <chrono>
#include <functional>
#include <vector>

#include "core/board_model.h"
#include "core/connection_ordering.h"
#include "core/wave_router.h"
#include "routing_run/marker_redraw.h"
#include "toolkit/image_layer.h"
#include "toolkit/string_grid.h"

namespace wt {

inline constexpr int TraceStepPauseMs = 250;
inline const QString StartSnapshotPath = QStringLiteral("Img/Image_Start.bmp");
inline const QString StopSnapshotPath = QStringLiteral("Img/Image_Stop.bmp");

// How one connection of a run ended. s and t are the 0-based nodes of its route list entry.
struct ConnectionOutcome {
    int s = 0;
    int t = 0;
    bool routed = false;
    // Routed: the crossings from node s's to node t's, both included (one crossing when both
    // nodes stand on it). Failed: empty, and `stoppedAt` is where the trace stood.
    std::vector<GridPoint> path;
    GridPoint stoppedAt{};
};

// What a routing run reads, draws on and fills. The values held in controls are read through
// the functions each time they are needed.
struct RunSetting {
    ImageLayer& scheme;  // Image2
    ImageLayer& cursor;  // Image3
    const StringGrid& table;
    BoardModel& board;
    RouteList& routes;
    std::function<int()> boardWidth;
    std::function<int()> boardHeight;
    std::function<int()> nodeCount;
    int stepPauseMs = TraceStepPauseMs;
    // Where the two pictures go.
    QString startSnapshotPath = StartSnapshotPath;
    QString stopSnapshotPath = StopSnapshotPath;
    // A run with no window to show it: the same drawing and pictures, but no event pumps, no
    // pauses and no message boxes.
    bool headless = false;
    // Writes a picture; unset, the layer writes it (SaveToFile), as the window's run does.
    std::function<void(const QImage& picture, const QString& path)> savePicture = nullptr;
    // Told about every connection as it ends; the window's run has no one to tell.
    std::function<void(const ConnectionOutcome&)> onConnectionDone = nullptr;
};

// Time spent by one run, in whole milliseconds.
struct RunTimes {
    long long workMs = 0;     // measured: the run without its pauses and its open message boxes
    long long showingMs = 0;  // counted: the steps shown times the pause after each step
};

// One press of "Начать трассировку": draws and saves the start picture, orders the wanted
// connections, routes them one by one showing every step, saves the final picture and reports.
class RoutingRun : public TraceHooks {
public:
    explicit RoutingRun(RunSetting setting);

    // The whole run. An error (a snapshot that cannot be written) ends it with the route list
    // empty and the grids released, and is thrown on.
    void RunRouting();

    const RunTimes& Times() const { return times_; }
    int StepsShown() const { return stepsShown_; }

    void OnTraceStep(GridPoint from, GridPoint to) override;
    void OnTraceFailed(GridPoint at, int s, int t) override;

private:
    using Clock = std::chrono::steady_clock;

    void DrawStartPicture();
    void RouteAll();
    void ShowTimedMessage(const QString& text);
    void ReportTimes();
    void ReportConnection(RoutePair pair, RouteOutcome outcome);
    void SavePicture(const QString& path) const;
    QSize LabelSize(int k);

    RunSetting s_;
    WaveRouter router_;
    int n_ = 0;
    int stepsShown_ = 0;
    Clock::duration pauses_{};
    Clock::duration messages_{};
    RunTimes times_;
    // The crossings the trace of the current connection has stood on, target first; kept only
    // when someone is told about the connections.
    std::vector<GridPoint> trace_;
    GridPoint failedAt_{};
    // With no window: which node markers a step must draw again.
    MarkerRedraw markers_;
};

// "На работу потрачено около 0,012 сек." and its companion for the showing time.
QString WorkTimeReport(long long workMs);
QString ShowingTimeReport(long long showingMs);
QString UnroutableMessage(int s, int t);

}  // namespace wt
