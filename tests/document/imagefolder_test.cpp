// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/imagefolder.h"

#include "support/diskimages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace kestro {
namespace {

// Checks how the names of disk image files are taken apart and how a folder of images becomes rows
// of label text. ParseArchiveName is tried on names alone and ImagesOfFolder on files that hold a
// single letter. ReadImageFolder needs real FAT images, so its tests share a fixture that makes
// them in a temporary folder and skips where the tools for that are missing. A playlist in the
// folder takes over the choice, order and labels of the images, and images that give no row are
// reported beside the table.
TEST(ImageFolder, archiveNames_giveTitleYearPublisherAndDisk)
{
    const struct {
        const char* file;
        ArchiveName name;
    } cases[] = {
        {"Title (1991)(Publisher)(Disk 1 of 3)[a].d88", {"Title", "1991", "Publisher", "Disk 1 of 3"}},
        {"信長の野望 (1988)(光栄)(Disk 2 of 2).d88", {"信長の野望", "1988", "光栄", "Disk 2 of 2"}},
        {"Plain name.img", {"Plain name", "", "", ""}},
        {"Game (199x)(Maker)[cr][!].fdi", {"Game", "199x", "Maker", ""}},
        {"Tools (Side B).dim", {"Tools", "", "", "Side B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const ArchiveName name = ParseArchiveName(QString::fromUtf8(c.file));
        EXPECT_EQ(name.title, c.name.title);
        EXPECT_EQ(name.year, c.name.year);
        EXPECT_EQ(name.publisher, c.name.publisher);
        EXPECT_EQ(name.disk, c.name.disk);
    }
}

TEST(ImageFolder, imagesAreInNaturalOrder_orInThePlaylistsWithItsLabels)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    test::DiskImages files(dir.path());
    // One letter of content is enough here, as the listing goes by the name: notes.txt drops out,
    // while four files that hold no disk stay.
    for (const char* name : {"disk 10.img", "Disk 2.img", "disk 1.img", "notes.txt", "disk 02b.d88"})
        files.file(QLatin1String(name), "x");
    QStringList names;
    for (const FolderImage& image : ImagesOfFolder(dir.path()))
        names << QFileInfo(image.path).fileName();
    // Runs of digits compare as numbers and case does not count, so the order is 1, 2, 02b, 10.
    // Comparing character by character would put disk 10 ahead of Disk 2.
    EXPECT_EQ(names, (QStringList{"disk 1.img", "Disk 2.img", "disk 02b.d88", "disk 10.img"}));

    // Two of the four images are named, disk 10 first. The #EXTM3U line and the blank line give no
    // entry, and the text behind the bar becomes the label.
    files.file(QStringLiteral("game.m3u"), "#EXTM3U\ndisk 10.img|Program\n\ndisk 1.img\n");
    const std::vector<FolderImage> listed = ImagesOfFolder(dir.path());
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(QFileInfo(listed[0].path).fileName(), QStringLiteral("disk 10.img"));
    EXPECT_EQ(listed[0].label, QStringLiteral("Program"));
    EXPECT_EQ(listed[1].label, QString());
}

class ImageFolderReading : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so a machine without the tools
        // reports a skip and not a failure.
        if (const QString missing = test::DiskImages::missingTools(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(dir.isValid());
    }
    QTemporaryDir dir;
    // Built from dir.path(), so dir has to stay declared above it: members are initialised in the
    // order of their declaration.
    test::DiskImages images{dir.path()};
};

// Each image readable gives a row: the title line from its name (or the playlist), then the layout's items; one
// that cannot be read, or lies outside the folder, is listed with the reason and left out.
TEST_F(ImageFolderReading, everyImageGivesARow_andThoseThatCannotBeReadAreListed)
{
    QDir(dir.path()).mkdir(QStringLiteral("set"));
    const QString set = dir.filePath(QStringLiteral("set"));
    QFile::rename(images.japanese2hd(), set + QStringLiteral("/Game (1995)(Maker)(Disk 1 of 2).hdm"));
    QFile::rename(images.japaneseFloppy(), set + QStringLiteral("/Game (1995)(Maker)(Disk 2 of 2).img"));
    images.file(QStringLiteral("set/Game (1995)(Maker)(Disk 3 of 2).img"), "not a disk");
    images.file(QStringLiteral("outside.img"), "x");
    // Four entries for four outcomes: an image with a label, one without, a file that is no disk,
    // and a path that leads out of the folder.
    images.file(QStringLiteral("set/list.m3u"), "Game (1995)(Maker)(Disk 1 of 2).hdm|System\n"
                                                "Game (1995)(Maker)(Disk 2 of 2).img\n"
                                                "Game (1995)(Maker)(Disk 3 of 2).img\n"
                                                "../outside.img\n");
    const ImageFolderRead read = ReadImageFolder(set, {DiskLabelLayout::LabelDateSize, 3});
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    ASSERT_EQ(read.table.rows.size(), 2u);
    // The playlist's label System takes the place of the disk part; the next row has no label and
    // keeps Disk 2 of 2 from its file name.
    EXPECT_EQ(read.table.rows[0].fields.mid(0, 4),
              (QStringList{"Game  1995  Maker  System", "PC98DISK", "1995/04/01", "2 / 1221 KB"}));
    EXPECT_EQ(read.table.rows[1].fields[0], QStringLiteral("Game  1995  Maker  Disk 2 of 2"));
    EXPECT_EQ(read.table.rows[1].fields[1], QStringLiteral("資料1998"));
    EXPECT_EQ(read.table.leftOut,
              (QStringList{"Game (1995)(Maker)(Disk 3 of 2).img は FAT のディスクイメージではありません.",
                           "outside.img: プレイリストのファイルがフォルダの外にあります"}));

    QDir(dir.path()).mkdir(QStringLiteral("empty"));
    EXPECT_EQ(ReadImageFolder(dir.filePath(QStringLiteral("empty")), {}).error,
              QStringLiteral("%1 にはディスクイメージがありません.").arg(dir.filePath(QStringLiteral("empty"))));
}

// Each image is told as it is done; a stop asked for ends the read before the next image, and says so.
TEST_F(ImageFolderReading, aStopEndsTheReadBeforeTheNextImage)
{
    QDir(dir.path()).mkdir(QStringLiteral("set"));
    for (const char* name : {"set/Disk 1.img", "set/Disk 2.img", "set/Disk 3.img"})
        QFile::copy(images.japaneseFloppy(), dir.filePath(QLatin1String(name)));
    int done = 0;
    DiskToolOptions options;
    // The callback raises done after each image, so this turns true once the second is finished.
    // The third is then not begun, and the two rows already read stay in the table.
    options.stopRequested = [&done] { return done == 2; };
    const ImageFolderRead read = ReadImageFolder(dir.filePath(QStringLiteral("set")), {}, options, [&done] { ++done; });
    EXPECT_TRUE(read.stopped);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(read.table.rows.size(), 2u);
    // Disk 3 was not reached, so it is missing from the rows but is not reported as left out
    // either.
    EXPECT_TRUE(read.table.leftOut.isEmpty());

    // An empty function stands for no stop at all. The counter starts again because both reads
    // count in the same variable.
    options.stopRequested = {};
    done = 0;
    const ImageFolderRead whole =
        ReadImageFolder(dir.filePath(QStringLiteral("set")), {}, options, [&done] { ++done; });
    EXPECT_FALSE(whole.stopped);
    EXPECT_EQ(done, 3);
    EXPECT_EQ(whole.table.rows.size(), 3u);
}

} // namespace
} // namespace kestro
