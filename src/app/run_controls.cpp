/*
 * Steers a running show from a submenu and from four plain keys, both ending in HandleKey.
 * RunningChanged keeps an event filter on the application for the length of a run, and the filter
 * gets the keys before the focused control does. The show is looked up in the workbench at each
 * use and not kept, since there may be none. PausedChanged narrows the two step entries to a
 * paused run.
 */
#include "app/run_controls.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

#include "app/board_menu.h"
#include "app/shortcut_keys.h"
#include "app/workbench.h"
#include "routing_run/run_show.h"
#include "toolkit/user_dialogs.h"

namespace wt {

RunControls::RunControls(Workbench& bench, BoardMenu& menu,
                         std::function<bool(const QWidget* window)> takesKeys, QObject* parent)
    : QObject(parent), bench_(bench), takesKeys_(std::move(takesKeys)) {
    QMenu* show = menu.AddSubmenu(ShowMenuTitle());
    // The keys are shown beside the entries; they are read by the filter below, so that they
    // reach the show whichever control has the focus.
    const auto add = [this, show](const QString& text, const Shortcut& keys) {
        QAction* action = show->addAction(text);
        action->setShortcut(KeySequence(keys));
        // HandleKey works on a bare key, so the first combination's key is taken without its
        // modifiers.
        const Qt::Key key = KeySequence(keys)[0].key();
        // With this context the shortcut does not fire while another widget has the focus, which
        // leaves the key to the filter.
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setShortcutVisibleInContextMenu(true);
        action->setEnabled(false);
        const auto act = bench_.Dialogs().Guarded([this, key] { HandleKey(key); });
        connect(action, &QAction::triggered, this, [act] { act(); });
        return action;
    };
    pause_ = add(PauseText(), PauseKeys);
    forward_ = add(StepForwardText(), StepForwardKeys);
    back_ = add(StepBackText(), StepBackKeys);
    abort_ = add(AbortText(), AbortKeys);
    // Connected last, because the slots use the four actions.
    connect(&bench, &Workbench::RunningChanged, this, &RunControls::RunningChanged);
    connect(&bench, &Workbench::PausedChanged, this, &RunControls::PausedChanged);
}

void RunControls::RunningChanged(bool running) {
    for (QAction* action : {pause_, forward_, back_, abort_}) {
        action->setEnabled(running);
    }
    if (running) {
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
    }
    // Has to follow the loop, which enables the steps as well: a run that starts unpaused would
    // otherwise leave them live.
    PausedChanged(bench_.Paused());
}

void RunControls::PausedChanged(bool paused) {
    const bool running = bench_.Running();
    forward_->setEnabled(running && paused);
    back_->setEnabled(running && paused);
}

// Pausing and stepping are followed by a call that tells the workbench; aborting is not.
bool RunControls::HandleKey(int key) {
    RunShow* show = bench_.Show();
    if (show == nullptr || show->Player() == nullptr) {
        return false;
    }
    switch (key) {
        case Qt::Key_Space:
            show->TogglePause();
            bench_.PauseToggled();
            return true;
        case Qt::Key_Right:
            show->StepForward();
            bench_.NoteShowMoved();
            return true;
        case Qt::Key_Left:
            show->StepBack();
            bench_.NoteShowMoved();
            return true;
        case Qt::Key_Escape:
            show->Abort();
            return true;
        default:
            return false;
    }
}

bool RunControls::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) {
        return QObject::eventFilter(watched, event);
    }
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    const int key = keyEvent->key();
    const bool showKey = key == Qt::Key_Space || key == Qt::Key_Right || key == Qt::Key_Left ||
                         key == Qt::Key_Escape;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Shift+Right, say, goes on to the control, and so does an event sent to an object that is no
    // widget.
    if (!showKey || keyEvent->modifiers() != Qt::NoModifier || widget == nullptr ||
        !takesKeys_(widget->window()) || QApplication::activeModalWidget() != nullptr ||
        QApplication::activePopupWidget() != nullptr || bench_.Show() == nullptr ||
        bench_.Show()->Player() == nullptr) {
        return QObject::eventFilter(watched, event);
    }
    if (type == QEvent::ShortcutOverride) {
        // Taken from the control and from the window's shortcuts: the key press comes here next.
        event->accept();
        return true;
    }
    // A held arrow keeps stepping, while a held Space or Esc acts once; its repeats are still
    // swallowed below, so the control does not get them.
    if (!keyEvent->isAutoRepeat() || key == Qt::Key_Right || key == Qt::Key_Left) {
        bench_.Dialogs().RunGuarded([this, key] { HandleKey(key); });
    }
    return true;
}

}  // namespace wt
