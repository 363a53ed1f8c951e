#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/routing_choice.h"

namespace wt {

// The names of the methods and orders: as the window shows them, and as the command line and
// the settings write them ("lee", "two-sided", "hadlock", "akers", "cost", "astar"; "shortest",
// "longest", "table", "reroute").
QString MethodText(RoutingMethod method);
QString OrderText(RoutingOrder order);
QString MethodKey(RoutingMethod method);
QString OrderKey(RoutingOrder order);
std::optional<RoutingMethod> MethodOfKey(const QString& key);
std::optional<RoutingOrder> OrderOfKey(const QString& key);

inline QString FewestBendsText() {
    return QCoreApplication::translate("RoutingChoice", "Меньше изгибов");
}

// The headings of the comparison of the methods, as the window shows them and --compare writes
// them. The last is the time: "Время" in the window, whose cells name the unit, or with the
// unit, "Время, мкс", where the cells are bare numbers.
QStringList ComparisonHeadings(bool timeWithUnit);

// What the window's title says of a choice: "Хэдлок, Сначала длинные" (", меньше изгибов" when
// asked for); empty for the defaults.
QString ChoiceTitle(const RoutingChoice& choice);

// Why a choice does not route a board (ChoiceApplies): the methods of one layer and unit costs
// take no board with a second layer, costs, blocked crossings or penalties.
QString NotApplicableText(const RoutingChoice& choice);
// What the comparison writes in place of the figures of such a choice.
inline QString NotApplicableMark() {
    return QCoreApplication::translate("RoutingChoice", "не применим");
}

inline constexpr RoutingMethod AllMethods[] = {RoutingMethod::Lee,      RoutingMethod::TwoSided,
                                               RoutingMethod::Hadlock,  RoutingMethod::Akers,
                                               RoutingMethod::CostWave, RoutingMethod::AStar};
inline constexpr RoutingOrder AllOrders[] = {RoutingOrder::ShortestFirst,
                                             RoutingOrder::LongestFirst, RoutingOrder::AsInTable,
                                             RoutingOrder::RipUpReroute};

}  // namespace wt
