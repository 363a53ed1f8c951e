#pragma once

#include <QFrame>
#include <array>

class QAbstractButton;

namespace wt {

class Workbench;

// The two buttons under the board that choose the layer shown of a two-layer board, "Слой 1" and
// "Слой 2", the one shown checked; L on the board turns the same switch. The panel is there only
// while the board has two layers: a board of one layer looks as if it had none. The buttons
// follow the workbench's layer shown and set it through the workbench.
class LayerSwitch : public QFrame {
    Q_OBJECT
public:
    LayerSwitch(Workbench& bench, QWidget* parent);

    // The button of layer 1 or 2.
    QAbstractButton* Button(int layer) const;

    // The panel's height under the board.
    static constexpr int PanelHeight = 36;
    // Lies under the board's panel `board`, as wide as it.
    void PlaceUnder(const QRect& board);
    // In the keyboard's focus order between `before` (the board) and `after`.
    void PutInTabOrder(QWidget* before, QWidget* after);

signals:
    // The panel came or went with the board's second layer: the window lays itself out again.
    void ShownOrHidden();

private:
    void FollowBench();
    // The button of the layer shown checked, the other not.
    void ShowChecks();

    Workbench& bench_;
    std::array<QAbstractButton*, 2> buttons_{};
};

}  // namespace wt
