#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QAction;

namespace wt {

class MainWindow;

// The board menu's entry "Сохранить показ…" (Ctrl+Shift+E): the run of the board in the window,
// routed as the window routes it and drawn frame by frame with no show in the window, as an
// animated GIF at the window's pace and with its wave view's switch. Greyed out, and its key does
// nothing, during a routing run. A file that cannot be written is reported in an error box and
// leaves nothing behind.
class RunAnimationActions : public QObject {
    Q_OBJECT
public:
    explicit RunAnimationActions(MainWindow& form);

    void SaveAnimation();

    // The dialog, replaceable for tests: gets the folder and the file name to start with and
    // returns the chosen path, or an empty string when the user cancelled.
    std::function<QString(const QString& folder, const QString& name)> AskAnimationPath;

    QAction* SaveAnimationAction = nullptr;

private:
    MainWindow& form_;
};

QString SaveAnimationText();

// Writes the run of the window's board to the file as an animated GIF; a failure is reported in
// an error box that names it. Returns whether the file was written.
bool SaveRunAnimation(const MainWindow& form, const QString& path);

void InstallRunAnimationActions(MainWindow& form);

}  // namespace wt
