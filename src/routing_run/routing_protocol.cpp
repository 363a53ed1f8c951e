/*
 * Keeps the table of a run's connections and gives it out as cell texts, a summary and
 * tab-separated text. RunStarted works out a finished row for each route record in attempts_. As
 * the show moves, ShowUpTo rebuilds rows_ from copies of those rows, so stepping back takes the
 * same path as going forward. records_ points at the caller's vector, which must stay alive until
 * RunEnded drops the pointer; the rows remain after that.
 */
#include "routing_run/routing_protocol.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <algorithm>

#include "core/record_figures.h"
#include "core/record_measures.h"
#include "routing_run/routing_run.h"
#include "routing_run/run_player.h"

namespace wt {

// Uses the default locale: 2.5 becomes "2,50" where the decimal separator is a comma.
QString ProtocolLengthText(double length) {
    return QLocale().toString(length, 'f', 2);
}

// Takes an int because Answers, Cost and Vias are constants past the end of the Column enum (7, 8
// and 9). Any other number gives an empty heading.
QString RoutingProtocol::Header(int column) {
    switch (column) {
        case Order:
            return QStringLiteral("№");
        case Pair:
            return QCoreApplication::translate("RoutingProtocol", "Соединение");
        case Length:
            return QCoreApplication::translate("RoutingProtocol", "Расстояние");
        case Status:
            return QCoreApplication::translate("RoutingProtocol", "Состояние");
        case Steps:
            return QCoreApplication::translate("RoutingProtocol", "Длина");
        case Bends:
            return QCoreApplication::translate("RoutingProtocol", "Изгибы");
        case Reached:
            return QCoreApplication::translate("RoutingProtocol", "Охват волны");
        case Answers:
            return QCoreApplication::translate("RoutingProtocol", "Ответы");
        case Cost:
            return QCoreApplication::translate("RoutingProtocol", "Стоимость");
        case Vias:
            return QCoreApplication::translate("RoutingProtocol", "Переходы");
        default:
            return {};
    }
}

// With costs, places 0 to 3 keep their columns, 4 is Cost, 5 is Vias, and the rest move right by
// two: place 6 shows Bends (4), place 8 Status (6) and place 9 Answers (7). Without costs, place
// and column number are the same.
int RoutingProtocol::ShownColumn(int k) const {
    if (!costsShown_) {
        return k;
    }
    // The cost and the vias after the steps.
    if (k <= Steps) {
        return k;
    }
    if (k == Steps + 1) {
        return Cost;
    }
    if (k == Steps + 2) {
        return Vias;
    }
    return k - 2;
}

QString RoutingProtocol::Text(size_t row, int column) const {
    if (row >= rows_.size()) {
        return {};
    }
    const Row& r = rows_[row];
    // A row is copied from a finished attempt, so its figures are filled in even while it is under
    // way. The state checks below keep a result from showing before the show reaches it. The
    // wave's reach has a meaning for a failed connection too; steps, bends, cost and vias need a
    // trace.
    const bool ended = r.state == State::Routed || r.state == State::Failed;
    switch (column) {
        case Order:
            return QString::number(r.order);
        case Pair:
            // Nodes are 0-based inside and 1-based in the text: s = 0 and t = 4 give "1 — 5".
            return QString::number(r.s + 1) + QStringLiteral(" — ") + QString::number(r.t + 1);
        case Length:
            return ProtocolLengthText(r.length);
        case Status:
            switch (r.state) {
                case State::UnderWay:
                    return QCoreApplication::translate("RoutingProtocol", "прокладывается");
                case State::Routed:
                    return QCoreApplication::translate("RoutingProtocol", "проложено");
                case State::Failed:
                    return QCoreApplication::translate("RoutingProtocol", "не соединяются: ") +
                           r.reason;
                case State::BrokenOff:
                    return QCoreApplication::translate("RoutingProtocol", "прервано");
            }
            return {};
        case Steps:
            return r.state == State::Routed ? QString::number(r.steps) : QString();
        case Bends:
            return r.state == State::Routed ? QString::number(r.bends) : QString();
        case Reached:
            return ended ? QString::number(r.reached) : QString();
        case Cost:
            return r.state == State::Routed ? QString::number(r.cost) : QString();
        case Vias:
            return r.state == State::Routed ? QString::number(r.vias) : QString();
        case Answers: {
            if (!answers_) {
                return {};
            }
            // The key is the pair in the row's own order, wave's node first; answers stored under
            // the reversed pair are not found. A connection with no questions asked has an empty
            // cell rather than a zero count.
            const auto count = answers_->perConnection.find({r.s, r.t});
            return count != answers_->perConnection.end() && count->second.asked > 0
                       ? AnswerCountText(count->second)
                       : QString();
        }
        default:
            return {};
    }
}

QString RoutingProtocol::Summary() const {
    if (!started_) {
        return {};
    }
    if (connections_ == 0) {
        return QCoreApplication::translate("RoutingProtocol", "нет соединений");
    }
    // Counts the rows shown now, while connections_ covers the whole run: with 3 routed so far out
    // of 8 the line reads "проложено 3 из 8".
    const auto routed = std::count_if(rows_.begin(), rows_.end(),
                                      [](const Row& r) { return r.state == State::Routed; });
    const QString routedLine =
        QCoreApplication::translate("RoutingProtocol", "проложено ") + QString::number(routed) +
        QCoreApplication::translate("RoutingProtocol", " из ") + QString::number(connections_);
    return brokenOff_ ? QCoreApplication::translate("RoutingProtocol", "трассировка прервана, ") +
                            routedLine
                      : routedLine;
}

QString RoutingProtocol::TabSeparated() const {
    QStringList lines;
    QStringList cells;
    // Headings and cells both go through ShownColumn over the same range, which keeps them lined
    // up.
    for (int k = 0; k < Columns(); ++k) {
        cells << Header(ShownColumn(k));
    }
    lines << cells.join(QLatin1Char('\t'));
    for (size_t row = 0; row < rows_.size(); ++row) {
        cells.clear();
        for (int k = 0; k < Columns(); ++k) {
            cells << Text(row, ShownColumn(k));
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    if (!Summary().isEmpty()) {
        lines << Summary();
    }
    if (answers_) {
        lines << AnswersLine();
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void RoutingProtocol::RunStarted(const BoardToRoute& board,
                                 const std::vector<RoutingRecord>& records) {
    started_ = true;
    brokenOff_ = false;
    records_ = &records;
    answers_.reset();
    // One slot for each record, so a record's index finds its row directly. Slots of records that
    // are not routes keep a default row.
    attempts_.assign(records.size(), Row{});
    rows_.clear();
    const LayeredBoard layered = LayeredBoardOf(board);
    // Reads method_ before it is reset below, so MethodChosen has to be called ahead of
    // RunStarted.
    costsShown_ = !IsUnitCostMethod(method_) || !layered.IsPlain();
    // The next run is told its own method.
    method_ = RoutingMethod::Lee;
    // An index outside 0 to MaxNodes - 1 gives a default point instead of reading past the array.
    const auto node = [&board](int index) {
        return index >= 0 && index < MaxNodes ? board.nodes[static_cast<size_t>(index)]
                                              : GridPoint{};
    };
    for (size_t k = 0; k < records.size(); ++k) {
        const RoutingRecord& record = records[k];
        if (record.kind != RoutingRecord::Kind::Route) {
            continue;
        }
        const ConnectionOutcome outcome = OutcomeOf(record);
        Row& row = attempts_[k];
        row.record = k;
        row.s = record.pair.first;
        row.t = record.pair.second;
        row.length = StraightLength(node(row.s), node(row.t));
        row.state = record.Routed() ? State::Routed : State::Failed;
        // Counts the steps of the trace, via steps among them.
        row.steps = static_cast<int>(record.steps.size());
        row.bends = outcome.bends;
        row.reached = outcome.reached;
        row.reason = FailureReasonText(record);
        if (record.Routed()) {
            row.path = outcome.path;
            row.cost = TraceCost(layered, record).value_or(0);
            // The qualifier is needed: inside the class, Vias is the column constant and hides the
            // function.
            row.vias = wt::Vias(record);
        }
    }
    // Taken over all records at once, so the total is known before any row is shown.
    connections_ = ConnectionsAfter(records, records.size()).size();
    emit Changed();
}

// ConnectionStarted(3) and ConnectionEnded(3) both take in records 0 to 3; the difference is that
// the first marks the row of record 3 as under way.
void RoutingProtocol::ShowUpTo(size_t record, bool underWay) {
    if (records_ == nullptr) {
        return;  // no run under way
    }
    rows_.clear();
    // The record under way counts as shown: a connection's attempt then is its latest, and a
    // rip-up has taken its trace up.
    for (const ConnectionState& connection :
         ConnectionsAfter(*records_, underWay ? record + 1 : record)) {
        // A copy, since stepping back and forth needs the finished attempt again.
        Row row = attempts_[connection.record];
        // Under way: the attempt shown, or a connection whose trace was taken up, to be routed
        // again.
        if (connection.takenUp || (underWay && connection.record == record)) {
            row.state = State::UnderWay;
            // No trace is shown standing for this connection, so its row must not offer one.
            row.path.clear();
        }
        rows_.push_back(std::move(row));
    }
    // The number is the place in the list as shown, so it changes when a rerouted connection moves
    // behind the others.
    for (size_t k = 0; k < rows_.size(); ++k) {
        rows_[k].order = static_cast<int>(k) + 1;
    }
    emit Changed();
}

void RoutingProtocol::ConnectionStarted(size_t record) {
    ShowUpTo(record, true);
}

void RoutingProtocol::ConnectionEnded(size_t record) {
    ShowUpTo(record + 1, false);
}

void RoutingProtocol::TraceTakenUp(size_t record) {
    ShowUpTo(record, true);
}

void RoutingProtocol::ShowSteppedBack(size_t record, bool underWay) {
    ShowUpTo(record, underWay);
}

void RoutingProtocol::RunBrokenOff() {
    brokenOff_ = true;
    // Rows already routed or failed keep their state; only the connection cut short changes.
    for (Row& row : rows_) {
        if (row.state == State::UnderWay) {
            row.state = State::BrokenOff;
        }
    }
    Changed();
}

// Has to come after RunStarted, which drops the answers. From here Columns() counts one more
// column.
void RoutingProtocol::SetAnswers(std::map<std::pair<int, int>, AnswerCount> perConnection,
                                 AnswerCount total) {
    answers_ = Answered{std::move(perConnection), total};
    emit Changed();
}

QString RoutingProtocol::AnswersLine() const {
    return answers_ ? AnswerScoreText(answers_->total) : QString();
}

}  // namespace wt
