#include "print/headless.h"

#include "document/labelfile.h"
#include "layout/catalogue.h"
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

HeadlessResult Failed(const QString& message)
{
    return {1, message};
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
        failure = {kUsageErrorStatus, error};
        return std::nullopt;
    }
    job.skipped = *skipped;
    return job;
}

// The label file read and the positions asked for checked against its sheet; nothing, and `failure` set, otherwise.
std::optional<PrintSelection> ReadJob(const QString& labelFile, const HeadlessSelection& selection,
                                      LabelDocument& document, HeadlessResult& failure)
{
    if (const QString error = ReadDocument(labelFile, document); !error.isEmpty()) {
        failure = Failed(error);
        return std::nullopt;
    }
    return JobSelection(document, selection, failure);
}

} // namespace

HeadlessResult ExportPdfFromFile(const QString& labelFile, const QString& pdfPath, const HeadlessSelection& selection)
{
    LabelDocument document;
    HeadlessResult failure;
    const std::optional<PrintSelection> job = ReadJob(labelFile, selection, document, failure);
    if (!job)
        return failure;
    if (const QString error = ExportPdf(document, pdfPath, *job); !error.isEmpty())
        return Failed(error);
    return {};
}

HeadlessResult PrintFromFile(const QString& labelFile, PrinterDevice& printer, const HeadlessSelection& selection)
{
    LabelDocument document;
    HeadlessResult failure;
    const std::optional<PrintSelection> job = ReadJob(labelFile, selection, document, failure);
    if (!job)
        return failure;
    SheetPrinter sheetPrinter(printer);
    return FromOutcome(sheetPrinter.PrintLabelSheet(document, PrintDocumentName(document), *job));
}

namespace {

std::optional<LabelDocument> AlignmentFor(const QString& stock, const SettingsStore& store, HeadlessResult& failure)
{
    LabelDocument document = AlignmentDocument(stock);
    if (document.LabelStyleName.isEmpty()) {
        failure = {kUsageErrorStatus, QStringLiteral("ラベル用紙 \"%1\" はありません.").arg(stock.trimmed())};
        return std::nullopt;
    }
    ReadPosCorrect(store, document);
    return document;
}

} // namespace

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
