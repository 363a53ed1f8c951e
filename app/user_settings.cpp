/*
 * Opens the per-user settings store afresh for each caller, who owns the returned object.
 */
#include "app/user_settings.h"

namespace wt {

std::unique_ptr<QSettings> OpenUserSettings() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("wavetrace"), QStringLiteral("wavetrace"));
}

}  // namespace wt
