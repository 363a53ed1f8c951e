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

// Every key of the main window, in one list: the help window shows it, and tests hold the
// README's list of shortcuts and the board menu's entries to it.
inline constexpr Shortcut Shortcuts[] = {
    {"Ctrl+O", QT_TRANSLATE_NOOP("Shortcuts", "Открыть плату…"), false},
    {"Ctrl+S", QT_TRANSLATE_NOOP("Shortcuts", "Сохранить плату (в её файл, если он уже есть)"),
     false},
    {"Ctrl+Shift+S", QT_TRANSLATE_NOOP("Shortcuts", "Сохранить плату как…"), false},
    {"Ctrl+E", QT_TRANSLATE_NOOP("Shortcuts", "Сохранить рисунок…"), false},
    {"Ctrl+Shift+E", QT_TRANSLATE_NOOP("Shortcuts", "Сохранить показ…"), false},
    {"Ctrl+Z", QT_TRANSLATE_NOOP("Shortcuts", "Отменить"), false},
    {"Ctrl+Shift+Z, Ctrl+Y", QT_TRANSLATE_NOOP("Shortcuts", "Повторить"), false},
    {"Ctrl+L", QT_TRANSLATE_NOOP("Shortcuts", "Протокол трассировки"), false},
    {"F5", QT_TRANSLATE_NOOP("Shortcuts", "Начать трассировку"), false},
    {"F11", QT_TRANSLATE_NOOP("Shortcuts", "Во весь экран"), false},
    {"F1", QT_TRANSLATE_NOOP("Shortcuts", "Справка"), false},
    {"Space", QT_TRANSLATE_NOOP("Shortcuts", "Пауза / продолжить"), true},
    {"Right", QT_TRANSLATE_NOOP("Shortcuts", "Шаг вперёд"), true},
    {"Left", QT_TRANSLATE_NOOP("Shortcuts", "Шаг назад"), true},
    {"Esc", QT_TRANSLATE_NOOP("Shortcuts", "Прервать"), true},
};

// The keys of the board while it has the focus (Tab after the connection table, or the
// presentation view): the help window lists them beside the window's keys.
inline constexpr Shortcut BoardKeys[] = {
    {"Left, Right, Up, Down", QT_TRANSLATE_NOOP("Shortcuts", "Метка на соседнее пересечение"),
     false},
    {"Return, Space",
     QT_TRANSLATE_NOOP("Shortcuts", "Поставить узел «Расположение точки №» на метку"), false},
    {"Ctrl+Return", QT_TRANSLATE_NOOP("Shortcuts", "Завершить расположение узлов"), false},
};

}  // namespace wt
