/*
 * Checks that, once the substitutes are installed, Qt resolves each listed Windows Japanese font
 * name to its IPA font.
 */
#include "cleaner/fontsubstitutes.h"

#include "printers.h"

#include <QFont>

#include <gtest/gtest.h>

// Qt keeps substitute names in lower case.
TEST(FontSubstitutes, mapEveryWindowsJapaneseFontOntoItsIpaFont)
{
    // Must come before the lookups: for a name without a substitute, QFont::substitute returns the
    // name itself.
    purgella::InstallFontSubstitutes();
    const struct {
        QString windowsName;
        QString ipaName;
    } cases[] = {
        {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")},
        {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic")},
        {QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho")},
        {QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho")},
        {QStringLiteral("標準ゴシック"), QStringLiteral("IPAGothic")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QFont::substitute(c.windowsName).toLower(), c.ipaName.toLower()) << c.windowsName.toStdString();
}
