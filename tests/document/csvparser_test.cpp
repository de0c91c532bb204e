// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/csvparser.h"

#include "base/cp932.h"

#include <gtest/gtest.h>

#include <utility>

namespace kestro {
namespace {

// Hands byte strings straight to ParseCsv, with no file between, and checks which encoding it
// settles on and how much of a huge field it decodes.
QByteArray Utf8(const QString& text)
{
    return text.toUtf8();
}

QByteArray Cp932(const QString& text)
{
    return cp932::Encode(text).value();
}

const QByteArray kBom("\xEF\xBB\xBF");

TEST(CsvEncodingDetection, validUtf8AsAWholeIsUtf8AndAnythingElseCp932)
{
    EXPECT_EQ(ParseCsv("abc", CsvEncoding::Detect).table.encoding, CsvEncoding::Utf8);
    EXPECT_EQ(ParseCsv(Utf8("ラベル"), CsvEncoding::Detect).table.encoding, CsvEncoding::Utf8);
    EXPECT_EQ(ParseCsv(Cp932("ラベル"), CsvEncoding::Detect).table.encoding, CsvEncoding::Cp932);
    // The first line alone is valid UTF-8; the second is not, so the whole text counts as CP932.
    EXPECT_EQ(ParseCsv(Utf8("ラベル") + "\n" + Cp932("ラベル"), CsvEncoding::Detect).table.encoding,
              CsvEncoding::Cp932);
    // The byte order mark decides, even before bytes that are no valid UTF-8.
    EXPECT_EQ(ParseCsv(kBom + Cp932("ラベル"), CsvEncoding::Detect).table.encoding, CsvEncoding::Utf8);
    // A chosen encoding is kept without detection.
    EXPECT_EQ(ParseCsv(Utf8("ラベル"), CsvEncoding::Cp932).table.encoding, CsvEncoding::Cp932);
}

TEST(CsvFields, aHugeFieldIsDecodedOnlyAsFarAsAnItemCanHold)
{
    // An unassigned double-byte code: each pair decodes to one replacement character.
    const QByteArray undecodable = QByteArray("\x85\x40").repeated(2 * 1024 * 1024);
    const QByteArray quotes(4 * 1024 * 1024, '"');
    // The limit counts bytes after quotes are undoubled: two bytes per undecodable pair give half
    // as many characters, while four million quotes, halved by undoubling, still fill it whole.
    const std::pair<QByteArray, QString> cases[] = {
        {undecodable, QString(kMaxCsvFieldBytes / 2, QChar::ReplacementCharacter)},
        {'"' + undecodable + '"', QString(kMaxCsvFieldBytes / 2, QChar::ReplacementCharacter)},
        {'"' + quotes + '"', QString(kMaxCsvFieldBytes, u'"')},
    };
    for (const auto& [bytes, expected] : cases) {
        const CsvReadResult read = ParseCsv(bytes, CsvEncoding::Cp932);
        ASSERT_TRUE(read.ok());
        ASSERT_EQ(read.table.rows.size(), 1u);
        EXPECT_EQ(read.table.rows[0].fields[0], expected);
    }
}

} // namespace
} // namespace kestro
