#include "app/run_controls.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

#include "app/main_window.h"
#include "app/shortcut_keys.h"
#include "routing_run/run_show.h"
#include "toolkit/application.h"

namespace wt {

RunControls::RunControls(MainWindow& mainWindow) : QObject(&mainWindow), mainWindow_(mainWindow) {
    BoardMenu& menu = *mainWindow.ContextMenu;
    QMenu* show = menu.AddSubmenu(ShowMenuTitle());
    // The keys are shown beside the entries; they are read by the filter below, so that they
    // reach the show whichever control has the focus.
    const auto add = [this, show](const QString& text, const Shortcut& keys) {
        QAction* action = show->addAction(text);
        action->setShortcut(KeySequence(keys));
        const Qt::Key key = KeySequence(keys)[0].key();
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setShortcutVisibleInContextMenu(true);
        action->setEnabled(false);
        const auto act = Guarded([this, key] { HandleKey(key); });
        connect(action, &QAction::triggered, this, [act] { act(); });
        return action;
    };
    pause_ = add(PauseText(), PauseKeys);
    forward_ = add(StepForwardText(), StepForwardKeys);
    back_ = add(StepBackText(), StepBackKeys);
    abort_ = add(AbortText(), AbortKeys);
}

void RunControls::SetRunning(bool running) {
    if (running_ == running) {
        return;
    }
    running_ = running;
    for (QAction* action : {pause_, forward_, back_, abort_}) {
        action->setEnabled(running);
    }
    if (running) {
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
    }
    PauseChanged();
}

void RunControls::PauseChanged() {
    const RunShow* show = mainWindow_.CurrentShow();
    const bool paused = show != nullptr && show->Paused();
    forward_->setEnabled(running_ && paused);
    back_->setEnabled(running_ && paused);
    mainWindow_.UpdateTitle();
}

bool RunControls::HandleKey(int key) {
    RunShow* show = mainWindow_.CurrentShow();
    if (show == nullptr || mainWindow_.CurrentPlayer() == nullptr) {
        return false;
    }
    switch (key) {
        case Qt::Key_Space:
            show->TogglePause();
            PauseChanged();
            return true;
        case Qt::Key_Right:
            show->StepForward();
            mainWindow_.ShowMoved();
            return true;
        case Qt::Key_Left:
            show->StepBack();
            mainWindow_.ShowMoved();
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
    if (!showKey || keyEvent->modifiers() != Qt::NoModifier || widget == nullptr ||
        !mainWindow_.TakesRunKeys(widget->window()) ||
        QApplication::activeModalWidget() != nullptr ||
        QApplication::activePopupWidget() != nullptr || mainWindow_.CurrentPlayer() == nullptr) {
        return QObject::eventFilter(watched, event);
    }
    if (type == QEvent::ShortcutOverride) {
        // Taken from the control and from the window's shortcuts: the key press comes here next.
        event->accept();
        return true;
    }
    if (!keyEvent->isAutoRepeat() || key == Qt::Key_Right || key == Qt::Key_Left) {
        RunGuarded([this, key] { HandleKey(key); });
    }
    return true;
}

void InstallRunControls(MainWindow& mainWindow) {
    mainWindow.Controls = new RunControls(mainWindow);
}

}  // namespace wt
