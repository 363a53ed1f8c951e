#pragma once

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "app/user_settings.h"
#include "routing_run/routing_protocol.h"
#include "toolkit/user_dialogs.h"

class QLabel;
class QTableView;

namespace wt {

class BoardMenu;
class Workbench;

// The routing protocol as a table for a view: the protocol's rows and columns, read as they
// stand. Refresh() after every change of the protocol.
class ProtocolModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ProtocolModel(const RoutingProtocol& protocol, QObject* parent = nullptr)
        : QAbstractTableModel(parent), protocol_(protocol) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    void Refresh();

private:
    const RoutingProtocol& protocol_;
};

// The window "Протокол трассировки": the main window's routing protocol as a table that fills as
// the run goes, with its last line under it. Choosing a routed connection's row highlights its
// trace on the board until the choice changes or the window is closed; Ctrl+C (or the table's
// context menu) copies the whole table as tab-separated text. Whether it is open is remembered
// between sessions. Closed, it takes no part in a run: the table is brought up to date when it
// is shown.
class ProtocolWindow : public QWidget {
    Q_OBJECT
public:
    // A window of `owner`'s, placed beside it, showing `protocol`.
    ProtocolWindow(const RoutingProtocol& protocol, UserDialogs& dialogs, QWidget& owner);

    // Shows the window and brings it to the front, and remembers that it is open.
    void Open();
    // The table as it is shown, for tests.
    QTableView* Table() const { return table_; }
    QString SummaryText() const;
    // Copies the whole table to the clipboard.
    void CopyTable() const;

signals:
    // The trace to highlight on the board (its crossings from one end to the other), or none.
    void TraceHighlighted(const std::vector<GridPoint>* path);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Ctrl+C in the table copies the whole table, not the one cell the table would copy.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ProtocolChanged();
    void SelectionChanged();
    // Chooses the row of the record, and highlights its trace while the row shows it routed.
    void Highlight(const std::optional<size_t>& record);

    const RoutingProtocol& protocol_;
    UserDialogs& dialogs_;
    QWidget& owner_;
    ProtocolModel* model_;
    QTableView* table_;
    QLabel* summary_;
    // The record of the row chosen, and the record whose trace is highlighted.
    std::optional<size_t> chosen_;
    std::optional<size_t> highlighted_;
    bool placed_ = false;
    // The protocol changed while the window was closed.
    bool stale_ = true;
};

inline QString ProtocolEntryText() {
    return QCoreApplication::translate("ProtocolWindow", "Протокол трассировки");
}

// The board menu's entry "Протокол трассировки" (Ctrl+L), live during a run too, and the window
// it opens, which it returns.
ProtocolWindow* InstallProtocolActions(Workbench& bench, BoardMenu& menu, QWidget& owner);
// Opens the protocol as the main window comes up when it was open at the end of the last session.
void ShowProtocolIfItWasOpen(ProtocolWindow& view);

}  // namespace wt
