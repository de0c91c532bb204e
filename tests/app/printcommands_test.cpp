// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/printcommands.h"

#include "layout/sheetfixture.h"
#include "platform/settingsstore.h"
#include "print/pdftools.h"
#include "print/printercalibration.h"
#include "support/documents.h"
#include "support/memoryprinter.h"
#include "support/scriptedmessagebox.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kestro {
namespace {

using namespace test;
using enum LayoutFamily;

const QString kQuestion = QStringLiteral("印刷を開始します、よろしいですか？");

class PrintCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // The document's stock looked up as the window looks it up.
    bool print(const LabelDocument& document, const PrintSelection& selection = {})
    {
        return PrintCommandWithConfirmation(printer, document, stocks.find(document.LabelStyleName), messages,
                                            PrintRunner(nullptr), QStringLiteral("job"), selection, {}, notice);
    }

    // The spooled jobs written out, for the PDF tools.
    QStringList spooledFiles()
    {
        QStringList files;
        for (const QByteArray& job : device.spooled()) {
            const QString path = m_dir.filePath(QStringLiteral("job%1.pdf").arg(files.size()));
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(job) == job.size());
            files.append(path);
        }
        return files;
    }

    QTemporaryDir m_dir;
    MemoryPrinter device;
    SettingsStore store{m_dir.path()};
    SheetPrinter printer{device, &store};
    StockCatalogue stocks;
    ScriptedMessageBox messages;
    QStringList notices;
    NoticeShower notice = [this](const QString& text) { notices << text; };
};

// After a print the user reads a passing notice naming the printer and the pages; a job a stopped queue holds and one
// that fails are told by a message; a sheet whose stock the catalogue does not have is said to be unprintable at
// once, without asking first and without touching the printer.
TEST_F(PrintCommandsTest, everyOutcomeIsToldAndNothingPrintedIsNeverSilent)
{
    LabelDocument document = SheetOf(AOne_28321);
    EnableItem(document, 1, 0, QStringLiteral("R1"));
    PrintSelection twice;
    twice.copies = 2;
    messages.answer(MessageAnswer::Ok);
    ASSERT_TRUE(print(document, twice));
    EXPECT_EQ(notices, QStringList{QStringLiteral("印刷を依頼しました: Memory (2 ページ)")});
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, kQuestion);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Question);

    const struct {
        SpoolOutcome queue;
        QString text;
        QString title;
    } failures[] = {
        {SpoolOutcome::Waiting, JobWaitingText(), QStringLiteral("Velmora for Win")},
        {SpoolOutcome::Refused, QStringLiteral("プリンタに問題があります."), QStringLiteral("KESTRO-V")},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.text.toStdString());
        notices.clear();
        messages.shown.clear();
        device.spoolAnswer = failure.queue;
        messages.answer(MessageAnswer::Ok);
        ASSERT_TRUE(print(document));
        EXPECT_TRUE(notices.isEmpty());
        ASSERT_EQ(messages.shown.size(), 2);
        EXPECT_EQ(messages.shown[1].text, failure.text);
        EXPECT_EQ(messages.shown[1].title, failure.title);
        EXPECT_EQ(messages.shown[1].icon, MessageIcon::Exclamation);
    }

    device.spoolAnswer = SpoolOutcome::Spooled;
    const qsizetype spooled = device.spooled().size();
    const qsizetype begun = device.jobPapers.size();
    messages.shown.clear();
    notices.clear();
    LabelDocument unknown = document;
    unknown.LabelStyleName = QStringLiteral("カタログにない用紙");
    EXPECT_TRUE(print(unknown));
    // The alignment sheet and a merge of that stock alike.
    EXPECT_TRUE(PrintAlignmentWithConfirmation(printer, unknown, stocks.find(unknown.LabelStyleName), messages,
                                               PrintRunner(nullptr), notice));
    const auto plan = std::make_shared<const CsvMergePlan>(
        PlanCsvMerge(stocks.find(unknown.LabelStyleName), ParseCsv("1\n2\n", CsvEncoding::Utf8, CsvRowsKept::All).table,
                     1, CommaReplacement::Refuse));
    EXPECT_TRUE(PrintCsvMergeWithConfirmation(printer, unknown, plan, messages, PrintRunner(nullptr), {}, notice));
    ASSERT_EQ(messages.shown.size(), 3);
    for (const ScriptedMessageBox::Shown& shown : messages.shown) {
        EXPECT_EQ(shown.text, QStringLiteral("このラベル用紙は出力できません."));
        EXPECT_EQ(shown.icon, MessageIcon::Exclamation);
    }
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(device.spooled().size(), spooled);
    EXPECT_EQ(device.jobPapers.size(), begun);
}

// The alignment sheet and a merge tell their pages as the sheet does: as many as the job put out.
TEST_F(PrintCommandsTest, theAlignmentSheetAndAMergeTellThePagesTheyPutOut)
{
    if (!HasPoppler())
        GTEST_SKIP() << "poppler-utils is not installed";
    LabelDocument document = SheetOf(Hisago_OP874);
    EnableItem(document, 1, 0, QStringLiteral("R1"));
    messages.answer(MessageAnswer::Ok);
    ASSERT_TRUE(PrintAlignmentWithConfirmation(printer, document, stocks.find(document.LabelStyleName), messages,
                                               PrintRunner(nullptr), notice));
    messages.answer(MessageAnswer::Ok);
    const auto plan = std::make_shared<const CsvMergePlan>(PlanCsvMerge(
        stocks.find(document.LabelStyleName),
        ParseCsv("1\n2\n3\n4\n5\n6\n7\n", CsvEncoding::Utf8, CsvRowsKept::All).table, 1, CommaReplacement::Refuse));
    ASSERT_TRUE(PrintCsvMergeWithConfirmation(printer, document, plan, messages, PrintRunner(nullptr), {}, notice));
    const QStringList files = spooledFiles();
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(notices,
              (QStringList{QStringLiteral("印刷を依頼しました: Memory (%1 ページ)").arg(PdfPageCount(files[0])),
                           QStringLiteral("印刷を依頼しました: Memory (2 ページ)")}));
    EXPECT_EQ(PdfPageCount(files[1]), 2);
}

// A merge printed from the window goes through the printer's calibration as the ordinary print does: its first label
// lands where the same label of the single sheet lands.
TEST_F(PrintCommandsTest, aMergeFromTheWindowLandsWhereTheCalibratedSheetLands)
{
    if (!HasPoppler())
        GTEST_SKIP() << "poppler-utils is not installed";
    WritePrinterCalibration(store, QStringLiteral("Memory"), {100, -30, 1000, 1000}); // +10 mm across, -3 mm down
    LabelDocument document = SheetOf(AOne_28321);
    EnableItem(document, 1, 0, QStringLiteral("R1"), 2, 3);
    // The merge first, as the first print of the run: nothing read for another job serves it.
    messages.answer(MessageAnswer::Ok);
    const auto plan = std::make_shared<const CsvMergePlan>(
        PlanCsvMerge(stocks.find(document.LabelStyleName), ParseCsv("R1\n", CsvEncoding::Utf8, CsvRowsKept::All).table,
                     1, CommaReplacement::Refuse));
    ASSERT_TRUE(PrintCsvMergeWithConfirmation(printer, document, plan, messages, PrintRunner(nullptr), {}, notice));
    messages.answer(MessageAnswer::Ok);
    ASSERT_TRUE(print(document));
    const QStringList files = spooledFiles();
    ASSERT_EQ(files.size(), 2);
    const QList<PdfWord> merge = PdfWords(files[0]);
    const QList<PdfWord> sheet = PdfWords(files[1]);
    ASSERT_EQ(sheet.size(), 1);
    ASSERT_EQ(merge.size(), 1);
    // The border of 5 pt, the label's corner (1021, 1418) twips, the item 2 mm right and 3 mm down, then the offset.
    EXPECT_NEAR(sheet[0].xMin, 5 + (1021 + 2 * 56.7) / 20 + 10 * 72 / 25.4, 0.5);
    EXPECT_NEAR(merge[0].xMin, sheet[0].xMin, 0.01);
    EXPECT_NEAR(merge[0].yMin, sheet[0].yMin, 0.01);
}

// A paper chosen in the setup that does not hold the sheet is told before printing with both sizes, and the user may
// stop there or go on; on paper that holds it nothing more is asked than usual.
TEST_F(PrintCommandsTest, aSetupPaperTooSmallForTheSheetIsToldBeforePrintingAndTheUserMayStop)
{
    const PrinterPaper letter = MemoryPrinter::DefaultPapers().sizes[2];
    ASSERT_EQ(letter.key, QStringLiteral("Letter"));
    device.setupChoice = letter;
    ASSERT_TRUE(device.showSetup(nullptr, QStringLiteral("プリンタの設定")));
    const LabelDocument a4 = SheetOf(Kokuyo_Tai6140W);
    messages.answer(MessageAnswer::Cancel);
    EXPECT_FALSE(print(a4));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("210 × 297 mm")))
        << messages.shown[0].text.toStdString();
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("US Letter (215.9 × 279.4 mm)")));
    EXPECT_TRUE(messages.shown[0].text.endsWith(kQuestion));
    EXPECT_EQ(messages.shown[0].buttons, MessageButtons::OkCancel);
    EXPECT_TRUE(device.spooled().isEmpty());

    messages.answer(MessageAnswer::Ok);
    EXPECT_TRUE(print(a4));
    ASSERT_EQ(device.jobPapers.size(), 1);
    EXPECT_EQ(device.jobPapers[0].key, QStringLiteral("Letter"));

    messages.shown.clear();
    messages.answer(MessageAnswer::Ok);
    EXPECT_TRUE(print(SheetOf(AOne_28321))); // B5 fits on Letter
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, kQuestion);
    EXPECT_EQ(device.jobPapers.last().key, QStringLiteral("Letter"));
}

// Texts that the position correction moves into the printer's border are told before printing, label by label with
// the side and how far; the labels clear of it are not named.
TEST_F(PrintCommandsTest, textsInTheUnprintableBorderAreToldBeforePrinting)
{
    LabelDocument document = SheetOf(AOne_28321);
    for (int label = 1; label <= 6; ++label)
        EnableItem(document, label, 0, QStringLiteral("R%1").arg(label));
    document.Options.PosCorrectX = -20;
    // A border that is no whole number of points, as a driver gives it: 3.4, 5, 4.4 and 6 mm.
    for (PrinterPaper& paper : device.paperList.sizes)
        paper.border = QMarginsF(9.638, 14.173, 12.472, 17.008);
    messages.answer(MessageAnswer::Ok);
    ASSERT_TRUE(print(document));
    ASSERT_EQ(messages.shown.size(), 1);
    const QString told = messages.shown[0].text;
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Exclamation);
    EXPECT_TRUE(told.contains(QStringLiteral("(左 3.4, 上 5.0, 右 4.4, 下 6.0 mm)"))) << told.toStdString();
    // The left column's corner is 1021 twips in, the correction 20 × 56.7 twips to the left: 113 twips, 2.0 mm.
    const QString side = QStringLiteral("左に %1 mm").arg((20 * 56.7 - 1021) * 25.4 / 1440, 0, 'f', 1);
    for (int label : {1, 3, 5})
        EXPECT_TRUE(told.contains(QStringLiteral("ラベル %1: %2").arg(label).arg(side))) << told.toStdString();
    for (int label : {2, 4, 6})
        EXPECT_FALSE(told.contains(QStringLiteral("ラベル %1:").arg(label))) << told.toStdString();
    EXPECT_EQ(device.spooled().size(), 1);
}

} // namespace
} // namespace kestro
