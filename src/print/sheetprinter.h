#pragma once

#include "document/labeldocument.h"
#include "print/csvmerge.h"
#include "print/printjob.h"

#include <QString>

class QPainter;

namespace kestro {

class MessageBoxService;
class PrinterDevice;

// What a printer keeps from one job to the next: font, colour and pen. Every page starts at the corner.
struct PrinterState {
    OleColor ForeColor = kBlack;
    QString FontName;
    double FontSize = 9;
    bool FontBold = false;
    bool FontItalic = false;
    int DrawWidth = 1;
    int DrawStyle = kDrawStyleSolid;
};

// The print job on the platform printer for the whole run. A job that fails (no printer installed included) is
// thrown away, so no half page reaches the spooler.
class SheetPrinter {
public:
    explicit SheetPrinter(PrinterDevice& device)
        : m_device(device)
    {
    }
    virtual ~SheetPrinter() = default;
    SheetPrinter(const SheetPrinter&) = delete;
    SheetPrinter& operator=(const SheetPrinter&) = delete;

    // A stock without a catalogue entry prints nothing and does not touch the printer.
    PrintOutcome PrintLabelSheet(const LabelDocument& document, const QString& documentName,
                                 const PrintSelection& selection = {});

    // The sheets of a merge as one job of one page a sheet, under the same rules; a stopped job is thrown away too.
    PrintOutcome PrintCsvMerge(const LabelDocument& templateSheet, const CsvMergePlan& plan,
                               const QString& documentName, const MergeProgress& progress = {});

    // The alignment sheet of the document's stock with its position correction, under the same rules.
    PrintOutcome PrintAlignmentSheet(const LabelDocument& document, const QString& documentName);

    const PrinterState& state() const { return m_state; }

protected:
    // The job's drawing on the open page; tests put a failing printer in its way.
    virtual PrintOutcome drawSheet(DrawingSurface& printer, const LabelDocument& document,
                                   const PrintSelection& selection);

private:
    template <typename Draw> PrintOutcome run(const LabelDocument& document, const QString& documentName, Draw draw);

    PrinterDevice& m_device;
    PrinterState m_state;
};

// Printer dots per twip of the painter's device, whose origin is the corner of the printable area.
double DotsPerTwip(const QPainter& painter);

void RestorePrinterState(DrawingSurface& printer, const PrinterState& state);
PrinterState SavedPrinterState(const DrawingSurface& printer);

// The print command: asks first; prints under the busy pointer; reports a failure once, with the pointer back to
// normal. False when the user declined.
bool PrintCommandWithConfirmation(SheetPrinter& printer, const LabelDocument& document, MessageBoxService& messages,
                                  const QString& documentName, const PrintSelection& selection = {});

// The alignment sheet of the document's stock with its correction, asked and reported as the print command is.
bool PrintAlignmentWithConfirmation(SheetPrinter& printer, const LabelDocument& document, MessageBoxService& messages);

// The document name a job of the document carries in the spooler.
QString PrintDocumentName(const LabelDocument& document);

} // namespace kestro
