#pragma once

#include <QtGlobal>

namespace wt {

// A key, or keys, of the main window and what they do.
struct Shortcut {
    // QKeySequence's portable text; keys that do the same are separated by ", ".
    const char* keys;
    // What they do, as the board menu names it (UTF-8; the Russian source text of the translation).
    const char* action;
    // A control of a routing run: it acts only during a run, while the main window is active and
    // no box or dialog is open.
    bool runControl;
};

// The keys of the main window, each with what it does.
inline constexpr Shortcut OpenBoardKeys{"Ctrl+O", QT_TRANSLATE_NOOP("Shortcuts", "Открыть плату…"),
                                        false};
inline constexpr Shortcut SaveBoardKeys{
    "Ctrl+S", QT_TRANSLATE_NOOP("Shortcuts", "Сохранить плату (в её файл, если он уже есть)"),
    false};
inline constexpr Shortcut SaveBoardAsKeys{
    "Ctrl+Shift+S", QT_TRANSLATE_NOOP("Shortcuts", "Сохранить плату как…"), false};
inline constexpr Shortcut SavePictureKeys{
    "Ctrl+E", QT_TRANSLATE_NOOP("Shortcuts", "Сохранить рисунок…"), false};
inline constexpr Shortcut SaveAnimationKeys{
    "Ctrl+Shift+E", QT_TRANSLATE_NOOP("Shortcuts", "Сохранить показ…"), false};
inline constexpr Shortcut UndoKeys{"Ctrl+Z", QT_TRANSLATE_NOOP("Shortcuts", "Отменить"), false};
inline constexpr Shortcut RedoKeys{"Ctrl+Shift+Z, Ctrl+Y",
                                   QT_TRANSLATE_NOOP("Shortcuts", "Повторить"), false};
inline constexpr Shortcut ProtocolKeys{
    "Ctrl+L", QT_TRANSLATE_NOOP("Shortcuts", "Протокол трассировки"), false};
inline constexpr Shortcut StartRoutingKeys{
    "F5", QT_TRANSLATE_NOOP("Shortcuts", "Начать трассировку"), false};
inline constexpr Shortcut PresentationKeys{"F11", QT_TRANSLATE_NOOP("Shortcuts", "Во весь экран"),
                                           false};
inline constexpr Shortcut HelpKeys{"F1", QT_TRANSLATE_NOOP("Shortcuts", "Справка"), false};
inline constexpr Shortcut PauseKeys{"Space", QT_TRANSLATE_NOOP("Shortcuts", "Пауза / продолжить"),
                                    true};
inline constexpr Shortcut StepForwardKeys{"Right", QT_TRANSLATE_NOOP("Shortcuts", "Шаг вперёд"),
                                          true};
inline constexpr Shortcut StepBackKeys{"Left", QT_TRANSLATE_NOOP("Shortcuts", "Шаг назад"), true};
inline constexpr Shortcut AbortKeys{"Esc", QT_TRANSLATE_NOOP("Shortcuts", "Прервать"), true};

// Every key of the main window, in one list: the menu entries take their keys from it, the help
// window shows it, and tests hold the README's list of shortcuts and the board menu's entries to
// it.
inline constexpr Shortcut Shortcuts[] = {
    OpenBoardKeys, SaveBoardKeys, SaveBoardAsKeys, SavePictureKeys,  SaveAnimationKeys,
    UndoKeys,      RedoKeys,      ProtocolKeys,    StartRoutingKeys, PresentationKeys,
    HelpKeys,      PauseKeys,     StepForwardKeys, StepBackKeys,     AbortKeys,
};

// The keys of the board while it has the focus (Tab after the connection table, or the
// presentation view): the help window lists them beside the window's keys.
inline constexpr Shortcut BoardKeys[] = {
    {"Left, Right, Up, Down", QT_TRANSLATE_NOOP("Shortcuts", "Метка на соседнее пересечение"),
     false},
    {"Return, Space",
     QT_TRANSLATE_NOOP("Shortcuts", "Поставить узел «Расположение точки №» на метку"), false},
    {"Ctrl+Return", QT_TRANSLATE_NOOP("Shortcuts", "Завершить расположение узлов"), false},
    {"Return, Space",
     QT_TRANSLATE_NOOP("Shortcuts", "В рисовании препятствий: поставить или убрать препятствие"),
     false},
    {"1, 2, 3, 4, 5, 6, 7, 8, 9",
     QT_TRANSLATE_NOOP("Shortcuts", "В рисовании препятствий: стоимость пересечения под меткой"),
     false},
    {"0, Del",
     QT_TRANSLATE_NOOP("Shortcuts", "В рисовании препятствий: убрать препятствие или стоимость"),
     false},
    {"L", QT_TRANSLATE_NOOP("Shortcuts", "Показать другой слой платы с двумя слоями"), false},
};

}  // namespace wt
