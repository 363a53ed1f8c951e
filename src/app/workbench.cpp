/*
 * Holds the state the windows share and announces its changes by signals. Setters store the new
 * value before they emit, so a slot that reads the workbench back sees the new state. Board edits
 * go as closures through the edit history, while a whole board is assigned directly.
 */
#include "app/workbench.h"

#include "app/board_history.h"
#include "routing_run/routing_run.h"
#include "routing_run/run_show.h"

namespace wt {

Workbench::Workbench(UserDialogs& dialogs, ShowClock& clock, QObject* parent)
    : Workbench(&dialogs, &clock, parent) {}

Workbench::Workbench(QObject* parent) : Workbench(nullptr, nullptr, parent) {}

// Both public constructors end here. A null argument makes an object of the workbench's own; the
// owning pointers are declared before the references, so they are filled when the references bind
// to them.
Workbench::Workbench(UserDialogs* dialogs, ShowClock* clock, QObject* parent)
    : QObject(parent),
      ownDialogs_(dialogs == nullptr ? std::make_unique<UserDialogs>() : nullptr),
      ownClock_(clock == nullptr ? std::make_unique<ShowClock>() : nullptr),
      dialogs_(dialogs != nullptr ? *dialogs : *ownDialogs_),
      clock_(clock != nullptr ? *clock : *ownClock_),
      tracePauseMs_(TraceStepPauseMs) {}

Workbench::~Workbench() {
    // The protocol's window may still follow the protocol while the program is taken down.
    Protocol.disconnect();
}

void Workbench::ReplaceBoard(const BoardModel& board) {
    board_ = board;
    emit BoardReplaced();
}

void Workbench::EditLayersAndPenalties(const LayersAndPenalties& values) {
    // The values are captured by copy, so the closure does not depend on the caller's argument.
    edits_.Record(LayersAndPenaltiesEdit(), [this, values] {
        board_.SetLayers(values.layers);
        board_.SetPenalties(values.bendPenalty, values.viaPenalty);
    });
}

void Workbench::EditNodeLayer(int node, NodeLayer layer) {
    edits_.Record(NodeLayerEdit(node), [this, node, layer] { board_.SetNodeLayer(node, layer); });
}

void Workbench::EditCrossingCost(int stroke, int layer, GridPoint at, int cost) {
    edits_.Record(
        CrossingStrokeEdit(), [this, layer, at, cost] { board_.SetCrossingCost(layer, at, cost); },
        BoardEdits::Merge::CrossingStroke, stroke);
}

void Workbench::TieChanged() {
    emit FileChanged();
}

void Workbench::SetChoice(const RoutingChoice& choice) {
    choice_ = choice;
    emit ChoiceChanged();
    // Listeners of BoardChanged also hear of a new choice, after those of ChoiceChanged.
    BoardEdited();
}

void Workbench::SetTracePauseMs(int ms) {
    tracePauseMs_ = ms;
    emit PaceChanged();
}

bool Workbench::ShowOtherLayer() {
    if (board_.Layers < 2) {
        return false;
    }
    // Layer 1 gives 2, and 2 gives 1.
    shownLayer_ = ShownLayer() == 1 ? 2 : 1;
    emit ShownLayerChanged();
    return true;
}

void Workbench::SetDrawing(bool on) {
    if (on == drawing_) {
        return;
    }
    drawing_ = on;
    emit DrawingChanged(on);
}

bool Workbench::SetShownLayer(int layer) {
    if (board_.Layers < 2 || layer < 1 || layer > board_.Layers) {
        return false;
    }
    // Asking for the layer already shown succeeds without a signal; false is kept for a layer that
    // cannot be shown.
    if (layer != ShownLayer()) {
        shownLayer_ = layer;
        emit ShownLayerChanged();
    }
    return true;
}

void Workbench::SetWaveShown(bool shown) {
    waveShown_ = shown;
    emit WaveShownChanged(shown);
}

bool Workbench::Paused() const {
    return show_ != nullptr && show_->Paused();
}

void Workbench::StartRun(RunShow& show) {
    // The show is borrowed, not owned: it must live until EndRun clears the pointer.
    show_ = &show;
    emit RunningChanged(true);
}

void Workbench::EndRun() {
    // Cleared before the signal, so that slots find Running() false and no show to touch.
    show_ = nullptr;
    emit RunningChanged(false);
}

void Workbench::PauseToggled() {
    // The state is asked of the show itself, so call this after the show has paused or gone on.
    emit PausedChanged(Paused());
}

void Workbench::NoteShowMoved() {
    emit ShowMoved();
}

void Workbench::AskForRun() {
    emit RouteAsked();
}

void Workbench::BoardEdited() {
    emit BoardChanged();
}

}  // namespace wt
