// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"

#include "platform/settingsstore.h"
#include "settings/legacyfixture.h"
#include "support/busyprobe.h"
#include "support/scriptedmessagebox.h"

#include <QCoreApplication>
#include <QDir>

namespace kestro::test {
namespace {

// Checks the offer to take over the settings file of the old 16-bit version, by running
// `MigrateLegacySettings` against a temporary store with scripted answers. A test prepares the
// store and the legacy file, scripts the user's answer, migrates, and then compares the messages
// shown, the settings in memory and the store on disk. The answer has to be scripted before
// migrating, as the question is asked during that call. `MainIniSetup` tells whether the offer is
// still open: the tests expect -1 while it is and 0 once it is settled.
const QString kQuestion = QStringLiteral("ウインドウズのフォルダに Velmora for Win の古いバージョン(16Bit版)の"
                                         "環境ファイルが見つかりました.\n\nこの環境ファイルの情報を引き継ぎますか？");
const QString kMigrated = QStringLiteral("環境ファイルの情報を引き継ぎました.");
const QString kNotMigrated = QStringLiteral("環境ファイルの情報を引き継ぐことができませんでした.");
const QString kCreatedAnew = QStringLiteral("新規に作成しました.");

// gtest builds a new fixture for every test, so `boxes` starts empty and index 0 is the first
// message of that test.
class LegacyMigrationTest : public LegacyFixture {
protected:
    // The store lives only for this call, so a test that reads the disk afterwards sees what was
    // left once the store was closed.
    MigrationOutcome migrate()
    {
        SettingsStore store(root());
        return MigrateLegacySettings(windowsFolder(), store, settings, document, boxes);
    }

    ScriptedMessageBox boxes;
};

TEST_F(LegacyMigrationTest, noLegacyFile_showsNothingAndEndsTheOffer)
{
    firstStart();
    const auto before = onDisk();
    EXPECT_EQ(migrate(), MigrationOutcome::Continue);
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(settings.MainIniSetup, 0);
    // The offer ends in memory only; the migration itself writes nothing to the store in this
    // case.
    EXPECT_EQ(onDisk(), before);
}

TEST_F(LegacyMigrationTest, noWindowsFolder_showsNothingAndKeepsTheOffer)
{
    firstStart();
    // Calls the function directly because `migrate()` passes the real folder. A name of nothing
    // but spaces counts as no folder, and unlike a folder without the file it leaves the offer
    // open at -1.
    SettingsStore store(root());
    EXPECT_EQ(MigrateLegacySettings(QStringLiteral("  "), store, settings, document, boxes),
              MigrationOutcome::Continue);
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(settings.MainIniSetup, -1);
}

TEST_F(LegacyMigrationTest, answeringNo_leavesTheStoreAndSaysItStartedAnew)
{
    firstStart();
    writeLegacyFile(kLegacyFile);
    const auto before = onDisk();
    boxes.answer(MessageAnswer::No);
    EXPECT_EQ(migrate(), MigrationOutcome::Continue);

    // Stops the test if a message is missing, since the lines below index the list.
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_EQ(boxes.shown[0].text, kQuestion);
    EXPECT_EQ(boxes.shown[0].title, "Velmora for Win");
    EXPECT_EQ(boxes.shown[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Question);
    EXPECT_EQ(boxes.shown[1].text, kCreatedAnew);
    EXPECT_EQ(boxes.shown[1].title, "Velmora for Win");
    EXPECT_EQ(boxes.shown[1].buttons, MessageButtons::Ok);
    EXPECT_EQ(boxes.shown[1].icon, MessageIcon::Exclamation);
    EXPECT_EQ(onDisk(), before);
    EXPECT_EQ(settings.MainIniSetup, 0);
    // The same legacy file gives 2 when the user answers Yes, so 0 shows that nothing was taken
    // from it.
    EXPECT_EQ(settings.MainWindowState, 0);
}

TEST_F(LegacyMigrationTest, answeringCancel_endsTheProgramWithNothingWritten)
{
    firstStart();
    writeLegacyFile(kLegacyFile);
    const auto before = onDisk();
    boxes.answer(MessageAnswer::Cancel);
    EXPECT_EQ(migrate(), MigrationOutcome::EndProgram);
    // Cancel shows the question alone, with no closing notice, and leaves `MainIniSetup` at -1.
    EXPECT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(onDisk(), before);
    EXPECT_EQ(settings.MainIniSetup, -1);
}

TEST_F(LegacyMigrationTest, answeringYes_takesTheFileOverIntoMemoryAndStore)
{
    firstStart();
    // The legacy file has no grid: the store's grid stays as it is, whatever is held in memory.
    editOnDisk([](QSettings& s) { s.setValue("MainGridLineSpase", "15"); });
    writeLegacyFile(kLegacyFile);
    boxes.answer(MessageAnswer::Yes);
    EXPECT_EQ(migrate(), MigrationOutcome::Continue);

    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_EQ(boxes.shown[1].text, kMigrated);
    EXPECT_EQ(boxes.shown[1].buttons, MessageButtons::Ok);
    EXPECT_EQ(boxes.shown[1].icon, MessageIcon::Exclamation);

    // The stock's name has to come through unchanged, with its runs of spaces and full-width
    // characters.
    const QString sixLabels = QStringLiteral("ヒサゴ社製品    ＯＰ８７４Ｇ        (ＦＤ 3.5inh 緑色)");
    EXPECT_EQ(settings.MainIniSetup, 0);
    EXPECT_EQ(settings.MainWindowState, 2);
    EXPECT_EQ(settings.ZoomType, 2);
    EXPECT_EQ(settings.AboutAppVersion, "Ver 2.11");
    EXPECT_EQ(document.LabelStyleName, sixLabels);
    EXPECT_EQ(document.Options.PosCorrectX, -2);
    EXPECT_EQ(document.Options.CuttingLineType, 4);
    // The legacy values must reach every label, not just the first. The indexes match the lists on
    // disk below: in "10,10,12,..." entry 1 is 10 and entry 2 is 12, and in "1,1,1,1,1,0,..."
    // entry 5 is 0.
    for (const LabelItemSettings& s : document.ItemSettings) {
        EXPECT_EQ(s.FontSize[1], 10);
        EXPECT_EQ(s.FontSize[2], 12);
        EXPECT_EQ(s.FontName[9], "ＭＳ 明朝");
        EXPECT_EQ(s.ItemEnabled[5], 0);
    }

    const auto disk = onDisk();
    EXPECT_EQ(disk.value("MainPos"), "300,450,5000,8000");
    EXPECT_EQ(disk.value("TextEditPos"), "120,240");
    EXPECT_EQ(disk.value("ItemSettingPos"), "5527.5,3382.5");
    EXPECT_EQ(disk.value("MainWindowState"), "2");
    EXPECT_EQ(disk.value("MainViewZoomType"), "2");
    EXPECT_EQ(disk.value("SetLabelStyle"), sixLabels);
    EXPECT_EQ(disk.value("SetFontSize(29)"), "10,10,12,12,12,12,12,12,12,12");
    EXPECT_EQ(disk.value("SetFontName(17)").count("ＭＳ 明朝"), 10);
    EXPECT_EQ(disk.value("SetItem(0)"), "1,1,1,1,1,0,0,0,0,0");
    EXPECT_EQ(disk.value("SetCuttingLineType"), "4");
    EXPECT_EQ(disk.value("PosCorrect"), "-2,3");
    EXPECT_EQ(disk.value("AboutAppVersion"), "Ver 2.11");
    // The value put on disk before the migration is still there, so settings that the legacy file
    // lacks are not overwritten.
    EXPECT_EQ(disk.value("MainGridLineSpase"), "15");
    EXPECT_EQ(disk.value("MainGridLine"), "1");
}

TEST_F(LegacyMigrationTest, answeringYesForAnUnreadableFile_showsTheSystemErrorThenTheFailure)
{
    firstStart();
    // A folder bearing the file's name is found but cannot be read as a file, which forces the
    // failure without depending on file permissions.
    ASSERT_TRUE(QDir().mkpath(QDir(windowsFolder()).filePath("KESTRO-V.INI")));
    const auto before = onDisk();
    boxes.answer(MessageAnswer::Yes);
    EXPECT_EQ(migrate(), MigrationOutcome::Continue);

    ASSERT_EQ(boxes.shown.size(), 3);
    EXPECT_EQ(boxes.shown[0].text, kQuestion);
    // Only the presence of a text is checked, as the wording of a system error varies with the
    // platform and its language.
    EXPECT_FALSE(boxes.shown[1].text.isEmpty());
    EXPECT_EQ(boxes.shown[1].title, "Velmora for Win");
    EXPECT_EQ(boxes.shown[1].buttons, MessageButtons::Ok);
    EXPECT_EQ(boxes.shown[1].icon, MessageIcon::Critical);
    EXPECT_EQ(boxes.shown[2].text, kNotMigrated);
    EXPECT_EQ(boxes.shown[2].icon, MessageIcon::Exclamation);
    EXPECT_EQ(onDisk(), before);
    // A failed takeover settles the offer too, although the store is unchanged.
    EXPECT_EQ(settings.MainIniSetup, 0);
}

#ifndef Q_OS_WIN
// Where file names are case-sensitive, the search has to ignore case itself and return the name as
// spelled on disk. A trailing slash on the folder must give the same path.
TEST_F(LegacyMigrationTest, fileNamedInAnotherCase_isFoundInAWinePrefix)
{
    writeLegacyFile(QStringLiteral("MainWindowState=1\n"), QStringLiteral("kestro-v.ini"));
    EXPECT_EQ(LegacyIniPath(windowsFolder()), QDir(windowsFolder()).filePath("kestro-v.ini"));
    EXPECT_EQ(LegacyIniPath(windowsFolder() + u'/'), QDir(windowsFolder()).filePath("kestro-v.ini"));
    boxes.answer(MessageAnswer::Yes);
    EXPECT_EQ(migrate(), MigrationOutcome::Continue);
    EXPECT_EQ(settings.MainWindowState, 1);
}
#endif

TEST_F(LegacyMigrationTest, pointerIsNeverBusyWhileTheUserIsAsked_andIsRestoredAfterwards)
{
    test::BusyProbe busy;
    firstStart();
    EXPECT_EQ(busy.depth(), 0);
    for (const bool readable : {true, false}) {
        // The legacy file and the folder standing in for an unreadable one share a name, so the
        // first must be gone before the second can be made.
        QDir(windowsFolder()).removeRecursively();
        if (readable)
            writeLegacyFile(kLegacyFile);
        else
            ASSERT_TRUE(QDir().mkpath(QDir(windowsFolder()).filePath("KESTRO-V.INI")));
        for (const MessageAnswer answer : {MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel}) {
            // A new box for each of the six combinations keeps answers and messages apart.
            // `settings` carries over, so the question has to come even after an earlier pass set
            // `MainIniSetup` to 0.
            ScriptedMessageBox recording;
            recording.answer(answer);
            SettingsStore store(root());
            MigrateLegacySettings(windowsFolder(), store, settings, document, recording);
            EXPECT_EQ(busy.depth(), 0);
            // Without a message the loop below would check nothing and still pass.
            EXPECT_FALSE(recording.shown.isEmpty());
            for (const auto& box : recording.shown)
                EXPECT_EQ(box.busyDepth, 0) << "readable " << readable << " answer " << int(answer);
        }
    }
}

} // namespace
} // namespace kestro::test
