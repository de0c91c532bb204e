// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/csvmergecommand.h"

#include "app/printcommands.h"
#include "app/services.h"
#include "base/product.h"
#include "dialogs/frmcsvimport.h"
#include "dialogs/frmcsvmerge.h"
#include "dialogs/jobprogress.h"
#include "platform/busycursor.h"
#include "platform/filedialogs.h"
#include "platform/messagebox.h"
#include "print/pdfexport.h"
#include "print/sheetprinter.h"

#include <QCoreApplication>

#include <memory>

namespace kestro {

namespace {

QString PrintingSheetsText()
{
    return QCoreApplication::translate("kestro::CsvMergeCommand", "ラベル用紙 %1 枚を印刷しています...");
}
QString ExportingSheetsText()
{
    return QCoreApplication::translate("kestro::CsvMergeCommand", "ラベル用紙 %1 枚を PDF ファイルに出力しています...");
}

// The export off the window's thread behind the progress dialog; the job holds what it writes, as the dialog may
// stop waiting for it.
void ExportMerge(const CsvMergeServices& services, const std::shared_ptr<const CsvMergePlan>& plan)
{
    const QString path =
        services.fileDialogs.saveFileName({PdfDialogTitleText(), PdfFilterDescriptionText(), kPdfFilterPattern,
                                           kPdfSuffix, PdfNameFor(services.document.FilePath)});
    if (path.isEmpty())
        return;
    const auto error = std::make_shared<QString>();
    JobOutcome ran;
    {
        BusyCursor busy;
        ran = RunWithProgress(
            services.owner, ExportingSheetsText().arg(plan->sheetCount), plan->sheetCount,
            [plan, error, path, templateSheet = services.document](JobControl& control) {
                const PrintOutcome outcome =
                    ExportCsvMergePdf(templateSheet, *plan, path, *error, [&control](int, int) {
                        if (control.stopRequested())
                            return false;
                        control.pageDone();
                        return true;
                    });
                return outcome == PrintOutcome::Printed     ? JobOutcome::Done
                       : outcome == PrintOutcome::Cancelled ? JobOutcome::Cancelled
                                                            : JobOutcome::Failed;
            },
            kPrintTimeLimit);
    }
    if (ran == JobOutcome::Failed || ran == JobOutcome::TimedOut)
        services.messages.show(ran == JobOutcome::Failed && !error->isEmpty() ? *error : PrinterErrorText(),
                               kProductTitle, MessageButtons::Ok, MessageIcon::Critical);
}

} // namespace

void PrintCsvMergeCommand(const CsvMergeServices& services)
{
    const QString path = services.fileDialogs.openFileName(CsvOpenRequest(services.lastCsvFileName));
    if (path.isEmpty())
        return;
    services.lastCsvFileName = path;
    CsvReadResult read = [&] {
        BusyCursor busy;
        return ReadCsvFile(path, CsvEncoding::Detect, CsvRowsKept::All);
    }();
    if (!read.ok()) {
        ShowFileError(services.messages, read.error);
        return;
    }
    std::optional<CsvMergeChoice> chosen = ChooseCsvMerge(services.owner, path, services.document, std::move(read));
    if (!chosen)
        return;
    const auto plan = std::make_shared<const CsvMergePlan>(std::move(chosen->plan));
    if (chosen->choice == frmCsvMerge::Choice::ExportPdf)
        ExportMerge(services, plan);
    else
        PrintCsvMergeWithConfirmation(
            services.printer, services.document, plan, services.messages,
            ProgressRunner(services.owner, PrintingSheetsText().arg(plan->sheetCount), kPrintTimeLimit),
            services.showNotice);
}

} // namespace kestro
