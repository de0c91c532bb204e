// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/frmcsvmerge.h"

#include "layout/sheetfixture.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace kestro {
namespace {

// The dialog is only paged here; nothing is printed.
frmCsvMerge::Job NoJob()
{
    return [](QWidget*, frmCsvMerge::Choice, const std::shared_ptr<const CsvMergePlan>&) { return false; };
}

// Rows "R1" to "R<rows>", for the 16 labels of an A4_FD5_Short sheet whose first item takes the first column.
CsvReadResult Rows(int rows)
{
    QByteArray bytes;
    for (int row = 1; row <= rows; ++row)
        bytes += "R" + QByteArray::number(row) + "\r\n";
    return ParseCsv(bytes, CsvEncoding::Utf8, CsvRowsKept::All);
}

LabelDocument Template()
{
    LabelDocument document = test::SheetOf(LayoutFamily::A4_FD5_Short);
    for (int label = 1; label <= 16; ++label)
        test::EnableItem(document, label, 0, QString());
    return document;
}

struct Paging {
    QString shown; // the sheet caption
    bool back;
    bool next;
    bool number;
};

void ExpectPaging(QWidget& dialog, const Paging& expected)
{
    SCOPED_TRACE(expected.shown.toStdString());
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lblSheet"))->text(), expected.shown);
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("cmdPrevious"))->isEnabled(), expected.back);
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("cmdNext"))->isEnabled(), expected.next);
    EXPECT_EQ(dialog.findChild<QSpinBox*>(QStringLiteral("spnSheet"))->isEnabled(), expected.number);
}

// Of three sheets, Back is off on the first and Next on the last, both on in between; walking forward with Next and
// back with Back passes every sheet once.
TEST(frmCsvMerge, theFirstSheetHasNoBackAndTheLastNoNext)
{
    const LabelDocument sheet = Template();
    frmCsvMerge dialog(nullptr, QStringLiteral("rows.csv"), sheet, ProductStock(sheet.LabelStyleName), Rows(40),
                       NoJob());
    auto* back = dialog.findChild<QPushButton*>(QStringLiteral("cmdPrevious"));
    auto* next = dialog.findChild<QPushButton*>(QStringLiteral("cmdNext"));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(next, nullptr);
    const Paging sheets[] = {
        {QStringLiteral("1 / 3 枚目 (1 行目から 16 行目)"), false, true, true},
        {QStringLiteral("2 / 3 枚目 (17 行目から 32 行目)"), true, true, true},
        {QStringLiteral("3 / 3 枚目 (33 行目から 40 行目)"), true, false, true},
    };
    ExpectPaging(dialog, sheets[0]);
    next->click();
    ExpectPaging(dialog, sheets[1]);
    next->click();
    ExpectPaging(dialog, sheets[2]);
    back->click();
    ExpectPaging(dialog, sheets[1]);
    back->click();
    ExpectPaging(dialog, sheets[0]);
}

// A merge that fills one sheet exactly, or leaves one row for a second, pages only when there is a second sheet.
TEST(frmCsvMerge, oneSheetHasNoPagingAndARowMoreMakesASecond)
{
    const LabelDocument sheet = Template();
    const struct {
        int rows;
        Paging first;
    } cases[] = {
        {16, {QStringLiteral("1 / 1 枚目 (1 行目から 16 行目)"), false, false, false}},
        {17, {QStringLiteral("1 / 2 枚目 (1 行目から 16 行目)"), false, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        frmCsvMerge dialog(nullptr, QStringLiteral("rows.csv"), sheet, ProductStock(sheet.LabelStyleName), Rows(c.rows),
                           NoJob());
        ExpectPaging(dialog, c.first);
    }
}

} // namespace
} // namespace kestro
