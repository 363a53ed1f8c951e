/*
 * Builds a form of three number fields and the menu action that opens it. The action copies the
 * board's current values into a fresh dialog, waits in exec() and, once accepted, hands the
 * fields' contents to the workbench. The dialog itself knows nothing of the workbench, so dropping
 * it leaves the board alone.
 */
#include "app/layers_costs_dialog.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeySequence>
#include <QSpinBox>

#include "app/board_menu.h"
#include "app/workbench.h"

namespace wt {

namespace {

// The range goes in before the value: a new QSpinBox stops at 99, so a value of 150 set first
// would be cut to 99. A value outside the range is moved to its nearer end.
QSpinBox* NumberEdit(int minimum, int maximum, int value, QWidget* parent) {
    auto* edit = new QSpinBox(parent);
    edit->setRange(minimum, maximum);
    edit->setValue(value);
    return edit;
}

}  // namespace

LayersCostsDialog::LayersCostsDialog(const LayersAndPenalties& values, QWidget* parent)
    : QDialog(parent),
      LayersEdit(NumberEdit(1, MaxLayers, values.layers, this)),
      BendPenaltyEdit(NumberEdit(0, MaxBoardPenalty, values.bendPenalty, this)),
      ViaPenaltyEdit(NumberEdit(0, MaxBoardPenalty, values.viaPenalty, this)) {
    setWindowTitle(QCoreApplication::translate("LayersCostsDialog", "Слои и стоимость"));
    LayersEdit->setObjectName(QStringLiteral("layersEdit"));
    BendPenaltyEdit->setObjectName(QStringLiteral("bendPenaltyEdit"));
    ViaPenaltyEdit->setObjectName(QStringLiteral("viaPenaltyEdit"));
    auto* form = new QFormLayout(this);
    form->addRow(QCoreApplication::translate("LayersCostsDialog", "Число слоёв:"), LayersEdit);
    form->addRow(QCoreApplication::translate("LayersCostsDialog", "Штраф за изгиб:"),
                 BendPenaltyEdit);
    form->addRow(QCoreApplication::translate("LayersCostsDialog", "Штраф за переход:"),
                 ViaPenaltyEdit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Filled by position: three ints in the wrong order would still compile.
LayersAndPenalties LayersCostsDialog::Values() const {
    return {LayersEdit->value(), BendPenaltyEdit->value(), ViaPenaltyEdit->value()};
}

// The handler keeps references to `bench` and `owner`, so both must outlive the menu entry.
QAction* InstallLayersCostsAction(Workbench& bench, BoardMenu& menu, QWidget& owner) {
    return menu.AddAction(QCoreApplication::translate("LayersCostsDialog", "Слои и стоимость…"),
                          QKeySequence(), BoardMenu::DuringRun::Disabled, [&bench, &owner] {
                              if (bench.Running()) {
                                  return;
                              }
                              // Made anew at each opening, so edits and undos since the last one
                              // show in the fields.
                              LayersCostsDialog dialog(LayersAndPenaltiesOf(bench.Board()), &owner);
                              if (dialog.exec() == QDialog::Accepted) {
                                  bench.EditLayersAndPenalties(dialog.Values());
                              }
                          });
}

}  // namespace wt
