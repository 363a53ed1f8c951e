/*
 * Chooses the window's starting language from the command line or the stored setting, and fills
 * the submenu that stores a new choice.
 */
#include "app/language_actions.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <memory>

#include "app/board_menu.h"
#include "app/user_settings.h"
#include "command_line/command_line.h"

namespace wt {

InterfaceLanguage WindowLanguage(const CommandLine& commandLine) {
    return commandLine.language.value_or(StoredInterfaceLanguage());
}

void InstallLanguageActions(BoardMenu& menu) {
    menu.AddSeparator();
    QMenu* languages = menu.AddSubmenu(LanguageMenuTitle());
    // An action group is exclusive by default, so checking one language unchecks the other.
    auto* group = new QActionGroup(languages);
    const InterfaceLanguage inForce = InterfaceLanguageInForce();
    const std::pair<QString, InterfaceLanguage> entries[] = {
        {RussianEntryText(), InterfaceLanguage::Russian},
        {EnglishEntryText(), InterfaceLanguage::English},
    };
    for (const auto& [text, language] : entries) {
        QAction* action = languages->addAction(text);
        action->setCheckable(true);
        action->setChecked(language == inForce);
        group->addAction(action);
        // Connected to triggered, not toggled: setChecked above does not emit it, so building the
        // menu stores nothing.
        QObject::connect(action, &QAction::triggered, languages,
                         [language] { StoreInterfaceLanguage(language); });
    }
    languages->addSeparator();
    languages->addAction(NextStartNote())->setEnabled(false);
}

}  // namespace wt
