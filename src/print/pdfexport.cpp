#include "print/pdfexport.h"

#include "layout/catalogue.h"
#include "layout/paintersurface.h"
#include "print/printjob.h"
#include "print/sheetprinter.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <optional>

namespace kestro {

bool WritePdf(const LabelDocument& document, QIODevice& output, const QString& title, const PrintSelection& selection)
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
    if (PrintLabelSheet(surface, document, selection) != PrintOutcome::Printed) {
        painter.end();
        return false;
    }
    return true;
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
    if (!SheetSizeForStyle(document.LabelStyleName))
        return kUnknownStockText;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (!WritePdf(document, file, document.FileName, selection)) {
        file.cancelWriting();
        return kPrinterErrorText;
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}

} // namespace kestro
