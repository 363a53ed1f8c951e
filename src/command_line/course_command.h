#pragma once

// The course format on the command line: `--route GRID --nets NETS` routes a course problem and
// writes its routing output, a picture per layer and a report; `--check GRID NETS ROUTING...`
// checks routing outputs net by net.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>
#include <vector>

#include "command_line/command_line.h"
#include "command_line/route_command.h"
#include "core/course_format.h"
#include "core/routing_checker.h"

namespace wt {

// Exit codes of --check.
inline constexpr int CheckAllLegal = 0;
inline constexpr int CheckSomeIllegal = 1;
inline constexpr int CheckBadInput = 2;

// The course format's files are never larger than this.
inline constexpr long long MaxCourseFileBytes = 256LL * 1024 * 1024;

// Which of the three files a reading error is about: the texts of a count that does not match
// differ.
enum class CourseFileKind { Grid, Nets, Routing };

// Why a file was refused, in the interface's language ("строка 3: стоимость 0 — у перекрёстка
// стоимость от 1 до 9 или -1").
QString CourseReadErrorText(CourseFileKind kind, const CourseReadError& error);

// A course problem's grid and netlist read from their files (`paths`, the grid's first, named as
// `files` in the error; two of each): both, or the error that names the first bad file and says
// why ("grid.txt: строка 3: …"). The netlist is read only after a good grid.
struct CourseProblemRead {
    LayeredBoard board;
    std::vector<CourseNet> nets;
    QString error;
};
CourseProblemRead ReadCourseProblem(const QStringList& files, const QStringList& paths);

// The first fault of a net ("шаг на слой 1 (4, 2) не к соседнему перекрёстку и не переход, строка
// 9"), with crossings as the files count them, from 0; empty for a legal net.
QString NetFaultText(const NetCheck& check);

// A layer of the board as a picture: a pixel per crossing (light for cost 1, darker for dearer,
// dark grey for blocked), every path in a colour of its net, pins red; scaled by a whole factor
// so that its longer side is as near 2048 pixels as it can be without passing it, or shrunk to
// 2048 pixels when the board is larger.
QImage CourseLayerPicture(const LayeredBoard& board, const std::vector<CourseNet>& nets,
                          const std::vector<RoutedNet>& routed, int layer);

// The report of --route on a course problem: each net's cost in routing order, the total, the
// nets not routed and the time, as text or as one JSON document on one line.
QByteArray CourseRouteText(const LayeredBoard& board, const std::vector<RoutedNet>& routed,
                           double seconds);
QByteArray CourseRouteJson(const LayeredBoard& board, const std::vector<RoutedNet>& routed,
                           double seconds);

// The report of one checked output, net by net with its summary, as text or JSON on one line.
QByteArray CheckText(const QString& file, const RoutingCheck& check);
QByteArray CheckJson(const QString& file, const RoutingCheck& check);
// The last table of several outputs, one line per file, as text and as CSV for a spreadsheet.
QByteArray CheckTableText(const QStringList& files, const std::vector<RoutingCheck>& checks);
QByteArray CheckTableCsv(const QStringList& files, const std::vector<RoutingCheck>& checks);

// `--route GRID --nets NETS`: reads both files, and only when both are good routes and writes
// DIR/routing.txt, DIR/layer1.png and DIR/layer2.png. Returns 0 when every net is routed, 1 when
// one is not, 2 on a bad file or a file that cannot be written.
int RouteCourseProblem(const CommandLine& line, const RouteOutput& output);

// `--check GRID NETS ROUTING...`: reads every file first; on a bad one names it and returns 2,
// writing nothing. Else reports each output and, with several, the last table; with --csv writes
// that table. Returns 0 when every net of every output is legal, else 1.
int CheckCourseRoutings(const CommandLine& line, const RouteOutput& output);

// Both as the program runs them, on standard output and standard error.
int CourseFromCommandLine(int argc, char** argv, const CommandLine& line);

}  // namespace wt
