/*
 * Prepares the folder an installed program works in. The picture paths used elsewhere are relative
 * ("Img/Logo.bmp"), so they resolve once EnterUserWorkFolder has filled Img/ and made the folder
 * current. Any step that fails throws and leaves the earlier steps' results in place; a later
 * start carries on from them.
 */
#include "app/user_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <stdexcept>

namespace wt {

namespace {

constexpr const char* Pictures[] = {"Logo.bmp", "Ico.ico", "Apply.bmp"};

[[noreturn]] void Fail(const QString& folder, const QString& what) {
    throw std::runtime_error(
        QCoreApplication::translate("UserFolder", "Не удалось подготовить рабочую папку %1: %2")
            .arg(QDir::toNativeSeparators(folder), what)
            .toStdString());
}

}  // namespace

std::optional<QString> InstalledShareDir() {
    const QString share = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                          QStringLiteral("/" WAVETRACE_SHARE_FROM_BIN));
    // The logo stands for the whole set: without it the program counts as not installed and keeps
    // its current folder.
    if (!QFileInfo::exists(share + QStringLiteral("/Img/Logo.bmp"))) {
        return std::nullopt;
    }
    return share;
}

QString UserWorkFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/wavetrace");
}

void EnterUserWorkFolder(const QString& folder, const QString& shareDir) {
    const QString img = folder + QStringLiteral("/Img");
    if (!QDir().mkpath(img)) {
        Fail(folder, QCoreApplication::translate("UserFolder", "папку нельзя создать"));
    }
    for (const char* name : Pictures) {
        const QString target = img + QLatin1Char('/') + QLatin1String(name);
        // A picture already there stays, even if it differs from the installed one.
        if (QFileInfo::exists(target)) {
            continue;
        }
        const QString source = shareDir + QStringLiteral("/Img/") + QLatin1String(name);
        if (!QFile::copy(source, target)) {
            Fail(folder, QCoreApplication::translate("UserFolder", "не удалось скопировать %1")
                             .arg(QLatin1String(name)));
        }
    }
    // Comes last, so the current folder changes only when all the pictures are in place.
    if (!QDir::setCurrent(folder)) {
        Fail(folder, QCoreApplication::translate("UserFolder", "в папку нельзя перейти"));
    }
}

}  // namespace wt
