/*
 * Compares routing methods on each board of the command line and prints the result as an aligned
 * table or as one line of JSON per board. CompareFromCommandLine sets up the texts and the two
 * output streams, and CompareBoards then reads a board, has CompareMethods work out its rows and
 * hands them to ComparisonText or ComparisonJson. Those two only format: they take the same rows
 * and share no state. A board that cannot be read does not stop the rest, but it decides the exit
 * code.
 */
#include "command_line/compare_command.h"

#include <QCoreApplication>
#include <QLocale>
#include <cstdio>
#include <memory>

#include "board_file/board_file_reader.h"
#include "command_line/headless_routing.h"
#include "command_line/route_report.h"
#include "routing_run/routing_choice_texts.h"

namespace wt {

namespace {

// One decimal below 100 and none from there on: 12.54 gives "12.5" and 250.4 gives "250".
// QString::number writes a decimal point whatever the locale, so the same text also serves as a
// JSON number.
QString Microseconds(double us) {
    return QString::number(us, 'f', us < 100 ? 1 : 0);
}

// Writes a quoted JSON string in UTF-8. Quotes and backslashes get a backslash in front; other
// characters from 0x20 up go through unchanged.
QByteArray JsonText(const QString& text) {
    QString escaped;
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
            escaped += QLatin1Char('\\');
        }
        if (c.unicode() < 0x20) {
            escaped += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            continue;
        }
        escaped += c;
    }
    return "\"" + escaped.toUtf8() + "\"";
}

}  // namespace

// The heading is the table's first line, so its words count towards the column widths like any
// cell. The widths are sized by the heading, so a column added to the rows needs a heading too.
QByteArray ComparisonText(const std::vector<ComparisonRow>& rows) {
    const QStringList header = ComparisonHeadings(true);
    std::vector<QStringList> table{header};
    for (const ComparisonRow& row : rows) {
        QString method = MethodText(row.choice.method);
        if (row.choice.fewestBends) {
            method += QStringLiteral(" (") + FewestBendsText().toLower() + QLatin1Char(')');
        }
        if (!row.applicable) {
            // A method that does not route this board: named, with no figures.
            table.push_back({method, OrderText(row.choice.order), NotApplicableMark()});
            continue;
        }
        table.push_back({method, OrderText(row.choice.order),
                         QCoreApplication::translate("CompareCommand", "%1 из %2")
                             .arg(row.summary.routed)
                             .arg(row.summary.connections),
                         QString::number(row.summary.totalLength),
                         QString::number(row.summary.totalBends),
                         QString::number(row.summary.reached), Microseconds(row.microseconds)});
    }
    // Two passes: the widest cell of each column first, then the padding. Both stop at the line's
    // own length, since a row for a method that does not apply has just three cells.
    std::vector<qsizetype> widths(header.size(), 0);
    for (const QStringList& line : table) {
        for (qsizetype k = 0; k < line.size(); ++k) {
            widths[k] = std::max(widths[k], line[k].size());
        }
    }
    QString text;
    for (const QStringList& line : table) {
        QString out;
        for (qsizetype k = 0; k < line.size(); ++k) {
            // Names to the left, figures to the right.
            out += k < 2 ? line[k].leftJustified(widths[k]) : line[k].rightJustified(widths[k]);
            out += k + 1 < line.size() ? QStringLiteral("  ") : QString();
        }
        text += out.trimmed() + QLatin1Char('\n');
    }
    return text.toUtf8();
}

// Built by hand, so the fields keep the order written here. With no rows the result is still a
// valid document with an empty array.
QByteArray ComparisonJson(const QString& file, const std::vector<ComparisonRow>& rows) {
    QByteArray json = "{\"file\": " + JsonText(file) + ", \"rows\": [";
    for (size_t k = 0; k < rows.size(); ++k) {
        const ComparisonRow& row = rows[k];
        // Such a row carries "applicable": false and no figures. The other rows have no
        // "applicable" field at all, so a reader must take its absence as true.
        if (!row.applicable) {
            json += (k > 0 ? ", " : "") + QByteArray("{\"method\": ") +
                    JsonText(MethodKey(row.choice.method)) +
                    ", \"order\": " + JsonText(OrderKey(row.choice.order)) +
                    ", \"fewestBends\": " + (row.choice.fewestBends ? "true" : "false") +
                    ", \"applicable\": false}";
            continue;
        }
        json += (k > 0 ? ", " : "") + QByteArray("{\"method\": ") +
                JsonText(MethodKey(row.choice.method)) +
                ", \"order\": " + JsonText(OrderKey(row.choice.order)) +
                ", \"fewestBends\": " + (row.choice.fewestBends ? "true" : "false") +
                ", \"routed\": " + QByteArray::number(row.summary.routed) +
                ", \"connections\": " + QByteArray::number(row.summary.connections) +
                ", \"length\": " + QByteArray::number(row.summary.totalLength) +
                ", \"bends\": " + QByteArray::number(row.summary.totalBends) +
                ", \"reached\": " + QByteArray::number(row.summary.reached) +
                ", \"microseconds\": " + Microseconds(row.microseconds).toUtf8() + "}";
    }
    return json + "]}\n";
}

// `files` and `paths` run in parallel: the name as given is for messages, the absolute path is for
// opening.
int CompareBoards(const CommandLine& line, const RouteOutput& output) {
    int code = RouteAllRouted;
    const bool several = line.paths.size() > 1;
    for (qsizetype k = 0; k < line.paths.size(); ++k) {
        const QString& file = line.files[k];
        const BoardReadResult read = ReadBoardFile(line.paths[k]);
        if (!read.Ok()) {
            // With --json the error also goes into the report, so that each board has its document
            // there, readable or not.
            if (line.json) {
                output.report(JsonErrorReport(file, read.reason));
            }
            output.errors(("wavetrace: " + file + ": " + read.reason + "\n").toUtf8());
            // The code is not set back by a later board that reads well, so one bad file among
            // many still gives this result.
            code = RouteCannotReadOrWrite;
            continue;
        }
        // The choice holds a method and an order even when none was asked for, so the two flags
        // decide whether they filter. An empty optional sets no filter.
        const std::vector<ComparisonRow> rows =
            CompareMethods(RunBoardOf(*read.document).board, line.choice.fewestBends,
                           line.compareMethod ? std::optional(line.choice.method) : std::nullopt,
                           line.compareOrder ? std::optional(line.choice.order) : std::nullopt);
        if (line.json) {
            output.report(ComparisonJson(file, rows));
        } else {
            // A single board needs no heading; the empty array then writes nothing.
            output.report(several ? (file + QStringLiteral(":\n")).toUtf8() : QByteArray());
            output.report(ComparisonText(rows));
        }
    }
    return code;
}

int CompareFromCommandLine(const CommandLine& line) {
    // The comparison needs no application, but English texts do: --lang en makes one for them.
    // The arguments outlive the application, as QCoreApplication needs.
    char name[] = "wavetrace";
    char* args[] = {name, nullptr};
    // QCoreApplication keeps a reference to the count as well, so it is declared before `app` and
    // destroyed after it.
    int count = 1;
    std::unique_ptr<QCoreApplication> app;
    // An optional with no value is unequal to English, so without --lang no application is made.
    if (line.language == InterfaceLanguage::English) {
        app = std::make_unique<QCoreApplication>(count, args);
        InstallInterfaceTexts(InterfaceLanguage::English);
    }
    const RouteOutput output{
        [](const QByteArray& text) { std::fwrite(text.constData(), 1, text.size(), stdout); },
        [](const QByteArray& text) { std::fwrite(text.constData(), 1, text.size(), stderr); },
    };
    const int code = CompareBoards(line, output);
    std::fflush(stdout);
    return code;
}

}  // namespace wt
