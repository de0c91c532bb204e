// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/gui/sheetprinter.h"

#include "app/printcommands.h"
#include "document/labelfile.h"
#include "layout/sheetfixture.h"
#include "platform/gui/fontsubstitutions.h"
#include "platform/gui/qtprinter.h"
#include "platform/settingsstore.h"
#include "platform/stockslocation.h"
#include "print/alignmentsheet.h"
#include "print/failingprinter.h"
#include "print/pdftools.h"
#include "print/printercalibration.h"
#include "print/printserver.h"
#include "print/userstocksheet.h"
#include "stocks/stockfile.h"
#include "support/busyprobe.h"
#include "support/documents.h"
#include "support/scriptedmessagebox.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace kestro {
namespace {

using namespace test;
using enum LayoutFamily;

constexpr double kPointsPerTwip = 1.0 / 20;
constexpr double kPlaceTolerance = 0.5 * 72 / 25.4; // half a millimetre in points
constexpr double kOriginTolerance = 0.5;            // points
constexpr auto kInsetQueue = "KestroPDFInset";      // the default queue's description with another imageable area

// Where a sheet's labels lie, in twips from the corner of the printable area: label k sits in column k mod columns
// and row k div columns, at origin + column × pitchX, origin + row × pitchY.
struct SheetGrid {
    int columns;
    double originX, pitchX, originY, pitchY;
};
constexpr SheetGrid kAOne28321{2, 1021, 4241, 1418, 3856};
constexpr SheetGrid kGenericShort{2, 100, 3969, 100, 1814};

// Two items on every label, "L<label>I<item>", item i at 2 + i mm from the left and 3 + 6i mm down.
LabelDocument TwoWordsALabel(LayoutFamily family)
{
    LabelDocument document = SheetOf(family);
    document.Options.RuledLine = 1;
    document.Options.CuttingLineType = 0; // corner crosses
    for (int label = 1; label <= document.LabelCount; ++label) {
        for (int item = 0; item < 2; ++item)
            EnableItem(document, label, item, QStringLiteral("L%1I%2").arg(label).arg(item), 2 + item, 3 + 6 * item);
    }
    return document;
}

// Where the word of TwoWordsALabel stands on the sheet, in twips from the corner of the printable area.
QPointF WordPlace(const SheetGrid& grid, const QString& word, int* label = nullptr)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^L(\d+)I(\d)$)"));
    const QRegularExpressionMatch m = pattern.match(word);
    if (!m.hasMatch()) {
        ADD_FAILURE() << "a word that was not printed: " << word.toStdString();
        return {};
    }
    const int k = m.captured(1).toInt() - 1;
    const int item = m.captured(2).toInt();
    if (label)
        *label = k + 1;
    return {grid.originX + (k % grid.columns) * grid.pitchX + (2 + item) * 56.7,
            grid.originY + (k / grid.columns) * grid.pitchY + (3 + 6 * item) * 56.7};
}

// Jobs on the queues of the tests' own print server (scripts/printqueue start DIR): PDF queues whose files land in
// $KESTRO_PRINT_OUT and whose descriptions lie in $KESTRO_PRINT_PPDS. The default one and a copy that differs only in
// its imageable area are both printed on.
class CupsPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_out = qEnvironmentVariable("KESTRO_PRINT_OUT");
        if (m_out.isEmpty() || qEnvironmentVariableIsEmpty("KESTRO_PRINT_PPDS"))
            KESTRO_WITHOUT_PRINT_SERVER("KESTRO_PRINT_OUT is not set: no print server of the tests' own "
                                        "(scripts/printqueue start DIR)");
        if (!RunTool(QStringLiteral("lpstat"), {QStringLiteral("-r")}).contains(QStringLiteral("scheduler is running")))
            KESTRO_WITHOUT_PRINT_SERVER("the CUPS scheduler is not running");
        if (QPrinterInfo::defaultPrinter().isNull())
            KESTRO_WITHOUT_PRINT_SERVER("CUPS has no default printer");
        if (!HasPoppler())
            GTEST_SKIP() << "poppler-utils is not installed";
        InstallJapaneseFontSubstitutions();
    }

    static QString UniqueName(const char* what)
    {
        return QStringLiteral("kestro-%1-%2").arg(QLatin1String(what), QUuid::createUuid().toString(QUuid::Id128));
    }

    static QString DefaultQueue() { return QPrinterInfo::defaultPrinter().printerName(); }

    // The file of the job, once the queue has finished it; empty when none came within the time.
    QString printedFile(const QString& name, const QString& queue = DefaultQueue(), int milliseconds = 60000)
    {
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

    // The corner of the printable area of an A4 page as the queue's description gives it, in points from the paper's
    // top-left corner.
    static QPointF ImageableCorner(const QString& queue)
    {
        for (const DescribedPaper& paper : DescribedPapers(queue)) {
            if (paper.name == QStringLiteral("A4"))
                return paper.corner();
        }
        ADD_FAILURE() << "no A4 in the description of " << queue.toStdString();
        return {};
    }

    // Runs the program's command line with the settings under `config` and, for a print, the queue as the printer:
    // the PDF file the job or the export made, or an empty path after a failure.
    QString runProgram(const QStringList& arguments, const QString& config, const QString& queue = {},
                       const QString& name = {})
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(variable));
        if (!queue.isEmpty())
            environment.insert(QStringLiteral("PRINTER"), queue);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KESTRO_V_EXECUTABLE), arguments);
        if (!program.waitForFinished(30000) || program.exitCode() != 0) {
            ADD_FAILURE() << program.readAllStandardError().toStdString();
            return {};
        }
        if (queue.isEmpty())
            return arguments.value(arguments.indexOf(QStringLiteral("--export-pdf")) + 1);
        return printedFile(name, queue);
    }

    // Opens the printer setup, lets `choose` set what it wants in its printer properties and confirms both; false
    // when the properties could not be reached or `choose` found nothing to set.
    static bool inSetupProperties(QtPrinterDevice& device, const std::function<bool(QDialog&)>& choose)
    {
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
                    chosen = choose(*page);
                    page->accept();
                }
                dialog->accept();
            });
            properties->click();
        });
        device.showSetup(nullptr, QStringLiteral("プリンタの設定"));
        return chosen;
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
    ASSERT_EQ(printer.PrintLabelSheet(document, ProductOf(document), name), PrintOutcome::Printed);
    const QString pdf = printedFile(name);
    ASSERT_FALSE(pdf.isEmpty()) << "no file for " << name.toStdString();
    EXPECT_EQ(PdfPageCount(pdf), 1);

    const QPointF corner = ImageableCorner(DefaultQueue());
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
    ASSERT_EQ(printer.PrintLabelSheet(sheet.document, sheet.stock, name, {{}, 2}), PrintOutcome::Printed);
    const QString pdf = printedFile(name);
    ASSERT_FALSE(pdf.isEmpty()) << "no file for " << name.toStdString();
    EXPECT_EQ(PdfPageCount(pdf), 2);
    const QPointF corner = ImageableCorner(DefaultQueue());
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
    ASSERT_EQ(printer.PrintLabelSheet(document, ProductOf(document), name), PrintOutcome::Printed);
    const QString pdf = printedFile(name);
    ASSERT_FALSE(pdf.isEmpty());

    const int dpi = 150;
    const QImage page = PdfRaster(pdf, dpi);
    const QPointF corner = ImageableCorner(DefaultQueue());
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
    ASSERT_TRUE(inSetupProperties(device, [](QDialog& page) {
        auto* perSheet = page.findChild<QComboBox*>(QStringLiteral("pagesPerSheetCombo"));
        if (perSheet)
            perSheet->setCurrentIndex(1); // two pages to a sheet
        return perSheet != nullptr;
    }));

    LabelDocument document = BuiltInDocument();
    document.Texts[0].setItem(0, u"L1I0");
    SheetPrinter printer(device);
    const QString name = UniqueName("perSheet");
    ASSERT_EQ(printer.PrintLabelSheet(document, ProductOf(document), name), PrintOutcome::Printed);
    const QString pdf = printedFile(name);
    ASSERT_FALSE(pdf.isEmpty());
    const QList<PdfWord> words = PdfWords(pdf);
    ASSERT_EQ(words.size(), 1);
    // Label 1 of the A-One 28321 sheet: corner (1021, 1418), the item 2 mm right and 2 mm down.
    const QPointF corner = ImageableCorner(DefaultQueue());
    EXPECT_NEAR(words[0].xMin, corner.x() + (1021 + 2 * 56.7) * kPointsPerTwip, kPlaceTolerance);
    EXPECT_NEAR(words[0].yMin, corner.y() + (1418 + 2 * 56.7) * kPointsPerTwip, kPlaceTolerance);
}

// A paper chosen in the setup's properties holds for later jobs: a postcard sheet goes out on the B5 chosen there,
// from that paper's printable corner.
TEST_F(CupsPrintTest, aPaperChosenInTheSetupIsThePaperOfLaterJobs)
{
    QtPrinterDevice device;
    ASSERT_TRUE(inSetupProperties(device, [](QDialog& page) {
        auto* size = page.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
        const int b5 = size ? size->findText(QStringLiteral("B5"), Qt::MatchContains) : -1;
        if (b5 >= 0)
            size->setCurrentIndex(b5);
        return b5 >= 0;
    }));
    SheetPrinter printer(device);
    const QString name = UniqueName("setupPaper");
    ASSERT_EQ(printer.PrintLabelSheet(TwoWordsALabel(Hisago_OP952), ProductOf(TwoWordsALabel(Hisago_OP952)), name),
              PrintOutcome::Printed);
    const QString pdf = printedFile(name);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(JobOptions(pdf).value(QStringLiteral("PageSize")), QStringLiteral("B5"));
    const ExpectedPaper b5 = PaperOnQueue(DefaultQueue(), QSizeF(182, 257) * kPointsPerMillimetre);
    const QSizeF page = PdfPageSize(pdf);
    EXPECT_NEAR(page.width(), b5.size.width(), 1);
    EXPECT_NEAR(page.height(), b5.size.height(), 1);
    const QList<PdfWord> words = PdfWords(pdf);
    EXPECT_EQ(words.size(), 2);
    for (const PdfWord& word : words) {
        SCOPED_TRACE(word.text.toStdString());
        const QPointF place = b5.corner + WordPlace({1, 720, 0, 2160, 0}, word.text) * kPointsPerTwip;
        EXPECT_NEAR(word.xMin, place.x(), kOriginTolerance);
        EXPECT_NEAR(word.yMin, place.y(), kOriginTolerance);
    }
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
    ASSERT_EQ(printer.PrintLabelSheet(document, ProductOf(document), name), PrintOutcome::Printed);
    const QString pdf = printedFile(name);
    ASSERT_FALSE(pdf.isEmpty());

    constexpr int kDpi = 300;
    const QImage page = PdfRaster(pdf, kDpi);
    const QPointF corner = ImageableCorner(DefaultQueue()) * kDpi / 72.0;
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
    EXPECT_TRUE(PrintCommandWithConfirmation(failing, document, ProductOf(document), messages, PrintRunner(nullptr),
                                             failedName));
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("プリンタに問題があります."));
    EXPECT_EQ(messages.shown[1].title, QStringLiteral("KESTRO-V"));
    EXPECT_EQ(messages.shown[1].buttons, MessageButtons::Ok);
    EXPECT_EQ(messages.shown[1].icon, MessageIcon::Exclamation);
    EXPECT_EQ(messages.shown[1].busyDepth, 0);

    // The queue runs jobs in order: once a later job is out, the failed one would have been too.
    SheetPrinter printer(device);
    const QString laterName = UniqueName("later");
    ASSERT_EQ(printer.PrintLabelSheet(document, ProductOf(document), laterName), PrintOutcome::Printed);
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
    ASSERT_EQ(printer.PrintLabelSheet(BuiltInDocument(), ProductOf(BuiltInDocument()), name), PrintOutcome::Printed);
    EXPECT_FALSE(printedFile(name).isEmpty());
}

// The printer chosen in the setup takes the next job, which starts at the corner of that printer's printable area.
TEST_F(CupsPrintTest, theNextJobGoesToThePrinterChosenInTheSetupFromItsOwnCorner)
{
    const QString other = QString::fromLatin1(kInsetQueue);
    ASSERT_NE(ImageableCorner(other), ImageableCorner(DefaultQueue()));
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
    ASSERT_EQ(printer.PrintLabelSheet(TwoWordsALabel(AOne_28321), ProductOf(TwoWordsALabel(AOne_28321)), name),
              PrintOutcome::Printed);
    const QString pdf = printedFile(name, other);
    ASSERT_FALSE(pdf.isEmpty());
    // The words stand at that printer's corner, which is not the default printer's.
    const QPointF corner = ImageableCorner(other);
    const QList<PdfWord> words = PdfWords(pdf);
    EXPECT_EQ(words.size(), 12);
    for (const PdfWord& word : words) {
        SCOPED_TRACE(word.text.toStdString());
        const QPointF place = corner + WordPlace(kAOne28321, word.text) * kPointsPerTwip;
        EXPECT_NEAR(word.xMin, place.x(), kOriginTolerance);
        EXPECT_NEAR(word.yMin, place.y(), kOriginTolerance);
    }

    // The alignment sheet on that printer names the border its description leaves unprintable on A4; its instructions,
    // below the labels across the page, keep within the printable area.
    const QString alignment = UniqueName("border");
    ASSERT_EQ(printer.PrintAlignmentSheet(SheetOf(A4_FD35_NoMargin), ProductOf(SheetOf(A4_FD35_NoMargin)), alignment),
              PrintOutcome::Printed);
    const QString sheet = printedFile(alignment, other);
    ASSERT_FALSE(sheet.isEmpty());
    std::optional<DescribedPaper> a4 = DescribedPaperOfSize(other, PdfPageSize(sheet));
    ASSERT_TRUE(a4.has_value());
    // Every number and every line of the instructions within the printable area.
    QString told;
    for (const QList<PdfWord>& page : PdfPageWords(sheet)) {
        for (const PdfWord& word : page) {
            told += word.text;
            EXPECT_TRUE(a4->printable.adjusted(-0.1, -0.1, 0.1, 0.1)
                            .contains(QRectF(QPointF(word.xMin, word.yMin), QPointF(word.xMax, word.yMax))))
                << word.text.toStdString() << " at " << word.xMin << "," << word.yMin << " to " << word.xMax;
        }
    }
    const auto mm = [](double points) { return QString::number(points / kPointsPerMillimetre, 'f', 2); };
    const QString border =
        QStringLiteral("印刷できない余白(点線の外)：左%1mm,上%2mm,右%3mm,下%4mm")
            .arg(mm(a4->printable.left()), mm(a4->printable.top()), mm(a4->size.width() - a4->printable.right()),
                 mm(a4->size.height() - a4->printable.bottom()));
    EXPECT_TRUE(told.contains(border)) << border.toStdString() << " in " << told.toStdString();
}

// The setup offers no copies: even a count set on its hidden spin box does not multiply later jobs, which print
// exactly the pages the program asks for and ask for no copies of them (the IPP printer records what a job asks).
TEST_F(CupsPrintTest, copiesSetInThePrinterSetupNeverMultiplyALaterJob)
{
    QtPrinterDevice device(QStringLiteral("KestroIPP"));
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
    ASSERT_EQ(printer.PrintLabelSheet(BuiltInDocument(), ProductOf(BuiltInDocument()), sheet), PrintOutcome::Printed);
    const QString sheetPdf = printedFile(sheet);
    ASSERT_FALSE(sheetPdf.isEmpty());
    EXPECT_EQ(PdfPageCount(sheetPdf), 1);
    EXPECT_EQ(JobOptions(sheetPdf).value(QStringLiteral("IPP_COPIES"), QStringLiteral("1")), QStringLiteral("1"));

    PrintSelection two;
    two.copies = 2;
    const QString chosen = UniqueName("setupcopies");
    ASSERT_EQ(printer.PrintLabelSheet(BuiltInDocument(), ProductOf(BuiltInDocument()), chosen, two),
              PrintOutcome::Printed);
    const QString chosenPdf = printedFile(chosen);
    ASSERT_FALSE(chosenPdf.isEmpty());
    EXPECT_EQ(PdfPageCount(chosenPdf), 2);
    EXPECT_EQ(JobOptions(chosenPdf).value(QStringLiteral("IPP_COPIES"), QStringLiteral("1")), QStringLiteral("1"));
}

// Through the queue, the crosses of the alignment sheet stand where the print job starts each label's first item, with
// and without a correction, within 0.2 mm; copies come out as pages of one job.
TEST_F(CupsPrintTest, theAlignmentSheetsCrossesStandWhereThePrintJobPutsTheText)
{
    const int dpi = 300;
    const double tolerancePixels = 0.2 / 25.4 * dpi;
    const QPointF corner = ImageableCorner(DefaultQueue());
    for (const auto& [x, y] : {std::pair<std::int16_t, std::int16_t>{0, 0}, {3, -2}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        LabelDocument document = SheetOf(Kokuyo_Tai6140W);
        document.Options.PosCorrectX = x;
        document.Options.PosCorrectY = y;
        QtPrinterDevice device;
        SheetPrinter printer(device);
        const QString name = UniqueName("alignment");
        ASSERT_EQ(printer.PrintAlignmentSheet(document, ProductOf(document), name), PrintOutcome::Printed);
        const QString pdf = printedFile(name);
        ASSERT_FALSE(pdf.isEmpty());
        const QImage page = PdfRaster(pdf, dpi);

        LabelDocument texts = document;
        for (int label = 1; label <= 6; ++label)
            EnableItem(texts, label, 0, QStringLiteral("X"));
        RecordingSurface job;
        ASSERT_EQ(PrintLabelSheet(job, texts, ProductOf(texts).geometry), PrintOutcome::Printed);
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
    ASSERT_EQ(printer.PrintLabelSheet(BuiltInDocument(), ProductOf(BuiltInDocument()), name, three),
              PrintOutcome::Printed);
    const QString pdf = printedFile(name);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(PdfPageCount(pdf), 3);
}

// The command line's print, on two queues whose printable areas begin at different corners: every word and the first
// corner cross of a generic sheet stand where the tables put them, counted from the corner the queue's description
// gives, for whole sheets, a part of a sheet and two copies.
TEST_F(CupsPrintTest, everyJobStartsAtTheCornerOfThePrintableAreaOfItsQueue)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* what;
        LayoutFamily family;
        const SheetGrid& grid;
        QStringList options;
        QList<int> labels; // printed, counted from 1; empty for all
        int copies;
    } cases[] = {
        {"maker", AOne_28321, kAOne28321, {}, {}, 1},
        {"generic", A4_FD5_Short, kGenericShort, {}, {}, 1},
        {"part", AOne_28321, kAOne28321, {QStringLiteral("--labels"), QStringLiteral("2-3,6")}, {2, 3, 6}, 1},
        {"copies", A4_FD5_Short, kGenericShort, {QStringLiteral("--copies"), QStringLiteral("2")}, {}, 2},
    };
    for (const QString& queue : {DefaultQueue(), QString::fromLatin1(kInsetQueue)}) {
        const QPointF corner = ImageableCorner(queue);
        for (const Case& c : cases) {
            SCOPED_TRACE(queue.toStdString() + " " + c.what);
            const LabelDocument document = TwoWordsALabel(c.family);
            const QString name = UniqueName(c.what);
            const QString file = dir.filePath(name + QStringLiteral(".dat"));
            ASSERT_TRUE(WriteLabelFile(file, document).saved);
            const QString pdf = runProgram(QStringList{QStringLiteral("--print")} + c.options + QStringList{file},
                                           dir.filePath(QStringLiteral("config")), queue, name);
            ASSERT_FALSE(pdf.isEmpty()) << "no file for " << name.toStdString();
            EXPECT_EQ(PdfPageCount(pdf), c.copies);

            const int labels = c.labels.isEmpty() ? document.LabelCount : int(c.labels.size());
            const QList<PdfWord> words = PdfWords(pdf);
            EXPECT_EQ(words.size(), labels * 2 * c.copies);
            for (const PdfWord& word : words) {
                SCOPED_TRACE(word.text.toStdString());
                int label = 0;
                const QPointF place = corner + WordPlace(c.grid, word.text, &label) * kPointsPerTwip;
                EXPECT_TRUE(c.labels.isEmpty() || c.labels.contains(label));
                EXPECT_NEAR(word.xMin, place.x(), kOriginTolerance);
                EXPECT_NEAR(word.yMin, place.y(), kOriginTolerance);
            }
            if (c.family != A4_FD5_Short)
                continue;
            // The cross at the grid's first corner, (100, 100) twips: each arm's line found half its length out.
            const int dpi = 288;
            const double pixels = dpi / 72.0;
            const QImage page = PdfRaster(pdf, dpi);
            const QPointF cross = (corner + QPointF(100, 100) * kPointsPerTwip) * pixels;
            const double half = 50 * kPointsPerTwip * pixels;
            const double across = 3 * pixels;
            const QPointF found = CrossCentre(page, cross, half, across);
            EXPECT_NEAR(found.x() / pixels, cross.x() / pixels, kOriginTolerance);
            EXPECT_NEAR(found.y() / pixels, cross.y() / pixels, kOriginTolerance);
        }
    }
}

// A calibration of one printer moves and scales that printer's whole page, texts and lines, by exactly its values
// about the corner of the printable area; another printer and the PDF export stay as they were.
TEST_F(CupsPrintTest, aPrintersCalibrationMovesAndScalesItsWholePageAndNothingElse)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plain = dir.filePath(QStringLiteral("plain"));
    const QString calibrated = dir.filePath(QStringLiteral("calibrated"));
    {
        SettingsStore store(calibrated);
        WritePrinterCalibration(store, QString::fromLatin1(kInsetQueue), {13, -7, 1005, 996});
    }
    const LabelDocument document = TwoWordsALabel(A4_FD5_Short);
    const QString file = dir.filePath(QStringLiteral("sheet.dat"));
    ASSERT_TRUE(WriteLabelFile(file, document).saved);
    constexpr double kPointsPerMillimetre = 56.7 / 20;
    const auto wordsOf = [&](const QString& config, const QString& queue) {
        const QString name = UniqueName("calibration");
        const QString copy = dir.filePath(name + QStringLiteral(".dat"));
        QFile::copy(file, copy);
        const QString pdf =
            queue.isEmpty()
                ? runProgram({QStringLiteral("--export-pdf"), dir.filePath(name + QStringLiteral(".pdf")), copy},
                             config)
                : runProgram({QStringLiteral("--print"), copy}, config, queue, name);
        EXPECT_FALSE(pdf.isEmpty());
        return std::pair{PdfWords(pdf), pdf.isEmpty() ? QImage() : PdfRaster(pdf, 288)};
    };
    struct Case {
        QString queue; // empty for the PDF export
        double offsetX, offsetY, scaleX, scaleY;
    } cases[] = {
        {QString::fromLatin1(kInsetQueue), 1.3 * kPointsPerMillimetre, -0.7 * kPointsPerMillimetre, 1.005, 0.996},
        {DefaultQueue(), 0, 0, 1, 1},
        {QString(), 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queue.isEmpty() ? std::string("PDF export") : c.queue.toStdString());
        const QPointF corner = c.queue.isEmpty() ? QPointF() : ImageableCorner(c.queue);
        const auto calibrate = [&](QPointF point) {
            return corner + QPointF(c.offsetX + c.scaleX * (point.x() - corner.x()),
                                    c.offsetY + c.scaleY * (point.y() - corner.y()));
        };
        const auto [before, beforePage] = wordsOf(plain, c.queue);
        const auto [after, afterPage] = wordsOf(calibrated, c.queue);
        ASSERT_EQ(after.size(), 32);
        ASSERT_EQ(before.size(), after.size());
        for (qsizetype i = 0; i < after.size(); ++i) {
            SCOPED_TRACE(after[i].text.toStdString());
            ASSERT_EQ(after[i].text, before[i].text);
            const QPointF expected = calibrate({before[i].xMin, before[i].yMin});
            EXPECT_NEAR(after[i].xMin, expected.x(), 0.05);
            EXPECT_NEAR(after[i].yMin, expected.y(), 0.05);
        }
        // The first corner cross, at (100, 100) twips from the corner: its arms' lines half their length out.
        const double pixels = 288 / 72.0;
        const QPointF cross = calibrate(corner + QPointF(100, 100) * kPointsPerTwip) * pixels;
        const double half = 50 * kPointsPerTwip * pixels;
        const double across = 3 * pixels;
        const QPointF found = CrossCentre(afterPage, cross, half, across);
        EXPECT_NEAR(found.y() / pixels, cross.y() / pixels, 0.1);
        EXPECT_NEAR(found.x() / pixels, cross.x() / pixels, 0.1);
    }
}

// The papers of today's stocks on every queue of the server, from the command line: the job asks for the stock's
// paper (the queue's size of it, else a custom size where the queue takes one, else the smallest size that holds the
// sheet), unscaled, and each word stands within 0.05 mm of where the tables put it, counted from the corner of that
// paper's printable area, as the queue's description or the IPP printer's own attributes give it.
TEST_F(CupsPrintTest, everyStockPrintsFromThePrintableCornerOfItsPaperOnEveryQueue)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString config = dir.filePath(QStringLiteral("config"));
    // A Letter sheet of the user's own, 3 × 2 labels of 66.7 × 25.4 mm at a pitch of 69.85 × 25.4 mm from
    // (4.8, 12.7) mm, as an imported US stock has them.
    UserStockDefinition letter;
    letter.name = QStringLiteral("US Letter 3 × 2");
    letter.paper = PaperKind::Letter;
    letter.labelWidth = 6670;
    letter.labelHeight = 2540;
    letter.columns = 3;
    letter.rows = 2;
    letter.x0 = 480;
    letter.y0 = 1270;
    letter.dx = 6985;
    letter.dy = 2540;
    ASSERT_FALSE(WriteStocksFile(StocksFilePath(config), {letter}).has_value());
    LabelDocument letterSheet;
    letterSheet.LabelStyleName = letter.name;
    letterSheet.LabelCount = std::int16_t(StockOf(letter).geometry.labelCount());
    for (int label = 1; label <= letterSheet.LabelCount; ++label) {
        for (int item = 0; item < 2; ++item)
            EnableItem(letterSheet, label, item, QStringLiteral("L%1I%2").arg(label).arg(item), 2 + item, 3 + 6 * item);
    }

    constexpr double kMm = 56.7;
    const struct Case {
        const char* what;
        LabelDocument document;
        SheetGrid grid; // twips from the printable corner
        QSizeF paper;   // the stock's, mm
    } cases[] = {
        {"B5 Hisago OP874", TwoWordsALabel(Hisago_OP874), {2, 1009, 4173, 1440, 3963}, {182, 257}},
        {"A-One 29011, 90 x 151 mm", TwoWordsALabel(AOne_29011), {1, 567, 0, 198, 4196}, {90, 151}},
        {"postcard Hisago OP952", TwoWordsALabel(Hisago_OP952), {1, 720, 0, 2160, 0}, {100, 148}},
        {"A4 Kokuyo Tai-6140-W", TwoWordsALabel(Kokuyo_Tai6140W), {2, 1814, 4309, 1304, 4309}, {210, 297}},
        {"Letter of the user's own", letterSheet, {3, 4.8 * kMm, 69.85 * kMm, 12.7 * kMm, 25.4 * kMm}, {215.9, 279.4}},
    };
    const QStringList queues{QStringLiteral("KestroPDF"), QStringLiteral("KestroPDFInset"),
                             QStringLiteral("KestroLetter"), QStringLiteral("KestroFraction"),
                             QStringLiteral("KestroIPP")};
    constexpr double kTolerance = 0.05 * kPointsPerMillimetre;
    for (const QString& queue : queues) {
        for (const Case& c : cases) {
            SCOPED_TRACE(queue.toStdString() + ", " + c.what);
            const QString name = UniqueName("paper");
            const QString file = dir.filePath(name + QStringLiteral(".dat"));
            ASSERT_TRUE(WriteLabelFile(file, c.document).saved);
            const QString pdf =
                runProgram({QStringLiteral("--print"), QStringLiteral("--printer"), queue, file}, config, queue, name);
            ASSERT_FALSE(pdf.isEmpty()) << "no job for " << name.toStdString();
            const QMap<QString, QString> options = JobOptions(pdf);
            const QSizeF page = PdfPageSize(pdf);
            const ExpectedPaper expected = PaperOnQueue(queue, c.paper * kPointsPerMillimetre);
            EXPECT_NEAR(page.width(), expected.size.width(), 1);
            EXPECT_NEAR(page.height(), expected.size.height(), 1);
            QPointF corner = expected.corner;
            if (queue == QStringLiteral("KestroIPP")) {
                // The printer's margins, and the size the job asked it for, in hundredths of a millimetre.
                corner = IppCorner(options.value(QStringLiteral("IPP_MEDIA_COL_DEFAULT")));
                const QString media = options.value(QStringLiteral("IPP_MEDIA_COL"));
                static const QRegularExpression size(QStringLiteral(R"(x-dimension=(\d+) y-dimension=(\d+))"));
                const QRegularExpressionMatch m = size.match(media);
                EXPECT_NEAR(m.captured(1).toInt(), expected.size.width() / kPointsPerMillimetre * 100, 100)
                    << media.toStdString();
                EXPECT_NEAR(m.captured(2).toInt(), expected.size.height() / kPointsPerMillimetre * 100, 100)
                    << media.toStdString();
            } else {
                EXPECT_EQ(options.value(QStringLiteral("print-scaling")), QStringLiteral("none"));
                const QString size = options.value(QStringLiteral("PageSize"));
                EXPECT_TRUE(expected.name.isEmpty() ? size.startsWith(QStringLiteral("Custom."))
                                                    : size == expected.name)
                    << size.toStdString();
            }
            const QList<PdfWord> words = PdfWords(pdf);
            EXPECT_EQ(words.size(), 2 * c.document.LabelCount);
            for (const PdfWord& word : words) {
                SCOPED_TRACE(word.text.toStdString());
                const QPointF place = corner + WordPlace(c.grid, word.text) * kPointsPerTwip;
                EXPECT_NEAR(word.xMin, place.x(), kTolerance);
                EXPECT_NEAR(word.yMin, place.y(), kTolerance);
            }
        }
    }
}

} // namespace
} // namespace kestro
