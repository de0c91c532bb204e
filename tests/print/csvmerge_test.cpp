// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/csvmerge.h"

#include "layout/sheetfixture.h"

#include <gtest/gtest.h>

namespace kestro {
namespace {

using namespace test;
using enum LayoutFamily;

// Row n is "R<n>,ディスク<n>".
CsvTable Rows(int count)
{
    QByteArray bytes;
    // Both %1 places take the same number, so row 2 becomes "R2,ディスク2". A count of 0 leaves the
    // bytes empty and gives a table without rows, which the refusal case for missing data depends
    // on.
    for (int row = 1; row <= count; ++row)
        bytes += QStringLiteral("R%1,ディスク%1\n").arg(row).toUtf8();
    return ParseCsv(bytes, CsvEncoding::Utf8, CsvRowsKept::All).table;
}

// A sheet of 16 labels whose every position already holds texts of its own, with the first two items on.
LabelDocument Template()
{
    LabelDocument document = SheetOf(A4_FD5_Short);
    // Labels count from 1 here and in EnableItem, while Texts counts from 0, hence the label - 1
    // below. The old text goes into every item, so anything a merge fails to overwrite shows up as
    // "old".
    for (int label = 1; label <= kLabelPositions; ++label) {
        for (int item = 0; item < kItemsPerLabel; ++item)
            document.Texts[label - 1].setItem(item, QStringLiteral("old"));
        if (label <= 16) {
            EnableItem(document, label, 0, QStringLiteral("old"));
            EnableItem(document, label, 1, QStringLiteral("old"), 0, 5);
        }
    }
    return document;
}

// The sheet count is the rows plus the positions left free before the first label, divided by 16
// and rounded up. 300 rows from label 5 make 304 / 16 = 19 sheets exactly, while 13 rows from
// label 5 make 17 and so need a second sheet.
TEST(CsvMerge, theRowsTakeAsManySheetsAsTheyNeedFromTheFirstLabelOn)
{
    const QString kNoData = QStringLiteral("ファイルに読み込むデータがありません.");
    const struct {
        int rows;
        int firstLabel;
        int sheets;
        // Empty when the plan is expected to be accepted; otherwise the one message it must give.
        QString refusal;
    } cases[] = {
        {300, 5, 19, {}},
        {12, 5, 1, {}},
        {13, 5, 2, {}},
        {16, 1, 1, {}},
        {17, 1, 2, {}},
        {1, 16, 1, {}},
        {2, 16, 2, {}},
        {1000, 1, 63, {}},
        {0, 1, 0, kNoData},
        {1, 17, 0, QStringLiteral("開始位置 17 はラベル用紙にありません (1 から 16 まで).")},
        {1, 0, 0, QStringLiteral("開始位置 0 はラベル用紙にありません (1 から 16 まで).")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows from " << c.firstLabel);
        const CsvMergePlan plan =
            PlanCsvMerge(ProductOf(Template()), Rows(c.rows), c.firstLabel, CommaReplacement::Refuse);
        // Checked for refused plans too, which must have no sheets at all.
        EXPECT_EQ(plan.sheetCount, c.sheets);
        EXPECT_EQ(plan.refused(), !c.refusal.isEmpty());
        if (plan.refused())
            EXPECT_EQ(plan.rows.refusals, QStringList{c.refusal});
        else
            EXPECT_EQ(plan.labelCount(), c.rows);
    }

    // A stock without a catalogue entry refuses the merge, which then has no sheet and prints nothing.
    const CsvMergePlan unknown = PlanCsvMerge(std::nullopt, Rows(3), 1, CommaReplacement::Refuse);
    EXPECT_EQ(unknown.rows.refusals, QStringList{QStringLiteral("このラベル用紙は出力できません.")});
    EXPECT_FALSE(unknown.geometry);
    EXPECT_EQ(unknown.labelsPerSheet(), 0);
    RecordingSurface untouched;
    EXPECT_EQ(PrintCsvMerge(untouched, Template(), unknown), PrintOutcome::NotPrinted);
    EXPECT_TRUE(untouched.calls.empty());
}

// A row of the file that cannot be printed refuses the whole merge, wherever it is; a comma can be replaced.
TEST(CsvMerge, aRowThatCannotBePrintedRefusesTheMergeUnlessItsCommasAreReplaced)
{
    // The quotes in row 37 make "a,b" a single field that contains a comma, so the refusal names
    // column 1.
    QByteArray bytes;
    for (int row = 1; row <= 40; ++row)
        bytes += row == 37 ? QByteArray("\"a,b\",c\n") : QByteArray("x\n");
    const CsvTable table = ParseCsv(bytes, CsvEncoding::Utf8, CsvRowsKept::All).table;
    const CsvMergePlan refused = PlanCsvMerge(ProductOf(Template()), table, 1, CommaReplacement::Refuse);
    EXPECT_EQ(refused.rows.refusals,
              QStringList{QStringLiteral("37 行目 1 列目に、ラベルファイルに保存できない文字「,」があります.")});
    const CsvMergePlan replaced = PlanCsvMerge(ProductOf(Template()), table, 1, CommaReplacement::FullWidth);
    EXPECT_FALSE(replaced.refused());
    EXPECT_EQ(replaced.rows.warnings, QStringList{QStringLiteral("37 行目 1 列目の「,」を「，」に置き換えます.")});
    LabelPositions skipped;
    // Row 37 from label 1 has index 36 = 2 × 16 + 4, which puts it on the third sheet (index 2) at
    // position index 4.
    EXPECT_EQ(MergeSheet(Template(), replaced, 2, skipped).Texts[4].ItemText[0].trimmed(), QStringLiteral("a，b"));
}

// Thirteen rows from position 5: twelve on the first sheet after four empty positions, one on the second. The
// positions without a row print nothing; every item of a row's label is the row's, blank without a column.
TEST(CsvMerge, eachSheetHasItsRowsAtTheirPositionsAndSkipsThoseWithout)
{
    const LabelDocument templateSheet = Template();
    const CsvMergePlan plan = PlanCsvMerge(ProductOf(templateSheet), Rows(13), 5, CommaReplacement::Refuse);
    ASSERT_EQ(plan.sheetCount, 2);

    LabelPositions skipped;
    const LabelDocument first = MergeSheet(templateSheet, plan, 0, skipped);
    // Bit n stands for position index n, so the four low bits are the positions before label 5.
    EXPECT_EQ(skipped, LabelPositions(0b1111));
    for (int position = 4; position < 16; ++position) {
        // Index 4 holds row 1 and index 15 holds row 12.
        const int row = position - 3;
        EXPECT_EQ(first.Texts[position].ItemText[0].trimmed(), QStringLiteral("R%1").arg(row));
        EXPECT_EQ(first.Texts[position].ItemText[1].trimmed(), QStringLiteral("ディスク%1").arg(row));
        // The rows have only two columns, so the template's "old" in the third item must have been
        // cleared.
        EXPECT_EQ(first.Texts[position].ItemText[2].trimmed(), QString());
    }
    // Only the texts come from the rows; layout, options and style must stay those of the
    // template.
    EXPECT_EQ(first.ItemSettings, templateSheet.ItemSettings);
    EXPECT_EQ(first.Options, templateSheet.Options);
    EXPECT_EQ(first.LabelStyleName, templateSheet.LabelStyleName);

    const LabelDocument second = MergeSheet(templateSheet, plan, 1, skipped);
    // Every position but the first is skipped. The same variable still held 0b1111 from the first
    // sheet, so a clear bit 0 also shows that MergeSheet replaces the old value instead of adding
    // to it.
    EXPECT_EQ(skipped, LabelPositions(0xFFFE));
    EXPECT_EQ(second.Texts[0].ItemText[0].trimmed(), QStringLiteral("R13"));

    RecordingSurface printer;
    ASSERT_EQ(PrintCsvMerge(printer, templateSheet, plan), PrintOutcome::Printed);
    const std::vector<QString> texts = printer.texts();
    // Blank texts are left out so that the comparison covers just the visible ones, in the order
    // they were printed. A leftover "old" or a text from a skipped position would break the
    // equality.
    QStringList printed;
    for (const QString& text : texts)
        if (!text.isEmpty())
            printed << text;
    QStringList expected;
    for (int row = 1; row <= 13; ++row)
        expected << QStringLiteral("R%1").arg(row) << QStringLiteral("ディスク%1").arg(row);
    EXPECT_EQ(printed, expected);
    // Each sheet starts with its own NewPage, the first included, but both belong to one document
    // with a single EndDoc.
    EXPECT_EQ(printer.of(RecordingSurface::Op::NewPage).size(), 2u);
    EXPECT_EQ(printer.of(RecordingSurface::Op::EndDoc).size(), 1u);
}

TEST(CsvMerge, aStopAfterASheetEndsTheJobWithoutFinishingItsDocument)
{
    // 48 rows from label 1 fill exactly three sheets, so stopping after the second leaves one
    // unprinted.
    const CsvMergePlan plan = PlanCsvMerge(ProductOf(Template()), Rows(48), 1, CommaReplacement::Refuse);
    std::vector<std::pair<int, int>> told;
    RecordingSurface printer;
    // The callback gets the sheets done so far and the total, and returning false stops the job.
    // Here it returns true at 1 and false at 2, so it is never told of a third sheet.
    const PrintOutcome outcome = PrintCsvMerge(printer, Template(), plan, [&](int done, int count) {
        told.emplace_back(done, count);
        return done < 2;
    });
    EXPECT_EQ(outcome, PrintOutcome::Cancelled);
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}}));
    EXPECT_EQ(printer.of(RecordingSurface::Op::NewPage).size(), 2u);
    // A cancelled job must not reach EndDoc, which would finish the document as if it were
    // complete.
    EXPECT_TRUE(printer.of(RecordingSurface::Op::EndDoc).empty());
}

} // namespace
} // namespace kestro
