// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/pdfexport.h"

#include "layout/catalogue.h"
#include "layout/paintersurface.h"
#include "platform/atomicsave.h"
#include "platform/filemessage.h"
#include "print/alignmentsheet.h"
#include "print/printjob.h"
#include "print/sheetprinter.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <optional>

namespace kestro {

namespace {

// One page of the sheet's size for what `draw` puts on it; false, with the page thrown away, when it fails.
template <typename Draw>
bool WriteSheetPdf(const LabelDocument& document, QIODevice& output, const QString& title, Draw draw)
{
    const std::optional<SheetSize> sheet = SheetSizeForStyle(document.LabelStyleName);
    if (!sheet)
        return false;
    QPdfWriter writer(&output);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Kestro-V"));
    writer.setResolution(kPdfResolution);
    const QPageSize size(QSizeF(sheet->width / 1440.0, sheet->height / 1440.0), QPageSize::Inch, QString(),
                         QPageSize::ExactMatch);
    writer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    PainterSurface surface(painter, DotsPerTwip(painter), kBlack);
    RestorePrinterState(surface, PrinterState());
    if (draw(surface) != PrintOutcome::Printed) {
        painter.end();
        return false;
    }
    return true;
}

// A start position off the paper is the label file's fault, so the message names it when there is one.
QString OutOfRangeMessage(const LabelDocument& document)
{
    return document.FilePath.isEmpty() ? PdfOutOfRangeText() : FileMessage(document.FilePath, PdfOutOfRangeText());
}

// The page is made in memory and the file then written by the one rule of every save: a failure leaves an earlier
// file as it was.
template <typename Write> QString ExportSheetPdf(const LabelDocument& document, const QString& path, Write write)
{
    if (!SheetSizeForStyle(document.LabelStyleName))
        return UnknownStockText();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A page in memory has no printer to fail: what the drawing refuses is a position beyond the page's reach.
    if (!write(buffer))
        return OutOfRangeMessage(document);
    buffer.close();
    if (const auto error = SaveAtomically(path, bytes))
        return *error;
    return QString();
}

} // namespace

bool WritePdf(const LabelDocument& document, QIODevice& output, const QString& title, const PrintSelection& selection)
{
    return WriteSheetPdf(document, output, title,
                         [&](DrawingSurface& surface) { return PrintLabelSheet(surface, document, selection); });
}

bool WriteAlignmentPdf(const LabelDocument& document, QIODevice& output)
{
    return WriteSheetPdf(document, output, AlignmentTitleText(),
                         [&](DrawingSurface& surface) { return PrintAlignmentSheet(surface, document); });
}

QString PdfNameFor(const QString& labelFilePath)
{
    if (labelFilePath.isEmpty())
        return QString();
    const QFileInfo file(labelFilePath);
    return file.dir().filePath(file.completeBaseName() + QStringLiteral(".pdf"));
}

QString ExportPdf(const LabelDocument& document, const QString& path, const PrintSelection& selection)
{
    if (!document.FilePath.isEmpty() && SaveWouldReplace(path, document.FilePath))
        return FileMessage(path, PdfOverLabelFileText());
    return ExportSheetPdf(document, path,
                          [&](QIODevice& file) { return WritePdf(document, file, document.FileName, selection); });
}

QString ExportAlignmentPdf(const LabelDocument& document, const QString& path)
{
    return ExportSheetPdf(document, path, [&](QIODevice& file) { return WriteAlignmentPdf(document, file); });
}

PrintOutcome ExportCsvMergePdf(const LabelDocument& templateSheet, const CsvMergePlan& plan, const QString& csvPath,
                               const QString& path, QString& error, const MergeProgress& progress)
{
    error.clear();
    if (!SheetSizeForStyle(templateSheet.LabelStyleName)) {
        error = UnknownStockText();
        return PrintOutcome::NotPrinted;
    }
    if (!templateSheet.FilePath.isEmpty() && SaveWouldReplace(path, templateSheet.FilePath)) {
        error = FileMessage(path, PdfOverLabelFileText());
        return PrintOutcome::PrinterError;
    }
    if (SaveWouldReplace(path, csvPath)) {
        error = FileMessage(path, PdfOverCsvFileText());
        return PrintOutcome::PrinterError;
    }
    // Every page reaches the file as it is drawn, so that a merge of any length holds no more than its page.
    PrintOutcome outcome = PrintOutcome::NotPrinted;
    const std::optional<QString> failed = SaveAtomicallyWriting(path, [&](QIODevice& file) {
        return WriteSheetPdf(templateSheet, file, templateSheet.FileName, [&](DrawingSurface& surface) {
            outcome = PrintCsvMerge(surface, templateSheet, plan, progress);
            return outcome;
        });
    });
    if (!failed || outcome == PrintOutcome::Cancelled)
        return outcome;
    error = failed->isEmpty() ? OutOfRangeMessage(templateSheet) : *failed;
    return outcome == PrintOutcome::Printed ? PrintOutcome::PrinterError : outcome;
}

} // namespace kestro
