#pragma once

#include <QObject>
#include <memory>

#include "app/board_edits.h"
#include "app/board_file_tie.h"
#include "core/board_model.h"
#include "core/routing_choice.h"
#include "routing_run/routing_protocol.h"
#include "toolkit/show_clock.h"
#include "toolkit/user_dialogs.h"

namespace wt {

class RunShow;

// The program's state, whichever window shows it: the board, the file it is tied to, how runs
// route, the run under way with its pace and the wave view's switch, and the account of the last
// run. The windows are views of it: they read it, change it through it and follow its signals.
class Workbench : public QObject {
    Q_OBJECT
public:
    // The boxes and questions go to `dialogs`, and the shows run on `clock`; both outlive the
    // workbench.
    Workbench(UserDialogs& dialogs, ShowClock& clock, QObject* parent = nullptr);
    // With boxes and a clock of its own: real boxes on screen, real time.
    explicit Workbench(QObject* parent = nullptr);
    ~Workbench() override;

    // Where the program's boxes and questions go, and the clock its shows run on.
    UserDialogs& Dialogs() const { return dialogs_; }
    ShowClock& Clock() const { return clock_; }

    // The board the program edits. The window changes it only inside one of its edits, which
    // keep its values before and after for undo and redo.
    const BoardModel& Board() const { return board_; }
    BoardModel& EditedBoard() { return board_; }
    BoardEdits& Edits() { return edits_; }
    // The maze router's part of the board, each change one edit that can be undone: the layers
    // and both penalties at once (the board dialog's values), node k's layer (k from 1), and a
    // crossing's cost on a layer (BlockedCrossing for a wall). The crossings of one stroke (a
    // number from NewStroke) are one edit. Values beyond the limits are brought within them.
    void EditLayersAndPenalties(const LayersAndPenalties& values);
    void EditNodeLayer(int node, NodeLayer layer);
    int NewStroke() { return edits_.NewStroke(); }
    void EditCrossingCost(int stroke, int layer, GridPoint at, int cost);
    // The board taken whole (a file opened, an edit undone or redone): BoardReplaced tells the
    // views to show it whole, as a board opened from a file is shown.
    void ReplaceBoard(const BoardModel& board);

    // The file the board was last opened from or saved to, if any; TieChanged says it changed.
    BoardFileTie FileTie;
    void TieChanged();

    // The account of the last routing run, kept whether its window is open or not.
    RoutingProtocol Protocol;

    // How runs route: the method, the order, fewest bends.
    const RoutingChoice& Choice() const { return choice_; }
    void SetChoice(const RoutingChoice& choice);

    // The pause after each trace step (the pace of the showing); a change during a run holds from
    // the next step on.
    int TracePauseMs() const { return tracePauseMs_; }
    void SetTracePauseMs(int ms);
    // The layer the views show of a board of two layers: its costs and walls (1 while the board
    // has one layer). ShowOtherLayer turns to the other one of a two-layer board and says so by
    // ShownLayerChanged; with one layer it changes nothing and returns false.
    int ShownLayer() const { return std::min(shownLayer_, board_.Layers); }
    bool ShowOtherLayer();
    // Whether the board's pointer and keys draw walls and costs instead of placing nodes; the
    // views follow DrawingChanged.
    bool Drawing() const { return drawing_; }
    void SetDrawing(bool on);
    // Shows `layer` (1 or 2) of a two-layer board, saying so by ShownLayerChanged when it was not
    // shown; with one layer, or a layer the board does not have, changes nothing and returns
    // false.
    bool SetShownLayer(int layer);
    // Whether runs show each connection's wave.
    bool WaveShown() const { return waveShown_; }
    void SetWaveShown(bool shown);

    // The run under way, from the press of "Начать трассировку" until its last box is closed;
    // nullptr when there is none. The window that shows it says when it starts and ends, and
    // when its show pauses or goes on.
    RunShow* Show() const { return show_; }
    bool Running() const { return show_ != nullptr; }
    bool Paused() const;
    void StartRun(RunShow& show);
    void EndRun();
    void PauseToggled();
    // The show stepped on or back by the user's keys.
    void NoteShowMoved();

    // After each edit of the board, each undo and redo, and each change of how runs route.
    void BoardEdited();
    // The user asked for a run (F5, the menu's entry, a view's key): RouteAsked.
    void AskForRun();

signals:
    void BoardChanged();
    void BoardReplaced();
    void ChoiceChanged();
    void FileChanged();
    void PaceChanged();
    void WaveShownChanged(bool shown);
    void ShownLayerChanged();
    void DrawingChanged(bool on);
    // The run started or ended (Running() tells which), or its show paused or went on.
    void RunningChanged(bool running);
    void PausedChanged(bool paused);
    void ShowMoved();
    void RouteAsked();

private:
    Workbench(UserDialogs* dialogs, ShowClock* clock, QObject* parent);

    std::unique_ptr<UserDialogs> ownDialogs_;
    std::unique_ptr<ShowClock> ownClock_;
    UserDialogs& dialogs_;
    ShowClock& clock_;
    BoardModel board_;
    BoardEdits edits_{*this};
    RoutingChoice choice_;
    int tracePauseMs_;
    bool waveShown_ = false;
    int shownLayer_ = 1;
    bool drawing_ = false;
    RunShow* show_ = nullptr;
};

}  // namespace wt
