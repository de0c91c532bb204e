// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/services.h"
#include "dialogs/frmlabelselect.h"
#include "print/gui/sheetprinter.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace kestro {

class MessageBoxService;
struct LabelDocument;
struct PrintSelection;

using NoticeShower = std::function<void(const QString& text)>;

// The one place that tells the user how a job went, for the window and the merge: a passing notice through
// `showNotice` (when given) for a job handed over, a message for one held or failed, nothing for one cancelled.
void TellPrintOutcome(const PrintReport& report, MessageBoxService& messages, const NoticeShower& showNotice);

// How the window runs its print jobs: off its thread behind a progress dialog over `owner`, with the time limit of
// every print.
JobRunner PrintRunner(QWidget* owner);

// The print command over `document` on `stock`, its stock as the caller looked it up. A sheet whose stock the
// catalogue does not have is told at once, as nothing can print. Else it asks first, with what
// SheetPrinter::JobWarnings finds above the question; prints through `runner` (off the window's thread) under the busy
// pointer; and tells the outcome through TellPrintOutcome, with the pointer back to normal. False when the user
// declined. The job prints a copy of the document, so the window may change it meanwhile. `sent`, when given, is called
// once the job has been handed to the printing system (a stopped queue holding it included).
bool PrintCommandWithConfirmation(SheetPrinter& printer, const LabelDocument& document,
                                  const std::optional<Stock>& stock, MessageBoxService& messages,
                                  const JobRunner& runner, const QString& documentName,
                                  const PrintSelection& selection = {}, const std::function<void()>& sent = {},
                                  const NoticeShower& showNotice = {});

// The alignment sheet of the document's stock with its correction, asked and told as the print command is.
bool PrintAlignmentWithConfirmation(SheetPrinter& printer, const LabelDocument& document,
                                    const std::optional<Stock>& stock, MessageBoxService& messages,
                                    const JobRunner& runner, const NoticeShower& showNotice = {});

// The sheets of a merge as one job, through the printer's calibration as every print, asked and told as the print
// command is, with one page a sheet as its progress.
bool PrintCsvMergeWithConfirmation(SheetPrinter& printer, const LabelDocument& templateSheet,
                                   std::shared_ptr<const CsvMergePlan> plan, MessageBoxService& messages,
                                   const JobRunner& runner, const std::function<void()>& sent = {},
                                   const NoticeShower& showNotice = {});

// The print menu's flows over the window's document: the sheet, chosen labels, the alignment sheet and the PDF
// export. A print runs off the window's thread behind a progress dialog that cancels. Those that return a bool say
// whether the focus goes back to the sheet (a print answered "no" leaves it where its dialogs put it).
class PrintCommands {
public:
    PrintCommands(QWidget* owner, const MainWindowServices& services, const LabelDocument& document,
                  NoticeShower showNotice);

    SheetPrinter& printer() { return m_printer; }
    const NoticeShower& showNotice() const { return m_showNotice; }

    bool Print();
    // The label picker, then the chosen labels printed or exported.
    bool PrintSelected();
    // Of `document`, which may carry a correction not yet stored.
    bool PrintAlignment(const LabelDocument& document);
    // A written file is told by a passing notice, a failure by a message.
    void ExportPdf(const PrintSelection& selection);

private:
    void ExportPdf(const PrintSelection& selection, const std::optional<Stock>& stock);

    QWidget* m_owner;
    const MainWindowServices& m_services;
    const LabelDocument& m_document;
    NoticeShower m_showNotice;
    SheetPrinter m_printer;
    LabelSelectionMemory m_labelSelection;
};

} // namespace kestro
