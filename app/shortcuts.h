#pragma once

namespace wt {

// A key, or keys, of the main window and what they do.
struct Shortcut {
    // QKeySequence's portable text; keys that do the same are separated by ", ".
    const char* keys;
    // What they do, as the board menu names it (UTF-8).
    const char* action;
    // A control of a routing run: it acts only during a run, while the main window is active and
    // no box or dialog is open.
    bool runControl;
};

// Every key of the main window, in one list: the help window shows it, and tests hold the
// README's list of shortcuts and the board menu's entries to it.
inline constexpr Shortcut Shortcuts[] = {
    {"Ctrl+O", "Открыть плату…", false},
    {"Ctrl+S", "Сохранить плату (в её файл, если он уже есть)", false},
    {"Ctrl+Shift+S", "Сохранить плату как…", false},
    {"Ctrl+E", "Сохранить рисунок…", false},
    {"Ctrl+Shift+E", "Сохранить показ…", false},
    {"Ctrl+Z", "Отменить", false},
    {"Ctrl+Shift+Z, Ctrl+Y", "Повторить", false},
    {"Ctrl+L", "Протокол трассировки", false},
    {"F5", "Начать трассировку", false},
    {"F11", "Во весь экран", false},
    {"F1", "Справка", false},
    {"Space", "Пауза / продолжить", true},
    {"Right", "Шаг вперёд", true},
    {"Left", "Шаг назад", true},
    {"Esc", "Прервать", true},
};

// The keys of the board while it has the focus (Tab after the connection table, or the
// presentation view): the help window lists them beside the window's keys.
inline constexpr Shortcut BoardKeys[] = {
    {"Left, Right, Up, Down", "Метка на соседнее пересечение", false},
    {"Return, Space", "Поставить узел «Расположение точки №» на метку", false},
    {"Ctrl+Return", "Завершить расположение узлов", false},
};

}  // namespace wt
