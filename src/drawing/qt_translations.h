#pragma once

#include <QString>
#include <optional>

namespace wt {

// The languages of the interface. Russian is the program's own: its texts are written in Russian
// in the code, and Russian holds whatever the system's locale, unless the user chooses English.
enum class InterfaceLanguage { Russian, English };

// "ru" and "en"; nothing for any other text.
std::optional<InterfaceLanguage> LanguageOfCode(const QString& code);
QString LanguageCode(InterfaceLanguage language);

// Loads Qt's own Russian texts (standard context menus, file dialogs, command line help) from the
// translations that come with Qt, whatever the user's locale. Needs the application object;
// returns false, and Qt stays in English, when the translations are not installed.
bool InstallQtRussianTexts();

// Puts the interface into `language`, in place of what an earlier call put: Russian loads Qt's
// Russian texts as InstallQtRussianTexts does and keeps the program's own texts; English loads the
// program's English texts (built into the program) and leaves Qt's texts in English. Texts made
// before the call keep their language. Needs the application object; returns false when a
// translation cannot be loaded (Qt's Russian texts may be missing; the program's English are
// always there).
bool InstallInterfaceTexts(InterfaceLanguage language);

// English when the program's English texts are installed now, else Russian.
InterfaceLanguage InterfaceLanguageInForce();

// Takes back what InstallInterfaceTexts installed: the program's texts are Russian again, Qt's
// own are English.
void RemoveInterfaceTexts();

}  // namespace wt
