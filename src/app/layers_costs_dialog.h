#pragma once

#include <QDialog>

#include "core/board_model.h"

class QAction;
class QSpinBox;
class QWidget;

namespace wt {

class BoardMenu;
class Workbench;

// "Слои и стоимость": the number of the board's layers (1 or 2), the penalty for a bend and the
// penalty for a via (0 to MaxBoardPenalty each), starting from the board's values.
class LayersCostsDialog : public QDialog {
    Q_OBJECT
public:
    LayersCostsDialog(const LayersAndPenalties& values, QWidget* parent);

    // The values as the fields hold them now.
    LayersAndPenalties Values() const;

    QSpinBox* LayersEdit;
    QSpinBox* BendPenaltyEdit;
    QSpinBox* ViaPenaltyEdit;
};

// The board menu's entry "Слои и стоимость…", greyed during a run: the dialog over `owner`, whose
// OK sets the values on the board as one edit that can be undone, and whose Cancel changes
// nothing. Returns the entry.
QAction* InstallLayersCostsAction(Workbench& bench, BoardMenu& menu, QWidget& owner);

}  // namespace wt
