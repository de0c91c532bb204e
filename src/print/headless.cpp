#include "print/headless.h"

#include "document/labelfile.h"
#include "print/pdfexport.h"
#include "print/printjob.h"
#include "print/sheetprinter.h"

#include <QFileInfo>

namespace kestro {

namespace {

// Takes the label file reader's message instead of showing it.
class CollectedMessage : public MessageBoxService {
public:
    MessageAnswer show(const QString& text, const QString&, MessageButtons buttons, MessageIcon) override
    {
        message = text;
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    }

    QString message;
};

// Empty when the file was read; otherwise the reader's message.
QString ReadDocument(const QString& path, LabelDocument& document)
{
    WorkingCopies working;
    ClearDocument(document, working);
    CollectedMessage collected;
    if (ReadLabelFile(path, document, collected) != LabelFileRead::Success)
        return collected.message.isEmpty() ? path : collected.message;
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
