/*
 * Switches the language of the interface by installing and removing QTranslator objects on the
 * application. No variable holds the current choice: the translators are children of the
 * application object, told apart by object name, and both the removal and the language query
 * search for them there. A switch first removes the named translators, then loads one and names
 * it, so the application object must exist before a switch can work.
 */
#include "drawing/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace wt {

namespace {

// The translators InstallInterfaceTexts installs are the application's children under these names,
// so that the next call finds what to take back, and the language in force is read off them.
const char* const InterfaceTextsName = "wavetrace-interface-texts";
const char* const EnglishTextsName = "wavetrace-english-texts";

// Without an application the list is empty, so the removal loop does nothing and the language
// reads as Russian.
QList<QTranslator*> TranslatorsNamed(const char* name) {
    const QCoreApplication* app = QCoreApplication::instance();
    return app == nullptr ? QList<QTranslator*>()
                          : app->findChildren<QTranslator*>(QString::fromLatin1(name),
                                                            Qt::FindDirectChildrenOnly);
}

// Loads and installs one translator, owned by the application; nullptr when it cannot.
QTranslator* Install(const QString& name, const QString& folder) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        return nullptr;
    }
    auto* translator = new QTranslator(app);
    // Installing is tried only after a successful load. On either failure the object is deleted at
    // once, since it would otherwise stay a child of the application until exit.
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

// This translator gets no object name, so RemoveInterfaceTexts does not find it and a later switch
// leaves it installed.
bool InstallQtRussianTexts() {
    return Install(QStringLiteral("qtbase_ru"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)) != nullptr;
}

bool InstallInterfaceTexts(InterfaceLanguage language) {
    RemoveInterfaceTexts();
    QTranslator* translator =
        language == InterfaceLanguage::English
            ? Install(QStringLiteral("wavetrace_en"), QStringLiteral(":/translations"))
            : Install(QStringLiteral("qtbase_ru"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // The earlier texts are already gone here, so after a failed load neither named translator
    // exists and InterfaceLanguageInForce reports Russian, even if English was asked for.
    if (translator == nullptr) {
        return false;
    }
    translator->setObjectName(QString::fromLatin1(
        language == InterfaceLanguage::English ? EnglishTextsName : InterfaceTextsName));
    return true;
}

InterfaceLanguage InterfaceLanguageInForce() {
    return TranslatorsNamed(EnglishTextsName).isEmpty() ? InterfaceLanguage::Russian
                                                        : InterfaceLanguage::English;
}

void RemoveInterfaceTexts() {
    for (const char* name : {InterfaceTextsName, EnglishTextsName}) {
        // The list is a separate copy of the pointers, so deleting a child does not disturb the
        // loop.
        for (QTranslator* translator : TranslatorsNamed(name)) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
}

}  // namespace wt
