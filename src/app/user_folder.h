#pragma once

#include <QString>
#include <optional>

namespace wt {

// The folder of the installed program's pictures (…/share/wavetrace), found relative to the
// program itself; none when the program runs from its build folder.
std::optional<QString> InstalledShareDir();

// The installed program's working folder for the user: wavetrace/ in the user's data folder
// (~/.local/share, or XDG_DATA_HOME where that is set).
QString UserWorkFolder();

// Makes `folder` with Img/ in it, copies the pictures the program reads from `shareDir`/Img into
// it where they are missing, and makes it the current folder. Throws std::runtime_error naming
// the folder when it cannot be made, filled or entered.
void EnterUserWorkFolder(const QString& folder, const QString& shareDir);

}  // namespace wt
