/*
 * Gives the routing methods and orders two kinds of strings: display names, translated anew at
 * each call, and fixed keys that bypass translation. The reverse lookups hold no table of their
 * own; they walk AllMethods and AllOrders and compare with what the forward functions return, so a
 * key is spelled in one place. The window title and the refusal text are put together from the
 * same display names, which keeps the wording alike wherever a method is named.
 */
#include "routing_run/routing_choice_texts.h"

#include <QCoreApplication>

namespace wt {

QString MethodText(RoutingMethod method) {
    switch (method) {
        case RoutingMethod::Lee:
            return QCoreApplication::translate("RoutingChoice", "Волна Ли");
        case RoutingMethod::TwoSided:
            return QCoreApplication::translate("RoutingChoice", "Встречная волна");
        case RoutingMethod::Hadlock:
            return QCoreApplication::translate("RoutingChoice", "Хэдлок");
        case RoutingMethod::Akers:
            return QCoreApplication::translate("RoutingChoice", "Кодирование Акерса");
        case RoutingMethod::CostWave:
            return QCoreApplication::translate("RoutingChoice", "Волна со стоимостью");
        case RoutingMethod::AStar:
            return QCoreApplication::translate("RoutingChoice", "A*");
    }
    // Reached only by a value outside the enumerators above. With no default case, a compiler that
    // warns about unhandled enumerators can point here when a method is added.
    return {};
}

QString OrderText(RoutingOrder order) {
    switch (order) {
        case RoutingOrder::ShortestFirst:
            return QCoreApplication::translate("RoutingChoice", "Сначала короткие");
        case RoutingOrder::LongestFirst:
            return QCoreApplication::translate("RoutingChoice", "Сначала длинные");
        case RoutingOrder::AsInTable:
            return QCoreApplication::translate("RoutingChoice", "По таблице");
        case RoutingOrder::RipUpReroute:
            return QCoreApplication::translate("RoutingChoice", "Перекладка");
    }
    return {};
}

// Keys are read back by MethodOfKey, so a changed spelling no longer matches what was written
// earlier, and two methods must not share one.
QString MethodKey(RoutingMethod method) {
    switch (method) {
        case RoutingMethod::Lee:
            return QStringLiteral("lee");
        case RoutingMethod::TwoSided:
            return QStringLiteral("two-sided");
        case RoutingMethod::Hadlock:
            return QStringLiteral("hadlock");
        case RoutingMethod::Akers:
            return QStringLiteral("akers");
        case RoutingMethod::CostWave:
            return QStringLiteral("cost");
        case RoutingMethod::AStar:
            return QStringLiteral("astar");
    }
    return {};
}

QString OrderKey(RoutingOrder order) {
    switch (order) {
        case RoutingOrder::ShortestFirst:
            return QStringLiteral("shortest");
        case RoutingOrder::LongestFirst:
            return QStringLiteral("longest");
        case RoutingOrder::AsInTable:
            return QStringLiteral("table");
        case RoutingOrder::RipUpReroute:
            return QStringLiteral("reroute");
    }
    return {};
}

// "cost" is compared with four other keys before it matches CostWave. The comparison is
// case-sensitive, so "Lee" gives nullopt, as does an empty key. A method left out of AllMethods
// would have a key but never be found by it.
std::optional<RoutingMethod> MethodOfKey(const QString& key) {
    for (const RoutingMethod method : AllMethods) {
        if (MethodKey(method) == key) {
            return method;
        }
    }
    return std::nullopt;
}

std::optional<RoutingOrder> OrderOfKey(const QString& key) {
    for (const RoutingOrder order : AllOrders) {
        if (OrderKey(order) == key) {
            return order;
        }
    }
    return std::nullopt;
}

QString NotApplicableText(const RoutingChoice& choice) {
    // The bends are named only for a unit-cost method: Lee with fewestBends gives "Волна Ли,
    // меньше изгибов".
    const QString method =
        choice.fewestBends && IsUnitCostMethod(choice.method)
            ? MethodText(choice.method) + QStringLiteral(", ") + FewestBendsText().toLower()
            : MethodText(choice.method);
    // The name is put in after the translation, so a translated text has to keep %1.
    return QCoreApplication::translate("RoutingChoice",
                                       "Метод «%1» прокладывает только доску в один слой, где "
                                       "каждый узел сетки стоит 1 и нет штрафов. Выберите "
                                       "«Волна со стоимостью» или «A*».")
        .arg(method);
}

QString ChoiceTitle(const RoutingChoice& choice) {
    if (choice.IsDefault()) {
        return {};
    }
    QString title = MethodText(choice.method) + QStringLiteral(", ") + OrderText(choice.order);
    // Here the bends are added whatever the method is, in lower case because they continue the
    // line.
    if (choice.fewestBends) {
        title += QStringLiteral(", ") + FewestBendsText().toLower();
    }
    return title;
}

// The headings go by position, so the cells under them must follow this order; the flag changes
// only the seventh.
QStringList ComparisonHeadings(bool timeWithUnit) {
    return {QCoreApplication::translate("MethodComparison", "Метод"),
            QCoreApplication::translate("MethodComparison", "Порядок"),
            QCoreApplication::translate("MethodComparison", "Проложено"),
            QCoreApplication::translate("MethodComparison", "Длина"),
            QCoreApplication::translate("MethodComparison", "Изгибы"),
            QCoreApplication::translate("MethodComparison", "Охват волны"),
            timeWithUnit ? QCoreApplication::translate("MethodComparison", "Время, мкс")
                         : QCoreApplication::translate("MethodComparison", "Время")};
}

}  // namespace wt
