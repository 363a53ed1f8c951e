/*
 * Turns the program's arguments into one CommandLine value: an action with its settings, or the
 * text of a refusal. ParseCommandLine lets Qt split the arguments, settles language, help and
 * version, then hands the half-filled value to the branch for the course format, comparison,
 * routing or the window. The branches work on their own copy and refuse options that have no
 * meaning for them, so a mistyped combination ends in a message instead of being ignored.
 * AnswerCommandLine prints help, version or a refusal and returns the exit code. It looks for the
 * language before parsing, because the option texts are translated as soon as an Options object is
 * built.
 */
#include "command_line/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "board_file/board_document.h"
#include "drawing/qt_translations.h"
#include "routing_run/routing_choice_texts.h"
#include "run_animation/run_frames.h"

namespace wt {

namespace {

// Stands in for the typed program path in the help, the version line and the error messages, so
// that these read the same wherever the program is started from.
const QString ProgramName = QStringLiteral("wavetrace");

// The options, defined once for parsing and for the help text.
struct Options {
    // Descriptions are translated while the object is being initialised. A translation installed
    // later does not reach an Options object that already exists, so the language has to be in
    // place before one is built.
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QCoreApplication::translate("CommandLine", "Показать эту справку.")};
    QCommandLineOption version{
        {QStringLiteral("v"), QStringLiteral("version")},
        QCoreApplication::translate("CommandLine", "Показать версию программы.")};
    QCommandLineOption route{
        QStringLiteral("route"),
        QCoreApplication::translate(
            "CommandLine",
            "Проложить связи плат без окна: рисунки Image_Start.bmp и Image_Stop.bmp "
            "и отчёт по каждой связи.")};
    // The value name at the end is what makes Qt expect a value after the option.
    // UnknownOptionsAsTyped relies on the same property to know which arguments to skip.
    QCommandLineOption out{
        QStringLiteral("out"),
        QCoreApplication::translate(
            "CommandLine",
            "Папка для рисунков при --route (по умолчанию текущая); для нескольких плат "
            "в ней подпапка на каждую, по имени файла без расширения, а для имени, "
            "что уже встречалось, — с -2, -3…"),
        QCoreApplication::translate("CommandLine", "ПАПКА")};
    QCommandLineOption json{
        QStringLiteral("json"),
        QCoreApplication::translate("CommandLine", "Отчёт --route в JSON, по документу на плату.")};
    // The default text makes value() return "250" even when the option was not typed. Code that
    // must tell a typed pause from the default has to ask isSet(), which ignores defaults.
    QCommandLineOption stepMs{
        QStringLiteral("step-ms"),
        QCoreApplication::translate("CommandLine",
                                    "Пауза окна после каждого шага трассировки, от 0 до 2000 мс "
                                    "(по умолчанию 250); с --route --animate — пауза показа в "
                                    "Run.gif."),
        QCoreApplication::translate("CommandLine", "МС"), QStringLiteral("250")};
    QCommandLineOption animate{
        QStringLiteral("animate"),
        QCoreApplication::translate("CommandLine",
                                    "С --route: записать показ трассировки рядом с рисунками как "
                                    "анимацию Run.gif, кадр на каждый шаг.")};
    QCommandLineOption wave{
        QStringLiteral("wave"),
        QCoreApplication::translate("CommandLine", "С --animate: показывать в Run.gif волну.")};
    QCommandLineOption size{
        QStringLiteral("size"),
        QCoreApplication::translate("CommandLine",
                                    "С --animate: плата в Run.gif размером N × N пикселей, "
                                    "от 400 до 1600 (по умолчанию 400)."),
        QStringLiteral("N")};

    QCommandLineOption compare{
        QStringLiteral("compare"),
        QCoreApplication::translate(
            "CommandLine",
            "Сравнить на каждой плате все методы и порядки: проложено, длина, изгибы, "
            "охват волны, время.")};
    // The keys listed here are for the reader of the help; the parser accepts any text. ReadChoice
    // checks it for boards, and CourseCommandLine checks it against its own shorter list.
    QCommandLineOption method{
        QStringLiteral("method"),
        QCoreApplication::translate(
            "CommandLine",
            "Метод для --route и --compare: lee (волна Ли, по умолчанию), two-sided (встречная "
            "волна), hadlock (Хэдлок), akers (кодирование Акерса), cost (волна со стоимостью), "
            "astar (A*)."),
        QCoreApplication::translate("CommandLine", "МЕТОД")};
    QCommandLineOption order{
        QStringLiteral("order"),
        QCoreApplication::translate(
            "CommandLine",
            "Порядок для --route и --compare: shortest (сначала короткие, по умолчанию), longest "
            "(сначала длинные), table (по таблице), reroute (перекладка)."),
        QCoreApplication::translate("CommandLine", "ПОРЯДОК")};
    QCommandLineOption fewestBends{
        QStringLiteral("fewest-bends"),
        QCoreApplication::translate(
            "CommandLine",
            "Из кратчайших путей брать путь с наименьшим числом изгибов (для --route и "
            "--compare).")};
    QCommandLineOption format{
        QStringLiteral("format"),
        QCoreApplication::translate("CommandLine",
                                    "Формат рисунков --route: bmp (по умолчанию), png или svg."),
        QCoreApplication::translate("CommandLine", "ФОРМАТ")};
    QCommandLineOption nets{
        QStringLiteral("nets"),
        QCoreApplication::translate(
            "CommandLine",
            "С --route: задача курса — файл сетки (единственный ФАЙЛ) и этот список цепей. "
            "В папку --out идут routing.txt, layer1.png и layer2.png, отчёт — на экран. "
            "--method: cost (волна со стоимостями, по умолчанию) или astar (A*); --order: "
            "table (по номерам цепей, по умолчанию), shortest или longest."),
        QCoreApplication::translate("CommandLine", "ЦЕПИ")};
    QCommandLineOption check{
        QStringLiteral("check"),
        QCoreApplication::translate(
            "CommandLine",
            "Проверить выводы трассировки: wavetrace --check СЕТКА ЦЕПИ ВЫВОД…; по каждой цепи — "
            "допустима ли, стоимость и наименьшая возможная. Коды выхода: 0 — все цепи "
            "допустимы, 1 — нет, 2 — файл не прочитан.")};
    QCommandLineOption csv{
        QStringLiteral("csv"),
        QCoreApplication::translate("CommandLine",
                                    "С --check: записать таблицу выводов, строка на файл, в CSV."),
        QCoreApplication::translate("CommandLine", "ФАЙЛ")};
    QCommandLineOption lang{
        QStringLiteral("lang"),
        QCoreApplication::translate(
            "CommandLine",
            "Язык: ru (русский) или en (английский), на этот запуск. Без него окно говорит на "
            "языке, выбранном в меню платы, а --route, --compare и ответы командной строки — "
            "по-русски."),
        QCoreApplication::translate("CommandLine", "ЯЗЫК")};

    // The one list behind both the parser and UnknownOptionsAsTyped. An option added as a member
    // but left out here would be refused as unknown. The order is also the order of the help text.
    QList<QCommandLineOption> All() const {
        return {help,   version, route, compare, out,    json, method, order, fewestBends,
                format, animate, wave,  size,    stepMs, nets, check,  csv,   lang};
    }

    void Define(QCommandLineParser& parser) const {
        parser.setApplicationDescription(QCoreApplication::translate(
            "CommandLine",
            "Трассировка волновым методом.\n"
            "В окне: правая кнопка мыши на плате открывает её меню, F1 — справка "
            "о работе с программой и о клавишах.\n"
            "Коды выхода --route: 0 — все связи проложены, 1 — не все, "
            "2 — файл не прочитан или рисунок не записан.\n"
            "Задача курса: wavetrace --route СЕТКА --nets ЦЕПИ --out ПАПКА; проверка выводов "
            "трассировки: wavetrace --check СЕТКА ЦЕПИ ВЫВОД…"));
        parser.addOptions(All());
        // Qt uses this for the help text alone and does not check how many files were given, so
        // each branch counts line.files itself.
        parser.addPositionalArgument(
            QCoreApplication::translate("CommandLine", "ФАЙЛ.wtboard"),
            QCoreApplication::translate(
                "CommandLine",
                "Плата: окно открывает её при запуске; с --route — платы для "
                "трассировки."),
            QCoreApplication::translate("CommandLine", "[ФАЙЛ.wtboard…]"));
    }
};

// The unknown options as they were typed, dashes included ("--frobnicate", "-x"), each once, in
// the order given: Qt's parser names them without their dashes. The value of an option that takes
// one is skipped, as the parser skips it; nothing after "--" is an option.
QStringList UnknownOptionsAsTyped(const QStringList& arguments, const Options& options) {
    // Names are kept without dashes, as QCommandLineOption gives them, so the typed arguments have
    // to lose their dashes before they are looked up.
    QStringList known;
    QStringList takingValue;
    for (const QCommandLineOption& option : options.All()) {
        known += option.names();
        if (!option.valueName().isEmpty()) {
            takingValue += option.names();
        }
    }
    QStringList unknown;
    // Argument 0 is the program's name and is not an option.
    for (qsizetype k = 1; k < arguments.size(); ++k) {
        const QString& argument = arguments[k];
        if (argument == QLatin1String("--")) {
            break;
        }
        // A lone "-" counts as a positional argument, as it does for Qt's parser.
        if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
            continue;
        }
        // The part before the first "=" is the option: "--size=800" gives "--size", and being
        // shorter than the argument it shows that the value is already attached.
        const QString typed = argument.section(QLatin1Char('='), 0, 0);
        const bool withValue = typed.size() < argument.size();
        // "--name" is one option; "-abc" is the short options a, b and c.
        QStringList names;
        if (typed.startsWith(QLatin1String("--"))) {
            names << typed.mid(2);
        } else {
            for (const QChar letter : typed.mid(1)) {
                names << QString(letter);
            }
        }
        // A group of short options is known only if each letter is. "-vx" with an unknown x is
        // reported whole as "-vx", since that is what the user typed.
        bool isKnown = true;
        for (const QString& name : names) {
            isKnown = isKnown && known.contains(name);
        }
        if (!isKnown && !unknown.contains(typed)) {
            unknown << typed;
        }
        // In "--out -x" the "-x" is a folder name and must not be reported, so the index steps
        // over it. "--out=dir" carries its value and skips nothing. After an unknown option
        // nothing is skipped either, as it cannot be told whether it takes a value.
        if (isKnown && !withValue && names.size() == 1 && takingValue.contains(names.front())) {
            ++k;
        }
    }
    return unknown;
}

QString UnknownOptionsText(const QStringList& typed) {
    QStringList quoted;
    for (const QString& option : typed) {
        quoted << QStringLiteral("«%1»").arg(option);
    }
    // One option gets the singular text and several the plural: "-x" and "--foo" end as «-x»,
    // «--foo» and a full stop. The caller uses this only for a list that is not empty.
    return (typed.size() == 1
                ? QCoreApplication::translate("CommandLine", "Неизвестный параметр ")
                : QCoreApplication::translate("CommandLine", "Неизвестные параметры: ")) +
           quoted.join(QStringLiteral(", ")) + QLatin1Char('.');
}

// The pause of --step-ms: a whole number of milliseconds within the limits.
std::optional<int> StepPauseOf(const QString& text) {
    bool whole = false;
    const int ms = text.toInt(&whole);
    // Both limits are allowed values. An empty text or "12.5" fails the conversion and is turned
    // down together with numbers out of range, so the caller has one case to handle.
    if (!whole || ms < MinStepPauseMs || ms > MaxStepPauseMs) {
        return std::nullopt;
    }
    return ms;
}

QString StepPauseRefusal(const QString& text) {
    return QCoreApplication::translate("CommandLine",
                                       "Параметр --step-ms: «%1» — не целое число от %2 до %3.")
        .arg(text)
        .arg(MinStepPauseMs)
        .arg(MaxStepPauseMs);
}

// Starts from a fresh CommandLine, so files, language and settings read before the refusal are
// dropped and the result carries just the action and its message.
CommandLine Refused(const QString& why) {
    CommandLine line;
    line.action = CommandLine::Action::Error;
    line.error = why;
    return line;
}

// --route GRID --nets NETS and --check GRID NETS ROUTING...: the course format's files.
CommandLine CourseCommandLine(const QCommandLineParser& parser, const Options& options,
                              CommandLine line, const QDir& start) {
    // ParseCommandLine comes here when --check, --nets or --csv is set. The checks narrow this
    // down step by step: the first ones apply to --check, the next to both course actions, and
    // what follows the --check block deals with routing.
    const bool check = parser.isSet(options.check);
    if (check && (parser.isSet(options.route) || parser.isSet(options.compare))) {
        return Refused(QCoreApplication::translate(
            "CommandLine", "Параметр --check не совмещается с --route и --compare."));
    }
    if (check && parser.isSet(options.nets)) {
        return Refused(QCoreApplication::translate(
            "CommandLine",
            "С --check список цепей — второй файл: wavetrace --check СЕТКА ЦЕПИ "
            "ВЫВОД…"));
    }
    // These options belong to board pictures, animation and board routing. They are refused before
    // the two course actions part, so the test covers both.
    if (parser.isSet(options.format) || parser.isSet(options.animate) ||
        parser.isSet(options.wave) || parser.isSet(options.size) || parser.isSet(options.stepMs) ||
        parser.isSet(options.fewestBends)) {
        return Refused(QCoreApplication::translate(
            "CommandLine",
            "Параметры --format, --animate, --wave, --size, --step-ms и --fewest-bends "
            "не действуют с задачей курса."));
    }
    line.json = parser.isSet(options.json);
    if (check) {
        if (parser.isSet(options.out) || parser.isSet(options.method) ||
            parser.isSet(options.order)) {
            return Refused(QCoreApplication::translate(
                "CommandLine", "С --check действуют только --json, --csv и --lang."));
        }
        // The files stand in a fixed order: the grid, the list of nets, then one or more routings.
        // Two files would leave nothing to check.
        if (line.files.size() < 3) {
            return Refused(QCoreApplication::translate(
                "CommandLine",
                "Для --check нужны файл сетки, список цепей и хотя бы один "
                "вывод трассировки."));
        }
        if (parser.isSet(options.csv)) {
            // "--csv=" counts as set although its value is empty, so being set is not enough to
            // know that a file was named.
            if (parser.value(options.csv).isEmpty()) {
                return Refused(
                    QCoreApplication::translate("CommandLine", "Параметр --csv: файл не указан."));
            }
            // Relative names are resolved against the start folder handed in by the caller, not
            // against the process's current folder, and cleanPath removes leftovers such as "/./".
            line.csvPath = QDir::cleanPath(start.absoluteFilePath(parser.value(options.csv)));
        }
        line.action = CommandLine::Action::Check;
        return line;
    }
    // From here on --check is absent. A command with --csv is turned away first, so the code below
    // can count on --nets being set.
    if (parser.isSet(options.csv)) {
        return Refused(QCoreApplication::translate("CommandLine",
                                                   "Параметр --csv действует только с --check."));
    }
    if (!parser.isSet(options.route)) {
        return Refused(QCoreApplication::translate("CommandLine",
                                                   "Параметр --nets действует только с --route."));
    }
    // The list of nets comes through its option, so the one positional file left is the grid. Two
    // files would make it unclear which of them is meant.
    if (line.files.size() != 1) {
        return Refused(QCoreApplication::translate(
            "CommandLine",
            "С --nets нужен ровно один файл сетки: wavetrace --route СЕТКА "
            "--nets ЦЕПИ --out ПАПКА."));
    }
    if (parser.isSet(options.method)) {
        const QString method = parser.value(options.method);
        // MethodOfKey is not used here, because it would let through methods such as lee that the
        // course format does not take. The choice comes down to one flag, which keeps its initial
        // value when --method is absent.
        if (method != QLatin1String("cost") && method != QLatin1String("astar")) {
            return Refused(
                QCoreApplication::translate(
                    "CommandLine", "Параметр --method: «%1» — для задачи курса cost или astar.")
                    .arg(method));
        }
        line.astar = method == QLatin1String("astar");
    }
    if (parser.isSet(options.order)) {
        const QString order = parser.value(options.order);
        if (order == QLatin1String("shortest")) {
            line.courseOrder = CourseOrder::Shortest;
        } else if (order == QLatin1String("longest")) {
            // "table" passes the last test without assigning anything: courseOrder keeps the value
            // a new CommandLine has, the same as with no --order.
            line.courseOrder = CourseOrder::Longest;
        } else if (order != QLatin1String("table")) {
            return Refused(QCoreApplication::translate(
                               "CommandLine",
                               "Параметр --order: «%1» — для задачи курса table (по номерам "
                               "цепей), shortest или longest.")
                               .arg(order));
        }
    }
    const QString nets = parser.value(options.nets);
    if (nets.isEmpty()) {
        return Refused(
            QCoreApplication::translate("CommandLine", "Параметр --nets: файл не указан."));
    }
    // The nets go in right behind the grid, which gives the first two files the same order as with
    // --check. Both lists must be changed together, because entry k of paths belongs to entry k of
    // files.
    line.files.insert(1, nets);
    line.paths.insert(1, QDir::cleanPath(start.absoluteFilePath(nets)));
    const QString out = parser.isSet(options.out) ? parser.value(options.out) : QString();
    // No --out means the start folder, but "--out=" is refused: an empty name, for instance from
    // an unset shell variable, would otherwise quietly write there too.
    if (parser.isSet(options.out) && out.isEmpty()) {
        return Refused(
            QCoreApplication::translate("CommandLine", "Параметр --out: папка не указана."));
    }
    // With a start folder of "/work", "." becomes "/work/." and is cleaned to "/work"; "out"
    // becomes "/work/out".
    line.outFolder = QDir::cleanPath(start.absoluteFilePath(out.isEmpty() ? "." : out));
    line.action = CommandLine::Action::CourseRoute;
    return line;
}

}  // namespace

// A small scan of its own, needed because the parser's option texts already depend on the
// language. It reports nothing: no --lang and a code LanguageOfCode does not know both give an
// empty result, and ParseCommandLine refuses the bad code later.
std::optional<InterfaceLanguage> RequestedLanguage(const QStringList& arguments) {
    std::optional<InterfaceLanguage> language;
    for (qsizetype k = 1; k < arguments.size(); ++k) {
        const QString& argument = arguments[k];
        if (argument == QLatin1String("--")) {
            break;
        }
        // The last --lang counts, as Qt's parser takes the last value of an option.
        if (argument == QLatin1String("--lang") && k + 1 < arguments.size()) {
            // The increment consumes the value, so it is not read as an option in the next round.
            // A --lang at the very end has no value, sets nothing here and is left for the parser
            // to refuse.
            language = LanguageOfCode(arguments[++k]);
        } else if (argument.startsWith(QLatin1String("--lang="))) {
            // 7 is the length of "--lang=", so "--lang=en" leaves "en".
            language = LanguageOfCode(argument.mid(7));
        }
    }
    return language;
}

QStringList ArgumentList(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        // The arguments are decoded in the system's local 8-bit encoding, so that file names with
        // letters beyond ASCII come through as the shell passed them.
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments;
}

namespace {

// --method, --order and --fewest-bends of --route and --compare into `line.choice`; the refusal
// of a method or an order not known, or nothing.
std::optional<QString> ReadChoice(const QCommandLineParser& parser, const Options& options,
                                  CommandLine& line) {
    // An option that was not given leaves its part of line.choice as it was initialised. On a
    // refusal the line may be half filled, which does no harm because ParseCommandLine then
    // returns a fresh one from Refused.
    if (parser.isSet(options.method)) {
        const std::optional<RoutingMethod> method = MethodOfKey(parser.value(options.method));
        if (!method) {
            return QCoreApplication::translate("CommandLine",
                                               "Параметр --method: «%1» — не метод (lee, "
                                               "two-sided, hadlock, akers, cost, astar).")
                .arg(parser.value(options.method));
        }
        line.choice.method = *method;
    }
    if (parser.isSet(options.order)) {
        const std::optional<RoutingOrder> order = OrderOfKey(parser.value(options.order));
        if (!order) {
            return QCoreApplication::translate("CommandLine",
                                               "Параметр --order: «%1» — не порядок (shortest, "
                                               "longest, table, reroute).")
                .arg(parser.value(options.order));
        }
        line.choice.order = *order;
    }
    line.choice.fewestBends = parser.isSet(options.fewestBends);
    return std::nullopt;
}

// --compare: the boards compared with no picture and no pause.
CommandLine CompareCommandLine(const QCommandLineParser& parser, const Options& options,
                               CommandLine line) {
    if (parser.isSet(options.stepMs) || parser.isSet(options.format) || parser.isSet(options.out) ||
        parser.isSet(options.animate) || parser.isSet(options.wave) || parser.isSet(options.size)) {
        return Refused(
            QCoreApplication::translate("CommandLine",
                                        "С --compare действуют только --json, --method, "
                                        "--order и --fewest-bends: сравнение идёт без рисунков "
                                        "и без пауз."));
    }
    // Whether a method or an order was named is kept apart from line.choice, where a default looks
    // just like the same value typed by the user: "--method lee" sets the flag, no --method leaves
    // it false.
    line.compareMethod = parser.isSet(options.method);
    line.compareOrder = parser.isSet(options.order);
    if (line.files.isEmpty()) {
        return Refused(QCoreApplication::translate("CommandLine",
                                                   "Для --compare нужен хотя бы один файл платы."));
    }
    line.action = CommandLine::Action::Compare;
    line.json = parser.isSet(options.json);
    return line;
}

// --animate with --wave, --size and --step-ms; the refusal of one given without --animate or with
// a bad value, or nothing.
std::optional<QString> ReadAnimation(const QCommandLineParser& parser, const Options& options,
                                     CommandLine& line) {
    // Read first, because --wave, --size and --step-ms are each refused below when it is false.
    line.animate = parser.isSet(options.animate);
    if (parser.isSet(options.wave) && !line.animate) {
        return QCoreApplication::translate("CommandLine",
                                           "Параметр --wave действует только с --animate.");
    }
    line.animateWave = parser.isSet(options.wave);
    if (parser.isSet(options.size)) {
        if (!line.animate) {
            return QCoreApplication::translate("CommandLine",
                                               "Параметр --size действует только с --animate.");
        }
        bool whole = false;
        const int side = parser.value(options.size).toInt(&whole);
        // The conversion and both limits are tested together: "800" is taken within the limits,
        // "800px" is not a whole number. The option has no default text, so value() is read only
        // once isSet() has said yes; otherwise animationSide keeps its initial value.
        if (!whole || side < SmallestAnimationSide || side > LargestAnimationSide) {
            return QCoreApplication::translate(
                       "CommandLine", "Параметр --size: «%1» — не целое число от %2 до %3.")
                .arg(parser.value(options.size))
                .arg(SmallestAnimationSide)
                .arg(LargestAnimationSide);
        }
        line.animationSide = side;
    }
    // Asking isSet() matters here: the option's default would make value() return "250" for each
    // plain --route, and the test for --animate would then refuse them all.
    if (parser.isSet(options.stepMs)) {
        if (!line.animate) {
            return QCoreApplication::translate("CommandLine",
                                               "Параметр --step-ms действует только в окне, "
                                               "а --route прокладывает связи без пауз.");
        }
        const std::optional<int> ms = StepPauseOf(parser.value(options.stepMs));
        if (!ms) {
            return StepPauseRefusal(parser.value(options.stepMs));
        }
        line.stepMs = *ms;
        // Tells whoever uses the line that the pause in stepMs was asked for and is not the
        // initial value.
        line.stepMsGiven = true;
    }
    return std::nullopt;
}

// --route: the boards routed with no window, their pictures (and animations) written.
CommandLine RouteCommandLine(const QCommandLineParser& parser, const Options& options,
                             CommandLine line, const QDir& start) {
    if (parser.isSet(options.format)) {
        const QString format = parser.value(options.format);
        // The comparison is case-sensitive, so "PNG" is refused. Without --format the line keeps
        // its initial pictureFormat.
        if (format != QLatin1String("bmp") && format != QLatin1String("png") &&
            format != QLatin1String("svg")) {
            return Refused(QCoreApplication::translate(
                               "CommandLine", "Параметр --format: «%1» — не bmp, png или svg.")
                               .arg(format));
        }
        line.pictureFormat = format;
    }
    // The method and order were already read by ParseCommandLine, so a bad one of those is
    // reported before a bad animation setting. One refusal is given at a time, the first that is
    // found.
    if (const std::optional<QString> refusal = ReadAnimation(parser, options, line)) {
        return Refused(*refusal);
    }
    if (line.files.isEmpty()) {
        return Refused(QCoreApplication::translate("CommandLine",
                                                   "Для --route нужен хотя бы один файл платы."));
    }
    line.action = CommandLine::Action::Route;
    const QString out = parser.isSet(options.out) ? parser.value(options.out) : QString();
    // The same rule as for the course format: a missing --out falls back to the start folder, an
    // empty one is an error.
    if (parser.isSet(options.out) && out.isEmpty()) {
        return Refused(
            QCoreApplication::translate("CommandLine", "Параметр --out: папка не указана."));
    }
    line.outFolder = QDir::cleanPath(start.absoluteFilePath(out.isEmpty() ? "." : out));
    line.json = parser.isSet(options.json);
    return line;
}

// The window, with one board or none: the options of the other actions are refused.
CommandLine WindowCommandLine(const QCommandLineParser& parser, const Options& options,
                              CommandLine line) {
    // Of the options that steer an action, the window takes --step-ms; the rest are refused in
    // groups so that the message can name where they do apply. The action is not assigned here and
    // stays as a new CommandLine has it.
    if (parser.isSet(options.animate) || parser.isSet(options.wave) || parser.isSet(options.size)) {
        return Refused(QCoreApplication::translate(
            "CommandLine", "Параметры --animate и --wave действуют только с --route."));
    }
    if (parser.isSet(options.out) || parser.isSet(options.json) || parser.isSet(options.format)) {
        return Refused(QCoreApplication::translate(
            "CommandLine", "Параметры --out, --json и --format действуют только с --route."));
    }
    if (parser.isSet(options.method) || parser.isSet(options.order) ||
        parser.isSet(options.fewestBends)) {
        return Refused(
            QCoreApplication::translate("CommandLine",
                                        "Параметры --method, --order и --fewest-bends действуют "
                                        "только с --route и --compare; в окне метод и порядок "
                                        "выбираются в меню платы."));
    }
    const auto isBoardFile = [](const QString& file) {
        // suffix() gives what follows the last dot, without the dot, so BoardFileSuffix has to be
        // written without one as well. Case is ignored: "A.WTBOARD" and "a.wtboard" count as the
        // same kind.
        return QFileInfo(file).suffix().compare(QLatin1String(BoardFileSuffix),
                                                Qt::CaseInsensitive) == 0;
    };
    // Two files of which neither is a board are taken as a grid and its nets. A board beside
    // another file, or three files of whatever kind, fall to the refusal below; none or one go on
    // as a plain window.
    line.courseInWindow =
        line.files.size() == 2 && std::none_of(line.files.begin(), line.files.end(), isBoardFile);
    if (line.files.size() > 1 && !line.courseInWindow) {
        return Refused(QCoreApplication::translate(
            "CommandLine", "Окно открывает одну плату; несколько плат прокладывает --route."));
    }
    // No isSet() is needed: without the option, value() gives its default text, which goes through
    // the same check as a typed one.
    const std::optional<int> ms = StepPauseOf(parser.value(options.stepMs));
    if (!ms) {
        return Refused(StepPauseRefusal(parser.value(options.stepMs)));
    }
    line.stepMs = *ms;
    line.stepMsGiven = parser.isSet(options.stepMs);
    return line;
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments, const QString& startFolder) {
    const Options options;
    QCommandLineParser parser;
    options.Define(parser);
    // Unlike process(), parse() neither prints nor ends the program on an error, which lets the
    // refusal travel back to the caller as an ordinary value.
    if (!parser.parse(arguments)) {
        // Parsing can also fail for other reasons, such as a missing value. Then there are no
        // unknown names to quote and Qt's own message is used, as it also is if the scan of the
        // typed arguments finds none.
        const QStringList unknown = parser.unknownOptionNames().isEmpty()
                                        ? QStringList()
                                        : UnknownOptionsAsTyped(arguments, options);
        return Refused(unknown.isEmpty() ? parser.errorText() : UnknownOptionsText(unknown));
    }
    CommandLine line;
    // Handled before help and version, so a wrong language code is refused even beside --help, and
    // the line returned for help already carries the language.
    if (parser.isSet(options.lang)) {
        line.language = LanguageOfCode(parser.value(options.lang));
        if (!line.language) {
            return Refused(QCoreApplication::translate("CommandLine",
                                                       "Параметр --lang: «%1» — не язык (ru, en).")
                               .arg(parser.value(options.lang)));
        }
    }
    // Help and version are settled before files and combinations are looked at: "--route --help"
    // shows the help although no board was named. With both options given, help wins.
    if (parser.isSet(options.help)) {
        line.action = CommandLine::Action::Help;
        return line;
    }
    if (parser.isSet(options.version)) {
        line.action = CommandLine::Action::Version;
        return line;
    }
    const QDir start(startFolder);
    // files keeps the names as typed and paths the absolute form, entry by entry in step. The
    // branches count and inspect files, and the course branch adds to both.
    line.files = parser.positionalArguments();
    for (const QString& file : line.files) {
        line.paths << QDir::cleanPath(start.absoluteFilePath(file));
    }
    // Must come before the test for --route, because --nets is given together with --route and
    // would otherwise end up in the branch that routes boards.
    if (parser.isSet(options.check) || parser.isSet(options.nets) || parser.isSet(options.csv)) {
        return CourseCommandLine(parser, options, line, start);
    }
    const bool compare = parser.isSet(options.compare);
    const bool route = parser.isSet(options.route);
    if (compare && route) {
        return Refused(QCoreApplication::translate(
            "CommandLine", "Параметры --route и --compare не совмещаются."));
    }
    if (!compare && !route) {
        return WindowCommandLine(parser, options, line);
    }
    // Read after the window has branched off, since the window refuses these options outright. The
    // course branch left even earlier and reads them by its own rules.
    if (const std::optional<QString> refusal = ReadChoice(parser, options, line)) {
        return Refused(*refusal);
    }
    return compare ? CompareCommandLine(parser, options, line)
                   : RouteCommandLine(parser, options, line, start);
}

int AnswerCommandLine(int argc, char** argv, const QString& startFolder) {
    // The application exists only for Qt's texts; "wavetrace" is the name the help shows.
    QByteArray name = ProgramName.toLocal8Bit();
    // QCoreApplication keeps referring to the count and the argument array for as long as it
    // lives. name, args and count are therefore declared before app, so that they are destroyed
    // after it. The null pointer ends the array as it does in a real argv.
    std::vector<char*> args{name.data(), nullptr};
    int count = 1;
    QCoreApplication app(count, args.data());
    QStringList arguments = ArgumentList(argc, argv);
    // Has to stand between the creation of app, which translators are installed on, and
    // ParseCommandLine, which builds the translated options. An absent or unknown language falls
    // back to Russian, so the refusal of a bad --lang is itself readable.
    InstallInterfaceTexts(RequestedLanguage(arguments).value_or(InterfaceLanguage::Russian));
    // An argc of 0 leaves the list empty, and there would be no element 0 to replace.
    if (!arguments.isEmpty()) {
        arguments[0] = ProgramName;
    }
    const CommandLine line = ParseCommandLine(arguments, startFolder);
    switch (line.action) {
        case CommandLine::Action::Help: {
            // The parser inside ParseCommandLine is gone by now, so a second one is set up. The
            // help text needs the definitions alone, and nothing has to be parsed for it.
            const Options options;
            QCommandLineParser parser;
            options.Define(parser);
            // The text goes out as UTF-8 whatever the local encoding is. The temporary byte array
            // lives until the end of the statement, so the pointer stays valid during the call.
            std::fputs(parser.helpText().toUtf8().constData(), stdout);
            return 0;
        }
        case CommandLine::Action::Version:
            // QStringLiteral needs a literal, so WAVETRACE_VERSION must be defined as a quoted
            // string and not as a bare number.
            std::fputs((ProgramName + QStringLiteral(" ") + QStringLiteral(WAVETRACE_VERSION) +
                        QLatin1Char('\n'))
                           .toUtf8()
                           .constData(),
                       stdout);
            return 0;
        // Whatever is neither help nor version ends here, with line.error as its message. The text
        // goes to stderr, which keeps it out of redirected output, and the code 2 differs from the
        // 0 of help and version.
        default:
            std::fputs((ProgramName + QStringLiteral(": ") + line.error +
                        QCoreApplication::translate("CommandLine", "\nСправка: wavetrace --help\n"))
                           .toUtf8()
                           .constData(),
                       stderr);
            return 2;
    }
}

}  // namespace wt
