/*
 * Passes a run's pumping, pauses, messages and waits to the toolkit, and reads the pace and wave
 * display from the form.
 */
#include "app/window_run_host.h"

#include "app/main_window.h"
#include "toolkit/application.h"

namespace wt {

void WindowRunHost::Pump() {
    ProcessMessages();
}

void WindowRunHost::Pause(int milliseconds) {
    // Without wt:: the name would resolve to this method and recurse endlessly; WaitForInput needs
    // it too.
    wt::Pause(milliseconds);
}

void WindowRunHost::Message(const QString& text) {
    ShowMessage(text);
}

void WindowRunHost::MessageBesideBoard(const QString& text) {
    const QWidget& board = *form_.boardPanel;
    ShowMessageBeside(text, QRect(board.mapToGlobal(QPoint(0, 0)), board.size()));
}

void WindowRunHost::WaitForInput() {
    wt::WaitForInput();
}

int WindowRunHost::StepPauseMs() const {
    return form_.TracePauseMs();
}

bool WindowRunHost::ShowsWave() const {
    return form_.WaveShown();
}

}  // namespace wt
