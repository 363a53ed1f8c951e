/*
 * Builds the board's context menu and ties its entries to window-wide shortcuts and to the state
 * of the routing run. Each entry passes through Register, which sets both up; callbacks are
 * wrapped by the dialogs' guard before they are connected. Mouse and keyboard requests meet in
 * OpenAt.
 */
#include "app/board_menu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "app/workbench.h"
#include "toolkit/user_dialogs.h"

namespace wt {

BoardMenu::BoardMenu(QWidget& window, QWidget& board, const Workbench& bench)
    : QObject(&window), window_(window), bench_(bench), menu_(new QMenu(&window)) {
    // The layers take no context menu of their own: the request reaches the board's panel.
    board.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&board, &QWidget::customContextMenuRequested, this,
            [this, &board](const QPoint& at) { OpenAt(board.mapToGlobal(at)); });
    connect(&bench, &Workbench::RunningChanged, this, [this](bool running) {
        for (QAction* action : disabledDuringRun_) {
            action->setEnabled(!running);
        }
    });
}

void BoardMenu::Register(QAction* action, const QKeySequence& shortcut, DuringRun duringRun) {
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setShortcutVisibleInContextMenu(true);
        // A shortcut fires only from an action that belongs to a widget of the window; the closed
        // popup alone would not serve it.
        window_.addAction(action);
    }
    if (duringRun == DuringRun::Disabled) {
        disabledDuringRun_.push_back(action);
        // RunningChanged reports only changes, so an entry added in the middle of a run has to
        // take its state here. The list keeps plain pointers: a registered action must live as
        // long as the menu.
        action->setEnabled(!bench_.Running());
    }
}

QAction* BoardMenu::AddAction(const QString& text, const QKeySequence& shortcut,
                              DuringRun duringRun, std::function<void()> triggered) {
    QAction* action = menu_->addAction(text);
    Register(action, shortcut, duringRun);
    connect(action, &QAction::triggered, this,
            [guarded = bench_.Dialogs().Guarded(std::move(triggered))] { guarded(); });
    return action;
}

QAction* BoardMenu::AddCheckable(const QString& text, bool checked, DuringRun duringRun,
                                 std::function<void(bool)> toggled) {
    QAction* action = menu_->addAction(text);
    action->setCheckable(true);
    action->setChecked(checked);
    Register(action, QKeySequence(), duringRun);
    // Connected after setChecked, so the initial state does not call the callback.
    connect(action, &QAction::toggled, this,
            [guarded = bench_.Dialogs().Guarded(std::move(toggled))](bool on) { guarded(on); });
    return action;
}

void BoardMenu::OpenAt(QPoint at) {
    if (!menu_->isEmpty()) {
        // Sent before popup, so entries can adjust to the point before they are seen.
        emit Opening(at);
        menu_->popup(at);
    }
}

QMenu* BoardMenu::AddSubmenu(const QString& title) {
    return menu_->addMenu(title);
}

void BoardMenu::AddSeparator() {
    menu_->addSeparator();
}

}  // namespace wt
