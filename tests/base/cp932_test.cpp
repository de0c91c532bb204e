// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/cp932.h"

#include "base/numbertext.h"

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
        // A character with two or three codes is written with the one Windows writes, never an NEC-selected copy.
        {u"≒Ⅰ㈱∵￢№", "81e08754878a81e681ca8782"},
        // Every byte below 0x80 is the code point of the same value, the controls SUB, FS and DEL included.
        {u"\u001a\u001c\u007f", "1a1c7f"},
        {u"あ\u001aい\u007f", "82a01a82a27f"},
        // The lone bytes Windows reads as U+0080 and private-use characters, and the user-defined area.
        {u"\u0080\uf8f0\uf8f1\uf8f2\uf8f3", "80a0fdfeff"},
        {u"\ue000\ue757", "f040f9fc"},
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

// Text typed through input methods whose tables differ from Windows' must not block saving.
TEST(Cp932, writesTheLookAlikesWindowsWritesForOtherSystemsCharacters)
{
    const struct {
        const char16_t* typed;
        const char* hex;
        const char16_t* windowsForm;
    } cases[] = {
        {u"10〜20", "313081603230", u"10～20"}, {u"−5", "817c35", u"－5"},           {u"‖", "8161", u"∥"},
        {u"A—B", "41815c42", u"A―B"},           {u"¢£¬", "8191819281ca", u"￠￡￢"},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        const auto bytes = cp932::Encode(typed);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(bytes->toHex(), QByteArray(c.hex));
        EXPECT_EQ(cp932::WindowsForm(typed), QString::fromUtf16(c.windowsForm));
        EXPECT_EQ(cp932::Decode(*bytes), QString::fromUtf16(c.windowsForm));
    }
}

TEST(Cp932, refusesCharactersWithoutACp932Form)
{
    // U+F86F has a code in the platform's table, but that code reads back as №.
    for (const char16_t* text :
         {u"é", u"caf\u00e9", u"😀", u"a\U0001F600b", u"\u00a5", u"\ufffd", u"\uf86f", u"\uf8f4", u"\u24ea"}) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        EXPECT_FALSE(cp932::CanEncode(text));
        EXPECT_FALSE(cp932::Encode(text));
    }
    const char16_t loneSurrogate[] = {u'a', 0xD800, u'b', 0};
    EXPECT_FALSE(cp932::CanEncode(loneSurrogate));
    EXPECT_TRUE(cp932::CanEncode(u""));
}

// What is written is what is read back: a character whose code would read back as another one is refused.
TEST(Cp932, everyCharacterThatCanBeWrittenReadsBackAsItsWindowsForm)
{
    for (int unit = 0; unit <= 0xFFFF; ++unit) {
        const QChar character(static_cast<char16_t>(unit));
        const QStringView text(&character, 1);
        const auto bytes = cp932::Encode(text);
        EXPECT_EQ(bytes.has_value(), cp932::CanEncode(text)) << std::hex << unit;
        if (bytes) {
            ASSERT_EQ(cp932::Decode(*bytes), cp932::WindowsForm(text)) << std::hex << unit;
        }
    }
}

// Runs of ASCII of every length between other characters, as the files mix them, come out as the characters one by
// one would, in both directions.
TEST(Cp932, mixedTextsEncodeAndDecodeAsTheirCharactersOneByOne)
{
    const QString others[] = {QStringLiteral("漢"), QStringLiteral("ｶ"), QStringLiteral("\u0080"),
                              QStringLiteral("～")};
    QString text;
    for (int run = 0; run <= 17; ++run) {
        for (int i = 0; i < run; ++i)
            text += QChar(u'!' + (run * 7 + i) % 94);
        text += others[run % 4];
    }
    QByteArray oneByOne;
    for (const QChar character : text)
        oneByOne += cp932::Encode(QStringView(&character, 1)).value();
    for (qsizetype start = 0; start < 8; ++start) {
        const QStringView part = QStringView(text).sliced(start);
        const auto bytes = cp932::Encode(part);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(*bytes, oneByOne.sliced(oneByOne.size() - bytes->size())) << start;
        EXPECT_EQ(cp932::Decode(*bytes), part) << start;
    }
}

TEST(Cp932, bytesThatFormNoCharacterDecodeToTheReplacementCharacter)
{
    // A lead byte with no trail, a lead byte before a comma, an unassigned pair, and a lead byte before a byte that
    // cannot follow it.
    EXPECT_EQ(cp932::Decode(QByteArray("ab\x81")), u"ab\ufffd");
    EXPECT_EQ(cp932::Decode(QByteArray("\x81,x")), u"\ufffd,x");
    EXPECT_EQ(cp932::Decode(QByteArray("a\x85\x40"
                                       "b")),
              u"a\ufffdb");
    EXPECT_EQ(cp932::Decode(QByteArray("\x81\x7f")), u"\ufffd\u007f");
    EXPECT_EQ(cp932::Decode(QByteArray("\xfc\xfc\x82\xa0")), u"\ufffdあ");
    // The same after and before runs of ASCII long enough to be read several bytes at a time.
    EXPECT_EQ(cp932::Decode(QByteArray("abcdefgh\x81")), u"abcdefgh\ufffd");
    EXPECT_EQ(cp932::Decode(QByteArray("abcdefgh\x81,abcdefgh")), u"abcdefgh\ufffd,abcdefgh");
    EXPECT_EQ(cp932::Decode(QByteArray("\x82\xa0"
                                       "abcdefgh\x85\x40")),
              u"あabcdefgh\ufffd");
    // The control character SUB is a real character, not a marker of a bad byte.
    EXPECT_EQ(cp932::Decode(QByteArray("\x1a")), u"\u001a");
}

} // namespace
} // namespace kestro
