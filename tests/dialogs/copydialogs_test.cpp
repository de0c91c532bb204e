// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/frmitemcopy.h"
#include "dialogs/frmsettingcopy.h"
#include "document/fontstyle.h"

#include "dialogfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace kestro {
namespace {

// Checks the font style names, the wording of the copy question and the two copy dialogs. The
// dialogs change the fixture's working arrays, and the tests read the outcome there, not from the
// widgets. For text copies all positions start as "beyond", so a scan for "source" shows exactly
// where the copy landed. An answer is queued before the copy is run, because the copy asks first
// and goes ahead on Ok. Indices count from 0 in the code and from 1 in the texts the user sees.
TEST(FontStyle, namesAndCodesGoBothWaysAndAnythingElseIsEmptyOrZero)
{
    // The code is a sum: italic adds 1 and bold adds 2, so bold italic is 3.
    const struct {
        int code;
        const char* name;
        bool bold;
        bool italic;
    } styles[] = {{0, "Regular", false, false},
                  {1, "Italic", false, true},
                  {2, "Bold", true, false},
                  {3, "Bold Italic", true, true}};
    for (const auto& s : styles) {
        EXPECT_EQ(FontStyleName(s.code), QLatin1String(s.name));
        EXPECT_EQ(FontStyleCode(QString::fromLatin1(s.name)), s.code);
        EXPECT_EQ(FontStyleCodeOf(s.bold, s.italic), s.code);
        EXPECT_EQ(FontStyleIsBold(s.code), s.bold);
        EXPECT_EQ(FontStyleIsItalic(s.code), s.italic);
    }
    for (int code : {-1, 4, 100})
        EXPECT_TRUE(FontStyleName(code).isEmpty()) << code;
    // Names must match exactly, including case and spaces. The fallback 0 is also the code of
    // "Regular", so a caller cannot tell an unknown name from that style.
    for (const char* name : {"", "bold", "Bold  Italic", " Bold", "Oblique"})
        EXPECT_EQ(FontStyleCode(QString::fromLatin1(name)), 0) << name;
}

TEST(CopyQuestion, namesTheSourceAndTheTargetInTheSharedWording)
{
    // A request holds the target, the item index and the label index; an index its target does not
    // use stays 0. The question adds one to each number: source item 2 reads as 3, item 4 as 5 and
    // label 11 as 12.
    const struct {
        CopyRequest request;
        const char16_t* question;
    } cases[] = {
        {{CopyTarget::AllItems, 0, 0},
         u"項目 3 に入力されている設定情報を、すべての項目に複写します、よろしいですか？"},
        {{CopyTarget::OneItem, 4, 0}, u"項目 3 に入力されている設定情報を、項目 5 に複写します、よろしいですか？"},
        {{CopyTarget::AllLabels, 0, 0},
         u"項目 3 に入力されている設定情報を、すべてのラベルに複写します、よろしいですか？"},
        {{CopyTarget::OneLabel, 0, 11}, u"項目 3 に入力されている設定情報を、ラベル 12 に複写します、よろしいですか？"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CopyQuestion(c.request, 2), QString::fromUtf16(c.question));
}

class CopyDialogTest : public test::DialogTest {
protected:
    // Item 2 of label 1 holds "source"; labels beyond a count of 6 hold "beyond".
    CopyDialogTest()
    {
        for (LabelTexts& label : working.WorkingTexts)
            for (int item = 0; item < kItemsPerLabel; ++item)
                label.setItem(item, QStringLiteral("beyond"));
    }
    // Opens the dialog for item 2 of label 1 with a count of 6 labels. The text "source" is handed
    // over as an argument and is not in the array beforehand, so holdingSource() finds copies
    // alone. The callback counts how often the dialog asks for the shown texts to be refilled.
    std::unique_ptr<frmItemCopy> textCopy()
    {
        auto dialog = std::make_unique<frmItemCopy>(&owner, messages, working.WorkingTexts, QStringLiteral("source"), 2,
                                                    1, 6, [this] { ++shown; });
        dialog->FillCopyLists();
        dialog->EnableCopyLists();
        dialog->show();
        return dialog;
    }
    // Scans label by label and item by item, so expected targets have to be listed in that order.
    // Trimming makes padding around a stored text irrelevant.
    std::vector<ItemPosition> holdingSource() const
    {
        std::vector<ItemPosition> found;
        for (int label = 0; label < kLabelPositions; ++label)
            for (int item = 0; item < kItemsPerLabel; ++item)
                if (working.WorkingTexts[label].ItemText[item].trimmed() == QStringLiteral("source"))
                    found.push_back({label, item});
        return found;
    }
    int shown = 0;
};

TEST_F(CopyDialogTest, opensOnTheFirstOptionWithTheListsFilledAndDisabled)
{
    auto dialog = textCopy();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("複写先の指定"));
    EXPECT_TRUE(child<QRadioButton>(dialog.get(), QStringLiteral("optItemCopy0"))->isChecked());
    auto* items = child<QComboBox>(dialog.get(), QStringLiteral("cmdItemCopyItem"));
    auto* labels = child<QComboBox>(dialog.get(), QStringLiteral("cmdItemCopyLabel"));
    EXPECT_EQ(items->count(), 10);
    EXPECT_EQ(items->itemText(9), QStringLiteral("10"));
    // The label list follows the count of 6 passed to the dialog, not the size of the array.
    EXPECT_EQ(labels->count(), 6);
    EXPECT_EQ(labels->currentText(), QStringLiteral("1"));
    EXPECT_TRUE(child<QPushButton>(dialog.get(), QStringLiteral("cmdDecision"))->isDefault());
    EXPECT_LT(child<QPushButton>(dialog.get(), QStringLiteral("cmdCancel"))->x(),
              child<QPushButton>(dialog.get(), QStringLiteral("cmdDecision"))->x());

    // The order matters: option 2 has to disable the list that option 1 enabled, and the return to
    // option 0 does the same for option 3.
    const struct {
        int option;
        bool itemList;
        bool labelList;
    } enabling[] = {{1, true, false}, {2, false, false}, {3, false, true}, {0, false, false}};
    for (const auto& e : enabling) {
        child<QRadioButton>(dialog.get(), QStringLiteral("optItemCopy%1").arg(e.option))->click();
        EXPECT_EQ(items->isEnabled(), e.itemList) << e.option;
        EXPECT_EQ(child<QLabel>(dialog.get(), QStringLiteral("lblItemCopyItem"))->isEnabled(), e.itemList);
        EXPECT_EQ(labels->isEnabled(), e.labelList) << e.option;
        EXPECT_EQ(child<QLabel>(dialog.get(), QStringLiteral("lblItemCopyLabel"))->isEnabled(), e.labelList);
    }
}

TEST_F(CopyDialogTest, eachOptionCopiesToItsTargetsAfterTheQuestion)
{
    // Option 0 fills all ten items of label 1, and option 1 with list index 6 just its item 6.
    // Option 2 puts item 2 into labels 0 to 5, stopping at the count, and option 3 with list index
    // 4 into label 4 alone. The refill is expected for copies within the source label, but not for
    // option 2, although that also writes to label 1.
    const struct {
        int option;
        int listIndex;
        std::vector<ItemPosition> targets;
        int refills;
    } cases[] = {
        {0, 0, {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}, {1, 9}}, 1},
        {1, 6, {{1, 6}}, 1},
        {2, 0, {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}, 0},
        {3, 4, {{4, 2}}, 0},
    };
    for (const auto& c : cases) {
        // Wipes the copies of the previous row, which would otherwise be found again as targets.
        for (LabelTexts& label : working.WorkingTexts)
            for (int item = 0; item < kItemsPerLabel; ++item)
                label.setItem(item, QStringLiteral("beyond"));
        shown = 0;
        auto dialog = textCopy();
        child<QRadioButton>(dialog.get(), QStringLiteral("optItemCopy%1").arg(c.option))->click();
        // Options 0 and 2 use neither list, so for them the index set below has no effect on the
        // targets.
        const char* list = c.option == 1 ? "cmdItemCopyItem" : "cmdItemCopyLabel";
        child<QComboBox>(dialog.get(), QLatin1String(list))->setCurrentIndex(c.listIndex);
        messages.answer(MessageAnswer::Ok);
        dialog->RunTextCopy();
        EXPECT_EQ(messages.shown.last().buttons, MessageButtons::OkCancel);
        EXPECT_EQ(messages.shown.last().icon, MessageIcon::Question);
        EXPECT_EQ(messages.shown.last().title, QStringLiteral("Velmora for Win"));
        EXPECT_EQ(holdingSource(), c.targets) << c.option;
        EXPECT_EQ(shown, c.refills) << c.option;
        EXPECT_FALSE(dialog->isVisible());
    }
}

TEST_F(CopyDialogTest, aCancelledQuestionKeepsTheDialogOpenAndCopiesNothing)
{
    auto dialog = textCopy();
    child<QRadioButton>(dialog.get(), QStringLiteral("optItemCopy2"))->click();
    messages.answer(MessageAnswer::Cancel);
    dialog->RunTextCopy();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(child<QRadioButton>(dialog.get(), QStringLiteral("optItemCopy2"))->isChecked());
    EXPECT_TRUE(holdingSource().empty());
    child<QPushButton>(dialog.get(), QStringLiteral("cmdCancel"))->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(holdingSource().empty());
}

TEST_F(CopyDialogTest, theSettingsCopyTakesAllSevenFieldsOfTheSourceRow)
{
    // Row 4 gets recognisable values; 7 and 8 differ so that swapping the two line starts would be
    // noticed.
    LabelItemSettings source;
    source.ItemEnabled[4] = 0;
    source.FontName[4] = QStringLiteral("ＭＳ 明朝");
    source.FontSize[4] = 10.5f;
    source.FontStyle[4] = 2;
    source.FontColor[4] = Rgb(1, 2, 3);
    source.UpperLineStartPoi[4] = 7;
    source.LeftLineStartPoi[4] = 8;
    // Label 9 lies beyond the count of 8 given to the dialog, so its settings must come through
    // unchanged.
    const LabelItemSettings before = working.WorkingSettings[9];
    frmSettingCopy dialog(&owner, messages, working.WorkingSettings, source, 4, 0, 8, [] {});
    dialog.FillCopyLists();
    child<QRadioButton>(&dialog, QStringLiteral("optSettingCopy3"))->click();
    // List index 5 is the entry for the sixth label, which is WorkingSettings[5].
    child<QComboBox>(&dialog, QStringLiteral("cmdSettingCopyLabel"))->setCurrentIndex(5);
    messages.answer(MessageAnswer::Ok);
    dialog.RunSettingCopy();
    EXPECT_EQ(working.WorkingSettings[5].FontName[4], QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(working.WorkingSettings[5].ItemEnabled[4], 0);
    EXPECT_FLOAT_EQ(working.WorkingSettings[5].FontSize[4], 10.5f);
    EXPECT_EQ(working.WorkingSettings[5].FontStyle[4], 2);
    EXPECT_EQ(working.WorkingSettings[5].FontColor[4], Rgb(1, 2, 3));
    EXPECT_EQ(working.WorkingSettings[5].UpperLineStartPoi[4], 7);
    EXPECT_EQ(working.WorkingSettings[5].LeftLineStartPoi[4], 8);
    EXPECT_EQ(working.WorkingSettings[9], before);
}

} // namespace
} // namespace kestro
