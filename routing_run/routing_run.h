#pragma once

#include <QSize>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "core/board_model.h"
#include "core/connection_ordering.h"
#include "core/wave_router.h"
#include "routing_run/marker_redraw.h"
#include "routing_run/wave_view.h"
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
    // When given, read for every pause instead of stepPauseMs: a change of the pace during the
    // run holds from the next pause on.
    std::function<int()> currentStepPauseMs{};
    // The wave view: the layer the waves are shown on, and whether they are shown, read for every
    // connection and every ring. Without a layer no wave is ever shown.
    ImageLayer* wave = nullptr;
    std::function<bool()> showWave{};
};

// The pause after each ring of a shown wave, for the pause after each trace step.
inline int RingPauseMs(int stepPauseMs) {
    return stepPauseMs / 5;
}

// Time spent by one run, in whole milliseconds.
struct RunTimes {
    long long workMs = 0;  // measured: the run without its pauses and its open message boxes
    // counted: the pauses after the steps and rings shown, each as long as it was asked for
    long long showingMs = 0;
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
    // With the wave view on, shows the wave ring by ring, each ring with its pause.
    void OnWaveSpread(const RoutingGrid& wave, GridPoint source, GridPoint target) override;

private:
    using Clock = std::chrono::steady_clock;

    void DrawStartPicture();
    void RouteAll();
    void ShowTimedMessage(const QString& text);
    void ReportTimes();
    void ReportConnection(RoutePair pair, RouteOutcome outcome);
    void SavePicture(const QString& path) const;
    QSize LabelSize(int k);
    int StepPauseMs() const;
    bool ShowsWave() const;
    // Pumps events, then pauses for the step pause, or the ring pause after a ring, and counts
    // the pause as showing time.
    void PumpAndPause(bool afterRing);

    RunSetting s_;
    WaveRouter router_;
    std::optional<WaveView> waveView_;
    int n_ = 0;
    int stepsShown_ = 0;
    long long countedPausesMs_ = 0;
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
