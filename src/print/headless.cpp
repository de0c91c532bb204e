#include "print/headless.h"

#include "document/labelfile.h"
#include "layout/catalogue.h"
#include "layout/stocknames.h"
#include "print/alignmentsheet.h"
#include "print/pdfexport.h"
#include "print/printjob.h"
#include "print/sheetprinter.h"
#include "settings/appsettings.h"

#include <QFileInfo>

#include <optional>

namespace kestro {

namespace {

// Empty when the file was read; otherwise the reader's message.
QString ReadDocument(const QString& path, LabelDocument& document)
{
    WorkingCopies working;
    ClearDocument(document, working);
    if (const LabelFileReadResult read = ReadLabelFile(path, document); read.outcome != LabelFileRead::Success)
        return read.message.isEmpty() ? path : read.message;
    document.FilePath = path;
    document.FileName = QFileInfo(path).fileName();
    UpdateLabelCount(document);
    return QString();
}

const QString kJobStoppedText = QStringLiteral("中止しました. 何も出力していません.");
const QString kMoreRefusals = QStringLiteral("ほかに %1 件あります.");
constexpr int kRefusalsShown = 20;

HeadlessResult Failed(const QString& message)
{
    return {1, message, {}};
}

// A stock without a catalogue entry, which prints no page, is a failure where nobody sees the blank result.
HeadlessResult FromOutcome(PrintOutcome outcome)
{
    switch (outcome) {
    case PrintOutcome::Printed:
        return {};
    case PrintOutcome::NotPrinted:
        return Failed(kUnknownStockText);
    case PrintOutcome::PrinterError:
        break;
    case PrintOutcome::Cancelled:
        return Failed(kJobStoppedText);
    }
    return Failed(kPrinterErrorText);
}

// The document's sheet with the selection as a job takes it; a usage error when the list does not fit the sheet.
// Without a catalogue entry for the stock the list cannot be checked, and the job reports the stock instead.
std::optional<PrintSelection> JobSelection(const LabelDocument& document, const HeadlessSelection& selection,
                                           HeadlessResult& failure)
{
    PrintSelection job;
    job.copies = selection.copies;
    const LabelStyle* style = FindLabelStyle(document.LabelStyleName);
    if (selection.labels.isEmpty() || !style)
        return job;
    QString error;
    const std::optional<LabelPositions> skipped =
        SkippedPositionsFromList(selection.labels, Family(style->family).labelCount, error);
    if (!skipped) {
        failure = {kUsageErrorStatus, error, {}};
        return std::nullopt;
    }
    job.skipped = *skipped;
    return job;
}

} // namespace

HeadlessResult ExportPdfFromFile(const QString& labelFile, const QString& pdfPath, const HeadlessSelection& selection)
{
    LabelDocument document;
    if (const QString error = ReadDocument(labelFile, document); !error.isEmpty())
        return Failed(error);
    HeadlessResult failure;
    const std::optional<PrintSelection> job = JobSelection(document, selection, failure);
    if (!job)
        return failure;
    if (const QString error = ExportPdf(document, pdfPath, *job); !error.isEmpty())
        return Failed(error);
    return {};
}

HeadlessResult PrintFromFile(const QString& labelFile, PrinterDevice& printer, const HeadlessSelection& selection)
{
    LabelDocument document;
    if (const QString error = ReadDocument(labelFile, document); !error.isEmpty())
        return Failed(error);
    HeadlessResult failure;
    const std::optional<PrintSelection> job = JobSelection(document, selection, failure);
    if (!job)
        return failure;
    SheetPrinter sheetPrinter(printer);
    return FromOutcome(sheetPrinter.PrintLabelSheet(document, PrintDocumentName(document), *job));
}

namespace {

// The merge of the CSV over the label file's sheet; a usage error, naming the CSV and the rows at fault, when it does
// not read or is refused.
std::optional<CsvMergePlan> PlanFromFiles(const QString& labelFile, const HeadlessCsvMerge& merge,
                                          LabelDocument& document, HeadlessResult& failure)
{
    if (const QString error = ReadDocument(labelFile, document); !error.isEmpty()) {
        failure = Failed(error);
        return std::nullopt;
    }
    const CsvReadResult read = ReadCsvFile(merge.csvPath, merge.encoding, CsvRowsKept::All);
    const QString csvName = QFileInfo(merge.csvPath).fileName();
    if (!read.ok()) {
        failure = {kUsageErrorStatus, csvName + QStringLiteral(": ") + read.error, {}};
        return std::nullopt;
    }
    CsvMergePlan plan = PlanCsvMerge(document, read.table, merge.firstLabel, CommaReplacement::Refuse);
    if (plan.refused()) {
        QStringList lines = plan.rows.refusals.mid(0, kRefusalsShown);
        if (plan.rows.refusals.size() > kRefusalsShown)
            lines << kMoreRefusals.arg(plan.rows.refusals.size() - kRefusalsShown);
        failure = {kUsageErrorStatus, csvName + QStringLiteral(": ") + lines.join(u'\n'), {}};
        return std::nullopt;
    }
    return plan;
}

} // namespace

HeadlessResult ExportCsvMergeFromFile(const QString& labelFile, const HeadlessCsvMerge& merge, const QString& pdfPath,
                                      const MergeProgress& progress)
{
    LabelDocument document;
    HeadlessResult failure;
    const std::optional<CsvMergePlan> plan = PlanFromFiles(labelFile, merge, document, failure);
    if (!plan)
        return failure;
    QString error;
    const PrintOutcome outcome = ExportCsvMergePdf(document, *plan, pdfPath, error, progress);
    HeadlessResult result = outcome == PrintOutcome::Printed ? HeadlessResult{}
                            : error.isEmpty()                ? FromOutcome(outcome)
                                                             : Failed(error);
    result.warnings = plan->rows.warnings;
    return result;
}

HeadlessResult PrintCsvMergeFromFile(const QString& labelFile, const HeadlessCsvMerge& merge, PrinterDevice& printer,
                                     const MergeProgress& progress)
{
    LabelDocument document;
    HeadlessResult failure;
    const std::optional<CsvMergePlan> plan = PlanFromFiles(labelFile, merge, document, failure);
    if (!plan)
        return failure;
    SheetPrinter sheetPrinter(printer);
    HeadlessResult result =
        FromOutcome(sheetPrinter.PrintCsvMerge(document, *plan, PrintDocumentName(document), progress));
    result.warnings = plan->rows.warnings;
    return result;
}

namespace {

std::optional<LabelDocument> AlignmentFor(const QString& stock, const SettingsStore& store, HeadlessResult& failure)
{
    const StockLookup lookup = FindStock(stock);
    if (!lookup.style) {
        failure = {kUsageErrorStatus, StockLookupError(stock, lookup), {}};
        return std::nullopt;
    }
    LabelDocument document = AlignmentDocument(lookup.style->displayName.toString());
    ReadPosCorrect(store, document);
    return document;
}

} // namespace

HeadlessResult UnknownPrinter(const QString& queue, const QStringList& queues)
{
    const QString message = queues.isEmpty()
                                ? QStringLiteral("プリンタ \"%1\" はありません. 使えるプリンタはありません.").arg(queue)
                                : QStringLiteral("プリンタ \"%1\" はありません. 使えるプリンタ: %2")
                                      .arg(queue, queues.join(QStringLiteral(", ")));
    return {kUsageErrorStatus, message, {}};
}

HeadlessResult ExportAlignmentForStock(const QString& stock, const QString& pdfPath, const SettingsStore& store)
{
    HeadlessResult failure;
    const std::optional<LabelDocument> document = AlignmentFor(stock, store, failure);
    if (!document)
        return failure;
    if (const QString error = ExportAlignmentPdf(*document, pdfPath); !error.isEmpty())
        return Failed(error);
    return {};
}

HeadlessResult PrintAlignmentForStock(const QString& stock, PrinterDevice& printer, const SettingsStore& store)
{
    HeadlessResult failure;
    const std::optional<LabelDocument> document = AlignmentFor(stock, store, failure);
    if (!document)
        return failure;
    SheetPrinter sheetPrinter(printer);
    return FromOutcome(sheetPrinter.PrintAlignmentSheet(*document, kAlignmentTitle));
}

} // namespace kestro
