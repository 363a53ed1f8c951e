#pragma once

#include <QString>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "core/routing_record.h"
#include "routing_run/layer_history.h"
#include "routing_run/record_painter.h"
#include "routing_run/run_observer.h"

namespace wt {

// What a window tells the show of a run whenever it asks: the pace and the wave view's switch.
class ShowPace {
public:
    virtual ~ShowPace() = default;
    virtual int StepPauseMs() const = 0;
    virtual bool ShowsWave() const = 0;
    // The layer of a two-layer board whose wave the wave view shows; 1 where none is chosen.
    virtual int ShownLayer() const { return 1; }
};

// The pause after each ring of a shown wave, for the pause after each trace step.
inline int RingPauseMs(int stepPauseMs) {
    return stepPauseMs / 5;
}

// Where a show stands: the record under way, what of it is being shown, and how many of its rings
// or trace steps are on the board.
struct ShowPosition {
    enum class Part { Start, Wave, Trace, Failure, TakingUp, End };
    size_t record = 0;
    Part part = Part::Start;
    int shown = 0;
};
// What the board's description says of it: "Соединение 1 — 3: волна, кольцо 4", "Соединение 1 —
// 3: трасса, шаг 2", "Соединение 1 — 3: не соединяются"; "Показ окончен" at the end.
QString ShowPositionText(const std::vector<RoutingRecord>& records, const ShowPosition& position);

// Shows the records of a run one unit at a time: a ring of the wave view, a trace step, or a
// failure's stroke with its box. With the wave view on, a connection shows the rings its method
// needed (a routed one up to the ring that reached the target, a failed one all), the trace
// steps framing the numbers they walk over, and a failure's box beside the board, with the
// reason. A show with a pace is driven from outside, unit by unit (RunShow drives it by a
// window's clock), and can be stepped back: what it shows is data, so going back is putting back
// the pixels each unit changed. A show with none draws everything at once.
class RunPlayer {
public:
    enum class Ending { Finished, Aborted, Closed };

    // A show with no window: PlayToEnd draws it all.
    RunPlayer(RecordPainter& painter, const std::vector<RoutingRecord>& records);
    // A show driven unit by unit, with the pace it reads.
    RunPlayer(RecordPainter& painter, const std::vector<RoutingRecord>& records, ShowPace& pace);

    // Told when each connection's show starts and ends; nullptr for none.
    void SetObserver(RunObserver* observer) { observer_ = observer; }

    // Shows the records from where the show stands to the end, at once, and clears the wave.
    void PlayToEnd();

    // What follows a unit: the end of the records (nothing was shown), the pause before the next
    // unit, or a failure's box (its first showing only).
    struct Follow {
        bool end = false;
        int pauseMs = 0;
        std::optional<QString> box;
        bool besideBoard = false;
    };
    // Shows the next unit, as the clock (`stepped` false) or a step of the user shows it.
    Follow ShowNextUnit(bool stepped);
    // The pause after the unit shown last was taken in full: counted once per unit.
    void PauseTaken();
    // The pace changed while the unit shown last waits for its pause: the pause at the new pace,
    // or nothing when that unit takes none.
    std::optional<int> PauseAtNewPace();
    // Shows one more unit at once, as a step of the user does (no pause); false at the end.
    bool ShowOneUnit() { return !ShowNextUnit(true).end; }
    // Takes the last unit shown back; false when there is none to take back.
    bool TakeBackOneUnit();

    ShowPosition Position() const;
    // The record whose wave is on the wave view's layers; none when they are white.
    std::optional<size_t> WaveOnBoard() const { return waveRecord_; }

    // The unit the show draws next, found without drawing: what is asked about comes before it.
    struct Upcoming {
        enum class Kind { Ring, Step, Failure, TakingUp, End };
        Kind kind = Kind::End;
        size_t record = 0;
        int index = 0;  // the ring (from 1), or the trace step (from 0)
    };
    Upcoming NextUnit() const;

    // Paused by the user: units shown meanwhile take no pause.
    void TogglePause() { paused_ = !paused_; }
    bool Paused() const { return paused_; }
    // The wave view was switched off and its layers cleared: no wave is on them any more.
    void WaveSwitchedOff();
    // The pace's layer shown changed: the wave on the wave layers is drawn anew for that layer,
    // as far as the show stands, and the units shown can still be taken back. Each unit shown
    // asks too, so that a change nobody told of is followed before the unit is drawn.
    void ShownLayerChanged();

    // The pauses the show took in full, each unit's counted once, as they were asked for.
    long long CountedPausesMs() const { return countedPausesMs_; }
    // Trace steps on the board now.
    int StepsShown() const { return stepsShown_; }
    // The memory that the units that can be taken back hold.
    size_t HistoryBytes() const;

private:
    enum class Phase { Begin, Rings, Steps, Failure, Fading, TakenUp };
    // A rip-up's two units (the trace drawn pale, then taken away) pause as a step does.
    enum class Unit { Ring, Step, RipUp, Failure, End };
    struct Cursor {
        size_t record = 0;
        Phase phase = Phase::Begin;
        int index = 0;
        auto operator<=>(const Cursor&) const = default;
    };
    struct Shown {
        Cursor before;
        size_t record = 0;
        Unit unit = Unit::End;
        LayerPatch scheme;
        LayerPatch wave;
        LayerPatch marks;
        // The record whose wave was on the layers before the unit.
        std::optional<size_t> waveBefore;
        // The layer shown when the unit was drawn: the wave layers' pixels are of that layer.
        int layer = 1;
    };

    bool ShowsWave() const;
    // Draws up to and including the next unit and moves the cursor past it.
    Unit DrawNext();
    // Shows the next unit and keeps it for stepping back; Unit::End at the end.
    Unit ShowAndKeep(Cursor& before);
    // What follows a unit: its pause, or the failure's box when it was not shown yet.
    Follow FollowOf(Unit unit, size_t record, bool stepped);
    void TakeBack();
    // Drops the history when the user changed the picture since the last unit.
    void ForgetIfChanged();
    // Whether the wave of the record under the cursor is on the wave layers.
    bool WaveUnderWay() const;
    // The wave on the layers drawn anew in the painter's style, as far as the cursor stands.
    void RedrawWaveHere();
    // The wave layers taken as they are now: what they show is the show's own drawing.
    void LookAtWaveLayers();

    RecordPainter& painter_;
    const std::vector<RoutingRecord>& records_;
    ShowPace* pace_ = nullptr;
    Cursor cursor_;
    // The record of the unit drawn last.
    size_t unitRecord_ = 0;
    bool paused_ = false;
    int stepsShown_ = 0;
    // The unit shown last, and its pause, for PauseTaken.
    Cursor lastShown_;
    Unit lastUnit_ = Unit::End;
    int lastPauseMs_ = -1;

    RunObserver* observer_ = nullptr;
    // The record whose wave the view started, for as long as it stays on the layers.
    std::optional<size_t> waveRecord_;

    std::optional<LayerWatch> schemeWatch_;
    std::optional<LayerWatch> waveWatch_;
    std::optional<LayerWatch> marksWatch_;
    std::vector<Shown> history_;
    // Units whose pause was counted, and failures whose box was shown: neither comes twice.
    std::set<Cursor> counted_;
    std::set<size_t> boxShown_;

    long long countedPausesMs_ = 0;
};

// The box of a failed connection: "Точки 1 и 3 не соединяются!!!" for 0-based nodes 0 and 2.
QString UnroutableMessage(int s, int t);
// The same for a failure that a later round of rip-up and reroute routes again: "Точки 1 и 3 не
// соединяются — снимаю мешающие трассы."
QString ReroutingMessage(int s, int t);
// The box of the failed records[index]: UnroutableMessage when the failure is its connection's
// final state, ReroutingMessage when a later record routes the connection again.
QString FailureMessage(std::span<const RoutingRecord> records, size_t index);
// Why a connection failed: "узел 3 не расставлен", "узел 3 за пределами платы", "волна не дошла
// до узла 3" for node 3 (2 as `reasonNode` counts); empty for a routed one.
QString FailureReasonText(FailureReason reason, int reasonNode);
inline QString FailureReasonText(const RoutingRecord& record) {
    return FailureReasonText(record.reason, record.reasonNode);
}

}  // namespace wt
