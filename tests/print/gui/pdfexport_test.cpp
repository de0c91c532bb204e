// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/gui/pdfexport.h"

#include "layout/gui/paintersurface.h"
#include "layout/sheetfixture.h"
#include "platform/gui/fontsubstitutions.h"
#include "print/pdftools.h"
#include "print/userstocksheet.h"
#include "support/fakes.h"
#include "support/filebytes.h"
#include "support/smalldisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kestro {
namespace {

using namespace test;
using enum LayoutFamily;

constexpr double kPointsPerTwip = 1.0 / 20;

class PdfExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HasPoppler())
            GTEST_SKIP() << "poppler-utils (pdftotext, pdftoppm, pdffonts) is not installed";
        InstallJapaneseFontSubstitutions();
        ASSERT_TRUE(m_dir.isValid());
    }

    // The document's stock as `stocks` finds it.
    QString exported(const LabelDocument& document, const StockCatalogue& stocks = StockCatalogue())
    {
        const QString path = m_dir.filePath(QStringLiteral("sheet.pdf"));
        EXPECT_EQ(ExportPdf(document, stocks.find(document.LabelStyleName), path), QString());
        return path;
    }

    QTemporaryDir m_dir;
};

// Within half a millimetre, in points.
constexpr double kPlaceTolerance = 0.5 * 72 / 25.4;

TEST_F(PdfExportTest, itemsAreRealTextAtTheirPrintedPlaceInTheirSizeStyleAndColour)
{
    LabelDocument document = SheetOf(Kokuyo_Tai6140W);
    document.Options.PosCorrectX = 2;
    document.Options.PosCorrectY = -1;
    EnableItem(document, 1, 0, QStringLiteral("  経理データ  "), 5, 10);
    document.ItemSettings[0].FontName[0] = QStringLiteral("ＭＳ Ｐゴシック");
    document.ItemSettings[0].FontSize[0] = 10.5f;
    EnableItem(document, 4, 1, QStringLiteral("BoldRed"), 5, 10);
    document.ItemSettings[3].FontName[1] = QStringLiteral("DejaVu Sans");
    document.ItemSettings[3].FontStyle[1] = 2;
    document.ItemSettings[3].FontColor[1] = 0x0000FF;
    EnableItem(document, 6, 2, QStringLiteral("Slanted"), 2.5f, 0);
    document.ItemSettings[5].FontName[2] = QStringLiteral("DejaVu Sans");
    document.ItemSettings[5].FontStyle[2] = 1;
    const QString pdf = exported(document);

    struct Expected {
        QString text;
        double xTwips, yTwips;
        double size; // points
    };
    // Corners of labels 1, 4 and 6 plus start and correction.
    const Expected expected[] = {
        {QStringLiteral("経理データ"), 1814 + 283.5 + 113.4, 1304 + 567 - 56.7, 10.5},
        {QStringLiteral("BoldRed"), 6519.9, 6123.3, 12},
        {QStringLiteral("Slanted"), 1814 + 4309 + 141.75 + 113.4, 1304 + 2 * 4309 - 56.7, 12},
    };
    const QList<PdfWord> words = PdfWords(pdf);
    ASSERT_EQ(words.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].text.toStdString());
        EXPECT_EQ(words[i].text, expected[i].text);
        EXPECT_NEAR(words[i].xMin, expected[i].xTwips * kPointsPerTwip, kPlaceTolerance);
        EXPECT_NEAR(words[i].yMin, expected[i].yTwips * kPointsPerTwip, kPlaceTolerance);
    }
    // The IPA faces are one em from ascent to descent, so the word's height is its point size.
    EXPECT_NEAR(words[0].yMax - words[0].yMin, 10.5, 0.1);

    const QString fonts = PdfFonts(pdf).join(u'\n');
    EXPECT_TRUE(fonts.contains(QStringLiteral("IPAPGothic"))) << fonts.toStdString();
    EXPECT_TRUE(fonts.contains(QStringLiteral("DejaVuSans-Bold "))) << fonts.toStdString();
    EXPECT_TRUE(fonts.contains(QStringLiteral("DejaVuSans-Oblique"))) << fonts.toStdString();
    for (const QString& font : PdfFonts(pdf)) {
        const QStringList fields = font.simplified().split(u' ');
        EXPECT_EQ(fields.at(fields.size() - 5), QStringLiteral("yes")) << "not embedded: " << font.toStdString();
    }
    // A whole Japanese face is megabytes; subsets of a few glyphs keep the page small.
    EXPECT_LT(QFile(pdf).size(), 100 * 1024);

    const QImage page = PdfRaster(pdf, 144);
    const auto pixelAt = [&page](double xPoints, double yPoints) {
        return page.pixelColor(int(xPoints * 2), int(yPoints * 2));
    };
    int red = 0;
    int black = 0;
    for (double x = words[1].xMin; x < words[1].xMax; x += 0.25) {
        const QColor c = pixelAt(x, (words[1].yMin + words[1].yMax) / 2);
        red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
    }
    for (double x = words[0].xMin; x < words[0].xMax; x += 0.25) {
        const QColor c = pixelAt(x, (words[0].yMin + words[0].yMax) / 2);
        black += c.red() < 80 && c.green() < 80 && c.blue() < 80;
    }
    EXPECT_GT(red, 5);
    EXPECT_GT(black, 5);
}

TEST_F(PdfExportTest, makesOnePageOfTheSheetsOwnSizeWithItsLines)
{
    LabelDocument document = SheetOf(A4_FD35_NoMargin);
    document.Options.RuledLineLen = 2;    // thick frames
    document.Options.CuttingLineType = 2; // solid grid
    const QString pdf = exported(document);
    EXPECT_EQ(PdfPageCount(pdf), 1);
    const SheetSize sheet = ProductOf(document).geometry.sheet;
    // PDF pages come in whole points.
    const QSizeF size = PdfPageSize(pdf);
    EXPECT_NEAR(size.width(), sheet.width * kPointsPerTwip, 0.5);
    EXPECT_NEAR(size.height(), sheet.height * kPointsPerTwip, 0.5);

    const int dpi = 150;
    const QImage page = PdfRaster(pdf, dpi);
    // A one-dot line of a 600 dpi page is a faint grey at 150 dpi.
    const auto dark = [&](double xTwips, double yTwips) {
        return InkAround(page, QPointF(xTwips * dpi / 1440, yTwips * dpi / 1440)) < 230;
    };
    EXPECT_TRUE(dark(2000, 100));        // the cutting line along the top row boundary
    EXPECT_TRUE(dark(4125, 5000));       // the middle column boundary
    EXPECT_TRUE(dark(2000, 3048 + 100)); // label 3's thick frame, 100 twips inside its cell
    EXPECT_FALSE(dark(2000, 1500));      // inside label 1
}

// The catalogue a reader takes: the /Root of the last trailer, at the offset that trailer's cross-reference gives;
// empty when the offsets do not lead to it.
QByteArray RootCatalogue(const QByteArray& pdf)
{
    static const QRegularExpression trailer(QStringLiteral(R"(/Root (\d+) 0 R[^%]*startxref\s+(\d+)\s+%%EOF\s*$)"));
    const QRegularExpressionMatch last = trailer.match(QString::fromLatin1(pdf));
    if (!last.hasMatch())
        return {};
    const QByteArray root = last.captured(1).toLatin1();
    const qsizetype xref = last.captured(2).toLongLong();
    // One subsection per object: "first count" lines, then 20-byte entries.
    const QRegularExpression entry(QStringLiteral(R"(\n%1 1\n(\d{10}) 00000 n)").arg(QLatin1String(root)));
    const QRegularExpressionMatch at = entry.match(QString::fromLatin1(pdf.mid(xref)));
    if (!pdf.mid(xref).startsWith("xref") || !at.hasMatch())
        return {};
    const QByteArray object = pdf.mid(at.captured(1).toLongLong());
    if (!object.startsWith(root + " 0 obj"))
        return {};
    return object.left(object.indexOf("endobj"));
}

// Every PDF written (a sheet, an alignment sheet, a merge) asks a viewer to print it at its size, not fitted to the
// viewer's paper, and stays a file every page of which a reader takes.
TEST_F(PdfExportTest, everyExportAsksViewersToPrintItUnscaledAndStaysReadable)
{
    LabelDocument document = SheetOf(Hisago_OP874);
    for (int label = 1; label <= 6; ++label)
        EnableItem(document, label, 0, QStringLiteral("R%1").arg(label));
    const QString sheet = exported(document);
    const QString alignment = m_dir.filePath(QStringLiteral("alignment.pdf"));
    ASSERT_EQ(ExportAlignmentPdf(document, ProductOf(document), alignment), QString());
    const QString merge = m_dir.filePath(QStringLiteral("merge.pdf"));
    QString error;
    const CsvMergePlan plan = PlanCsvMerge(
        ProductOf(document), ParseCsv("M1\nM2\nM3\nM4\nM5\nM6\nM7\n", CsvEncoding::Utf8, CsvRowsKept::All).table, 1,
        CommaReplacement::Refuse);
    ASSERT_EQ(ExportCsvMergePdf(document, plan, m_dir.filePath(QStringLiteral("merge.csv")), merge, error),
              PrintOutcome::Printed)
        << error.toStdString();
    for (const auto& [file, words] : {std::pair{sheet, 6}, std::pair{merge, 7}}) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray catalogue = RootCatalogue(FileBytes(file));
        EXPECT_TRUE(catalogue.contains("/Type /Catalog")) << catalogue.toStdString();
        EXPECT_TRUE(catalogue.contains("/ViewerPreferences << /PrintScaling /None >>")) << catalogue.toStdString();
        EXPECT_EQ(PdfWords(file).size(), words);
    }
    const QByteArray catalogue = RootCatalogue(FileBytes(alignment));
    EXPECT_TRUE(catalogue.contains("/ViewerPreferences << /PrintScaling /None >>")) << catalogue.toStdString();
    EXPECT_GT(PdfWords(alignment).size(), 0);
}

// Dashed and dotted cutting lines have, in the PDF, the lengths they have in the preview at 100 %, where a pixel
// is 15 twips: a dash of 4 pixels is 60 twips, 1.06 mm, on paper.
TEST_F(PdfExportTest, patternedCuttingLinesHaveThePreviewsLengthsOnPaper)
{
    const struct {
        std::int16_t kind;
        std::vector<double> pixels; // inked and bare, in pixels of the preview at 100 %
    } kinds[] = {
        {3, {4, 2}},
        {4, {1, 2}},
        {5, {4, 2, 1, 2}},
        {6, {4, 2, 1, 2, 1, 2}},
    };
    const FixedScreen screen;
    const double twipsPerPixel = screen.twipsPerPixelX();
    constexpr int kDpi = 300;
    for (const auto& [kind, pixels] : kinds) {
        SCOPED_TRACE(kind);
        LabelDocument document = SheetOf(A4_FD35_NoMargin);
        document.Options.RuledLine = 1;
        document.Options.CuttingLineType = kind;

        // The preview at 100 %: the boundary at y = 3048 twips, between the corner columns at 100 and 8150.
        QImage preview = MakePreviewImage(screen.pixelSize(11907, 16840), twipsPerPixel);
        {
            QPainter painter(&preview);
            PainterSurface surface(painter, 1.0 / twipsPerPixel, kSystemWindow);
            DrawPreviewSheet(surface, document, ProductOf(document), ViewAt(2));
        }
        const std::vector<int> shown = InkRuns(preview, InkiestRow(preview, 200, 206, 20, 520), 20, 520);
        ASSERT_GT(shown.size(), 20u);
        EXPECT_TRUE(FollowsPattern(shown, pixels, 0)) << testing::PrintToString(shown);

        // On paper, rendered at 300 dpi: the same lengths in millimetres.
        const QImage page = PdfRaster(exported(document), kDpi);
        std::vector<double> dots;
        for (const double length : pixels)
            dots.push_back(length * twipsPerPixel / 1440 * kDpi);
        const int y = int(3048 / 1440.0 * kDpi);
        const std::vector<int> printed = InkRuns(page, InkiestRow(page, y - 3, y + 3, 100, 1600), 100, 1600);
        ASSERT_GT(printed.size(), 20u);
        EXPECT_TRUE(FollowsPattern(printed, dots, 1.5)) << testing::PrintToString(printed);
    }
}

TEST_F(PdfExportTest, aSheetOfTheUsersOwnPutsEveryItemAtItsLabelOfTheGrid)
{
    UserStockSheet sheet;
    const QString pdf = exported(sheet.document, sheet.catalogue);
    const QSizeF size = PdfPageSize(pdf);
    EXPECT_NEAR(size.width(), 210 * 72 / 25.4, 0.5);
    EXPECT_NEAR(size.height(), 297 * 72 / 25.4, 0.5);
    const QList<PdfWord> words = PdfWords(pdf);
    ASSERT_EQ(words.size(), 4);
    for (const PdfWord& word : words) {
        SCOPED_TRACE(word.text.toStdString());
        const QPointF expected = UserStockSheet::ExpectedPoints(word.text.mid(1).toInt());
        EXPECT_NEAR(word.xMin, expected.x(), 0.5);
        EXPECT_NEAR(word.yMin, expected.y(), 0.5);
    }
}

TEST_F(PdfExportTest, anUnknownStockOrAnUnwritablePathKeepsTheEarlierFileAndSaysWhy)
{
    const QString path = m_dir.filePath(QStringLiteral("earlier.pdf"));
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    LabelDocument unknown = SheetOf(A4_FD5_Long);
    unknown.LabelStyleName = QStringLiteral("no such stock");
    EXPECT_EQ(ExportPdf(unknown, StockCatalogue().find(unknown.LabelStyleName), path),
              QStringLiteral("このラベル用紙は出力できません."));
    const LabelDocument known = SheetOf(A4_FD5_Long);
    EXPECT_FALSE(ExportPdf(known, ProductOf(known), m_dir.filePath(QStringLiteral("missing/sheet.pdf"))).isEmpty());
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
}

// The disk is full from the start, or fills up in the middle of the page: either way the earlier PDF stays and the
// message is the system's own.
TEST(PdfExportFileTest, aFullDiskKeepsTheEarlierFileAndGivesTheSystemsText)
{
    InstallJapaneseFontSubstitutions();
    LabelDocument document = SheetOf(A4_FD5_Long);
    for (int label = 1; label <= 4; ++label)
        EnableItem(document, label, 0, QStringLiteral("ラベル %1 の見出し").arg(label));
    QTemporaryDir measure;
    ASSERT_EQ(ExportPdf(document, ProductOf(document), measure.filePath(QStringLiteral("sheet.pdf"))), QString());
    const qint64 size = QFileInfo(measure.filePath(QStringLiteral("sheet.pdf"))).size();
    ASSERT_GT(size, 4096) << "a page that fits in the last free page of the disk shows nothing";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const test::SmallDisk disk(dir.path());
    if (!disk.mounted())
        GTEST_SKIP() << "no small tmpfs can be mounted here: " << disk.error().toStdString();
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    ASSERT_TRUE(WriteFileBytes(path, "earlier"));
    for (const qint64 freeBytes : {qint64(0), qint64(4096)}) {
        SCOPED_TRACE(freeBytes);
        const QString filler = dir.filePath(QStringLiteral("filler"));
        ASSERT_TRUE(test::SmallDisk::FillLeaving(filler, freeBytes));
        EXPECT_EQ(ExportPdf(document, ProductOf(document), path), path + QStringLiteral(": No space left on device"));
        EXPECT_EQ(FileBytes(path), QByteArray("earlier"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList({QStringLiteral("filler"), QStringLiteral("sheet.pdf")}));
        ASSERT_TRUE(QFile::remove(filler));
    }
    EXPECT_EQ(ExportPdf(document, ProductOf(document), path), QString());
    EXPECT_EQ(QFileInfo(path).size(), size);
}

// A FIFO is no file to write a page into, and the sheet's own label file, by any name, is not to be lost to its
// PDF: both are refused and stay as they were.
TEST(PdfExportFileTest, aFifoOrTheSheetsOwnLabelFileIsRefusedAndKept)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    LabelDocument document = SheetOf(A4_FD5_Long);
    document.FilePath = dir.filePath(QStringLiteral("sheet.dat"));
    ASSERT_TRUE(WriteFileBytes(document.FilePath, "label file"));
    const QString fifo = dir.filePath(QStringLiteral("fifo.pdf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString symbolic = dir.filePath(QStringLiteral("symbolic.pdf"));
    ASSERT_TRUE(QFile::link(document.FilePath, symbolic));
    const QString hard = dir.filePath(QStringLiteral("hard.pdf"));
    ASSERT_EQ(::link(QFile::encodeName(document.FilePath).constData(), QFile::encodeName(hard).constData()), 0);
    const QString sameFile =
        QStringLiteral(": ラベルファイルそのものです. PDF ファイルには別の名前を指定してください.");
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {fifo, fifo + QStringLiteral(": 通常のファイルではありません (FIFO やデバイスなど).")},
        {document.FilePath, document.FilePath + sameFile},
        {symbolic, symbolic + sameFile},
        {hard, hard + sameFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(ExportPdf(document, ProductOf(document), c.path), c.message);
    }
    EXPECT_EQ(FileBytes(document.FilePath), QByteArray("label file"));
    struct stat status {};
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_EQ(ExportPdf(document, ProductOf(document), dir.filePath(QStringLiteral("sheet.pdf"))), QString());
}

// No export writes its PDF over a file it reads, by that file's own name or a link to it: the sheet's and the
// alignment sheet's over the label file, the merge's over the label file or its CSV file. Both stay as they were.
TEST(PdfExportFileTest, noExportWritesOverAFileItReads)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    LabelDocument document = SheetOf(A4_FD5_Long);
    document.FilePath = dir.filePath(QStringLiteral("sheet.dat"));
    ASSERT_TRUE(WriteFileBytes(document.FilePath, "label file"));
    const QString csv = dir.filePath(QStringLiteral("rows.csv"));
    ASSERT_TRUE(WriteFileBytes(csv, "a\nb\n"));
    const auto links = [&dir](const QString& file, const QString& name) {
        const QString symbolic = dir.filePath(name + QStringLiteral("-symbolic.pdf"));
        const QString hard = dir.filePath(name + QStringLiteral("-hard.pdf"));
        EXPECT_TRUE(QFile::link(file, symbolic));
        EXPECT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(hard).constData()), 0);
        return QStringList{file, symbolic, hard};
    };
    const QStringList labelFile = links(document.FilePath, QStringLiteral("label"));
    const QStringList csvFile = links(csv, QStringLiteral("csv"));
    const CsvMergePlan plan =
        PlanCsvMerge(ProductOf(document), ParseCsv("a\nb\n", CsvEncoding::Utf8, CsvRowsKept::All).table, 1,
                     CommaReplacement::Refuse);
    const QString overLabelFile =
        QStringLiteral(": ラベルファイルそのものです. PDF ファイルには別の名前を指定してください.");
    const QString overCsvFile =
        QStringLiteral(": CSV ファイルそのものです. PDF ファイルには別の名前を指定してください.");

    const std::function<QString(const QString&)> sheet = [&](const QString& path) {
        return ExportPdf(document, ProductOf(document), path);
    };
    const std::function<QString(const QString&)> alignment = [&](const QString& path) {
        return ExportAlignmentPdf(document, ProductOf(document), path);
    };
    const std::function<QString(const QString&)> merge = [&](const QString& path) {
        QString error;
        EXPECT_EQ(ExportCsvMergePdf(document, plan, csv, path, error), PrintOutcome::PrinterError);
        return error;
    };
    const struct {
        const char* what;
        const std::function<QString(const QString&)>& export_;
        const QStringList& paths;
        const QString& reason;
    } cases[] = {
        {"the sheet over the label file", sheet, labelFile, overLabelFile},
        {"the alignment sheet over the label file", alignment, labelFile, overLabelFile},
        {"the merge over the label file", merge, labelFile, overLabelFile},
        {"the merge over the CSV file", merge, csvFile, overCsvFile},
    };
    for (const auto& c : cases) {
        for (const QString& path : c.paths) {
            SCOPED_TRACE(testing::Message() << c.what << ": " << path.toStdString());
            EXPECT_EQ(c.export_(path), path + c.reason);
        }
    }
    EXPECT_EQ(FileBytes(document.FilePath), QByteArray("label file"));
    EXPECT_EQ(FileBytes(csv), QByteArray("a\nb\n"));
}

} // namespace
} // namespace kestro
