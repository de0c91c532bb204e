// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/gui/pdfexport.h"

#include "base/units.h"
#include "layout/gui/paintersurface.h"
#include "platform/atomicsave.h"
#include "platform/filemessage.h"
#include "platform/pdfpagebox.h"
#include "print/alignmentsheet.h"
#include "print/gui/sheetprinter.h"
#include "print/printjob.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <algorithm>

#include <optional>

namespace kestro {

namespace {

// Passes a PDF through to its target and then appends, as an update of the file, its catalogue again with the
// preference that a viewer print every page at its size: a viewer that fits pages to its paper moves every label.
// It keeps the head, where the catalogue lies, and the tail, with the trailer, of what passed.
class UnscaledPdf : public QIODevice {
public:
    explicit UnscaledPdf(QIODevice& target)
        : m_target(target)
    {
        open(QIODevice::WriteOnly);
    }

    // False when the PDF did not pass whole or is not laid out as the writer lays its files out.
    bool finish()
    {
        static const QRegularExpression catalogue(QStringLiteral("\\n(\\d+) 0 obj\\n<<\\n/Type /Catalog\\n(.*?)>>"),
                                                  QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression trailer(QStringLiteral("trailer\\n<<\\n(.*?)>>\\nstartxref\\n(\\d+)"),
                                                QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch root = catalogue.match(QString::fromLatin1(m_head));
        const QRegularExpressionMatch tail = trailer.match(QString::fromLatin1(m_tail));
        if (m_failed || !root.hasMatch() || !tail.hasMatch())
            return false;
        const QByteArray object = root.captured(1).toLatin1();
        const qint64 objectAt = m_written + 1;
        QByteArray update = "\n" + object + " 0 obj\n<<\n/Type /Catalog\n" + root.captured(2).toLatin1() +
                            "/ViewerPreferences << /PrintScaling /None >>\n>>\nendobj\n";
        const qint64 xrefAt = m_written + update.size();
        update += "xref\n0 1\n0000000000 65535 f \n" + object + " 1\n" +
                  QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \ntrailer\n<<\n" +
                  tail.captured(1).toLatin1() + "/Prev " + tail.captured(2).toLatin1() + "\n>>\nstartxref\n" +
                  QByteArray::number(xrefAt) + "\n%%EOF\n";
        return m_target.write(update) == update.size();
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (m_target.write(data, size) != size) {
            m_failed = true;
            return -1;
        }
        if (m_head.size() < kHeadBytes)
            m_head.append(data, std::min(size, kHeadBytes - m_head.size()));
        m_tail.append(data, size);
        if (m_tail.size() > kTailBytes)
            m_tail.remove(0, m_tail.size() - kTailBytes);
        m_written += size;
        return size;
    }

private:
    static constexpr qint64 kHeadBytes = 64 * 1024;
    static constexpr qint64 kTailBytes = 4096;
    QIODevice& m_target;
    QByteArray m_head;
    QByteArray m_tail;
    qint64 m_written = 0;
    bool m_failed = false;
};

// One page of the sheet's size for what `draw` puts on it; false, with the page thrown away, when it fails.
template <typename Draw> bool WriteSheetPdf(const SheetSize& sheet, QIODevice& output, const QString& title, Draw draw)
{
    UnscaledPdf unscaled(output);
    ExactPageBoxes exact(unscaled, QSizeF(PointsFromTwips(sheet.width), PointsFromTwips(sheet.height)));
    QPdfWriter writer(&exact);

    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Kestro-V"));
    writer.setResolution(kPdfResolution);
    const QPageSize size(QSizeF(sheet.width / kTwipsPerInch, sheet.height / kTwipsPerInch), QPageSize::Inch, QString(),
                         QPageSize::ExactMatch);
    writer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    PainterSurface surface(painter, DotsPerTwip(painter), kBlack);
    RestorePrinterState(surface, PrinterState());
    const bool drawn = draw(surface) == PrintOutcome::Printed;
    if (painter.isActive())
        painter.end();
    return drawn && exact.finish() && unscaled.finish();
}

// A start position off the paper is the label file's fault, so the message names it when there is one.
QString OutOfRangeMessage(const LabelDocument& document)
{
    return document.FilePath.isEmpty() ? PdfOutOfRangeText() : FileMessage(document.FilePath, PdfOutOfRangeText());
}

// The PDF never goes over a file its export reads, by any name it has (a link included): the document's own label
// file and, for a merge, the CSV file of its rows. The message to show, or nothing.
std::optional<QString> OverItsOwnInput(const QString& path, const LabelDocument& document, const QString& csvPath = {})
{
    if (!document.FilePath.isEmpty() && SaveWouldReplace(path, document.FilePath))
        return FileMessage(path, PdfOverLabelFileText());
    if (SaveWouldReplace(path, csvPath))
        return FileMessage(path, PdfOverCsvFileText());
    return std::nullopt;
}

// The page is made in memory and the file then written by the one rule of every save: a failure leaves an earlier
// file as it was. `write` is called only for a stock that is known.
template <typename Write>
QString ExportSheetPdf(const LabelDocument& document, const QString& path, bool stockKnown, Write write)
{
    if (const auto over = OverItsOwnInput(path, document))
        return *over;
    if (!stockKnown)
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

bool WritePdf(const LabelDocument& document, const StockGeometry& geometry, QIODevice& output, const QString& title,
              const PrintSelection& selection)
{
    return WriteSheetPdf(geometry.sheet, output, title, [&](DrawingSurface& surface) {
        return PrintLabelSheet(surface, document, geometry, selection);
    });
}

bool WriteAlignmentPdf(const LabelDocument& document, const Stock& stock, QIODevice& output)
{
    return WriteSheetPdf(stock.geometry.sheet, output, AlignmentTitleText(),
                         [&](DrawingSurface& surface) { return PrintAlignmentSheet(surface, document, stock); });
}

QString PdfNameFor(const QString& labelFilePath)
{
    if (labelFilePath.isEmpty())
        return QString();
    const QFileInfo file(labelFilePath);
    return file.dir().filePath(file.completeBaseName() + QStringLiteral(".pdf"));
}

QString ExportPdf(const LabelDocument& document, const std::optional<Stock>& stock, const QString& path,
                  const PrintSelection& selection)
{
    return ExportSheetPdf(document, path, stock.has_value(), [&](QIODevice& file) {
        return WritePdf(document, stock->geometry, file, document.FileName, selection);
    });
}

QString ExportAlignmentPdf(const LabelDocument& document, const Stock& stock, const QString& path)
{
    return ExportSheetPdf(document, path, true,
                          [&](QIODevice& file) { return WriteAlignmentPdf(document, stock, file); });
}

PrintOutcome ExportCsvMergePdf(const LabelDocument& templateSheet, const CsvMergePlan& plan, const QString& csvPath,
                               const QString& path, QString& error, const MergeProgress& progress)
{
    error.clear();
    if (!plan.geometry) {
        error = UnknownStockText();
        return PrintOutcome::NotPrinted;
    }
    if (const auto over = OverItsOwnInput(path, templateSheet, csvPath)) {
        error = *over;
        return PrintOutcome::PrinterError;
    }
    // Every page reaches the file as it is drawn, so that a merge of any length holds no more than its page.
    PrintOutcome outcome = PrintOutcome::NotPrinted;
    const std::optional<QString> failed = SaveAtomicallyWriting(path, [&](QIODevice& file) {
        return WriteSheetPdf(plan.geometry->sheet, file, templateSheet.FileName, [&](DrawingSurface& surface) {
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
