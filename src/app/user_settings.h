#pragma once

#include <QSettings>
#include <QString>
#include <memory>

namespace wt {

// The keys of the program's settings, in one scheme: a group, then a name in lowerCamel.
namespace settings_keys {
inline const QString WaveShown = QStringLiteral("waveView/shown");
inline const QString LastBoardFolder = QStringLiteral("boardFiles/lastFolder");
inline const QString PauseMs = QStringLiteral("showing/pauseMs");
inline const QString ProtocolOpen = QStringLiteral("protocol/open");
inline const QString PresentationScreen = QStringLiteral("presentation/screen");
inline const QString RoutingMethod = QStringLiteral("routing/method");
inline const QString RoutingOrder = QStringLiteral("routing/order");
inline const QString FewestBends = QStringLiteral("routing/fewestBends");
inline const QString ExerciseOn = QStringLiteral("exercise/on");
inline const QString Language = QStringLiteral("interface/language");
}  // namespace settings_keys

// The user's settings of the program: wavetrace/wavetrace.conf in the user's configuration
// folder (~/.config, or $XDG_CONFIG_HOME where that is set). A setting found under the name an
// earlier version gave it ("BoardFiles/LastFolder") is moved to its present name once, unless
// that name holds a value already.
std::unique_ptr<QSettings> OpenUserSettings();

}  // namespace wt
