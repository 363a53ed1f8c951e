/*
 * Shows the routing protocol as a table with a summary under it and turns the chosen row into a
 * highlighted trace. The model keeps no rows of its own but reads the protocol on demand, so a
 * change there reaches the table through a model reset. ProtocolChanged does that for a visible
 * window; for a hidden one it only sets a stale mark, which showEvent acts on. Selections and
 * refreshes both end in Highlight, which signals only when the highlighted record changes.
 */
#include "app/protocol_window.h"

#include "app/workbench.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include "app/board_menu.h"
#include "app/shortcut_keys.h"
#include "app/user_settings.h"
#include "board_view/board_view.h"
#include "routing_run/wave_view.h"
#include "toolkit/user_dialogs.h"
#include "toolkit/window_placement.h"

namespace wt {

namespace {

QString CopyText() {
    return QCoreApplication::translate("ProtocolWindow", "Копировать таблицу");
}

}  // namespace

// A valid parent is a cell, and cells of a flat table have no children; only the root has rows.
int ProtocolModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(protocol_.Rows().size());
}

int ProtocolModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : protocol_.Columns();
}

QVariant ProtocolModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    // The view counts shown columns; ShownColumn turns that position into the protocol's own
    // column, which the lookups below need.
    const int column = protocol_.ShownColumn(index.column());
    if (role == Qt::DisplayRole) {
        return protocol_.Text(static_cast<size_t>(index.row()), column);
    }
    if (role == Qt::TextAlignmentRole) {
        const bool words = column == RoutingProtocol::Status || column == RoutingProtocol::Pair;
        return QVariant::fromValue(Qt::AlignVCenter | (words ? Qt::AlignLeft : Qt::AlignRight));
    }
    return {};
}

QVariant ProtocolModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) {
        return {};
    }
    return RoutingProtocol::Header(protocol_.ShownColumn(section));
}

// The empty reset is enough because no rows are cached here. It also drops the table's selection,
// which ProtocolChanged then restores.
void ProtocolModel::Refresh() {
    beginResetModel();
    endResetModel();
}

ProtocolWindow::ProtocolWindow(const RoutingProtocol& protocol, UserDialogs& dialogs,
                               QWidget& owner)
    : QWidget(&owner, Qt::Window),
      protocol_(protocol),
      dialogs_(dialogs),
      owner_(owner),
      model_(new ProtocolModel(protocol, this)) {
    setWindowTitle(ProtocolTitle());
    table_ = new QTableView(this);
    table_->setModel(model_);
    table_->setObjectName(QStringLiteral("protocolTable"));
    table_->setAccessibleName(
        QCoreApplication::translate("ProtocolWindow", "Протокол трассировки"));
    table_->setAccessibleDescription(QCoreApplication::translate(
        "ProtocolWindow",
        "По строке на соединение: узлы, длина, изгибы, состояние; выбранная "
        "строка подсвечивает трассу на плате"));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setVisible(false);
    // A line a row, every column as wide as its texts.
    table_->setWordWrap(false);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);
    summary_ = new QLabel(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(summary_);
    resize(760, 300);

    auto* copy = new QAction(CopyText(), this);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WindowShortcut);
    connect(copy, &QAction::triggered, this,
            [this] { dialogs_.RunGuarded([this] { CopyTable(); }); });
    // Added twice: to the window for the shortcut, and to the table because ActionsContextMenu
    // builds its menu from the table's own actions.
    addAction(copy);
    table_->addAction(copy);
    table_->installEventFilter(this);

    // Must follow setModel, which gives the table a new selection model.
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { dialogs_.RunGuarded([this] { SelectionChanged(); }); });
    connect(&protocol, &RoutingProtocol::Changed, this, [this] { ProtocolChanged(); });
}

QString ProtocolWindow::SummaryText() const {
    return summary_->text();
}

void ProtocolWindow::CopyTable() const {
    QApplication::clipboard()->setText(protocol_.TabSeparated());
}

void ProtocolWindow::ProtocolChanged() {
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    stale_ = false;
    // The row chosen stays chosen while the table fills, as long as its connection's attempt is
    // shown; its trace stays highlighted as long as it stands.
    const std::optional<size_t> chosen = chosen_;
    model_->Refresh();
    const QString answers = protocol_.AnswersLine();
    summary_->setText(answers.isEmpty() ? protocol_.Summary()
                                        : protocol_.Summary() + QLatin1Char('\n') + answers);
    const std::vector<RoutingProtocol::Row>& rows = protocol_.Rows();
    // Matched by record, since a row's number may change between refreshes: if record 7 was chosen
    // in row 2 and now stands in row 4, row 4 is selected.
    for (size_t row = 0; chosen && row < rows.size(); ++row) {
        if (rows[row].record == *chosen) {
            table_->selectRow(static_cast<int>(row));
            Highlight(chosen);
            return;
        }
    }
    // Reached when nothing was chosen or the chosen record no longer has a row.
    Highlight(std::nullopt);
}

void ProtocolWindow::SelectionChanged() {
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    const std::vector<RoutingProtocol::Row>& all = protocol_.Rows();
    // The selected number dates from the last reset, and the protocol may hold fewer rows by now,
    // so it is checked before it indexes.
    if (rows.isEmpty() || rows.front().row() >= static_cast<int>(all.size())) {
        Highlight(std::nullopt);
        return;
    }
    Highlight(all[static_cast<size_t>(rows.front().row())].record);
}

// The record is remembered even when it has no trace to show, so a later refresh can highlight it
// once it is routed. The path emitted is a pointer to the protocol's row, not a copy, and null
// clears the highlight.
void ProtocolWindow::Highlight(const std::optional<size_t>& record) {
    chosen_ = record;
    // Only a routed row's trace, which is on the board.
    const std::vector<GridPoint>* path = nullptr;
    for (const RoutingProtocol::Row& row : protocol_.Rows()) {
        if (record && row.record == *record && row.state == RoutingProtocol::State::Routed &&
            row.path.size() >= 2) {
            path = &row.path;
        }
    }
    const std::optional<size_t> shown = path != nullptr ? record : std::nullopt;
    // Refreshing with record 3 still highlighted ends here; if its row is no longer routed,
    // `shown` is empty, differs from 3, and null is emitted.
    if (shown == highlighted_) {
        return;
    }
    highlighted_ = shown;
    emit TraceHighlighted(path);
}

void ProtocolWindow::Open() {
    // Tried at the first opening only; later ones leave the window where it was.
    if (!placed_) {
        placed_ = true;
        // Beside the main window where the screen allows; otherwise where the window system puts
        // it.
        if (const QScreen* screen = owner_.screen(); screen != nullptr && owner_.isVisible()) {
            // The frame is not there before the first show, so margins stand in for it: 760 x 300
            // is placed as 768 x 334.
            const QSize outer = size().grownBy(QMargins(4, 30, 4, 4));
            if (const std::optional<QPoint> at =
                    PlaceClearOf(outer, owner_.frameGeometry(), screen->availableGeometry())) {
                move(*at);
            }
        }
    }
    show();
    raise();
    activateWindow();
    StoreProtocolOpen(true);
}

// Accepting ShortcutOverride makes Qt deliver the key as a KeyPress instead of firing the copy
// action. The copy is made on that KeyPress, before the table's own handling would copy just the
// current cell.
bool ProtocolWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        if (event->type() == QEvent::KeyPress) {
            dialogs_.RunGuarded([this] { CopyTable(); });
        }
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ProtocolWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The widget already counts as visible here, so ProtocolChanged refills it rather than marking
    // it stale again.
    if (stale_) {
        ProtocolChanged();
    }
}

void ProtocolWindow::closeEvent(QCloseEvent* event) {
    StoreProtocolOpen(false);
    table_->clearSelection();
    // Also covers a selection that was already empty, where clearSelection signals nothing. With
    // the choice forgotten, reopening selects no row.
    Highlight(std::nullopt);
    QWidget::closeEvent(event);
}

// The window returned belongs to `owner` as its Qt parent, so the caller must not delete it while
// the menu entry can still open it.
ProtocolWindow* InstallProtocolActions(Workbench& bench, BoardMenu& menu, QWidget& owner) {
    auto* view = new ProtocolWindow(bench.Protocol, bench.Dialogs(), owner);
    menu.AddSeparator();
    menu.AddAction(ProtocolEntryText(), KeySequence(ProtocolKeys), BoardMenu::DuringRun::Enabled,
                   [view] { view->Open(); });
    return view;
}

void ShowProtocolIfItWasOpen(ProtocolWindow& view) {
    // An open window is left alone, as Open would raise and activate it again.
    if (!view.isVisible() && StoredProtocolOpen()) {
        view.Open();
    }
}

}  // namespace wt
