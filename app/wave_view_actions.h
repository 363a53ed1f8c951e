#pragma once

#include <QString>

namespace wt {

class TForm_DataIn;

// The board menu's entries of the wave view and of the pace of the showing:
// - "Показывать волну", checkable: whether routing runs show each connection's wave ring by
//   ring; remembered between sessions;
// - the submenu "Скорость показа" with the pause after each trace step: 250 мс (as the window
//   starts), 100 мс, 50 мс or "без пауз"; for the session only.
// Both can be changed during a run.
void InstallWaveViewActions(TForm_DataIn& form);

inline const QString ShowWaveText = QStringLiteral("Показывать волну");
inline const QString PaceMenuTitle = QStringLiteral("Скорость показа");

struct PaceChoice {
    QString text;
    int stepPauseMs;
};
inline const PaceChoice PaceChoices[] = {
    {QStringLiteral("250 мс"), 250},
    {QStringLiteral("100 мс"), 100},
    {QStringLiteral("50 мс"), 50},
    {QStringLiteral("без пауз"), 0},
};

// The remembered state of the wave view, in the user's settings of the program; off when
// nothing, or anything but a stored yes or no, is found there.
bool StoredWaveShown();
void StoreWaveShown(bool shown);

}  // namespace wt
