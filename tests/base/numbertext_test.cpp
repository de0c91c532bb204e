// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/numbertext.h"

#include "base/cp932.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

namespace kestro {
namespace {

// The plain form as the label file builds it: appended to what the line holds so far.
QString Plain(double value)
{
    // Starting from a line that already holds two characters shows that AppendPlain adds at the
    // end and leaves them alone; the slice then drops just those two. For 2.5 the line becomes
    // "1,2.5" and the result is "2.5".
    QString line = QStringLiteral("1,");
    AppendPlain(line, value);
    EXPECT_TRUE(line.startsWith(QStringLiteral("1,"))) << line.toStdString();
    return line.sliced(2);
}

// One value with its three expected texts. The signed form puts a blank where a minus would stand
// and drops the zero before the point; the store form is the same without the blank. So 0.5 gives
// "0.5", " .5" and ".5", while 0 itself keeps its digit in all three.
struct FormatCase {
    double value;
    const char* plain;
    const char* signedForm;
    const char* storeForm;
};

TEST(NumberText, formatsPlainSignedAndStoreForms)
{
    // Negative zero must lose its sign. With eight digits, 12345678 is rounded at the seventh and
    // a zero fills the last place, giving 12345680; 9999999.5 carries over into 10000000.
    const FormatCase cases[] = {
        {12, "12", " 12", "12"},
        {2.5, "2.5", " 2.5", "2.5"},
        {0.5, "0.5", " .5", ".5"},
        {10.25, "10.25", " 10.25", "10.25"},
        {-0.25, "-0.25", "-.25", "-.25"},
        {-3, "-3", "-3", "-3"},
        {0, "0", " 0", "0"},
        {-0.0, "0", " 0", "0"},
        {7000, "7000", " 7000", "7000"},
        {4612.5, "4612.5", " 4612.5", "4612.5"},
        {6202.5, "6202.5", " 6202.5", "6202.5"},
        // Seven significant digits, never an exponent.
        {0.123456789, "0.1234568", " .1234568", ".1234568"},
        {12345678, "12345680", " 12345680", "12345680"},
        {-9876.54321, "-9876.543", "-9876.543", "-9876.543"},
        {0.0000001, "0.0000001", " .0000001", ".0000001"},
        {9999999.5, "10000000", " 10000000", "10000000"},
        // An exact half in the eighth digit goes up; a value a hair below it goes down.
        {1234.5625, "1234.563", " 1234.563", "1234.563"},
        {1234.5624999999, "1234.562", " 1234.562", "1234.562"},
        {1e20, "100000000000000000000", " 100000000000000000000", "100000000000000000000"},
        {std::numeric_limits<float>::max(), "340282300000000000000000000000000000000",
         " 340282300000000000000000000000000000000", "340282300000000000000000000000000000000"},
        {-1.5e-10, "-0.00000000015", "-.00000000015", "-.00000000015"},
        // Single-precision values are written as the decimal the user typed, not their binary expansion.
        {10.5f, "10.5", " 10.5", "10.5"},
        {0.1f, "0.1", " .1", ".1"},
        {2.2f, "2.2", " 2.2", "2.2"},
        {56.7f, "56.7", " 56.7", "56.7"},
        {-0.3f, "-0.3", "-.3", "-.3"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(Plain(c.value), QString::fromLatin1(c.plain));
        EXPECT_EQ(FormatSigned(c.value), QString::fromLatin1(c.signedForm));
        EXPECT_EQ(FormatStoreNumber(c.value), QString::fromLatin1(c.storeForm));
    }
}

// The application takes its C locale from the environment; a decimal comma there must not reach the files.
TEST(NumberText, formsIgnoreTheCLocale)
{
    // A null name only asks for the current setting. The answer is copied because a later
    // setlocale call may overwrite the text it points to.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    bool commaLocale = false;
    // The names differ between systems. The first one that can be set stays in force, as the flag
    // keeps the later ones from being tried.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"})
        if (!commaLocale && std::setlocale(LC_NUMERIC, name))
            commaLocale = true;
    if (!commaLocale)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    // The three results are taken while the decimal comma is in force and compared only after the
    // old locale is back, since the setting belongs to the whole process and would reach the tests
    // that follow.
    const QString plain = Plain(2.5);
    const QString store = FormatStoreNumber(-0.25);
    const auto parsed = ParseFloat(u"10.25");
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(plain, "2.5");
    EXPECT_EQ(store, "-.25");
    EXPECT_EQ(parsed, 10.25f);
}

TEST(NumberText, formatsIntegersWithoutPaddingOrPlus)
{
    EXPECT_EQ(FormatInteger(0), "0");
    EXPECT_EQ(FormatInteger(38), "38");
    EXPECT_EQ(FormatInteger(-5), "-5");
    // The smallest value has no positive counterpart in 32 bits, so forming its digits by negating
    // it first would overflow.
    EXPECT_EQ(FormatInteger(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

TEST(NumberText, trimsOnlyBlanks)
{
    EXPECT_EQ(TrimBlanks(u"  a b  "), u"a b");
    EXPECT_EQ(TrimBlanks(u"    "), u"");
    // Only U+0020 counts as a blank: tabs, and the ideographic space in the next check, stay in
    // place.
    EXPECT_EQ(TrimBlanks(u"\ta\t"), u"\ta\t");
    EXPECT_EQ(TrimBlanks(u"\u3000ａ\u3000"), u"\u3000ａ\u3000");
    // Padding of any length, as texts are kept, and blanks on both sides of a word.
    for (int blanks = 0; blanks <= 9; ++blanks) {
        EXPECT_EQ(TrimBlanks(QString(blanks, u' ')), u"") << blanks;
        EXPECT_EQ(TrimBlanks(QStringLiteral("ab") + QString(blanks, u' ')), u"ab") << blanks;
        // The two blanks inside the word must survive whatever the padding around them.
        EXPECT_EQ(TrimBlanks(QString(blanks, u' ') + QStringLiteral("a  b") + QString(blanks, u' ')), u"a  b")
            << blanks;
    }
}

// A text with its expected result for each width; nullopt means the text is refused as a whole,
// not read up to the first bad character or clamped to the range.
struct IntCase {
    const char16_t* text;
    std::optional<std::int32_t> value16;
    std::optional<std::int32_t> value32;
};

TEST(NumberText, parsesIntegersRoundingHalvesToEven)
{
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, but 2.51 is past the half
    // and gives 3. The range is checked after rounding: 32767.5 becomes 32768, which the 16-bit
    // parser refuses and the 32-bit one accepts.
    const IntCase cases[] = {
        {u"12", 12, 12},
        {u"  12  ", 12, 12},
        {u"-7", -7, -7},
        {u"+5", 5, 5},
        {u"2.5", 2, 2},
        {u"3.5", 4, 4},
        {u"-2.5", -2, -2},
        {u"0.5", 0, 0},
        {u".5", 0, 0},
        {u"1.5", 2, 2},
        {u"2.51", 3, 3},
        {u"1e3", 1000, 1000},
        {u"5.", 5, 5},
        {u"+.5e1", 5, 5},
        {u"-0", 0, 0},
        {u"0x10", std::nullopt, std::nullopt},
        {u"&H10", std::nullopt, std::nullopt},
        {u"1d3", std::nullopt, std::nullopt},
        {u"32767", 32767, 32767},
        {u"-32768", -32768, -32768},
        {u"32768", std::nullopt, 32768},
        {u"-32769", std::nullopt, -32769},
        {u"32767.5", std::nullopt, 32768},
        {u"-2147483633", std::nullopt, -2147483633},
        {u"2147483647", std::nullopt, 2147483647},
        {u"2147483648", std::nullopt, std::nullopt},
        {u"abc", std::nullopt, std::nullopt},
        {u"", std::nullopt, std::nullopt},
        {u"   ", std::nullopt, std::nullopt},
        {u"1,2", std::nullopt, std::nullopt},
        {u"1 2", std::nullopt, std::nullopt},
        {u"12abc", std::nullopt, std::nullopt},
        {u"-", std::nullopt, std::nullopt},
        {u".", std::nullopt, std::nullopt},
        {u"1e", std::nullopt, std::nullopt},
        {u"１２", std::nullopt, std::nullopt},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        const auto parsed16 = ParseInt16(c.text);
        // Stopping here when only one side has a value keeps the dereference below from reading an
        // empty optional.
        ASSERT_EQ(parsed16.has_value(), c.value16.has_value());
        if (c.value16) {
            EXPECT_EQ(*parsed16, *c.value16);
        }
        const auto parsed32 = ParseInt32(c.text);
        ASSERT_EQ(parsed32.has_value(), c.value32.has_value());
        if (c.value32) {
            EXPECT_EQ(*parsed32, *c.value32);
        }
    }
}

TEST(NumberText, parsesSinglePrecisionFloats)
{
    EXPECT_EQ(ParseFloat(u"2.5"), 2.5f);
    EXPECT_EQ(ParseFloat(u" 12 "), 12.0f);
    // The comparison is exact, so the text must give the very float the compiler makes of the
    // literal. A refused text fails too, since an empty optional equals no number.
    EXPECT_EQ(ParseFloat(u"0.1"), 0.1f);
    EXPECT_EQ(ParseFloat(u"-.25"), -0.25f);
    EXPECT_EQ(ParseFloat(u" .5"), 0.5f);
    EXPECT_EQ(ParseFloat(u"1E2"), 100.0f);
    EXPECT_EQ(ParseFloat(u"0"), 0.0f);
    EXPECT_FALSE(ParseFloat(u"abc"));
    EXPECT_FALSE(ParseFloat(u""));
    EXPECT_FALSE(ParseFloat(u"1,5"));
    EXPECT_EQ(ParseFloat(u"5."), 5.0f);
    // More digits than a double holds exactly, with and without an exponent.
    EXPECT_EQ(ParseFloat(u"1234567.8912345678901"), static_cast<float>(1234567.8912345678901));
    // The exponent brings the digits back across the long run of zeros, so the value is 12.345 and
    // must not be lost as too small.
    EXPECT_EQ(ParseFloat(u"0.000000000000000000012345e21"), static_cast<float>(12.345));
    EXPECT_FALSE(ParseFloat(u"3.5e39"));
    // Within half a unit of the largest float the value still rounds to it.
    EXPECT_EQ(ParseFloat(u"3.4028235e38"), std::numeric_limits<float>::max());
    EXPECT_EQ(ParseFloat(u"-340282300000000000000000000000000000000"), -3.402823e38f);
    // This lies just past the halfway point above the largest float, so it would round to infinity
    // and is refused, unlike 3.4028235e38 above.
    EXPECT_FALSE(ParseFloat(u"3.4028236e38"));
    EXPECT_FALSE(ParseFloat(u"nan"));
    EXPECT_FALSE(ParseFloat(u"inf"));
}

// Numbers of a file are read from its decoded text: a full-width digit, or a lone lead byte before a digit, makes no
// number.
TEST(NumberText, numbersOfCp932BytesAreReadFromTheirText)
{
    // The integer and the float are expected from the same bytes: 1.5e-2 is 0.015 as a float and
    // rounds to 0 as an integer. The last case splits its literal because a hex escape takes in
    // every hex digit that follows, so the 5 would otherwise become part of it.
    const struct {
        QByteArray bytes;
        std::optional<std::int32_t> integer;
        std::optional<float> number;
    } cases[] = {
        {"12", 12, 12.0f},
        {" -3 ", -3, -3.0f},
        {"1.5e-2", 0, 0.015f},
        {"\x82\x4f", std::nullopt, std::nullopt}, // ０
        {"3\x82\x4f", std::nullopt, std::nullopt},
        {"1\x81", std::nullopt, std::nullopt},
        {"\x81"
         "5",
         std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        const QString text = cp932::Decode(c.bytes);
        EXPECT_EQ(ParseInt32(text), c.integer);
        EXPECT_EQ(ParseFloat(text), c.number);
    }
}

TEST(NumberText, plainFormOfAFloatReadsBackToTheSameFloat)
{
    // Seven digits do not tell all floats apart, but each value here is written with at most
    // seven. The very large and very small ones also show that long runs of zeros, written in
    // place of an exponent, are read back correctly.
    for (const float value : {0.1f, 2.2f, 10.25f, 38.0f, 56.7f, -0.3f, 123.4567f, 0.0001234f, 1.0e30f, -2.5e-20f}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(ParseFloat(Plain(value)), value);
    }
}

} // namespace
} // namespace kestro
