// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/headless.h"

#include "document/imagefolder.h"
#include "document/labelfile.h"
#include "platform/filemessage.h"
#include "print/alignmentsheet.h"
#include "print/gui/pdfexport.h"
#include "print/gui/sheetprinter.h"
#include "print/printjob.h"
#include "settings/appsettings.h"
#include "settings/defaultitemsettings.h"
#include "settings/usedpositions.h"
#include "stocks/stockcatalogue.h"
#include "stocks/stocknames.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

#include <functional>
#include <memory>
#include <optional>

namespace kestro {

namespace {

QString MoreRefusalsText()
{
    return QCoreApplication::translate("kestro::Headless", "ほかに %1 件あります.");
}
constexpr int kRefusalsShown = 20;
constexpr int kDescriptionWaitMs = 5000;

HeadlessResult Failed(const QString& message)
{
    return {1, message, {}};
}

// A failure after the warning of a damaged file keeps the warning before it.
HeadlessResult FailedAfter(const HeadlessResult& read, const HeadlessResult& failure)
{
    if (read.message.isEmpty())
        return failure;
    return {failure.exitCode, read.message + u'\n' + failure.message, failure.warnings};
}

// The label file read as the window reads it into a new sheet, from the built-in settings: the values of a damaged
// file that cannot be read stay as they are there, and its stock looked up in `stocks`. Status 0, kDamagedFileStatus
// with the reader's message for a damaged file, both with `stock` set, or a failure; every message names the file.
HeadlessResult ReadDocument(const StockCatalogue& stocks, const QString& path, LabelDocument& document, Stock& stock)
{
    WorkingCopies working;
    ClearDocument(document, working);
    ApplyBuiltInItemDefaults(document);
    const LabelFileReadResult read = ReadLabelFile(path, document);
    if (read.outcome != LabelFileRead::Success)
        return Failed(FileMessage(path, read.message));
    document.FilePath = path;
    document.FileName = QFileInfo(path).fileName();
    const HeadlessResult damaged = read.message.isEmpty()
                                       ? HeadlessResult{}
                                       : HeadlessResult{kDamagedFileStatus, FileMessage(path, read.message), {}};
    // A user's stock that this user's stocks file does not hold (deleted, or made elsewhere) is named with the file.
    const std::optional<Stock> found = stocks.find(document.LabelStyleName);
    if (!found)
        return FailedAfter(
            damaged, Failed(FileMessage(path, QCoreApplication::translate("kestro::Headless",
                                                                          "ラベル用紙「%1」は組み込みの用紙にもユーザー"
                                                                          "定義の用紙にもないため, 出力できません.")
                                                  .arg(EscapedControls(document.LabelStyleName)))));
    stock = *found;
    document.LabelCount = std::int16_t(stock.geometry.labelCount());
    return damaged;
}

// The outcome told as the window tells it, where a job is never cancelled but given up after its time limit: a
// failure (a stock without a catalogue entry among them, whose blank result nobody would see) fails the command.
HeadlessResult FromOutcome(PrintOutcome outcome)
{
    const PrintReport report =
        ReportPrintOutcome(outcome == PrintOutcome::Cancelled ? PrintOutcome::PrinterError : outcome, QString(), 0);
    switch (report.kind) {
    case PrintReport::Kind::Failure:
        return Failed(report.text);
    case PrintReport::Kind::Warning:
        return {0, report.text, {}};
    case PrintReport::Kind::None:
    case PrintReport::Kind::Notice:
        break;
    }
    return {};
}

// The job on a thread of its own, given up with the printer error after kPrintTimeLimit without progress: a print
// server that stopped answering does not hold the command up. The job holds its printer and a copy of its document;
// the printer's calibration is read from the store here, before the job's thread starts.
PrintOutcome PrintBounded(PrinterDevice& device, const SettingsStore& store, int pageCount,
                          std::function<PrintOutcome(SheetPrinter&, JobControl&)> print,
                          const MergeProgress& progress = {})
{
    const auto found = std::make_shared<PrintOutcome>(PrintOutcome::PrinterError);
    const auto printer = std::make_shared<SheetPrinter>(device, &store);
    printer->ReadCalibration();
    const auto job = BackgroundJob::Start(
        [found, printer, print = std::move(print)](JobControl& control) {
            *found = print(*printer, control);
            return JobOutcome::Done;
        },
        pageCount, kPrintTimeLimit);
    // Told of the pages done while it waits, when someone watches.
    for (int told = 0; progress && !job->finished() && !job->control().timedOut();) {
        if (const int done = job->control().pagesDone(); done != told)
            progress(told = done, pageCount);
        QThread::msleep(50);
    }
    const JobOutcome ran = job->wait();
    if (progress && ran == JobOutcome::Done)
        progress(job->control().pagesDone(), pageCount);
    return ran == JobOutcome::Done ? *found : PrintOutcome::PrinterError;
}

// What the window would say before the job (the paper to load, a sheet the chosen paper cannot hold, labels in the
// unprintable border), for standard error: here the printer's description is waited for a few seconds, as no window
// waits meanwhile; the job's own time limit follows.
QStringList JobWarnings(PrinterDevice& device, const std::function<QStringList(SheetPrinter&)>& warnings)
{
    const QDeadlineTimer deadline(kDescriptionWaitMs);
    device.papers([&deadline] { return !deadline.hasExpired(); });
    SheetPrinter probe(device);
    return warnings(probe);
}

// The sheet of `stock` with the selection as a job takes it; a usage error when the list does not fit the sheet.
std::optional<PrintSelection> JobSelection(const Stock& stock, const HeadlessSelection& selection,
                                           HeadlessResult& failure)
{
    PrintSelection job;
    job.copies = selection.copies;
    if (selection.labels.isEmpty())
        return job;
    QString error;
    const std::optional<LabelPositions> skipped =
        SkippedPositionsFromList(selection.labels, stock.geometry.labelCount(), error);
    if (!skipped) {
        failure = {kUsageErrorStatus, error, {}};
        return std::nullopt;
    }
    job.skipped = *skipped;
    return job;
}

// The label file read and the positions asked for checked against its sheet. `result` is how the reading went (a
// damaged file is read, and said so); when there is no job to do, nothing, and `result` is the failure.
std::optional<PrintSelection> ReadJob(const StockCatalogue& stocks, const QString& labelFile,
                                      const HeadlessSelection& selection, LabelDocument& document, Stock& stock,
                                      HeadlessResult& result)
{
    result = ReadDocument(stocks, labelFile, document, stock);
    if (result.exitCode != 0 && result.exitCode != kDamagedFileStatus)
        return std::nullopt;
    HeadlessResult failure;
    std::optional<PrintSelection> job = JobSelection(stock, selection, failure);
    if (!job)
        result = FailedAfter(result, failure);
    return job;
}

} // namespace

HeadlessResult ExportPdfFromFile(const StockCatalogue& stocks, const QString& labelFile, const QString& pdfPath,
                                 const HeadlessSelection& selection)
{
    LabelDocument document;
    Stock stock;
    HeadlessResult read;
    const std::optional<PrintSelection> job = ReadJob(stocks, labelFile, selection, document, stock, read);
    if (!job)
        return read;
    if (const QString error = ExportPdf(document, stock, pdfPath, *job); !error.isEmpty())
        return FailedAfter(read, Failed(error));
    return read;
}

HeadlessResult PrintFromFile(const StockCatalogue& stocks, const QString& labelFile, PrinterDevice& printer,
                             SettingsStore& store, const HeadlessSelection& selection)
{
    LabelDocument document;
    Stock stock;
    HeadlessResult read;
    std::optional<PrintSelection> job = ReadJob(stocks, labelFile, selection, document, stock, read);
    if (!job)
        return read;
    const LabelPositions usedBefore = ReadUsedPositions(store, stock);
    if (selection.next)
        job->skipped = usedBefore;
    const QStringList warnings =
        JobWarnings(printer, [&](SheetPrinter& probe) { return probe.JobWarnings(document, stock.geometry, *job); });
    const PrintOutcome outcome = PrintBounded(
        printer, store, job->copies, [document, stock, selection = *job](SheetPrinter& sheet, JobControl& control) {
            return sheet.PrintLabelSheet(document, stock, PrintDocumentName(document), selection, &control);
        });
    if (JobSent(outcome) && (selection.next || !selection.labels.isEmpty()))
        KeepUsedAfterPrint(store, stock, usedBefore, *job);
    HeadlessResult printed = FromOutcome(outcome);
    if (printed.exitCode != 0)
        return FailedAfter(read, printed);
    if (!printed.message.isEmpty())
        printed = {
            read.exitCode, read.message.isEmpty() ? printed.message : read.message + u'\n' + printed.message, {}};
    else
        printed = read;
    printed.warnings = warnings;
    return printed;
}

namespace {

// The merge of the CSV over the label file's sheet; a usage error, naming the CSV and the rows at fault, when it does
// not read or is refused. `read` is the label file's reading, a damaged file's warning among it. With a store, `next`
// starts after the positions used on the stock's last sheet, and `usedBefore` is what that sheet had used.
std::optional<CsvMergePlan> PlanFromFiles(const StockCatalogue& stocks, const QString& labelFile,
                                          const HeadlessCsvMerge& merge, LabelDocument& document, Stock& stock,
                                          HeadlessResult& read, HeadlessResult& failure,
                                          const SettingsStore* store = nullptr, LabelPositions* usedBefore = nullptr)
{
    read = ReadDocument(stocks, labelFile, document, stock);
    if (read.exitCode != 0 && read.exitCode != kDamagedFileStatus) {
        failure = read;
        return std::nullopt;
    }
    CsvReadResult csv;
    if (merge.fromImages) {
        ImageFolderRead images = ReadImageFolder(merge.csvPath, {});
        csv = {std::move(images.table), images.error};
    } else {
        csv = ReadCsvFile(merge.csvPath, merge.encoding, CsvRowsKept::All);
    }
    if (!csv.ok()) {
        failure = FailedAfter(read, {kUsageErrorStatus, FileMessage(merge.csvPath, csv.error), {}});
        return std::nullopt;
    }
    int firstLabel = merge.firstLabel;
    if (store && usedBefore) {
        *usedBefore = ReadUsedPositions(*store, stock);
        if (merge.next) {
            const MergeStart start = MergeStartAfter(*usedBefore, stock.geometry.labelCount());
            firstLabel = start.firstLabel;
            *usedBefore = start.usedBefore;
        }
    }
    CsvMergePlan plan = PlanCsvMerge(stock, csv.table, firstLabel, merge.commas);
    if (plan.refused()) {
        QStringList lines = plan.rows.refusals.mid(0, kRefusalsShown);
        if (plan.rows.refusals.size() > kRefusalsShown)
            lines << MoreRefusalsText().arg(plan.rows.refusals.size() - kRefusalsShown);
        failure = FailedAfter(read, {kUsageErrorStatus, FileMessage(merge.csvPath, lines.join(u'\n')), {}});
        return std::nullopt;
    }
    return plan;
}

// The outcome of a merge after the label file's reading: a failure keeps a damaged file's warning before it, a
// success is the reading's own status; what the merge left out or cut is told either way.
HeadlessResult MergeResult(const HeadlessResult& read, HeadlessResult done, const CsvMergePlan& plan)
{
    HeadlessResult result = done.exitCode != 0 || read.message.isEmpty() ? FailedAfter(read, done) : read;
    result.warnings = plan.rows.warnings;
    return result;
}

} // namespace

HeadlessResult ExportCsvMergeFromFile(const StockCatalogue& stocks, const QString& labelFile,
                                      const HeadlessCsvMerge& merge, const QString& pdfPath,
                                      const MergeProgress& progress)
{
    LabelDocument document;
    Stock stock;
    HeadlessResult read;
    HeadlessResult failure;
    const std::optional<CsvMergePlan> plan = PlanFromFiles(stocks, labelFile, merge, document, stock, read, failure);
    if (!plan)
        return failure;
    QString error;
    const PrintOutcome outcome = ExportCsvMergePdf(document, *plan, merge.csvPath, pdfPath, error, progress);
    return MergeResult(read,
                       outcome == PrintOutcome::Printed ? HeadlessResult{}
                       : error.isEmpty()                ? FromOutcome(outcome)
                                                        : Failed(error),
                       *plan);
}

HeadlessResult PrintCsvMergeFromFile(const StockCatalogue& stocks, const QString& labelFile,
                                     const HeadlessCsvMerge& merge, PrinterDevice& printer, SettingsStore& store,
                                     const MergeProgress& progress)
{
    LabelDocument document;
    Stock stock;
    HeadlessResult read;
    HeadlessResult failure;
    LabelPositions usedBefore;
    std::optional<CsvMergePlan> plan =
        PlanFromFiles(stocks, labelFile, merge, document, stock, read, failure, &store, &usedBefore);
    if (!plan)
        return failure;
    const auto shared = std::make_shared<const CsvMergePlan>(std::move(*plan));
    const QStringList warnings =
        JobWarnings(printer, [&](SheetPrinter& probe) { return probe.MergeWarnings(document, *shared); });
    const PrintOutcome outcome = PrintBounded(
        printer, store, shared->sheetCount,
        [document, shared](SheetPrinter& sheet, JobControl& control) {
            return sheet.PrintCsvMerge(document, *shared, PrintDocumentName(document), &control);
        },
        progress);
    if (JobSent(outcome))
        KeepUsedAfterMerge(store, stock, usedBefore, *shared);
    HeadlessResult result = MergeResult(read, FromOutcome(outcome), *shared);
    result.warnings = warnings + result.warnings;
    return result;
}

HeadlessResult UnknownPrinter(const QString& queue, const QStringList& queues)
{
    const QString name = EscapedControls(queue);
    const QString message =
        queues.isEmpty()
            ? QCoreApplication::translate("kestro::Headless",
                                          "プリンタ \"%1\" はありません. 使えるプリンタはありません.")
                  .arg(name)
            : QCoreApplication::translate("kestro::Headless", "プリンタ \"%1\" はありません. 使えるプリンタ: %2")
                  .arg(name, queues.join(QStringLiteral(", ")));
    return {kUsageErrorStatus, message, {}};
}

namespace {

// The alignment sheet's document and its stock, named as LookUpStock takes it.
struct AlignmentJob {
    LabelDocument document;
    Stock stock;
};

std::optional<AlignmentJob> AlignmentFor(const StockCatalogue& stocks, const QString& name, const SettingsStore& store,
                                         HeadlessResult& failure)
{
    const StockLookup lookup = LookUpStock(stocks, name);
    const std::optional<Stock> stock = stocks.find(lookup.name);
    if (!stock) {
        failure = {kUsageErrorStatus, StockLookupError(stocks, EscapedControls(name), lookup), {}};
        return std::nullopt;
    }
    AlignmentJob job{AlignmentDocument(*stock), *stock};
    ReadPosCorrect(store, job.document);
    return job;
}

} // namespace

HeadlessResult ExportAlignmentForStock(const StockCatalogue& stocks, const QString& stock, const QString& pdfPath,
                                       const SettingsStore& store)
{
    HeadlessResult failure;
    const std::optional<AlignmentJob> job = AlignmentFor(stocks, stock, store, failure);
    if (!job)
        return failure;
    if (const QString error = ExportAlignmentPdf(job->document, job->stock, pdfPath); !error.isEmpty())
        return Failed(error);
    return {};
}

HeadlessResult PrintAlignmentForStock(const StockCatalogue& stocks, const QString& stock, PrinterDevice& printer,
                                      const SettingsStore& store)
{
    HeadlessResult failure;
    const std::optional<AlignmentJob> job = AlignmentFor(stocks, stock, store, failure);
    if (!job)
        return failure;
    return FromOutcome(PrintBounded(printer, store, 1, [sheet = *job](SheetPrinter& printer, JobControl& control) {
        return printer.PrintAlignmentSheet(sheet.document, sheet.stock, AlignmentTitleText(), &control);
    }));
}

} // namespace kestro
