// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/frmdiskread.h"

#include "base/numbertext.h"
#include "dialogfixture.h"
#include "dialogs/frmtextedit.h"
#include "support/diskimages.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <csignal>

namespace kestro {
namespace {

// Drives the disk reading dialog with real image files: a test makes an image, opens the dialog on
// it, and compares the preview, the messages and the OK button with what the image holds. The
// target given to the dialog hands back the fixture's label, so changing label before open()
// decides the present texts. Failures arrive in the scripted message box and file choices come
// from the scripted file dialogs. Two tests go through the text entry dialog instead, where the
// readDisk callback stands in for the whole disk dialog.
class DiskReadDialogTest : public test::DialogTest {
protected:
    void SetUp() override
    {
        // The images are made with external tools. A skip in SetUp also keeps the test body from
        // running, so no test starts without them.
        if (const QString missing = test::DiskImages::missingTools(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        // Each item gets a distinct old text, so the preview shows whether an item was replaced or
        // kept, and which one.
        for (int item = 0; item < kItemsPerLabel; ++item)
            label.setItem(item, QStringLiteral("前の %1").arg(item + 1));
    }

    // Opens the dialog without blocking, so the test can work its controls. The target returns the
    // same label whatever index is asked for. The 2 is the label shown first, counted from zero,
    // while the spin box counts from one and shows 3.
    std::unique_ptr<frmDiskRead> open(bool fixed = false, const DiskToolOptions& tools = {})
    {
        auto dialog = std::make_unique<frmDiskRead>(&owner, DiskReadServices{messages, files, tools},
                                                    DiskLabelTarget{[this](int) { return label; }, 6, 2, fixed});
        dialog->show();
        return dialog;
    }

    // Callers look at the grid and the messages straight afterwards, so the click must not return
    // before the read has ended.
    void read(QWidget* dialog, const QString& image)
    {
        child<QLineEdit>(dialog, QStringLiteral("txtImage"))->setText(image);
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("cmdRead")), Qt::LeftButton);
    }

    // Column 0 holds the label's present texts and column 1 the proposed ones. A cell without an
    // item would give null here, so the dialog has to fill even the blank cells.
    QStringList column(QWidget* dialog, int column)
    {
        auto* grid = child<QTableWidget>(dialog, QStringLiteral("grdPreview"));
        QStringList texts;
        for (int row = 0; row < grid->rowCount(); ++row)
            texts << grid->item(row, column)->text();
        return texts;
    }

    // A read with nothing to report still leaves one line, ありません., so the tests compare the whole
    // list.
    QStringList messageLines(QWidget* dialog)
    {
        auto* list = child<QListWidget>(dialog, QStringLiteral("lstMessages"));
        QStringList lines;
        for (int row = 0; row < list->count(); ++row)
            lines << list->item(row)->text();
        return lines;
    }

    bool okEnabled(QWidget* dialog) { return child<QPushButton>(dialog, QStringLiteral("cmdDecision"))->isEnabled(); }

    // Stands before images, which is built from this folder's path.
    QTemporaryDir folder;
    test::DiskImages images{folder.path()};
    test::ScriptedFileDialogs files;
    LabelTexts label;
};

TEST_F(DiskReadDialogTest, readImage_previewsTheLabelBesideItsPresentTexts_andFollowsTheChosenLayout)
{
    auto dialog = open();
    EXPECT_FALSE(okEnabled(dialog.get()));
    EXPECT_EQ(child<QSpinBox>(dialog.get(), QStringLiteral("spnLabel"))->value(), 3);
    read(dialog.get(), images.japaneseFloppy());
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(column(dialog.get(), 0)[0], QStringLiteral("前の 1"));
    // The first layout claims the whole label: four items are filled and the other six become
    // empty, although they had old texts.
    EXPECT_EQ(column(dialog.get(), 1),
              (QStringList{"資料1998", "2025/06/07  6 / 1424 KB", "日本語.TXT  ﾃｽﾄ.DOC  README.TXT",
                           "DATA\\  DATA\\INNER.TXT  DATA\\表.CSV", "", "", "", "", "", ""}));
    EXPECT_TRUE(child<QTableWidget>(dialog.get(), QStringLiteral("grdPreview"))->item(0, 1)->font().bold());
    EXPECT_TRUE(child<QLabel>(dialog.get(), QStringLiteral("lblRead"))->text().contains(QStringLiteral("資料1998")));
    EXPECT_EQ(messageLines(dialog.get()), QStringList{QStringLiteral("ありません.")});
    EXPECT_TRUE(okEnabled(dialog.get()));

    // The enumerator is used as the index, so the entries of the box must keep the order of
    // DiskLabelLayout. This layout fills three items and leaves items 4 to 10 with their old
    // texts.
    child<QComboBox>(dialog.get(), QStringLiteral("cmbLayout"))->setCurrentIndex(int(DiskLabelLayout::LabelDateSize));
    EXPECT_EQ(column(dialog.get(), 1), (QStringList{"資料1998", "2025/06/07", "6 / 1424 KB", "前の 4", "前の 5",
                                                    "前の 6", "前の 7", "前の 8", "前の 9", "前の 10"}));
    // With one name to a line, each entry gets an item of its own: three files, then DATA\,
    // DATA\INNER.TXT and DATA\表.CSV, which makes the last one item 6, or index 5. Label 5 in the
    // spin box likewise comes back as 4.
    child<QComboBox>(dialog.get(), QStringLiteral("cmbLayout"))->setCurrentIndex(int(DiskLabelLayout::NamesOnly));
    child<QSpinBox>(dialog.get(), QStringLiteral("spnNamesPerLine"))->setValue(1);
    child<QSpinBox>(dialog.get(), QStringLiteral("spnLabel"))->setValue(5);
    QTest::mouseClick(child<QPushButton>(dialog.get(), QStringLiteral("cmdDecision")), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const std::optional<DiskLabelOutcome> outcome = dialog->outcome();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->label, 4);
    EXPECT_EQ(outcome->plan.texts[5], QStringLiteral("DATA\\表.CSV"));
}

// A failed read says why in a message box and keeps what the last good read showed.
TEST_F(DiskReadDialogTest, failedRead_isShownInAMessageBoxAndLeavesThePreviewAsItWas)
{
    // The first failure comes before any good read, so there is nothing to keep and OK stays off.
    // The second follows a good read, whose preview and OK must survive it.
    auto dialog = open();
    read(dialog.get(), images.file(QStringLiteral("notes.img"), "just text\n"));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("notes.img は FAT のディスクイメージではありません."));
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Critical);
    EXPECT_FALSE(okEnabled(dialog.get()));

    read(dialog.get(), images.japanese2hd());
    const QStringList shown = column(dialog.get(), 1);
    read(dialog.get(), folder.filePath(QStringLiteral("vanished.img")));
    ASSERT_EQ(messages.shown.size(), 2);
    // Only the beginning is compared; the reason after the colon is left open.
    EXPECT_TRUE(messages.shown[1].text.startsWith(QStringLiteral("vanished.img を読み込めませんでした: ")));
    EXPECT_EQ(column(dialog.get(), 1), shown);
    EXPECT_TRUE(okEnabled(dialog.get()));
}

TEST_F(DiskReadDialogTest, browsing_readsTheChosenImageAndOffersTheImageKinds)
{
    auto dialog = open();
    // The answer has to be in place before the click, which opens the scripted file dialog at
    // once.
    files.answer(images.japanese2hd());
    QTest::mouseClick(child<QPushButton>(dialog.get(), QStringLiteral("cmdBrowse")), Qt::LeftButton);
    ASSERT_EQ(files.opened.size(), 1);
    EXPECT_EQ(files.opened[0].filterPattern,
              QStringLiteral("*.img *.ima *.dsk *.vfd *.xdf *.hdm *.d88 *.d77 *.d68 *.d98 *.88d *.fdi *.nfd *.dim "
                             "*.dip *.scp *.raw *.hfe *.ipf"));
    EXPECT_EQ(column(dialog.get(), 1)[0], QStringLiteral("PC98DISK"));
    EXPECT_TRUE(child<QRadioButton>(dialog.get(), QStringLiteral("optImage"))->isChecked());
}

TEST_F(DiskReadDialogTest, aNameALabelFileCannotCarry_isShownInRedAndOffersNoOk)
{
    const QString image = images.japanese2hd();
    // Adds a file with a comma in its name to the image at the same path, which is then read.
    images.copy(image, QStringLiteral("a,b.txt"), 1, test::DiskImages::utc(2000, 1, 1, 0, 0),
                QStringLiteral("::/a,b.txt"));
    auto dialog = open();
    read(dialog.get(), image);
    // The name is still previewed as it stands, at index 2, which the message calls item 3. The
    // block lies in the disabled OK and in the empty outcome.
    EXPECT_EQ(column(dialog.get(), 1)[2], QStringLiteral("NOTE.TXT  a,b.txt"));
    EXPECT_EQ(messageLines(dialog.get()),
              QStringList{QStringLiteral("項目 3 に、ラベルファイルに保存できない文字「,」があります.")});
    EXPECT_EQ(child<QListWidget>(dialog.get(), QStringLiteral("lstMessages"))->item(0)->foreground().color(),
              QColor(192, 0, 0));
    EXPECT_FALSE(okEnabled(dialog.get()));
    EXPECT_FALSE(dialog->outcome());
}

TEST_F(DiskReadDialogTest, sameTextsAsNow_offerNoOk)
{
    // Puts the disk's own texts on the label beforehand, using the default options, which have to
    // match the dialog's first choices for the plan to come out the same.
    const DiskReadResult disk = ReadDiskImage(images.japanese2hd());
    ASSERT_TRUE(disk.ok());
    ASSERT_TRUE(ApplyDiskLabel(PlanDiskLabel(disk.contents, {}), label));
    auto dialog = open();
    read(dialog.get(), images.japanese2hd());
    EXPECT_EQ(messageLines(dialog.get()), QStringList{QStringLiteral("ラベルの内容は今と変わりません.")});
    EXPECT_FALSE(okEnabled(dialog.get()));
}

TEST_F(DiskReadDialogTest, fromTheTextEntryDialog_fillsTheShownLabelsBoxesAndStoresThemOnDecision)
{
    std::optional<DiskLabelTarget> asked;
    // Set before services() is called below. It keeps a copy of the target for the checks and
    // answers at once with a three-item plan, without opening a dialog.
    readDisk = [&](QWidget*, DiskLabelTarget target) -> std::optional<DiskLabelOutcome> {
        asked = target;
        const DiskReadResult disk = ReadDiskImage(images.japanese2hd());
        return DiskLabelOutcome{target.label, PlanDiskLabel(disk.contents, {DiskLabelLayout::LabelDateSize, 3})};
    };
    // The plan covers items 0 to 2, so this text at index 3 must still be there at the end.
    document.Texts[1].setItem(3, u"残る");
    frmTextEdit dialog(&owner, services());
    dialog.show();
    child<LabelTabs>(&dialog, QStringLiteral("tabTextEdit"))->setCurrentIndex(1);
    // Typed but not yet stored, so the box and the document differ when the disk is read.
    child<QLineEdit>(&dialog, QStringLiteral("txtItemEdit0"))->setText(QStringLiteral("打ったばかり"));
    QTest::mouseClick(child<QPushButton>(&dialog, QStringLiteral("cmdReadDisk")), Qt::LeftButton);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->label, 1);
    EXPECT_TRUE(asked->fixed);
    // The target's texts come from the boxes as typed, while the document still holds the old,
    // blank text.
    EXPECT_EQ(TrimBlanks(asked->texts(1).ItemText[0]), QStringLiteral("打ったばかり"));
    EXPECT_EQ(document.Texts[1].ItemText[0].trimmed(), QString()) << "changed before the decision";
    QTest::mouseClick(child<QPushButton>(&dialog, QStringLiteral("cmdDecision")), Qt::LeftButton);
    EXPECT_EQ(document.Texts[1].ItemText[0].trimmed(), QStringLiteral("PC98DISK"));
    EXPECT_EQ(document.Texts[1].ItemText[1].trimmed(), QStringLiteral("1995/04/01"));
    EXPECT_EQ(document.Texts[1].ItemText[2].trimmed(), QStringLiteral("2 / 1221 KB"));
    EXPECT_EQ(document.Texts[1].ItemText[3].trimmed(), QStringLiteral("残る"));
    // Reading and deciding together redraw once.
    EXPECT_EQ(redraws, 1);
}

// A read that hangs shows the progress dialog while the window keeps running; its Cancel ends the read and the tool
// with all it started, and says nothing more.
TEST_F(DiskReadDialogTest, aHangingRead_runsBehindTheProgressDialog_whoseCancelEndsItWithoutAMessage)
{
    const QString tools = folder.filePath(QStringLiteral("tools"));
    const QString pidFile = folder.filePath(QStringLiteral("pid"));
    QDir().mkpath(tools);
    QFile mlabel(QDir(tools).filePath(QStringLiteral("mlabel")));
    ASSERT_TRUE(mlabel.open(QIODevice::WriteOnly));
    mlabel.write("#!/bin/sh\nsleep 60 &\necho $! > '" + QFile::encodeName(pidFile) + "'\nwait\n");
    // Closed before use, so that the script is written out in full and can be executed; a file
    // still open for writing cannot be on Linux.
    mlabel.close();
    mlabel.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    auto dialog = open(false, {{tools}, 60000, 4096, {}});
    child<QLineEdit>(dialog.get(), QStringLiteral("txtImage"))->setText(images.japanese2hd());
    // Counts how often the event loop gets its turn during the read. At 20 ms a tick, 1500 ms
    // allow about 75, so asking for more than 20 leaves room for a slow machine.
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(20);
    bool shown = false;
    // ReadChosenDisk below blocks the test, so the click on Cancel has to come from a timer inside
    // the event loop it keeps running. A failed ASSERT in here leaves just the lambda, not the
    // test.
    QTimer::singleShot(1500, dialog.get(), [&] {
        auto* progress = dialog->findChild<QProgressDialog*>(QStringLiteral("frmJobProgress"));
        ASSERT_NE(progress, nullptr);
        shown = progress->isVisible();
        EXPECT_EQ(progress->labelText(), QStringLiteral("ディスクを読み込んでいます..."));
        QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(dialog->ReadChosenDisk());
    // Far below the 60 seconds of the sleep, so the read can have ended this early through Cancel,
    // not by the tool finishing.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(shown);
    EXPECT_GT(ticks, 20) << "the window's thread was held";
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(child<QLabel>(dialog.get(), QStringLiteral("lblRead"))->text(),
              QStringLiteral("まだ読み込んでいません."));
    QFile pid(pidFile);
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    const pid_t sleeper = pid.readAll().trimmed().toInt();
    ASSERT_GT(sleeper, 0);
    // Signal 0 sends nothing and merely asks whether the process exists. Its end may take a moment
    // to show, so the loop waits up to 100 times 20 ms, or two seconds.
    for (int wait = 0; wait < 100 && ::kill(sleeper, 0) == 0; ++wait)
        QTest::qWait(20);
    EXPECT_NE(::kill(sleeper, 0), 0) << "the tool's child still runs";
}

// Of a file with two disks the user chooses the second; what the container knows, the unreadable sectors and the
// checksums (to copy from their fields) are shown, and the image layout puts them on the label.
TEST_F(DiskReadDialogTest, aTwoDiskD88_offersItsDisks_andShowsTheImagesFactsBadSectorsAndChecksums)
{
    using test::DiskImages;
    const QByteArray raw = DiskImages::bytesOf(images.japanese2hd());
    QByteArray damaged = raw;
    // Finds the 1024 bytes of x that make up the note's contents and overwrites them with a marker
    // of 16 bytes, 64 times over. The length stays the same, so the rest of the image keeps its
    // place, and the dialog should report one unreadable sector in NOTE.TXT.
    const qsizetype note = raw.indexOf(QByteArray(1024, 'x'));
    for (qsizetype at = note; at < note + 1024; at += 16)
        damaged.replace(at, 16, "-=[BAD SECTOR]=-");
    // The two disks simply follow one another in the file. The first is intact, and the second has
    // the damaged note.
    const QString image =
        images.file(QStringLiteral("two.d88"),
                    DiskImages::d88(DiskImages::bytesOf(images.japaneseFloppy()), DiskImages::k2hd144, "FIRST") +
                        DiskImages::d88(damaged, DiskImages::k2hd125, "SECOND", false, true));
    auto dialog = open();
    read(dialog.get(), image);
    auto* disks = child<QComboBox>(dialog.get(), QStringLiteral("cmbDisk"));
    ASSERT_EQ(disks->count(), 2);
    EXPECT_TRUE(disks->isEnabled());
    EXPECT_EQ(disks->itemText(1), QStringLiteral("SECOND"));
    EXPECT_EQ(column(dialog.get(), 1)[0], QStringLiteral("資料1998"));

    // Setting the index in code does not emit activated, which Qt sends for a choice by the user,
    // so the signal is emitted by hand.
    disks->setCurrentIndex(1);
    emit disks->activated(1);
    ASSERT_TRUE(messages.shown.isEmpty()) << messages.shown[0].text.toStdString();
    EXPECT_EQ(disks->currentIndex(), 1);
    EXPECT_EQ(column(dialog.get(), 1)[0], QStringLiteral("PC98DISK"));
    const QString summary = child<QLabel>(dialog.get(), QStringLiteral("lblRead"))->text();
    EXPECT_TRUE(summary.contains(QStringLiteral("イメージ: D88, 2HD, SECOND, 書込禁止"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("読めないセクタ 1 個: NOTE.TXT"))) << summary.toStdString();
    // Reads the second disk, index 1, without the dialog to get the expected checksums. A SHA-1
    // has 40 hexadecimal digits; checking that first keeps the comparisons below from passing on
    // empty texts.
    const DiskReadResult direct = ReadDiskImage(image, {}, 1);
    ASSERT_EQ(direct.contents.sha1.size(), 40);
    EXPECT_EQ(child<QLineEdit>(dialog.get(), QStringLiteral("txtCrc32"))->text(), direct.contents.crc32);
    EXPECT_EQ(child<QLineEdit>(dialog.get(), QStringLiteral("txtMd5"))->text(), direct.contents.md5);
    EXPECT_EQ(child<QLineEdit>(dialog.get(), QStringLiteral("txtSha1"))->text(), direct.contents.sha1);
    EXPECT_TRUE(child<QLineEdit>(dialog.get(), QStringLiteral("txtSha1"))->isReadOnly());
    for (const char* name : {"txtCrc32", "txtMd5", "txtSha1"}) {
        const auto* field = child<QLineEdit>(dialog.get(), QLatin1String(name));
        EXPECT_GE(field->width(), field->fontMetrics().horizontalAdvance(field->text())) << name << " shows it whole";
    }

    // The image layout spreads the facts over the items: the container's details with the CRC32 on
    // the third, the unreadable sector on the fourth, then the names. The MD5 and SHA-1 stay off
    // the label.
    child<QComboBox>(dialog.get(), QStringLiteral("cmbLayout"))->setCurrentIndex(int(DiskLabelLayout::LabelDateImage));
    EXPECT_EQ(column(dialog.get(), 1), (QStringList{"PC98DISK", "1995/04/01  2 / 1221 KB",
                                                    "D88  2HD  SECOND  書込禁止  CRC32 " + direct.contents.crc32,
                                                    "読めないセクタ 1 個: NOTE.TXT", "NOTE.TXT", "", "", "", "", ""}));
    EXPECT_TRUE(okEnabled(dialog.get()));
}

TEST_F(DiskReadDialogTest, emptyPath_saysNoImageIsChosen)
{
    auto dialog = open();
    // An empty path is reported in a message box of its own, as no file name could be put in the
    // usual text.
    read(dialog.get(), QString());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("イメージファイルが選ばれていません."));
}

TEST_F(DiskReadDialogTest, altF_choosesTheImageAndGoesToItsPath)
{
    auto dialog = open();
    // Starts from the other choice with the focus elsewhere, so that both effects of Alt+F can be
    // seen.
    child<QRadioButton>(dialog.get(), QStringLiteral("optVolume"))->setChecked(true);
    child<QComboBox>(dialog.get(), QStringLiteral("cmbLayout"))->setFocus();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    QTest::keyClick(dialog.get(), Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(dialog.get(), QStringLiteral("txtImage")));
    QTest::qWait(300); // the button's click is animated
    EXPECT_TRUE(child<QRadioButton>(dialog.get(), QStringLiteral("optImage"))->isChecked());
}

TEST_F(DiskReadDialogTest, textEntryDialogWithoutDiskReading_offersTheButtonDisabled)
{
    // readDisk is still empty here, and the dialog shows that by disabling the button instead of
    // hiding it.
    frmTextEdit dialog(&owner, services());
    EXPECT_FALSE(child<QPushButton>(&dialog, QStringLiteral("cmdReadDisk"))->isEnabled());
}

} // namespace
} // namespace kestro
