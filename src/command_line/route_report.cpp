/*
 * Turns the outcomes of a routing run into UTF-8 reports: lines of Russian text for a reader, or a
 * one-line JSON document for a program. Both walk the connections in the given order and add 1 to
 * the stored node indices. The text side builds a QString per connection, with Counted picking the
 * word form, and then encodes it; the JSON side appends bytes directly and passes file, folder and
 * error texts through JsonString.
 */
#include "command_line/route_report.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include "core/record_figures.h"

namespace wt {

namespace {

QByteArray Point(GridPoint p) {
    return '[' + QByteArray::number(p.x) + ", " + QByteArray::number(p.y) + ']';
}

// A JSON string, quoted and escaped by Qt's JSON writer.
QByteArray JsonString(const QString& text) {
    // QJsonDocument holds an array or an object, not a bare string, so the text goes in as the
    // only element and the brackets are cut off: for the letter a the writer gives ["a"], 5 bytes,
    // and mid(1, 3) leaves "a".
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

}  // namespace

namespace {

// The count with its word in the Russian plural form: one (1, 21...), few (2 to 4, 22...), many.
QString Counted(int count, const char* one, const char* few, const char* many) {
    // The last two digits are tested first because 11 to 14 take the many form whatever their last
    // digit: 12 gives many, 22 gives few, 111 gives many and 121 gives one.
    const int lastTwo = count % 100;
    const int last = count % 10;
    const char* word = many;
    if (lastTwo < 11 || lastTwo > 14) {
        if (last == 1) {
            word = one;
        } else if (last >= 2 && last <= 4) {
            word = few;
        }
    }
    // The chosen Russian form is itself the lookup key; passing count makes Qt put the number in
    // place of %n, with or without a translation.
    return QCoreApplication::translate("RouteReport", word, nullptr, count);
}

}  // namespace

QString StepsText(int steps) {
    return Counted(steps, QT_TRANSLATE_N_NOOP("RouteReport", "%n шаг"),
                   QT_TRANSLATE_N_NOOP("RouteReport", "%n шага"),
                   QT_TRANSLATE_N_NOOP("RouteReport", "%n шагов"));
}

QString BendsText(int bends) {
    return Counted(bends, QT_TRANSLATE_N_NOOP("RouteReport", "%n изгиб"),
                   QT_TRANSLATE_N_NOOP("RouteReport", "%n изгиба"),
                   QT_TRANSLATE_N_NOOP("RouteReport", "%n изгибов"));
}

QByteArray TextReport(const std::vector<ConnectionOutcome>& connections) {
    QByteArray report;
    for (const ConnectionOutcome& c : connections) {
        QString line = QString::number(c.s + 1) + QStringLiteral(" — ") + QString::number(c.t + 1) +
                       QStringLiteral(": ");
        if (c.routed) {
            // The path lists crossings, so 5 of them make 4 steps; the test for an empty path
            // keeps the count from becoming -1.
            const int steps = c.path.empty() ? 0 : static_cast<int>(c.path.size()) - 1;
            line += QCoreApplication::translate("RouteReport", "проложено, ") + StepsText(steps) +
                    QStringLiteral(", ") + BendsText(c.bends);
        } else {
            line += QCoreApplication::translate("RouteReport", "не соединяются");
            if (c.reason != FailureReason::None) {
                line += QStringLiteral(", ") + FailureReasonText(c.reason, c.reasonNode);
            }
        }
        line += QCoreApplication::translate("RouteReport", ", охват волны ") +
                QString::number(c.reached);
        report += line.toUtf8() + '\n';
    }
    return report;
}

QByteArray TextReportHeading(const QString& file, const QString& folder) {
    return (file + QCoreApplication::translate("RouteReport", " (папка ") + folder +
            QStringLiteral("):\n"))
        .toUtf8();
}

QByteArray JsonErrorReport(const QString& file, const QString& error) {
    return "{\"file\": " + JsonString(file) + ", \"error\": " + JsonString(error) + "}\n";
}

QByteArray JsonReport(const QString& file, const std::vector<ConnectionOutcome>& connections,
                      const QString& folder) {
    QByteArray json = "{\"file\": " + JsonString(file);
    if (!folder.isEmpty()) {
        json += ", \"folder\": " + JsonString(folder);
    }
    json += ", \"connections\": [";
    for (size_t k = 0; k < connections.size(); ++k) {
        const ConnectionOutcome& c = connections[k];
        json += k == 0 ? "" : ", ";
        json += "{\"from\": " + QByteArray::number(c.s + 1) +
                ", \"to\": " + QByteArray::number(c.t + 1) +
                ", \"routed\": " + (c.routed ? "true" : "false");
        if (!c.routed && c.reason != FailureReason::None) {
            json += ", \"reason\": \"" + QByteArray(FailureReasonKey(c.reason)) + '"';
        }
        if (!c.routed && c.reason == FailureReason::WalledOff) {
            json += ", \"stoppedAt\": " + Point(c.stoppedAt);
        }
        json += ", \"bends\": " + QByteArray::number(c.bends) +
                ", \"reached\": " + QByteArray::number(c.reached);
        json += ", \"path\": [";
        for (size_t i = 0; i < c.path.size(); ++i) {
            // The parentheses matter: + binds tighter than ?:, so without them the first point
            // would be lost.
            json += (i == 0 ? "" : ", ") + Point(c.path[i]);
        }
        json += "]}";
    }
    return json + "]}\n";
}

}  // namespace wt
