#include "print/sheetprinter.h"

#include "base/product.h"
#include "layout/catalogue.h"
#include "layout/paintersurface.h"
#include "platform/busycursor.h"
#include "platform/messagebox.h"
#include "platform/printer.h"

#include <QPainter>

namespace kestro {

PrintOutcome PrintOnPainter(QPainter& painter, const LabelDocument& document, PrinterState& state)
{
    const QPaintDevice* device = painter.device();
    PainterSurface surface(painter, device->logicalDpiY() / 1440.0, kBlack);
    surface.ForeColor = state.ForeColor;
    surface.FontName = state.FontName;
    surface.FontSize = state.FontSize;
    surface.FontBold = state.FontBold;
    surface.FontItalic = state.FontItalic;
    surface.DrawWidth = state.DrawWidth;
    surface.DrawStyle = state.DrawStyle;
    const PrintOutcome outcome = kestro::PrintLabelSheet(surface, document);
    state = {surface.ForeColor,  surface.FontName,  surface.FontSize, surface.FontBold,
             surface.FontItalic, surface.DrawWidth, surface.DrawStyle};
    return outcome;
}

PrintOutcome SheetPrinter::PrintLabelSheet(const LabelDocument& document, const QString& documentName)
{
    if (!FindLabelStyle(document.LabelStyleName))
        return PrintOutcome::NotPrinted;
    QPainter* painter = m_device.beginJob(documentName);
    if (!painter)
        return PrintOutcome::PrinterError;
    const PrintOutcome outcome = PrintOnPainter(*painter, document, m_state);
    if (outcome != PrintOutcome::Printed)
        m_device.abortJob();
    return outcome;
}

bool PrintCommandWithConfirmation(SheetPrinter& printer, const LabelDocument& document, MessageBoxService& messages,
                                  const QString& documentName)
{
    if (messages.show(kPrintConfirmText, kProductTitle, MessageButtons::OkCancel, MessageIcon::Question) !=
        MessageAnswer::Ok)
        return false;
    PrintOutcome outcome;
    {
        BusyCursor busy;
        outcome = printer.PrintLabelSheet(document, documentName);
    }
    if (outcome == PrintOutcome::PrinterError)
        messages.show(kPrinterErrorText, kPrinterErrorTitle, MessageButtons::Ok, MessageIcon::Exclamation);
    return true;
}

QString PrintDocumentName(const LabelDocument& document)
{
    return document.FileName.isEmpty() ? kProductTitle : document.FileName;
}

} // namespace kestro
