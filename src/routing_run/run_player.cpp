/*
 * Plays finished routing records as a sequence of drawn units, with a cursor of record, phase and
 * index as its whole position. DrawNext moves the cursor to the next change of the picture;
 * ShowNextUnit adds the pause or box that follows it. With a pace, layer watches yield the pixels
 * each unit changed, and these are stacked with the cursor and wave record from before it, so that
 * TakeBack can restore all three together. NextUnit walks the same phases without drawing, so its
 * order has to match DrawNext's.
 */
#include "routing_run/run_player.h"

#include <QCoreApplication>
#include <algorithm>

#include "core/record_figures.h"
#include "core/record_measures.h"

namespace wt {

QString UnroutableMessage(int s, int t) {
    return QCoreApplication::translate("RunPlayer", "Точки %1 и %2 не соединяются!!!")
        .arg(QString::number(s + 1), QString::number(t + 1));
}

QString ReroutingMessage(int s, int t) {
    return QCoreApplication::translate("RunPlayer",
                                       "Точки %1 и %2 не соединяются — снимаю мешающие трассы.")
        .arg(QString::number(s + 1), QString::number(t + 1));
}

QString FailureMessage(std::span<const RoutingRecord> records, size_t index) {
    const RoutePair pair = records[index].pair;
    return RoutedAgainLater(records, index) ? ReroutingMessage(pair.first, pair.second)
                                            : UnroutableMessage(pair.first, pair.second);
}

QString FailureReasonText(FailureReason reason, int reasonNode) {
    // Made before the reason is looked at; for None the text is dropped, so the node's value does
    // not matter there.
    const QString node = QString::number(reasonNode + 1);
    switch (reason) {
        case FailureReason::Unplaced:
            return QCoreApplication::translate("RunPlayer", "узел %1 не расставлен").arg(node);
        case FailureReason::OffBoard:
            return QCoreApplication::translate("RunPlayer", "узел %1 за пределами платы").arg(node);
        case FailureReason::WalledOff:
            return QCoreApplication::translate("RunPlayer", "волна не дошла до узла %1").arg(node);
        case FailureReason::None:
            break;
    }
    return {};
}

// With no pace there are no watches either, so nothing is kept for stepping back, no wave is shown
// and no unit gets a pause.
RunPlayer::RunPlayer(RecordPainter& painter, const std::vector<RoutingRecord>& records)
    : painter_(painter), records_(records) {}

// The records are held by reference and must outlive the player. The wave and marks layers are
// watched only if the painter has them by now.
RunPlayer::RunPlayer(RecordPainter& painter, const std::vector<RoutingRecord>& records,
                     ShowPace& pace)
    : painter_(painter), records_(records), pace_(&pace) {
    schemeWatch_.emplace(painter_.Scheme());
    if (painter_.WaveLayer() != nullptr) {
        waveWatch_.emplace(*painter_.WaveLayer());
    }
    if (painter_.WaveMarksLayer() != nullptr) {
        marksWatch_.emplace(*painter_.WaveMarksLayer());
    }
}

// The pace is asked anew each time, so the answer can change between two units of one connection.
bool RunPlayer::ShowsWave() const {
    return pace_ != nullptr && painter_.Wave() != nullptr && pace_->ShowsWave();
}

size_t RunPlayer::HistoryBytes() const {
    // Counts the capacity, as the vector keeps that memory after units are taken back; the pixels
    // of the patches come on top.
    size_t bytes = history_.capacity() * sizeof(Shown);
    for (const Shown& shown : history_) {
        bytes += shown.scheme.Bytes() + shown.wave.Bytes() + shown.marks.Bytes();
    }
    return bytes;
}

bool RunPlayer::WaveUnderWay() const {
    // An empty waveRecord_ equals no record number, so this is false while no wave is on the
    // layers.
    return waveRecord_ == cursor_.record && ShowsWave();
}

// Phases that draw nothing go on with continue; a return ends exactly one unit, with the cursor
// already past it. A routed connection with 2 rings and 3 steps gives Ring at index 1 and 2, moves
// on at 3, gives Step at index 0, 1 and 2, then passes Failure without a unit and goes to the next
// record.
RunPlayer::Unit RunPlayer::DrawNext() {
    const int pitch = CellPitchOf(painter_.Board());
    while (cursor_.record < records_.size()) {
        const RoutingRecord& record = records_[cursor_.record];
        const bool connection = record.kind == RoutingRecord::Kind::Route;
        // Noted here because a failure and the end of a rip-up move the cursor to the next record
        // before they return.
        unitRecord_ = cursor_.record;
        switch (cursor_.phase) {
            case Phase::Begin:
                // A failed connection's wave stays until its message is closed; the next
                // connection starts on white wave layers, whether it spreads a wave or not.
                painter_.ClearWave();
                waveRecord_.reset();
                if (record.kind == RoutingRecord::Kind::RipUp) {
                    cursor_.phase = Phase::Fading;
                    continue;
                }
                // Taking back a connection's first unit and showing it again runs through here
                // again, so an observer can be told of the same start more than once.
                if (connection && observer_ != nullptr) {
                    observer_->ConnectionStarted(cursor_.record);
                }
                if (connection && ShowsWave()) {
                    painter_.StartWave(records_, cursor_.record);
                    waveRecord_ = cursor_.record;
                    cursor_.phase = Phase::Rings;
                    // Rings count from 1 and steps from 0: during Rings the index is the next ring
                    // to draw, so index - 1 rings are on the board.
                    cursor_.index = 1;
                } else {
                    cursor_.phase = Phase::Steps;
                    cursor_.index = 0;
                }
                continue;
            case Phase::Rings:
                if (!ShowsWave()) {
                    // Switched off meanwhile: the rest of this wave is not shown.
                    painter_.ClearWave();
                    waveRecord_.reset();
                    cursor_.phase = Phase::Steps;
                    cursor_.index = 0;
                    continue;
                }
                // The rings the method needed: beyond them the show goes on with the trace.
                if (cursor_.index > ShownRingCount(record)) {
                    cursor_.phase = Phase::Steps;
                    cursor_.index = 0;
                    continue;
                }
                painter_.FollowWave(records_, cursor_.record);
                painter_.Wave()->DrawRing(cursor_.index++, pitch);
                return Unit::Ring;
            case Phase::Steps:
                if (cursor_.index < static_cast<int>(record.steps.size())) {
                    const TraceStep step = record.steps[static_cast<size_t>(cursor_.index++)];
                    painter_.DrawStep(step);
                    // Steps are marked only on a wave that this connection started. If the wave
                    // view is switched on in the middle of a trace, the marks begin with the next
                    // connection.
                    if (WaveUnderWay()) {
                        painter_.FollowWave(records_, cursor_.record);
                        painter_.Wave()->MarkStep(step, pitch);
                    }
                    ++stepsShown_;
                    return Unit::Step;
                }
                // Routed records pass through Failure too: it is where any connection is closed
                // and the cursor moves on.
                cursor_.phase = Phase::Failure;
                continue;
            case Phase::Fading: {
                // A trace taken up: first drawn pale, then gone. Its connection is routed again
                // from here on.
                if (observer_ != nullptr) {
                    observer_->TraceTakenUp(cursor_.record);
                }
                cursor_.phase = Phase::TakenUp;
                // Only an earlier record with steps has a trace to fade. Otherwise the loop goes
                // straight to TakenUp, and the rip-up is one unit instead of two.
                if (record.takesUp < cursor_.record && !records_[record.takesUp].steps.empty()) {
                    painter_.DrawFading(records_[record.takesUp].steps);
                    return Unit::RipUp;
                }
                continue;
            }
            case Phase::TakenUp:
                painter_.RedrawRouting(records_, cursor_.record + 1);
                ++cursor_.record;
                cursor_.phase = Phase::Begin;
                cursor_.index = 0;
                return Unit::RipUp;
            case Phase::Failure: {
                const bool failed = !record.Routed();
                if (failed) {
                    painter_.DrawFailure(record);
                }
                // A failed connection's end is told within its failure unit. A routed one returns
                // no unit here, so its end is told only when the next unit, or the end of the
                // show, is asked for.
                if (connection && observer_ != nullptr) {
                    observer_->ConnectionEnded(cursor_.record);
                }
                ++cursor_.record;
                cursor_.phase = Phase::Begin;
                cursor_.index = 0;
                if (failed) {
                    return Unit::Failure;
                }
                continue;
            }
        }
    }
    return Unit::End;
}

// The patches fit only the picture the show itself left. One foreign change makes the whole stack
// useless, since each older patch relies on the newer ones being put back first. The new look
// makes the next patch start from the picture as it is now.
void RunPlayer::ForgetIfChanged() {
    if (!schemeWatch_) {
        return;
    }
    const bool changed = !schemeWatch_->Unchanged() || (waveWatch_ && !waveWatch_->Unchanged()) ||
                         (marksWatch_ && !marksWatch_->Unchanged());
    if (changed) {
        history_.clear();
        schemeWatch_->Look();
        if (waveWatch_) {
            waveWatch_->Look();
        }
        if (marksWatch_) {
            marksWatch_->Look();
        }
    }
}

// The layer is followed first, so that the unit is drawn for the right one. The cursor and the
// wave record are copied before DrawNext because it changes both.
RunPlayer::Unit RunPlayer::ShowAndKeep(Cursor& before) {
    ShownLayerChanged();
    ForgetIfChanged();
    before = cursor_;
    const std::optional<size_t> waveBefore = waveRecord_;
    const Unit unit = DrawNext();
    // End draws nothing and is not kept, even if the cursor moved past the last record on the way;
    // a step back from there takes back the last real unit.
    if (unit != Unit::End && schemeWatch_) {
        // The values go by position and must follow the order of Shown's members. The wave and
        // marks patches stay empty where there is no such watch.
        Shown shown{before, unitRecord_, unit,       schemeWatch_->Take(),
                    {},     {},          waveBefore, painter_.CurrentWaveStyle().layer};
        if (waveWatch_) {
            shown.wave = waveWatch_->Take();
        }
        if (marksWatch_) {
            shown.marks = marksWatch_->Take();
        }
        history_.push_back(std::move(shown));
    }
    return unit;
}

RunPlayer::Follow RunPlayer::FollowOf(Unit unit, size_t record, bool stepped) {
    Follow follow;
    if (unit == Unit::Failure) {
        // The box of a failure comes once, however often the show passes it.
        if (boxShown_.insert(record).second) {
            const QString text = FailureMessage(records_, record);
            // With the wave view, the wave it explains stays in sight, and the box says why.
            follow.besideBoard = ShowsWave();
            follow.box = follow.besideBoard
                             ? text + QLatin1Char('\n') + FailureReasonText(records_[record])
                             : text;
        }
        return follow;
    }
    // A unit shown by a step of the user, or while the show is paused, takes no pause; the pace
    // is read now, so a pace chosen meanwhile holds already.
    if (stepped || paused_ || pace_ == nullptr) {
        return follow;
    }
    // A negative pause counts as 0. A step pause of 250 ms gives 50 ms after a ring; below 5 ms
    // the whole-number division gives a ring none.
    const int pace = std::max(0, pace_->StepPauseMs());
    follow.pauseMs = unit == Unit::Ring ? RingPauseMs(pace) : pace;
    return follow;
}

RunPlayer::Follow RunPlayer::ShowNextUnit(bool stepped) {
    Cursor before;
    const Unit unit = ShowAndKeep(before);
    if (unit == Unit::End) {
        Follow end;
        end.end = true;
        return end;
    }
    Follow follow = FollowOf(unit, unitRecord_, stepped);
    // The cursor from before the unit serves as the unit's key for PauseTaken.
    lastShown_ = before;
    lastUnit_ = unit;
    // -1 means no pause is awaited, unlike 0, a pause of no length: PauseTaken and PauseAtNewPace
    // pass over only negative values.
    lastPauseMs_ = follow.box ? -1 : follow.pauseMs;
    if (stepped || paused_) {
        lastPauseMs_ = -1;
    }
    return follow;
}

std::optional<int> RunPlayer::PauseAtNewPace() {
    if (lastPauseMs_ < 0 || pace_ == nullptr) {
        return std::nullopt;
    }
    const int pace = std::max(0, pace_->StepPauseMs());
    // Replaces the old length, so PauseTaken counts the new one: if the step pause goes from 250
    // to 500 ms while a ring waits, 100 is returned and later counted. Time already waited is not
    // taken off.
    lastPauseMs_ = lastUnit_ == Unit::Ring ? RingPauseMs(pace) : pace;
    return lastPauseMs_;
}

void RunPlayer::PauseTaken() {
    // A unit taken back and shown again starts from the same cursor, so its second pause adds
    // nothing to the sum.
    if (lastPauseMs_ >= 0 && counted_.insert(lastShown_).second) {
        countedPausesMs_ += lastPauseMs_;
    }
    // A second call for the same unit then counts nothing.
    lastPauseMs_ = -1;
}

bool RunPlayer::TakeBackOneUnit() {
    if (!schemeWatch_) {
        return false;
    }
    // Comes before the check for emptiness because following the layer can itself drop the
    // history.
    ShownLayerChanged();
    ForgetIfChanged();
    if (history_.empty()) {
        return false;
    }
    TakeBack();
    return true;
}

// Needs a scheme watch and a history that is not empty; TakeBackOneUnit checks both. Units come
// off last first, as each patch fits only the picture right after its own unit.
void RunPlayer::TakeBack() {
    Shown shown = std::move(history_.back());
    history_.pop_back();
    schemeWatch_->PutBack(shown.scheme);
    if (waveWatch_) {
        waveWatch_->PutBack(shown.wave);
    }
    if (marksWatch_) {
        marksWatch_->PutBack(shown.marks);
    }
    if (painter_.Wave() != nullptr && (waveWatch_ || marksWatch_)) {
        painter_.Wave()->PixelsPutBack();
    }
    // Only a Step raised the count in DrawNext, so only a Step lowers it.
    if (shown.unit == Unit::Step) {
        --stepsShown_;
    }
    // Both are restored before the redraw below, which reads them to find which wave to draw and
    // how far.
    cursor_ = shown.before;
    waveRecord_ = shown.waveBefore;
    if (shown.layer != painter_.CurrentWaveStyle().layer) {
        // The pixels put back were the other layer's: the wave is drawn anew for this one.
        RedrawWaveHere();
        // Without this the redraw would pass for a foreign change, and the next unit would drop
        // the history.
        LookAtWaveLayers();
    }
    if (observer_ != nullptr) {
        // Taking back the first ring of record 1 reports record 1, not under way, if record 0
        // failed, since the failure unit had already moved the cursor on. If record 0 was routed,
        // the cursor returns to the end of its steps, and record 0 is reported as under way.
        observer_->ShowSteppedBack(cursor_.record, cursor_.phase != Phase::Begin);
    }
}

ShowPosition RunPlayer::Position() const {
    ShowPosition position;
    position.record = cursor_.record;
    if (cursor_.record >= records_.size()) {
        position.part = ShowPosition::Part::End;
        return position;
    }
    switch (cursor_.phase) {
        case Phase::Begin:
            break;
        case Phase::Rings:
            position.part = ShowPosition::Part::Wave;
            // The index is the next ring to draw: at index 4, 3 rings are shown.
            position.shown = std::max(0, cursor_.index - 1);
            break;
        case Phase::Steps:
            position.part = ShowPosition::Part::Trace;
            // Steps count from 0, so the index of the next step is also the number already drawn.
            position.shown = cursor_.index;
            break;
        case Phase::Failure:
            position.part = records_[cursor_.record].Routed() ? ShowPosition::Part::Trace
                                                              : ShowPosition::Part::Failure;
            position.shown = static_cast<int>(records_[cursor_.record].steps.size());
            break;
        // DrawNext leaves Fading within the same call, so between two units a rip-up stands at
        // TakenUp, with its trace drawn pale.
        case Phase::Fading:
        case Phase::TakenUp:
            position.part = ShowPosition::Part::TakingUp;
            break;
    }
    return position;
}

RunPlayer::Upcoming RunPlayer::NextUnit() const {
    // The walk of DrawNext over the records, with nothing drawn.
    using Kind = Upcoming::Kind;
    // Works on a copy, so asking does not move the show. A change to the order of phases in
    // DrawNext has to be made here as well.
    Cursor cursor = cursor_;
    while (cursor.record < records_.size()) {
        const RoutingRecord& record = records_[cursor.record];
        const auto next = [&](Kind kind, int index) {
            return Upcoming{kind, cursor.record, index};
        };
        switch (cursor.phase) {
            case Phase::Begin:
                if (record.kind == RoutingRecord::Kind::RipUp) {
                    return next(Kind::TakingUp, 0);
                }
                cursor.phase = ShowsWave() ? Phase::Rings : Phase::Steps;
                cursor.index = ShowsWave() ? 1 : 0;
                continue;
            case Phase::Rings:
                // Asks for the wave again, as DrawNext does: once it is off, the remaining rings
                // are skipped and the first step is the answer.
                if (ShowsWave() && cursor.index <= ShownRingCount(record)) {
                    return next(Kind::Ring, cursor.index);
                }
                cursor.phase = Phase::Steps;
                cursor.index = 0;
                continue;
            case Phase::Steps:
                if (cursor.index < static_cast<int>(record.steps.size())) {
                    return next(Kind::Step, cursor.index);
                }
                cursor.phase = Phase::Failure;
                continue;
            case Phase::Fading:
            case Phase::TakenUp:
                return next(Kind::TakingUp, 0);
            case Phase::Failure:
                if (!record.Routed()) {
                    return next(Kind::Failure, 0);
                }
                ++cursor.record;
                cursor.phase = Phase::Begin;
                cursor.index = 0;
                continue;
        }
    }
    return Upcoming{Kind::End, records_.size(), 0};
}

QString ShowPositionText(const std::vector<RoutingRecord>& records, const ShowPosition& position) {
    // The index is checked as well, because the pair is read from the records right after.
    if (position.part == ShowPosition::Part::End || position.record >= records.size()) {
        return QCoreApplication::translate("RunPlayer", "Показ окончен");
    }
    const RoutePair pair = records[position.record].pair;
    const QString connection = QCoreApplication::translate("RunPlayer", "Соединение %1 — %2")
                                   .arg(pair.first + 1)
                                   .arg(pair.second + 1);
    switch (position.part) {
        case ShowPosition::Part::Wave:
            // With nothing drawn yet the number is left out, so no text speaks of ring 0.
            return position.shown > 0
                       ? connection + QCoreApplication::translate("RunPlayer", ": волна, кольцо %1")
                                          .arg(position.shown)
                       : connection + QCoreApplication::translate("RunPlayer", ": волна");
        case ShowPosition::Part::Trace:
            return position.shown > 0
                       ? connection + QCoreApplication::translate("RunPlayer", ": трасса, шаг %1")
                                          .arg(position.shown)
                       : connection + QCoreApplication::translate("RunPlayer", ": трасса");
        case ShowPosition::Part::Failure:
            return connection + QCoreApplication::translate("RunPlayer", ": не соединяются");
        case ShowPosition::Part::TakingUp:
            return connection + QCoreApplication::translate("RunPlayer", ": трасса снимается");
        case ShowPosition::Part::Start:
        case ShowPosition::Part::End:
            break;
    }
    return connection;
}

void RunPlayer::PlayToEnd() {
    // The pauses and boxes that come back are ignored; only the end counts.
    while (!ShowNextUnit(false).end) {
    }
    // DrawNext clears a wave when the next record begins, so the last connection's wave would
    // otherwise stay.
    painter_.ClearWave();
}

void RunPlayer::ShownLayerChanged() {
    if (pace_ == nullptr) {
        return;
    }
    WaveStyle style = painter_.CurrentWaveStyle();
    const int layer = pace_->ShownLayer();
    // Units ask on every showing, so an unchanged layer must cost no redraw.
    if (style.layer == layer) {
        return;
    }
    // A picture changed by someone else since the last unit cannot be stepped back into.
    ForgetIfChanged();
    style.layer = layer;
    painter_.SetWaveStyle(style);
    RedrawWaveHere();
    // Takes the redraw as the show's own. The units kept so far remain, each with the layer it was
    // drawn for, and TakeBack redraws the wave where that differs from the current one.
    LookAtWaveLayers();
}

void RunPlayer::RedrawWaveHere() {
    if (!waveRecord_ || *waveRecord_ >= records_.size() || !ShowsWave()) {
        // No wave where the show stands: whatever pixels were put back go.
        painter_.ClearWave();
        return;
    }
    const size_t index = *waveRecord_;
    const RoutingRecord& record = records_[index];
    int rings = ShownRingCount(record);
    size_t steps = record.steps.size();
    // For the record under the cursor only the part already shown is drawn: Rings at index 4 gives
    // 3 rings and no steps, Steps at index 2 gives all rings and 2 steps. Once the cursor has
    // moved on, as after a failure, the whole wave and all steps are drawn.
    if (index == cursor_.record) {
        if (cursor_.phase == Phase::Rings) {
            rings = std::clamp(cursor_.index - 1, 0, rings);
            steps = 0;
        } else if (cursor_.phase == Phase::Steps) {
            steps = static_cast<size_t>(cursor_.index);
        }
    }
    painter_.RedrawWave(records_, index, rings, steps);
}

void RunPlayer::LookAtWaveLayers() {
    if (waveWatch_) {
        waveWatch_->Look();
    }
    if (marksWatch_) {
        marksWatch_->Look();
    }
}

void RunPlayer::WaveSwitchedOff() {
    // With no wave record, the steps still to come mark nothing and RedrawWaveHere only clears.
    waveRecord_.reset();
    painter_.ClearWave();
}

}  // namespace wt
