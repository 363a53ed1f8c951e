#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "core/board_model.h"
#include "routing_run/exercise.h"
#include "routing_run/run_observer.h"

namespace wt {

// The account of a routing run: one row for each connection, filled as the show goes (a
// connection gets its row when its show starts, and its figures when it ends), and a last line
// with how many were routed. The rows follow each connection's latest attempt shown, in the
// order of those attempts: a connection whose trace rip-up and reroute takes up is under way
// again from then on, and moves behind the others when it is routed again. At the end of the show
// that is the final routing, a row for each connection in its order, as the command line reports
// it. It only takes note of the show; it keeps the last run until the next one starts.
class RoutingProtocol : public QObject, public RunObserver {
    Q_OBJECT
public:
    enum class State { UnderWay, Routed, Failed, BrokenOff };
    struct Row {
        size_t record = 0;  // the index of the run's record of the connection's latest attempt
        int order = 0;      // 1 for the connection routed first
        int s = 0;          // the nodes, 0-based, the wave's first
        int t = 0;
        double length = 0;  // the straight-line length that ordered it
        State state = State::UnderWay;
        int steps = 0;
        int bends = 0;
        int reached = 0;
        // Routed: what its trace costs on the board routed, and its vias.
        int64_t cost = 0;
        int vias = 0;
        QString reason;  // failed: why
        // Routed: the crossings of its trace from node s's to node t's.
        std::vector<GridPoint> path;
    };
    // The columns of every run, ColumnCount of them; the status comes last, where its texts of
    // any length have room; with exercises, the answers after it. A run by a cost method, or of
    // a board with more than Lee's wave knows (two layers, costs, walls, penalties), has two more,
    // after the steps: each trace's cost and its vias. The columns go by these numbers; the
    // window and the copied table show them in the order ShownColumn gives.
    enum Column { Order, Pair, Length, Steps, Bends, Reached, Status, ColumnCount };
    static constexpr int Answers = ColumnCount;
    static constexpr int Cost = ColumnCount + 1;
    static constexpr int Vias = ColumnCount + 2;

    static QString Header(int column);
    // The rows shown so far.
    const std::vector<Row>& Rows() const { return rows_; }
    // The text of a cell, as the window and the copied table show it.
    QString Text(size_t row, int column) const;
    // "проложено k из n" for a run of n connections (k counting those shown routed now), after
    // "трассировка прервана, " when the run was broken off; "нет соединений" for a run of none;
    // empty before the first run.
    QString Summary() const;
    // The headers, the rows and the last line, tab-separated, a line each; with exercises, the
    // score after the last line.
    QString TabSeparated() const;

    // The columns the protocol has: the answers' with exercises, the cost and the vias where the
    // run had costs.
    int Columns() const {
        return (answers_ ? ColumnCount + 1 : ColumnCount) + (costsShown_ ? 2 : 0);
    }
    // Whether the run's rows have the cost and the vias.
    bool CostsShown() const { return costsShown_; }
    // The column shown at place k (0 to Columns() - 1), left to right.
    int ShownColumn(int k) const;
    // With exercises ("Проверь себя"): the answers of each connection, by its nodes, and of the
    // run, as they were given. The next run starts without them.
    void SetAnswers(std::map<std::pair<int, int>, AnswerCount> perConnection, AnswerCount total);
    // "Ответы: верно 17 из 21"; empty without exercises.
    QString AnswersLine() const;

signals:
    // After every change of the rows or the last line.
    void Changed();

public:
    void MethodChosen(RoutingMethod method) override { method_ = method; }
    void RunStarted(const BoardToRoute& board, const std::vector<RoutingRecord>& records) override;
    void ConnectionStarted(size_t record) override;
    void ConnectionEnded(size_t record) override;
    void TraceTakenUp(size_t record) override;
    void ShowSteppedBack(size_t record, bool underWay) override;
    void RunBrokenOff() override;
    void RunEnded() override { records_ = nullptr; }

private:
    // The rows as the records before `record` leave the connections, and the record itself while
    // under way: a connection's attempt under way, or a rip-up's trace taken up.
    void ShowUpTo(size_t record, bool underWay);
    bool started_ = false;
    bool brokenOff_ = false;
    // The method of the run about to start (Lee's wave unless told), and whether its rows have
    // the cost and the vias.
    RoutingMethod method_ = RoutingMethod::Lee;
    bool costsShown_ = false;
    // The records of the run under way; none once it ended.
    const std::vector<RoutingRecord>* records_ = nullptr;
    // For each route record, the row of its connection as that attempt ends; made when the run
    // starts.
    std::vector<Row> attempts_;
    // The run's connections, each counted once.
    size_t connections_ = 0;
    std::vector<Row> rows_;
    struct Answered {
        std::map<std::pair<int, int>, AnswerCount> perConnection;
        AnswerCount total;
    };
    std::optional<Answered> answers_;
};

// The length as the protocol writes it: two decimals, the decimal separator of the user's locale.
QString ProtocolLengthText(double length);

inline QString ProtocolTitle() {
    return QCoreApplication::translate("RoutingProtocol", "Протокол трассировки");
}

}  // namespace wt
