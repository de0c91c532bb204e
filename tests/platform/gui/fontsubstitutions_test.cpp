// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/fontsubstitutions.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

namespace kestro {
namespace {

// Checks that Windows Japanese font names lead to the IPA fonts, first in Qt's substitution table
// and then in the font that Qt really picks. Both tests install the substitutions themselves, so
// either can run alone, and share one table of name pairs.
struct SubstitutionCase {
    const char16_t* windowsName;
    const char* ipaFamily;
};

constexpr SubstitutionCase kCases[] = {
    {u"ＭＳ Ｐゴシック", "IPAPGothic"}, {u"ＭＳ ゴシック", "IPAGothic"}, {u"ＭＳ 明朝", "IPAMincho"},
    {u"ＭＳ Ｐ明朝", "IPAPMincho"},     {u"標準ゴシック", "IPAGothic"},
};

TEST(FontSubstitutions, windowsJapaneseNames_areSubstitutedByTheIpaFonts)
{
    InstallJapaneseFontSubstitutions();
    for (const auto& c : kCases) {
        const QString name = QString::fromUtf16(c.windowsName);
        SCOPED_TRACE(name.toStdString());
        // Qt keeps substitution names in lower case.
        EXPECT_EQ(QFont::substitute(name).compare(QLatin1String(c.ipaFamily), Qt::CaseInsensitive), 0)
            << QFont::substitute(name).toStdString();
    }
}

TEST(FontSubstitutions, windowsJapaneseNames_resolveToTheInstalledIpaFamilies)
{
    InstallJapaneseFontSubstitutions();
    for (const auto& c : kCases) {
        const QString ipa = QLatin1String(c.ipaFamily);
        // The substitution can be registered without the font being there, so a missing family
        // skips the rest of this test.
        if (!QFontDatabase::hasFamily(ipa))
            GTEST_SKIP() << c.ipaFamily << " is not installed";
        const QString name = QString::fromUtf16(c.windowsName);
        SCOPED_TRACE(name.toStdString());
        // QFontInfo gives the family that was matched, whereas QFont would only repeat the
        // requested name.
        EXPECT_EQ(QFontInfo(QFont(name, 12)).family(), ipa);
    }
}

} // namespace
} // namespace kestro
