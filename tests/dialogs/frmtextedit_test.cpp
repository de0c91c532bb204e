// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/frmtextedit.h"

#include "dialogfixture.h"
#include "layout/sheetfixture.h"
#include "platform/helpviewer.h"
#include "stocks/catalogue.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace kestro {
namespace {

// Drives the text edit dialog as a user would: it finds the dialog's widgets by object name, sends
// them keys, clicks and texts, then compares the result with the state the fixture shares with the
// dialog. That state is the document, its working texts, the remembered settings, the recorded
// messages and the redraw count. Texts go from a box to the working texts when a page is left, and
// into the document only on Update, Decision or ApplyTextEdit. A second dialog opened in the same
// test therefore starts from what the first one left behind. Labels and items count from 0 here,
// but from 1 in captions and messages.
class TextEditTest : public test::DialogTest {
protected:
    std::unique_ptr<frmTextEdit> open()
    {
        auto dialog = std::make_unique<frmTextEdit>(&owner, services());
        dialog->show();
        dialog->activateWindow();
        // Focus checks and keys sent to QApplication::focusWidget() need an active window, so the
        // wait comes before the dialog is handed out. It is an EXPECT because a fatal gtest
        // assertion cannot stand in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return dialog;
    }
    QLineEdit* box(QWidget* dialog, int item)
    {
        return child<QLineEdit>(dialog, QStringLiteral("txtItemEdit%1").arg(item));
    }
    LabelTabs* tabs(QWidget* dialog) { return child<LabelTabs>(dialog, QStringLiteral("tabTextEdit")); }
    void click(QWidget* dialog, const char* button)
    {
        QTest::mouseClick(child<QPushButton>(dialog, QLatin1String(button)), Qt::LeftButton);
    }
    // The document stores an item padded with blanks to 60 characters, so the padding is cut off
    // here; a test about the padding reads ItemText itself.
    QString text(int label, int item) const { return document.Texts[label].ItemText[item].trimmed(); }
};

TEST_F(TextEditTest, opensOnLabelOneWithOneTabPerLabelAndTheCursorInItemOne)
{
    // The first label's number follows its sign directly, while later ones have a blank before the
    // number, with one digit or two. With a count of 1 the last tab is also the first and takes
    // the form without the blank.
    const struct {
        int count;
        const char16_t* lastCaption;
        const char16_t* lastTip;
    } cases[] = {{1, u"№1", u"1枚目のラベルの編集を行ないます."},
                 {6, u"№ 6", u" 6枚目のラベルの編集を行ないます."},
                 {16, u"№ 16", u" 16枚目のラベルの編集を行ないます."}};
    for (const auto& c : cases) {
        // The count is set before the dialog opens, and each pass opens a new dialog, so the tabs
        // checked below are built from this count.
        document.LabelCount = std::int16_t(c.count);
        auto dialog = open();
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("項目の入力"));
        LabelTabs* bar = tabs(dialog.get());
        // A wrong count ends the test here, because the lines below use the last tab's index.
        ASSERT_EQ(bar->count(), c.count);
        EXPECT_EQ(bar->tabText(0), QStringLiteral("№1"));
        EXPECT_EQ(bar->tabText(c.count - 1), QString::fromUtf16(c.lastCaption));
        EXPECT_EQ(bar->tabToolTip(c.count - 1), QString::fromUtf16(c.lastTip));
        EXPECT_EQ(bar->currentIndex(), 0);
        EXPECT_TRUE(box(dialog.get(), 0)->hasFocus());
    }
}

TEST_F(TextEditTest, buttonsStandInOneRowInTheirOrderWithDecisionAsDefault)
{
    auto dialog = open();
    // Starts below 0 so that a first button standing at x 0 still passes the comparison.
    int left = -1;
    for (const char* name : {"cmdHelp", "cmdDecision", "cmdCancel", "cmdUpdate"}) {
        auto* button = child<QPushButton>(dialog.get(), QLatin1String(name));
        EXPECT_GT(button->x(), left) << name;
        left = button->x();
    }
    EXPECT_TRUE(child<QPushButton>(dialog.get(), QStringLiteral("cmdDecision"))->isDefault());
    EXPECT_EQ(box(dialog.get(), 9)->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_DOUBLE_EQ(box(dialog.get(), 9)->font().pointSizeF(), 11.25);
}

TEST_F(TextEditTest, enterConfirmsAndEscCancels)
{
    auto dialog = open();
    QTest::keyClicks(box(dialog.get(), 0), QStringLiteral("A"));
    // A line edit passes Return on to its dialog, which presses the default button, cmdDecision;
    // no button needs the focus.
    QTest::keyClick(box(dialog.get(), 0), Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(text(0, 0), QStringLiteral("A"));

    // The second dialog opens on the stored "A", so an unchanged "A" after Esc shows that the
    // typed "B" was dropped.
    dialog = open();
    QTest::keyClicks(box(dialog.get(), 0), QStringLiteral("B"));
    QTest::keyClick(box(dialog.get(), 0), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(text(0, 0), QStringLiteral("A"));
}

// Tab goes from field to field and only then to the Copy buttons, so a space typed after a Tab lands in the next
// field and never opens the copy dialog; Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn and Ctrl+PgUp change the label.
TEST_F(TextEditTest, theTabKeyGoesThroughTheFieldsThenTheCopyButtonsAndCtrlKeysChangeTheLabel)
{
    auto dialog = open();
    // Starts at 1 because the dialog opens with the cursor in item 0; the first Tab must reach
    // txtItemEdit1.
    for (int item = 1; item < kItemsPerLabel; ++item) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("txtItemEdit%1").arg(item));
    }
    for (const char* name : {"cmdCommonItem0", "cmdCommonItem1"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(name));
    }
    // Jumps to the last Copy button to check the way out of that group: the next Tab must reach
    // cmdHelp.
    child<QPushButton>(dialog.get(), QStringLiteral("cmdCommonItem9"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("cmdHelp"));

    box(dialog.get(), 0)->setFocus();
    QTest::keyClicks(box(dialog.get(), 0), QStringLiteral("A"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    bool copyOpened = false;
    // A modal copy dialog would hold keyClicks in its own event loop, so the timer is set
    // beforehand: it would fire inside that loop, note the dialog and close it, and the test could
    // not hang.
    QTimer::singleShot(0, [&copyOpened] {
        if (auto* copy = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            copyOpened = true;
            copy->reject();
        }
    });
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" B"));
    // With no copy dialog open, the timer gets its turn here at the latest, finds no modal dialog
    // and leaves the flag false.
    QCoreApplication::processEvents();
    EXPECT_FALSE(copyOpened);
    EXPECT_EQ(box(dialog.get(), 1)->text(), QStringLiteral(" B"));

    // The steps build on each other: from label index 0 the tabs go 1, 2, 1, 0 and then round to
    // the end. A label of -1 stands for the last index, which is known only once the dialog is
    // open.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int label;
    } steps[] = {
        {Qt::Key_Tab, Qt::ControlModifier, 1},     {Qt::Key_PageDown, Qt::ControlModifier, 2},
        {Qt::Key_PageUp, Qt::ControlModifier, 1},  {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0},
        {Qt::Key_PageUp, Qt::ControlModifier, -1}, // round to the last label
    };
    const int last = tabs(dialog.get())->count() - 1;
    // The last index must lie beyond 2, or the final step could not be told from a label already
    // visited.
    ASSERT_GT(last, 2);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.label);
        QTest::keyClick(QApplication::focusWidget(), step.key, step.modifiers);
        EXPECT_EQ(tabs(dialog.get())->currentIndex(), step.label < 0 ? last : step.label);
    }
}

// The form's rows: text boxes 405 twips apart, the first 225 twips below the top of the item area.
TEST_F(TextEditTest, theRowsStand405TwipsApartFromTheFirstAt225)
{
    auto dialog = open();
    const QWidget* panel = child<QWidget>(dialog.get(), QStringLiteral("picItemScroll"));
    // Positions are mapped to the panel, so they hold whatever widgets lie between it and the
    // boxes.
    const auto top = [&](int item) { return box(dialog.get(), item)->mapTo(panel, QPoint(0, 0)).y(); };
    // A pixel is 15 twips at 96 dpi, so the first box stands at 15 pixels and the next ones follow
    // 27 pixels apart: 15, 42, 69.
    EXPECT_EQ(top(0), 225 / 15);
    for (int item = 1; item < kItemsPerLabel; ++item)
        EXPECT_EQ(top(item) - top(item - 1), 405 / 15) << item;
}

TEST_F(TextEditTest, aTextBoxTakesSixtyCharacters)
{
    auto dialog = open();
    // One key more than the box takes; the 61st is dropped, which keeps the text within the 60
    // characters an item has in the document.
    QTest::keyClicks(box(dialog.get(), 4), QString(61, u'x'));
    EXPECT_EQ(box(dialog.get(), 4)->text().size(), 60);
}

TEST_F(TextEditTest, commasInItemsSevenAndThreeGiveOneMessageAndTheFocusInItemThree)
{
    auto dialog = open();
    // A valid text in an item before the faulty ones: it must stay out of the working texts too,
    // since a refused page is taken over as a whole or not at all.
    box(dialog.get(), 0)->setText(QStringLiteral("kept out"));
    // Item 7 is filled before item 3, so the focus landing in item 3 follows the order of the
    // items and not that of the input.
    box(dialog.get(), 6)->setText(QStringLiteral("a,b"));
    box(dialog.get(), 2)->setText(QStringLiteral("c,d"));
    EXPECT_FALSE(dialog->ApplyTextEdit());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("項目に\",\"の記号を入力することはできません"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Velmora for Win"));
    EXPECT_EQ(messages.shown[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::None);
    EXPECT_TRUE(box(dialog.get(), 2)->hasFocus());
    EXPECT_TRUE(working.WorkingTexts[0].ItemText[0].trimmed().isEmpty());
    EXPECT_FALSE(document.Modified);
    EXPECT_EQ(redraws, 0);

    // Neither a tab change nor a copy gets past it; Cancel still closes.
    tabs(dialog.get())->setCurrentIndex(1);
    EXPECT_EQ(tabs(dialog.get())->currentIndex(), 0);
    click(dialog.get(), "cmdCommonItem0");
    // One message from ApplyTextEdit, one from the refused tab change and one from the refused
    // copy.
    EXPECT_EQ(messages.shown.size(), 3);
    click(dialog.get(), "cmdCancel");
    EXPECT_FALSE(dialog->isVisible());
}

// On A4_FD35_NoMargin label 1's cell runs from x 100 to 4125 twips; an item 2 mm in has 3911.6 twips, room for 16
// full-width characters of 12-point IPAGothic (240 twips each) but not for 17.
TEST_F(TextEditTest, aTextThatRunsPastItsLabelsRightEdgeIsMarkedInItsBox)
{
    document.LabelStyleName = LabelStyles()[test::StyleIndexOf(LayoutFamily::A4_FD35_NoMargin)].displayName.toString();
    catalogue.updateLabelCount(document);
    for (int label = 0; label < 2; ++label) {
        LabelItemSettings& settings = document.ItemSettings[label];
        for (int item = 0; item < 2; ++item) {
            settings.ItemEnabled[item] = 1;
            settings.FontName[item] = QStringLiteral("IPAGothic");
            settings.FontSize[item] = 12;
            settings.FontStyle[item] = 0;
            settings.LeftLineStartPoi[item] = 2;
        }
    }
    // Only label 1's item 2 is switched off; label 2 keeps both items, which the last checks rely
    // on.
    document.ItemSettings[0].ItemEnabled[1] = 0;
    auto dialog = open();
    const auto marked = [&](int item) {
        return child<QAction>(dialog.get(), QStringLiteral("actOverflow%1").arg(item))->isVisible();
    };
    const QString sixteen = QString(16, QChar(0x3042)); // あ
    // The 2 mm are 113.4 twips, so 4025 - 113.4 leaves 3911.6. Sixteen characters take 3840 and
    // fit, seventeen take 4080 and do not. The cases share one dialog, so the third also shows
    // that the mark set by the second goes away again.
    const struct {
        int item;
        QString text;
        bool marked;
    } cases[] = {
        {0, sixteen, false},
        {0, sixteen + QChar(0x3042), true},
        {0, QStringLiteral("  ") + sixteen + QStringLiteral("  "), false}, // outer blanks are trimmed
        {1, sixteen + sixteen, false},                                     // not printed
        {0, QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        box(dialog.get(), c.item)->setText(c.text);
        EXPECT_EQ(marked(c.item), c.marked);
    }
    // Item 1 is marked before the tab changes, so the check that follows shows the mark being
    // worked out anew for the other label.
    box(dialog.get(), 0)->setText(sixteen + sixteen);
    tabs(dialog.get())->setCurrentIndex(1);
    EXPECT_FALSE(marked(0)); // label 2 has its own, empty, text
    // Seventeen characters are marked here, though 32 in the same item of label 1 were not,
    // because there the item is switched off.
    box(dialog.get(), 1)->setText(sixteen + QChar(0x3042));
    EXPECT_TRUE(marked(1)); // and prints its item 2
    EXPECT_EQ(child<QAction>(dialog.get(), QStringLiteral("actOverflow1"))->toolTip(),
              QStringLiteral("ラベルの右端をはみ出しています"));
}

TEST_F(TextEditTest, aCharacterALabelFileCannotHoldIsRefusedByName)
{
    auto dialog = open();
    box(dialog.get(), 1)->setText(QStringLiteral("Ünïcode"));
    // These characters must pass: the message names only the "Ü" of item 2, and once that box is
    // cleared they are stored unchanged.
    box(dialog.get(), 5)->setText(QStringLiteral("①㌫～"));
    EXPECT_FALSE(dialog->ApplyTextEdit());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("項目に\"Ü\"の文字を入力することはできません"));
    EXPECT_TRUE(box(dialog.get(), 1)->hasFocus());

    box(dialog.get(), 1)->clear();
    EXPECT_TRUE(dialog->ApplyTextEdit());
    EXPECT_EQ(text(0, 5), QStringLiteral("①㌫～"));
}

TEST_F(TextEditTest, outerBlanksAreTrimmedInnerOnesKept)
{
    auto dialog = open();
    box(dialog.get(), 3)->setText(QStringLiteral("   two  words   "));
    EXPECT_TRUE(dialog->ApplyTextEdit());
    // "two  words" has 10 characters, so 50 blanks follow it in the document.
    EXPECT_EQ(document.Texts[0].ItemText[3], QStringLiteral("two  words").leftJustified(60));
    // Applying leaves the box as typed; the trimmed text appears only when the page is loaded
    // again, hence the change to another tab and back.
    EXPECT_EQ(box(dialog.get(), 3)->text(), QStringLiteral("   two  words   "));
    tabs(dialog.get())->setCurrentIndex(1);
    tabs(dialog.get())->setCurrentIndex(0);
    EXPECT_EQ(box(dialog.get(), 3)->text(), QStringLiteral("two  words"));
}

TEST_F(TextEditTest, typingIsKeptAcrossTabsMarksTheDocumentAndCancelDropsTheTexts)
{
    auto dialog = open();
    QTest::keyClicks(box(dialog.get(), 0), QStringLiteral("first"));
    QTest::mouseClick(tabs(dialog.get()), Qt::LeftButton, {}, tabs(dialog.get())->tabRect(2).center());
    EXPECT_EQ(dialog->currentLabel(), 2);
    EXPECT_TRUE(box(dialog.get(), 0)->text().isEmpty());
    // Leaving a changed page already marks the document and its caption, although the texts
    // themselves are still only in the working copy.
    EXPECT_TRUE(document.Modified);
    EXPECT_EQ(owner.caption(), QStringLiteral("無題 - Velmora for Win(更新)"));
    QTest::keyClicks(box(dialog.get(), 1), QStringLiteral("third"));
    tabs(dialog.get())->setCurrentIndex(0);
    EXPECT_EQ(box(dialog.get(), 0)->text(), QStringLiteral("first"));
    tabs(dialog.get())->setCurrentIndex(2);
    EXPECT_EQ(box(dialog.get(), 1)->text(), QStringLiteral("third"));

    click(dialog.get(), "cmdCancel");
    EXPECT_TRUE(text(0, 0).isEmpty());
    EXPECT_TRUE(text(2, 1).isEmpty());
    // Cancel drops the texts but does not take back the mark set by the tab change.
    EXPECT_TRUE(document.Modified);
    EXPECT_EQ(redraws, 0);
}

TEST_F(TextEditTest, anUnchangedPageLeavesTheDocumentUnmarkedUntilUpdateOrDecision)
{
    auto dialog = open();
    tabs(dialog.get())->setCurrentIndex(1);
    EXPECT_FALSE(document.Modified);
    // Update marks the document even with nothing typed, and keeps the dialog open on the same
    // tab.
    click(dialog.get(), "cmdUpdate");
    EXPECT_TRUE(document.Modified);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(tabs(dialog.get())->currentIndex(), 1);
    click(dialog.get(), "cmdDecision");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(owner.caption(), QStringLiteral("無題 - Velmora for Win(更新)"));
    // One redraw for Update and one for Decision; the tab change adds none.
    EXPECT_EQ(redraws, 2);
}

TEST_F(TextEditTest, textsBeyondTheLabelCountAreCarriedThroughTrimmed)
{
    // Index 20 lies beyond the labels that have a tab, so this text can be reached only by the
    // copying on opening and on applying.
    document.Texts[20].setItem(4, QStringLiteral("  far away  "));
    auto dialog = open();
    // Opening alone already fills the working text, trimmed and padded again; applying then writes
    // that form back over the blanks in the document.
    EXPECT_EQ(working.WorkingTexts[20].ItemText[4], QStringLiteral("far away").leftJustified(60));
    EXPECT_TRUE(dialog->ApplyTextEdit());
    EXPECT_EQ(document.Texts[20].ItemText[4], QStringLiteral("far away").leftJustified(60));
}

TEST_F(TextEditTest, opensWhereItWasClosedAndIsBroughtBackOntoTheScreen)
{
    // The settings hold twips: 1500 / 15 and 3000 / 15 give the pixel position 100, 200. Closing
    // turns the new position back, so 150, 120 is stored as 2250, 1800.
    settings.TextEditLeft = 1500;
    settings.TextEditTop = 3000;
    auto dialog = open();
    EXPECT_EQ(dialog->pos(), QPoint(100, 200));
    dialog->move(150, 120);
    click(dialog.get(), "cmdCancel");
    EXPECT_FLOAT_EQ(settings.TextEditLeft, 150 * 15);
    EXPECT_FLOAT_EQ(settings.TextEditTop, 120 * 15);

    // Far past the right edge, at about 66,667 pixels, and 200 pixels above the top, so both
    // directions have to be corrected.
    settings.TextEditLeft = 1e6;
    settings.TextEditTop = -3000;
    dialog = open();
    const QRect screenArea = dialog->screen()->geometry();
    EXPECT_TRUE(screenArea.contains(dialog->geometry())) << dialog->geometry().x();
    EXPECT_EQ(dialog->frameGeometry().top(), screenArea.top());
    // geometry() leaves out the window frame, so the right edge may stop a few pixels short of the
    // screen's.
    EXPECT_GE(dialog->geometry().right(), screenArea.right() - 10);
}

// A dialog closed before any platform placed it has no place to tell; the remembered one stays.
TEST_F(TextEditTest, closedBeforeItWasEverShownItLeavesTheRememberedPlaceAlone)
{
    settings.TextEditLeft = 1500;
    settings.TextEditTop = 3000;
    // Built directly, because open() would show it. The move to 150, 120 would be stored as 2250,
    // 1800 if closing did not regard that it was never shown.
    frmTextEdit dialog(&owner, services());
    dialog.move(150, 120);
    dialog.reject();
    EXPECT_FLOAT_EQ(settings.TextEditLeft, 1500);
    EXPECT_FLOAT_EQ(settings.TextEditTop, 3000);
}

TEST_F(TextEditTest, helpShowsTopicEleven)
{
    auto dialog = open();
    click(dialog.get(), "cmdHelp");
    // The whole list is compared, so one click must ask for help exactly once.
    EXPECT_EQ(help.topics, QList<int>{kHelpTopicTextEdit});
    EXPECT_EQ(kHelpTopicTextEdit, 11);
}

TEST_F(TextEditTest, aTextCopiedToAnotherLabelShowsOnItsTab)
{
    auto dialog = open();
    box(dialog.get(), 2)->setText(QStringLiteral("shared"));
    // The handler is set before the click, because the click does not return until the copy dialog
    // has closed. The answer is likewise given before cmdDecision is pressed, since the question
    // comes up during that press.
    test::OnNextModal([&](QDialog* copy) {
        EXPECT_EQ(copy->windowTitle(), QStringLiteral("複写先の指定"));
        child<QAbstractButton>(copy, QStringLiteral("optItemCopy3"))->click();
        child<QComboBox>(copy, QStringLiteral("cmdItemCopyLabel"))->setCurrentIndex(3);
        messages.answer(MessageAnswer::Ok);
        child<QPushButton>(copy, QStringLiteral("cmdDecision"))->click();
    });
    click(dialog.get(), "cmdCommonItem2");
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("項目 3 に入力されている設定情報を、ラベル 4 に複写します、よろしいですか？"));
    // The copy went into the working texts only: the document's label 4 is still empty, while its
    // tab already shows the text.
    EXPECT_TRUE(text(3, 2).isEmpty());
    tabs(dialog.get())->setCurrentIndex(3);
    EXPECT_EQ(box(dialog.get(), 2)->text(), QStringLiteral("shared"));
}

} // namespace
} // namespace kestro
