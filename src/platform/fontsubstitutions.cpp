#include "platform/fontsubstitutions.h"

#include <QFont>
#include <QString>

namespace kestro {

void InstallJapaneseFontSubstitutions()
{
    struct Substitution {
        const char16_t* windowsName;
        const char* ipaName;
    };
    // Both the full-width spellings that Japanese Windows shows and the ASCII ones that English systems use.
    static constexpr Substitution kSubstitutions[] = {
        {u"ＭＳ Ｐゴシック", "IPAPGothic"}, {u"ＭＳ ゴシック", "IPAGothic"}, {u"ＭＳ 明朝", "IPAMincho"},
        {u"ＭＳ Ｐ明朝", "IPAPMincho"},     {u"標準ゴシック", "IPAGothic"},  {u"MS PGothic", "IPAPGothic"},
        {u"MS Gothic", "IPAGothic"},        {u"MS Mincho", "IPAMincho"},     {u"MS PMincho", "IPAPMincho"},
    };
    for (const auto& s : kSubstitutions)
        QFont::insertSubstitution(QString::fromUtf16(s.windowsName), QString::fromLatin1(s.ipaName));
}

} // namespace kestro
