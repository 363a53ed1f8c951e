#include "app/layer_switch.h"

#include <QCoreApplication>
#include <QPushButton>
#include <algorithm>

#include "app/workbench.h"

namespace wt {

LayerSwitch::LayerSwitch(Workbench& bench, QWidget* parent) : QFrame(parent), bench_(bench) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setObjectName(QStringLiteral("layerSwitch"));
    setAccessibleName(QCoreApplication::translate("LayerSwitch", "Слой, показанный на плате"));
    // No button group: in one, Tab would stop at the checked button alone, as it does at radio
    // buttons. Each button is a stop of Tab, and the checks follow the workbench.
    for (int layer = 1; layer <= 2; ++layer) {
        auto* button =
            new QPushButton(QCoreApplication::translate("LayerSwitch", "Слой %1").arg(layer), this);
        button->setCheckable(true);
        // A stop of Tab whatever the style says of buttons.
        button->setFocusPolicy(Qt::StrongFocus);
        button->setGeometry(10 + (layer - 1) * 96, 6, 90, PanelHeight - 12);
        button->setObjectName(QStringLiteral("layer%1Button").arg(layer));
        button->setAccessibleDescription(
            QCoreApplication::translate("LayerSwitch",
                                        "Показать слой %1: его стоимость и стены, его трассы ярко, "
                                        "трассы другого слоя бледно; на плате — L")
                .arg(layer));
        buttons_[static_cast<size_t>(layer - 1)] = button;
        connect(button, &QPushButton::clicked, this, [this, layer] {
            bench_.SetShownLayer(layer);
            // A click on the layer shown leaves it checked.
            ShowChecks();
        });
    }
    setVisible(false);
    FollowBench();
}

QAbstractButton* LayerSwitch::Button(int layer) const {
    return buttons_.at(static_cast<size_t>(std::clamp(layer, 1, 2) - 1));
}

void LayerSwitch::PlaceUnder(const QRect& board) {
    setGeometry(board.left(), board.bottom() + 1, board.width(), PanelHeight);
}

void LayerSwitch::PutInTabOrder(QWidget* before, QWidget* after) {
    QWidget::setTabOrder(before, Button(1));
    QWidget::setTabOrder(Button(1), Button(2));
    QWidget::setTabOrder(Button(2), after);
}

void LayerSwitch::ShowChecks() {
    for (int layer = 1; layer <= 2; ++layer) {
        Button(layer)->setChecked(layer == bench_.ShownLayer());
    }
}

void LayerSwitch::FollowBench() {
    const auto follow = [this] {
        ShowChecks();
        const bool twoLayers = bench_.Board().Layers == 2;
        if (twoLayers == isHidden()) {
            setVisible(twoLayers);
            emit ShownOrHidden();
        }
    };
    follow();
    for (const auto changed :
         {&Workbench::BoardChanged, &Workbench::BoardReplaced, &Workbench::ShownLayerChanged}) {
        connect(&bench_, changed, this, follow);
    }
}

}  // namespace wt
