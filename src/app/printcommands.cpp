// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/printcommands.h"

#include "dialogs/jobprogress.h"
#include "platform/filedialogs.h"
#include "platform/gui/busycursor.h"
#include "platform/messagebox.h"
#include "print/alignmentsheet.h"
#include "print/gui/pdfexport.h"
#include "settings/usedpositions.h"
#include "stocks/stockcatalogue.h"

#include <QCoreApplication>
#include <QDir>

#include <memory>

namespace kestro {

namespace {

// Takes a sheet of labels, an alignment sheet or a merge from the user's command to the printer,
// and a sheet to a PDF. The three print functions follow one path: without a stock they say so and
// stop; otherwise they read the calibration, gather warnings and hand a job to AskThenPrint, which
// asks, runs it and tells the outcome. PrintCommands ties them to the window's document and
// services and remembers the label selection between calls.
QString PdfWrittenNoticeText()
{
    return QCoreApplication::translate("kestro::PrintCommands", "PDFファイルに出力しました: %1");
}

// The alignment sheet goes on plain paper, not on a sheet of labels.
QString AlignmentConfirmText()
{
    return QCoreApplication::translate(
        "kestro::SheetPrinter",
        "位置合わせ用紙を普通紙に印刷します.\nラベル用紙ではなく普通紙をセットしてください. よろしいですか？");
}

// A sheet whose stock the catalogue does not have prints nothing, which is told before anything is asked.
bool TellNotPrinted(MessageBoxService& messages, const NoticeShower& showNotice)
{
    // No job has run, so there is no printer name and no page count to report.
    TellPrintOutcome(ReportPrintOutcome(PrintOutcome::NotPrinted, QString(), 0), messages, showNotice);
    // True because the user declined nothing, although no page was printed.
    return true;
}

// The job runs on a copy of what it prints (the document and its stock), as the window's own may change while it
// runs; what the job found is read only once the runner says the job has ended.
template <typename Job>
bool AskThenPrint(SheetPrinter& printer, MessageBoxService& messages, const QStringList& warnings,
                  const QString& question, const JobRunner& runner, int pageCount, const std::function<void()>& sent,
                  const NoticeShower& showNotice, Job job)
{
    const bool warned = !warnings.isEmpty();
    // With two warnings A and B the box shows A, a blank line, B, a blank line and then the
    // question, under an exclamation icon; without warnings it shows the question alone. Any
    // answer but OK ends here, before the job starts.
    if (messages.show(warned ? warnings.join(QStringLiteral("\n\n")) + QStringLiteral("\n\n") + question : question,
                      kProductTitle, MessageButtons::OkCancel,
                      warned ? MessageIcon::Exclamation : MessageIcon::Question) != MessageAnswer::Ok)
        return false;
    // Starts as an error, so a job that never stores a result does not pass for a printed one. It
    // is shared with the job's function, which keeps it alive for as long as that function exists,
    // even if this one has returned.
    const auto found = std::make_shared<PrintOutcome>(PrintOutcome::PrinterError);
    JobOutcome ran;
    {
        // The block ends the busy pointer before the outcome is told, so a message box does not
        // appear under it.
        BusyCursor busy;
        ran = runner(pageCount, [found, job](JobControl& control) {
            *found = job(control);
            // The runner knows only done, cancelled and failed. A job that is waiting in a queue
            // or printed nothing still ran to its end and counts as done; the finer result stays
            // in *found.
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
    // The stored result is read only when the runner says the job is done, as the job might
    // otherwise still be writing it. If the runner reports a failure, the outcome is PrinterError
    // whatever the job has stored.
    const PrintOutcome outcome = ran == JobOutcome::Done        ? *found
                                 : ran == JobOutcome::Cancelled ? PrintOutcome::Cancelled
                                                                : PrintOutcome::PrinterError;
    // Called before the outcome is told, so what the caller records does not wait for the user to
    // close a message box.
    if (sent && JobSent(outcome))
        sent();
    TellPrintOutcome(ReportPrintOutcome(outcome, printer.jobPrinter(), printer.pagesPrinted()), messages, showNotice);
    return true;
}

} // namespace

JobRunner PrintRunner(QWidget* owner)
{
    return ProgressRunner(owner, PrintingText(), kPrintTimeLimit);
}

void TellPrintOutcome(const PrintReport& report, MessageBoxService& messages, const NoticeShower& showNotice)
{
    switch (report.kind) {
    case PrintReport::Kind::None:
        return;
    case PrintReport::Kind::Notice:
        // The notice function may be left out, and calling an empty std::function throws.
        if (showNotice)
            showNotice(report.text);
        return;
    case PrintReport::Kind::Warning:
    case PrintReport::Kind::Failure:
        messages.show(report.text, report.title, MessageButtons::Ok, MessageIcon::Exclamation);
        return;
    }
}

bool PrintCommandWithConfirmation(SheetPrinter& printer, const LabelDocument& document,
                                  const std::optional<Stock>& stock, MessageBoxService& messages,
                                  const JobRunner& runner, const QString& documentName, const PrintSelection& selection,
                                  const std::function<void()>& sent, const NoticeShower& showNotice)
{
    if (!stock)
        return TellNotPrinted(messages, showNotice);
    // Done on the caller's thread, before the warnings are worked out and before the runner starts
    // the job.
    printer.ReadCalibration();
    // The progress counts one page per copy, so 3 copies make 3 pages.
    return AskThenPrint(printer, messages, printer.JobWarnings(document, stock->geometry, selection),
                        PrintConfirmText(), runner, selection.copies, sent, showNotice,
                        [&printer, document, stock = *stock, documentName, selection](JobControl& control) {
                            // The document, stock and selection are the job's own copies, but the
                            // printer is held by reference and must outlive the job.
                            return printer.PrintLabelSheet(document, stock, documentName, selection, &control);
                        });
}

bool PrintAlignmentWithConfirmation(SheetPrinter& printer, const LabelDocument& document,
                                    const std::optional<Stock>& stock, MessageBoxService& messages,
                                    const JobRunner& runner, const NoticeShower& showNotice)
{
    if (!stock)
        return TellNotPrinted(messages, showNotice);
    printer.ReadCalibration();
    // One page, and no function to call after sending, since this sheet goes on plain paper and
    // uses up no labels.
    return AskThenPrint(printer, messages, printer.JobWarnings(document, stock->geometry), AlignmentConfirmText(),
                        runner, 1, {}, showNotice, [&printer, document, stock = *stock](JobControl& control) {
                            return printer.PrintAlignmentSheet(document, stock, AlignmentTitleText(), &control);
                        });
}

bool PrintCsvMergeWithConfirmation(SheetPrinter& printer, const LabelDocument& templateSheet,
                                   std::shared_ptr<const CsvMergePlan> plan, MessageBoxService& messages,
                                   const JobRunner& runner, const std::function<void()>& sent,
                                   const NoticeShower& showNotice)
{
    // The plan itself must not be null. Its geometry stands in for the stock here: without one,
    // nothing can print.
    if (!plan->geometry)
        return TellNotPrinted(messages, showNotice);
    printer.ReadCalibration();
    // Read before the call below, which moves the plan into the job. The order in which arguments
    // are evaluated is not fixed, so reading the count there could use a pointer already emptied.
    const int sheets = plan->sheetCount;
    const QStringList warnings = printer.MergeWarnings(templateSheet, *plan);
    return AskThenPrint(printer, messages, warnings, PrintConfirmText(), runner, sheets, sent, showNotice,
                        [&printer, templateSheet, plan = std::move(plan)](JobControl& control) {
                            return printer.PrintCsvMerge(templateSheet, *plan, PrintDocumentName(templateSheet),
                                                         &control);
                        });
}

// The services and the document are kept by reference and must outlive this object; a later print
// thus takes the document as it is at that moment. The notice function must not be empty, because
// ExportPdf calls it without a test.
PrintCommands::PrintCommands(QWidget* owner, const MainWindowServices& services, const LabelDocument& document,
                             NoticeShower showNotice)
    : m_owner(owner)
    , m_services(services)
    , m_document(document)
    , m_showNotice(std::move(showNotice))
    , m_printer(services.printer, &services.store)
{
}

bool PrintCommands::Print()
{
    // The first empty argument selects the whole sheet; the second means nothing is recorded after
    // sending, so the used positions in the store stay as they were.
    return PrintCommandWithConfirmation(m_printer, m_document, m_services.stocks.find(m_document.LabelStyleName),
                                        m_services.messages, PrintRunner(m_owner), PrintDocumentName(m_document), {},
                                        {}, m_showNotice);
}

bool PrintCommands::PrintSelected()
{
    // Looked up once, so that the picker, the print and the export all work with the same stock.
    const std::optional<Stock> stock = m_services.stocks.find(m_document.LabelStyleName);
    const std::optional<LabelSelectChoice> chosen =
        OpenLabelSelectDialog(m_owner, m_document, stock, m_labelSelection, m_services.store, m_services.messages);
    if (!chosen)
        return false;
    if (chosen->choice == frmLabelSelect::Choice::ExportPdf) {
        // Counts as handled even when the save dialog is then cancelled, so the focus goes back to
        // the sheet.
        ExportPdf(chosen->selection, stock);
        return true;
    }
    return PrintCommandWithConfirmation(
        m_printer, m_document, stock, m_services.messages, PrintRunner(m_owner), PrintDocumentName(m_document),
        chosen->selection,
        [this, chosen, stock = *stock] {
            // Reached only when the job was handed over; a declined print or an export leaves the
            // record of used positions alone.
            KeepUsedAfterPrint(m_services.store, stock, chosen->usedBefore, chosen->selection);
        },
        m_showNotice);
}

bool PrintCommands::PrintAlignment(const LabelDocument& document)
{
    // The stock comes from the document passed in, not from the window's own.
    return PrintAlignmentWithConfirmation(m_printer, document, m_services.stocks.find(document.LabelStyleName),
                                          m_services.messages, PrintRunner(m_owner), m_showNotice);
}

void PrintCommands::ExportPdf(const PrintSelection& selection)
{
    ExportPdf(selection, m_services.stocks.find(m_document.LabelStyleName));
}

void PrintCommands::ExportPdf(const PrintSelection& selection, const std::optional<Stock>& stock)
{
    const QString path =
        m_services.fileDialogs.saveFileName({PdfDialogTitleText(), PdfFilterDescriptionText(), kPdfFilterPattern,
                                             kPdfSuffix, PdfNameFor(m_document.FilePath)});
    // An empty path means the dialog was cancelled, which needs no message.
    if (path.isEmpty())
        return;
    QString error;
    {
        BusyCursor busy;
        // The qualified name is needed, as the member functions of the same name hide the free
        // function that writes the file. An empty string means success.
        error = kestro::ExportPdf(m_document, stock, path, selection);
    }
    if (!error.isEmpty())
        m_services.messages.show(error, kProductTitle, MessageButtons::Ok, MessageIcon::Critical);
    else
        m_showNotice(PdfWrittenNoticeText().arg(QDir::toNativeSeparators(path)));
}

} // namespace kestro
