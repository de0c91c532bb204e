// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/csvimport.h"

#include "base/cp932.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <sys/stat.h>

namespace kestro {
namespace {

// Takes CSV bytes through the whole import: a file is written to a temporary folder, ReadCsvFile
// parses it, PlanCsvImport decides where its rows land, and ApplyCsvImport changes the document.
// The parameterized test compares texts, refusals and warnings with a table of cases, starting
// from a sheet that is already filled. The other tests check a file of some ten megabytes, the
// size limit, and paths that are no regular files. The sheet has six labels, fewer than the
// document has positions, so rows can run past the sheet while still inside the document.
constexpr int kSheetLabels = 6;

QByteArray Utf8(const QString& text)
{
    return text.toUtf8();
}

// The text must have a CP932 form, since the result of the encoding is taken without a check.
QByteArray Cp932(const QString& text)
{
    return cp932::Encode(text).value();
}

// The UTF-8 byte order mark. Cases put it before the content; it must never show up in the first
// field.
const QByteArray kBom("\xEF\xBB\xBF");

// A six-label sheet whose every item already holds a text, so that a test sees what an import replaces and keeps.
LabelDocument FilledDocument()
{
    LabelDocument document;
    // Only the sheet is shortened to six labels. The loop below fills all positions, so a write
    // beyond the sheet would be seen as well.
    document.LabelCount = kSheetLabels;
    for (int label = 0; label < kLabelPositions; ++label)
        for (int item = 0; item < kItemsPerLabel; ++item)
            document.Texts[label].setItem(item, QStringLiteral("旧 %1-%2").arg(label + 1).arg(item + 1));
    return document;
}

// Gives each test a folder of its own, which goes away with the fixture together with the files
// written in it.
class CsvFiles : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Uses one file name for every call, so a second call in a test replaces the first file. It
    // checks with EXPECT because ASSERT cannot be used in a function that returns a value.
    QString write(const QByteArray& bytes)
    {
        // The local variable hides the method of the same name, so the call needs this->.
        const QString path = this->path(QStringLiteral("labels.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The bytes reach the disk at the latest when the file object is destroyed on return,
        // before the caller opens the path.
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }

private:
    QTemporaryDir m_dir;
};

// One import and its full outcome. The members with defaults stand last, so a case that starts at
// label 1, detects the encoding and refuses commas can leave them out.
struct ImportCase {
    const char* name;
    QByteArray bytes;
    std::map<int, QStringList> landed; // label number → its items; the other items of the label become blank
    QStringList refusals;              // the reader's error or the plan's refusals; any of them changes nothing
    QStringList warnings;
    int firstLabel = 1;
    CsvEncoding encoding = CsvEncoding::Detect;
    CommaReplacement commas = CommaReplacement::Refuse;
};

// GoogleTest finds this by the type's namespace and prints the case's name in place of its raw
// bytes.
void PrintTo(const ImportCase& c, std::ostream* out)
{
    *out << c.name;
}

// Joins the temporary folder of CsvFiles with the case that GetParam returns.
class CsvImportFile : public CsvFiles, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(CsvImportFile, landsAsPlannedOrChangesNothing)
{
    const ImportCase& c = GetParam();
    LabelDocument document = FilledDocument();
    // Copied before the import, so for a refused case the expected document is the untouched one.
    LabelDocument expected = document;
    if (c.refusals.isEmpty()) {
        // Label numbers start at 1 and positions at 0. Items a row lacks are expected blank, not
        // kept: the row "d" leaves its text in item 1 and clears the old texts of items 2 to 10.
        for (const auto& [label, items] : c.landed)
            for (int item = 0; item < kItemsPerLabel; ++item)
                expected.Texts[label - 1].setItem(item, item < items.size() ? items[item] : QString());
    }

    const CsvReadResult read = ReadCsvFile(write(c.bytes), c.encoding);
    // Holds the read error as its one entry. After a successful read the plan's list replaces it,
    // so an empty list can only come from a plan.
    QStringList refusals{read.error};
    QStringList warnings;
    if (read.ok()) {
        const CsvImportPlan plan = PlanCsvImport(document, read.table, c.firstLabel, c.commas);
        refusals = plan.refusals;
        warnings = plan.warnings;
        // Applied even when the plan is refused: the call must then return false, and the
        // comparison below shows that it wrote nothing.
        EXPECT_EQ(ApplyCsvImport(plan, document), !plan.refused());
    }

    EXPECT_EQ(refusals, c.refusals);
    EXPECT_EQ(warnings, c.warnings);
    // Goes over all positions, those beyond the six labels included.
    for (int label = 0; label < kLabelPositions; ++label)
        EXPECT_EQ(document.Texts[label].ItemText, expected.Texts[label].ItemText) << "label " << label + 1;
}

// Mixes full-width letters, half-width katakana, a circled digit and ㈱, all of which have a form
// in CP932, so the same rows serve the UTF-8 and the CP932 cases.
const QString kFd = QStringLiteral("ＦＤ１,バックアップ\r\n①㈱,ｶﾅ 漢字\r\n");
const QStringList kFdRow1{"ＦＤ１", "バックアップ"};
const QStringList kFdRow2{"①㈱", "ｶﾅ 漢字"};

QString Unstorable(int row, int column, const QString& character)
{
    return QStringLiteral("%1 行目 %2 列目に、ラベルファイルに保存できない文字「%3」があります.")
        .arg(row)
        .arg(column)
        .arg(character);
}

const QString kNoData = QStringLiteral("ファイルに読み込むデータがありません.");

// Two cases need their numbers. Fifty-nine letters and an emoji make 61 UTF-16 units; the cut at
// 60 leaves the lone half U+D83D, which is refused. Four rows from label 5 of a six-label sheet
// fill labels 5 and 6; rows 3 and 4 are left out, and their comma and Hangul raise no refusal
// because they are not checked.
const ImportCase kImportCases[] = {
    {"utf8WithBomAndCrLf", kBom + Utf8(kFd), {{1, kFdRow1}, {2, kFdRow2}}, {}, {}},
    {"utf8ChosenWithBomAndAQuotedFirstField",
     kBom + Utf8("\"一\",三"),
     {{1, {"一", "三"}}},
     {},
     {},
     1,
     CsvEncoding::Utf8},
    {"utf8DetectedWithBomAndAQuotedFirstField", kBom + Utf8("\"一\""), {{1, {"一"}}}, {}, {}},
    {"utf8WithoutBomFromTheThirdLabel", Utf8(kFd), {{3, kFdRow1}, {4, kFdRow2}}, {}, {}, 3},
    {"lfAndNoLineEndAtTheEnd", Utf8("一,二\n三"), {{1, {"一", "二"}}, {2, {"三"}}}, {}, {}},
    {"cp932Detected", Cp932(kFd), {{1, kFdRow1}, {2, kFdRow2}}, {}, {}},
    {"cp932Chosen", Cp932(kFd), {{1, kFdRow1}, {2, kFdRow2}}, {}, {}, 1, CsvEncoding::Cp932},
    {"cp932ReadAsUtf8",
     Cp932(QStringLiteral("ok,ＦＤ\r\n")),
     {},
     {"1 行目 2 列目に、UTF-8 として読めない文字があります. 文字コードを確かめてください."},
     {},
     1,
     CsvEncoding::Utf8},
    {"utf8ReadAsCp932",
     Utf8(QStringLiteral("ok\r\n😀")),
     {},
     {"2 行目 1 列目に、CP932 として読めない文字があります. 文字コードを確かめてください."},
     {},
     1,
     CsvEncoding::Cp932},
    {"quotesDoubledAndInsideAnUnquotedField",
     Utf8("\"3.5\"\" ＦＤ\",\"\",3.5\" MO,\"\"\"\"\r\n"),
     {{1, {"3.5\" ＦＤ", "", "3.5\" MO", "\""}}},
     {},
     {}},
    {"commaInAQuotedField", Utf8("x,y\n\"a,b\",c\n"), {}, {Unstorable(2, 1, ",")}, {}},
    {"commasReplacedByFullWidthCommas",
     Utf8("x,y\n\"a,b\",\"1,2,,\"\n"),
     {{1, {"x", "y"}}, {2, {"a，b", "1，2，，"}}},
     {},
     {"2 行目 1 列目の「,」を「，」に置き換えます.", "2 行目 2 列目の「,」を「，」に置き換えます."},
     1,
     CsvEncoding::Detect,
     CommaReplacement::FullWidth},
    {"commasReplacedByIdeographicCommasInCp932",
     Cp932(QStringLiteral("\"ＦＤ,１\"\r\n")),
     {{1, {"ＦＤ、１"}}},
     {},
     {"1 行目 1 列目の「,」を「、」に置き換えます."},
     1,
     CsvEncoding::Detect,
     CommaReplacement::Ideographic},
    {"aReplacedCommaLeavesALineBreakRefused",
     Utf8("\"a,b\nc\""),
     {},
     {Unstorable(1, 1, "改行")},
     {"1 行目 1 列目の「,」を「、」に置き換えます."},
     1,
     CsvEncoding::Detect,
     CommaReplacement::Ideographic},
    {"lineBreaksInAQuotedFieldStayInTheirRow",
     Utf8("x,\"1行\r\n2行\",\"3\n4\"\ny\n"),
     {},
     {Unstorable(1, 2, "改行"), Unstorable(1, 3, "改行")},
     {}},
    {"crWithoutLfIsNoLineEnd", Utf8("a\rb\n"), {}, {Unstorable(1, 1, "改行")}, {}},
    {"characterWithoutCp932Form", Utf8("ok,한글\n"), {}, {Unstorable(1, 2, "한")}, {}},
    {"emptyFile", "", {}, {kNoData}, {}},
    {"byteOrderMarkOnly", kBom, {}, {kNoData}, {}},
    {"raggedRowsBlankTheItemsTheyLack",
     Utf8("a,b,c\nd\n\n,e,\n"),
     {{1, {"a", "b", "c"}}, {2, {"d"}}, {3, {}}, {4, {"", "e"}}},
     {},
     {}},
    {"columnsBeyondTheTenthAreLeftOut",
     Utf8("1,2,3,4,5,6,7,8,9,10,한,12\n"),
     {{1, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}}},
     {},
     {"1 行目の 11 列目から後は読み込みません (項目は 10 まで)."}},
    {"textsBeyondSixtyCharactersAreCut",
     Utf8(QStringLiteral("x,") + QString(61, u'あ') + QStringLiteral("\r\n\"") + QString(60, u'い') +
          QStringLiteral("\"\r\n")),
     {{1, {"x", QString(60, u'あ')}}, {2, {QString(60, u'い')}}},
     {},
     {"1 行目 2 列目は 60 文字を超えるため、後を切り捨てます."}},
    {"aCutThatSplitsACharacterRefusesIt",
     Utf8(QString(59, u'a') + QStringLiteral("😀")),
     {},
     {Unstorable(1, 1, "U+D83D")},
     {"1 行目 1 列目は 60 文字を超えるため、後を切り捨てます."}},
    {"rowsBeyondTheSheetAreLeftOutUnchecked",
     Utf8("a\nb\n\"c,\"\n한\n"),
     {{5, {"a"}}, {6, {"b"}}},
     {},
     {"3 行目から後の 2 行は、ラベル用紙に入りきらないため読み込みません. "
      "すべての行は「印刷」の「CSVファイルから印刷」で"
      "、用紙を続けて印刷できます."},
     5},
    {"unclosedQuote", Utf8("a,b\nc,\"d\ne\n"), {}, {"2 行目 2 列目の「\"」が閉じられていません."}, {}},
    {"textAfterAClosingQuote",
     Utf8("\"a\" ,b"),
     {},
     {"1 行目 1 列目の閉じた「\"」の後に、「,」でも改行でもない文字があります."},
     {}},
    {"firstLabelBeyondTheSheet", Utf8("a"), {}, {"開始位置 7 はラベル用紙にありません (1 から 6 まで)."}, {}, 7},
    {"firstLabelZero", Utf8("a"), {}, {"開始位置 0 はラベル用紙にありません (1 から 6 まで)."}, {}, 0},
};

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, CsvImportFile, ::testing::ValuesIn(kImportCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Rows of ten fields, quoted ones with commas, doubled quotes and line breaks among them, about ten megabytes.
QByteArray LargeCp932File(int rows)
{
    // A single field with a comma, doubled quotes and a line break inside, so a reader that splits
    // at either one would miscount rows or columns.
    const QByteArray quoted = Cp932("\"引用,\"\"符\"\"\r\n改行\"");
    const QByteArray plain = Cp932("ﾗﾍﾞﾙ 表題 ");
    QByteArray bytes;
    for (int row = 1; row <= rows; ++row) {
        const QByteArray number = QByteArray::number(row);
        bytes += plain + number;
        // Columns 3, 6 and 9 are quoted, but only in rows after the first kLabelPositions. The
        // rows the reader keeps thus stay plain and can be compared with one text.
        for (int column = 2; column <= kItemsPerLabel; ++column)
            bytes += column % 3 == 0 && row > kLabelPositions ? ',' + quoted : ',' + plain + number;
        bytes += "\r\n";
    }
    return bytes;
}

TEST_F(CsvFiles, aTenMegabyteFileIsReadWholeAndKeepsOnlyTheRowsASheetCanTake)
{
    constexpr int kRows = 60000;
    const QByteArray bytes = LargeCp932File(kRows);
    // A row with a five-digit number takes 173 bytes, which makes about 10.3 million for 60000
    // rows: above ten million and still below the reader's limit.
    ASSERT_GT(bytes.size(), 10'000'000);

    const CsvReadResult read = ReadCsvFile(write(bytes), CsvEncoding::Detect);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(read.table.encoding, CsvEncoding::Cp932);
    // The count covers the whole file although only the first kLabelPositions rows are kept. The
    // line breaks in quoted fields must not add to it.
    EXPECT_EQ(read.table.rowCount, kRows);
    ASSERT_EQ(read.table.rows.size(), std::size_t(kLabelPositions));
    // The last row kept carries the number kLabelPositions, which shows that the first rows were
    // kept and none was skipped.
    const CsvRow& last = read.table.rows.back();
    EXPECT_EQ(last.fieldCount, kItemsPerLabel);
    EXPECT_EQ(last.fields, QStringList(kItemsPerLabel, QStringLiteral("ﾗﾍﾞﾙ 表題 %1").arg(kLabelPositions)));

    // A sheet of the user's own may have as many labels as the document has positions: every one of them is filled.
    LabelDocument widest = FilledDocument();
    widest.LabelCount = kLabelPositions;
    const CsvImportPlan whole = PlanCsvImport(widest, read.table, 1);
    ASSERT_EQ(whole.placements.size(), std::size_t(kLabelPositions));
    EXPECT_EQ(whole.placements.back().texts[0], QStringLiteral("ﾗﾍﾞﾙ 表題 %1").arg(kLabelPositions));

    // With six labels, rows 1 to 6 land and the warning counts the other 59994 from row 7 on.
    const CsvImportPlan plan = PlanCsvImport(FilledDocument(), read.table, 1);
    EXPECT_EQ(plan.refusals, QStringList());
    EXPECT_EQ(plan.warnings,
              QStringList{QStringLiteral("7 行目から後の %1 行は、ラベル用紙に入りきらないため読み込みません. "
                                         "すべての行は「印刷」の「CSVファイルから印刷」で、用紙を続けて印刷できます.")
                              .arg(kRows - kSheetLabels)});

    // The file ends with a line end, so the added text opens row 60001. Its unclosed quote must be
    // found although that row is far beyond those kept.
    const CsvReadResult broken = ReadCsvFile(write(bytes + "a,\"b"), CsvEncoding::Detect);
    EXPECT_EQ(broken.error, QStringLiteral("%1 行目 2 列目の「\"」が閉じられていません.").arg(kRows + 1));
}

TEST_F(CsvFiles, aFileBeyondTheLimitOrOneThatCannotBeOpenedIsNotRead)
{
    const QString tooLarge = QStringLiteral("ファイルが大きすぎます. 読み込めるのは 16 MB までです.");
    // One byte over the limit is refused and, on the next line, exactly the limit is read.
    EXPECT_EQ(ReadCsvFile(write(QByteArray(kMaxCsvFileBytes + 1, 'a')), CsvEncoding::Detect).error, tooLarge);
    EXPECT_TRUE(ReadCsvFile(write(QByteArray(kMaxCsvFileBytes, 'a')), CsvEncoding::Detect).ok());
    EXPECT_FALSE(ReadCsvFile(path(QStringLiteral("missing.csv")), CsvEncoding::Detect).error.isEmpty());
}

// A FIFO would make the open wait for a writer; it is refused at once, as a folder and a device are.
TEST_F(CsvFiles, aFolderFifoOrDeviceIsRefusedAtOnce)
{
    const QString fifo = path(QStringLiteral("fifo.csv"));
    // The system call takes the name in the file system's encoding, not as a QString.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The name "." stands for the temporary folder itself, and /dev/zero has no end, so an attempt
    // to read it whole would not finish.
    for (const QString& name : {fifo, path(QStringLiteral(".")), QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(name.toStdString());
        const CsvReadResult read = ReadCsvFile(name, CsvEncoding::Detect);
        EXPECT_FALSE(read.ok());
        EXPECT_FALSE(read.error.isEmpty());
    }
}

} // namespace
} // namespace kestro
