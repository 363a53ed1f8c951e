#include "routing_run/routing_run.h"

#include <algorithm>
#include <array>

#include "board_view/board_view.h"
#include "editor/connection_table.h"
#include "editor/schematic.h"
#include "toolkit/application.h"
#include "toolkit/colors.h"

namespace wt {

namespace {

long long WholeMs(std::chrono::steady_clock::duration d) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
}

}  // namespace

QString WorkTimeReport(long long workMs) {
    return QStringLiteral("На работу потрачено около ") + FloatToStr(workMs * 0.001) +
           QStringLiteral(" сек.");
}

QString ShowingTimeReport(long long showingMs) {
    return QStringLiteral("На визуализацию потрачено около ") + FloatToStr(showingMs * 0.001) +
           QStringLiteral(" сек.");
}

QString UnroutableMessage(int s, int t) {
    return QStringLiteral("Точки ") + IntToStr(s + 1) + QStringLiteral(" и ") + IntToStr(t + 1) +
           QStringLiteral(" не соединяются!!!");
}

RoutingRun::RoutingRun(RunSetting setting) : s_(std::move(setting)), router_(*this) {
    if (s_.wave != nullptr) {
        waveView_.emplace(*s_.wave);
    }
}

int RoutingRun::StepPauseMs() const {
    return std::max(0, s_.currentStepPauseMs ? s_.currentStepPauseMs() : s_.stepPauseMs);
}

bool RoutingRun::ShowsWave() const {
    return waveView_ && s_.showWave && s_.showWave();
}

void RoutingRun::RunRouting() {
    const Clock::time_point start = Clock::now();
    n_ = s_.nodeCount();
    s_.cursor.setVisible(false);
    try {
        DrawStartPicture();
        SavePicture(s_.startSnapshotPath);
        OrderConnections(s_.routes, n_, s_.board.Nodes, ConnectionCellReader(s_.table));
        RouteAll();
        SavePicture(s_.stopSnapshotPath);
    } catch (...) {
        EmptyRouteList(s_.routes);
        router_.ReleaseGrids();
        if (waveView_) {
            waveView_->Clear();
        }
        throw;
    }
    EmptyRouteList(s_.routes);
    router_.ReleaseGrids();
    if (s_.headless) {
        return;
    }
    ProcessMessages();
    ShowTimedMessage(QStringLiteral("Трассировка завершена!"));

    const Clock::duration total = Clock::now() - start;
    // Showing is counted, not measured: every step and ring shown stands for one full pause.
    times_.showingMs = countedPausesMs_;
    times_.workMs = std::max(0LL, WholeMs(total - pauses_ - messages_));
    ReportTimes();
}

QSize RoutingRun::LabelSize(int k) {
    // Every canvas writes in the one font: a label's size never changes.
    static std::array<QSize, MaxNodes> sizes{};
    if (sizes[k].isEmpty()) {
        sizes[k] = s_.scheme.Canvas().TextExtent(NodeLabel(k, LabelPlain));
    }
    return sizes[k];
}

void RoutingRun::SavePicture(const QString& path) const {
    if (s_.savePicture) {
        s_.savePicture(s_.scheme.Picture(), path);
    } else {
        s_.scheme.SaveToFile(path);
    }
}

void RoutingRun::DrawStartPicture() {
    ImageLayer& scheme = s_.scheme;
    ClearLayer(scheme);
    s_.board.ApplyPitchRule(s_.boardWidth(), s_.boardHeight());
    Canvas& canvas = scheme.Canvas();
    // Always the thin pen: a failure stroke of an earlier run must not thicken the grid.
    canvas.Pen.Color = clGray;
    canvas.Pen.Width = 1;
    DrawGridLines(scheme, 3, s_.boardWidth(), s_.boardHeight(), s_.board.CellPitch);
    DrawConnectionsAndMarkers(scheme, s_.table, s_.board.Nodes, n_, s_.board.CellPitch);
}

void RoutingRun::RouteAll() {
    router_.PrepareGrids(s_.boardWidth(), s_.boardHeight(), s_.board.Nodes, n_);
    ImageLayer& scheme = s_.scheme;
    ClearLayer(scheme);
    Canvas& canvas = scheme.Canvas();
    canvas.Pen.Color = clGray;
    canvas.Pen.Width = 1;
    DrawGridLines(scheme, 5, router_.WaveGrid().Width(), router_.WaveGrid().Height(),
                  s_.board.CellPitch);
    markers_.Reset();
    if (!s_.headless) {
        ProcessMessages();
    }
    for (int k = 0; k < s_.routes.RouteCount; ++k) {
        // A failed connection's wave stays until its message is closed; the next connection
        // starts on a white wave layer.
        if (waveView_) {
            waveView_->Clear();
        }
        const RoutePair pair = s_.routes.RoutePairs[k];
        trace_.clear();
        const RouteOutcome outcome = router_.RouteConnection(pair.first, pair.second);
        if (s_.onConnectionDone) {
            ReportConnection(pair, outcome);
        }
    }
    if (waveView_) {
        waveView_->Clear();
    }
}

void RoutingRun::ReportConnection(RoutePair pair, RouteOutcome outcome) {
    ConnectionOutcome done;
    done.s = pair.first;
    done.t = pair.second;
    done.routed = outcome == RouteOutcome::Routed;
    if (!done.routed) {
        done.stoppedAt = failedAt_;
    } else if (trace_.empty()) {
        // Both nodes on one crossing: nothing was traced.
        done.path.push_back(router_.Nodes()[pair.first]);
    } else {
        // The trace runs from the target to the source.
        done.path.assign(trace_.rbegin(), trace_.rend());
    }
    s_.onConnectionDone(done);
}

void RoutingRun::PumpAndPause(bool afterRing) {
    ProcessMessages();
    // Read after the pump: a pace chosen meanwhile holds for this pause already.
    const int ms = afterRing ? RingPauseMs(StepPauseMs()) : StepPauseMs();
    const Clock::time_point pauseStart = Clock::now();
    Pause(ms);
    pauses_ += Clock::now() - pauseStart;
    countedPausesMs_ += ms;
}

void RoutingRun::OnWaveSpread(const RoutingGrid& wave, GridPoint source, GridPoint target) {
    if (!ShowsWave()) {
        return;
    }
    waveView_->Start(wave, source, target, s_.board.CellPitch);
    for (int ring = 1; ring <= waveView_->RingCount(); ++ring) {
        if (!ShowsWave()) {
            // Switched off meanwhile: the rest of this wave is not shown.
            waveView_->Clear();
            return;
        }
        waveView_->DrawRing(ring, s_.board.CellPitch);
        PumpAndPause(true);
    }
}

void RoutingRun::OnTraceStep(GridPoint from, GridPoint to) {
    const int c = s_.board.CellPitch;
    Canvas& canvas = s_.scheme.Canvas();
    canvas.Pen.Color = clRed;
    canvas.Pen.Width = 3;
    canvas.MoveTo(from.x * c, from.y * c);
    canvas.LineTo(to.x * c, to.y * c);
    markers_.DrawnOver(QPoint(from.x * c, from.y * c), QPoint(to.x * c, to.y * c), 3);
    for (int k = 0; k < n_; ++k) {
        const GridPoint node = s_.board.Nodes[k];
        // With no window nothing else draws on the layer, and a marker over itself changes no
        // pixel: only the markers drawn over are drawn again.
        if (IsPlaced(node) &&
            (!s_.headless ||
             markers_.NeedsDrawing(MarkerBox(QPoint(node.x * c, node.y * c), LabelSize(k))))) {
            DrawNodeMarker(s_.scheme, k, node, LabelPlain, c);
        }
    }
    markers_.PassDone();
    if (s_.onConnectionDone) {
        if (trace_.empty()) {
            trace_.push_back(from);
        }
        trace_.push_back(to);
    }
    if (s_.headless) {
        ++stepsShown_;
        return;
    }
    PumpAndPause(false);
    ++stepsShown_;
}

void RoutingRun::OnTraceFailed(GridPoint at, int s, int t) {
    const GridPoint source = router_.Nodes()[s];
    // A node that is not placed or lies off the board gets no stroke.
    if (router_.IsOnGridBoard(at) && router_.IsOnGridBoard(source)) {
        const int c = s_.board.CellPitch;
        Canvas& canvas = s_.scheme.Canvas();
        canvas.Pen.Color = clBlue;
        canvas.Pen.Width = 3;
        canvas.MoveTo(at.x * c, at.y * c);
        canvas.LineTo(source.x * c - 5, source.y * c - 5);
        markers_.DrawnOver(QPoint(at.x * c, at.y * c), QPoint(source.x * c - 5, source.y * c - 5),
                           3);
    }
    failedAt_ = at;
    if (s_.headless) {
        return;
    }
    ProcessMessages();
    ShowTimedMessage(UnroutableMessage(s, t));
}

void RoutingRun::ShowTimedMessage(const QString& text) {
    const Clock::time_point opened = Clock::now();
    ShowMessage(text);
    messages_ += Clock::now() - opened;
}

void RoutingRun::ReportTimes() {
    ShowMessage(WorkTimeReport(times_.workMs));
    ShowMessage(ShowingTimeReport(times_.showingMs));
}

}  // namespace wt
