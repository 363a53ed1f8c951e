#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/course_routing.h"
#include "core/routing_choice.h"
#include "drawing/qt_translations.h"

namespace wt {

inline constexpr int MinStepPauseMs = 0;
inline constexpr int MaxStepPauseMs = 2000;

// What the command line asks for.
struct CommandLine {
    enum class Action {
        Window,       // the window, as always; with a board to open once it is up
        Route,        // route boards with no window
        Compare,      // every method and order on each board, side by side
        CourseRoute,  // --route GRID --nets NETS: a course problem
        Check,        // --check GRID NETS ROUTING...: routing outputs checked net by net
        Help,         // --help
        Version,      // --version
        Error,        // a command line that makes no sense: `error` says why
    };
    Action action = Action::Window;
    // The board files as given, and as absolute paths (resolved against the folder the program
    // was started in). The window takes at most one.
    // A course problem's files come first, the grid then the netlist (--nets), and --check's
    // routing outputs after them.
    QStringList files;
    QStringList paths;
    // The window: two files, neither a board file, are a course problem's grid and netlist, in
    // that order, which the window opens as its board.
    bool courseInWindow = false;
    // --route: where the pictures go (absolute), and the report in JSON (also --compare's).
    QString outFolder;
    bool json = false;
    // --route and --compare: --method, --order, --fewest-bends; Lee's wave and shortest first
    // unless given, whatever the window remembers.
    RoutingChoice choice;
    // --compare: whether --method or --order keeps only the rows of that method or order.
    bool compareMethod = false;
    bool compareOrder = false;
    // --route: the pictures' format, "bmp", "png" or "svg".
    QString pictureFormat = QStringLiteral("bmp");
    // --route: the run of each board also as an animated GIF (--animate), at the pace of
    // --step-ms, with the wave view drawn into it (--wave).
    bool animate = false;
    bool animateWave = false;
    // --size: the side of the board in the GIF's frames, drawn by the board's painter; none for
    // the window's own 400-pixel pictures.
    std::optional<int> animationSide;
    // The window's pause after each trace step, and whether --step-ms set it: a pace of the
    // command line holds for this start only and takes the place of the remembered one. With
    // --route --animate, the animation's pace.
    int stepMs = 250;
    bool stepMsGiven = false;
    // --lang: the language of this start or this run; nothing when not given.
    std::optional<InterfaceLanguage> language;
    // A course problem: A* (--method astar) or the wave with costs (cost, the default), and the
    // order of its nets (NetID order unless --order says otherwise).
    bool astar = false;
    CourseOrder courseOrder = CourseOrder::NetId;
    // --check --csv: the table of the outputs for a spreadsheet (absolute); empty without.
    QString csvPath;
    QString error;
};

// Reads the arguments (the program's name first). Relative paths are taken relative to
// `startFolder`. Needs no application object; Qt's own error texts are in Russian only when an
// application with Qt's Russian texts exists.
CommandLine ParseCommandLine(const QStringList& arguments, const QString& startFolder);

// The language --lang asks for, read before anything else so that every text of the start is in
// it: nothing when --lang is not given or its value is not a language (ParseCommandLine refuses
// such a value).
std::optional<InterfaceLanguage> RequestedLanguage(const QStringList& arguments);

// The arguments of main() as text.
QStringList ArgumentList(int argc, char** argv);

// Help, version or error: prints the answer (help and version on standard output, an error on
// standard error, in Russian unless --lang asks for English) and returns the exit code, 0 or 2.
// Makes an application object of its own for Qt's texts, so it must be called when there is none.
int AnswerCommandLine(int argc, char** argv, const QString& startFolder);

}  // namespace wt
