/*
 * Switches the interface language by installing one translator at a time and remembering it for
 * removal. Install loads a translator and hands it to the application; InstallInterfaceTexts
 * records the result in a list shared with RemoveInterfaceTexts. The language in force is not
 * stored but read from whether the English translator still exists.
 */
#include "drawing/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <vector>

namespace wt {

namespace {

// The translators InstallInterfaceTexts installed, to be taken back by the next call.
std::vector<QPointer<QTranslator>>& InstalledTranslators() {
    // The application owns the translators and may delete them first; a QPointer then turns null
    // instead of dangling.
    static std::vector<QPointer<QTranslator>> installed;
    return installed;
}

// The program's English texts, while they are installed.
QPointer<QTranslator>& EnglishTranslator() {
    static QPointer<QTranslator> english;
    return english;
}

// Loads and installs one translator, owned by the application; nullptr when it cannot.
QTranslator* Install(const QString& name, const QString& folder) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        return nullptr;
    }
    auto* translator = new QTranslator(app);
    if (!translator->load(name, folder) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

}  // namespace

std::optional<InterfaceLanguage> LanguageOfCode(const QString& code) {
    if (code == QLatin1String("ru")) {
        return InterfaceLanguage::Russian;
    }
    if (code == QLatin1String("en")) {
        return InterfaceLanguage::English;
    }
    return std::nullopt;
}

QString LanguageCode(InterfaceLanguage language) {
    return language == InterfaceLanguage::English ? QStringLiteral("en") : QStringLiteral("ru");
}

// This translator is not entered in the list, so RemoveInterfaceTexts leaves it installed.
bool InstallQtRussianTexts() {
    return Install(QStringLiteral("qtbase_ru"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)) != nullptr;
}

bool InstallInterfaceTexts(InterfaceLanguage language) {
    // The old texts go before the new ones load, so a failed load leaves Russian in force, even if
    // English was installed before.
    RemoveInterfaceTexts();
    QTranslator* translator =
        language == InterfaceLanguage::English
            ? Install(QStringLiteral("wavetrace_en"), QStringLiteral(":/translations"))
            : Install(QStringLiteral("qtbase_ru"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (translator == nullptr) {
        return false;
    }
    InstalledTranslators().emplace_back(translator);
    if (language == InterfaceLanguage::English) {
        EnglishTranslator() = translator;
    }
    return true;
}

InterfaceLanguage InterfaceLanguageInForce() {
    return EnglishTranslator() != nullptr ? InterfaceLanguage::English : InterfaceLanguage::Russian;
}

// Deleting the English translator also nulls the pointer that InterfaceLanguageInForce tests, so
// it needs no reset here. With nothing installed the call does nothing.
void RemoveInterfaceTexts() {
    for (const QPointer<QTranslator>& translator : InstalledTranslators()) {
        if (translator != nullptr) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    InstalledTranslators().clear();
}

}  // namespace wt
