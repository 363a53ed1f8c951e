#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QWidget;

namespace wt {

class BoardMenu;
class Workbench;

// The board menu's entry "Сохранить показ…" (Ctrl+Shift+E): the run of the board in the window,
// routed as the window routes it and drawn frame by frame with no show in the window, as an
// animated GIF at the window's pace and with its wave view's switch. Greyed out, and its key does
// nothing, during a routing run. A file that cannot be written is reported in an error box and
// leaves nothing behind.
class RunAnimationActions : public QObject {
    Q_OBJECT
public:
    // Its dialog is `owner`'s; it saves the run of `bench`'s board.
    RunAnimationActions(const Workbench& bench, QWidget& owner);

    void SaveAnimation();

    // The dialog, replaceable for tests: gets the folder and the file name to start with and
    // returns the chosen path, or an empty string when the user cancelled. The dialog also asks
    // for the board's size in the frames: AnimationSide.
    std::function<QString(const QString& folder, const QString& name)> AskAnimationPath;
    // The board's side in pixels chosen in the dialog, drawn by the board's painter; none for
    // the window's own 400-pixel pictures.
    std::optional<int> AnimationSide;

    QAction* SaveAnimationAction = nullptr;

private:
    const Workbench& bench_;
    QWidget& owner_;
};

QString SaveAnimationText();

// Writes the run of the window's board to the file as an animated GIF; a failure is reported in
// an error box that names it. Returns whether the file was written.
// With a side, the frames are drawn by the board's painter at a board of side × side pixels.
bool SaveRunAnimation(const Workbench& bench, const QString& path,
                      std::optional<int> side = std::nullopt);
// The sizes the dialog offers: the window's own first, then the larger ones.
std::vector<std::optional<int>> AnimationSideChoices();
QString AnimationSideText(std::optional<int> side);

void InstallRunAnimationActions(const Workbench& bench, BoardMenu& menu, QWidget& owner);

}  // namespace wt
