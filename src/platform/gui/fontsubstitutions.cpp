// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/fontsubstitutions.h"

#include <QFont>
#include <QString>

namespace kestro {

// Tells QFont which IPA family to use when a label asks for a Windows Japanese font that is not
// installed.
void InstallJapaneseFontSubstitutions()
{
    struct Substitution {
        const char16_t* windowsName;
        const char* ipaName;
    };
    // The Windows names contain full-width letters and are kept as UTF-16; the IPA names are plain
    // ASCII, so Latin-1 suffices.
    static constexpr Substitution kSubstitutions[] = {
        {u"ＭＳ Ｐゴシック", "IPAPGothic"}, {u"ＭＳ ゴシック", "IPAGothic"}, {u"ＭＳ 明朝", "IPAMincho"},
        {u"ＭＳ Ｐ明朝", "IPAPMincho"},     {u"標準ゴシック", "IPAGothic"},
    };
    for (const auto& s : kSubstitutions)
        QFont::insertSubstitution(QString::fromUtf16(s.windowsName), QString::fromLatin1(s.ipaName));
}

} // namespace kestro
