#pragma once

#include <QCoreApplication>
#include <QString>

#include "app/user_settings.h"
#include "drawing/qt_translations.h"

namespace wt {

class BoardMenu;
struct CommandLine;

// The language of the interface, chosen in the board's menu under "Язык / Language": "Русский"
// or "English", the language in force checked. A choice is remembered and takes effect at the
// next start (the window's texts are made once), which a greyed entry under the two says in both
// languages. The choice can be made during a run.
void InstallLanguageActions(BoardMenu& menu);

// The language the window starts in: --lang for this start, else the remembered choice, else
// Russian, whatever the system's locale.
InterfaceLanguage WindowLanguage(const CommandLine& commandLine);

// The entries of the submenu. The title and the note are the same in both languages; each
// language is named in itself.
inline QString LanguageMenuTitle() {
    return QCoreApplication::translate("LanguageActions", "Язык / Language");
}
inline QString RussianEntryText() {
    return QCoreApplication::translate("LanguageActions", "Русский");
}
inline QString EnglishEntryText() {
    return QStringLiteral("English");
}
inline QString NextStartNote() {
    return QCoreApplication::translate("LanguageActions",
                                       "Со следующего запуска / From the next start");
}

}  // namespace wt
