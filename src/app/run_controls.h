#pragma once

#include <QCoreApplication>
#include <QKeySequence>
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QEvent;
class QWidget;

namespace wt {

class BoardMenu;
class Workbench;

inline QString ShowMenuTitle() {
    return QCoreApplication::translate("RunControls", "Показ");
}
inline QString PauseText() {
    return QCoreApplication::translate("RunControls", "Пауза / продолжить");
}
inline QString StepForwardText() {
    return QCoreApplication::translate("RunControls", "Шаг вперёд");
}
inline QString StepBackText() {
    return QCoreApplication::translate("RunControls", "Шаг назад");
}
inline QString AbortText() {
    return QCoreApplication::translate("RunControls", "Прервать");
}

// The controls of a routing run's show: the submenu "Показ" of the board's menu and the keys
// Space, Right, Left and Esc. Both act only while a run is under way; the entries are greyed
// otherwise. While a run is under way the four keys go to the show whichever control has the
// focus, as long as the main window is active and no box or dialog is open; otherwise they keep
// their meaning in the controls.
class RunControls : public QObject {
    Q_OBJECT
public:
    // The entries go in `menu`'s submenu "Показ"; `takesKeys` says whether the keys typed in a
    // window go to the show.
    RunControls(Workbench& bench, BoardMenu& menu,
                std::function<bool(const QWidget* window)> takesKeys, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Acts on the key of the show; false when it is no such key.
    bool HandleKey(int key);
    // The entries and the keys follow the run: live while it is under way, the steps while it is
    // paused.
    void RunningChanged(bool running);
    void PausedChanged(bool paused);

    Workbench& bench_;
    std::function<bool(const QWidget*)> takesKeys_;
    QAction* pause_;
    QAction* forward_;
    QAction* back_;
    QAction* abort_;
};

}  // namespace wt
