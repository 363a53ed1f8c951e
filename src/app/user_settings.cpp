/*
 * Reads and writes the user's settings one at a time. Each call opens its own QSettings through
 * OpenUserSettings, which first moves renamed keys, and lets it go at the end, when QSettings
 * writes out pending changes. Readers take values as text and fall back to a default when the text
 * is not one they accept.
 */
#include "app/user_settings.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

#include "command_line/command_line.h"
#include "routing_run/routing_choice_texts.h"

namespace wt {

namespace {

// Settings that earlier versions kept under other names: the old name, then the present one.
const std::pair<QString, QString> RenamedKeys[] = {
    {QStringLiteral("BoardFiles/LastFolder"), settings_keys::LastBoardFolder},
};

// Safe to repeat at every opening: once the old name is removed, the next pass finds nothing to
// move.
void MoveRenamedKeys(QSettings& settings) {
    for (const auto& [old, present] : RenamedKeys) {
        if (!settings.contains(old)) {
            continue;
        }
        // When both names hold a value the present one wins, and the old value is dropped below.
        if (!settings.contains(present)) {
            settings.setValue(present, settings.value(old));
        }
        // Must follow the copy, which still reads the old name.
        settings.remove(old);
    }
}

}  // namespace

std::unique_ptr<QSettings> OpenUserSettings() {
    auto settings =
        std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                    QStringLiteral("wavetrace"), QStringLiteral("wavetrace"));
    // Done before the caller gets the object, so no reader has to know the old names.
    MoveRenamedKeys(*settings);
    return settings;
}

namespace {

// The settings, or nothing when they cannot be read.
std::unique_ptr<QSettings> ReadableSettings() {
    // The status is asked after the opening, which has already read the file and may have moved
    // keys.
    std::unique_ptr<QSettings> settings = OpenUserSettings();
    if (settings->status() != QSettings::NoError) {
        return nullptr;
    }
    return settings;
}

// A switch: on only when "true" is stored, as the program writes it.
bool StoredYes(const QString& key) {
    const std::unique_ptr<QSettings> settings = ReadableSettings();
    // A missing key gives an empty text and so reads as off; "1" or "yes" would read as off too.
    return settings && settings->value(key).toString() == QLatin1String("true");
}

// Does not look at the status, unlike the readers above: a key that is not found simply gives an
// empty text.
QString StoredText(const QString& key) {
    return OpenUserSettings()->value(key).toString();
}

// Reports no failure: the status is not checked after the value is set, so a setting that could
// not be saved goes unnoticed here.
void Store(const QString& key, const QVariant& value) {
    OpenUserSettings()->setValue(key, value);
}

}  // namespace

bool StoredWaveShown() {
    return StoredYes(settings_keys::WaveShown);
}

void StoreWaveShown(bool shown) {
    Store(settings_keys::WaveShown, shown);
}

std::optional<int> StoredPauseMs() {
    const std::unique_ptr<QSettings> settings = ReadableSettings();
    if (!settings) {
        return std::nullopt;
    }
    bool whole = false;
    const int ms = settings->value(settings_keys::PauseMs).toString().toInt(&whole);
    // A missing key, or a text such as "12.5", leaves whole false. A number outside the limits is
    // refused rather than brought to the nearest one, so the caller keeps the pace it has.
    if (!whole || ms < MinStepPauseMs || ms > MaxStepPauseMs) {
        return std::nullopt;
    }
    return ms;
}

void StorePauseMs(int ms) {
    Store(settings_keys::PauseMs, ms);
}

bool StoredExerciseOn() {
    return StoredYes(settings_keys::ExerciseOn);
}

void StoreExerciseOn(bool on) {
    Store(settings_keys::ExerciseOn, on);
}

bool StoredProtocolOpen() {
    return StoredYes(settings_keys::ProtocolOpen);
}

void StoreProtocolOpen(bool open) {
    Store(settings_keys::ProtocolOpen, open);
}

InterfaceLanguage StoredInterfaceLanguage() {
    const std::unique_ptr<QSettings> settings = ReadableSettings();
    if (!settings) {
        return InterfaceLanguage::Russian;
    }
    // An absent or unknown code ends as Russian, the same as unreadable settings.
    return LanguageOfCode(settings->value(settings_keys::Language).toString())
        .value_or(InterfaceLanguage::Russian);
}

void StoreInterfaceLanguage(InterfaceLanguage language) {
    Store(settings_keys::Language, LanguageCode(language));
}

RoutingChoice StoredRoutingChoice() {
    RoutingChoice choice;
    const std::unique_ptr<QSettings> settings = ReadableSettings();
    if (!settings) {
        return choice;
    }
    // Each part falls back by itself: an unknown method keeps the default method and does not
    // discard a stored order.
    choice.method = MethodOfKey(settings->value(settings_keys::RoutingMethod).toString())
                        .value_or(choice.method);
    choice.order =
        OrderOfKey(settings->value(settings_keys::RoutingOrder).toString()).value_or(choice.order);
    // Has no fallback to the default of the choice: anything but "true", a missing key included,
    // sets it to false.
    choice.fewestBends =
        settings->value(settings_keys::FewestBends).toString() == QLatin1String("true");
    return choice;
}

void StoreRoutingChoice(const RoutingChoice& choice) {
    // One object serves all three keys, so the settings are opened once for the whole choice.
    const std::unique_ptr<QSettings> settings = OpenUserSettings();
    settings->setValue(settings_keys::RoutingMethod, MethodKey(choice.method));
    settings->setValue(settings_keys::RoutingOrder, OrderKey(choice.order));
    settings->setValue(settings_keys::FewestBends, choice.fewestBends);
}

QString StoredBoardFolder() {
    return StoredText(settings_keys::LastBoardFolder);
}

void StoreBoardFolder(const QString& folder) {
    Store(settings_keys::LastBoardFolder, folder);
}

QString BoardFolderOrHome() {
    const QString folder = StoredBoardFolder();
    // The stored folder may have been deleted or renamed since, so it is checked at each call. The
    // empty text is tested first, as it means that no folder is stored.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

QString StoredPresentationScreen() {
    return StoredText(settings_keys::PresentationScreen);
}

void StorePresentationScreen(const QString& name) {
    Store(settings_keys::PresentationScreen, name);
}

}  // namespace wt
