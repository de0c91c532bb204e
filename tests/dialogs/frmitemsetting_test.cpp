// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/frmitemsetting.h"

#include "dialogfixture.h"
#include "platform/helpviewer.h"
#include "settings/defaultitemsettings.h"
#include "stocks/catalogue.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace kestro {
namespace {

// The first stock in list order with this many labels.
int StockWithCount(int count)
{
    // Label counts belong to the stock's family, so several stocks can share one; the lowest index
    // wins. Without a match the test is marked as failed, and 0 is returned so that the caller
    // still has an index to work with.
    for (int i = 0; i < kLabelStyleCount; ++i)
        if (Family(LabelStyles()[i].family).labelCount == count)
            return i;
    ADD_FAILURE() << "no stock with " << count << " labels";
    return 0;
}

// Opens the item setting dialog on the document of DialogTest. A test changes document first, then
// calls open(), because the dialog takes its contents from the document at that point. Edits are
// held in the dialog and in working.WorkingSettings; they reach document through ApplyItemSetting,
// cmdUpdate or cmdDecision, and cmdCancel drops them. Choosers and message boxes take the answers
// queued beforehand, and a chooser without one counts as cancelled.
class ItemSettingTest : public test::DialogTest {
protected:
    std::unique_ptr<frmItemSetting> open()
    {
        auto dialog = std::make_unique<frmItemSetting>(&owner, services());
        // Shown with show(), which returns at once, so the test itself goes on to drive the
        // dialog. The wait matters because QApplication::focusWidget() and the focus checks depend
        // on the window being active.
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return dialog;
    }
    // Row widgets are named by a stem and the item's index counted from 0, so "chkItem" with 3
    // finds chkItem3, the tick of the fourth row.
    template <typename T> T* row(QWidget* dialog, const char* stem, int i)
    {
        return child<T>(dialog, QLatin1String(stem) + QString::number(i));
    }
    LabelTabs* tabs(QWidget* dialog) { return child<LabelTabs>(dialog, QStringLiteral("tabItemSetting")); }
    QComboBox* stocks(QWidget* dialog) { return child<QComboBox>(dialog, QStringLiteral("cmbStyle")); }
    void click(QWidget* dialog, const char* button)
    {
        QTest::mouseClick(child<QPushButton>(dialog, QLatin1String(button)), Qt::LeftButton);
    }
    void useStock(int index)
    {
        // The name has to be set first: updateLabelCount then brings document.LabelCount into line
        // with the stock of that name.
        document.LabelStyleName = LabelStyles()[index].displayName.toString();
        catalogue.updateLabelCount(document);
    }
};

TEST_F(ItemSettingTest, opensOnTheDocumentsStockWithTheFocusOnTheList)
{
    const int eight = StockWithCount(8);
    useStock(eight);
    // Item 2 gets values whose display differs from the plain number: 10.5 keeps its fraction, 0.5
    // appears as ".5" without the zero, and style 3 reads "Bold Italic".
    document.ItemSettings[0].FontSize[2] = 10.5f;
    document.ItemSettings[0].UpperLineStartPoi[2] = 0.5f;
    document.ItemSettings[0].FontStyle[2] = 3;
    // The first pair is for the cutting line, the second for the ruled line: a choice, then a list
    // entry. Choice 1 ticks optCuttingLine1 and disables its list, which still shows entry 4;
    // choice 0 leaves the ruled line list enabled on entry 5.
    document.Options = {1, 4, 0, 5, 0, 0};
    auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("項目の設定"));
    QComboBox* list = stocks(dialog.get());
    EXPECT_EQ(list->count(), kLabelStyleCount);
    EXPECT_EQ(list->currentIndex(), eight);
    EXPECT_TRUE(list->hasFocus());
    EXPECT_EQ(tabs(dialog.get())->count(), 8);
    EXPECT_EQ(row<QLabel>(dialog.get(), "lblFontName", 2)->text(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(row<QLabel>(dialog.get(), "lblFontSize", 2)->text(), QStringLiteral("10.5"));
    EXPECT_EQ(row<QLabel>(dialog.get(), "lblFontStyle", 2)->text(), QStringLiteral("Bold Italic"));
    EXPECT_EQ(row<QLineEdit>(dialog.get(), "txtUpperLineStartPoi", 2)->text(), QStringLiteral(".5"));
    EXPECT_EQ(row<QLineEdit>(dialog.get(), "txtLeftLineStartPoi", 2)->text(), QStringLiteral("2"));
    EXPECT_TRUE(child<QAbstractButton>(dialog.get(), QStringLiteral("optCuttingLine1"))->isChecked());
    EXPECT_EQ(child<QComboBox>(dialog.get(), QStringLiteral("cmbCuttingLine"))->currentText(),
              QStringLiteral("点線を印刷する"));
    EXPECT_FALSE(child<QComboBox>(dialog.get(), QStringLiteral("cmbCuttingLine"))->isEnabled());
    EXPECT_EQ(child<QComboBox>(dialog.get(), QStringLiteral("cmbRuledLine"))->currentText(),
              QStringLiteral("太線を印刷する(角を丸める)"));
    EXPECT_TRUE(child<QComboBox>(dialog.get(), QStringLiteral("cmbRuledLine"))->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(dialog.get(), QStringLiteral("chkSettingDefault"))->isChecked());
}

TEST_F(ItemSettingTest, theTabKeyFollowsTheRows)
{
    auto dialog = open();
    child<QCheckBox>(dialog.get(), QStringLiteral("chkItem0"))->setFocus();
    // The size and style labels are not in this order: from the font name, Tab goes straight to
    // the colour cell. After the copy button comes the tick of the next row.
    for (const char* name : {"lblFontName0", "picFontColor0", "txtUpperLineStartPoi0", "txtLeftLineStartPoi0",
                             "cmdCommonItem0", "chkItem1"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(name));
    }
    // Row 9 is the last one, so Tab leaves the item area there for the cutting line options.
    child<QPushButton>(dialog.get(), QStringLiteral("cmdCommonItem9"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("optCuttingLine0"));
}

// Alt+P reaches the stock list; a row that takes the focus, by Tab or Shift+Tab from outside the item area too, is
// scrolled wholly into view.
TEST_F(ItemSettingTest, altPReachesTheStocksAndTheFocusedRowIsScrolledWhollyIntoView)
{
    auto dialog = open();
    // The focus is moved away first, since the dialog opens with it already on the stock list and
    // the shortcut would prove nothing.
    child<QPushButton>(dialog.get(), QStringLiteral("cmdCancel"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), stocks(dialog.get()));

    auto* area = child<QScrollArea>(dialog.get(), QStringLiteral("picItem"));
    // Cell positions are mapped into the viewport's coordinates, so the current scroll position is
    // taken into account. One cell that sticks out on any side makes the whole row count as not
    // shown.
    const auto wholeRowShown = [&](int item) {
        const QRect view = area->viewport()->rect();
        for (const char* stem : {"chkItem", "lblFontName", "picFontColor", "txtUpperLineStartPoi",
                                 "txtLeftLineStartPoi", "cmdCommonItem"}) {
            const QWidget* cell = row<QWidget>(dialog.get(), stem, item);
            if (!view.contains(QRect(cell->mapTo(area->viewport(), QPoint(0, 0)), cell->size())))
                return false;
        }
        return true;
    };
    const struct {
        const char* from;
        Qt::Key key;
        int item;
    } moves[] = {
        {"optCuttingLine0", Qt::Key_Backtab, 9},
        {"tabItemSetting", Qt::Key_Tab, 0},
        {"cmdCommonItem4", Qt::Key_Tab, 5},
        {"chkItem3", Qt::Key_Backtab, 2},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.from);
        child<QWidget>(dialog.get(), QLatin1String(move.from))->setFocus();
        // Scrolls to the end far from the target, so that the row has to be brought into view:
        // items 0 and 2 start from the bottom, 5 and 9 from the top. This comes after setFocus,
        // which may itself scroll.
        area->verticalScrollBar()->setValue(move.item < 5 ? area->verticalScrollBar()->maximum() : 0);
        QTest::keyClick(QApplication::focusWidget(), move.key);
        EXPECT_TRUE(wholeRowShown(move.item)) << QApplication::focusWidget()->objectName().toStdString();
    }
}

// The form's item rows stand 540 twips apart.
TEST_F(ItemSettingTest, theItemRowsStand540TwipsApart)
{
    auto dialog = open();
    const QWidget* panel = child<QWidget>(dialog.get(), QStringLiteral("picItemScroll"));
    const auto top = [&](int item) {
        // Measured against the scrolled panel and not the viewport, so the scroll position has no
        // influence on the distance.
        return row<QWidget>(dialog.get(), "chkItem", item)->mapTo(panel, QPoint(0, 0)).y();
    };
    // At 96 dots per inch a pixel is 1440 / 96 = 15 twips, so the expected step is 36 pixels.
    // Comparing neighbours shows which row is out of place.
    for (int item = 1; item < kItemsPerLabel; ++item)
        EXPECT_EQ(top(item) - top(item - 1), 540 / 15) << item;
}

TEST_F(ItemSettingTest, anUnknownStockShowsTheFirstEntryAndApplyingTakesItWithItsCount)
{
    // The name matches no stock, so the list falls back to entry 0. The tabs follow that stock's
    // count and not the 6 stored here, and applying writes both its name and its count to the
    // document.
    document.LabelStyleName = QStringLiteral("どこにもない用紙");
    document.LabelCount = 6;
    auto dialog = open();
    EXPECT_EQ(stocks(dialog.get())->currentIndex(), 0);
    const int firstCount = Family(LabelStyles()[0].family).labelCount;
    EXPECT_EQ(tabs(dialog.get())->count(), firstCount);
    dialog->ApplyItemSetting();
    EXPECT_EQ(document.LabelStyleName, LabelStyles()[0].displayName.toString());
    EXPECT_EQ(document.LabelCount, firstCount);
}

TEST_F(ItemSettingTest, aStockWithTwoLabelsFromTabFiveOfEightGivesTwoTabsAndKeepsTheOtherLabels)
{
    useStock(StockWithCount(8));
    // Label index 2 lies beyond the two labels chosen later, and index 29 beyond the eight of the
    // first stock as well. Their values show that a smaller count hides labels without erasing
    // their settings.
    document.ItemSettings[2].FontSize[0] = 33;
    document.ItemSettings[29].FontSize[9] = 44;
    auto dialog = open();
    tabs(dialog.get())->setCurrentIndex(4);
    EXPECT_EQ(dialog->currentLabel(), 4);

    // The shown stock again changes nothing.
    stocks(dialog.get())->setCurrentIndex(StockWithCount(8));
    EXPECT_EQ(tabs(dialog.get())->currentIndex(), 4);

    // Sixteen tabs wrap into a second row instead of widening the dialog.
    const int width = dialog->width();
    stocks(dialog.get())->setCurrentIndex(StockWithCount(16));
    LabelTabs* sixteen = tabs(dialog.get());
    EXPECT_EQ(sixteen->count(), 16);
    // Gives pending layout events time to run, so that a late widening of the dialog would show in
    // the width.
    QTest::qWait(20);
    EXPECT_EQ(dialog->width(), width);
    // Tab 15 must stand lower than tab 0, which proves the wrap; the loop then checks that the bar
    // has grown enough to hold both rows.
    EXPECT_GT(sixteen->tabRect(15).top(), sixteen->tabRect(0).top());
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(sixteen->rect().contains(sixteen->tabRect(i))) << i;

    stocks(dialog.get())->setCurrentIndex(StockWithCount(2));
    LabelTabs* bar = tabs(dialog.get());
    ASSERT_EQ(bar->count(), 2);
    EXPECT_EQ(bar->tabText(1), QStringLiteral("№ 2"));
    // Tab five no longer exists with two labels, so the bar and currentLabel() must agree on the
    // first one.
    EXPECT_EQ(bar->currentIndex(), 0);
    EXPECT_EQ(dialog->currentLabel(), 0);
    EXPECT_EQ(dialog->WorkingLabelCount(), 2);
    EXPECT_EQ(working.WorkingSettings[2].FontSize[0], 33);
    EXPECT_EQ(working.WorkingSettings[29].FontSize[9], 44);
    // The new count of 2 so far exists only in the dialog; the document keeps 8 until cmdDecision
    // is pressed.
    EXPECT_EQ(document.LabelCount, 8);

    click(dialog.get(), "cmdDecision");
    EXPECT_EQ(document.LabelCount, 2);
    EXPECT_EQ(document.LabelStyleName, LabelStyles()[StockWithCount(2)].displayName.toString());
    EXPECT_EQ(document.ItemSettings[29].FontSize[9], 44);
    EXPECT_EQ(redraws, 1);
}

TEST_F(ItemSettingTest, cancelAfterAStockChangeKeepsTheDocumentsStockCountAndOptions)
{
    // A full copy taken before the dialog opens, so the comparison after cancelling covers the
    // settings of the labels that were not shown too.
    const LabelDocument before = document;
    auto dialog = open();
    stocks(dialog.get())->setCurrentIndex(StockWithCount(16));
    child<QAbstractButton>(dialog.get(), QStringLiteral("optRuledLine1"))->click();
    click(dialog.get(), "cmdCancel");
    EXPECT_EQ(document.LabelStyleName, before.LabelStyleName);
    EXPECT_EQ(document.LabelCount, before.LabelCount);
    EXPECT_EQ(document.Options, before.Options);
    EXPECT_EQ(document.ItemSettings, before.ItemSettings);
    EXPECT_EQ(redraws, 0);
}

TEST_F(ItemSettingTest, untickingARowDisablesItsControlsButNotItsCopyButton)
{
    auto dialog = open();
    row<QCheckBox>(dialog.get(), "chkItem", 3)->click();
    for (const char* stem :
         {"lblFontName", "lblFontSize", "lblFontStyle", "picFontColor", "txtUpperLineStartPoi", "txtLeftLineStartPoi"})
        EXPECT_FALSE(row<QWidget>(dialog.get(), stem, 3)->isEnabled()) << stem;
    // The copy button stays usable because an unticked row can be copied as well, which passes its
    // unticked state on to the other items.
    EXPECT_TRUE(row<QWidget>(dialog.get(), "cmdCommonItem", 3)->isEnabled());
    EXPECT_TRUE(row<QWidget>(dialog.get(), "lblFontName", 4)->isEnabled());

    // A disabled label does not open the chooser.
    QTest::mouseClick(row<QWidget>(dialog.get(), "lblFontName", 3), Qt::LeftButton);
    EXPECT_TRUE(choosers.fontStarts.isEmpty());

    // Leaving the tab writes the shown rows into the working settings, where the tick appears as
    // 0. By then the document is marked as modified, although neither cmdUpdate nor cmdDecision
    // was pressed.
    tabs(dialog.get())->setCurrentIndex(1);
    EXPECT_EQ(working.WorkingSettings[0].ItemEnabled[3], 0);
    EXPECT_TRUE(document.Modified);
    // Coming back fills the rows from the working settings, and the controls of the unticked row
    // must be disabled again along with it.
    tabs(dialog.get())->setCurrentIndex(0);
    EXPECT_FALSE(row<QCheckBox>(dialog.get(), "chkItem", 3)->isChecked());
    EXPECT_FALSE(row<QWidget>(dialog.get(), "txtLeftLineStartPoi", 3)->isEnabled());
}

TEST_F(ItemSettingTest, startBoxesTakeThreeDigitsAndNothingElse)
{
    auto dialog = open();
    QLineEdit* box = row<QLineEdit>(dialog.get(), "txtUpperLineStartPoi", 0);
    box->setFocus();
    box->clear();
    for (const QString& refused :
         {QStringLiteral("a"), QStringLiteral("-"), QStringLiteral("."), QStringLiteral("５")}) {
        // Built by hand with Key_unknown, so that the box has just the text to judge. This also
        // allows the full-width digit, which must be refused although it is a digit in Unicode.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, refused);
        QApplication::sendEvent(box, &press);
    }
    EXPECT_TRUE(box->text().isEmpty());
    // The fourth digit is dropped and the first three stay. Backspace is refused as well and
    // leaves "123", whereas Delete further down does remove a digit.
    QTest::keyClicks(box, QStringLiteral("1234"));
    EXPECT_EQ(box->text(), QStringLiteral("123"));
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QStringLiteral("123"));
    // Return and Enter must not act as the dialog's default button while a start box has the
    // focus: the dialog stays open and nothing is applied.
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Enter);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(redraws, 0);
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->text(), QStringLiteral("23"));

    // An empty box stores 0.
    row<QLineEdit>(dialog.get(), "txtLeftLineStartPoi", 0)->clear();
    dialog->ApplyItemSetting();
    EXPECT_EQ(document.ItemSettings[0].UpperLineStartPoi[0], 23);
    EXPECT_EQ(document.ItemSettings[0].LeftLineStartPoi[0], 0);
}

// Without a mouse: Tab goes from a row's tick to its font and colour cells, Space or Enter opens their choosers, and
// the main keyboard's Delete (which X11 sends with U+007F) empties a selected start box.
TEST_F(ItemSettingTest, fontAndColourCellsAreReachedByTabAndOpenedBySpaceOrEnter)
{
    auto dialog = open();
    row<QCheckBox>(dialog.get(), "chkItem", 3)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), row<QLabel>(dialog.get(), "lblFontName", 3));
    // The answer holds name, size, bold and italic in that order, so the style label is expected
    // to read "Bold".
    choosers.answerFont({QStringLiteral("IPAMincho"), 14, true, false});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(choosers.fontStarts.size(), 1);
    EXPECT_EQ(row<QLabel>(dialog.get(), "lblFontName", 3)->text(), QStringLiteral("IPAMincho"));
    EXPECT_EQ(row<QLabel>(dialog.get(), "lblFontStyle", 3)->text(), QStringLiteral("Bold"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), row<QLabel>(dialog.get(), "picFontColor", 3));
    // No colour was queued, so the chooser opens and is cancelled. The focus stays on the cell,
    // from where the next Tab reaches the upper start box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(choosers.colourStarts.size(), 1);
    EXPECT_TRUE(dialog->isVisible()); // Enter opened the chooser instead of confirming
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), row<QLineEdit>(dialog.get(), "txtUpperLineStartPoi", 3));

    QLineEdit* box = row<QLineEdit>(dialog.get(), "txtLeftLineStartPoi", 3);
    box->setText(QStringLiteral("12"));
    box->selectAll();
    // The event carries text that is not a digit, so a filter that looked at the text alone would
    // refuse it. The key code has to decide here, or the selected "12" would stay.
    QKeyEvent mainDelete(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7f)));
    QApplication::sendEvent(box, &mainDelete);
    EXPECT_TRUE(box->text().isEmpty());
}

// Start positions read from a file may have fractions or four digits. They are shown whole and, where the user does
// not edit them, reach the document, the stored defaults and the setting copies exactly as they were.
TEST_F(ItemSettingTest, storedStartPositionsAreShownWholeAndKeptUnlessEdited)
{
    const struct {
        float upper;
        float left;
        const char* upperText;
        const char* leftText;
    } rows[] = {
        {12.25f, 2.25f, "12.25", "2.25"},
        {1000, 1234.5f, "1000", "1234.5"},
        {0.5f, 999, ".5", "999"},
        // More digits than the box shows: the text has seven, the value keeps all of them.
        {12.345678f, 0, "12.34568", "0"},
    };
    LabelItemSettings& first = document.ItemSettings[0];
    for (int i = 0; i < 4; ++i) {
        first.UpperLineStartPoi[i] = rows[i].upper;
        first.LeftLineStartPoi[i] = rows[i].left;
    }
    // The font size also gets more digits than a label would show, so the comparison with before
    // fails if it is read back from the displayed text.
    first.FontSize[0] = 10.123456f;
    // Copied before the dialog opens; first is a reference into the document and would change
    // along with it.
    const LabelItemSettings before = first;
    auto dialog = open();
    for (int i = 0; i < 4; ++i) {
        for (const auto& [stem, text] : {std::pair{"txtUpperLineStartPoi", rows[i].upperText},
                                         std::pair{"txtLeftLineStartPoi", rows[i].leftText}}) {
            QLineEdit* box = row<QLineEdit>(dialog.get(), stem, i);
            EXPECT_EQ(box->text(), QLatin1String(text)) << stem << i;
            // Nothing scrolled out of sight on the left: the whole text stands before the cursor at its end.
            box->end(false);
            // The cursor's x minus the width of the text gives the place where the text begins. A
            // value below 0 would mean that the first characters are scrolled out of the box.
            EXPECT_GE(box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x() -
                          box->fontMetrics().horizontalAdvance(box->text()),
                      0)
                << stem << i;
        }
    }
    // Ticked so that the update further down writes the defaults too, which are then read back
    // from the store.
    child<QCheckBox>(dialog.get(), QStringLiteral("chkSettingDefault"))->click();
    // Going to another tab and back takes the values through the working settings once, so a
    // rounding on either way would show after the update.
    tabs(dialog.get())->setCurrentIndex(1);
    tabs(dialog.get())->setCurrentIndex(0);
    click(dialog.get(), "cmdUpdate");
    EXPECT_EQ(document.ItemSettings[0], before);
    LabelDocument stored;
    ReadDefaultItemSettings(store, stored);
    EXPECT_EQ(stored.ItemSettings[0].UpperLineStartPoi[0], 12.25f);
    EXPECT_EQ(stored.ItemSettings[0].LeftLineStartPoi[1], 1234.5f);

    // Copied to every item of the label, the first row's values arrive whole.
    test::OnNextModal([&](QDialog* copy) {
        messages.answer(MessageAnswer::Ok);
        child<QPushButton>(copy, QStringLiteral("cmdDecision"))->click();
    });
    click(dialog.get(), "cmdCommonItem0");
    click(dialog.get(), "cmdUpdate");
    for (int i = 0; i < kItemsPerLabel; ++i) {
        EXPECT_EQ(document.ItemSettings[0].UpperLineStartPoi[i], 12.25f) << i;
        EXPECT_EQ(document.ItemSettings[0].LeftLineStartPoi[i], 2.25f) << i;
    }
}

// Typing is what is limited: three digits, counting what the typed digit replaces.
TEST_F(ItemSettingTest, aStoredValueIsEditedByTypingOverItOrDeletingFromIt)
{
    document.ItemSettings[0].UpperLineStartPoi[0] = 12.25f;
    document.ItemSettings[0].LeftLineStartPoi[0] = 1234.5f;
    auto dialog = open();
    QLineEdit* upper = row<QLineEdit>(dialog.get(), "txtUpperLineStartPoi", 0);
    QLineEdit* left = row<QLineEdit>(dialog.get(), "txtLeftLineStartPoi", 0);

    upper->setFocus();
    QTest::keyClick(upper, Qt::Key_End);
    // The box already holds more than three characters, so another digit is refused. Deleting
    // stays possible, and the remaining "2.25" is stored with its fraction.
    QTest::keyClick(upper, Qt::Key_7);
    EXPECT_EQ(upper->text(), QStringLiteral("12.25"));
    QTest::keyClick(upper, Qt::Key_Home);
    QTest::keyClick(upper, Qt::Key_Delete);
    EXPECT_EQ(upper->text(), QStringLiteral("2.25"));

    left->setFocus();
    left->selectAll();
    // The 8 replaces the whole selection, which makes room for 7 and 6 after it; the 5 would be a
    // fourth digit and is refused.
    QTest::keyClicks(left, QStringLiteral("8765"));
    EXPECT_EQ(left->text(), QStringLiteral("876"));
    click(dialog.get(), "cmdUpdate");
    EXPECT_EQ(document.ItemSettings[0].UpperLineStartPoi[0], 2.25f);
    EXPECT_EQ(document.ItemSettings[0].LeftLineStartPoi[0], 876);
}

TEST_F(ItemSettingTest, defaultsAreStoredOnEveryUpdateWhileTheBoxIsTicked)
{
    auto dialog = open();
    QLineEdit* box = row<QLineEdit>(dialog.get(), "txtLeftLineStartPoi", 5);
    // Reads the store into a new document on each call, so the result is what was stored and not
    // what the dialog or the document holds.
    auto storedLeft = [&] {
        LabelDocument stored;
        ReadDefaultItemSettings(store, stored);
        return stored.ItemSettings[0].LeftLineStartPoi[5];
    };
    box->setText(QStringLiteral("7"));
    click(dialog.get(), "cmdUpdate");
    // The box is not ticked yet, so the update stores no defaults and the read gives the built-in
    // 2. Once ticked, the box stays ticked over an update, and the later 9 is stored without
    // another click.
    EXPECT_EQ(storedLeft(), 2);
    child<QCheckBox>(dialog.get(), QStringLiteral("chkSettingDefault"))->click();
    click(dialog.get(), "cmdUpdate");
    EXPECT_EQ(storedLeft(), 7);
    box->setText(QStringLiteral("9"));
    click(dialog.get(), "cmdUpdate");
    EXPECT_EQ(storedLeft(), 9);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(ItemSettingTest, updateAndDecisionMarkTheDocumentEvenUnchanged)
{
    auto dialog = open();
    // Changing tabs without an edit must not mark the document, in contrast to cmdUpdate, which
    // marks it even when nothing was changed.
    tabs(dialog.get())->setCurrentIndex(1);
    EXPECT_FALSE(document.Modified);
    click(dialog.get(), "cmdUpdate");
    EXPECT_TRUE(document.Modified);
    click(dialog.get(), "cmdDecision");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(owner.caption(), QStringLiteral("無題 - Velmora for Win(更新)"));
    // One redraw for cmdUpdate and one for cmdDecision. The ending in the owner's caption shows
    // the modified mark.
    EXPECT_EQ(redraws, 2);
}

TEST_F(ItemSettingTest, lineListsAreDisabledWhileNotPrintedAndKeepTheirEntry)
{
    auto dialog = open();
    auto* cutting = child<QComboBox>(dialog.get(), QStringLiteral("cmbCuttingLine"));
    cutting->setCurrentIndex(6);
    child<QAbstractButton>(dialog.get(), QStringLiteral("optCuttingLine1"))->click();
    EXPECT_FALSE(cutting->isEnabled());
    EXPECT_EQ(cutting->currentIndex(), 6);
    child<QAbstractButton>(dialog.get(), QStringLiteral("optRuledLine1"))->click();
    // The list is disabled by now, but its entry can still be set from code and is applied all the
    // same: the options end up with entry 3 beside choice 1.
    child<QComboBox>(dialog.get(), QStringLiteral("cmbRuledLine"))->setCurrentIndex(3);
    dialog->ApplyItemSetting();
    EXPECT_EQ(document.Options, (SheetOptions{1, 6, 1, 3, 0, 0}));
    child<QAbstractButton>(dialog.get(), QStringLiteral("optCuttingLine0"))->click();
    EXPECT_TRUE(cutting->isEnabled());
}

TEST_F(ItemSettingTest, helpShowsTopicThirteenAndCorrectionOpensThePositionCorrection)
{
    auto dialog = open();
    click(dialog.get(), "cmdHelp");
    EXPECT_EQ(help.topics, QList<int>{13});
    click(dialog.get(), "cmdCorrect");
    EXPECT_EQ(posCorrections, 1);
    // Opening help or the position correction applies nothing, so there is no redraw and the
    // document stays unmarked.
    EXPECT_EQ(redraws, 0);
    EXPECT_FALSE(document.Modified);
}

TEST_F(ItemSettingTest, theFontChooserStartsOnTheRowAndShowsWhatWasChosen)
{
    document.ItemSettings[1].FontSize[2] = 9;
    auto dialog = open();
    tabs(dialog.get())->setCurrentIndex(1);
    // The four answers cover the four combinations of bold and italic, and the size 0.5 is again
    // expected without its leading zero.
    const struct {
        ChosenFont answer;
        const char16_t* size;
        const char16_t* style;
    } cases[] = {{{QStringLiteral("IPAMincho"), 10.5, true, true}, u"10.5", u"Bold Italic"},
                 {{QStringLiteral("ＭＳ 明朝"), 8, false, false}, u"8", u"Regular"},
                 {{QStringLiteral("ＭＳ 明朝"), 20, true, false}, u"20", u"Bold"},
                 {{QStringLiteral("ＭＳ 明朝"), 0.5, false, true}, u".5", u"Italic"}};
    for (const auto& c : cases) {
        choosers.answerFont(c.answer);
        QTest::mouseClick(row<QWidget>(dialog.get(), "lblFontSize", 2), Qt::LeftButton);
        EXPECT_EQ(row<QLabel>(dialog.get(), "lblFontName", 2)->text(), c.answer.name);
        EXPECT_EQ(row<QLabel>(dialog.get(), "lblFontSize", 2)->text(), QString::fromUtf16(c.size));
        EXPECT_EQ(row<QLabel>(dialog.get(), "lblFontStyle", 2)->text(), QString::fromUtf16(c.style));
    }
    ASSERT_EQ(choosers.fontStarts.size(), 4);
    // The first opening starts from the row itself: size 9 as set above, the other values from the
    // document's initial settings. The second starts from the first answer, hence bold.
    EXPECT_EQ(choosers.fontStarts[0].name, QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(choosers.fontStarts[0].size, 9);
    EXPECT_EQ(choosers.fontStarts[0].bold, false);
    EXPECT_EQ(choosers.fontStarts[0].italic, true);
    EXPECT_EQ(choosers.fontStarts[1].bold, true);

    // Cancel changes nothing; the chosen font reaches label 2 only.
    QTest::mouseClick(row<QWidget>(dialog.get(), "lblFontName", 2), Qt::LeftButton);
    EXPECT_EQ(row<QLabel>(dialog.get(), "lblFontStyle", 2)->text(), QStringLiteral("Italic"));
    tabs(dialog.get())->setCurrentIndex(0);
    EXPECT_EQ(row<QLabel>(dialog.get(), "lblFontName", 2)->text(), QStringLiteral("ＭＳ Ｐゴシック"));
    // Switching tabs has moved the row into the working settings of label index 1. Style 1 stands
    // for italic, while index 0 keeps its old font.
    EXPECT_EQ(working.WorkingSettings[1].FontName[2], QStringLiteral("ＭＳ 明朝"));
    EXPECT_FLOAT_EQ(working.WorkingSettings[1].FontSize[2], 0.5f);
    EXPECT_EQ(working.WorkingSettings[1].FontStyle[2], 1);
    EXPECT_EQ(working.WorkingSettings[0].FontName[2], QStringLiteral("ＭＳ Ｐゴシック"));
}

TEST_F(ItemSettingTest, aFontNameALabelFileCannotCarryIsRefusedAndTheRowKeepsItsFont)
{
    auto dialog = open();
    for (const QString& name : {QStringLiteral("Odd, Font"), QStringLiteral("Fönt")}) {
        choosers.answerFont({name, 20, true, true});
        QTest::mouseClick(row<QWidget>(dialog.get(), "lblFontName", 0), Qt::LeftButton);
    }
    // ASSERT, because the next lines index into the list. The message names the character that
    // caused the refusal, the comma or the "ö".
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("フォント名に\",\"の記号を含むフォントは指定できません"));
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("フォント名に\"ö\"の文字を含むフォントは指定できません"));
    EXPECT_EQ(row<QLabel>(dialog.get(), "lblFontName", 0)->text(), QStringLiteral("ＭＳ Ｐゴシック"));
    // The size of 20 is dropped together with the name: a refused font is refused as a whole.
    EXPECT_EQ(row<QLabel>(dialog.get(), "lblFontSize", 0)->text(), QStringLiteral("12"));
}

TEST_F(ItemSettingTest, theColourChooserStartsOnTheBoxColourAndCancelKeepsIt)
{
    document.ItemSettings[0].FontColor[6] = Rgb(10, 20, 30);
    auto dialog = open();
    QWidget* box = row<QWidget>(dialog.get(), "picFontColor", 6);
    QTest::mouseClick(box, Qt::LeftButton);
    choosers.answerColour(Rgb(200, 0, 100));
    QTest::mouseClick(box, Qt::LeftButton);
    // The first click has no queued answer and is cancelled, so the second opening must start from
    // the same colour again. Only the second answer appears in the cell, and applying takes it to
    // the document.
    EXPECT_EQ(choosers.colourStarts, (QList<OleColor>{Rgb(10, 20, 30), Rgb(10, 20, 30)}));
    EXPECT_EQ(box->palette().color(QPalette::Window), QColor(200, 0, 100));
    dialog->ApplyItemSetting();
    EXPECT_EQ(document.ItemSettings[0].FontColor[6], Rgb(200, 0, 100));
}

TEST_F(ItemSettingTest, aSystemColourIsShownInTheBoxAsThePaletteHasItAndOfferedAsStored)
{
    document.ItemSettings[0].FontColor[2] = kSystemWindowText;
    auto dialog = open();
    QWidget* box = row<QWidget>(dialog.get(), "picFontColor", 2);
    // The cell shows the palette's text colour, but the chooser below must still be given the
    // system value as it is stored.
    EXPECT_EQ(box->palette().color(QPalette::Window),
              QGuiApplication::palette().color(QPalette::Active, QPalette::Text));
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(choosers.colourStarts, QList<OleColor>{kSystemWindowText});
}

TEST_F(ItemSettingTest, theSettingsOfAnUntickedRowCopiedToAllItemsUntickAllTen)
{
    auto dialog = open();
    row<QCheckBox>(dialog.get(), "chkItem", 1)->click();
    row<QLineEdit>(dialog.get(), "txtUpperLineStartPoi", 1)->setText(QStringLiteral("77"));
    // Row 1 is unticked and holds 77 before the copy, so both its state and its text have to
    // arrive in all ten rows. The text is taken from the box although nothing has been applied
    // yet.
    test::OnNextModal([&](QDialog* copy) {
        messages.answer(MessageAnswer::Ok);
        child<QPushButton>(copy, QStringLiteral("cmdDecision"))->click();
    });
    click(dialog.get(), "cmdCommonItem1");
    for (int i = 0; i < kItemsPerLabel; ++i) {
        EXPECT_FALSE(row<QCheckBox>(dialog.get(), "chkItem", i)->isChecked()) << i;
        EXPECT_FALSE(row<QWidget>(dialog.get(), "lblFontName", i)->isEnabled()) << i;
        EXPECT_EQ(row<QLineEdit>(dialog.get(), "txtUpperLineStartPoi", i)->text(), QStringLiteral("77"));
    }
    // The copy changes what the dialog holds; the document keeps the item enabled until the
    // settings are applied.
    EXPECT_EQ(document.ItemSettings[0].ItemEnabled[5], 1);
}

TEST_F(ItemSettingTest, theSettingsCopyOffersTheLabelsOfTheStockChosenInTheDialog)
{
    auto dialog = open();
    stocks(dialog.get())->setCurrentIndex(StockWithCount(10));
    // Starts at 0, so the check also fails if the copy dialog never opens. The expected 10 is the
    // count of the stock picked in the list, which has not been applied to the document.
    int offered = 0;
    test::OnNextModal(
        [&](QDialog* copy) { offered = child<QComboBox>(copy, QStringLiteral("cmdSettingCopyLabel"))->count(); });
    click(dialog.get(), "cmdCommonItem0");
    EXPECT_EQ(offered, 10);
}

} // namespace
} // namespace kestro
