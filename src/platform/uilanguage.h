// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QStringList>
#include <QTranslator>

namespace kestro {

// The languages the interface is written in: Japanese, the language of the source texts, and English from the
// translation built into the program.
enum class UiLanguage { Japanese, English };

// The first of the user's UI languages (as QLocale::uiLanguages() gives them) that the program speaks; Japanese
// when there is none, as for the C or POSIX locale.
UiLanguage UiLanguageFor(const QStringList& uiLanguages);

// The user's languages in the order the environment gives them: each of LANGUAGE's list, then LC_ALL, LC_MESSAGES
// and LANG, without their character sets and modifiers ("en_US.UTF-8" gives "en_US").
QStringList UserLanguages();

// The first of the user's languages that the program speaks.
UiLanguage UserUiLanguage();

// Whether Qt's own texts and the locale follow the interface's language, or stay as the system has them.
enum class QtFollows { TextsAndLocale, Nothing };

// Puts the interface of both programs into one language for as long as it lives, inside an existing application
// object. English loads the program's English texts and leaves Qt in English and the locale to the system; Japanese,
// the language of the source texts, also makes Qt's own texts, dates and numbers Japanese whatever the system's
// locale is, unless Qt is to follow nothing. Nothing the programs write to files depends on it.
class InterfaceLanguage {
public:
    explicit InterfaceLanguage(UiLanguage language, QtFollows qt = QtFollows::TextsAndLocale);
    ~InterfaceLanguage();
    InterfaceLanguage(const InterfaceLanguage&) = delete;
    InterfaceLanguage& operator=(const InterfaceLanguage&) = delete;

    // The language of the innermost live InterfaceLanguage; Japanese when there is none.
    static UiLanguage current();

private:
    bool localeSet_ = false;
    UiLanguage previous_;
    QLocale previousLocale_;
    QTranslator qt_;
    QTranslator qtExtra_;
    QTranslator own_;
};

} // namespace kestro
