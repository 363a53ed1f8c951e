// A run's show driven by a scripted clock, with no window and no real time passing.
#pragma once

#include <QThread>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "drawing/picture_layer.h"
#include "routing_run/run_show.h"

namespace wt::testing {

// A clock that ticks only when the test says so, and boxes that stay open until the test closes
// them (or close at once).
class ScriptedClock : public ShowHost {
public:
    // The tick asked for: the pause before it, or none for a tick at once.
    std::optional<std::optional<int>> asked;
    std::vector<QString> boxes;
    bool holdBoxes = false;
    int boxMs = 0;
    std::function<void()> closeBox;

    void TickAfter(int milliseconds) override { asked = std::optional<int>(milliseconds); }
    void TickSoon() override { asked = std::optional<int>(); }
    void StopTicks() override { asked.reset(); }
    void OpenBox(const QString& text, bool, std::function<void()> closed) override {
        boxes.push_back(text);
        // A host that shows no box returns when it is closed: the user reads it for a while.
        QThread::msleep(static_cast<unsigned long>(boxMs));
        if (holdBoxes) {
            closeBox = std::move(closed);
        } else {
            closed();
        }
    }
    int StepPauseMs() const override { return 250; }
    bool ShowsWave() const override { return false; }
};

// A 5 x 3 board: 1-2 along the top row (three trace steps), then 1-3 with node 3 not placed (a
// failure and its box).
class ShowDriver {
public:
    ShowDriver() {
        input.board.width = 5;
        input.board.height = 3;
        input.board.nodeCount = 3;
        input.board.nodes[0] = GridPoint{1, 1};
        input.board.nodes[1] = GridPoint{4, 1};
        input.board.wanted = {{0, 1}, {0, 2}};
        input.cell = [](int, int) { return std::string(); };
        input.tableSide = 4;
        input.choice.order = RoutingOrder::AsInTable;
        model.Nodes = input.board.nodes;
        model.SetSize(input.board.width, input.board.height);
        show.WhenEnded([this](RunPlayer::Ending ending) { endings.push_back(ending); });
    }

    // One tick of the clock, if one was asked for; false if none was.
    bool Tick() {
        if (!clock.asked) {
            return false;
        }
        clock.asked.reset();
        show.Tick();
        return true;
    }
    void TickUntilBox() {
        while (clock.boxes.empty() && Tick()) {
        }
    }
    void TickToEnd() {
        while (Tick()) {
        }
    }
    int StepsShown() const {
        return show.Player() != nullptr ? show.Player()->StepsShown() : show.StepsShown();
    }

    RunBoard input;
    BoardModel model;
    PictureLayer scheme;
    RecordPainter painter{scheme, WaveLayers{}, model, 3, MarkerRedrawing::Every};
    ScriptedClock clock;
    std::vector<QString> saved;
    RunShow show{painter, clock, RunPictures{.save = [this](const QImage&, const QString& path) {
                     saved.push_back(path);
                 }}};
    std::vector<RunPlayer::Ending> endings;
};

}  // namespace wt::testing
