#include "base/cp932.h"

#include <gtest/gtest.h>

namespace kestro {
namespace {

struct CodecCase {
    const char16_t* text;
    const char* hex;
};

// Windows' own table: the NEC row 13 signs, the IBM extensions and Microsoft's mappings of ～ － ＼.
TEST(Cp932, encodesAndDecodesAsWindowsDoes)
{
    const CodecCase cases[] = {
        {u"ＭＳ Ｐゴシック", "826c827220826f835383568362834e"},
        {u"kestro-v Ver2.01", "6b657374726f2d7620566572322e3031"},
        {u"㌫㎜①", "876c876f8740"},
        {u"～－＼", "8160817c815f"},
        {u"\\~", "5c7e"},
        {u"ｷｬﾝｾﾙ", "b7acddbed9"},
        {u"ⅰ纊", "fa40fa5c"},
        {u"エーワン社製品", "8347815b838f83938ed090bb9569"},
        // Every byte below 0x80 is the code point of the same value, the controls SUB, FS and DEL included.
        {u"\u001a\u001c\u007f", "1a1c7f"},
        {u"あ\u001aい\u007f", "82a01a82a27f"},
    };
    for (const CodecCase& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        const auto bytes = cp932::Encode(text);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(bytes->toHex(), QByteArray(c.hex));
        EXPECT_TRUE(cp932::CanEncode(text));
        EXPECT_EQ(cp932::Decode(*bytes), text);
    }
}

TEST(Cp932, refusesCharactersWithoutACp932Form)
{
    for (const char16_t* text : {u"é", u"caf\u00e9", u"😀", u"a\U0001F600b", u"\u301c", u"\u00a5", u"\ufffd"}) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        EXPECT_FALSE(cp932::CanEncode(text));
        EXPECT_FALSE(cp932::Encode(text));
    }
    const char16_t loneSurrogate[] = {u'a', 0xD800, u'b', 0};
    EXPECT_FALSE(cp932::CanEncode(loneSurrogate));
    EXPECT_TRUE(cp932::CanEncode(u""));
}

TEST(Cp932, bytesThatFormNoCharacterDecodeToTheReplacementCharacter)
{
    // A lead byte with no trail, a lead byte before a comma, an unassigned pair, and bytes never used at all.
    EXPECT_EQ(cp932::Decode(QByteArray("ab\x81")), u"ab\ufffd");
    EXPECT_EQ(cp932::Decode(QByteArray("\x81,x")), u"\ufffd,x");
    EXPECT_EQ(cp932::Decode(QByteArray("a\x85\x40"
                                       "b")),
              u"a\ufffdb");
    EXPECT_EQ(cp932::Decode(QByteArray("\xff\x82\xa0")), u"\ufffdあ");
    EXPECT_EQ(cp932::Decode(QByteArray("\x81\x7f")), u"\ufffd\u007f");
    // The control character SUB is a real character, not a marker of a bad byte.
    EXPECT_EQ(cp932::Decode(QByteArray("\x1a")), u"\u001a");
}

} // namespace
} // namespace kestro
