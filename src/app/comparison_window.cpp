/*
 * Shows the routing methods side by side in a table window and keeps it in step with the board.
 * InstallComparison makes one window, hidden until its menu entry is used; the entry computes the
 * rows and passes them to Show, which fills, sizes and places the window. Later changes of the
 * board go straight to Fill, so an open window keeps its place and size.
 */
#include "app/comparison_window.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/board_menu.h"
#include "app/workbench.h"
#include "core/board_routing.h"
#include "routing_run/routing_choice_texts.h"
#include "toolkit/window_placement.h"

namespace wt {

QStringList ComparisonCells(const ComparisonRow& row) {
    // The row still has all seven cells, the last four empty, so that refilling the table replaces
    // figures left there by an earlier comparison.
    if (!row.applicable) {
        // A method that does not route this board: named, with no figures.
        return {MethodText(row.choice.method),
                OrderText(row.choice.order),
                NotApplicableMark(),
                QString(),
                QString(),
                QString(),
                QString()};
    }
    // Times under 100 microseconds keep one decimal, longer ones none: 12.34 is shown as 12.3 and
    // 250.6 as 251.
    return {MethodText(row.choice.method),
            OrderText(row.choice.order),
            QCoreApplication::translate("ComparisonWindow", "%1 из %2")
                .arg(row.summary.routed)
                .arg(row.summary.connections),
            QString::number(row.summary.totalLength),
            QString::number(row.summary.totalBends),
            QString::number(row.summary.reached),
            QCoreApplication::translate("ComparisonWindow", "%1 мкс")
                .arg(row.microseconds, 0, 'f', row.microseconds < 100 ? 1 : 0)};
}

ComparisonWindow::ComparisonWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(ComparisonTitle());
    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("comparisonTable"));
    table_->setAccessibleName(QCoreApplication::translate("ComparisonWindow", "Сравнение методов"));
    table_->setAccessibleDescription(QCoreApplication::translate(
        "ComparisonWindow",
        "По строке на метод: сколько соединений проложено, длина, изгибы и "
        "пройденные волной клетки"));
    // The column count comes from the headings, so they must stay as many as the cells
    // ComparisonCells returns, and in the same order.
    table_->setColumnCount(static_cast<int>(ComparisonHeadings(false).size()));
    table_->setHorizontalHeaderLabels(ComparisonHeadings(false));
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
}

void ComparisonWindow::Show(const std::vector<ComparisonRow>& rows) {
    // Filling comes first because the size below is taken from the row heights and column widths
    // that the new contents give.
    Fill(rows);
    const int width = table_->verticalHeader()->width() + table_->horizontalHeader()->length() +
                      table_->frameWidth() * 2 + 24;
    const int height = table_->horizontalHeader()->height() + table_->verticalHeader()->length() +
                       table_->frameWidth() * 2 + 24;
    resize(width, height);
    // Only a hidden window is placed; one already open stays where the user moved it and is just
    // resized and raised.
    if (!isVisible()) {
        // Beside the main window where the screen allows; otherwise over it, wholly on its
        // screen.
        const QWidget* owner = parentWidget();
        const QScreen* screen = owner != nullptr ? owner->screen() : this->screen();
        if (screen != nullptr) {
            const QRect available = screen->availableGeometry();
            // The frame's real size is not known before the window is first shown, so an allowance
            // stands in for it: contents of 400 by 300 count as 408 by 334.
            const QSize outer = size().grownBy(QMargins(4, 30, 4, 4));
            // Without a visible owner the area to avoid shrinks to one pixel at the screen's
            // centre, so the fallback below centres the window there.
            const QRect keepClear = owner != nullptr && owner->isVisible()
                                        ? owner->frameGeometry()
                                        : QRect(available.center(), QSize(1, 1));
            // PlaceClearOf may find no room; the window is then centred over the area to avoid and
            // brought within the screen.
            move(PlaceClearOf(outer, keepClear, available)
                     .value_or(WithinScreen(
                         keepClear.center() - QPoint(outer.width() / 2, outer.height() / 2), outer,
                         available)));
        }
    }
    show();
    raise();
    activateWindow();
}

void ComparisonWindow::Fill(const std::vector<ComparisonRow>& rows) {
    // Sets the exact number of rows, dropping any left over from a longer list. The table owns its
    // items, and setItem deletes the one it replaces.
    table_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const QStringList cells = ComparisonCells(rows[static_cast<size_t>(r)]);
        for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // The first two columns hold names; from the third on they are figures, aligned right
            // so that their digits line up.
            if (c >= 2) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            table_->setItem(r, c, item);
        }
    }
    table_->resizeColumnsToContents();
}

namespace {

std::vector<ComparisonRow> CompareOnBoard(const Workbench& bench) {
    // The board as a run takes it, its layers, walls and costs included. Every method listed;
    // those that do not route this board, as not applicable.
    return CompareMethods(BoardToRouteOf(bench.Board()), bench.Choice().fewestBends);
}

}  // namespace

void InstallComparison(const Workbench& bench, BoardMenu& menu, QWidget& owner) {
    // The owner deletes the window. Both lambdas hold the bench by reference, so it must outlive
    // any use of the menu entry and any signal.
    auto* window = new ComparisonWindow(&owner);
    menu.AddAction(CompareMethodsText(), QKeySequence(), BoardMenu::DuringRun::Disabled,
                   [&bench, window] { window->Show(CompareOnBoard(bench)); });
    // Open, it follows the board; closed, it is computed when opened.
    QObject::connect(&bench, &Workbench::BoardChanged, window, [&bench, window] {
        if (window->isVisible()) {
            window->Fill(CompareOnBoard(bench));
        }
    });
}

}  // namespace wt
