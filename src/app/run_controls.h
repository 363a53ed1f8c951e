#pragma once

#include <QCoreApplication>
#include <QKeySequence>
#include <QObject>
#include <QString>

class QAction;
class QEvent;

namespace wt {

class MainWindow;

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
    explicit RunControls(MainWindow& mainWindow);

    // The main window says when a run starts and ends, and when it pauses.
    void SetRunning(bool running);
    void PauseChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Acts on the key of the show; false when it is no such key.
    bool HandleKey(int key);

    MainWindow& mainWindow_;
    QAction* pause_;
    QAction* forward_;
    QAction* back_;
    QAction* abort_;
    bool running_ = false;
};

void InstallRunControls(MainWindow& mainWindow);

}  // namespace wt
