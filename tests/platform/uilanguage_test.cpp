// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/uilanguage.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>

#include <gtest/gtest.h>

namespace kestro::test {
namespace {

// English for a user whose first language the program speaks is English, or who puts English before Japanese;
// Japanese for everyone else, the C locale included.
TEST(UiLanguage, isTheFirstOfTheUsersLanguagesThatTheProgramSpeaks)
{
    const struct {
        QStringList uiLanguages;
        UiLanguage expected;
    } cases[] = {
        {{QStringLiteral("en-US"), QStringLiteral("en-Latn-US"), QStringLiteral("en")}, UiLanguage::English},
        {{QStringLiteral("en-GB")}, UiLanguage::English},
        {{QStringLiteral("ja-JP"), QStringLiteral("ja")}, UiLanguage::Japanese},
        {{QStringLiteral("C")}, UiLanguage::Japanese},
        {{}, UiLanguage::Japanese},
        {{QStringLiteral("de-DE"), QStringLiteral("de")}, UiLanguage::Japanese},
        {{QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("en-US")}, UiLanguage::English},
        {{QStringLiteral("fr"), QStringLiteral("ja"), QStringLiteral("en")}, UiLanguage::Japanese},
        {{QStringLiteral("ja"), QStringLiteral("en")}, UiLanguage::Japanese},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UiLanguageFor(c.uiLanguages), c.expected) << c.uiLanguages.join(u',').toStdString();
}

// The user's languages run across LANGUAGE, LC_ALL, LC_MESSAGES and LANG in that order; the first the program speaks
// wins, wherever it stands.
TEST(UiLanguage, followsTheEnvironmentAcrossAllFourVariablesInOrder)
{
    const char* const variables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    const struct {
        const char* values[4];
        UiLanguage expected;
    } cases[] = {
        {{"de", "", "", "en_US.UTF-8"}, UiLanguage::English},
        {{"", "", "", "en_US.UTF-8"}, UiLanguage::English},
        {{"de:fr", "", "ja_JP.UTF-8", "en_US.UTF-8"}, UiLanguage::Japanese},
        {{"de:en", "", "", "ja_JP.UTF-8"}, UiLanguage::English},
        {{"", "de_DE@euro", "", "en_GB.UTF-8"}, UiLanguage::English},
        {{"", "ja_JP.eucJP", "en_US.UTF-8", ""}, UiLanguage::Japanese},
        {{"", "", "", "de_DE.UTF-8"}, UiLanguage::Japanese},
        {{"", "", "", "C"}, UiLanguage::Japanese},
        {{"", "", "", ""}, UiLanguage::Japanese},
    };
    QByteArray saved[4];
    bool wasSet[4];
    for (int i = 0; i < 4; ++i) {
        wasSet[i] = qEnvironmentVariableIsSet(variables[i]);
        saved[i] = qgetenv(variables[i]);
    }
    for (const auto& c : cases) {
        for (int i = 0; i < 4; ++i)
            qputenv(variables[i], c.values[i]);
        EXPECT_EQ(UserUiLanguage(), c.expected)
            << c.values[0] << " " << c.values[1] << " " << c.values[2] << " " << c.values[3];
    }
    for (int i = 0; i < 4; ++i) {
        if (wasSet[i])
            qputenv(variables[i], saved[i]);
        else
            qunsetenv(variables[i]);
    }
}

// Qt's file dialog and dates speak Japanese even where the system's locale is C, also where Qt's own translation
// has no Japanese: the file dialog's "Folder" and the printer properties' "Advanced".
TEST(InterfaceLanguage, japaneseGivesQtsOwnDialogsJapaneseTextsAndDates)
{
    const QLocale before;
    QLocale::setDefault(QLocale::c());
    QString label;
    QString date;
    QString folder;
    QString advanced;
    QString cancel;
    {
        const InterfaceLanguage japanese(UiLanguage::Japanese);
        EXPECT_EQ(InterfaceLanguage::current(), UiLanguage::Japanese);
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        auto* fileName = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
        ASSERT_NE(fileName, nullptr);
        label = fileName->text();
        date = QLocale().toString(QDate(2026, 12, 21), QLocale::LongFormat);
        folder = QFileIconProvider().type(QFileInfo(QDir::tempPath()));
        advanced = QCoreApplication::translate("QPrintPropertiesWidget", "Advanced");
        cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    }
    EXPECT_EQ(QLocale(), QLocale::c()) << "the locale before is back";
    QLocale::setDefault(before);
    EXPECT_TRUE(label.contains(QStringLiteral("ファイル名"))) << label.toStdString();
    EXPECT_EQ(date, QStringLiteral("2026年12月21日月曜日"));
    EXPECT_EQ(folder, QStringLiteral("フォルダ"));
    EXPECT_EQ(advanced, QStringLiteral("詳細設定"));
    EXPECT_EQ(cancel, QStringLiteral("キャンセル")) << "Qt's own Japanese still comes through";
}

// English comes from the translation built into the program; Qt keeps its own English and the locale stays the
// system's. Once the language object is gone, the Japanese source texts are back.
TEST(InterfaceLanguage, englishTranslatesTheProgramsTextsAndLeavesQtAndTheLocaleAlone)
{
    const auto printConfirm = [] {
        return QCoreApplication::translate("kestro::PrintJob", "印刷を開始します、よろしいですか？");
    };
    const QLocale before;
    {
        const InterfaceLanguage english(UiLanguage::English);
        EXPECT_EQ(InterfaceLanguage::current(), UiLanguage::English);
        EXPECT_EQ(printConfirm(), QStringLiteral("Start printing?"));
        EXPECT_EQ(QLocale(), before);
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        auto* fileName = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
        ASSERT_NE(fileName, nullptr);
        EXPECT_FALSE(fileName->text().contains(QStringLiteral("ファイル名")));
    }
    EXPECT_EQ(InterfaceLanguage::current(), UiLanguage::Japanese);
    EXPECT_EQ(printConfirm(), QStringLiteral("印刷を開始します、よろしいですか？"));
}

} // namespace
} // namespace kestro::test
