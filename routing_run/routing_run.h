#pragma once

#include <QString>
#include <chrono>
#include <functional>

#include "core/board_model.h"
#include "core/connection_ordering.h"
#include "core/wave_router.h"
#include "toolkit/image_layer.h"
#include "toolkit/string_grid.h"

namespace wt {

inline constexpr int TraceStepPauseMs = 250;
inline const QString StartSnapshotPath = QStringLiteral("Img/Image_Start.bmp");
inline const QString StopSnapshotPath = QStringLiteral("Img/Image_Stop.bmp");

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

    RunSetting s_;
    WaveRouter router_;
    int n_ = 0;
    int stepsShown_ = 0;
    Clock::duration pauses_{};
    Clock::duration messages_{};
    RunTimes times_;
};

// "На работу потрачено около 0,012 сек." and its companion for the showing time.
QString WorkTimeReport(long long workMs);
QString ShowingTimeReport(long long showingMs);
QString UnroutableMessage(int s, int t);

}  // namespace wt
