#pragma once

#include <QSettings>
#include <QString>
#include <memory>
#include <optional>

#include "core/routing_choice.h"
#include "drawing/qt_translations.h"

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

// Each setting as the program reads and writes it. A setting that cannot be read (no settings
// file, one that cannot be parsed, or a value other than those the program writes) reads as its
// default: off, Russian, the window's pace, Lee's wave with the table's order.
bool StoredWaveShown();
void StoreWaveShown(bool shown);
// The showing pace in milliseconds, when a whole number of the pace's range is stored.
std::optional<int> StoredPauseMs();
void StorePauseMs(int ms);
bool StoredExerciseOn();
void StoreExerciseOn(bool on);
bool StoredProtocolOpen();
void StoreProtocolOpen(bool open);
InterfaceLanguage StoredInterfaceLanguage();
void StoreInterfaceLanguage(InterfaceLanguage language);
RoutingChoice StoredRoutingChoice();
void StoreRoutingChoice(const RoutingChoice& choice);
// The folder boards were last opened from or saved to; empty when none is stored.
QString StoredBoardFolder();
void StoreBoardFolder(const QString& folder);
// Where the file dialogs open: the stored folder while it is one, the home folder otherwise.
QString BoardFolderOrHome();
// The name of the screen the presentation view last opened on; empty when none is stored.
QString StoredPresentationScreen();
void StorePresentationScreen(const QString& name);

}  // namespace wt
