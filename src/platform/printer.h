// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/paper.h"

#include <QString>

#include <functional>
#include <optional>

class QPainter;
class QWidget;

namespace kestro {

// What the print queue made of a job handed to it.
enum class SpoolOutcome {
    Spooled,
    Waiting, // the queue is stopped: it holds the job and prints it once it is started again
    Refused, // the queue does not accept jobs, or could not be reached, or refused this one: no job exists
    Stopped, // given up on request, with nothing sent that could print
};

// The platform's printer, kept for the whole run, so that the choice made in its setup holds for every later job.
class PrinterDevice {
public:
    virtual ~PrinterDevice() = default;
    // False when the system has no printer to print on.
    virtual bool isInstalled() const = 0;
    // The system's name of the printer the next job goes to; empty when there is none.
    virtual QString printerName() const = 0;
    // The papers of the printer the next job goes to. `keepWaiting` is asked while the printing system does not
    // answer; false gives up, with what is known of the printer so far (nothing before its description is read).
    virtual PrinterPapers papers(const std::function<bool()>& keepWaiting) = 0;
    // The paper chosen in the printer setup during this run, which every later job prints on, as `papers` gives it.
    virtual std::optional<PrinterPaper> setupPaper(const PrinterPapers& papers) const = 0;
    // Opens a job under the document name on `paper`, portrait and unscaled, and returns a painter on its first page,
    // its origin at the corner of the printable area; nullptr when the printer cannot start the job. Ending the
    // painter hands the job to the spooler.
    virtual QPainter* beginJob(const QString& documentName, const PrinterPaper& paper) = 0;
    // Throws the open job away, so that nothing of it reaches the spooler; harmless without one.
    virtual void abortJob() = 0;
    // Hands the job whose painter has ended to the spooler and tells what the queue made of it. `keepWaiting` is
    // asked while the printing system does not answer; false gives the job up with nothing printed.
    virtual SpoolOutcome spoolJob(const std::function<bool()>& keepWaiting) = 0;
    // The platform's printer setup (printer, paper, orientation) for later jobs. False when the user cancelled or
    // the dialog could not be shown.
    virtual bool showSetup(QWidget* owner, const QString& title) = 0;
};

} // namespace kestro
