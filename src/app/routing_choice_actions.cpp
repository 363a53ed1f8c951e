/*
 * Builds two submenus that edit the workbench's one RoutingChoice. The stored choice goes into the
 * workbench first, and the entries then take their check marks from it. From there a click copies
 * the current choice, changes a single field, sets the copy back and stores it, so method, order
 * and the bends check vary independently.
 */
#include "app/routing_choice_actions.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "app/board_menu.h"
#include "app/user_settings.h"
#include "app/workbench.h"
#include "routing_run/routing_choice_texts.h"
#include "toolkit/user_dialogs.h"

namespace wt {

void InstallRoutingChoiceActions(Workbench& bench, BoardMenu& menu) {
    bench.SetChoice(StoredRoutingChoice());
    // Returns a callable and changes nothing until that is called. It captures the workbench by
    // reference, so the workbench has to outlive the entries.
    const auto choose = [&bench](auto change) {
        return bench.Dialogs().Guarded([&bench, change] {
            RoutingChoice choice = bench.Choice();
            change(choice);
            bench.SetChoice(choice);
            StoreRoutingChoice(choice);
        });
    };

    menu.AddSeparator();
    QMenu* methods = menu.AddSubmenu(MethodMenuTitle());
    menu.GreyDuringRun(methods->menuAction());
    auto* methodGroup = new QActionGroup(methods);
    for (const RoutingMethod method : AllMethods) {
        QAction* action = methods->addAction(MethodText(method));
        action->setCheckable(true);
        action->setChecked(bench.Choice().method == method);
        // A QActionGroup is exclusive by default, so checking one method unchecks the one before.
        methodGroup->addAction(action);
        const auto set = choose([method](RoutingChoice& choice) { choice.method = method; });
        QObject::connect(action, &QAction::triggered, methods, [set] { set(); });
    }
    methods->addSeparator();
    QAction* fewestBends = methods->addAction(FewestBendsText());
    fewestBends->setCheckable(true);
    fewestBends->setChecked(bench.Choice().fewestBends);
    // Connected after setChecked, so restoring the check does not store the choice again.
    QObject::connect(fewestBends, &QAction::toggled, methods, [choose](bool on) {
        choose([on](RoutingChoice& choice) { choice.fewestBends = on; })();
    });

    QMenu* orders = menu.AddSubmenu(OrderMenuTitle());
    menu.GreyDuringRun(orders->menuAction());
    auto* orderGroup = new QActionGroup(orders);
    for (const RoutingOrder order : AllOrders) {
        QAction* action = orders->addAction(OrderText(order));
        action->setCheckable(true);
        action->setChecked(bench.Choice().order == order);
        orderGroup->addAction(action);
        const auto set = choose([order](RoutingChoice& choice) { choice.order = order; });
        QObject::connect(action, &QAction::triggered, orders, [set] { set(); });
    }
}

}  // namespace wt
