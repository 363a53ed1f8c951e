#pragma once

#include <QIcon>
#include <QImage>
#include <QLocale>
#include <QRect>
#include <QString>
#include <functional>
#include <stdexcept>
#include <utility>

#include "drawing/number_text.h"

namespace wt {

// The application's title: the caption of every message box and error box.
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

// A modal box with the text, an OK button and the application title as caption. Events go on
// being dispatched while it is open.
void ShowMessage(const QString& text);
// The same box, placed so that it leaves `keepClear` (a rectangle of the screen) in sight: beside
// it, where the screen allows; otherwise where ShowMessage puts it. A message sink gets it as a
// message.
void ShowMessageBeside(const QString& text, const QRect& keepClear);
// A modal error box with the message, an error icon, an OK button and the application title.
void ShowError(const QString& message);

// Replaces the message and error boxes, for tests: the function gets the text and the box is not
// shown. Pass nullptr to show real boxes again.
using MessageSink = std::function<void(const QString& text, bool isError)>;
void SetMessageSink(MessageSink sink);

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
// Blocks the thread; no event is handled meanwhile.
void Pause(int milliseconds);

// Watches the pace of the program, for tests: `pumped` is told of every ProcessMessages before it
// handles the events; `paused` gets the milliseconds of every Pause, 0 and less included, and
// takes the pause's place (the thread is not blocked). Pass an empty probe to pause again.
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
