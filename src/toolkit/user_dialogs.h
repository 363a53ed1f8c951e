#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace wt {

// The answer to "save the changes?": "Сохранить", "Не сохранять" or "Отмена" (closing the box).
enum class SaveChangesAnswer { Save, Discard, Cancel };

// Where the program's message boxes, error boxes and questions go: on screen, captioned with the
// application title, or to the stand-ins a test sets. Start-up makes one and hands it to the
// program's windows; the windows hand it to what they make. It outlives the windows it serves.
class UserDialogs {
public:
    UserDialogs() = default;
    UserDialogs(const UserDialogs&) = delete;
    UserDialogs& operator=(const UserDialogs&) = delete;

    // The caption of every box.
    void SetTitle(const QString& title) { title_ = title; }
    const QString& Title() const { return title_; }

    // A modal box with the text, an OK button and the application title as caption. Events go on
    // being dispatched while it is open.
    void ShowMessage(const QString& text);
    // The same box without waiting for it: it opens window-modal over the active window and
    // returns; `closed` runs once the user has closed it, unless `owner` is gone by then. With
    // `keepClear` (a rectangle of the screen), it is placed so that it leaves that in sight:
    // beside it, where the screen allows; otherwise where ShowMessage puts it. A message sink gets
    // it as a message, and `closed` runs at once.
    void OpenMessage(const QString& text, const std::optional<QRect>& keepClear, QObject* owner,
                     std::function<void()> closed);
    // A modal error box with the message, an error icon, an OK button and the application title.
    void ShowError(const QString& message);
    // A modal question with the text, a warning icon, Qt's standard buttons Save, Discard and
    // Cancel ("Сохранить", "Не сохранять", "Отмена" with Qt's Russian texts) and the application
    // title. Events go on being dispatched while it is open.
    SaveChangesAnswer AskToSaveChanges(const QString& text);

    // Runs a handler; an error thrown inside it ends the handler and is shown in an error box, and
    // the program goes on. Every handler bound to a control runs through here.
    void RunGuarded(const std::function<void()>& handler);
    template <typename F>
    auto Guarded(F handler) {
        return [this, handler](auto&&... args) {
            RunGuarded([&] { handler(std::forward<decltype(args)>(args)...); });
        };
    }

    // Takes the message and error boxes in their place, for tests: the sink gets the text and no
    // box is shown. nullptr shows real boxes again.
    using MessageSink = std::function<void(const QString& text, bool isError)>;
    void SetMessageSink(MessageSink sink) { messages_ = std::move(sink); }
    // Whether a message sink takes the boxes.
    bool MessageSinkSet() const { return static_cast<bool>(messages_); }
    // Answers the questions instead of the user, for tests: the sink gets the text and no box is
    // shown. nullptr asks the user again.
    using QuestionSink = std::function<SaveChangesAnswer(const QString& text)>;
    void SetQuestionSink(QuestionSink sink) { questions_ = std::move(sink); }

private:
    void ShowBox(const QString& text, bool isError);

    QString title_;
    MessageSink messages_;
    QuestionSink questions_;
};

// Moves a window, as it is next shown at its final size, to where it leaves `keepClear` (a
// rectangle of the screen) in sight, as OpenMessage places its box.
void KeepClearWhenShown(QWidget& window, const QRect& keepClear);

}  // namespace wt
