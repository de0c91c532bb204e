// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/uilanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace kestro {

namespace {

UiLanguage g_current = UiLanguage::Japanese;

} // namespace

UiLanguage UiLanguageFor(const QStringList& uiLanguages)
{
    // Only the language part counts and others are passed over: "fr-FR", "en-GB", "ja-JP" gives
    // English.
    for (const QString& name : uiLanguages) {
        switch (QLocale(name).language()) {
        case QLocale::Japanese:
            return UiLanguage::Japanese;
        case QLocale::English:
            return UiLanguage::English;
        default:
            break;
        }
    }
    return UiLanguage::Japanese;
}

QStringList UserLanguages()
{
    QStringList languages;
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        for (const QString& entry : qEnvironmentVariable(variable).split(u':', Qt::SkipEmptyParts)) {
            // "en_US.UTF-8", "de_DE@euro": the language and country only.
            const QString name = entry.section(u'.', 0, 0).section(u'@', 0, 0);
            if (!name.isEmpty())
                languages.append(name);
        }
    }
    return languages;
}

UiLanguage UserUiLanguage()
{
    return UiLanguageFor(UserLanguages());
}

InterfaceLanguage::InterfaceLanguage(UiLanguage language, QtFollows qt)
    : previous_(g_current)
{
    if (language == UiLanguage::English) {
        if (own_.load(QStringLiteral(":/i18n/kestro-v_en.qm")))
            QCoreApplication::installTranslator(&own_);
    } else if (qt == QtFollows::TextsAndLocale) {
        localeSet_ = true;
        const QLocale japanese(QLocale::Japanese, QLocale::Japan);
        // previousLocale_ was default-constructed before this call, so it holds the earlier
        // default locale for the destructor.
        QLocale::setDefault(japanese);
        if (qt_.load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&qt_);
        // Installed last, so looked up first: the program's Japanese for the texts Qt's translation lacks.
        if (qtExtra_.load(japanese, QStringLiteral("qtbase_extra"), QStringLiteral("_"), QStringLiteral(":/i18n")))
            QCoreApplication::installTranslator(&qtExtra_);
    }
    g_current = language;
}

InterfaceLanguage::~InterfaceLanguage()
{
    // Removing a translator that was never installed does nothing, so the loads need no record.
    QCoreApplication::removeTranslator(&own_);
    QCoreApplication::removeTranslator(&qtExtra_);
    QCoreApplication::removeTranslator(&qt_);
    if (localeSet_)
        QLocale::setDefault(previousLocale_);
    g_current = previous_;
}

UiLanguage InterfaceLanguage::current()
{
    return g_current;
}

} // namespace kestro
