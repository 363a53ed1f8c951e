#pragma once

#include <QCoreApplication>
#include <QString>

#include "app/user_settings.h"
#include "core/routing_choice.h"

namespace wt {

class BoardMenu;
class Workbench;

inline QString MethodMenuTitle() {
    return QCoreApplication::translate("RoutingChoiceActions", "Метод");
}
inline QString OrderMenuTitle() {
    return QCoreApplication::translate("RoutingChoiceActions", "Порядок");
}

// The board menu's submenus "Метод" (the four methods, and the check "Меньше изгибов") and
// "Порядок" (the four orders). The choice is remembered between sessions and greyed out during
// a run; the window's title names it when it is not the defaults.
void InstallRoutingChoiceActions(Workbench& bench, BoardMenu& menu);

}  // namespace wt
