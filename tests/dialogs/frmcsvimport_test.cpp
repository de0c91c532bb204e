// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/frmcsvimport.h"

#include "dialogs/editdialogs.h"
#include "layout/sheetfixture.h"

#include <QApplication>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace kestro {
namespace {

// On A4_FD35_NoMargin a label's cell is 4025 twips wide; an item 2 mm in has room for 16 full-width characters of
// 12-point IPAGothic (240 twips each) but not for 17. A text that runs past is marked in its cell, quietly.
TEST(frmCsvImport, aTextThatRunsPastItsLabelIsMarkedInThePreview)
{
    LabelDocument document = test::SheetOf(LayoutFamily::A4_FD35_NoMargin);
    // Every item gets the same font, size and left edge, so the length of the text alone decides
    // whether it fits.
    for (LabelItemSettings& settings : document.ItemSettings) {
        settings.ItemEnabled.fill(1);
        settings.FontName.fill(QStringLiteral("IPAGothic"));
        settings.FontSize.fill(12);
        settings.FontStyle.fill(0);
        settings.LeftLineStartPoi.fill(2);
    }
    // Indices count from zero: this turns off the second item of the second label, whose text is
    // too long but must stay unmarked.
    document.ItemSettings[1].ItemEnabled[1] = 0;
    // At 240 twips a character, 16 take 3840 and 17 take 4080. The 2 mm start is about 113 twips,
    // which leaves some 3912 of the 4025: enough for the first, too little for the second.
    const QString sixteen(16, QChar(0x3042));
    const QString seventeen(17, QChar(0x3042));
    const QString csv = sixteen + u',' + seventeen + u'\n' + seventeen + u',' + seventeen + u'\n';
    frmCsvImport dialog(nullptr, QStringLiteral("long.csv"), document, test::ProductOf(document),
                        ParseCsv(csv.toUtf8(), CsvEncoding::Utf8));
    auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("grdPreview"));
    ASSERT_NE(grid, nullptr);
    const struct {
        int row;
        int item;
        bool marked;
    } cells[] = {{0, 0, false}, {0, 1, true}, {1, 0, true}, {1, 1, false}}; // label 2's item 2 is not printed
    for (const auto& c : cells) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.item);
        // Two other columns come before the items, so item 0 stands in column 2.
        const QTableWidgetItem* cell = grid->item(c.row, 2 + c.item);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(!cell->icon().isNull(), c.marked);
        EXPECT_EQ(cell->toolTip().contains(RunsPastLabelTipText()), c.marked);
    }
}

TEST(frmCsvImport, tabLeavesThePreviewForTheNextControl)
{
    LabelDocument document = test::SheetOf(LayoutFamily::A4_FD35_NoMargin);
    frmCsvImport dialog(nullptr, QStringLiteral("two.csv"), document, test::ProductOf(document),
                        ParseCsv("a,b\nc,d\n", CsvEncoding::Utf8));
    dialog.show();
    dialog.activateWindow();
    // Keyboard focus moves only in an active window, so the test stops here if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("grdPreview"));
    // By default a table uses Tab to step through its cells. The two rows of two give it cells to
    // step to, so leaving the grid at the first Tab is a real departure from that.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_NE(QApplication::focusWidget(), grid);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("lstMessages"));
}

} // namespace
} // namespace kestro
