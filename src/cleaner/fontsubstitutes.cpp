#include "cleaner/fontsubstitutes.h"

#include <QFont>
#include <QString>

namespace purgella {

void InstallFontSubstitutes()
{
    static const struct {
        const char16_t* windowsName;
        const char16_t* ipaName;
    } substitutes[] = {
        {u"ＭＳ Ｐゴシック", u"IPAPGothic"}, {u"ＭＳ ゴシック", u"IPAGothic"}, {u"ＭＳ 明朝", u"IPAMincho"},
        {u"ＭＳ Ｐ明朝", u"IPAPMincho"},     {u"標準ゴシック", u"IPAGothic"},
    };
    for (const auto& substitute : substitutes)
        QFont::insertSubstitution(QString::fromUtf16(substitute.windowsName), QString::fromUtf16(substitute.ipaName));
}

} // namespace purgella
