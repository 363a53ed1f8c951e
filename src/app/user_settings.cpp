#include "app/user_settings.h"

#include <utility>

namespace wt {

namespace {

// Settings that earlier versions kept under other names: the old name, then the present one.
const std::pair<QString, QString> RenamedKeys[] = {
    {QStringLiteral("BoardFiles/LastFolder"), settings_keys::LastBoardFolder},
};

void MoveRenamedKeys(QSettings& settings) {
    for (const auto& [old, present] : RenamedKeys) {
        if (!settings.contains(old)) {
            continue;
        }
        if (!settings.contains(present)) {
            settings.setValue(present, settings.value(old));
        }
        settings.remove(old);
    }
}

}  // namespace

std::unique_ptr<QSettings> OpenUserSettings() {
    auto settings =
        std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                    QStringLiteral("wavetrace"), QStringLiteral("wavetrace"));
    MoveRenamedKeys(*settings);
    return settings;
}

}  // namespace wt
