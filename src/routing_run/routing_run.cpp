/*
 * Takes a board through a whole run: Begin draws the start picture, routes the board in one go and
 * makes the player, which then shows the finished records; End saves the last picture and tells
 * the observer. Run does all of this in one call. An exception on the way goes through Abandon and
 * is then thrown on.
 */
#include "routing_run/routing_run.h"

#include <QCoreApplication>
#include <algorithm>

#include "core/connection_ordering.h"
#include "core/record_figures.h"
#include "core/record_measures.h"
#include "drawing/number_text.h"

namespace wt {

QString WorkTimeReport(long long workMs) {
    return QCoreApplication::translate("RoutingRun", "На работу потрачено около %1 сек.")
        .arg(DecimalText(workMs * 0.001));
}

QString ShowingTimeReport(long long showingMs) {
    return QCoreApplication::translate("RoutingRun", "На визуализацию потрачено около %1 сек.")
        .arg(DecimalText(showingMs * 0.001));
}

RunBoard RunBoardOf(const BoardModel& board, const RoutingChoice& choice) {
    // The table's side is one more than the node count: 5 nodes give 6.
    const int n = board.NodeCount;
    RunBoard input;
    input.board = BoardToRouteOf(board);
    input.cell = board.CellReader();
    input.tableSide = n + 1;
    input.choice = choice;
    return input;
}

ConnectionOutcome OutcomeOf(const RoutingRecord& record) {
    ConnectionOutcome done;
    done.s = record.pair.first;
    done.t = record.pair.second;
    done.routed = record.Routed();
    done.reason = record.reason;
    done.reasonNode = record.reasonNode;
    done.bends = Bends(record);
    done.reached = WaveReached(record);
    // A failed connection gets the place it stopped at and an empty path.
    if (!done.routed) {
        done.stoppedAt = record.stoppedAt;
    } else if (record.steps.empty()) {
        // Both nodes on one crossing: nothing was traced.
        done.path.push_back(record.source);
    } else {
        // The trace runs from the target to the source.
        done.path.reserve(record.steps.size() + 1);
        // Turns the trace round to run from source to target. Steps T to A and A to S give S, A
        // from their ends, and the first step's start adds T: two steps, three crossings.
        for (auto step = record.steps.rbegin(); step != record.steps.rend(); ++step) {
            done.path.push_back(step->to);
        }
        done.path.push_back(record.steps.front().from);
    }
    return done;
}

std::vector<ConnectionOutcome> OutcomesOf(const std::vector<RoutingRecord>& records) {
    std::vector<ConnectionOutcome> outcomes;
    for (const size_t k : FinalConnections(records)) {
        outcomes.push_back(OutcomeOf(records[k]));
    }
    return outcomes;
}

RoutingRun::RoutingRun(RecordPainter& painter, RunPictures pictures)
    : painter_(painter), pictures_(std::move(pictures)) {}

RoutingRun::RoutingRun(RecordPainter& painter, ShowPace& pace, RunPictures pictures)
    : painter_(painter), pace_(&pace), pictures_(std::move(pictures)) {}

void RoutingRun::SavePicture(const QString& path) const {
    pictures_.save(painter_.Scheme().Picture(), path);
}

// The observer is told while the player still exists; without a player it hears nothing from here.
void RoutingRun::Abandon() {
    if (player_ && observer_ != nullptr) {
        observer_->RunEnded();
    }
    player_.reset();
    painter_.ClearWave();
}

void RoutingRun::Begin(const RunBoard& input) {
    const BoardToRoute& board = input.board;
    try {
        painter_.DrawStartPicture(board.width, board.height, input.cell, input.tableSide);
        // Must be saved now: DrawRoutingGrid below clears the same layer.
        SavePicture(pictures_.startPath);
        records_ = RouteBoard(board, input.choice);
        layered_ = LayeredBoardOf(board);
        // Set before any wave starts. The shown layer is held within the board's: 3 on a board of
        // two layers becomes 2, and without a pace it is 1. The inner max keeps the upper bound
        // from falling below the lower, which std::clamp requires. The style points at layered_,
        // so that is filled first.
        painter_.SetWaveStyle(WaveStyle{
            WaveLabellingOf(input.choice.method),
            std::clamp(pace_ != nullptr ? pace_->ShownLayer() : 1, 1, std::max(board.layers, 1)),
            &layered_});
        painter_.DrawRoutingGrid(board.width, board.height);
        // The show is there for the controls from the first pump on.
        if (pace_ != nullptr) {
            player_ = std::make_unique<RunPlayer>(painter_, records_, *pace_);
        } else {
            player_ = std::make_unique<RunPlayer>(painter_, records_);
        }
        player_->SetObserver(observer_);
        if (observer_ != nullptr) {
            // The method goes first, because RoutingProtocol reads it while handling RunStarted.
            observer_->MethodChosen(input.choice.method);
            observer_->RunStarted(board, records_);
        }
    } catch (...) {
        Abandon();
        throw;
    }
}

void RoutingRun::End(RunPlayer::Ending ending) {
    try {
        stepsShown_ = player_->StepsShown();
        // A show broken off saves no final picture; its observer hears RunBrokenOff and then
        // RunEnded.
        if (ending == RunPlayer::Ending::Finished) {
            SavePicture(pictures_.stopPath);
        }
    } catch (...) {
        Abandon();
        throw;
    }
    if (observer_ != nullptr) {
        if (ending != RunPlayer::Ending::Finished) {
            observer_->RunBrokenOff();
        }
        observer_->RunEnded();
    }
}

void RoutingRun::Run(const RunBoard& input) {
    Begin(input);
    try {
        player_->PlayToEnd();
    } catch (...) {
        Abandon();
        throw;
    }
    // Outside the try block, since End calls Abandon itself when it fails.
    End(RunPlayer::Ending::Finished);
}

}  // namespace wt
