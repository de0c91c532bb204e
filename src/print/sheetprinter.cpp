#include "print/sheetprinter.h"

#include "base/product.h"
#include "layout/catalogue.h"
#include "layout/paintersurface.h"
#include "platform/busycursor.h"
#include "platform/messagebox.h"
#include "platform/printer.h"
#include "print/alignmentsheet.h"

#include <QPainter>

namespace kestro {

double DotsPerTwip(const QPainter& painter)
{
    return painter.device()->logicalDpiY() / 1440.0;
}

void RestorePrinterState(DrawingSurface& printer, const PrinterState& state)
{
    printer.ForeColor = state.ForeColor;
    printer.FontName = state.FontName;
    printer.FontSize = state.FontSize;
    printer.FontBold = state.FontBold;
    printer.FontItalic = state.FontItalic;
    printer.DrawWidth = state.DrawWidth;
    printer.DrawStyle = state.DrawStyle;
}

PrinterState SavedPrinterState(const DrawingSurface& printer)
{
    return {printer.ForeColor,  printer.FontName,  printer.FontSize, printer.FontBold,
            printer.FontItalic, printer.DrawWidth, printer.DrawStyle};
}

PrintOutcome SheetPrinter::drawSheet(DrawingSurface& printer, const LabelDocument& document,
                                     const PrintSelection& selection)
{
    return kestro::PrintLabelSheet(printer, document, selection);
}

template <typename Draw>
PrintOutcome SheetPrinter::run(const LabelDocument& document, const QString& documentName, Draw draw)
{
    if (!FindLabelStyle(document.LabelStyleName))
        return PrintOutcome::NotPrinted;
    QPainter* painter = m_device.beginJob(documentName);
    if (!painter || !painter->isActive())
        return PrintOutcome::PrinterError;
    PainterSurface surface(*painter, DotsPerTwip(*painter), kBlack);
    RestorePrinterState(surface, m_state);
    const PrintOutcome outcome = draw(surface);
    m_state = SavedPrinterState(surface);
    if (outcome != PrintOutcome::Printed)
        m_device.abortJob();
    return outcome;
}

PrintOutcome SheetPrinter::PrintLabelSheet(const LabelDocument& document, const QString& documentName,
                                           const PrintSelection& selection)
{
    return run(document, documentName,
               [&](DrawingSurface& surface) { return drawSheet(surface, document, selection); });
}

PrintOutcome SheetPrinter::PrintAlignmentSheet(const LabelDocument& document, const QString& documentName)
{
    return run(document, documentName,
               [&](DrawingSurface& surface) { return kestro::PrintAlignmentSheet(surface, document); });
}

namespace {

template <typename Job> bool AskThenPrint(MessageBoxService& messages, Job job)
{
    if (messages.show(PrintConfirmText(), kProductTitle, MessageButtons::OkCancel, MessageIcon::Question) !=
        MessageAnswer::Ok)
        return false;
    PrintOutcome outcome;
    {
        BusyCursor busy;
        outcome = job();
    }
    if (outcome == PrintOutcome::PrinterError)
        messages.show(PrinterErrorText(), kPrinterErrorTitle, MessageButtons::Ok, MessageIcon::Exclamation);
    return true;
}

} // namespace

bool PrintCommandWithConfirmation(SheetPrinter& printer, const LabelDocument& document, MessageBoxService& messages,
                                  const QString& documentName, const PrintSelection& selection)
{
    return AskThenPrint(messages, [&] { return printer.PrintLabelSheet(document, documentName, selection); });
}

bool PrintAlignmentWithConfirmation(SheetPrinter& printer, const LabelDocument& document, MessageBoxService& messages)
{
    return AskThenPrint(messages, [&] { return printer.PrintAlignmentSheet(document, AlignmentTitleText()); });
}

QString PrintDocumentName(const LabelDocument& document)
{
    return document.FileName.isEmpty() ? kProductTitle : document.FileName;
}

} // namespace kestro
