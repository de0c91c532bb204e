#include "print/headless.h"

#include "document/labelfile.h"
#include "layout/catalogue.h"
#include "print/pdfexport.h"
#include "print/printjob.h"
#include "print/sheetprinter.h"

#include <QFileInfo>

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

} // namespace

HeadlessResult ExportPdfFromFile(const QString& labelFile, const QString& pdfPath)
{
    LabelDocument document;
    if (const QString error = ReadDocument(labelFile, document); !error.isEmpty())
        return Failed(error);
    if (const QString error = ExportPdf(document, pdfPath); !error.isEmpty())
        return Failed(error);
    return {};
}

HeadlessResult PrintFromFile(const QString& labelFile, PrinterDevice& printer)
{
    LabelDocument document;
    if (const QString error = ReadDocument(labelFile, document); !error.isEmpty())
        return Failed(error);
    SheetPrinter sheetPrinter(printer);
    switch (sheetPrinter.PrintLabelSheet(document, PrintDocumentName(document))) {
    case PrintOutcome::Printed:
        return {};
    case PrintOutcome::NotPrinted:
        return Failed(kUnknownStockText);
    case PrintOutcome::PrinterError:
        break;
    }
    return Failed(kPrinterErrorText);
}

} // namespace kestro
