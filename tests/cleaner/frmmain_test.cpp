// SPDX-License-Identifier: GPL-3.0-or-later
#include "cleaner/frmmain.h"

#include "platform/dialogplacement.h"
#include "platform/settingsstore.h"
#include "platform/uilanguage.h"
#include "printers.h"
#include "storefiles.h"
#include "support/scriptedmessagebox.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestro;
using namespace kestro::test;
using purgella::frmMain;
using purgella::test::EntriesOf;
using purgella::test::StoredSections;
using purgella::test::WriteStoreText;

namespace {

// Drives the cleaner's main window through its named controls and judges the outcome by the
// recorded message boxes, the settings files on disk and the window's visibility. A deletion test
// usually writes a store file as raw text, queues an answer, chooses a product, presses delete and
// then reads the file afresh. The answer has to be queued before the press, because the question
// is answered while the click is still being handled. The product names below serve both as
// entries of the list and as the applications whose stores are written.
const QString Ostrelin = QStringLiteral("Ostrelin for Win");
const QString Velmora = QStringLiteral("Velmora for Win");
const QString Panthex = QStringLiteral("Panthex for Win");
const QString Quorvane = QStringLiteral("Quorvane for Win");

// MainPos is quoted because QSettings would otherwise read the commas as separators of a string
// list; with the quotes it comes back as the single text 6202.5,4545,6000,7000.
const QByteArray VelmoraStore = "[Settings]\n"
                                "AboutAppVersion=Ver 2.11\n"
                                "MainPos=\"6202.5,4545,6000,7000\"\n"
                                "MainWindowState=0\n"
                                "MainGridLineColor=-2147483633\n";

// GoogleTest builds a new fixture for each TEST_F, so a test starts with an empty folder, no
// recorded messages and a window that has not been shown.
class FrmMainTest : public ::testing::Test {
protected:
    // The order of these members matters: the store needs the folder's path, and the window needs
    // the store and the message box. Destruction runs the other way, so the window goes first and
    // the folder is removed last.
    QTemporaryDir root;
    SettingsStore store{root.path()};
    ScriptedMessageBox messages;
    frmMain window{store, messages};

    // A missing child is reported by name, but the null pointer is still returned, since ASSERT_NE
    // cannot be used in a function that returns a value.
    template <typename T> T* Find(const char* name) const
    {
        T* child = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // findText matches the whole text and its case by default. A name that is not in the list
    // gives -1, which clears the selection instead of choosing a product.
    void Choose(const QString& application) const
    {
        auto* list = Find<QComboBox>("cmbAppName");
        list->setCurrentIndex(list->findText(application));
    }
    // click() runs the connected slots before it returns, so messages and files can be checked on
    // the next line.
    void PressDelete() const { Find<QPushButton>("cmdDelete")->click(); }
    // The index counts boxes in the order they were shown since the list was last cleared. The
    // ASSERT guards the access below it but leaves just this helper, not the calling test, so
    // callers that need an exact number of boxes check the size themselves.
    void ExpectShown(qsizetype index, const QString& text, const QString& title, MessageButtons buttons,
                     MessageIcon icon) const
    {
        ASSERT_GT(messages.shown.size(), index);
        const auto& box = messages.shown.at(index);
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.title, title);
        EXPECT_EQ(box.buttons, buttons);
        EXPECT_EQ(box.icon, icon);
    }
    void ExpectNotFound(qsizetype index, const QString& application) const
    {
        ExpectShown(index, "レジストリに " + application + " の設定情報は見つかりませんでした．", "Purgella",
                    MessageButtons::Ok, MessageIcon::None);
    }
    // The question is titled "Purgella for Win", whereas the notices that follow it are titled
    // "Purgella"; both are compared in full.
    void ExpectQuestion(qsizetype index, const QString& application) const
    {
        ExpectShown(index, "レジストリから " + application + " の設定情報を削除してもよろしいですか？",
                    "Purgella for Win", MessageButtons::OkCancel, MessageIcon::Question);
    }
    // The whole text has to match, so a notice with the extra paragraph about the stocks file does
    // not pass here and is compared separately in its own test.
    void ExpectDeleted(qsizetype index, const QString& application) const
    {
        ExpectShown(index, "レジストリから " + application + " の設定情報を削除しました．", "Purgella",
                    MessageButtons::Ok, MessageIcon::None);
    }
};

} // namespace

TEST_F(FrmMainTest, showsItsCaptionExplanationButtonsAndMenus)
{
    EXPECT_EQ(window.windowTitle(), "Purgella for Win");
    EXPECT_EQ(Find<QLabel>("lblMsg")->text(),
              "解説：このソフトウェアは、レジストリに登録されている設定情報を削除するツールです．"
              "ソフトウェアの動作が不安定になったり、設定情報を初期化したい場合にお使いください．\n\n"
              "使用方法：リストから削除したいソフトウェアを選択して、削除ボタンを押してください．\n");
    EXPECT_TRUE(Find<QLabel>("lblMsg")->wordWrap());
    EXPECT_EQ(Find<QPushButton>("cmdDelete")->text(), "削除(&D)");
    EXPECT_EQ(Find<QPushButton>("cmdExit")->text(), "終了(&X)");
    // Exit rather than delete is the default button, so Enter does not start a deletion.
    EXPECT_TRUE(Find<QPushButton>("cmdExit")->isDefault());

    EXPECT_EQ(Find<QMenu>("mnuFile")->title(), "ﾌｧｲﾙ(&F)");
    const QList<QAction*> fileItems = Find<QMenu>("mnuFile")->actions();
    // The separator is an action too, which makes three. Stopping here on another number keeps the
    // indexing below in range.
    ASSERT_EQ(fileItems.size(), 3);
    EXPECT_EQ(fileItems[0], Find<QAction>("mnuFileDelete"));
    EXPECT_EQ(fileItems[0]->text(), "レジストリの削除(&D)");
    EXPECT_TRUE(fileItems[1]->isSeparator());
    EXPECT_EQ(fileItems[2], Find<QAction>("mnuFileExit"));
    EXPECT_EQ(fileItems[2]->text(), "Purgella を終了する(&X)");
    EXPECT_EQ(Find<QMenu>("mnuHelp")->title(), "ﾍﾙﾌﾟ(&H)");
    const QList<QAction*> helpItems = Find<QMenu>("mnuHelp")->actions();
    ASSERT_EQ(helpItems.size(), 1);
    EXPECT_EQ(helpItems[0], Find<QAction>("mnuHelpAbout"));
    EXPECT_EQ(helpItems[0]->text(), "ﾊﾞｰｼﾞｮﾝ情報(&A)...");
}

TEST_F(FrmMainTest, listsTheFourProductsFirstSelectedInAFixedWindow)
{
    auto* list = Find<QComboBox>("cmbAppName");
    EXPECT_TRUE(list->isEditable());
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(QStringList({list->itemText(0), list->itemText(1), list->itemText(2), list->itemText(3)}),
              QStringList({Ostrelin, Velmora, Panthex, Quorvane}));
    EXPECT_EQ(list->currentIndex(), 0);

    // QFont::family() returns the family that was asked for, not the one the system put in its
    // place, so these rows hold on machines without the Japanese font.
    const struct {
        const char* control;
        qreal pointSize;
    } fonts[] = {{"cmbAppName", 12}, {"cmdDelete", 12}, {"cmdExit", 12}, {"lblMsg", 9.75}};
    for (const auto& f : fonts) {
        const QFont font = Find<QWidget>(f.control)->font();
        EXPECT_EQ(font.family(), "ＭＳ Ｐゴシック") << f.control;
        EXPECT_DOUBLE_EQ(font.pointSizeF(), f.pointSize) << f.control;
    }

    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
}

TEST_F(FrmMainTest, startsCentredOnTheScreen)
{
    window.show();
    const QRect screen = window.screen()->geometry();
    const QRect frame = window.frameGeometry();
    const WindowPosition centred = CentreOnScreen(frame.width(), frame.height(), screen.width(), screen.height());
    // The position is cut to whole pixels, not rounded: a computed left of 249.5 is expected as
    // 249.
    EXPECT_EQ(frame.topLeft(), screen.topLeft() + QPoint(int(centred.left), int(centred.top)));
}

TEST_F(FrmMainTest, onAFreshMachineNothingIsFoundAndNothingIsCreated)
{
    Choose(Velmora);
    PressDelete();
    ASSERT_EQ(messages.shown.size(), 1);
    ExpectNotFound(0, Velmora);
    // Looking for settings must not leave an empty folder or file behind, so the root has to be as
    // bare as it was before.
    EXPECT_EQ(EntriesOf(root.path()), QStringList());
}

// Under an English interface the tool speaks English; the settings it deletes are found by the same names.
TEST(PurgellaInEnglish, showsItsButtonsMenusAndMessagesInEnglish)
{
    // The language has to be set before the window is built, which is why this test does not use
    // the fixture, whose window exists before the test body runs. The object stays alive to the
    // end so that the messages raised by the click are in English as well.
    const InterfaceLanguage english(UiLanguage::English);
    QTemporaryDir root;
    SettingsStore store{root.path()};
    ScriptedMessageBox messages;
    frmMain window{store, messages};
    EXPECT_EQ(window.findChild<QPushButton*>("cmdDelete")->text(), "&Delete");
    EXPECT_EQ(window.findChild<QMenu*>("mnuFile")->title(), "&File");
    EXPECT_EQ(window.findChild<QAction*>("mnuFileExit")->text(), "E&xit Purgella");
    EXPECT_TRUE(window.findChild<QLabel*>("lblMsg")->text().startsWith("About: this tool deletes the settings"));

    WriteStoreText(root.path(), Velmora, VelmoraStore);
    auto* list = window.findChild<QComboBox*>("cmbAppName");
    list->setCurrentIndex(list->findText(Velmora));
    messages.answer(MessageAnswer::Ok);
    window.findChild<QPushButton*>("cmdDelete")->click();
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[0].text, "Delete the settings of Velmora for Win from the registry?");
    EXPECT_EQ(messages.shown[1].text, "The settings of Velmora for Win have been deleted from the registry.");
    EXPECT_EQ(StoredSections(root.path(), Velmora), QStringList());
}

TEST_F(FrmMainTest, confirmedDeletionRemovesTheSettingsAndASecondOneFindsNothing)
{
    WriteStoreText(root.path(), Velmora, VelmoraStore);
    Choose(Velmora);
    messages.answer(MessageAnswer::Ok);
    PressDelete();
    ASSERT_EQ(messages.shown.size(), 2);
    ExpectQuestion(0, Velmora);
    ExpectDeleted(1, Velmora);
    EXPECT_EQ(StoredSections(root.path(), Velmora), QStringList());

    // The product is still selected, so this press looks it up again and must notice that its
    // section is gone, ending with the notice and no question.
    PressDelete();
    ASSERT_EQ(messages.shown.size(), 3);
    ExpectNotFound(2, Velmora);
}

// The user's own label stocks beside the settings are work, not settings: the deletion leaves the file as it was and
// says so; another product's deletion does not mention it.
TEST_F(FrmMainTest, deletingVelmorasSettingsLeavesTheUsersStocksFileAndSaysSo)
{
    WriteStoreText(root.path(), Velmora, VelmoraStore);
    WriteStoreText(root.path(), Ostrelin, "[Settings]\nAboutAppVersion=1\n");
    const QString stocks = root.filePath(QStringLiteral("Velmora for Win/stocks.xml"));
    const QByteArray content = "<kestro-stocks version=\"1\"/>\n";
    {
        // The block closes the file, and so flushes it, before the deletion runs.
        QFile file(stocks);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    Choose(Velmora);
    messages.answer(MessageAnswer::Ok);
    PressDelete();
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("レジストリから Velmora for Win の設定情報を削除しました．\n\n"
                                                     "ユーザー定義の用紙は設定情報ではないため削除していません (") +
                                          QDir::toNativeSeparators(stocks) + QStringLiteral(")．"));
    EXPECT_EQ(StoredSections(root.path(), Velmora), QStringList());
    // Comparing the bytes shows that the file was neither removed nor rewritten.
    QFile file(stocks);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), content);

    Choose(Ostrelin);
    messages.answer(MessageAnswer::Ok);
    PressDelete();
    // The record was not cleared, so boxes 2 and 3 belong to this second deletion.
    ASSERT_EQ(messages.shown.size(), 4);
    ExpectDeleted(3, Ostrelin);
}

TEST_F(FrmMainTest, eachSettingsProductIsDeletedFromItsOwnApplicationByButtonOrMenu)
{
    const QString products[] = {Ostrelin, Velmora, Panthex};
    // The second section is there to show that a deletion takes [Settings] alone and leaves the
    // rest of the file.
    for (const QString& product : products)
        WriteStoreText(root.path(), product, "[Settings]\nAboutAppVersion=Ver 1.0\n[Other]\nKept=1\n");

    // Flips after each product: Ostrelin goes by the button, Velmora by the menu and Panthex by
    // the button again.
    bool byMenu = false;
    // Holds the products not yet deleted. The current one is taken out before the inner loop,
    // which then expects both sections in all the others; after Ostrelin, that means Velmora and
    // Panthex.
    QStringList remaining(std::begin(products), std::end(products));
    for (const QString& product : products) {
        messages.shown.clear();
        messages.answer(MessageAnswer::Ok);
        Choose(product);
        if (byMenu)
            Find<QAction>("mnuFileDelete")->trigger();
        else
            PressDelete();
        byMenu = !byMenu;
        ExpectQuestion(0, product);
        ExpectDeleted(1, product);
        remaining.removeOne(product);
        // StoredSections sorts its result, so expected lists have to be in alphabetical order.
        EXPECT_EQ(StoredSections(root.path(), product), QStringList({"Other"})) << product.toStdString();
        for (const QString& other : remaining)
            EXPECT_EQ(StoredSections(root.path(), other), QStringList({"Other", "Settings"})) << other.toStdString();
    }
}

TEST_F(FrmMainTest, cancelDeletesNothingAndShowsNoFurtherMessage)
{
    WriteStoreText(root.path(), Velmora, VelmoraStore);
    Choose(Velmora);
    messages.answer(MessageAnswer::Cancel);
    PressDelete();
    ASSERT_EQ(messages.shown.size(), 1);
    ExpectQuestion(0, Velmora);
    EXPECT_EQ(store.Read(Velmora, "Settings", "MainPos"), "6202.5,4545,6000,7000");
}

TEST_F(FrmMainTest, quorvaneIsFoundByItsControlSectionAndLosesControlAndPos)
{
    // This store has [Pos], even with an AboutAppVersion in it, but no [Control]. The product
    // therefore counts as not found, and [Pos] stays although a successful deletion would remove
    // it.
    WriteStoreText(root.path(), Quorvane, "[Pos]\nAboutAppVersion=Ver 1.0\nMain=1,2\n[Recent]\nFile1=a\n");
    Choose(Quorvane);
    PressDelete();
    ASSERT_EQ(messages.shown.size(), 1);
    ExpectNotFound(0, Quorvane);
    EXPECT_EQ(StoredSections(root.path(), Quorvane), QStringList({"Pos", "Recent"}));

    messages.shown.clear();
    // Replaces the whole file, now with [Control] in it. The selection is unchanged, so pressing
    // delete again is enough to have the new content looked up.
    WriteStoreText(root.path(), Quorvane, "[Control]\nAboutAppVersion=Ver 1.0\n[Pos]\nMain=1,2\n[Recent]\nFile1=a\n");
    messages.answer(MessageAnswer::Ok);
    PressDelete();
    ASSERT_EQ(messages.shown.size(), 2);
    ExpectQuestion(0, Quorvane);
    ExpectDeleted(1, Quorvane);
    EXPECT_EQ(StoredSections(root.path(), Quorvane), QStringList({"Recent"}));
}

// A section that is not there has nothing to lose: the deletion of "Control" alone is a success.
TEST_F(FrmMainTest, quorvaneWithoutPosIsDeletedAsASuccess)
{
    WriteStoreText(root.path(), Quorvane, "[Control]\nAboutAppVersion=Ver 1.0\n[Recent]\nFile1=a\n");
    Choose(Quorvane);
    messages.answer(MessageAnswer::Ok);
    PressDelete();
    ASSERT_EQ(messages.shown.size(), 2);
    ExpectDeleted(1, Quorvane);
    EXPECT_EQ(StoredSections(root.path(), Quorvane), QStringList({"Recent"}));
}

// While the question is up the settings file is swapped for a folder of the same name; QSettings refuses to open a
// folder even for root, so the deletion fails for real.
TEST_F(FrmMainTest, aFailedDeletionIsReportedAsAFailureNotAsSuccess)
{
    // Velmora loses one section and Quorvane two; in both cases a single failure box is expected
    // after the question.
    const struct {
        QString product;
        QByteArray store;
    } cases[] = {
        {Velmora, VelmoraStore},
        {Quorvane, "[Control]\nAboutAppVersion=Ver 1.0\n[Pos]\nMain=1,2\n"},
    };
    for (const auto& c : cases) {
        messages.shown.clear();
        WriteStoreText(root.path(), c.product, c.store);
        const QString storeFile = SettingsStore::StoreFilePath(root.path(), c.product);
        // The swap has to wait until the question is up: the product must first be found in a
        // readable file, or the not-found notice would come instead. The file is moved aside first
        // because a folder cannot be made under a name still in use.
        messages.answer(MessageAnswer::Ok, [&] {
            ASSERT_TRUE(QFile::rename(storeFile, storeFile + ".aside"));
            ASSERT_TRUE(QDir().mkpath(storeFile));
        });
        Choose(c.product);
        PressDelete();
        ASSERT_EQ(messages.shown.size(), 2) << c.product.toStdString();
        ExpectQuestion(0, c.product);
        ExpectShown(1, "レジストリから " + c.product + " の設定情報を削除できませんでした．", "Purgella",
                    MessageButtons::Ok, MessageIcon::Critical);
    }
}

TEST_F(FrmMainTest, typedTextCountsOnlyWhenItNamesAProductExactly)
{
    WriteStoreText(root.path(), Velmora, VelmoraStore);
    // Part of the name, another case, a trailing space and empty text bring up no box at all, not
    // even the not-found notice. The exact name brings up the question.
    const struct {
        QString typed;
        int shown;
    } cases[] = {
        {"Velmora", 0}, {"velmora for win", 0}, {"Velmora for Win ", 0}, {"", 0}, {"Velmora for Win", 1},
    };
    auto* list = Find<QComboBox>("cmbAppName");
    for (const auto& c : cases) {
        messages.shown.clear();
        // setEditText leaves the current index alone, so the list stays on Ostrelin while other
        // text is showing. Going by the index instead of the text would bring up a box about
        // Ostrelin and fail the rows that expect none.
        list->setCurrentIndex(0);
        list->setEditText(c.typed);
        // Every answer queued in this test is Cancel, so one left unused by a row without a
        // question cannot confirm a deletion in a later row.
        messages.answer(MessageAnswer::Cancel);
        PressDelete();
        EXPECT_EQ(messages.shown.size(), c.shown) << c.typed.toStdString();
        // Typed text must not be added to the list as a new entry.
        EXPECT_EQ(list->count(), 4);
    }
    // Relies on the exact name being the last row, since the record is cleared at the start of
    // each pass.
    ExpectQuestion(0, Velmora);
    EXPECT_EQ(StoredSections(root.path(), Velmora), QStringList({"Settings"}));
}

TEST_F(FrmMainTest, enterOrEscInTheProductListEndsTheProgramWithoutDeleting)
{
    WriteStoreText(root.path(), Velmora, VelmoraStore);
    // Return and the keypad's Enter are separate key codes in Qt.
    const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape};
    for (const Qt::Key key : keys) {
        // A new spy for each key, so the count of 1 below belongs to this pass alone.
        QSignalSpy finished(&window, &QDialog::finished);
        Choose(Velmora);
        window.show();
        window.activateWindow();
        auto* list = Find<QComboBox>("cmbAppName");
        list->setFocus();
        // Focus takes effect once the window is active, so the key is held back until then.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // An editable combo box takes its typing in the inner line edit, so the key has to get
        // from there to the dialog.
        QTest::keyClick(list->lineEdit(), key);
        EXPECT_FALSE(window.isVisible()) << key;
        EXPECT_EQ(finished.count(), 1) << key;
        EXPECT_TRUE(messages.shown.isEmpty()) << key;
    }
    EXPECT_EQ(StoredSections(root.path(), Velmora), QStringList({"Settings"}));
}

TEST_F(FrmMainTest, exitButtonMenuAndCloseBoxEndTheProgram)
{
    // The third way stands for the close box: QDialog turns a close of the visible window into a
    // rejection, which also emits finished.
    const std::function<void()> ways[] = {
        [&] { Find<QPushButton>("cmdExit")->click(); },
        [&] { Find<QAction>("mnuFileExit")->trigger(); },
        [&] { window.close(); },
    };
    for (const auto& way : ways) {
        QSignalSpy finished(&window, &QDialog::finished);
        // The previous way hid the window, so it is shown again; closing a hidden one would prove
        // nothing.
        window.show();
        way();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(finished.count(), 1);
    }
}
