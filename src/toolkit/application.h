#pragma once

#include <QIcon>
#include <QImage>
#include <QLocale>
#include <QObject>
#include <QRect>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

class QWidget;

namespace wt {

// The application's title: the caption of every message box and error box.
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

// A modal box with the text, an OK button and the application title as caption. Events go on
// being dispatched while it is open.
void ShowMessage(const QString& text);
// The same box without waiting for it: it opens window-modal over the active window and returns;
// `closed` runs once the user has closed it, unless `owner` is gone by then. With `keepClear` (a
// rectangle of the screen), it is placed so that it leaves that in sight: beside it, where the
// screen allows; otherwise where ShowMessage puts it. A message sink gets it as a message, and
// `closed` runs at once.
void OpenMessage(const QString& text, const std::optional<QRect>& keepClear, QObject* owner,
                 std::function<void()> closed);
// Moves a window, as it is next shown at its final size, to where it leaves `keepClear` (a
// rectangle of the screen) in sight, as OpenMessage places its box.
void KeepClearWhenShown(QWidget& window, const QRect& keepClear);
// A modal error box with the message, an error icon, an OK button and the application title.
void ShowError(const QString& message);

// Replaces the message and error boxes, for tests: the function gets the text and the box is not
// shown. Pass nullptr to show real boxes again.
using MessageSink = std::function<void(const QString& text, bool isError)>;
void SetMessageSink(MessageSink sink);
// Whether a message sink takes the boxes.
bool MessageSinkSet();

// The answer to "save the changes?": "Сохранить", "Не сохранять" or "Отмена" (closing the box).
enum class SaveChangesAnswer { Save, Discard, Cancel };
// A modal question with the text, a warning icon, Qt's standard buttons Save, Discard and Cancel
// ("Сохранить", "Не сохранять", "Отмена" with Qt's Russian texts) and the application title. Events
// go on being dispatched while it is open.
SaveChangesAnswer AskToSaveChanges(const QString& text);

// Answers the question instead of the user, for tests: the function gets the text and the box
// is not shown. Pass nullptr to ask the user again.
using QuestionSink = std::function<SaveChangesAnswer(const QString& text)>;
void SetQuestionSink(QuestionSink sink);

// Handles every pending event and returns.
void ProcessMessages();
// Waits until there is an event (at most a tenth of a second), handles what is pending, and
// returns.
void WaitForInput();
// The clock of a show: one tick after a pause, or one as soon as events are handled, on the
// window's thread; the tick runs through RunGuarded. Nothing blocks while it waits.
class ShowTimer : public QObject {
public:
    explicit ShowTimer(std::function<void()> onTick, QObject* parent = nullptr);
    ~ShowTimer() override;

    // The tick after a pause of `milliseconds` (less than 0 as 0).
    void TickAfter(int milliseconds);
    // The tick with no pause before it.
    void TickSoon();
    void Stop();
    bool Pending() const { return timer_.isActive() || due_; }

    // Under a pace probe: ticks the timers that are due, each after telling the probe of its pause.
    static void TickDueUnderProbe();

private:
    void Tick();
    void Start(std::optional<int> pauseMs);

    std::function<void()> onTick_;
    QTimer timer_;
    // Under a pace probe: due at the next ProcessMessages, with the pause it stands for.
    bool due_ = false;
    std::optional<int> probePause_;
};

// Watches the pace of the program, for tests, with no real time passing: `pumped` is told of every
// ProcessMessages before it handles the events; with `paused`, a ShowTimer does not wait: its
// pause (0 and less included) is told to `paused`, and its tick comes at the next
// ProcessMessages, after the events. Pass an empty probe to wait again.
struct PaceProbe {
    PaceProbe() = default;
    PaceProbe(std::function<void()> pumped, std::function<void(int milliseconds)> paused,
              std::function<void()> waiting = nullptr)
        : pumped(std::move(pumped)), paused(std::move(paused)), waiting(std::move(waiting)) {}

    std::function<void()> pumped;
    std::function<void(int milliseconds)> paused;
    // Told of every WaitForInput, and takes its place (nothing is waited for or handled).
    std::function<void()> waiting;
};
void SetPaceProbe(PaceProbe probe);

// Runs a handler; an error thrown inside it ends the handler and is shown in an error box, and
// the program goes on. Every handler bound to a control runs through here.
void RunGuarded(const std::function<void()>& handler);
template <typename F>
auto Guarded(F handler) {
    return [handler](auto&&... args) {
        RunGuarded([&] { handler(std::forward<decltype(args)>(args)...); });
    };
}

// Picture files. Each throws FileError (core/file_error.h) naming the file as it was given when the
// file cannot be opened or is no valid picture of the kind.
QImage LoadBitmapFile(const QString& path);
QIcon LoadIconFile(const QString& path);
// Writes a Windows BMP file, replacing a file of the same name; nothing is left behind when the
// write fails.
void SaveBitmapFile(const QImage& picture, const QString& path);

}  // namespace wt
