// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frmmain.h"
#include "dialogs/editdialogs.h"
#include "platform/settingsstore.h"
#include "platform/uilanguage.h"
#include "support/fakes.h"
#include "support/memoryprinter.h"
#include "support/modal.h"
#include "support/scriptedchoosers.h"
#include "support/scriptedmessagebox.h"

#include <QAccessible>
#include <QAction>
#include <QDialog>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace kestro {
namespace {

// Every control the keyboard reaches, as a screen reader finds it in the accessibility tree: its role and name, or
// "NO ROLE" / "NO NAME" with where it is.
void Walk(QAccessibleInterface* node, const QString& path, QStringList& unnamed, int& focusable)
{
    // Null is accepted here because child() may return none, which spares the loop below its own
    // test.
    if (!node || !node->isValid())
        return;
    const QAccessible::State state = node->state();
    // The path is built from object names. A node with no object behind it is shown by its role
    // number instead, as \"#\" and the number.
    const QString where =
        path + QLatin1Char('/') +
        (node->object() ? node->object()->objectName() : QStringLiteral("#%1").arg(int(node->role())));
    // A table's cell is named by what it holds, and an empty one by its row and column headers.
    if (state.focusable && !state.invisible && node->role() != QAccessible::Cell) {
        // Counted whether or not the control is named, so callers can tell a clean result from a
        // walk that found nothing.
        ++focusable;
        if (node->role() == QAccessible::NoRole)
            unnamed.append(QStringLiteral("NO ROLE ") + where);
        // Tested apart from the role, so one control can be listed twice.
        if (node->text(QAccessible::Name).trimmed().isEmpty())
            unnamed.append(QStringLiteral("NO NAME ") + where);
    }
    // Children are visited even when the node itself is hidden or cannot take the focus, since
    // containers often cannot while their contents can.
    for (int i = 0; i < node->childCount(); ++i)
        Walk(node->child(i), where, unnamed, focusable);
}

// The count starts again at 0 on each call, so a caller can reuse one variable and still get the
// figure for this window alone.
QStringList UnnamedControls(QWidget* window, int& focusable)
{
    QStringList unnamed;
    focusable = 0;
    Walk(QAccessible::queryAccessibleInterface(window), QString(), unnamed, focusable);
    return unnamed;
}

// Gives each test a shown and active main window with scripted dialogs, choosers and printer, and
// settings in a temporary directory. The test parameter is the interface language.
class AccessibilityTest : public ::testing::TestWithParam<UiLanguage> {
protected:
    void SetUp() override
    {
        // The language comes before the window, so the window is built with it already in place.
        language = std::make_unique<InterfaceLanguage>(GetParam());
        store = std::make_unique<SettingsStore>(root.path());
        window = std::make_unique<frmMain>(
            MainWindowServices{*store, stocks, messages, files, choosers, screen, printer, QString()});
        // A failed ASSERT here skips the test body, but TearDown still runs.
        ASSERT_TRUE(window->Load());
        window->show();
        window->activateWindow();
        // Widgets receive keyboard focus only in an active window, and later checks depend on the
        // focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // Takes things down in the reverse order of SetUp: the window was built on the store, so it
    // has to go first.
    void TearDown() override
    {
        window->close();
        window.reset();
        store.reset();
        language.reset();
    }

    // Runs `check` on the dialog the command opens, once it is shown.
    void inDialog(const char* command, std::function<void(QDialog*)> check)
    {
        // If no dialog appears, check never runs and its expectations would pass unnoticed; this
        // flag turns that into a failure.
        bool opened = false;
        // Registered before the trigger, because a modal dialog can keep trigger() from returning
        // until it closes.
        test::OnNextModal([&](QDialog* dialog) {
            opened = true;
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
            // An ASSERT that fails inside check leaves only that function, so the test goes on
            // with its next dialog.
            check(dialog);
        });
        // The command is the object name of an action under the main window.
        window->findChild<QAction*>(QLatin1String(command))->trigger();
        EXPECT_TRUE(opened) << command;
    }

    // Members are destroyed from the last to the first, so whatever the window uses should be
    // declared above it, and the directory stays first.
    QTemporaryDir root;
    std::unique_ptr<InterfaceLanguage> language;
    StockCatalogue stocks;
    test::ScriptedMessageBox messages;
    test::ScriptedFileDialogs files;
    test::ScriptedChoosers choosers;
    test::FixedScreen screen;
    test::MemoryPrinter printer;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<frmMain> window;
};

TEST_P(AccessibilityTest, everyControlTheKeyboardReachesHasARoleAndAName)
{
    int focusable = 0;
    // Comparing the joined list with an empty string makes a failure print every control at fault
    // with its path.
    EXPECT_EQ(UnnamedControls(window.get(), focusable).join(u'\n').toStdString(), "");
    EXPECT_GT(focusable, 0);
    for (const char* command :
         {"mnuInputGrid", "mnuOtherItem", "mnuOtherCorrect", "mnuOtherGridLine", "mnuInputDisk", "mnuPrintSelected"}) {
        // The check runs inside this scope, so its failures name the command too.
        SCOPED_TRACE(command);
        inDialog(command, [&](QDialog* dialog) {
            EXPECT_EQ(UnnamedControls(dialog, focusable).join(u'\n').toStdString(), "");
            // UnnamedControls has just set the count anew, so this is the dialog's own number and
            // not the main window's.
            EXPECT_GT(focusable, 3);
        });
    }
}

// The texts are checked in the source language; the walk above covers English.
class SourceLanguageAccessibilityTest : public AccessibilityTest {};

// What a screen reader says of the controls that show no caption of their own, and what its actions do.
TEST_P(SourceLanguageAccessibilityTest, theSheetTheTabsAndTheItemCellsSayWhatTheyAreAndAct)
{
    // A widget that findChild does not find arrives as null, yields a null interface and is
    // reported here. EXPECT is used because ASSERT cannot stand in a function that returns a
    // value.
    const auto interfaceOf = [](QObject* object) {
        QAccessibleInterface* found = QAccessible::queryAccessibleInterface(object);
        EXPECT_NE(found, nullptr);
        return found;
    };
    QAccessibleInterface* sheet = interfaceOf(window->findChild<QWidget*>(QStringLiteral("picPaper")));
    EXPECT_EQ(sheet->role(), QAccessible::Graphic);
    EXPECT_EQ(sheet->text(QAccessible::Name).toStdString(), "ラベル用紙");
    // The description joins the sheet's name, the zoom and the current label with its text;
    // nothing follows the colon because label 1 is still empty.
    EXPECT_EQ(sheet->text(QAccessible::Description).toStdString(),
              window->document().LabelStyleName.toStdString() + "、表示倍率 75%、No.1: ");

    inDialog("mnuInputGrid", [&](QDialog* dialog) {
        auto* strip = dialog->findChild<LabelTabs*>(QStringLiteral("tabTextEdit"));
        ASSERT_NE(strip, nullptr);
        QAccessibleInterface* tabs = interfaceOf(strip);
        EXPECT_EQ(tabs->role(), QAccessible::PageTabList);
        ASSERT_EQ(tabs->childCount(), strip->count());
        // Tabs 0, 1 and 2 are all reached below, so at least three are needed.
        ASSERT_GE(tabs->childCount(), 3);
        EXPECT_EQ(tabs->child(0)->role(), QAccessible::PageTab);
        EXPECT_EQ(tabs->child(0)->text(QAccessible::Name).toStdString(), "No.1");
        EXPECT_EQ(tabs->child(1)->text(QAccessible::Name).toStdString(), "No.2");
        EXPECT_TRUE(tabs->child(0)->state().selected);
        EXPECT_FALSE(tabs->child(1)->state().selected);

        // Ctrl+Tab in a text box moves to the next label, and the screen reader finds that tab selected.
        QWidget* box = dialog->findChild<QWidget*>(QStringLiteral("txtItemEdit0"));
        ASSERT_NE(box, nullptr);
        box->setFocus();
        // The key goes to the text box and not to the strip, so this also tests that the box
        // passes Ctrl+Tab on.
        QTest::keyClick(box, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(strip->currentIndex(), 1);
        EXPECT_FALSE(tabs->child(0)->state().selected);
        EXPECT_TRUE(tabs->child(1)->state().selected);
        EXPECT_FALSE(tabs->child(1)->state().focused) << "the focus stays in the text box";
        // With the focus on the strip, its own keys move it, and the selected tab is the focused one.
        strip->setFocus();
        // The strip stands at index 1 after Ctrl+Tab, so one step to the right gives 2.
        QTest::keyClick(strip, Qt::Key_Right);
        EXPECT_EQ(strip->currentIndex(), 2);
        EXPECT_TRUE(tabs->child(strip->currentIndex())->state().focused);
        EXPECT_EQ(tabs->focusChild(), tabs->child(strip->currentIndex()));

        // Pressing a tab selects it.
        tabs->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(strip->currentIndex(), 0);
    });

    inDialog("mnuOtherItem", [&](QDialog* dialog) {
        const auto named = [&](const QString& name) {
            return interfaceOf(dialog->findChild<QWidget*>(name))->text(QAccessible::Name).toStdString();
        };
        // Object names count items from 0 and the texts from 1, so cmdCommonItem2 belongs to item
        // 3. The digit is full-width for items 1 to 9, while item 10 is written in half-width
        // digits.
        EXPECT_EQ(named(QStringLiteral("cmdCommonItem2")), "項目３ をコピー");
        EXPECT_EQ(named(QStringLiteral("txtUpperLineStartPoi2")), "項目３ の印字開始位置 上から (㎜)");
        EXPECT_EQ(named(QStringLiteral("txtLeftLineStartPoi9")), "項目10 の印字開始位置 左から (㎜)");
        // On Linux a list's accessible name is its entry; other systems read the name given.
        EXPECT_EQ(dialog->findChild<QWidget*>(QStringLiteral("cmbStyle"))->accessibleName().toStdString(), "用紙");
        EXPECT_EQ(named(QStringLiteral("picFontColor0")), "項目１ の色");
        QAccessibleInterface* font = interfaceOf(dialog->findChild<QWidget*>(QStringLiteral("lblFontName0")));
        EXPECT_EQ(font->role(), QAccessible::Button);
        EXPECT_EQ(font->text(QAccessible::Name).toStdString(),
                  "項目１ のフォント " + window->document().ItemSettings[0].FontName[0].toStdString());
        // The cells' press opens their choosers, as a click does.
        font->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The list holds one entry for each opening, so 1 means that the press opened the chooser
        // exactly once.
        EXPECT_EQ(choosers.fontStarts.size(), 1);
        QAccessibleInterface* colour = interfaceOf(dialog->findChild<QWidget*>(QStringLiteral("picFontColor0")));
        EXPECT_EQ(colour->role(), QAccessible::Button);
        ASSERT_NE(colour->actionInterface(), nullptr);
        // A screen reader offers the actions listed here, so a press that works but is not listed
        // would stay out of its reach.
        EXPECT_TRUE(colour->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        colour->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(choosers.colourStarts.size(), 1);
    });

    inDialog("mnuPrintSelected", [&](QDialog* dialog) {
        QAccessibleInterface* picker = interfaceOf(dialog->findChild<QWidget*>(QStringLiteral("picSheet")));
        EXPECT_EQ(picker->role(), QAccessible::List);
        ASSERT_GE(picker->childCount(), 2);
        QAccessibleInterface* first = picker->child(0);
        EXPECT_EQ(first->role(), QAccessible::CheckBox);
        // Unchecked means the label will be printed; checked marks it as already used, which the
        // name has to say as well.
        EXPECT_EQ(first->text(QAccessible::Name).toStdString(), "1 印刷");
        EXPECT_FALSE(first->state().checked);
        first->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(first->text(QAccessible::Name).toStdString(), "1 (使用済)");
        EXPECT_TRUE(first->state().checked);
        // The second label keeps its state, so the press changed only its own.
        EXPECT_EQ(picker->child(1)->text(QAccessible::Name).toStdString(), "2 印刷");
    });

    inDialog("mnuOtherCorrect", [&](QDialog* dialog) {
        QAccessibleInterface* across = interfaceOf(dialog->findChild<QWidget*>(QStringLiteral("SpnXPos")));
        EXPECT_EQ(across->text(QAccessible::Name).toStdString(), "左右の補正の増減");
        // The arrows are children of the spin control, and the joined text checks their number and
        // order along with their names.
        QStringList arrows;
        for (int i = 0; i < across->childCount(); ++i)
            arrows << across->child(i)->text(QAccessible::Name);
        EXPECT_EQ(arrows.join(u',').toStdString(), "左,右");
        EXPECT_EQ(interfaceOf(dialog->findChild<QWidget*>(QStringLiteral("imgCorrectPoint1")))
                      ->text(QAccessible::Name)
                      .toStdString(),
                  "左右の補正の基準線");
    });
}

// A parameterised suite runs only where it is instantiated; here each AccessibilityTest runs once
// per language.
INSTANTIATE_TEST_SUITE_P(BothLanguages, AccessibilityTest,
                         ::testing::Values(UiLanguage::Japanese, UiLanguage::English));
// The derived suite needs its own line, and takes Japanese alone because its expected texts are
// written in Japanese.
INSTANTIATE_TEST_SUITE_P(Japanese, SourceLanguageAccessibilityTest, ::testing::Values(UiLanguage::Japanese));

} // namespace
} // namespace kestro
