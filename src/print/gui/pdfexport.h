// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/labeldocument.h"
#include "print/csvmerge.h"
#include "print/printjob.h"

#include <QCoreApplication>
#include <QString>

#include <optional>

class QIODevice;

namespace kestro {

inline QString PdfDialogTitleText()
{
    return QCoreApplication::translate("kestro::PdfExport", "PDFファイルに出力");
}
inline QString PdfFilterDescriptionText()
{
    return QCoreApplication::translate("kestro::PdfExport", "PDFファイル (*.pdf)");
}
inline const QString kPdfFilterPattern = QStringLiteral("*.pdf");
inline const QString kPdfSuffix = QStringLiteral("pdf");

// The label file's path with the extension .pdf, offered as the PDF's name; empty for an unnamed sheet.
QString PdfNameFor(const QString& labelFilePath);

// Dots per inch of the exported page: the pen widths counted in printer dots come out as on a 600 dpi printer.
inline constexpr int kPdfResolution = 600;

// The sheet as printing puts it on paper (lines, texts, the position correction where printing adds it), on one
// page of the size of `geometry`'s sheet, the document's stock, a copy, coordinates from the page corner. Text stays
// text, in embedded font subsets. Returns false, with nothing written, for a drawing that fails (a position beyond
// what the page can take).
bool WritePdf(const LabelDocument& document, const StockGeometry& geometry, QIODevice& output, const QString& title,
              const PrintSelection& selection = {});

// The alignment sheet of `stock`, the document's, as PrintAlignmentSheet puts it on paper, on a page of the sheet's
// size; exported into a file as ExportPdf exports the sheet.
bool WriteAlignmentPdf(const LabelDocument& document, const Stock& stock, QIODevice& output);
QString ExportAlignmentPdf(const LabelDocument& document, const Stock& stock, const QString& path);

inline QString PdfOutOfRangeText()
{
    return QCoreApplication::translate("kestro::PdfExport",
                                       "項目の開始位置が用紙から離れすぎているため、PDF ファイルに出力できません.");
}
inline QString PdfOverLabelFileText()
{
    return QCoreApplication::translate("kestro::PdfExport",
                                       "ラベルファイルそのものです. PDF ファイルには別の名前を指定してください.");
}
inline QString PdfOverCsvFileText()
{
    return QCoreApplication::translate("kestro::PdfExport",
                                       "CSV ファイルそのものです. PDF ファイルには別の名前を指定してください.");
}

// WritePdf into a file, replaced by SaveAtomically: a failure leaves an earlier file as it was, and the document's own
// label file (through any link) is never replaced. `stock` is the document's as the caller looked it up; without a
// catalogue entry there is no page to write. Returns an empty text on success, otherwise the message to show.
QString ExportPdf(const LabelDocument& document, const std::optional<Stock>& stock, const QString& path,
                  const PrintSelection& selection = {});

// The sheets of a merge as one PDF of one page a sheet, each page written out as it is drawn, into a file replaced
// atomically: a failure or a stop leaves an earlier file as it was, and neither input (the template's label file, the
// CSV file `csvPath`, through any link) is replaced; a plan whose stock has no catalogue entry writes nothing. Sets
// `error` to the message of a failure.
PrintOutcome ExportCsvMergePdf(const LabelDocument& templateSheet, const CsvMergePlan& plan, const QString& csvPath,
                               const QString& path, QString& error, const MergeProgress& progress = {});

} // namespace kestro
