#pragma once

namespace wt {

// Loads Qt's own Russian texts (standard context menus, file dialogs, command line help) from the
// translations that come with Qt, whatever the user's locale: the program speaks Russian only.
// Needs the application object; returns false, and Qt stays in English, when the translations are
// not installed.
bool InstallQtRussianTexts();

}  // namespace wt
