// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/gui/sheetprinter.h"

#include "base/numbertext.h"
#include "base/product.h"
#include "base/units.h"
#include "layout/gui/paintersurface.h"
#include "layout/preview.h"
#include "platform/printer.h"
#include "print/alignmentsheet.h"
#include "print/paperchoice.h"
#include "print/printercalibration.h"
#include "stocks/textplacement.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <map>

#include <memory>

namespace kestro {

// The vertical logical resolution stands for both axes; at 600 dots per inch a twip is 600 / 1440,
// about 0.417 dots.
double DotsPerTwip(const QPainter& painter)
{
    return DotsPerTwip(double(painter.device()->logicalDpiY()));
}

// Counterpart of SavedPrinterState: run calls this on a fresh surface before drawing and saves the
// surface's state afterwards, so a field added to PrinterState has to be handled in both
// functions.
void RestorePrinterState(DrawingSurface& printer, const PrinterState& state)
{
    printer.ForeColor = state.ForeColor;
    printer.FontName = state.FontName;
    printer.FontSize = state.FontSize;
    printer.FontBold = state.FontBold;
    printer.FontItalic = state.FontItalic;
    printer.DrawWidth = state.DrawWidth;
    printer.DrawStyle = state.DrawStyle;
}

PrinterState SavedPrinterState(const DrawingSurface& printer)
{
    // Filled by position, so the order must stay that of the fields in PrinterState. Neighbours
    // such as FontBold and FontItalic share a type, and swapping them would still compile.
    return {printer.ForeColor,  printer.FontName,  printer.FontSize, printer.FontBold,
            printer.FontItalic, printer.DrawWidth, printer.DrawStyle};
}

namespace {

// The page of a printer's paper, in twips from its corner.
PrintedPage PrintedPageOf(const PrinterPaper& paper)
{
    const double width = TwipsFromPaperMillimetres(paper.width);
    const double height = TwipsFromPaperMillimetres(paper.height);
    const QMarginsF& border = paper.border;
    // The printable rectangle is held as edges from the page corner, not as widths: a right border
    // of 10 points puts the right edge 200 twips short of the page width.
    return {width,
            height,
            {border.left() * kTwipsPerPoint, border.top() * kTwipsPerPoint, width - border.right() * kTwipsPerPoint,
             height - border.bottom() * kTwipsPerPoint}};
}

} // namespace

PrintOutcome SheetPrinter::drawSheet(DrawingSurface& printer, const LabelDocument& document,
                                     const StockGeometry& geometry, const PrintSelection& selection)
{
    // m_pageDone is set only while run is drawing, so this has to be reached through run for the
    // job's progress and stop requests to work.
    return kestro::PrintLabelSheet(printer, document, geometry, selection, m_pageDone);
}

// Shared course of the print commands: claim the device, choose the paper, begin the job, set up
// calibration and pen state, let `draw` fill the pages, then spool the job or abort it. `draw` is
// called before run returns, so the callers' lambdas may capture by reference.
template <typename Draw>
PrintOutcome SheetPrinter::run(const SheetSize& sheet, const QString& documentName, JobControl* control, Draw draw)
{
    // The device serves one job at a time; one given up while stuck in the printing system may still hold it.
    if (m_busy.exchange(true))
        return PrintOutcome::PrinterError;
    // Gives the device back on whichever return is taken. It is declared after the busy check, so
    // a call turned away there does not clear the flag of the job still running.
    struct Release {
        std::atomic<bool>& busy;
        ~Release() { busy.store(false); }
    } release{m_busy};
    JobControl own(1, kPrintTimeLimit);
    JobControl& job = control ? *control : own;
    // A stop request comes from the user or from the time limit; only the first counts as
    // Cancelled, the second is reported as a printer error.
    const auto stopped = [&] { return job.cancelled() ? PrintOutcome::Cancelled : PrintOutcome::PrinterError; };

    const PrinterPapers papers = m_device.papers([&job] { return !job.stopRequested(); });
    const PaperChoice paper = ChoosePaper(sheet, papers, m_device.setupPaper(papers));
    QPainter* painter = m_device.beginJob(documentName, paper.paper);
    if (!painter || !painter->isActive())
        return job.stopRequested() ? stopped() : PrintOutcome::PrinterError;
    // Beginning the job may have taken long enough for a stop to arrive. The job is open by now,
    // so it has to be aborted before leaving.
    if (job.stopRequested()) {
        m_device.abortJob();
        return stopped();
    }
    // The printer is known once the job has begun, without another question to the printing system.
    m_jobPrinter = m_device.printerName();
    m_jobCalibration = CalibrationFor(m_calibrationsRead, m_jobPrinter);
    m_jobPage = PrintedPageOf(paper.paper);
    if (m_jobCalibration != PrinterCalibration{}) {
        const PageTransform calibrated = CalibrationTransform(m_jobCalibration);
        const double dots = DotsPerTwip(*painter);
        // The painter applies the transform added last to a point first, so with this order the
        // offset is not scaled. At 600 dots per inch, an offset of 100 twips and a scale of 1.01
        // take x = 1000 dots to 1010 + 41.7 = 1051.7.
        painter->translate(calibrated.offsetX * dots, calibrated.offsetY * dots);
        painter->scale(calibrated.scaleX, calibrated.scaleY);
    }
    // The factor comes from the device's resolution, which the painter's transform does not
    // change, so the calibration is not applied a second time here.
    PainterSurface surface(*painter, DotsPerTwip(*painter), kBlack);
    RestorePrinterState(surface, m_state);
    // Captures the local job by reference and is therefore cleared right after drawing. The page
    // number is ignored, as the job control keeps its own progress; a false result asks the
    // drawing to stop.
    m_pageDone = [&job](int) { return job.pageDoneUnlessStopped(); };
    PrintOutcome outcome = draw(surface);
    m_pageDone = nullptr;
    m_pagesPrinted = surface.pagesEnded();
    // Saved before the outcome is examined, so font and pen carry over to the next job even from
    // one that is then thrown away.
    m_state = SavedPrinterState(surface);
    // The drawing reports Cancelled whenever the page callback stops it, which also happens when
    // time runs out; stopped() tells the two apart.
    if (outcome == PrintOutcome::Cancelled)
        outcome = stopped();
    if (outcome != PrintOutcome::Printed) {
        m_device.abortJob();
        return outcome;
    }
    // Handing over can still be stopped or run out of time, hence the second callback. Refused
    // leaves the switch and shares the printer error below.
    switch (m_device.spoolJob([&job] { return !job.stopRequested(); })) {
    case SpoolOutcome::Spooled:
        return PrintOutcome::Printed;
    case SpoolOutcome::Waiting:
        return PrintOutcome::Waiting;
    case SpoolOutcome::Stopped:
        return stopped();
    case SpoolOutcome::Refused:
        break;
    }
    return PrintOutcome::PrinterError;
}

void SheetPrinter::ReadCalibration()
{
    // Replaces the whole set, which is empty without a store. No lock guards the member and run
    // reads it on the job's thread, so call this before starting a job, not during one.
    m_calibrationsRead = m_calibrations ? ReadPrinterCalibrations(*m_calibrations) : PrinterCalibrations{};
}

PrintOutcome SheetPrinter::PrintLabelSheet(const LabelDocument& document, const Stock& stock,
                                           const QString& documentName, const PrintSelection& selection,
                                           JobControl* control)
{
    return run(stock.geometry.sheet, documentName, control,
               [&](DrawingSurface& surface) { return drawSheet(surface, document, stock.geometry, selection); });
}

PrintOutcome SheetPrinter::PrintCsvMerge(const LabelDocument& templateSheet, const CsvMergePlan& plan,
                                         const QString& documentName, JobControl* control)
{
    if (!plan.geometry)
        return PrintOutcome::NotPrinted;
    return run(plan.geometry->sheet, documentName, control, [&](DrawingSurface& surface) {
        // The merge reports two numbers for each sheet; only the sheets done are passed on to the
        // callback that run has set.
        return kestro::PrintCsvMerge(surface, templateSheet, plan,
                                     [this](int sheetsDone, int) { return m_pageDone(sheetsDone); });
    });
}

PrintOutcome SheetPrinter::PrintAlignmentSheet(const LabelDocument& document, const Stock& stock,
                                               const QString& documentName, JobControl* control)
{
    return run(stock.geometry.sheet, documentName, control, [&](DrawingSurface& surface) {
        // The printer, calibration and page are read inside the lambda because run sets them only
        // after the job has begun; taken earlier, they would be those of the previous job.
        return kestro::PrintAlignmentSheet(surface, document, stock, {m_jobPrinter, m_jobCalibration, m_jobPage});
    });
}

namespace {

constexpr int kBorderLabelsShown = 8;

// How far a box reaches beyond each side of the printable area, in twips.
struct Overlap {
    double left = 0, top = 0, right = 0, bottom = 0;

    bool any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
    // Widens the overlap to cover `box`, whose coordinates start at the corner of the printable
    // area. With 4900 twips printable, a box from -30 to 4970 gives 30 on the left and 70 on the
    // right. Sides start at 0 and only grow, so a box lying inside changes nothing.
    void take(const QRectF& box, const QSizeF& printable)
    {
        left = std::max(left, -box.left());
        top = std::max(top, -box.top());
        right = std::max(right, box.right() - printable.width());
        bottom = std::max(bottom, box.bottom() - printable.height());
    }
};

// An overlap to the next tenth up, so that the least of one still shows; a border to the nearest tenth, as the
// driver gives it.
QString Millimetres(double twips)
{
    // One twip, about 0.018 mm, is shown as 0.1 and not as 0.0.
    return QString::number(std::ceil(PaperMillimetresFromTwips(twips) * 10) / 10, 'f', 1);
}

QString BorderMillimetres(double twips)
{
    // A border of 12 points is 240 twips or 4.23 mm and shows as 4.2; rounding up as above would
    // give 4.3.
    return QString::number(PaperMillimetresFromTwips(twips), 'f', 1);
}

// The box a printed text takes, in twips: from its start position, as wide and high as its font sets it.
QRectF TextBox(const LabelItemSettings& settings, int item, const QString& text, QPointF at)
{
    // Measured on a device of 1440 dots per inch, where a dot is a twip.
    static const QImage twips = [] {
        QImage image(1, 1, QImage::Format_Mono);
        // The image takes its resolution as whole dots per metre: 1440 dots per inch are 56692.9,
        // rounded to 56693.
        const int dotsPerMetre = int(std::lround(DotsPerMetre(kTwipsPerInch)));
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    QFont font(settings.FontName[item]);
    font.setPointSizeF(settings.FontSize[item]);
    // FontStyle is 1 for italic, 2 for bold and 3 for both.
    font.setBold(settings.FontStyle[item] == 2 || settings.FontStyle[item] == 3);
    font.setItalic(settings.FontStyle[item] == 1 || settings.FontStyle[item] == 3);
    const QFontMetricsF metrics(font, &twips);
    return QRectF(at, QSizeF(metrics.horizontalAdvance(text), metrics.height()));
}

// How far each label of one sheet reaches into the border: its printed texts, and its frame where one is printed.
void FindBorderLabels(const LabelDocument& sheet, const StockGeometry& geometry, const LabelPositions& skipped,
                      const QSizeF& printable, std::map<int, Overlap>& found)
{
    // Positions here are relative to the printable area, and the correction, entered in
    // millimetres, moves the texts only where the geometry asks for it.
    const double correctX = geometry.corrected ? sheet.Options.PosCorrectX * kTwipsPerMillimetre : 0.0;
    const double correctY = geometry.corrected ? sheet.Options.PosCorrectY * kTwipsPerMillimetre : 0.0;
    const bool frames = sheet.Options.RuledLine == 0 && geometry.ruledLines;
    const int labels = LabelsToDraw(sheet, geometry);
    // `label` counts from 0 for the arrays and the skipped positions; the geometry functions and
    // the keys of `found` count from 1.
    for (int label = 0; label < labels; ++label) {
        if (skipped.test(label))
            continue;
        Overlap overlap;
        const TwipsPoint corner = LabelTextOrigin(geometry, label + 1);
        if (frames)
            overlap.take(QRectF(corner.x, corner.y, geometry.labelWidth, geometry.labelHeight), printable);
        const LabelItemSettings& settings = sheet.ItemSettings[label];
        for (int item = 0; item < kItemsPerLabel; ++item) {
            // An item that is switched off or holds only blanks prints nothing, so it must not
            // cause a warning.
            const QString text = TrimBlanks(sheet.Texts[label].ItemText[item]).toString();
            if (settings.ItemEnabled[item] != 1 || text.isEmpty())
                continue;
            const TwipsPoint origin = ItemTextOrigin(geometry, settings, label + 1, item);
            const QPointF at(origin.x + correctX, origin.y + correctY);
            overlap.take(TextBox(settings, item, text, at), printable);
        }
        if (!overlap.any())
            continue;
        Overlap& kept = found[label + 1];
        // `found` may already hold this label from an earlier sheet of a merge. The overlap is
        // turned back into a box that reaches out by just these amounts, so that take keeps the
        // larger value for each side: 30 left and 70 right on 4900 twips make a box from -30, 5000
        // wide.
        kept.take(QRectF(-overlap.left, -overlap.top, printable.width() + overlap.left + overlap.right,
                         printable.height() + overlap.top + overlap.bottom),
                  printable);
    }
}

QString BorderWarning(const PrinterPaper& paper, const std::map<int, Overlap>& found)
{
    if (found.empty())
        return QString();
    const QMarginsF& b = paper.border;
    QStringList lines{
        QCoreApplication::translate("kestro::SheetPrinter",
                                    "次のラベルは、プリンタの印刷できない余白 (左 %1, 上 %2, 右 %3, "
                                    "下 %4 mm) にかかるため、その部分が印刷されません:")
            .arg(BorderMillimetres(b.left() * kTwipsPerPoint), BorderMillimetres(b.top() * kTwipsPerPoint),
                 BorderMillimetres(b.right() * kTwipsPerPoint), BorderMillimetres(b.bottom() * kTwipsPerPoint))};
    for (const auto& [label, overlap] : found) {
        // The heading is one of the lines, so this holds once eight labels are listed. With 11
        // labels found, the ninth pass adds the line for the remaining 3 and ends the list.
        if (lines.size() > kBorderLabelsShown) {
            lines << QCoreApplication::translate("kestro::SheetPrinter", "ほかに %1 枚のラベル")
                         .arg(qsizetype(found.size()) - kBorderLabelsShown);
            break;
        }
        QStringList sides;
        // Adds only the sides that are cut. The texts are marked for translation at the calls and
        // looked up here.
        const auto side = [&](double twips, const char* text) {
            if (twips > 0)
                sides << QCoreApplication::translate("kestro::SheetPrinter", text).arg(Millimetres(twips));
        };
        side(overlap.left, QT_TRANSLATE_NOOP("kestro::SheetPrinter", "左に %1 mm"));
        side(overlap.top, QT_TRANSLATE_NOOP("kestro::SheetPrinter", "上に %1 mm"));
        side(overlap.right, QT_TRANSLATE_NOOP("kestro::SheetPrinter", "右に %1 mm"));
        side(overlap.bottom, QT_TRANSLATE_NOOP("kestro::SheetPrinter", "下に %1 mm"));
        lines << QCoreApplication::translate("kestro::SheetPrinter", "ラベル %1: %2").arg(label).arg(sides.join(u", "));
    }
    return lines.join(u'\n');
}

QSizeF PrintableTwips(const PrinterPaper& paper)
{
    const QMarginsF& b = paper.border;
    // Gives the same size as the printable rectangle of PrintedPageOf; a change to how borders are
    // counted has to be made in both.
    return {TwipsFromPaperMillimetres(paper.width) - (b.left() + b.right()) * kTwipsPerPoint,
            TwipsFromPaperMillimetres(paper.height) - (b.top() + b.bottom()) * kTwipsPerPoint};
}

} // namespace

PaperChoice SheetPrinter::JobPaper(const SheetSize& sheet)
{
    // Asked on the window's thread, which never waits for the printing system: what the printer is known to take.
    const PrinterPapers papers = m_device.papers([] { return false; });
    // The same choice as in run, so the warnings concern the paper the job will take as long as
    // the printer's known papers and setup stay the same.
    return ChoosePaper(sheet, papers, m_device.setupPaper(papers));
}

QStringList SheetPrinter::JobWarnings(const LabelDocument& document, const StockGeometry& geometry,
                                      const PrintSelection& selection)
{
    const PaperChoice paper = JobPaper(geometry.sheet);
    std::map<int, Overlap> found;
    FindBorderLabels(document, geometry, selection.skipped, PrintableTwips(paper.paper), found);
    QStringList warnings{PaperWarning(geometry.sheet, paper), BorderWarning(paper.paper, found)};
    // Both warning functions give an empty text when they have nothing to say; removing those
    // leaves an empty list for no warnings.
    warnings.removeAll(QString());
    return warnings;
}

QStringList SheetPrinter::MergeWarnings(const LabelDocument& templateSheet, const CsvMergePlan& plan)
{
    if (!plan.geometry)
        return {};
    const PaperChoice paper = JobPaper(plan.geometry->sheet);
    std::map<int, Overlap> found;
    // All sheets add to one map keyed by label position, so a position is listed once, with its
    // largest reach on each side over the whole merge. `skipped` is declared inside the loop so
    // that no sheet inherits the positions of the one before.
    for (int sheet = 0; sheet < plan.sheetCount; ++sheet) {
        LabelPositions skipped;
        const LabelDocument merged = MergeSheet(templateSheet, plan, sheet, skipped);
        FindBorderLabels(merged, *plan.geometry, skipped, PrintableTwips(paper.paper), found);
    }
    QStringList warnings{PaperWarning(plan.geometry->sheet, paper), BorderWarning(paper.paper, found)};
    warnings.removeAll(QString());
    return warnings;
}

PrintReport ReportPrintOutcome(PrintOutcome outcome, const QString& printer, int pages)
{
    switch (outcome) {
    case PrintOutcome::Printed:
        return {PrintReport::Kind::Notice, PrintHandedOverText().arg(printer).arg(pages), kProductTitle};
    case PrintOutcome::Waiting:
        return {PrintReport::Kind::Warning, JobWaitingText(), kProductTitle};
    case PrintOutcome::NotPrinted:
        return {PrintReport::Kind::Failure, UnknownStockText(), kProductTitle};
    case PrintOutcome::Cancelled:
        // The default report has the kind None and no text, so a cancelled job shows nothing.
        return {};
    case PrintOutcome::PrinterError:
        break;
    }
    return {PrintReport::Kind::Failure, PrinterErrorText(), kPrinterErrorTitle};
}

QString PrintDocumentName(const LabelDocument& document)
{
    // A sheet without a file name goes to the spooler under the product's title.
    return document.FileName.isEmpty() ? kProductTitle : document.FileName;
}

} // namespace kestro
