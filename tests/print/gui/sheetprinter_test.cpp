// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/gui/sheetprinter.h"

#include "app/headless.h"
#include "document/labelfile.h"
#include "layout/sheetfixture.h"
#include "platform/settingsstore.h"
#include "print/failingprinter.h"
#include "print/pdftools.h"
#include "print/printercalibration.h"
#include "stocks/userstock.h"
#include "support/documents.h"
#include "support/memoryprinter.h"
#include "support/scriptedmessagebox.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kestro {
namespace {

using namespace test;
using enum LayoutFamily;

// A point is 1/72 inch and an inch is 25.4 mm, so a millimetre is about 2.835 points; the 210 mm
// of A4 come to 595.28 points.
constexpr double kPointsPerMillimetre = 72 / 25.4;

// The spooled jobs of a printer written out, for the PDF tools.
QStringList SpooledFiles(MemoryPrinter& device, const QTemporaryDir& dir, const QString& prefix)
{
    // The result has one path per spooled job, in spool order. A path is added even when its write
    // failed, so indices still match the jobs; the failure is recorded without leaving the
    // function.
    QStringList files;
    for (const QByteArray& job : device.spooled()) {
        // The number is the count of files so far, so prefix "place" gives place-0.pdf first.
        // Calling again with the same prefix and directory writes over the earlier files, so a
        // caller has to read them before the next call.
        const QString path = dir.filePath(QStringLiteral("%1-%2.pdf").arg(prefix).arg(files.size()));
        QFile file(path);
        // A short write counts as a failure too. The file is closed when it goes out of scope at
        // the end of the round, which puts the whole job on disk before a PDF tool opens the path.
        if (!file.open(QIODevice::WriteOnly) || file.write(job) != job.size())
            ADD_FAILURE() << "cannot write " << path.toStdString();
        files.append(path);
    }
    return files;
}

// Every kind of job (the sheet, chosen labels, copies, the alignment sheet, a merge) asks the printer for its stock's
// paper: the driver's size of it, else a custom size. The page is that paper, portrait, and everything on it moves
// by the driver's border to the hundredth of a point, fractions and all.
TEST(SheetPrinter, everyJobGoesOnItsStocksPaperAndStartsAtTheDriversBorderToItsFraction)
{
    if (!HasPoppler())
        GTEST_SKIP() << "poppler-utils is not installed";
    StockCatalogue stocks;
    // The definition is built by a lambda called on the spot, since only its name and paper differ
    // from the defaults. The documents below refer to the stock by this name, so the two strings
    // must stay the same.
    InstallUserStocks(stocks, {[] {
                          UserStockDefinition letter;
                          letter.name = QStringLiteral("わたしの Letter ラベル");
                          letter.paper = PaperKind::Letter;
                          return letter;
                      }()});
    LabelDocument letterStock;
    letterStock.LabelStyleName = QStringLiteral("わたしの Letter ラベル");
    stocks.updateLabelCount(letterStock);
    // EnableItem counts labels from 1 and items from 0; the last two numbers are the item's offset
    // from the label's corner, right and down, in millimetres.
    EnableItem(letterStock, 1, 0, QStringLiteral("M1"), 2, 3);
    LabelDocument b5 = SheetOf(AOne_28321);
    EnableItem(b5, 1, 0, QStringLiteral("B1"), 2, 3);
    EnableItem(b5, 6, 0, QStringLiteral("B6"), 2, 3);
    LabelDocument small = SheetOf(AOne_29011);
    EnableItem(small, 1, 0, QStringLiteral("S1"), 2, 3);
    LabelDocument postcard = SheetOf(Hisago_OP952);
    EnableItem(postcard, 1, 0, QStringLiteral("P1"), 2, 3);
    const LabelDocument a4 = SheetOf(Kokuyo_Tai6140W);
    // The skipped bits count labels from 0, so setting bits 0 to 4 leaves out labels 1 to 5 and
    // printing begins at label 6. Of the two texts on the B5 sheet only B6 is left, once on the
    // page of each copy.
    PrintSelection twoOfLabelSix;
    twoOfLabelSix.copies = 2;
    for (int label = 0; label < 5; ++label)
        twoOfLabelSix.skipped.set(label);
    const CsvTable rows = ParseCsv("M1\nM2\n", CsvEncoding::Utf8, CsvRowsKept::All).table;
    const CsvMergePlan merge = PlanCsvMerge(stocks.find(letterStock.LabelStyleName), rows, 1, CommaReplacement::Refuse);
    // A refused plan would leave the merge job below with nothing to show about paper and border,
    // so the test ends here.
    ASSERT_FALSE(merge.refused());

    // One row per kind of job, with the paper it must ask for. The lambdas hold references to the
    // documents, the selection and the merge plan, which therefore have to outlive the table. A
    // page count of 0 leaves the number of pages unchecked, though the runs with and without a
    // border must still agree on it.
    struct Job {
        const char* what;
        std::function<PrintOutcome(SheetPrinter&)> print;
        const char* key;      // empty for a custom size
        double width, height; // the stock's paper, millimetres
        int pages;
        // The alignment sheet names the border it is printed on and keeps its instructions inside it: only the
        // signed numbers of its scales are compared.
        bool numbersOnly = false;
    } jobs[] = {
        {"B5 sheet", [&](SheetPrinter& p) { return p.PrintLabelSheet(b5, ProductOf(b5), QStringLiteral("b5")); },
         "JISB5", 182, 257, 1},
        {"B5 label 6 twice",
         [&](SheetPrinter& p) { return p.PrintLabelSheet(b5, ProductOf(b5), QStringLiteral("b5"), twoOfLabelSix); },
         "JISB5", 182, 257, 2},
        {"90 x 151", [&](SheetPrinter& p) { return p.PrintLabelSheet(small, ProductOf(small), QStringLiteral("s")); },
         "", 90, 151, 1},
        {"postcard",
         [&](SheetPrinter& p) { return p.PrintLabelSheet(postcard, ProductOf(postcard), QStringLiteral("p")); }, "",
         100, 148, 1},
        {"A4 alignment", [&](SheetPrinter& p) { return p.PrintAlignmentSheet(a4, ProductOf(a4), QStringLiteral("a")); },
         "A4", 210, 297, 0, true},
        {"Letter merge", [&](SheetPrinter& p) { return p.PrintCsvMerge(letterStock, merge, QStringLiteral("m")); },
         "Letter", 215.9, 279.4, 1},
    };
    // Neither value is a whole number of points. A border rounded on the way, 8.504 to 9 or 11.906
    // to 12, would be off by 0.496 or 0.094 and miss the tolerance of 0.01 below.
    const QMarginsF border(8.504, 11.906, 8.504, 11.906);
    QTemporaryDir dir;
    for (const Job& job : jobs) {
        SCOPED_TRACE(job.what);
        // Indexed by withBorder: 0 holds the words of the run without a border, 1 those of the run
        // with it.
        QList<QList<PdfWord>> pages[2];
        for (const bool withBorder : {false, true}) {
            MemoryPrinter device;
            // Listed papers and custom sizes carry their borders separately. Both are set because
            // the table has jobs of either sort: JIS B5, A4 and Letter come from the list, 90 x
            // 151 and the postcard do not.
            for (PrinterPaper& paper : device.paperList.sizes)
                paper.border = withBorder ? border : QMarginsF();
            device.paperList.customBorder = withBorder ? border : QMarginsF();
            SheetPrinter printer(device);
            ASSERT_EQ(job.print(printer), PrintOutcome::Printed);
            // The count is asserted before the first element is read, as an index into an empty
            // list would end the whole test program.
            ASSERT_EQ(device.jobPapers.size(), 1);
            EXPECT_EQ(device.jobPapers[0].key, QLatin1String(job.key));
            // The prefix is "0" or "1", so each job of the table writes over the files of the one
            // before. That is harmless because size and words are read within the same round.
            const QStringList files = SpooledFiles(device, dir, QString::number(withBorder));
            ASSERT_EQ(files.size(), 1);
            // A custom page takes the stock's size in twips to whole points: half a point, and the twentieth of a
            // point a size in whole twips may be off, from the millimetres of the stock.
            const QSizeF page = PdfPageSize(files[0]);
            // For example, 90 mm are 255.12 points; a page 255 points wide is 0.12 off and passes,
            // one a whole point out does not.
            EXPECT_NEAR(page.width(), job.width * kPointsPerMillimetre, 0.55);
            EXPECT_NEAR(page.height(), job.height * kPointsPerMillimetre, 0.55);
            pages[withBorder] = PdfPageWords(files[0]);
            if (job.numbersOnly) {
                // What is left are words such as "+10" or "-5"; a plain "0" has no sign and goes
                // too. Both runs are filtered alike, so their words can still be compared by
                // index.
                for (QList<PdfWord>& words : pages[withBorder])
                    words.removeIf([](const PdfWord& word) {
                        return !QRegularExpression(QStringLiteral("^[-+]\\d+$")).match(word.text).hasMatch();
                    });
            }
        }
        if (job.pages) {
            EXPECT_EQ(pages[0].size(), job.pages);
        }
        // The page and word counts have to agree before the two runs are walked with shared
        // indices. A word is matched with its twin by position in the list, not by its text.
        ASSERT_EQ(pages[0].size(), pages[1].size());
        for (qsizetype p = 0; p < pages[0].size(); ++p) {
            ASSERT_EQ(pages[0][p].size(), pages[1][p].size());
            for (qsizetype w = 0; w < pages[0][p].size(); ++w) {
                // The border is the whole difference between the runs: a word at x = 100 without
                // it has to stand at 108.504 with it.
                EXPECT_NEAR(pages[1][p][w].xMin - pages[0][p][w].xMin, border.left(), 0.01);
                EXPECT_NEAR(pages[1][p][w].yMin - pages[0][p][w].yMin, border.top(), 0.01);
            }
        }
    }
    // Without a border, label 6 of the B5 sheet (column 2, row 3 of A-One 28321) stands at its place in the table:
    // corner (1021 + 4241, 1418 + 2 × 3856) twips, the item 2 mm right and 3 mm down.
    MemoryPrinter device;
    // Only the listed papers need their border cleared here, as the B5 sheet goes on the listed
    // JIS B5 and not on a custom size.
    for (PrinterPaper& paper : device.paperList.sizes)
        paper.border = QMarginsF();
    SheetPrinter printer(device);
    ASSERT_EQ(printer.PrintLabelSheet(b5, ProductOf(b5), QStringLiteral("b5"), twoOfLabelSix), PrintOutcome::Printed);
    const QList<PdfWord> words = PdfWords(SpooledFiles(device, dir, QStringLiteral("place"))[0]);
    // Two copies with one text each give two words; the first is the one on the first page.
    ASSERT_EQ(words.size(), 2);
    // A point has 20 twips and a millimetre about 56.7. Across that is (5262 + 113.4) / 20 =
    // 268.77 points, down (9130 + 170.1) / 20 = 465.0 points.
    EXPECT_NEAR(words[0].xMin, (1021 + 4241 + 2 * 56.7) / 20, 0.5);
    EXPECT_NEAR(words[0].yMin, (1418 + 2 * 3856 + 3 * 56.7) / 20, 0.5);
}

TEST(SheetPrinter, afterAJobThePrinterKeepsTheLastFontWithBlackRegularTextAndAThinPen)
{
    MemoryPrinter device;
    SheetPrinter printer(device);
    LabelDocument document = SheetOf(Hisago_OP874);
    EnableItem(document, 2, 3, QStringLiteral("last"));
    // EnableItem's label 2 is index 1 here, while item 3 is index 3 in both. Name, size, style and
    // colour are all set, so the checks can tell what stays after the job (name and size) from
    // what is put back (colour, bold and italic).
    document.ItemSettings[1].FontName[3] = QStringLiteral("ＭＳ 明朝");
    document.ItemSettings[1].FontSize[3] = 15.5f;
    document.ItemSettings[1].FontStyle[3] = 3;
    document.ItemSettings[1].FontColor[3] = Rgb(0, 0, 255);
    ASSERT_EQ(printer.PrintLabelSheet(document, ProductOf(document), QStringLiteral("first")), PrintOutcome::Printed);
    EXPECT_EQ(printer.state().FontName, QStringLiteral("ＭＳ 明朝"));
    EXPECT_FLOAT_EQ(printer.state().FontSize, 15.5f);
    EXPECT_EQ(printer.state().ForeColor, kBlack);
    EXPECT_FALSE(printer.state().FontBold);
    EXPECT_FALSE(printer.state().FontItalic);
    EXPECT_EQ(printer.state().DrawWidth, 1);
    EXPECT_EQ(device.spooledNames(), QList<QString>{QStringLiteral("first")});
}

TEST(SheetPrinter, noPrinterOrARefusedJobIsAPrinterErrorAndAMergeWithoutAStockTouchesNothing)
{
    MemoryPrinter device;
    SheetPrinter printer(device);
    const LabelDocument document = BuiltInDocument();
    // The device is changed between calls on one SheetPrinter, which therefore has to notice a
    // missing or refusing printer at the time of each job, not when it is constructed.
    device.installed = false;
    EXPECT_EQ(printer.PrintLabelSheet(document, ProductOf(document), QStringLiteral("a")), PrintOutcome::PrinterError);
    device.installed = true;
    device.refusesJobs = true;
    EXPECT_EQ(printer.PrintLabelSheet(document, ProductOf(document), QStringLiteral("b")), PrintOutcome::PrinterError);
    // With the printer working again, the NotPrinted below can come only from the missing stock.
    device.refusesJobs = false;
    LabelDocument unknown = document;
    unknown.LabelStyleName = QStringLiteral("gone");
    const CsvTable rows = ParseCsv("M1\nM2\n", CsvEncoding::Utf8, CsvRowsKept::All).table;
    // The temporary catalogue lives until the end of this statement, so what find returns can be
    // used during the call but must not be kept from it.
    const CsvMergePlan merge = PlanCsvMerge(StockCatalogue().find(unknown.LabelStyleName), rows, 1, {});
    EXPECT_EQ(printer.PrintCsvMerge(unknown, merge, QStringLiteral("c")), PrintOutcome::NotPrinted);
    EXPECT_TRUE(printer.MergeWarnings(unknown, merge).isEmpty());
    EXPECT_TRUE(device.spooled().isEmpty());
    // None of the three calls got as far as a job that had to be thrown away; a job that breaks
    // off after it has begun counts 1 here, as the next test shows.
    EXPECT_EQ(device.aborted, 0);
}

TEST(SheetPrinter, aJobThatFailsMidPageIsThrownAwayAndTheNextOneStillPrints)
{
    MemoryPrinter device;
    LabelDocument document = SheetOf(A4_FD5_Long);
    EnableItem(document, 1, 0, QStringLiteral("X"));
    // This printer draws on the same device as the working one below, so whatever the failed job
    // left behind on the device would meet the next job.
    FailingSheetPrinter failing(device, 5);
    EXPECT_EQ(failing.PrintLabelSheet(document, ProductOf(document), QStringLiteral("failed")),
              PrintOutcome::PrinterError);
    // One aborted job and an empty spool together show that the job was begun and then dropped,
    // not handed over half drawn.
    EXPECT_EQ(device.aborted, 1);
    EXPECT_TRUE(device.spooled().isEmpty());
    SheetPrinter printer(device);
    EXPECT_EQ(printer.PrintLabelSheet(document, ProductOf(document), QStringLiteral("next")), PrintOutcome::Printed);
    EXPECT_EQ(device.spooledNames(), QList<QString>{QStringLiteral("next")});
}

// The alignment sheet printed with a store names the printer it went to and that printer's calibration; without
// a calibration for the printer it says so in numbers.
TEST(SheetPrinter, theAlignmentSheetNamesThePrinterAndItsCalibration)
{
    if (!HasPoppler())
        GTEST_SKIP() << "poppler-utils is not installed";
    QTemporaryDir root;
    SettingsStore store(root.path());
    // Offsets are stored in tenths of a millimetre and scales in tenths of a percent: 13 is +1.3
    // mm, -7 is -0.7 mm, 1005 is 100.5 % and 996 is 99.6 %.
    WritePrinterCalibration(store, QStringLiteral("Laser"), {13, -7, 1005, 996});
    for (const auto& [printerName, told] :
         {std::pair{"Laser", u"プリンタの調整：ずれX+1.3mm,Y-0.7mm/倍率X100.5%,Y99.6%"},
          std::pair{"Other", u"プリンタの調整：ずれX0.0mm,Y0.0mm/倍率X100.0%,Y100.0%"}}) {
        SCOPED_TRACE(printerName);
        MemoryPrinter device;
        // The calibration is stored under the printer's name, so the device gets its name before
        // ReadCalibration is called. "Other" has no entry and ends up with offset 0 and scale 100
        // %.
        device.name = QString::fromLatin1(printerName);
        SheetPrinter printer(device, &store);
        printer.ReadCalibration();
        const LabelDocument a4 = SheetOf(Kokuyo_Tai6140W);
        ASSERT_EQ(printer.PrintAlignmentSheet(a4, ProductOf(a4), QStringLiteral("alignment")), PrintOutcome::Printed);
        ASSERT_EQ(device.spooled().size(), 1);
        QFile pdf(root.filePath(QStringLiteral("sheet.pdf")));
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write(device.spooled().first());
        pdf.close();
        // The words are joined without spaces because the PDF tool may split one printed line into
        // several words. The search then doesn't depend on where it splits.
        QString text;
        for (const PdfWord& word : PdfWords(pdf.fileName()))
            text += word.text;
        EXPECT_TRUE(text.contains(QStringLiteral("プリンタ：") + device.name)) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf16(told))) << text.toStdString();
    }
}

// A printer's calibration moves and scales its whole page, texts and lines, by exactly its values about the corner of
// the printable area: x' = corner + offset + scale × (x - corner). Another printer prints as if there were none.
TEST(SheetPrinter, aPrintersCalibrationMovesAndScalesItsWholePageAboutThePrintableCorner)
{
    if (!HasPoppler())
        GTEST_SKIP() << "poppler-utils is not installed";
    QTemporaryDir root;
    // The settings get a directory of their own, apart from the PDFs written to the root.
    SettingsStore store(root.filePath(QStringLiteral("config")));
    WritePrinterCalibration(store, QStringLiteral("Laser"), {13, -7, 1005, 996}); // +1.3 mm, -0.7 mm, 100.5 %, 99.6 %
    // A generic sheet with its corner crosses, words on its first and last labels, far apart for the scales to show.
    LabelDocument document = SheetOf(A4_FD5_Short);
    document.Options.RuledLine = 1;
    document.Options.CuttingLineType = 0;
    EnableItem(document, 1, 0, QStringLiteral("first"), 2, 3);
    EnableItem(document, 16, 0, QStringLiteral("last"), 2, 3);
    const QMarginsF border(8.5, 11.9, 8.5, 11.9);
    const QPointF corner(border.left(), border.top());
    // Prints the sheet on a device of the given name and returns the path of its PDF, which is
    // closed by the time the caller reads it. The checks are EXPECT and not ASSERT because ASSERT
    // returns without a value, which a lambda returning a path can't do; value(0) gives an empty
    // array instead of a bad access if no job was spooled.
    const auto print = [&](const QString& printerName, const char* file) {
        MemoryPrinter device;
        device.name = printerName;
        for (PrinterPaper& paper : device.paperList.sizes)
            paper.border = border;
        SheetPrinter printer(device, &store);
        printer.ReadCalibration();
        EXPECT_EQ(printer.PrintLabelSheet(document, ProductOf(document), QStringLiteral("calibration")),
                  PrintOutcome::Printed);
        const QString path = root.filePath(QLatin1String(file));
        QFile pdf(path);
        EXPECT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write(device.spooled().value(0));
        return path;
    };
    // No calibration is stored for "Plain", so its word positions are the uncalibrated ones that
    // the expected positions are worked out from.
    const QString plain = print(QStringLiteral("Plain"), "plain.pdf");
    const QList<PdfWord> before = PdfWords(plain);
    ASSERT_EQ(before.size(), 2);
    const struct {
        const char* printer;
        double offsetX, offsetY, scaleX, scaleY; // points
    } cases[] = {
        {"Laser", 1.3 * kPointsPerMillimetre, -0.7 * kPointsPerMillimetre, 1.005, 0.996},
        {"Other", 0, 0, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printer);
        // With the Laser values, a word at x = 300 moves to 8.5 + 3.685 + 1.005 × 291.5 = 305.14
        // points. The offset is added after scaling and is not scaled itself; for "Other" the
        // point comes back unchanged.
        const auto calibrate = [&](QPointF point) {
            return corner + QPointF(c.offsetX + c.scaleX * (point.x() - corner.x()),
                                    c.offsetY + c.scaleY * (point.y() - corner.y()));
        };
        const QString pdf = print(QString::fromLatin1(c.printer), "calibrated.pdf");
        const QList<PdfWord> after = PdfWords(pdf);
        ASSERT_EQ(after.size(), before.size());
        for (qsizetype i = 0; i < after.size(); ++i) {
            SCOPED_TRACE(after[i].text.toStdString());
            // Words are paired by index, so the texts are compared first; otherwise the position
            // of one word could be held against that of another.
            ASSERT_EQ(after[i].text, before[i].text);
            const QPointF expected = calibrate({before[i].xMin, before[i].yMin});
            EXPECT_NEAR(after[i].xMin, expected.x(), 0.05);
            EXPECT_NEAR(after[i].yMin, expected.y(), 0.05);
        }
        // The first corner cross, at (100, 100) twips from the printable corner: its arms' lines half their length
        // out, found on the page drawn at 288 dpi.
        const QImage page = PdfRaster(pdf, 288);
        // At 288 dpi a point is 4 pixels wide. Positions are multiplied by this to search the
        // image and divided by it again to compare in points.
        const double pixels = 288 / 72.0;
        // 100 twips are 5 points, so the uncalibrated cross is at (13.5, 16.9) points, or (54,
        // 67.6) pixels. With the Laser values its x becomes 8.5 + 3.685 + 5.025 = 17.21 points,
        // about 68.8 pixels.
        const QPointF cross = calibrate(corner + QPointF(5, 5)) * pixels;
        const double half = 2.5 * pixels;
        const double across = 3 * pixels;
        const QPointF found = CrossCentre(page, cross, half, across);
        // A tolerance of 0.1 point is 0.4 of a pixel, so the centre has to be found more finely
        // than to the nearest pixel.
        EXPECT_NEAR(found.y() / pixels, cross.y() / pixels, 0.1);
        EXPECT_NEAR(found.x() / pixels, cross.x() / pixels, 0.1);
    }
}

// A job with a control counts its pages, stops when asked or out of time with nothing spooled, and turns what the
// queue made of it into the outcome the print command tells.
TEST(SheetPrinter, aControlledJobCountsItsPagesAndHandsNothingOverOnceStopped)
{
    using namespace std::chrono_literals;
    // The queue's answer matters only for a job that gets through its pages: the last two rows
    // would be spooled if asked, but the cancel or the limit of 0 ms stops them first. Running out
    // of time is told as a printer error, a cancel as its own outcome.
    const struct {
        const char* name;
        bool cancelFirst;
        std::chrono::milliseconds limit;
        SpoolOutcome queue;
        PrintOutcome outcome;
        bool spooled;
    } cases[] = {
        {"printed", false, 10s, SpoolOutcome::Spooled, PrintOutcome::Printed, true},
        {"held by a stopped queue", false, 10s, SpoolOutcome::Waiting, PrintOutcome::Waiting, true},
        {"refused by the queue", false, 10s, SpoolOutcome::Refused, PrintOutcome::PrinterError, false},
        {"cancelled", true, 10s, SpoolOutcome::Spooled, PrintOutcome::Cancelled, false},
        {"out of time", false, 0ms, SpoolOutcome::Spooled, PrintOutcome::PrinterError, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryPrinter device;
        device.spoolAnswer = c.queue;
        SheetPrinter printer(device);
        PrintSelection three;
        three.copies = 3;
        // The total of 3 matches the three copies of a one-page sheet. Cancelling before the print
        // starts makes the stop show at the first page, so the count stays at 0.
        JobControl control(3, c.limit);
        if (c.cancelFirst)
            control.cancel();
        const LabelDocument document = BuiltInDocument();
        EXPECT_EQ(printer.PrintLabelSheet(document, ProductOf(document), QStringLiteral("job"), three, &control),
                  c.outcome);
        EXPECT_EQ(device.spooled().size(), c.spooled ? 1 : 0);
        // The condition is "spooled or refused". A refusal comes from the queue after the pages
        // are drawn, so that job counts 3 pages though nothing is spooled; the cancelled one and
        // the one out of time count none.
        EXPECT_EQ(control.pagesDone(), c.spooled || c.queue == SpoolOutcome::Refused ? 3 : 0);
        // Only the page count inside the PDF needs the tools. The outcomes above are checked
        // without them, so the test isn't skipped as a whole.
        if (c.spooled && HasPoppler()) {
            QTemporaryDir dir;
            QFile pdf(dir.filePath(QStringLiteral("job.pdf")));
            ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
            pdf.write(device.spooled().front());
            pdf.close();
            EXPECT_EQ(PdfPageCount(pdf.fileName()), 3);
        }
    }
}

// Gives each test a temporary directory with its own settings store and stock catalogue, so that
// no test sees the files or settings of another. Label files go through labelFile and are read
// back by the command-line functions, as they would be from a user's disk.
class HeadlessTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // directory.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // The file is always sheet.dat in the test's directory: a second call replaces the first
    // document, and a path returned earlier then leads to the new one.
    QString labelFile(const LabelDocument& document)
    {
        const QString path = m_dir.filePath(QStringLiteral("sheet.dat"));
        EXPECT_TRUE(WriteLabelFile(path, document).saved);
        return path;
    }

    QTemporaryDir m_dir;
    // Has to stay below m_dir: members are initialised in the order of their declaration, and this
    // initialiser asks m_dir for a path.
    SettingsStore m_store{m_dir.filePath(QStringLiteral("config"))};
    StockCatalogue m_stocks;
};

TEST_F(HeadlessTest, exportAndPrintReadTheFileAndSucceedWithStatus0)
{
    LabelDocument document = BuiltInDocument();
    document.Texts[0].setItem(0, QStringLiteral("Exported"));
    const QString file = labelFile(document);
    const QString pdf = m_dir.filePath(QStringLiteral("out.pdf"));
    const HeadlessResult exported = ExportPdfFromFile(m_stocks, file, pdf);
    EXPECT_EQ(exported.exitCode, 0);
    EXPECT_TRUE(exported.message.isEmpty());
    if (HasPoppler()) {
        const QList<PdfWord> words = PdfWords(pdf);
        ASSERT_FALSE(words.isEmpty());
        EXPECT_EQ(words.first().text, QStringLiteral("Exported"));
    }

    MemoryPrinter device;
    const HeadlessResult printed = PrintFromFile(m_stocks, file, device, m_store);
    EXPECT_EQ(printed.exitCode, 0);
    // The job is named after the file alone, without its directory.
    EXPECT_EQ(device.spooledNames(), QList<QString>{QStringLiteral("sheet.dat")});
}

// On a printer without the sheet's paper or custom sizes, a print from the command line goes on the smallest paper
// that holds the sheet and says on standard error which paper to load the sheet as; the sheet's own paper says
// nothing.
TEST_F(HeadlessTest, aPrintWithoutTheSheetsPaperSaysWhichPaperToLoad)
{
    MemoryPrinter device;
    device.paperList.customSizes = false;
    device.paperList.sizes.removeAt(1); // no JIS B5: A4 and Letter are left
    // Both papers left can hold the 182 x 257 mm sheet. Letter, 215.9 x 279.4 mm, has about 60,300
    // square millimetres and A4, 210 x 297 mm, about 62,400, so Letter is the smaller and is
    // chosen although it is the wider of the two.
    const HeadlessResult b5 = PrintFromFile(m_stocks, labelFile(SheetOf(AOne_28321)), device, m_store);
    EXPECT_EQ(b5.exitCode, 0);
    ASSERT_EQ(b5.warnings.size(), 1);
    EXPECT_TRUE(b5.warnings[0].contains(QStringLiteral("US Letter の用紙としてセット")))
        << b5.warnings[0].toStdString();
    ASSERT_EQ(device.jobPapers.size(), 1);
    EXPECT_EQ(device.jobPapers[0].key, QStringLiteral("Letter"));

    // The same device takes a second job, so its paper is the last in the list. A4 is still among
    // the printer's sizes, which is why there is nothing to warn about.
    const HeadlessResult a4 = PrintFromFile(m_stocks, labelFile(SheetOf(Kokuyo_Tai6140W)), device, m_store);
    EXPECT_EQ(a4.exitCode, 0);
    EXPECT_TRUE(a4.warnings.isEmpty());
    EXPECT_EQ(device.jobPapers.last().key, QStringLiteral("A4"));
}

TEST_F(HeadlessTest, failuresExitNonZeroWithTheProgramsMessage)
{
    const QString missing = m_dir.filePath(QStringLiteral("missing.dat"));
    const HeadlessResult unreadable = ExportPdfFromFile(m_stocks, missing, m_dir.filePath(QStringLiteral("out.pdf")));
    EXPECT_NE(unreadable.exitCode, 0);
    EXPECT_FALSE(unreadable.message.isEmpty());
    // A label file that cannot be read must not leave an output file behind, as a script might
    // take it for a finished export.
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("out.pdf"))));

    const QString file = labelFile(BuiltInDocument());
    // The label file is good this time, so the failure comes from the output path, whose
    // directories don't exist.
    const HeadlessResult unwritable =
        ExportPdfFromFile(m_stocks, file, m_dir.filePath(QStringLiteral("no/dir/out.pdf")));
    EXPECT_NE(unwritable.exitCode, 0);
    EXPECT_FALSE(unwritable.message.isEmpty());

    MemoryPrinter absent;
    absent.installed = false;
    const HeadlessResult noPrinter = PrintFromFile(m_stocks, file, absent, m_store);
    EXPECT_NE(noPrinter.exitCode, 0);
    EXPECT_EQ(noPrinter.message, QStringLiteral("プリンタに問題があります."));

    // Here the printer is present and the file readable, but the stock it names is not in the
    // catalogue. Having nothing to print counts as a failure with a message, not as a silent
    // success.
    LabelDocument unknown = BuiltInDocument();
    unknown.LabelStyleName = QStringLiteral("retired stock");
    MemoryPrinter device;
    const HeadlessResult nothing = PrintFromFile(m_stocks, labelFile(unknown), device, m_store);
    EXPECT_NE(nothing.exitCode, 0);
    EXPECT_FALSE(nothing.message.isEmpty());
    EXPECT_TRUE(device.spooled().isEmpty());
}

TEST_F(HeadlessTest, printingAPartOfTheSheetInCopiesAndRefusingAListTheSheetDoesNotHave)
{
    const QString file = labelFile(BuiltInDocument());
    MemoryPrinter device;
    // Labels 1 and 3 in two copies. The copies are pages of one job, so a single job is spooled.
    const HeadlessResult printed = PrintFromFile(m_stocks, file, device, m_store, {QStringLiteral("1,3"), 2});
    EXPECT_EQ(printed.exitCode, 0);
    ASSERT_EQ(device.spooled().size(), 1);

    // "0" lies below the first label, "99" beyond the last, and "a-b" is no range of numbers. The
    // message has to repeat the list as given.
    for (const char* list : {"0", "99", "a-b"}) {
        SCOPED_TRACE(list);
        MemoryPrinter untouched;
        // A list let through by mistake would meet a printer that refuses the job, and the message
        // would then be about the printer and not name the list.
        untouched.refusesJobs = true;
        const HeadlessResult refused =
            PrintFromFile(m_stocks, file, untouched, m_store, {QString::fromLatin1(list), 1});
        EXPECT_EQ(refused.exitCode, kUsageErrorStatus);
        EXPECT_TRUE(refused.message.contains(QString::fromLatin1(list))) << refused.message.toStdString();
    }
}

// A damaged file prints as the window would print it after its warning, with the built-in settings for what cannot
// be read; the warning, naming the file, comes back with status 3 so that a script can tell.
TEST_F(HeadlessTest, aDamagedFilePrintsWithItsWarningAndStatus3)
{
    LabelDocument document = BuiltInDocument();
    document.Texts[0].setItem(0, QStringLiteral("Kept"));
    const QString file = labelFile(document);
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    const QByteArray whole = damaged.readAll();
    ASSERT_TRUE(damaged.resize(whole.indexOf("\r\n", whole.indexOf("\r\n") + 2) + 2));
    damaged.close();

    MemoryPrinter device;
    const HeadlessResult printed = PrintFromFile(m_stocks, file, device, m_store);
    EXPECT_EQ(printed.exitCode, 3);
    EXPECT_TRUE(printed.message.startsWith(
        file + QStringLiteral(": このファイルは完全ではありません. 最初に壊れている行は 3 行目です.")))
        << printed.message.toStdString();
    // Status 3 comes with a job that was printed, unlike the other failures, where nothing is
    // spooled.
    EXPECT_EQ(device.spooled().size(), 1);
}

} // namespace
} // namespace kestro
