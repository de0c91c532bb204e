// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/labeldocument.h"
#include "print/alignmentsheet.h"
#include "print/csvmerge.h"
#include "print/longjob.h"
#include "print/paperchoice.h"
#include "print/printercalibration.h"
#include "print/printjob.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QPainter;

namespace kestro {

class PrinterDevice;
class SettingsStore;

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
// thrown away, so no half page reaches the spooler. With a settings store, every page is drawn through the
// calibration stored there for the job's printer, as ReadCalibration last found it.
class SheetPrinter {
public:
    explicit SheetPrinter(PrinterDevice& device, const SettingsStore* calibrations = nullptr)
        : m_device(device)
        , m_calibrations(calibrations)
    {
    }
    virtual ~SheetPrinter() = default;
    SheetPrinter(const SheetPrinter&) = delete;
    SheetPrinter& operator=(const SheetPrinter&) = delete;

    // The document on the sheet of its stock, `stock`, which the caller looked up before the job. The job may run on
    // any thread, one at a time: a job asked for while another still runs fails at once. With a control it reports
    // each page done and stops (Cancelled, or PrinterError when out of time) once asked to, with nothing handed
    // over; without one it is given kPrintTimeLimit.
    PrintOutcome PrintLabelSheet(const LabelDocument& document, const Stock& stock, const QString& documentName,
                                 const PrintSelection& selection = {}, JobControl* control = nullptr);

    // The sheets of a merge as one job of one page a sheet, under the same rules; a stopped job is thrown away too.
    // A plan whose stock has no catalogue entry prints nothing and does not touch the printer.
    PrintOutcome PrintCsvMerge(const LabelDocument& templateSheet, const CsvMergePlan& plan,
                               const QString& documentName, JobControl* control = nullptr);

    // The alignment sheet of the document's stock with its position correction, under the same rules.
    PrintOutcome PrintAlignmentSheet(const LabelDocument& document, const Stock& stock, const QString& documentName,
                                     JobControl* control = nullptr);

    // What to tell the user before a job of `document` with `selection` on this printer, asked on the window's
    // thread: the paper the job goes on where it is not the sheet's own or cuts the sheet off, and the labels whose
    // texts or printed frames fall into the printer's unprintable border (which side, by how much). Empty when there
    // is nothing to tell.
    QStringList JobWarnings(const LabelDocument& document, const StockGeometry& geometry,
                            const PrintSelection& selection = {});
    // The same for a merge, over every sheet of it.
    QStringList MergeWarnings(const LabelDocument& templateSheet, const CsvMergePlan& plan);

    // The printer and the pages of the last job.
    const QString& jobPrinter() const { return m_jobPrinter; }
    int pagesPrinted() const { return m_pagesPrinted; }

    // Reads the printers' calibrations from the store on the calling thread; a job, which may run on another, takes
    // its printer's from what was read last. The print commands below read them before they start their job.
    void ReadCalibration();

    const PrinterState& state() const { return m_state; }

protected:
    // The job's drawing on the open page; tests put a failing printer in its way.
    virtual PrintOutcome drawSheet(DrawingSurface& printer, const LabelDocument& document,
                                   const StockGeometry& geometry, const PrintSelection& selection);

private:
    PaperChoice JobPaper(const SheetSize& sheet);

    template <typename Draw>
    PrintOutcome run(const SheetSize& sheet, const QString& documentName, JobControl* control, Draw draw);

    PrinterDevice& m_device;
    const SettingsStore* m_calibrations;
    PrinterCalibrations m_calibrationsRead;
    QString m_jobPrinter;
    PrinterCalibration m_jobCalibration;
    std::optional<PrintedPage> m_jobPage;
    PrinterState m_state;
    int m_pagesPrinted = 0;
    std::atomic<bool> m_busy{false};
    std::function<bool(int pagesDone)> m_pageDone;
};

// Printer dots per twip of the painter's device, whose origin is the corner of the printable area.
double DotsPerTwip(const QPainter& painter);

void RestorePrinterState(DrawingSurface& printer, const PrinterState& state);
PrinterState SavedPrinterState(const DrawingSurface& printer);

// How long a print job may go without progress (a page drawn, an answer of the print server) before it is given
// up and the printer error shown.
inline constexpr std::chrono::milliseconds kPrintTimeLimit{30000};
inline QString PrintingText()
{
    return QCoreApplication::translate("kestro::SheetPrinter", "印刷しています...");
}

// What the user is told of a job's outcome, for the window, the merge and the command line alike: a passing notice
// of the job handed over, a warning of one a stopped queue holds, a failure (no page for a stock the catalogue does not
// have, the printer error for a failure or a time limit passed), nothing for one cancelled.
struct PrintReport {
    enum class Kind { None, Notice, Warning, Failure };
    Kind kind = Kind::None;
    QString text;
    QString title;
};
PrintReport ReportPrintOutcome(PrintOutcome outcome, const QString& printer, int pages);

inline QString PrintHandedOverText()
{
    return QCoreApplication::translate("kestro::SheetPrinter", "印刷を依頼しました: %1 (%2 ページ)");
}

// The document name a job of the document carries in the spooler.
QString PrintDocumentName(const LabelDocument& document);

} // namespace kestro
