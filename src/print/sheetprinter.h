// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/labeldocument.h"
#include "print/alignmentsheet.h"
#include "print/csvmerge.h"
#include "print/longjob.h"
#include "print/printercalibration.h"
#include "print/printjob.h"

#include <QCoreApplication>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QPainter;

namespace kestro {

class MessageBoxService;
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

    // A stock without a catalogue entry prints nothing and does not touch the printer. The job may run on any
    // thread, one at a time: a job asked for while another still runs fails at once. With a control it reports
    // each page done and stops (Cancelled, or PrinterError when out of time) once asked to, with nothing handed
    // over; without one it is given kPrintTimeLimit.
    PrintOutcome PrintLabelSheet(const LabelDocument& document, const QString& documentName,
                                 const PrintSelection& selection = {}, JobControl* control = nullptr);

    // The sheets of a merge as one job of one page a sheet, under the same rules; a stopped job is thrown away too.
    PrintOutcome PrintCsvMerge(const LabelDocument& templateSheet, const CsvMergePlan& plan,
                               const QString& documentName, JobControl* control = nullptr);

    // The alignment sheet of the document's stock with its position correction, under the same rules.
    PrintOutcome PrintAlignmentSheet(const LabelDocument& document, const QString& documentName,
                                     JobControl* control = nullptr);

    // Reads the printers' calibrations from the store on the calling thread; a job, which may run on another, takes
    // its printer's from what was read last. The print commands below read them before they start their job.
    void ReadCalibration();

    const PrinterState& state() const { return m_state; }

protected:
    // The job's drawing on the open page; tests put a failing printer in its way.
    virtual PrintOutcome drawSheet(DrawingSurface& printer, const LabelDocument& document,
                                   const PrintSelection& selection);

private:
    template <typename Draw>
    PrintOutcome run(const LabelDocument& document, const QString& documentName, JobControl* control, Draw draw);

    PrinterDevice& m_device;
    const SettingsStore* m_calibrations;
    PrinterCalibrations m_calibrationsRead;
    QString m_jobPrinter;
    PrinterCalibration m_jobCalibration;
    std::optional<PrintedPage> m_jobPage;
    PrinterState m_state;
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

// The print command: asks first; prints through `runner` (off the window's thread) under the busy pointer; reports
// a failure or a time limit passed once with the printer error, and a job a stopped queue holds with
// JobWaitingText(), with the pointer back to normal; a cancelled job says nothing. False when the user declined.
// The job prints a copy of the document, so the window may change it meanwhile. `sent`, when given, is called once the
// job has been handed to the printing system (a stopped queue holding it included).
bool PrintCommandWithConfirmation(SheetPrinter& printer, const LabelDocument& document, MessageBoxService& messages,
                                  const JobRunner& runner, const QString& documentName,
                                  const PrintSelection& selection = {}, const std::function<void()>& sent = {});

// The alignment sheet of the document's stock with its correction, asked and reported as the print command is.
bool PrintAlignmentWithConfirmation(SheetPrinter& printer, const LabelDocument& document, MessageBoxService& messages,
                                    const JobRunner& runner);

// The sheets of a merge as one job, asked and reported as the print command is, with one page a sheet as its
// progress.
bool PrintCsvMergeWithConfirmation(SheetPrinter& printer, const LabelDocument& templateSheet,
                                   std::shared_ptr<const CsvMergePlan> plan, MessageBoxService& messages,
                                   const JobRunner& runner, const std::function<void()>& sent = {});

// The document name a job of the document carries in the spooler.
QString PrintDocumentName(const LabelDocument& document);

} // namespace kestro
