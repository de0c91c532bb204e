// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/diskread.h"

#include "document/disklabel.h"
#include "support/diskimages.h"
#include "support/smalldisk.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <sys/mount.h>
#include <unistd.h>

namespace kestro {
namespace {

using test::DiskImages;

// Builds FAT images in a temporary folder, reads them with ReadDiskImage, and checks the contents,
// the error texts and the label that PlanDiskLabel and ApplyDiskLabel make of them. Some tests
// mount a volume and read it through ReadMountedVolume; where mounting is not possible they skip
// that part. DiskContainers, further down, reuses this fixture for container formats, partitions,
// unreadable sectors and checksums. The images come from external tools, so SetUp skips a test
// when one is not installed. Tests that change the environment put it back before they assert
// anything.
class DiskRead : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        if (const QString missing = DiskImages::missingTools(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A folder of fake tools, each the given shell script.
    QStringList fakeTools(const QByteArray& script)
    {
        // The folder is the same for each call in a test, so a later script replaces an earlier
        // one.
        const QString folder = path(QStringLiteral("fake"));
        QDir().mkpath(folder);
        // Faking mlabel is enough: the environment test below gets a successful read out of a
        // folder that holds nothing else.
        for (const char* name : {"mlabel"}) {
            QFile file(QDir(folder).filePath(QLatin1String(name)));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("#!/bin/sh\n" + script);
            // The tool must be executable, and the file is closed at the end of this round, since
            // Linux refuses to run a file that is still open for writing.
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // Returned as a list because the tool options take a list of folders to search.
        return {folder};
    }

    // Turns the plan's array into a list, so that one comparison covers all ten items and a
    // failure prints them.
    static QStringList texts(const DiskLabelPlan& plan) { return QStringList(plan.texts.begin(), plan.texts.end()); }

    // Must stay declared before images, whose initializer takes the path of this folder.
    QTemporaryDir m_dir;
    DiskImages images{m_dir.path()};
};

TEST_F(DiskRead, japaneseFloppy_readsCp932LabelAndNamesInDiskOrderWithNewestDateAndSizes)
{
    const DiskReadResult read = ReadDiskImage(images.japaneseFloppy());
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    const DiskContents& disk = read.contents;
    EXPECT_EQ(disk.volumeLabel, QStringLiteral("資料1998"));
    EXPECT_EQ(disk.fileSystem, QStringLiteral("FAT12"));
    // 2847 data sectors of 512 bytes; the files and the folder take 6 + 1 + 1 + 1 + 1 + 1 clusters.
    EXPECT_EQ(disk.totalBytes, 1457664);
    EXPECT_EQ(disk.usedBytes, 11 * 512);
    // The first entry is from 2024, so this date has to come from comparing the entries, not from
    // taking the first.
    EXPECT_EQ(disk.newest, QDateTime(QDate(2025, 6, 7), QTime(8, 9)));
    // The entries are expected as they lie on the disk, with the folder last here and nothing
    // sorted.
    ASSERT_EQ(disk.top.size(), 4u);
    EXPECT_EQ(disk.top[0].name, QStringLiteral("日本語.TXT"));
    EXPECT_EQ(disk.top[0].modified, QDateTime(QDate(2024, 3, 5), QTime(10, 20)));
    EXPECT_EQ(disk.top[1].name, QStringLiteral("ﾃｽﾄ.DOC"));
    EXPECT_EQ(disk.top[2].name, QStringLiteral("README.TXT"));
    EXPECT_EQ(disk.top[3].name, QStringLiteral("DATA"));
    EXPECT_TRUE(disk.top[3].folder);
    ASSERT_EQ(disk.folders.size(), 1u);
    // What a folder holds is kept apart from the top entries, in a list of folders that were read.
    ASSERT_EQ(disk.folders[0].entries.size(), 2u);
    EXPECT_EQ(disk.folders[0].entries[0].name, QStringLiteral("INNER.TXT"));
    EXPECT_EQ(disk.folders[0].entries[1].name, QStringLiteral("表.CSV"));
}

// The user's own mtools configuration must not change what is read: a code page and lower-case names set there
// would turn the CP932 bytes into other characters.
TEST_F(DiskRead, usersMtoolsConfiguration_changesNothing)
{
    const QString image = images.japaneseFloppy();
    const QString rc = images.file(QStringLiteral("mtoolsrc"), "DEFAULT_CODEPAGE=850\nMTOOLS_LOWER_CASE=1\n");
    // A null value means the variable was not set, which is different from set but empty; the
    // restoring below depends on that.
    const QByteArray before = qgetenv("MTOOLSRC");
    // Restored right after the read and before the first assertion, as a failed ASSERT leaves the
    // test and would pass the setting on to later ones.
    qputenv("MTOOLSRC", QFile::encodeName(rc));
    const DiskReadResult read = ReadDiskImage(image);
    if (before.isNull())
        qunsetenv("MTOOLSRC");
    else
        qputenv("MTOOLSRC", before);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(read.contents.volumeLabel, QStringLiteral("資料1998"));
    // Both settings would show here: the code page in the Japanese letters, the lower case in the
    // extension.
    EXPECT_EQ(read.contents.top[0].name, QStringLiteral("日本語.TXT"));
}

TEST_F(DiskRead, japanese2hdOf1024ByteSectors_readsWithItsOwnGeometry)
{
    const DiskReadResult read = ReadDiskImage(images.japanese2hd());
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(read.contents.volumeLabel, QStringLiteral("PC98DISK"));
    // 1232 sectors less 1 reserved, 2 FATs of 2 and 6 of root folder, of 1024 bytes; the file takes two.
    EXPECT_EQ(read.contents.totalBytes, 1221 * 1024);
    // The file of 2000 bytes takes two clusters of 1024 bytes.
    EXPECT_EQ(read.contents.usedBytes, 2048);
    ASSERT_EQ(read.contents.top.size(), 1u);
    EXPECT_EQ(read.contents.top[0].name, QStringLiteral("NOTE.TXT"));
    EXPECT_EQ(read.contents.newest, QDateTime(QDate(1995, 4, 1), QTime(12, 0)));
}

// A folder listing stopped at the output limit keeps the names before the stop; only the top folder must be whole.
TEST_F(DiskRead, folderTooLongToList_keepsItsFirstNamesInOrder)
{
    const QString image = images.japanese2hd();
    images.run(QStringLiteral("mmd"), {QStringLiteral("-i"), image, QStringLiteral("::/MANY")});
    QStringList arguments{QStringLiteral("-m"), QStringLiteral("-i"), image};
    // Three digits with leading zeros let the check below work out each name from its place in the
    // listing.
    for (int i = 0; i < 300; ++i)
        arguments << images.hostFile(QStringLiteral("F%1.TXT").arg(i, 3, 10, QChar(u'0')), 1,
                                     DiskImages::utc(2000, 1, 1, 0, 0));
    arguments << QStringLiteral("::/MANY/");
    images.run(QStringLiteral("mcopy"), arguments);

    // The options are the tool folders, the time limit in milliseconds, the output limit in bytes
    // and the stop request. The 4096 bytes are too few for a listing of 300 files.
    const DiskReadResult read = ReadDiskImage(image, {{}, 15000, 4096, {}});
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    ASSERT_EQ(read.contents.folders.size(), 1u);
    const std::vector<DiskEntry>& entries = read.contents.folders[0].entries;
    // The bounds are loose on purpose: they show that the listing was stopped, without fixing the
    // name at which it stopped.
    EXPECT_GT(entries.size(), 10u);
    EXPECT_LT(entries.size(), 300u);
    // Comparing every kept name in full also shows that a line cut in half by the limit did not
    // become an entry.
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].name, QStringLiteral("host-F%1.TXT").arg(int(i), 3, 10, QChar(u'0')));
}

// Of a folder no more than its first 200 entries are kept, and of the top folder no more than its first four folders
// are read; at each cap exactly, one under and one over, on an image and on a mounted volume alike.
TEST_F(DiskRead, listing_keepsTwoHundredEntriesAndReadsFourFolders_atTheCapExactly)
{
    // Each case gives what is put on the disk, how many top entries are kept and how many folders
    // are read. In {0, 5, 5, 4} all five folders are listed, but only four of them are opened.
    const struct {
        int files;
        int folders;
        std::size_t kept;
        std::size_t read;
    } cases[] = {
        {199, 0, 199, 0}, {200, 0, 200, 0}, {201, 0, 200, 0}, {0, 3, 3, 3}, {0, 4, 4, 4}, {0, 5, 5, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.files << " files, " << c.folders << " folders");
        // The name differs per case because all images, host folders and mount points share one
        // temporary folder.
        const QString name = QStringLiteral("listing-%1-%2").arg(c.files).arg(c.folders);
        QStringList files;
        QStringList folders;
        for (int i = 1; i <= c.files; ++i)
            files << QStringLiteral("F%1.TXT").arg(i, 3, 10, QChar(u'0'));
        for (int i = 1; i <= c.folders; ++i)
            folders << QStringLiteral("D%1").arg(i);

        // The 224 entries of a 1.44 MB disk's top folder hold them all, names of 8.3 capitals taking one each.
        const QString image = path(name + QStringLiteral(".img"));
        images.run(QStringLiteral("mformat"), {QStringLiteral("-C"), QStringLiteral("-f"), QStringLiteral("1440"),
                                               QStringLiteral("-i"), image, QStringLiteral("::")});
        const QDir host(path(name));
        QDir().mkpath(host.path());
        QStringList copy{QStringLiteral("-i"), image};
        for (const QString& file : files) {
            // Opening the file for writing is enough to create it; an empty file counts as an
            // entry like any other.
            QFile out(host.filePath(file));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            copy << out.fileName();
        }
        // The cases with folders only have no source files to name, and mcopy needs at least one.
        if (!files.isEmpty())
            images.run(QStringLiteral("mcopy"), copy << QStringLiteral("::/"));
        for (const QString& folder : folders)
            images.run(QStringLiteral("mmd"), {QStringLiteral("-i"), image, QStringLiteral("::/") + folder});

        const DiskReadResult read = ReadDiskImage(image);
        ASSERT_TRUE(read.ok()) << read.error.toStdString();
        QStringList top;
        for (const DiskEntry& entry : read.contents.top)
            top << entry.name;
        // The files were copied before the folders were made, so disk order is files first. Of 201
        // files the first 200 are expected and F201.TXT is dropped.
        EXPECT_EQ(top, (files + folders).mid(0, qsizetype(c.kept)));
        QStringList folderNames;
        for (const DiskFolder& folder : read.contents.folders)
            folderNames << folder.name;
        // With five folders this expects D1 to D4, the first ones in disk order.
        EXPECT_EQ(folderNames, folders.mid(0, qsizetype(c.read)));

        // A mounted volume lists in the system's order, so only how many are kept can be compared. Mounting needs
        // root; without it the image alone is read.
        const QString root = path(name + QStringLiteral("-volume"));
        QDir().mkpath(root);
        // One megabyte is plenty, since the files are empty; a mount that fails only ends this
        // round, not the test.
        const test::SmallDisk volume(root, "size=1m");
        if (!volume.mounted())
            continue;
        for (const QString& file : files) {
            QFile out(QDir(root).filePath(file));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        }
        for (const QString& folder : folders)
            ASSERT_TRUE(QDir(root).mkdir(folder));
        const DiskReadResult mounted = ReadMountedVolume(root);
        ASSERT_TRUE(mounted.ok()) << mounted.error.toStdString();
        // The same caps hold for both ways of reading, so the counts of the image case are used
        // again.
        EXPECT_EQ(mounted.contents.top.size(), c.kept);
        EXPECT_EQ(mounted.contents.folders.size(), c.read);
    }
}

TEST_F(DiskRead, layouts_putExactlyTheseTextsIntoTheItems)
{
    const DiskReadResult floppy = ReadDiskImage(images.japaneseFloppy());
    const DiskReadResult pc98 = ReadDiskImage(images.japanese2hd());
    ASSERT_TRUE(floppy.ok() && pc98.ok());
    struct Case {
        const char* name;
        // Only a reference, so the two read results above must outlive the table.
        const DiskContents& disk;
        DiskLabelChoice choice;
        QStringList texts;
        std::array<bool, kItemsPerLabel> written;
    };
    constexpr std::array<bool, kItemsPerLabel> all{true, true, true, true, true, true, true, true, true, true};
    // The sizes follow from the images: 5632 bytes used are 5.5 KB and show as 6, and 1457664
    // bytes are 1423.5 KB and show as 1424. Names in a line are two spaces apart, a folder ends in
    // a backslash, and what it holds carries its name in front. The names of a folder come after
    // the top entries.
    const Case cases[] = {
        {"label, date and sizes, two names a line",
         floppy.contents,
         {DiskLabelLayout::LabelDateNames, 2},
         {"資料1998", "2025/06/07  6 / 1424 KB", "日本語.TXT  ﾃｽﾄ.DOC", "README.TXT  DATA\\",
          "DATA\\INNER.TXT  DATA\\表.CSV", "", "", "", "", ""},
         all},
        {"label and names, three a line",
         floppy.contents,
         {DiskLabelLayout::LabelNames, 3},
         {"資料1998", "日本語.TXT  ﾃｽﾄ.DOC  README.TXT", "DATA\\  DATA\\INNER.TXT  DATA\\表.CSV", "", "", "", "", "",
          "", ""},
         all},
        {"names only, one a line",
         floppy.contents,
         {DiskLabelLayout::NamesOnly, 1},
         {"日本語.TXT", "ﾃｽﾄ.DOC", "README.TXT", "DATA\\", "DATA\\INNER.TXT", "DATA\\表.CSV", "", "", "", ""},
         all},
        {"label, date, sizes",
         pc98.contents,
         {DiskLabelLayout::LabelDateSize, 3},
         {"PC98DISK", "1995/04/01", "2 / 1221 KB", "", "", "", "", "", "", ""},
         {true, true, true, false, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DiskLabelPlan plan = PlanDiskLabel(c.disk, c.choice);
        EXPECT_EQ(texts(plan), c.texts);
        // Tells a blank item from an untouched one: a names layout writes its unused items blank,
        // while label, date and sizes claim only the first three.
        EXPECT_EQ(plan.written, c.written);
        EXPECT_FALSE(plan.refused());
        EXPECT_TRUE(plan.cuts.isEmpty()) << plan.cuts.join(u'\n').toStdString();
    }
}

TEST_F(DiskRead, sizes_areKilobytesUpToTenMegabytesThenMegabytes_withoutACommaAnItemCannotHold)
{
    // Kilobytes round to the nearest, 1535 bytes down to 1 and 1536 up to 2, but a single used
    // byte shows as 1, not 0; in megabytes the least shown is 0.1. The total picks the unit:
    // 10485760 bytes are the first shown in megabytes. A disk of no size gives no text.
    const struct {
        qint64 used;
        qint64 total;
        const char* text;
    } cases[] = {
        {0, 1457664, "0 / 1424 KB"},
        {1, 1457664, "1 / 1424 KB"},
        {1535, 1457664, "1 / 1424 KB"},
        {1536, 1457664, "2 / 1424 KB"},
        {1, 668407808, "0.1 / 637.4 MB"},
        {334203904, 668407808, "318.7 / 637.4 MB"},
        {10485760, 10485760, "10.0 / 10.0 MB"},
        {0, 0, ""},
    };
    for (const auto& c : cases) {
        DiskContents disk;
        disk.usedBytes = c.used;
        disk.totalBytes = c.total;
        // In this layout the sizes are the third item, after label and date, which stay blank for
        // such bare contents.
        EXPECT_EQ(PlanDiskLabel(disk, {DiskLabelLayout::LabelDateSize, 1}).texts[2], QLatin1String(c.text))
            << c.used << " of " << c.total;
    }
}

TEST_F(DiskRead, layout_leavesOutWhatTheItemsCannotTakeAndSaysSo)
{
    DiskContents disk;
    for (int i = 1; i <= 12; ++i)
        disk.top.push_back({QStringLiteral("FILE%1.TXT").arg(i, 2, 10, QChar(u'0')), false, {}});
    // Seventy characters are more than an item takes, but as the thirteenth name it is first left
    // out altogether.
    disk.top.push_back({QString(70, u'長'), false, {}});
    DiskLabelPlan plan = PlanDiskLabel(disk, {DiskLabelLayout::NamesOnly, 1});
    EXPECT_EQ(plan.texts[9], QStringLiteral("FILE10.TXT"));
    // Three names are over, FILE11, FILE12 and the long one; the message names the first of them.
    EXPECT_EQ(plan.cuts, QStringList{QStringLiteral(
                             "名前 13 個のうち、後の 3 個 (FILE11.TXT から) は項目に入りきらないため載せません.")});

    // Leaves FILE12 and the long name, which now lands in item 2 and is cut there instead.
    disk.top.erase(disk.top.begin(), disk.top.begin() + 11);
    plan = PlanDiskLabel(disk, {DiskLabelLayout::NamesOnly, 1});
    EXPECT_EQ(plan.texts[1], QString(60, u'長'));
    EXPECT_EQ(plan.cuts, QStringList{QStringLiteral("項目 2 は 60 文字を超えるため、後を切り捨てます.")});
}

// Ten items of names hold ten times the names a line takes, at most four a line: those fill the last item exactly,
// and the first one more is left out and said so.
TEST_F(DiskRead, layout_takesTenLinesOfNamesExactly_andSaysSoOfOneMore)
{
    // Ten items of four names hold 40, so the forty-first is the first left out. The last case
    // asks for five a line and gets four, with the same result as the case before it.
    const struct {
        int names;
        int perLine;
        const char* lastItem;
        const char* cut; // empty for none
    } cases[] = {
        {9, 1, "", ""},
        {10, 1, "N10", ""},
        {11, 1, "N10", "名前 11 個のうち、後の 1 個 (N11 から) は項目に入りきらないため載せません."},
        {39, 4, "N37  N38  N39", ""},
        {40, 4, "N37  N38  N39  N40", ""},
        {41, 4, "N37  N38  N39  N40", "名前 41 個のうち、後の 1 個 (N41 から) は項目に入りきらないため載せません."},
        {41, 5, "N37  N38  N39  N40", "名前 41 個のうち、後の 1 個 (N41 から) は項目に入りきらないため載せません."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.names << " names, " << c.perLine << " a line");
        DiskContents disk;
        for (int i = 1; i <= c.names; ++i)
            disk.top.push_back({QStringLiteral("N%1").arg(i, 2, 10, QChar(u'0')), false, {}});
        const DiskLabelPlan plan = PlanDiskLabel(disk, {DiskLabelLayout::NamesOnly, c.perLine});
        // The last item shows how far the names reached: blank for nine names, one name for ten, a
        // line of three for 39.
        EXPECT_EQ(plan.texts[9], QString::fromUtf8(c.lastItem));
        // An empty text means that no message at all is expected, not a list with an empty entry.
        EXPECT_EQ(plan.cuts, *c.cut ? QStringList{QString::fromUtf8(c.cut)} : QStringList{});
    }
}

TEST_F(DiskRead, layout_refusesCharactersALabelFileCannotCarry_namingThemAsTheCsvImportDoes)
{
    // Two names hold characters the label file cannot store. The third holds U+FFFD, the mark of
    // bytes that could not be decoded, and gets a message of its own.
    const struct {
        QString name;
        QString refusal;
    } cases[] = {
        {QStringLiteral("a,b.txt"), QStringLiteral("項目 2 に、ラベルファイルに保存できない文字「,」があります.")},
        {QStringLiteral("\U0001F600.txt"),
         QStringLiteral("項目 2 に、ラベルファイルに保存できない文字「\U0001F600」があります.")},
        {QStringLiteral("A\uFFFD.TXT"), QStringLiteral("項目 2 に、CP932 として読めない文字があります.")},
    };
    for (const auto& c : cases) {
        DiskContents disk;
        disk.volumeLabel = QStringLiteral("LABEL");
        disk.top.push_back({c.name, false, {}});
        // The volume label takes item 1 and the name item 2, which is the item the refusals speak
        // of.
        const DiskLabelPlan plan = PlanDiskLabel(disk, {DiskLabelLayout::LabelNames, 3});
        EXPECT_EQ(plan.refusals, QStringList{c.refusal});
        LabelTexts label;
        label.setItem(0, u"前");
        // A refused plan must report no change and leave the text as it was; the next line trims
        // because items are padded with blanks.
        EXPECT_FALSE(ApplyDiskLabel(plan, label));
        EXPECT_EQ(label.ItemText[0].trimmed(), QStringLiteral("前"));
    }
}

TEST_F(DiskRead, apply_writesOnlyTheLayoutsItemsAndReportsNoChangeForTheSameTexts)
{
    DiskContents disk;
    disk.volumeLabel = QStringLiteral("VOL");
    LabelTexts label;
    for (int item = 0; item < kItemsPerLabel; ++item)
        label.setItem(item, QStringLiteral("old %1").arg(item + 1));
    // This layout covers items 1 to 3 and leaves the other seven to the user.
    const DiskLabelPlan plan = PlanDiskLabel(disk, {DiskLabelLayout::LabelDateSize, 3});
    EXPECT_TRUE(ApplyDiskLabel(plan, label));
    EXPECT_EQ(label.ItemText[0], QStringLiteral("VOL").leftJustified(kItemTextLength));
    // The disk has no date, so the old text is overwritten with blanks, not kept.
    EXPECT_EQ(label.ItemText[1], QString(kItemTextLength, u' '));
    // The first item outside the layout still has its old text.
    EXPECT_EQ(label.ItemText[3], QStringLiteral("old 4").leftJustified(kItemTextLength));
    // The same plan a second time finds its texts already in place, and false tells the caller
    // that nothing changed.
    EXPECT_FALSE(ApplyDiskLabel(plan, label));
}

TEST_F(DiskRead, badImages_areRefusedWithTheirOwnMessage)
{
    // One sound image is the source of the damaged copies. Each copy has a single field of its
    // boot sector overwritten, so the message can only come from that field.
    const QString floppy = images.japaneseFloppy();
    QFile::copy(floppy, path(QStringLiteral("cluster.img")));
    // Offset 13 holds the sectors per cluster, one byte.
    DiskImages::poke(path(QStringLiteral("cluster.img")), 13, QByteArray(1, '\0'));
    QFile::copy(floppy, path(QStringLiteral("sector.img")));
    // Offset 11 holds the bytes per sector, two bytes wide, so both are cleared.
    DiskImages::poke(path(QStringLiteral("sector.img")), 11, QByteArray(2, '\0'));
    // Damage that mtools itself reads past as an empty disk.
    QFile::copy(floppy, path(QStringLiteral("fats.img")));
    // Offset 16 holds the number of FATs, which now reads as 255.
    DiskImages::poke(path(QStringLiteral("fats.img")), 16, QByteArray(1, '\xFF'));
    QFile::copy(floppy, path(QStringLiteral("reserved.img")));
    // Offset 14 holds the count of reserved sectors, two bytes; the boot sector itself is one of
    // them, so zero cannot be right.
    DiskImages::poke(path(QStringLiteral("reserved.img")), 14, QByteArray(2, '\0'));
    QFile original(floppy);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // The boot sector is whole and states the full size, so the message can set the 5000 bytes
    // against the expected 1474560.
    images.file(QStringLiteral("short.img"), original.read(5000));
    images.file(QStringLiteral("notes.img"), "This is a text file, not a disk.\n");
    // Has the exact size of a 1.44 MB disk but nothing on it: the size alone must not pass for a
    // file system.
    images.file(QStringLiteral("blank.ima"), QByteArray(1474560, '\0'));
    // A partition table that looks valid but leads to empty sectors. The refusal must come from
    // what the partition holds, not from the table.
    QByteArray partitioned(1024 * 1024, '\0');
    partitioned[0] = '\xFA';       // boot code, no jump
    partitioned[446 + 4] = '\x01'; // a FAT12 partition from sector 1 on, of 100 sectors, that holds nothing
    partitioned[446 + 8] = '\x01';
    partitioned[446 + 12] = '\x64';
    // The two bytes at the end of the sector mark it as holding a partition table; without them
    // the entry above would not count as one.
    partitioned[510] = '\x55';
    partitioned[511] = '\xAA';
    images.file(QStringLiteral("disk.img"), partitioned);
    // One byte over the limit, so the size check is what refuses it.
    QFile huge(path(QStringLiteral("huge.vfd")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(kMaxDiskImageBytes + 1)); // sparse: no disk space
    huge.close();

    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"cluster.img", "cluster.img のブートセクタが壊れています (クラスタのセクタ数 0)."},
        {"sector.img", "sector.img のブートセクタが壊れています (セクタのバイト数 0)."},
        {"fats.img", "fats.img のブートセクタが壊れています (FAT の数 255)."},
        {"reserved.img", "reserved.img のブートセクタが壊れています (予約セクタ数 0)."},
        {"short.img", "short.img を読み込めませんでした: イメージがボリュームの途中で切れています "
                      "(1474560 バイトのうち 5000 バイトしかありません)"},
        {"notes.img", "notes.img は FAT のディスクイメージではありません."},
        {"blank.ima", "blank.ima は FAT のディスクイメージではありません."},
        {"disk.img", "disk.img は FAT のディスクイメージではありません."},
        {"huge.vfd", "huge.vfd は 3 GB を超えるため、フロッピーディスクや MO のイメージではありません."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const DiskReadResult read = ReadDiskImage(path(QLatin1String(c.file)));
        EXPECT_EQ(read.error, QString::fromUtf8(c.message));
    }
    // An empty path gets a message of its own, with no file name to put in front.
    EXPECT_EQ(ReadDiskImage(QString()).error, QStringLiteral("イメージファイルが選ばれていません."));
    // Only the start is compared, because the reason after it is not fixed here.
    const DiskReadResult gone = ReadDiskImage(path(QStringLiteral("gone.img")));
    EXPECT_TRUE(gone.error.startsWith(QStringLiteral("gone.img を読み込めませんでした: "))) << gone.error.toStdString();
}

TEST_F(DiskRead, missingTools_areNamed)
{
    QDir().mkpath(path(QStringLiteral("empty")));
    // SetUp has found the tools on this machine, so the error shows that a given folder replaces
    // the usual places and is not merely searched first.
    const DiskReadResult read = ReadDiskImage(images.japanese2hd(), {{path(QStringLiteral("empty"))}, 15000, 4096, {}});
    EXPECT_EQ(
        read.error,
        QStringLiteral("ディスクイメージを読むプログラム mlabel が見つかりません. mtools をインストールしてください "
                       "(Debian では apt-get install mtools)."));
}

TEST_F(DiskRead, missingToolsOnThePath_areNamed)
{
    // Made before PATH changes, since making an image runs tools as well.
    const QString image = images.japanese2hd();
    const QByteArray before = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(path(QStringLiteral("nothing-here"))));
    const DiskReadResult read = ReadDiskImage(image);
    // Put back before the check, so that neither a failure here nor a later test is left without
    // its programs.
    qputenv("PATH", before);
    EXPECT_TRUE(read.error.startsWith(QStringLiteral("ディスクイメージを読むプログラム mlabel が見つかりません.")))
        << read.error.toStdString();
}

// A tool that never ends is killed at the time limit with everything it started; one that floods its output is
// killed at the output limit; one asked to stop ends at once.
TEST_F(DiskRead, toolsThatHangOrFlood_areKilledWithTheirChildrenAndReported)
{
    const QString image = images.japanese2hd();
    const QString pidFile = path(QStringLiteral("pid"));
    // The script starts a child in the background, writes down its process number and waits.
    // Killing the script alone would leave the sleep running for a minute.
    const QByteArray hang = "sleep 60 &\necho $! > '" + QFile::encodeName(pidFile) + "'\nwait\n";
    // Reads the child's number from the file and waits up to two seconds, 100 looks of 20
    // milliseconds, for it to vanish. Signal 0 sends nothing; it only asks whether the process
    // exists.
    const auto childGone = [&] {
        QFile pid(pidFile);
        EXPECT_TRUE(pid.open(QIODevice::ReadOnly));
        const pid_t child = pid.readAll().trimmed().toInt();
        // A number of 0 would make kill address this test's own process group, so the return below
        // checks for it as well.
        EXPECT_GT(child, 0);
        // The child may linger a moment as a zombie of the init process before it is reaped.
        for (int wait = 0; wait < 100 && ::kill(child, 0) == 0; ++wait)
            ::usleep(20000);
        return child > 0 && ::kill(child, 0) != 0;
    };
    QElapsedTimer clock;
    clock.start();
    const DiskReadResult read = ReadDiskImage(image, {fakeTools(hang), 700, 256 * 1024, {}});
    // Far above the limit of 700 milliseconds to allow for a slow machine, yet far below the 60
    // seconds the script would take.
    EXPECT_LT(clock.elapsed(), 10000);
    // The limit of 700 milliseconds is given in seconds with one decimal.
    EXPECT_EQ(read.error, QStringLiteral("ディスクイメージの読み込みが 0.7 秒で終わらないため、中止しました."));
    EXPECT_TRUE(childGone()) << "the tool's child still runs";

    // Otherwise childGone could read the number of the first run's child, which is gone already,
    // and pass for the wrong process.
    QFile::remove(pidFile);
    // The stop request below reads this clock, so it has to start again right before the read.
    clock.restart();
    const DiskReadResult stopped =
        ReadDiskImage(image, {fakeTools(hang), 60000, 256 * 1024, [&] { return clock.elapsed() > 300; }});
    // The time limit of this read is a minute, so ending within ten seconds can only be due to the
    // stop request.
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(stopped.error, QStringLiteral("ディスクの読み込みを中止しました."));
    EXPECT_TRUE(childGone()) << "the tool's child still runs";

    // The exec puts yes in the place of the shell. Each line looks like a proper answer from
    // mlabel, so it is the amount of output and not its form that ends the read.
    const DiskToolOptions flooding{
        fakeTools("exec yes 'Volume label is AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA'\n"), 10000, 64 * 1024, {}};
    EXPECT_EQ(ReadDiskImage(image, flooding).error,
              QStringLiteral("ディスクイメージの読み込みで出力が多すぎるため、中止しました."));
}

// A file name that mtools would take apart ("@@" and an offset) still names the image itself.
TEST_F(DiskRead, fileNameWithAnOffsetMark_isReadAsItStands)
{
    const QString other = images.japaneseFloppy();
    const QString image = images.japanese2hd();
    // The name "disk" is what would be left of the other name if it were split at the mark. A
    // different image waits there, so a wrong split would show up as its label.
    ASSERT_TRUE(QFile::rename(other, path(QStringLiteral("disk"))));
    ASSERT_TRUE(QFile::rename(image, path(QStringLiteral("disk@@0.img"))));
    const DiskReadResult read = ReadDiskImage(path(QStringLiteral("disk@@0.img")));
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(read.contents.volumeLabel, QStringLiteral("PC98DISK"));
}

// A stop asked for after the tool has ended still ends the read, which goes on through the whole image (the scan
// for unreadable sectors, the checksums) and looks at the request as it goes.
TEST_F(DiskRead, stopAfterTheTool_stillEndsTheRead)
{
    const QString image = path(QStringLiteral("large.img"));
    // The size is given in blocks of 1024 bytes, which makes an image of 64 MB, large enough for
    // the work after the tool to take several looks at the request.
    images.run(QStringLiteral("/usr/sbin/mkfs.fat"),
               {QStringLiteral("-C"), QStringLiteral("-F"), QStringLiteral("16"), image, QStringLiteral("65536")});
    // Counts how often the read asks. The first three looks answer no and the fourth asks for the
    // stop.
    int looks = 0;
    const DiskReadResult read = ReadDiskImage(image, {{}, 15000, 4096, [&] { return ++looks > 3; }});
    EXPECT_EQ(read.error, QStringLiteral("ディスクの読み込みを中止しました."));
    // The read must end soon after the fourth look and not merely report the stop once it is
    // through.
    EXPECT_LT(looks, 10);
}

// Nothing of this process's environment reaches a tool: only what the read sets for it.
TEST_F(DiskRead, tools_seeOnlyTheVariablesTheReadSets)
{
    const QString envFile = path(QStringLiteral("env"));
    qputenv("KESTRO_TEST_LEAK", "1");
    // The fake tool saves its environment and then prints a label line, so that the read itself
    // succeeds.
    const DiskReadResult read = ReadDiskImage(
        images.japanese2hd(),
        {fakeTools("env > '" + QFile::encodeName(envFile) + "'\necho 'Volume label is FAKE'\n"), 15000, 4096, {}});
    // Removed before the assertions, so the variable does not outlive a failure.
    qunsetenv("KESTRO_TEST_LEAK");
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    QFile env(envFile);
    ASSERT_TRUE(env.open(QIODevice::ReadOnly));
    QStringList names;
    for (const QByteArray& line : env.readAll().split('\n'))
        if (!line.isEmpty())
            names << QString::fromUtf8(line.left(line.indexOf('=')));
    // The order in which the variables are printed is not fixed, so both lists are compared
    // sorted.
    names.sort();
    // An exact list: a variable that leaks in fails the test just as one that is no longer set.
    EXPECT_EQ(names,
              (QStringList{"DEFAULT_CODEPAGE", "HOME", "LC_ALL", "MTOOLSRC", "MTOOLS_DATE_STRING", "MTOOLS_DOTTED_DIR",
                           "MTOOLS_FAT_COMPATIBILITY", "MTOOLS_LOWER_CASE", "MTOOLS_NO_VFAT", "MTOOLS_SKIP_CHECK",
                           "MTOOLS_TWENTY_FOUR_HOUR_CLOCK", "PATH", "PWD"}));
}

// A long name holding a newline and a whole listing line after it, and names with ESC and BEL, are left out and
// named; none adds an entry or a date.
TEST_F(DiskRead, namesWithControlCharacters_areLeftOutAndNamed_neverAnotherEntry)
{
    const QString image = images.japanese2hd();
    const QDateTime when = DiskImages::utc(2001, 2, 3, 4, 5);
    // The letters Q and W hold the places of a newline and a colon, which are put in afterwards,
    // directly in the image. After the newline the rest of the name reads like a listing line with
    // a date in 2099.
    images.copy(image, QStringLiteral("forged"), 5, when,
                QStringLiteral("::/aQEVIL     TXT         5 2099-12-31 23W59  evil.txt"));
    // The R holds the place of the ESC character.
    images.copy(image, QStringLiteral("escape"), 5, when, QStringLiteral("::/bRc.txt"));
    images.copy(image, QStringLiteral("bell"), 5, when, QStringLiteral("::/BELL.TXT"));
    // This name is stored as a plain 8.3 entry, so the bell character can be set there. The
    // replacement has the same eleven bytes.
    DiskImages::patch(image, "BELL    TXT", "BE\x07L    TXT");
    QFile file(image);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // Long names are stored in two bytes per character, so each letter is matched with the zero
    // byte after it. Each pair is replaced by another pair, which leaves all offsets in the image
    // as they are. The explicit length is needed because the zero would otherwise end the literal.
    bytes.replace(QByteArray("Q\0", 2), QByteArray("\n\0", 2))
        .replace(QByteArray("W\0", 2), QByteArray(":\0", 2))
        .replace(QByteArray("R\0", 2), QByteArray("\x1B\0", 2));
    // Reading moved the position to the end; without this the changed bytes would be appended.
    file.seek(0);
    file.write(bytes);
    // Closed so that the changed bytes are in the file before the tools read it.
    file.close();

    const DiskReadResult read = ReadDiskImage(image);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    QStringList names;
    for (const DiskEntry& entry : read.contents.top)
        names << entry.name;
    EXPECT_EQ(names, QStringList{QStringLiteral("NOTE.TXT")});
    // Neither the forged 2099 nor the 2001 of the three files that were left out may count as the
    // newest date.
    EXPECT_EQ(read.contents.newest, QDateTime(QDate(1995, 4, 1), QTime(12, 0)));
    // The characters appear as their visible symbols, so the note itself puts no control character
    // on the screen.
    EXPECT_EQ(read.contents.notes,
              (QStringList{
                  QStringLiteral(
                      "名前「a␊EVIL     TXT         5 2099-12-31 23:59  evil.txt」には制御文字があるため、載せません."),
                  QStringLiteral("名前「b␛c.txt」には制御文字があるため、載せません."),
                  QStringLiteral("名前「BE␇L.TXT」には制御文字があるため、載せません.")}));
    const DiskLabelPlan plan = PlanDiskLabel(read.contents, {DiskLabelLayout::NamesOnly, 1});
    EXPECT_EQ(plan.texts[0], QStringLiteral("NOTE.TXT"));
    // The plan passes the notes on, so the user learns of the names left out together with
    // anything that was cut.
    EXPECT_EQ(plan.cuts, read.contents.notes);
}

TEST_F(DiskRead, volumeList_leavesMemoryFileSystemsOutAndOffersSmallVolumesFirst)
{
    const QString root = path(QStringLiteral("memory"));
    QDir().mkpath(root);
    const test::SmallDisk memory(root);
    if (!memory.mounted())
        GTEST_SKIP() << "mounting a tmpfs failed: " << memory.error().toStdString();
    const std::vector<MountedVolume> volumes = ListMountedVolumes();
    // Comparing each volume with the one before it is enough to show the order of the whole list.
    for (std::size_t i = 0; i < volumes.size(); ++i) {
        EXPECT_NE(volumes[i].rootPath, root);
        if (i == 0)
            continue;
        const bool earlierSmall = volumes[i - 1].bytesTotal <= kMaxDiskImageBytes;
        const bool small = volumes[i].bytesTotal <= kMaxDiskImageBytes;
        // Fails only when a large volume stands directly before a small one.
        EXPECT_TRUE(earlierSmall || !small) << "a large volume before a small one";
        // Within the small ones and within the large ones the sizes must rise; across the border
        // between the two groups this is not asked.
        if (earlierSmall == small) {
            EXPECT_LE(volumes[i - 1].bytesTotal, volumes[i].bytesTotal);
        }
    }
}

// The mounted path on a file system every kernel has: the names, the first folders, the newest
// file's date and the mount's sizes; once unmounted, the same path is a volume that is gone, not an empty disk.
TEST_F(DiskRead, mountedMemoryVolume_isReadThroughTheSystem_andReportedGoneOnceUnmounted)
{
    const QString root = path(QStringLiteral("volume"));
    QDir().mkpath(root);
    // Held by a pointer so that the test can end the mount midway.
    auto memory = std::make_unique<test::SmallDisk>(root, "size=1m");
    if (!memory->mounted())
        GTEST_SKIP() << "mounting a tmpfs failed: " << memory->error().toStdString();
    // An ASSERT in here leaves only the lambda, not the test. The time is set last, as writing to
    // the file would change it again.
    const auto write = [&](const QString& name, const QDateTime& when) {
        QFile file(QDir(root).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        ASSERT_TRUE(file.flush()); // a later flush would make the time now
        ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    };
    write(QStringLiteral("日本語.txt"), QDateTime(QDate(2020, 1, 2), QTime(3, 4)));
    // The folder must exist before the next call writes into it.
    QDir(root).mkdir(QStringLiteral("DATA"));
    write(QStringLiteral("DATA/新しい.txt"), QDateTime(QDate(2021, 5, 6), QTime(7, 8)));

    const DiskReadResult read = ReadMountedVolume(root);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(read.contents.fileSystem, QStringLiteral("tmpfs"));
    EXPECT_EQ(read.contents.totalBytes, 1024 * 1024);
    EXPECT_GT(read.contents.usedBytes, 0);
    QStringList names;
    for (const DiskEntry& entry : read.contents.top)
        names << entry.name + (entry.folder ? QStringLiteral("\\") : QString());
    // The system lists the entries in an order of its own, so they are sorted before they are
    // compared.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("DATA\\"), QStringLiteral("日本語.txt")}));
    ASSERT_EQ(read.contents.folders.size(), 1u);
    ASSERT_EQ(read.contents.folders[0].entries.size(), 1u);
    EXPECT_EQ(read.contents.folders[0].entries[0].name, QStringLiteral("新しい.txt"));
    // The newest date belongs to the file inside the folder, so the files of folders count too.
    EXPECT_EQ(read.contents.newest, QDateTime(QDate(2021, 5, 6), QTime(7, 8)));

    // The folder the volume was mounted on is still there and is empty, which must not be taken
    // for a disk without files.
    memory.reset();
    EXPECT_EQ(ReadMountedVolume(root).error,
              QStringLiteral("%1 のボリュームが見つかりません. 取り出されたか、マウントが外れました.").arg(root));
}

// Loop-mounting needs root and a loop device; without them the test says why it is skipped.
TEST_F(DiskRead, mountedVolume_isListedAndRead_andReportedGoneOnceUnmounted)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a disk image needs root";
    const QString image = images.japaneseFloppy();
    const QString root = path(QStringLiteral("mnt"));
    QDir().mkpath(root);
    QProcess mount;
    // Mounted read-only. The code page makes the system decode the short names as CP932, and the
    // character set hands them out as UTF-8.
    mount.start(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("loop,ro,codepage=932,iocharset=utf8"),
                                          QStringLiteral("-t"), QStringLiteral("vfat"), image, root});
    if (!mount.waitForFinished(30000) || mount.exitCode() != 0)
        GTEST_SKIP() << "the image could not be loop-mounted: " << mount.readAllStandardError().trimmed().toStdString();
    // Ends the mount on every way out of the test, including a failed assertion, so that the
    // temporary folder can be removed afterwards. The flag keeps a call to now and the destructor
    // from unmounting twice.
    struct Unmount {
        QString root;
        bool mounted = true;
        void now()
        {
            if (mounted)
                ::umount2(QFile::encodeName(root).constData(), MNT_DETACH);
            mounted = false;
        }
        ~Unmount() { now(); }
    } unmount{root};

    bool listed = false;
    for (const MountedVolume& volume : ListMountedVolumes())
        listed = listed || (volume.rootPath == root && volume.fileSystem == QStringLiteral("vfat"));
    // Other volumes of the machine may be in the list, so only the presence of this one is
    // checked.
    EXPECT_TRUE(listed);
    const DiskReadResult read = ReadMountedVolume(root);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    // Total and use are the same figures that reading the image file directly gives.
    EXPECT_EQ(read.contents.totalBytes, 1457664);
    EXPECT_EQ(read.contents.usedBytes, 11 * 512);
    QStringList names;
    for (const DiskEntry& entry : read.contents.top)
        names << entry.name;
    // Compared without sorting: the names come in the order they have on the disk, as they do from
    // the image.
    EXPECT_EQ(names, (QStringList{QStringLiteral("日本語.TXT"), QStringLiteral("ﾃｽﾄ.DOC"), QStringLiteral("README.TXT"),
                                  QStringLiteral("DATA")}));
    ASSERT_EQ(read.contents.folders.size(), 1u);
    EXPECT_EQ(read.contents.folders[0].entries.size(), 2u);

    unmount.now();
    EXPECT_EQ(ReadMountedVolume(root).error,
              QStringLiteral("%1 のボリュームが見つかりません. 取り出されたか、マウントが外れました.").arg(root));
}

// ---- Containers, partitions and what an image keeps beside its files ----

class DiskContainers : public DiskRead {
protected:
    // The 1.25 MB disk with a CP932 label (資料PC98) and name (日本.TXT), and the 1.44 MB one.
    QString raw125()
    {
        const QString image = images.japanese2hd();
        // A label field is eleven bytes long, and the replacement fills it exactly with four CP932
        // bytes, four letters and three blanks.
        DiskImages::patch(image, "PC98DISK   ",
                          "\x8E\x91\x97\xBF"
                          "PC98   ");
        // The same for the name: two characters in four bytes, four blanks and the extension.
        DiskImages::patch(image, "NOTE    TXT", "\x93\xFA\x96\x7B    TXT");
        return image;
    }

    static QStringList label(const DiskReadResult& read)
    {
        // Puts the volume label, the date, the sizes and the names into one list, so that
        // comparing two reads covers all of them at once.
        return texts(PlanDiskLabel(read.contents, {DiskLabelLayout::LabelDateNames, 3}));
    }

    // Where the first cluster of the 2000-byte file of raw125 starts, in 1024-byte sectors.
    static qsizetype noteSector(const QByteArray& raw) { return raw.indexOf(QByteArray(1024, 'x')) / 1024; }
};

TEST_F(DiskContainers, everyContainerOfBothDisks_givesExactlyTheLabelOfTheRawImage)
{
    const QString small = raw125();
    const QString large = images.japaneseFloppy();
    const struct {
        QString raw;
        DiskImages::Geometry geometry;
        const char* volume;
    } disks[] = {{small, DiskImages::k2hd125, "資料PC98"}, {large, DiskImages::k2hd144, "資料1998"}};
    for (const auto& disk : disks) {
        const QByteArray raw = DiskImages::bytesOf(disk.raw);
        const DiskReadResult plain = ReadDiskImage(disk.raw);
        ASSERT_TRUE(plain.ok()) << plain.error.toStdString();
        const QStringList expected = label(plain);
        // Checks the raw image first; otherwise a wrong label could be the standard for all
        // containers that follow.
        ASSERT_EQ(expected[0], QString::fromUtf8(disk.volume));
        const bool is125 = disk.geometry.sectorBytes == 1024;
        // Overwrites the first 62 bytes, and with them the fields that describe the disk's layout,
        // so the reader has to know the layout by other means.
        QByteArray x68000 = raw;
        x68000.replace(0, 62, QByteArray("\x60\x3C", 2) + QByteArray(60, '\0'));
        struct Case {
            const char* file;
            QByteArray bytes;
            const char* format;
        };
        // Each container is built from the same raw bytes, so each difference in the label comes
        // from reading the container. The file called shuffled.d77 sets one more flag of the
        // builder and must still be recognized as D88 and give the same label.
        std::vector<Case> cases{
            {"disk.d88", DiskImages::d88(raw, disk.geometry, "DISK"), "D88"},
            {"shuffled.d77", DiskImages::d88(raw, disk.geometry, "DISK", true), "D88"},
            {"disk.fdi", DiskImages::fdi(raw, disk.geometry), "FDI"},
            {"r0.nfd", DiskImages::nfdR0(raw, disk.geometry), "NFD r0"},
            {"r1.nfd", DiskImages::nfdR1(raw, disk.geometry), "NFD r1"},
            {"disk.dim", DiskImages::dim(raw, disk.geometry), "DIM"},
        };
        // These forms are built for the 1.25 MB disk only. The DIM file with the overwritten start
        // combines the container with a disk that does not describe itself.
        if (is125) {
            cases.push_back({"disk.dip", DiskImages::dip(raw), "DIP"});
            cases.push_back({"x68000.xdf", x68000, "X68000"});
            cases.push_back({"x68000.dim", DiskImages::dim(x68000, disk.geometry), "DIM"});
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(disk.volume) + " " + c.file);
            const DiskReadResult read = ReadDiskImage(images.file(QLatin1String(c.file), c.bytes));
            ASSERT_TRUE(read.ok()) << read.error.toStdString();
            EXPECT_EQ(read.contents.format, QLatin1String(c.format));
            EXPECT_EQ(label(read), expected);
            // A container that was read correctly must not report failed sectors, which a misread
            // status field would cause.
            EXPECT_EQ(read.contents.badSectors, 0);
        }
    }
}

TEST_F(DiskContainers, d88_givesItsDiskNameProtectionAndMedia_andOfTwoDisksTheOneChosen)
{
    const QString small = raw125();
    // The name is given as CP932 bytes, and the last argument sets the write protection that is
    // checked below.
    const QByteArray first = DiskImages::d88(DiskImages::bytesOf(images.japaneseFloppy()), DiskImages::k2hd144,
                                             "\xC3\xBD\xC4 1", false, true); // ﾃｽﾄ 1
    const QByteArray second = DiskImages::d88(DiskImages::bytesOf(small), DiskImages::k2hd125, "SECOND");
    // Two D88 disks are simply joined one after the other, which makes a file of two disks.
    const QString both = images.file(QStringLiteral("both.d88"), first + second);

    // With no disk chosen the first is read, but the names of both are listed so that the user can
    // choose.
    const DiskReadResult one = ReadDiskImage(both);
    ASSERT_TRUE(one.ok()) << one.error.toStdString();
    EXPECT_EQ(one.contents.volumes, (QStringList{QStringLiteral("ﾃｽﾄ 1"), QStringLiteral("SECOND")}));
    EXPECT_EQ(one.contents.volume, 0);
    EXPECT_EQ(one.contents.volumeLabel, QStringLiteral("資料1998"));
    EXPECT_EQ(one.contents.diskName, QStringLiteral("ﾃｽﾄ 1"));
    EXPECT_EQ(one.contents.writeProtected, std::optional<bool>(true));
    EXPECT_EQ(one.contents.media, QStringLiteral("2HD"));

    // The choice counts from 0, so 1 is the second disk.
    const DiskReadResult two = ReadDiskImage(both, {}, 1);
    ASSERT_TRUE(two.ok()) << two.error.toStdString();
    EXPECT_EQ(two.contents.volume, 1);
    EXPECT_EQ(label(two), label(ReadDiskImage(small)));
    // The second disk states that it is not protected, which is a known false and not an absent
    // value.
    EXPECT_EQ(two.contents.writeProtected, std::optional<bool>(false));
    // Choice 2 is the third disk, so the message, which counts from 1, speaks of disk 3 of 2.
    EXPECT_EQ(ReadDiskImage(both, {}, 2).error,
              QStringLiteral("both.d88 は D88 のイメージとして読めません: ディスク 3 はありません "
                             "(このファイルのディスクは 2 枚)."));
}

TEST_F(DiskContainers, partitionedImage_readsItsFatPartition_letsTheUserChooseOfTwo_andRefusesOneWithout)
{
    // Makes a FAT16 volume that holds one file named after its label, and returns its bytes. A
    // mix-up of two partitions would therefore show in the label and in the file name.
    const auto volume = [&](const QString& name, const QString& label) {
        const QString file = images.path(name);
        images.run(QStringLiteral("/usr/sbin/mkfs.fat"),
                   {QStringLiteral("-C"), QStringLiteral("-F"), QStringLiteral("16"), QStringLiteral("-n"), label, file,
                    QStringLiteral("20480")});
        images.copy(file, name + QStringLiteral(".txt"), 100, DiskImages::utc(2003, 4, 5, 6, 7),
                    QStringLiteral("::/") + label + QStringLiteral(".TXT"));
        return DiskImages::bytesOf(file);
    };
    const QByteArray first = volume(QStringLiteral("first"), QStringLiteral("FIRST"));
    const QByteArray second = volume(QStringLiteral("second"), QStringLiteral("SECOND"));

    // The partition starts at sector 63, so the reader has to follow the table to find the boot
    // sector.
    const DiskReadResult one = ReadDiskImage(images.file(QStringLiteral("mo.img"), DiskImages::mbr(first, 63)));
    ASSERT_TRUE(one.ok()) << one.error.toStdString();
    EXPECT_EQ(one.contents.fileSystem, QStringLiteral("FAT16"));
    EXPECT_EQ(one.contents.volumeLabel, QStringLiteral("FIRST"));
    ASSERT_EQ(one.contents.top.size(), 1u);
    EXPECT_EQ(one.contents.top[0].name, QStringLiteral("FIRST.TXT"));
    // With one usable partition there is nothing to choose, so no list is offered.
    EXPECT_TRUE(one.contents.volumes.isEmpty());

    const QString two = images.file(QStringLiteral("two.img"), DiskImages::mbr(first, 63, second));
    const DiskReadResult chosen = ReadDiskImage(two, {}, 1);
    ASSERT_TRUE(chosen.ok()) << chosen.error.toStdString();
    // The 20480 blocks of 1024 bytes are 20971520 bytes, shown as 21.0 MB: this list counts a
    // megabyte as a million bytes, unlike the sizes on the label.
    EXPECT_EQ(chosen.contents.volumes, (QStringList{QStringLiteral("区画 1 (21.0 MB, 種類 0x06)"),
                                                    QStringLiteral("区画 2 (21.0 MB, 種類 0x06)")}));
    EXPECT_EQ(chosen.contents.volumeLabel, QStringLiteral("SECOND"));

    QByteArray linux = DiskImages::mbr(first, 63);
    // The type byte of the first table entry. The partition still holds its FAT volume, so the
    // refusal shows that the type decides and the contents are not tried.
    linux[446 + 4] = '\x83';
    EXPECT_EQ(ReadDiskImage(images.file(QStringLiteral("linux.img"), linux)).error,
              QStringLiteral("linux.img には FAT の区画がありません (区画の種類: 0x83)."));
}

TEST_F(DiskContainers, damagedContainersAndFluxImages_areRefusedNamingTheFieldOrTheConversion)
{
    const QByteArray raw = DiskImages::bytesOf(raw125());
    const QByteArray d88 = DiskImages::d88(raw, DiskImages::k2hd125, "DISK");
    QByteArray sizeCode = d88;
    // The track table ends at 0x2B0, which is 688, and the first sector's header follows. Its
    // fourth byte is the size code that the message reports.
    sizeCode[0x2B0 + 3] = '\x08';
    QByteArray fdi = DiskImages::fdi(raw, DiskImages::k2hd125);
    // The header size of an FDI file stands at offset 8; this value lies far beyond the file's
    // end.
    DiskImages::putLittle(fdi, 8, 99999999, 4);
    QByteArray nfd = DiskImages::nfdR1(raw, DiskImages::k2hd125);
    // One more than the file holds, the smallest header size that is too large.
    DiskImages::putLittle(nfd, 0x110, quint32(nfd.size() + 1), 4);
    // The first case keeps 512 of the 688 bytes of the track table. The all-zero disk is a sound
    // container with no FAT inside, and its message says so. The last two hold recordings and not
    // sectors, and their message names the conversion needed.
    const struct {
        const char* file;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"table.d88", d88.first(0x200),
         "table.d88 は D88 のイメージとして読めません: トラック表が途中で切れています (688 バイトのうち 512 バイト)."},
        {"size.d88", sizeCode, "size.d88 は D88 のイメージとして読めません: セクタの大きさ N = 8 (C 0, H 0, R 1)."},
        {"header.fdi", fdi,
         QStringLiteral("header.fdi は FDI のイメージとして読めません: 見出しの大きさ 99999999 がファイルの大きさ %1 "
                        "を超えています.")
             .arg(fdi.size())},
        {"header.nfd", nfd,
         QStringLiteral("header.nfd は NFD r1 のイメージとして読めません: 見出しの大きさ %1 がファイルの大きさ %2 "
                        "を超えています.")
             .arg(nfd.size() + 1)
             .arg(nfd.size())},
        {"basic.d88", DiskImages::d88(QByteArray(raw.size(), '\0'), DiskImages::k2hd125, "BASIC"),
         "basic.d88 は D88 のイメージですが、中のディスク (2HD) は FAT ではありません (N88-BASIC などのディスクは"
         "読み込めません)."},
        {"disk.scp", QByteArray("SCP\x19\x00\x4F\x00", 8) + QByteArray(1000, '\0'),
         "disk.scp は SCP のイメージで、セクタではなく磁気の記録のままです. ラベルにするには、先にセクタのイメージに"
         "変換してください (例: gw convert disk.scp disk.img)."},
        {"disk.hfe", QByteArray("HXCPICFE") + QByteArray(1000, '\0'),
         "disk.hfe は HFE のイメージで、セクタではなく磁気の記録のままです. ラベルにするには、先にセクタのイメージに"
         "変換してください (例: gw convert disk.hfe disk.img)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(ReadDiskImage(images.file(QLatin1String(c.file), c.bytes)).error, c.message);
    }
}

// Sectors the imaging tool filled with its mark, or that the container marks as failed, are counted and named by
// the file they belong to; the label's image layout carries that line and the CRC32.
TEST_F(DiskContainers, unreadableSectors_areCountedAndMappedToTheirFiles)
{
    const QString image = raw125();
    QByteArray raw = DiskImages::bytesOf(image);
    // The sector in which the file's data begins; the tests damage the disk there.
    const qsizetype note = noteSector(raw);
    // One reserved sector, four of FATs and six of the top folder come first, so file data starts
    // at sector 11. A search that finds nothing gives 0 and is caught here too.
    ASSERT_GT(note, 10);

    QByteArray filled = raw;
    QByteArray filler;
    // The mark has 16 characters, so 64 copies fill the sector exactly.
    while (filler.size() < 1024)
        filler += "-=[BAD SECTOR]=-";
    filled.replace(note * 1024, 1024, filler);
    QByteArray systemArea = raw;
    // The top folder takes sectors 5 to 10, so this damage is counted but has no file to name.
    systemArea.replace(6 * 1024, 1024, filler); // a sector of the top folder's, no file's
    // The first and last cases damage the data itself. The middle two leave the data whole and
    // only set a status in the container, so the reader must look at both.
    const struct {
        const char* file;
        QByteArray bytes;
        int count;
        QStringList files;
    } cases[] = {
        {"filler.img", filled, 1, {QStringLiteral("日本.TXT")}},
        {"status.d88",
         DiskImages::d88(raw, DiskImages::k2hd125, "DISK", false, false, note + 1, 0xB0),
         1,
         {QStringLiteral("日本.TXT")}},
        {"status.nfd", DiskImages::nfdR0(raw, DiskImages::k2hd125, note), 1, {QStringLiteral("日本.TXT")}},
        {"system.img", systemArea, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const DiskReadResult read = ReadDiskImage(images.file(QLatin1String(c.file), c.bytes));
        ASSERT_TRUE(read.ok()) << read.error.toStdString();
        EXPECT_EQ(read.contents.badSectors, c.count);
        EXPECT_EQ(read.contents.badFiles, c.files);
    }

    const DiskReadResult read = ReadDiskImage(
        images.file(QStringLiteral("bad.d88"), DiskImages::d88(filled, DiskImages::k2hd125, "GAME", false, true)));
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    // The second argument is the text put between file names; with one file it does not show.
    EXPECT_EQ(BadSectorsText(read.contents, QStringLiteral(", ")), QStringLiteral("読めないセクタ 1 個: 日本.TXT"));
    const DiskLabelPlan plan = PlanDiskLabel(read.contents, {DiskLabelLayout::LabelDateImage, 3});
    // The third item gathers what the container tells: format, media, disk name, write protection
    // and checksum. The unreadable sectors come next, and the names only after them.
    EXPECT_EQ(texts(plan), (QStringList{"資料PC98", "1995/04/01  2 / 1221 KB",
                                        "D88  2HD  GAME  書込禁止  CRC32 " + read.contents.crc32,
                                        "読めないセクタ 1 個: 日本.TXT", "日本.TXT", "", "", "", "", ""}));
    EXPECT_FALSE(plan.refused());
}

// A CRC32 worked out bit by bit, apart from the program's table.
quint32 BitwiseCrc32(const QByteArray& bytes)
{
    // Starts with all bits set and is inverted at the end, as is usual for this checksum.
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        // A char may be signed; without the cast a byte from 0x80 up would also change the upper
        // 24 bits.
        crc ^= quint8(byte);
        // One round per bit. Subtracting the lowest bit from zero gives a mask of all ones or all
        // zeros, so the constant is applied only when that bit was set.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

TEST_F(DiskContainers, checksums_areThoseOfSha1sumMd5sumAndACrc32_ofTheWholeFile)
{
    // A container is used on purpose: the checksums cover its header too, not just the sectors of
    // the disk inside.
    const QString image = images.file(QStringLiteral("disk.d88"),
                                      DiskImages::d88(DiskImages::bytesOf(raw125()), DiskImages::k2hd125, "DISK"));
    // The programs print the checksum, then blanks and the file name, so the text before the first
    // blank is the result.
    const auto tool = [&](const char* program) {
        QProcess process;
        process.start(QLatin1String(program), {image});
        EXPECT_TRUE(process.waitForFinished(30000));
        return QString::fromLatin1(process.readAllStandardOutput().split(' ').value(0));
    };
    const DiskReadResult read = ReadDiskImage(image);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(read.contents.sha1, tool("sha1sum"));
    EXPECT_EQ(read.contents.md5, tool("md5sum"));
    // Eight hexadecimal digits in lower case, with leading zeros kept.
    EXPECT_EQ(read.contents.crc32,
              QStringLiteral("%1").arg(BitwiseCrc32(DiskImages::bytesOf(image)), 8, 16, QChar(u'0')));
    // If a program gave no output, an empty checksum would match it; the length of forty digits
    // rules that out.
    EXPECT_EQ(read.contents.sha1.size(), 40);
}

} // namespace
} // namespace kestro
