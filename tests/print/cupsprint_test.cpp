#include "print/sheetprinter.h"

#include "layout/sheetfixture.h"
#include "platform/fontsubstitutions.h"
#include "platform/qtprinter.h"
#include "print/alignmentsheet.h"
#include "print/failingprinter.h"
#include "print/pdftools.h"
#include "print/userstocksheet.h"
#include "support/busyprobe.h"
#include "support/documents.h"
#include "support/scriptedmessagebox.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include <gtest/gtest.h>

namespace kestro {
namespace {

using namespace test;
using enum LayoutFamily;

constexpr double kPointsPerTwip = 1.0 / 20;
constexpr double kPlaceTolerance = 0.5 * 72 / 25.4; // half a millimetre in points

// Jobs on the default printer of the tests' own print server (scripts/printqueue start DIR), a PDF queue whose files
// land in $KESTRO_PRINT_OUT.
class CupsPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_out = qEnvironmentVariable("KESTRO_PRINT_OUT");
        if (m_out.isEmpty())
            GTEST_SKIP()
                << "KESTRO_PRINT_OUT is not set: no print server of the tests' own (scripts/printqueue start DIR)";
        if (!RunTool(QStringLiteral("lpstat"), {QStringLiteral("-r")}).contains(QStringLiteral("scheduler is running")))
            GTEST_SKIP() << "the CUPS scheduler is not running";
        if (QPrinterInfo::defaultPrinter().isNull())
            GTEST_SKIP() << "CUPS has no default printer";
        if (!HasPoppler())
            GTEST_SKIP() << "poppler-utils is not installed";
        InstallJapaneseFontSubstitutions();
    }

    static QString UniqueName(const char* what)
    {
        return QStringLiteral("kestro-%1-%2").arg(QLatin1String(what), QUuid::createUuid().toString(QUuid::Id128));
    }

    // The file of the job, once the queue has finished it; empty when none came within the time.
    QString printedFile(const QString& name, int milliseconds = 60000)
    {
        const QString queue = QPrinterInfo::defaultPrinter().printerName();
        QDeadlineTimer deadline(milliseconds);
        while (!deadline.hasExpired()) {
            const QStringList files =
                QDir(m_out).entryList({name + QStringLiteral("*-job_*.pdf")}, QDir::Files, QDir::Name);
            if (!files.isEmpty() && RunTool(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue}).isEmpty() &&
                RunTool(QStringLiteral("lpstat"), {QStringLiteral("-p"), queue}).contains(QStringLiteral("is idle")))
                return QDir(m_out).filePath(files.first());
            QThread::msleep(100);
        }
        return QString();
    }

    // Where the printable area begins on the page, in points.
    static QPointF PrintableCorner()
    {
        QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
        return printer.pageLayout().paintRect(QPageLayout::Point).topLeft();
    }

    QString m_out;
};

TEST_F(CupsPrintTest, theDefaultSheetPrintsOnePageWithEveryItemAtItsPlace)
{
    LabelDocument document = BuiltInDocument();
    ASSERT_EQ(document.LabelCount, 6);
    for (int label = 0; label < 6; ++label) {
        for (int item = 0; item < kItemsPerLabel; ++item)
            document.Texts[label].setItem(item, QStringLiteral("L%1I%2").arg(label + 1).arg(item));
    }
    QtPrinterDevice device;
    SheetPrinter printer(device);
    const QString name = UniqueName("default");
    ASSERT_EQ(printer.PrintLabelSheet(document, name), PrintOutcome::Printed);
    const QString pdf = printedFile(name);
    ASSERT_FALSE(pdf.isEmpty()) << "no file for " << name.toStdString();
    EXPECT_EQ(PdfPageCount(pdf), 1);

    const QPointF corner = PrintableCorner();
    const QList<PdfWord> words = PdfWords(pdf);
    ASSERT_EQ(words.size(), 60);
    for (const PdfWord& word : words) {
        const int label = word.text.mid(1, 1).toInt() - 1;
        const int item = word.text.mid(3).toInt();
        SCOPED_TRACE(word.text.toStdString());
        // The A-One 28321 family: corner (1021 + c × 4241, 1418 + r × 3856); start 2 mm right, 2 + 4i mm down.
        const double x = 1021 + (label % 2) * 4241 + 2 * 56.7;
        const double y = 1418 + (label / 2) * 3856 + (2 + 4 * item) * 56.7;
        EXPECT_NEAR(word.xMin, corner.x() + x * kPointsPerTwip, kPlaceTolerance);
        EXPECT_NEAR(word.yMin, corner.y() + y * kPointsPerTwip, kPlaceTolerance);
    }
}

TEST_F(CupsPrintTest, aSheetOfTheUsersOwnPrintsEveryItemAtItsLabelOfTheGridWithTheCorrection)
{
    UserStockSheet sheet;
    sheet.document.Options.PosCorrectX = 1; // a pre-cut sheet takes the correction, as the makers' do
    sheet.document.Options.PosCorrectY = -2;
    QtPrinterDevice device;
    SheetPrinter printer(device);
    const QString name = UniqueName("userstock");
    ASSERT_EQ(printer.PrintLabelSheet(sheet.document, name, {{}, 2}), PrintOutcome::Printed);
    const QString pdf = printedFile(name);
    ASSERT_FALSE(pdf.isEmpty()) << "no file for " << name.toStdString();
    EXPECT_EQ(PdfPageCount(pdf), 2);
    const QPointF corner = PrintableCorner();
    const QList<PdfWord> words = PdfWords(pdf);
    ASSERT_EQ(words.size(), 8);
    for (const PdfWord& word : words) {
        SCOPED_TRACE(word.text.toStdString());
        const QPointF expected = UserStockSheet::ExpectedPoints(word.text.mid(1).toInt()) + QPointF(1, -2) * 72 / 25.4;
        EXPECT_NEAR(word.xMin, corner.x() + expected.x(), 0.5);
        EXPECT_NEAR(word.yMin, corner.y() + expected.y(), 0.5);
    }
}

TEST_F(CupsPrintTest, aGenericSheetShowsItsRuledAndCuttingLines)
{
    LabelDocument document = SheetOf(A4_FD5_Short);
    document.Options.RuledLineLen = 5;    // thick, rounded
    document.Options.CuttingLineType = 0; // corner crosses
    QtPrinterDevice device;
    SheetPrinter printer(device);
    const QString name = UniqueName("lines");
    ASSERT_EQ(printer.PrintLabelSheet(document, name), PrintOutcome::Printed);
    const QString pdf = printedFile(name);
    ASSERT_FALSE(pdf.isEmpty());

    const int dpi = 150;
    const QImage page = PdfRaster(pdf, dpi);
    const QPointF corner = PrintableCorner();
    const auto ink = [&](double xTwips, double yTwips) {
        return InkAround(page, (corner + QPointF(xTwips, yTwips) * kPointsPerTwip) * dpi / 72.0);
    };
    EXPECT_LT(ink(2000, 100 + 100), 128);        // label 1's top edge, 100 twips in
    EXPECT_LT(ink(4069 + 100, 1000), 128);       // label 2's left edge
    EXPECT_LT(ink(4069, 100 + 1814 + 90), 230);  // the arm of the cross at the second row boundary
    EXPECT_EQ(ink(2000, 1000), 255);             // inside label 1
    EXPECT_EQ(ink(4069, 100 + 1814 + 150), 255); // beyond the arm
}

// Pages per sheet chosen in the setup's properties would shrink the sheet off its labels; a job prints one page to a
// sheet whatever was chosen there.
TEST_F(CupsPrintTest, pagesPerSheetChosenInTheSetupNeverShrinkALaterJob)
{
    QtPrinterDevice device;
    bool chosen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        auto* properties = dialog ? dialog->findChild<QPushButton*>(QStringLiteral("properties")) : nullptr;
        if (!properties) {
            if (dialog)
                dialog->reject();
            return;
        }
        QTimer::singleShot(0, [&, dialog] {
            if (auto* page = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                if (auto* perSheet = page->findChild<QComboBox*>(QStringLiteral("pagesPerSheetCombo"))) {
                    perSheet->setCurrentIndex(1); // two pages to a sheet
                    chosen = true;
                }
                page->accept();
            }
            dialog->accept();
        });
        properties->click();
    });
    device.showSetup(nullptr, QStringLiteral("プリンタの設定"));
    ASSERT_TRUE(chosen);

    LabelDocument document = BuiltInDocument();
    document.Texts[0].setItem(0, u"L1I0");
    SheetPrinter printer(device);
    const QString name = UniqueName("perSheet");
    ASSERT_EQ(printer.PrintLabelSheet(document, name), PrintOutcome::Printed);
    const QString pdf = printedFile(name);
    ASSERT_FALSE(pdf.isEmpty());
    const QList<PdfWord> words = PdfWords(pdf);
    ASSERT_EQ(words.size(), 1);
    // Label 1 of the A-One 28321 sheet: corner (1021, 1418), the item 2 mm right and 2 mm down.
    const QPointF corner = PrintableCorner();
    EXPECT_NEAR(words[0].xMin, corner.x() + (1021 + 2 * 56.7) * kPointsPerTwip, kPlaceTolerance);
    EXPECT_NEAR(words[0].yMin, corner.y() + (1418 + 2 * 56.7) * kPointsPerTwip, kPlaceTolerance);
}

// On paper a dashed cutting line has the dashes of the preview at 100 %: 4 pixels of 15 twips inked, 2 bare.
TEST_F(CupsPrintTest, aDashedCuttingLineHasThePreviewsDashLengthsOnPaper)
{
    LabelDocument document = SheetOf(A4_FD35_NoMargin);
    document.Options.RuledLine = 1;
    document.Options.CuttingLineType = 3;
    QtPrinterDevice device;
    SheetPrinter printer(device);
    const QString name = UniqueName("dashes");
    ASSERT_EQ(printer.PrintLabelSheet(document, name), PrintOutcome::Printed);
    const QString pdf = printedFile(name);
    ASSERT_FALSE(pdf.isEmpty());

    constexpr int kDpi = 300;
    const QImage page = PdfRaster(pdf, kDpi);
    const QPointF corner = PrintableCorner() * kDpi / 72.0;
    const auto dots = [](double twips) { return twips / 1440 * kDpi; };
    const int x0 = int(corner.x() + dots(300));
    const int x1 = int(corner.x() + dots(7900));
    const int y = int(corner.y() + dots(3048));
    const std::vector<int> runs = InkRuns(page, InkiestRow(page, y - 3, y + 3, x0, x1), x0, x1);
    ASSERT_GT(runs.size(), 20u);
    EXPECT_TRUE(FollowsPattern(runs, {dots(4 * 15), dots(2 * 15)}, 1.5)) << testing::PrintToString(runs);
}

TEST_F(CupsPrintTest, aPrinterFailingMidPageShowsTheMessageOnceAndSpoolsNothing)
{
    LabelDocument document = SheetOf(A4_FD35_NoMargin);
    for (int label = 1; label <= 8; ++label)
        EnableItem(document, label, 0, QStringLiteral("Label%1").arg(label));
    QtPrinterDevice device;
    FailingSheetPrinter failing(device, 40); // lines drawn, items half printed
    ScriptedMessageBox messages;
    messages.answer(MessageAnswer::Ok);
    BusyProbe probe;
    const QString failedName = UniqueName("failed");
    EXPECT_TRUE(PrintCommandWithConfirmation(failing, document, messages, WaitingRunner(kPrintTimeLimit), failedName));
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("プリンタに問題があります."));
    EXPECT_EQ(messages.shown[1].title, QStringLiteral("KESTRO-V"));
    EXPECT_EQ(messages.shown[1].buttons, MessageButtons::Ok);
    EXPECT_EQ(messages.shown[1].icon, MessageIcon::Exclamation);
    EXPECT_EQ(messages.shown[1].busyDepth, 0);

    // The queue runs jobs in order: once a later job is out, the failed one would have been too.
    SheetPrinter printer(device);
    const QString laterName = UniqueName("later");
    ASSERT_EQ(printer.PrintLabelSheet(document, laterName), PrintOutcome::Printed);
    ASSERT_FALSE(printedFile(laterName).isEmpty());
    EXPECT_TRUE(QDir(m_out).entryList({failedName + QStringLiteral("*")}).isEmpty());
}

TEST_F(CupsPrintTest, thePrinterSetupIsThePlatformsPrintDialogOnTheKeptPrinterAndCancelChangesNothing)
{
    QtPrinterDevice device;
    QString title;
    QStringList confirmTexts;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            title = dialog->windowTitle();
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                confirmTexts.append(button->text());
            dialog->reject();
        }
    });
    EXPECT_FALSE(device.showSetup(nullptr, QStringLiteral("プリンタの設定")));
    EXPECT_EQ(title, QStringLiteral("プリンタの設定"));
    EXPECT_TRUE(confirmTexts.contains(QStringLiteral("OK")));

    SheetPrinter printer(device);
    const QString name = UniqueName("aftersetup");
    ASSERT_EQ(printer.PrintLabelSheet(BuiltInDocument(), name), PrintOutcome::Printed);
    EXPECT_FALSE(printedFile(name).isEmpty());
}

TEST_F(CupsPrintTest, theNextJobGoesToThePrinterChosenInTheSetup)
{
    const QString defaultName = QPrinterInfo::defaultPrinter().printerName();
    QString other;
    for (const QString& name : QPrinterInfo::availablePrinterNames()) {
        if (name != defaultName)
            other = name;
    }
    if (other.isEmpty())
        GTEST_SKIP() << "CUPS has only one printer";
    const auto completedOn = [](const QString& queue) {
        return RunTool(QStringLiteral("lpstat"),
                       {QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o"), queue})
            .count(u'\n');
    };
    const qsizetype before = completedOn(other);

    QtPrinterDevice device;
    bool chosen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        for (QComboBox* list : dialog->findChildren<QComboBox*>()) {
            if (const int index = list->findText(other); index >= 0) {
                list->setCurrentIndex(index);
                chosen = true;
            }
        }
        dialog->accept();
    });
    EXPECT_TRUE(device.showSetup(nullptr, QStringLiteral("プリンタの設定")));
    ASSERT_TRUE(chosen);

    SheetPrinter printer(device);
    const QString name = UniqueName("chosen");
    ASSERT_EQ(printer.PrintLabelSheet(BuiltInDocument(), name), PrintOutcome::Printed);
    ASSERT_FALSE(printedFile(name).isEmpty());
    QDeadlineTimer deadline(10000);
    while (completedOn(other) == before && !deadline.hasExpired())
        QThread::msleep(100);
    EXPECT_EQ(completedOn(other), before + 1);
}

// The setup offers no copies: even a count set on its hidden spin box does not multiply later jobs, which print
// exactly the pages the program asks for.
TEST_F(CupsPrintTest, copiesSetInThePrinterSetupNeverMultiplyALaterJob)
{
    QtPrinterDevice device;
    bool copiesSet = false;
    bool copiesShown = true;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->isVisible() && button->text().contains(u'>'))
                button->click();
        }
        if (auto* copies = dialog->findChild<QSpinBox*>(QStringLiteral("copies"))) {
            copiesShown = copies->isVisible();
            copies->setValue(3);
            copiesSet = true;
        }
        dialog->accept();
    });
    EXPECT_TRUE(device.showSetup(nullptr, QStringLiteral("プリンタの設定")));
    ASSERT_TRUE(copiesSet);
    EXPECT_FALSE(copiesShown);

    SheetPrinter printer(device);
    const QString sheet = UniqueName("setupsheet");
    ASSERT_EQ(printer.PrintLabelSheet(BuiltInDocument(), sheet), PrintOutcome::Printed);
    const QString sheetPdf = printedFile(sheet);
    ASSERT_FALSE(sheetPdf.isEmpty());
    EXPECT_EQ(PdfPageCount(sheetPdf), 1);

    PrintSelection two;
    two.copies = 2;
    const QString chosen = UniqueName("setupcopies");
    ASSERT_EQ(printer.PrintLabelSheet(BuiltInDocument(), chosen, two), PrintOutcome::Printed);
    const QString chosenPdf = printedFile(chosen);
    ASSERT_FALSE(chosenPdf.isEmpty());
    EXPECT_EQ(PdfPageCount(chosenPdf), 2);
}

// Through the queue, the crosses of the alignment sheet stand where the print job starts each label's first item, with
// and without a correction, within 0.2 mm; copies come out as pages of one job.
TEST_F(CupsPrintTest, theAlignmentSheetsCrossesStandWhereThePrintJobPutsTheText)
{
    const int dpi = 300;
    const double tolerancePixels = 0.2 / 25.4 * dpi;
    const QPointF corner = PrintableCorner();
    for (const auto& [x, y] : {std::pair<std::int16_t, std::int16_t>{0, 0}, {3, -2}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        LabelDocument document = SheetOf(Kokuyo_Tai6140W);
        document.Options.PosCorrectX = x;
        document.Options.PosCorrectY = y;
        QtPrinterDevice device;
        SheetPrinter printer(device);
        const QString name = UniqueName("alignment");
        ASSERT_EQ(printer.PrintAlignmentSheet(document, name), PrintOutcome::Printed);
        const QString pdf = printedFile(name);
        ASSERT_FALSE(pdf.isEmpty());
        const QImage page = PdfRaster(pdf, dpi);

        LabelDocument texts = document;
        for (int label = 1; label <= 6; ++label)
            EnableItem(texts, label, 0, QStringLiteral("X"));
        RecordingSurface job;
        ASSERT_EQ(PrintLabelSheet(job, texts), PrintOutcome::Printed);
        int origins = 0;
        for (const Call& call : job.of(Op::Print)) {
            if (call.text != QStringLiteral("X"))
                continue;
            ++origins;
            const QPointF centre = (corner + QPointF(call.x1, call.y1) * kPointsPerTwip) * dpi / 72.0;
            // Ink on both arms on every side, a millimetre out, and on each arm's line within the tolerance.
            for (const QPointF arm : {QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1)}) {
                const QPointF out = centre + arm * (dpi / 25.4);
                int darkest = 255;
                for (double across = -tolerancePixels; across <= tolerancePixels; across += 1) {
                    const QPointF step = arm.x() != 0 ? QPointF(0, across) : QPointF(across, 0);
                    darkest = std::min(darkest, InkAround(page, out + step));
                }
                EXPECT_LT(darkest, 230) << call.x1 << "," << call.y1;
            }
        }
        EXPECT_EQ(origins, 6);
    }

    QtPrinterDevice device;
    SheetPrinter printer(device);
    const QString name = UniqueName("copies");
    PrintSelection three;
    three.copies = 3;
    three.skipped.set(0);
    ASSERT_EQ(printer.PrintLabelSheet(BuiltInDocument(), name, three), PrintOutcome::Printed);
    const QString pdf = printedFile(name);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(PdfPageCount(pdf), 3);
}

} // namespace
} // namespace kestro
