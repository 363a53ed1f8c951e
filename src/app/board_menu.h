#pragma once

#include <QKeySequence>
#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace wt {

class Workbench;

// The context menu of the board (right button on the layers), where the additions to the window
// are gathered. Entries may carry a shortcut of the whole window. Entries marked as such are
// greyed out, and their shortcuts do nothing, while a routing run is under way.
class BoardMenu : public QObject {
    Q_OBJECT
public:
    // `window` takes the shortcuts; a right click anywhere on `board` opens the menu. The entries
    // follow the runs of `bench`.
    BoardMenu(QWidget& window, QWidget& board, const Workbench& bench);

    enum class DuringRun { Enabled, Disabled };

    QAction* AddAction(const QString& text, const QKeySequence& shortcut, DuringRun duringRun,
                       std::function<void()> triggered);
    // A checkable entry; `toggled` gets the new state.
    QAction* AddCheckable(const QString& text, bool checked, DuringRun duringRun,
                          std::function<void(bool)> toggled);
    QMenu* AddSubmenu(const QString& title);
    void AddSeparator();

    // An entry made elsewhere (in a submenu) that is greyed out during a run.
    void GreyDuringRun(QAction* action) { Register(action, QKeySequence(), DuringRun::Disabled); }

    QMenu& Menu() { return *menu_; }

    // Opens the menu at `at`, a point of the screen (as a right click there does); the entries
    // hear of the point first, by Opening.
    void OpenAt(QPoint at);

signals:
    // The menu is about to open at `at`, a point of the screen: the entries that depend on what
    // lies under it (a node) take it up.
    void Opening(QPoint at);

private:
    void Register(QAction* action, const QKeySequence& shortcut, DuringRun duringRun);

    QWidget& window_;
    const Workbench& bench_;
    QMenu* menu_;
    std::vector<QAction*> disabledDuringRun_;
};

}  // namespace wt
