// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/frmlabelselect.h"

#include "layout/sheetfixture.h"
#include "layout/userstock.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace kestro {
namespace {

using enum LayoutFamily;

LabelPositions Skipped(std::initializer_list<int> positions) // 1-based
{
    LabelPositions skipped;
    for (const int position : positions)
        skipped.set(position - 1);
    return skipped;
}

TEST(LabelSheetPicker, aClickOrTheSpaceBarTogglesAPositionAndTheArrowsFollowTheSheet)
{
    frmLabelSelect dialog(nullptr, GeometryOf(A4_FD35_TopMargin), {});
    dialog.show();
    auto* picker = dialog.findChild<LabelSheetPicker*>(QStringLiteral("picSheet"));
    ASSERT_NE(picker, nullptr);

    QTest::mouseClick(picker, Qt::LeftButton, {}, picker->centreOf(1));
    QTest::mouseClick(picker, Qt::LeftButton, {}, picker->centreOf(4));
    EXPECT_EQ(picker->skipped(), Skipped({2, 5}));
    QTest::mouseClick(picker, Qt::LeftButton, {}, picker->centreOf(4));
    EXPECT_EQ(picker->skipped(), Skipped({2}));

    // The last click made position 5 current; the sheet has 6 positions in 2 columns, numbered across each row.
    ASSERT_EQ(picker->current(), 4);
    picker->setFocus();
    const struct {
        Qt::Key key;
        int current; // 0-based, after the key
        LabelPositions skipped;
    } steps[] = {
        {Qt::Key_Up, 2, Skipped({2})},   {Qt::Key_Up, 0, Skipped({2})},       {Qt::Key_Up, 0, Skipped({2})},
        {Qt::Key_Left, 0, Skipped({2})}, {Qt::Key_Right, 1, Skipped({2})},    {Qt::Key_Space, 1, Skipped({})},
        {Qt::Key_Down, 3, Skipped({})},  {Qt::Key_Space, 3, Skipped({4})},    {Qt::Key_Down, 5, Skipped({4})},
        {Qt::Key_Down, 5, Skipped({4})}, {Qt::Key_Space, 5, Skipped({4, 6})},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        QTest::keyClick(picker, steps[i].key);
        EXPECT_EQ(picker->current(), steps[i].current);
        EXPECT_EQ(picker->skipped(), steps[i].skipped);
    }
}

// Up and Down move by the sheet's columns: one on a sheet of 8 in a single column.
TEST(LabelSheetPicker, upAndDownOnASingleColumnMoveByOnePosition)
{
    frmLabelSelect dialog(nullptr, GeometryOf(A4_FD5_Long), {});
    dialog.show();
    auto* picker = dialog.findChild<LabelSheetPicker*>(QStringLiteral("picSheet"));
    ASSERT_NE(picker, nullptr);
    picker->setFocus();
    const struct {
        Qt::Key key;
        int current;
    } steps[] = {{Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Up, 1}};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        QTest::keyClick(picker, steps[i].key);
        EXPECT_EQ(picker->current(), steps[i].current);
    }
}

// A user who clicks positions 1 to 3 marks them used: the dialog says so before the click, and afterwards every
// position and the count say what will be printed.
TEST(frmLabelSelect, aClickMarksAPositionUsedAndEveryPositionSaysWhetherItIsPrinted)
{
    frmLabelSelect dialog(nullptr, GeometryOf(A4_FD5_Short), {});
    dialog.show();
    auto* guide = dialog.findChild<QLabel*>(QStringLiteral("lblGuide"));
    auto* count = dialog.findChild<QLabel*>(QStringLiteral("lblCount"));
    auto* picker = dialog.findChild<LabelSheetPicker*>(QStringLiteral("picSheet"));
    ASSERT_TRUE(guide && count && picker);
    EXPECT_TRUE(guide->text().remove(u'\n').startsWith(QStringLiteral("使用済みの位置をクリックしてください")));
    EXPECT_EQ(count->text(), QStringLiteral("印刷する位置: 16\n使用済み: 0"));

    for (int label = 0; label < 3; ++label)
        QTest::mouseClick(picker, Qt::LeftButton, {}, picker->centreOf(label));
    EXPECT_EQ(dialog.selection().skipped, Skipped({1, 2, 3}));
    EXPECT_EQ(count->text(), QStringLiteral("印刷する位置: 13\n使用済み: 3"));
    EXPECT_EQ(picker->captionOf(0), QStringLiteral("1\n(使用済)"));
    EXPECT_EQ(picker->captionOf(2), QStringLiteral("3\n(使用済)"));
    EXPECT_EQ(picker->captionOf(3), QStringLiteral("4\n印刷"));
    EXPECT_EQ(picker->captionOf(15), QStringLiteral("16\n印刷"));
}

// A sheet of the user's own with three columns and five rows: the arrows follow its grid, "すべて使用済み" covers its
// fifteen positions, and a click lands on the label drawn at its place on the grid.
TEST(LabelSheetPicker, followsTheGridOfASheetOfTheUsersOwn)
{
    UserStockDefinition own;
    own.columns = 3;
    own.rows = 5;
    own.labelWidth = 6000;
    own.labelHeight = 5000;
    own.x0 = 850;
    own.y0 = 1350;
    own.dx = 6500;
    own.dy = 5500;
    frmLabelSelect dialog(nullptr, StockOf(own).geometry, {});
    dialog.show();
    auto* picker = dialog.findChild<LabelSheetPicker*>(QStringLiteral("picSheet"));
    ASSERT_NE(picker, nullptr);
    // Label 9 is the last of the third row: right of label 8, below label 6.
    EXPECT_GT(picker->centreOf(8).x(), picker->centreOf(7).x());
    EXPECT_EQ(picker->centreOf(8).x(), picker->centreOf(5).x());
    EXPECT_GT(picker->centreOf(8).y(), picker->centreOf(5).y());
    QTest::mouseClick(picker, Qt::LeftButton, {}, picker->centreOf(8));
    EXPECT_EQ(picker->skipped(), Skipped({9}));
    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_Down);
    EXPECT_EQ(picker->current(), 11);
    QTest::keyClick(picker, Qt::Key_Up);
    QTest::keyClick(picker, Qt::Key_Up);
    EXPECT_EQ(picker->current(), 5);
    dialog.findChild<QPushButton*>(QStringLiteral("cmdSelectNone"))->click();
    EXPECT_EQ(picker->skipped(), Skipped({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
}

TEST(frmLabelSelect, selectAllAndNoneAndTheCopiesMakeTheSelection)
{
    frmLabelSelect dialog(nullptr, GeometryOf(Kokuyo_KJ8666), {Skipped({3}), 4});
    EXPECT_EQ(dialog.selection(), (PrintSelection{Skipped({3}), 4}));
    auto* print = dialog.findChild<QPushButton*>(QStringLiteral("cmdPrint"));
    auto* pdf = dialog.findChild<QPushButton*>(QStringLiteral("cmdPdf"));
    dialog.findChild<QPushButton*>(QStringLiteral("cmdSelectNone"))->click();
    EXPECT_EQ(dialog.selection().skipped, Skipped({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_FALSE(print->isEnabled()); // nothing to put out
    EXPECT_FALSE(pdf->isEnabled());
    dialog.findChild<QPushButton*>(QStringLiteral("cmdSelectAll"))->click();
    EXPECT_EQ(dialog.selection().skipped, Skipped({}));
    EXPECT_TRUE(print->isEnabled());
    EXPECT_TRUE(pdf->isEnabled());

    auto* copies = dialog.findChild<QSpinBox*>(QStringLiteral("spnCopies"));
    EXPECT_EQ(copies->minimum(), 1);
    EXPECT_EQ(copies->maximum(), 99);
    copies->setValue(12);
    EXPECT_EQ(dialog.selection().copies, 12);

    dialog.findChild<QPushButton*>(QStringLiteral("cmdPdf"))->click();
    EXPECT_EQ(dialog.choice(), frmLabelSelect::Choice::ExportPdf);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Opens the dialog for the document and lets `act` work on it while it is shown.
std::optional<LabelSelectChoice> OpenWith(const LabelDocument& document, LabelSelectionMemory& memory,
                                          const std::function<void(frmLabelSelect&)>& act)
{
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<frmLabelSelect*>(QApplication::activeModalWidget()))
            act(*dialog);
    });
    return OpenLabelSelectDialog(nullptr, document, memory);
}

TEST(OpenLabelSelectDialog, theChoiceSurvivesAnotherOpeningAndIsDroppedWhenTheStockChanges)
{
    LabelSelectionMemory memory;
    LabelDocument document = test::SheetOf(A4_FD35_TopMargin);
    PrintSelection shown;
    const auto choose = [&](frmLabelSelect& dialog) {
        shown = dialog.selection();
        auto* picker = dialog.findChild<LabelSheetPicker*>(QStringLiteral("picSheet"));
        QTest::mouseClick(picker, Qt::LeftButton, {}, picker->centreOf(1));
        dialog.findChild<QSpinBox*>(QStringLiteral("spnCopies"))->setValue(3);
        dialog.findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
    };
    const auto look = [&](const char* button) {
        return [&shown, button](frmLabelSelect& dialog) {
            shown = dialog.selection();
            dialog.findChild<QPushButton*>(QLatin1String(button))->click();
        };
    };

    const std::optional<LabelSelectChoice> first = OpenWith(document, memory, choose);
    EXPECT_EQ(shown, PrintSelection());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->choice, frmLabelSelect::Choice::Print);
    EXPECT_EQ(first->selection, (PrintSelection{Skipped({2}), 3}));

    EXPECT_FALSE(OpenWith(document, memory, look("cmdCancel")));
    EXPECT_EQ(shown, (PrintSelection{Skipped({2}), 3}));
    EXPECT_TRUE(OpenWith(document, memory, look("cmdPdf")));
    EXPECT_EQ(shown, (PrintSelection{Skipped({2}), 3}));

    document.LabelStyleName = test::SheetOf(Kokuyo_KJ8666).LabelStyleName;
    EXPECT_TRUE(OpenWith(document, memory, look("cmdPrint")));
    EXPECT_EQ(shown, PrintSelection());

    document.LabelStyleName = QStringLiteral("retired stock");
    EXPECT_FALSE(OpenWith(document, memory, look("cmdPrint")));
}

} // namespace
} // namespace kestro
