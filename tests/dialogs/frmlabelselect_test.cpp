// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/frmlabelselect.h"

#include "layout/sheetfixture.h"
#include "platform/settingsstore.h"
#include "settings/usedpositions.h"
#include "stocks/userstock.h"
#include "support/scriptedmessagebox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace kestro {
namespace {

using enum LayoutFamily;

// Turns the numbers printed on the sheet into the zero-based set the dialog uses: Skipped({2, 5})
// sets entries 1 and 4. Numbers must start at 1, and an empty list gives a set with nothing
// skipped.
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

    // centreOf takes a zero-based index, so these two clicks mark labels 2 and 5. The repeated
    // click on index 4 then takes label 5 out again and leaves label 2 alone.
    QTest::mouseClick(picker, Qt::LeftButton, {}, picker->centreOf(1));
    QTest::mouseClick(picker, Qt::LeftButton, {}, picker->centreOf(4));
    EXPECT_EQ(picker->skipped(), Skipped({2, 5}));
    QTest::mouseClick(picker, Qt::LeftButton, {}, picker->centreOf(4));
    EXPECT_EQ(picker->skipped(), Skipped({2}));

    // The last click made position 5 current; the sheet has 6 positions in 2 columns, numbered across each row.
    ASSERT_EQ(picker->current(), 4);
    picker->setFocus();
    // The steps build on one another, so their order matters. From index 4, Up subtracts the 2
    // columns to reach 2, then 0, where a further Up or Left stays put. Right reaches 1 and Space
    // clears label 2, which the mouse had marked. Down then leads to 3 and 5, and stops there
    // because 7 would lie beyond the sheet.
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
    // No click comes first here, so a first Down that ends on 1 also shows that the current
    // position starts at 0.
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
    // Line breaks are taken out of the copied text, so the check holds wherever the guide wraps.
    EXPECT_TRUE(guide->text().remove(u'\n').startsWith(QStringLiteral("使用済みの位置をクリックしてください")));
    EXPECT_EQ(count->text(), QStringLiteral("印刷する位置: 16\n使用済み: 0"));

    // Three of the 16 positions become used, which leaves the 13 that the count must show.
    for (int label = 0; label < 3; ++label)
        QTest::mouseClick(picker, Qt::LeftButton, {}, picker->centreOf(label));
    EXPECT_EQ(dialog.selection().skipped, Skipped({1, 2, 3}));
    EXPECT_EQ(count->text(), QStringLiteral("印刷する位置: 13\n使用済み: 3"));
    // captionOf also takes a zero-based index, yet the caption shows the printed number: index 0
    // reads 1 and index 15 reads 16.
    EXPECT_EQ(picker->captionOf(0), QStringLiteral("1\n(使用済)"));
    EXPECT_EQ(picker->captionOf(2), QStringLiteral("3\n(使用済)"));
    EXPECT_EQ(picker->captionOf(3), QStringLiteral("4\n印刷"));
    EXPECT_EQ(picker->captionOf(15), QStringLiteral("16\n印刷"));
}

// A sheet of the user's own with three columns and five rows: the arrows follow its grid, "すべて使用済み" covers its
// fifteen positions, and a click lands on the label drawn at its place on the grid.
TEST(LabelSheetPicker, followsTheGridOfASheetOfTheUsersOwn)
{
    // The steps dx and dy are each 500 larger than the label's width and height, so neighbouring
    // labels do not touch.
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
    // With three columns, Down goes from index 8 to 11, the end of the fourth row. Two Ups then
    // subtract 3 twice and end on 5.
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
    // The dialog opens with label 3 already skipped and 4 copies, and must hand back exactly that
    // while nothing has been touched.
    frmLabelSelect dialog(nullptr, GeometryOf(Kokuyo_KJ8666), {Skipped({3}), 4});
    EXPECT_EQ(dialog.selection(), (PrintSelection{Skipped({3}), 4}));
    auto* print = dialog.findChild<QPushButton*>(QStringLiteral("cmdPrint"));
    auto* pdf = dialog.findChild<QPushButton*>(QStringLiteral("cmdPdf"));
    // "None" means that no label is printed, so it fills the skipped set with all ten positions.
    dialog.findChild<QPushButton*>(QStringLiteral("cmdSelectNone"))->click();
    EXPECT_EQ(dialog.selection().skipped, Skipped({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_FALSE(print->isEnabled()); // nothing to put out
    EXPECT_FALSE(pdf->isEnabled());
    // "All" empties the skipped set, including label 3 from the starting selection, and so enables
    // both output buttons again.
    dialog.findChild<QPushButton*>(QStringLiteral("cmdSelectAll"))->click();
    EXPECT_EQ(dialog.selection().skipped, Skipped({}));
    EXPECT_TRUE(print->isEnabled());
    EXPECT_TRUE(pdf->isEnabled());

    auto* copies = dialog.findChild<QSpinBox*>(QStringLiteral("spnCopies"));
    EXPECT_EQ(copies->minimum(), 1);
    EXPECT_EQ(copies->maximum(), 99);
    copies->setValue(12);
    EXPECT_EQ(dialog.selection().copies, 12);

    // The button both records which output was chosen and accepts the dialog, so a caller needs
    // the result and choice() together.
    dialog.findChild<QPushButton*>(QStringLiteral("cmdPdf"))->click();
    EXPECT_EQ(dialog.choice(), frmLabelSelect::Choice::ExportPdf);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The picker as the print menu opens it: over a real store in a temporary folder, with message boxes answered by
// script; `act` works on the dialog while it is shown.
class OpenLabelSelectTest : public ::testing::Test {
protected:
    OpenLabelSelectTest()
    {
        for (int label = 1; label <= document.LabelCount; ++label)
            test::EnableItem(document, label, 0, QStringLiteral("Disk%1").arg(label));
    }

    // The timer lives only as long as the call, so that a call that opens no dialog leaves nothing to fire in the
    // next test.
    std::optional<LabelSelectChoice> open(const std::function<void(frmLabelSelect&)>& act)
    {
        QTimer shown;
        shown.setSingleShot(true);
        QObject::connect(&shown, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<frmLabelSelect*>(QApplication::activeModalWidget())) {
                act(*dialog);
                if (dialog->isVisible())
                    dialog->reject();
            }
        });
        shown.start(0);
        return OpenLabelSelectDialog(nullptr, document, StockCatalogue().find(document.LabelStyleName), memory, store,
                                     messages);
    }

    static void click(frmLabelSelect& dialog, const char* button)
    {
        dialog.findChild<QPushButton*>(QLatin1String(button))->click();
    }

    QTemporaryDir m_dir;
    SettingsStore store{m_dir.path()};
    test::ScriptedMessageBox messages;
    LabelSelectionMemory memory;
    LabelDocument document = test::SheetOf(Kokuyo_KJ8666); // 10 labels
};

// Positions 1 to 3 printed on a sheet are marked used at the next opening, and said so; the copies chosen come back
// for the same stock only. Nothing of it is written by the dialog itself.
TEST_F(OpenLabelSelectTest, opensWithThePositionsTheLastPrintUsedAndTheCopiesLastChosen)
{
    KeepUsedAfterPrint(store, test::ProductOf(document), {}, {Skipped({4, 5, 6, 7, 8, 9, 10}), 1});
    PrintSelection shown;
    QString said;
    bool saidVisible = false;
    const std::optional<LabelSelectChoice> first = open([&](frmLabelSelect& dialog) {
        shown = dialog.selection();
        auto* used = dialog.findChild<QLabel*>(QStringLiteral("lblUsedBefore"));
        said = used->text();
        saidVisible = used->isVisible();
        dialog.findChild<QSpinBox*>(QStringLiteral("spnCopies"))->setValue(3);
        click(dialog, "cmdPrint");
    });
    EXPECT_EQ(shown, (PrintSelection{Skipped({1, 2, 3}), 1}));
    EXPECT_EQ(said, QStringLiteral("前回の印刷で使用済み: 1–3"));
    EXPECT_TRUE(saidVisible);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->choice, frmLabelSelect::Choice::Print);
    EXPECT_EQ(first->selection, (PrintSelection{Skipped({1, 2, 3}), 3}));
    EXPECT_EQ(first->usedBefore, Skipped({1, 2, 3}));
    EXPECT_EQ(ReadUsedPositions(store, test::ProductOf(document)), Skipped({1, 2, 3}));

    EXPECT_FALSE(open([&](frmLabelSelect& dialog) {
        shown = dialog.selection();
        click(dialog, "cmdCancel");
    }));
    EXPECT_EQ(shown, (PrintSelection{Skipped({1, 2, 3}), 3}));

    // Another stock has nothing used and starts with one copy; a stock without an entry opens nothing.
    document.LabelStyleName = test::SheetOf(A4_FD35_TopMargin).LabelStyleName;
    EXPECT_TRUE(open([&](frmLabelSelect& dialog) {
        shown = dialog.selection();
        saidVisible = dialog.findChild<QLabel*>(QStringLiteral("lblUsedBefore"))->isVisible();
        click(dialog, "cmdPrint");
    }));
    EXPECT_EQ(shown, PrintSelection());
    EXPECT_FALSE(saidVisible);
    document.LabelStyleName = QStringLiteral("retired stock");
    EXPECT_FALSE(open([&](frmLabelSelect& dialog) { click(dialog, "cmdPrint"); }));
    EXPECT_TRUE(messages.shown.isEmpty());
}

// "新しいシートを使う" gives the positions used before back to the job, keeps those the user marked, and the choice
// then holds none used before.
TEST_F(OpenLabelSelectTest, aNewSheetGivesBackThePositionsUsedBefore)
{
    KeepUsedAfterPrint(store, test::ProductOf(document), {}, {Skipped({4, 5, 6, 7, 8, 9, 10}), 1});
    bool saidVisible = true;
    const std::optional<LabelSelectChoice> chosen = open([&](frmLabelSelect& dialog) {
        auto* picker = dialog.findChild<LabelSheetPicker*>(QStringLiteral("picSheet"));
        QTest::mouseClick(picker, Qt::LeftButton, {}, picker->centreOf(6));
        click(dialog, "cmdNewSheet");
        saidVisible = dialog.findChild<QLabel*>(QStringLiteral("lblUsedBefore"))->isVisible();
        click(dialog, "cmdPrint");
    });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->selection.skipped, Skipped({7}));
    EXPECT_EQ(chosen->usedBefore, LabelPositions());
    EXPECT_FALSE(saidVisible);
}

// Positions that hold no text would come out blank: the dialog says so, and stays open unless the user goes on.
TEST_F(OpenLabelSelectTest, positionsWithoutTextArePutOutOnlyWhenTheUserGoesOn)
{
    document = test::SheetOf(Kokuyo_KJ8666);
    test::EnableItem(document, 3, 0, QStringLiteral("Disk3"));
    test::EnableItem(document, 4, 0, QStringLiteral("   "));
    document.ItemSettings[4].ItemEnabled[0] = 0;
    document.Texts[4].setItem(0, QStringLiteral("switched off"));
    const LabelPositions onlyTextless = Skipped({1, 2, 3});
    for (const char* button : {"cmdPrint", "cmdPdf"}) {
        SCOPED_TRACE(button);
        messages.shown.clear();
        messages.answer(MessageAnswer::Cancel);
        messages.answer(MessageAnswer::Ok);
        bool stayedOpen = false;
        const std::optional<LabelSelectChoice> chosen = open([&](frmLabelSelect& dialog) {
            dialog.findChild<LabelSheetPicker*>(QStringLiteral("picSheet"))->setSkipped(onlyTextless);
            click(dialog, button);
            stayedOpen = dialog.isVisible() && !dialog.choice();
            click(dialog, button);
        });
        EXPECT_TRUE(stayedOpen);
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->selection.skipped, onlyTextless);
        ASSERT_EQ(messages.shown.size(), 2);
        EXPECT_EQ(messages.shown[0].text,
                  QStringLiteral("印刷する位置のラベルには文字がありません. 空白のラベルを出力しますか？"));
        EXPECT_EQ(messages.shown[0].buttons, MessageButtons::OkCancel);
    }

    // With position 3 among those put out, nothing is asked.
    messages.shown.clear();
    EXPECT_TRUE(open([&](frmLabelSelect& dialog) { click(dialog, "cmdPrint"); }));
    EXPECT_TRUE(messages.shown.isEmpty());
}

} // namespace
} // namespace kestro
