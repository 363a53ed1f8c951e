#pragma once

#include <QCoreApplication>
#include <QString>
#include <optional>

#include "app/user_settings.h"

namespace wt {

class BoardMenu;
class Workbench;

// The board menu's entries of the wave view and of the pace of the showing:
// - "Показывать волну", checkable: whether routing runs show each connection's wave ring by
//   ring; remembered between sessions;
// - the submenu "Скорость показа" with the pause after each trace step: 250 мс (as the window
//   first starts), 100 мс, 50 мс or "без пауз"; the choice is remembered between sessions. A
//   pace set otherwise (--step-ms) is marked when the submenu opens, with a choice of its own
//   added when it is none of these; it is not remembered unless the user chooses it.
// Both can be changed during a run.
void InstallWaveViewActions(Workbench& bench, BoardMenu& menu);

inline QString ShowWaveText() {
    return QCoreApplication::translate("WaveViewActions", "Показывать волну");
}
inline QString PaceMenuTitle() {
    return QCoreApplication::translate("WaveViewActions", "Скорость показа");
}

struct PaceChoice {
    QString text;
    int stepPauseMs;
};
inline const PaceChoice PaceChoices[] = {
    {QString::fromUtf8(QT_TRANSLATE_NOOP("WaveViewActions", "250 мс")), 250},
    {QString::fromUtf8(QT_TRANSLATE_NOOP("WaveViewActions", "100 мс")), 100},
    {QString::fromUtf8(QT_TRANSLATE_NOOP("WaveViewActions", "50 мс")), 50},
    {QString::fromUtf8(QT_TRANSLATE_NOOP("WaveViewActions", "без пауз")), 0},
};

// The text of a pace's choice: "250 мс", or "без пауз" for 0.
QString PaceText(int ms);

}  // namespace wt
