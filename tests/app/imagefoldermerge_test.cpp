// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/headless.h"
#include "document/labelfile.h"
#include "layout/sheetfixture.h"
#include "platform/gui/fontsubstitutions.h"
#include "print/pdftools.h"
#include "support/diskimages.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace kestro {
namespace {

using namespace test;

// Twelve images and a damaged one in a folder, on a stock of ten labels from position 3: two sheets, the disks in
// their natural order (1 to 8, then 9 to 12), each label with its title line and its volume label; the damaged image
// is told and left out.
TEST(ImageFolderMerge, everyImageOfAFolderGetsALabel_inDiskOrder_overAsManySheetsAsItNeeds)
{
    if (const QString missing = DiskImages::missingTools(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    if (!HasPoppler())
        GTEST_SKIP() << "poppler-utils is not installed";
    InstallJapaneseFontSubstitutions();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DiskImages images(dir.path());
    QDir(dir.path()).mkdir(QStringLiteral("set"));
    for (int disk = 1; disk <= 12; ++disk) {
        // The disk number is not padded, so a plain text sort would give 1, 10, 11, 12, 2 and so
        // on, and the first sheet would then hold the wrong volumes.
        const QString image = images.path(QStringLiteral("set/Game (1991)(Maker)(Disk %1 of 12).img").arg(disk));
        // With -C mformat creates the image file itself. The volume label is padded to two digits,
        // VOL01 to VOL12, so that sorting the labels as text further down also sorts them by
        // number.
        images.run(QStringLiteral("mformat"),
                   {QStringLiteral("-C"), QStringLiteral("-f"), QStringLiteral("720"), QStringLiteral("-v"),
                    QStringLiteral("VOL%1").arg(disk, 2, 10, QChar(u'0')), QStringLiteral("-i"), image,
                    QStringLiteral("::")});
    }
    // Plain text with no file system in it. Its name sorts ahead of the Game images, so if it
    // wrongly took a label, every disk would move on by one and VOL08 would land on the second
    // sheet.
    images.file(QStringLiteral("set/Broken (1990)(Maker).img"), "not a disk");

    int style = -1;
    // Stops at the first style whose family has ten labels; style stays -1 when there is none, and
    // the assertion below ends the test before that value is used as an index.
    for (int i = 0; i < kLabelStyleCount && style < 0; ++i)
        if (Family(LabelStyles()[i].family).labelCount == 10)
            style = i;
    ASSERT_GE(style, 0) << "no stock of ten labels";
    LabelDocument sheet = SheetOf(style);
    // Labels are numbered from 1 but items from 0. Both items are enabled on every label of the
    // sheet, with 0 and 5 as their last argument.
    for (int label = 1; label <= sheet.LabelCount; ++label)
        for (int item = 0; item < 2; ++item)
            EnableItem(sheet, label, item, QString(), 0, float(item * 5));
    const QString sheetFile = dir.filePath(QStringLiteral("sheet.dat"));
    ASSERT_TRUE(WriteLabelFile(sheetFile, sheet).saved);

    HeadlessCsvMerge merge;
    // With fromImages set, csvPath names the folder of images instead of a CSV file.
    merge.csvPath = dir.filePath(QStringLiteral("set"));
    merge.fromImages = true;
    // Starting at 3 leaves positions 3 to 10, eight labels, on the first sheet; the other four of
    // the twelve disks go to the second.
    merge.firstLabel = 3;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    const HeadlessResult result = ExportCsvMergeFromFile(StockCatalogue(), sheetFile, merge, pdf);
    ASSERT_EQ(result.exitCode, 0) << result.message.toStdString();
    // Must stop the test on a wrong count, because the next check reads warnings[0]. The trailing
    // space in the prefix makes sure that the full file name is followed by further text.
    ASSERT_EQ(result.warnings.size(), 1);
    EXPECT_TRUE(result.warnings[0].startsWith(QStringLiteral("Broken (1990)(Maker).img ")))
        << result.warnings[0].toStdString();

    const QList<QList<PdfWord>> pages = PdfPageWords(pdf);
    ASSERT_EQ(pages.size(), 2);
    const auto volumes = [](const QList<PdfWord>& words) {
        QStringList found;
        for (const PdfWord& word : words)
            if (word.text.startsWith(QStringLiteral("VOL")))
                found << word.text;
        // Sorted so that the comparison does not depend on the order in which words come out of
        // the PDF; it checks which volumes share a page, not where each one sits.
        found.sort();
        return found;
    };
    EXPECT_EQ(volumes(pages[0]), (QStringList{"VOL01", "VOL02", "VOL03", "VOL04", "VOL05", "VOL06", "VOL07", "VOL08"}));
    EXPECT_EQ(volumes(pages[1]), (QStringList{"VOL09", "VOL10", "VOL11", "VOL12"}));
    // Matches whole words only, so "(Maker)" or "(1991)" with the brackets still on would not
    // count. One match per label gives 8 on the first page and 4 on the second.
    const auto count = [](const QList<PdfWord>& words, const QString& text) {
        return std::count_if(words.begin(), words.end(), [&](const PdfWord& word) { return word.text == text; });
    };
    EXPECT_EQ(count(pages[0], QStringLiteral("Game")), 8);
    EXPECT_EQ(count(pages[1], QStringLiteral("Maker")), 4);
    EXPECT_EQ(count(pages[1], QStringLiteral("1991")), 4);
}

} // namespace
} // namespace kestro
