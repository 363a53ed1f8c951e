#pragma once

#include <QSettings>
#include <memory>

namespace wt {

// The user's settings of the program: wavetrace/wavetrace.conf in the user's configuration
// folder (~/.config, or $XDG_CONFIG_HOME where that is set).
std::unique_ptr<QSettings> OpenUserSettings();

}  // namespace wt
