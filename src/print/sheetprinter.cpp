// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/sheetprinter.h"

#include "base/product.h"
#include "layout/catalogue.h"
#include "layout/paintersurface.h"
#include "platform/busycursor.h"
#include "platform/messagebox.h"
#include "platform/printer.h"
#include "print/alignmentsheet.h"
#include "print/paperchoice.h"
#include "print/printercalibration.h"

#include <QCoreApplication>
#include <QPainter>

#include <memory>

namespace kestro {

// Runs print jobs on a platform printer and wraps them in the questions and messages the user
// sees. The confirmation commands ask first and pass a job to a runner; that job calls back into
// SheetPrinter, whose print methods differ mainly in the drawing they hand to run(). There the
// device is claimed, the job begun, the painter prepared, the page drawn, and the result either
// spooled or aborted. Font, colour and pen pass from one job to the next through m_state, while
// m_pageDone ties the drawing to the control of the running job. Calibrations come from the last
// ReadCalibration, not from the store.
double DotsPerTwip(const QPainter& painter)
{
    return painter.device()->logicalDpiY() / 1440.0;
}

// Counterpart of SavedPrinterState: both must cover the same fields, or a setting would be lost
// between one job and the next.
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
    // The values are matched to PrinterState by position, so they must follow its declaration
    // order; swapping the two bools or the two ints would still compile.
    return {printer.ForeColor,  printer.FontName,  printer.FontSize, printer.FontBold,
            printer.FontItalic, printer.DrawWidth, printer.DrawStyle};
}

namespace {

// The page of a printer's paper, in twips from its corner.
PrintedPage PrintedPageOf(const PrinterPaper& paper)
{
    // Paper sizes are in millimetres but borders in points, so each needs its own factor. A width
    // of 210 mm becomes 210 * 1440 / 25.4, about 11905.5 twips, and a border of 12 points becomes
    // 240.
    constexpr double kTwipsPerPoint = 20;
    constexpr double kTwipsPerMillimetre = 1440 / 25.4;
    const double width = paper.width * kTwipsPerMillimetre;
    const double height = paper.height * kTwipsPerMillimetre;
    // The inner rectangle is given by its edges, not its margins: right and bottom are measured
    // from the page corner, hence the subtraction from width and height.
    const QMarginsF& border = paper.border;
    return {width,
            height,
            {border.left() * kTwipsPerPoint, border.top() * kTwipsPerPoint, width - border.right() * kTwipsPerPoint,
             height - border.bottom() * kTwipsPerPoint}};
}

} // namespace

PrintOutcome SheetPrinter::drawSheet(DrawingSurface& printer, const LabelDocument& document,
                                     const PrintSelection& selection)
{
    // The qualifier is needed because the member of the same name would otherwise hide the free
    // function. m_pageDone is set only while run() is drawing.
    return kestro::PrintLabelSheet(printer, document, selection, m_pageDone);
}

template <typename Draw>
PrintOutcome SheetPrinter::run(const LabelDocument& document, const QString& documentName, JobControl* control,
                               Draw draw)
{
    // Looked up before the device is claimed, so an unknown stock leaves both the busy flag and
    // the printer alone.
    const std::optional<Stock> stock = FindStock(document.LabelStyleName);
    if (!stock)
        return PrintOutcome::NotPrinted;
    // The device serves one job at a time; one given up while stuck in the printing system may still hold it.
    if (m_busy.exchange(true))
        return PrintOutcome::PrinterError;
    // Clears the flag on every way out from here. It is created only after the claim succeeded, so
    // a refused call cannot clear the flag of the job that is still running.
    struct Release {
        std::atomic<bool>& busy;
        ~Release() { busy.store(false); }
    } release{m_busy};
    JobControl own(1, kPrintTimeLimit);
    JobControl& job = control ? *control : own;
    // A stop request can mean a cancel or a time limit passed; only cancelled() tells them apart,
    // and the time limit is reported as a printer error.
    const auto stopped = [&] { return job.cancelled() ? PrintOutcome::Cancelled : PrintOutcome::PrinterError; };

    const PaperChoice paper = ChoosePaper(stock->geometry.sheet, m_device.papers(), m_device.setupPaper());
    QPainter* painter = m_device.beginJob(documentName, paper.paper);
    // A stop asked for while the job was being started takes precedence, so a cancel is not shown
    // as a printer failure.
    if (!painter || !painter->isActive())
        return job.stopRequested() ? stopped() : PrintOutcome::PrinterError;
    // Beginning a job can take a while, so the request is checked again before drawing; by now
    // there is a job to abort.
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
        // The offset is applied before the scale so that it is not scaled itself. With an offset
        // of 60 dots and a scale of 1.01, a point at 1000 lands at 1010 + 60 = 1070.
        painter->translate(calibrated.offsetX * dots, calibrated.offsetY * dots);
        painter->scale(calibrated.scaleX, calibrated.scaleY);
    }
    // DotsPerTwip asks the device, not the painter's transform, so the calibration scale is not
    // counted twice.
    PainterSurface surface(*painter, DotsPerTwip(*painter), kBlack);
    RestorePrinterState(surface, m_state);
    // The stop is checked before the page is reported; false makes the drawing end with Cancelled.
    // The lambda refers to the local job, which is why the member is cleared as soon as drawing
    // ends.
    m_pageDone = [&job](int) {
        if (job.stopRequested())
            return false;
        job.pageDone();
        return true;
    };
    PrintOutcome outcome = draw(surface);
    m_pageDone = nullptr;
    m_state = SavedPrinterState(surface);
    // The drawing knows only that it was told to stop; this turns a time limit passed into
    // PrinterError.
    if (outcome == PrintOutcome::Cancelled)
        outcome = stopped();
    if (outcome != PrintOutcome::Printed) {
        m_device.abortJob();
        return outcome;
    }
    // The callback lets spooling go on until a stop is requested, so a job can still be cancelled
    // after its last page is drawn.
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
    m_calibrationsRead = m_calibrations ? ReadPrinterCalibrations(*m_calibrations) : PrinterCalibrations{};
}

PrintOutcome SheetPrinter::PrintLabelSheet(const LabelDocument& document, const QString& documentName,
                                           const PrintSelection& selection, JobControl* control)
{
    return run(document, documentName, control,
               [&](DrawingSurface& surface) { return drawSheet(surface, document, selection); });
}

PrintOutcome SheetPrinter::PrintCsvMerge(const LabelDocument& templateSheet, const CsvMergePlan& plan,
                                         const QString& documentName, JobControl* control)
{
    return run(templateSheet, documentName, control, [&](DrawingSurface& surface) {
        return kestro::PrintCsvMerge(surface, templateSheet, plan,
                                     [this](int sheetsDone, int) { return m_pageDone(sheetsDone); });
    });
}

PrintOutcome SheetPrinter::PrintAlignmentSheet(const LabelDocument& document, const QString& documentName,
                                               JobControl* control)
{
    return run(document, documentName, control, [&](DrawingSurface& surface) {
        // The printer, calibration and page are read when the lambda is called, after run() has
        // filled them in for this job.
        return kestro::PrintAlignmentSheet(surface, document, {m_jobPrinter, m_jobCalibration, m_jobPage});
    });
}

namespace {

// The alignment sheet goes on plain paper, not on a sheet of labels.
QString AlignmentConfirmText()
{
    return QCoreApplication::translate(
        "kestro::SheetPrinter",
        "位置合わせ用紙を普通紙に印刷します.\nラベル用紙ではなく普通紙をセットしてください. よろしいですか？");
}

// The job runs on a copy of what it prints, as the window's own may change while it runs; what the job found is
// read only once the runner says the job has ended.
template <typename Job>
bool AskThenPrint(MessageBoxService& messages, const QString& question, const JobRunner& runner, int pageCount, Job job,
                  const std::function<void()>& sent = {})
{
    if (messages.show(question, kProductTitle, MessageButtons::OkCancel, MessageIcon::Question) != MessageAnswer::Ok)
        return false;
    // Shared with the job, so that its result still has somewhere to go should the runner return
    // before the job has ended.
    const auto found = std::make_shared<PrintOutcome>(PrintOutcome::PrinterError);
    JobOutcome ran;
    {
        BusyCursor busy;
        ran = runner(pageCount, [found, job](JobControl& control) {
            *found = job(control);
            // NotPrinted counts as done and so shows no error, but JobSent below keeps `sent` from
            // being called for it.
            switch (*found) {
            case PrintOutcome::Printed:
            case PrintOutcome::NotPrinted:
            case PrintOutcome::Waiting:
                return JobOutcome::Done;
            case PrintOutcome::Cancelled:
                return JobOutcome::Cancelled;
            case PrintOutcome::PrinterError:
                break;
            }
            return JobOutcome::Failed;
        });
    }
    if (ran == JobOutcome::Cancelled)
        return true;
    if (sent && ran == JobOutcome::Done && JobSent(*found))
        sent();
    if (ran == JobOutcome::Done && *found == PrintOutcome::Waiting)
        messages.show(JobWaitingText(), kProductTitle, MessageButtons::Ok, MessageIcon::Exclamation);
    else if (ran != JobOutcome::Done)
        messages.show(PrinterErrorText(), kPrinterErrorTitle, MessageButtons::Ok, MessageIcon::Exclamation);
    return true;
}

} // namespace

bool PrintCommandWithConfirmation(SheetPrinter& printer, const LabelDocument& document, MessageBoxService& messages,
                                  const JobRunner& runner, const QString& documentName, const PrintSelection& selection,
                                  const std::function<void()>& sent)
{
    printer.ReadCalibration();
    return AskThenPrint(
        messages, PrintConfirmText(), runner, selection.copies,
        [&printer, document, documentName, selection](JobControl& control) {
            return printer.PrintLabelSheet(document, documentName, selection, &control);
        },
        sent);
}

bool PrintAlignmentWithConfirmation(SheetPrinter& printer, const LabelDocument& document, MessageBoxService& messages,
                                    const JobRunner& runner)
{
    printer.ReadCalibration();
    return AskThenPrint(messages, AlignmentConfirmText(), runner, 1, [&printer, document](JobControl& control) {
        return printer.PrintAlignmentSheet(document, AlignmentTitleText(), &control);
    });
}

bool PrintCsvMergeWithConfirmation(SheetPrinter& printer, const LabelDocument& templateSheet,
                                   std::shared_ptr<const CsvMergePlan> plan, MessageBoxService& messages,
                                   const JobRunner& runner, const std::function<void()>& sent)
{
    // Taken before the call because `plan` is moved into the lambda there, and the order in which
    // arguments are evaluated is not fixed.
    const int sheets = plan->sheetCount;
    return AskThenPrint(
        messages, PrintConfirmText(), runner, sheets,
        [&printer, templateSheet, plan = std::move(plan)](JobControl& control) {
            return printer.PrintCsvMerge(templateSheet, *plan, PrintDocumentName(templateSheet), &control);
        },
        sent);
}

QString PrintDocumentName(const LabelDocument& document)
{
    return document.FileName.isEmpty() ? kProductTitle : document.FileName;
}

} // namespace kestro
