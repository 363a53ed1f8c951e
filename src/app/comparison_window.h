#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "core/method_comparison.h"

class QTableWidget;

namespace wt {

class BoardMenu;
class Workbench;

inline QString CompareMethodsText() {
    return QCoreApplication::translate("ComparisonWindow", "Сравнить методы");
}
inline QString ComparisonTitle() {
    return QCoreApplication::translate("ComparisonWindow", "Сравнение методов");
}
// One row's cells as the window shows them.
QStringList ComparisonCells(const ComparisonRow& row);

// "Сравнение методов": every method with every order on the board in the main window, a row
// each, with what it routed, the length and bends of its traces, the crossings its waves reached
// and its time. Fewest bends as the window has it chosen. While open it follows the board and
// the choice of fewest bends.
class ComparisonWindow : public QWidget {
    Q_OBJECT
public:
    explicit ComparisonWindow(QWidget* parent = nullptr);

    // Fills the table and brings the window up.
    void Show(const std::vector<ComparisonRow>& rows);
    // Fills the table, leaving the window where it is.
    void Fill(const std::vector<ComparisonRow>& rows);
    QTableWidget* Table() const { return table_; }

private:
    QTableWidget* table_;
};

// The board menu's entry "Сравнить методы", greyed during a run.
// The window is `owner`'s, and follows the board of `bench` while it is open.
void InstallComparison(const Workbench& bench, BoardMenu& menu, QWidget& owner);

}  // namespace wt
