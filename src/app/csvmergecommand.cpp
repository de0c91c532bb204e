// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/csvmergecommand.h"

#include "app/printcommands.h"
#include "app/services.h"
#include "base/product.h"
#include "dialogs/frmcsvimport.h"
#include "dialogs/frmcsvmerge.h"
#include "dialogs/frmdiskread.h"
#include "dialogs/jobprogress.h"
#include "document/imagefolder.h"
#include "platform/filedialogs.h"
#include "platform/gui/busycursor.h"
#include "platform/messagebox.h"
#include "print/gui/pdfexport.h"
#include "print/gui/sheetprinter.h"
#include "settings/usedpositions.h"
#include "stocks/stockcatalogue.h"

#include <QCoreApplication>

#include <memory>

namespace kestro {

namespace {

QString PrintingSheetsText()
{
    return QCoreApplication::translate("kestro::CsvMergeCommand", "ラベル用紙 %1 枚を印刷しています...");
}
QString FolderDialogTitleText()
{
    return QCoreApplication::translate("kestro::CsvMergeCommand", "ディスクイメージのフォルダを選ぶ");
}
QString ExportingSheetsText()
{
    return QCoreApplication::translate("kestro::CsvMergeCommand", "ラベル用紙 %1 枚を PDF ファイルに出力しています...");
}

// The export off the window's thread behind the progress dialog; the job holds what it writes, as the dialog may
// stop waiting for it. False when the user chose no file or stopped the export.
bool ExportMerge(const CsvMergeServices& services, QWidget* dialog, const std::shared_ptr<const CsvMergePlan>& plan,
                 const QString& csvPath)
{
    const QString path =
        services.fileDialogs.saveFileName({PdfDialogTitleText(), PdfFilterDescriptionText(), kPdfFilterPattern,
                                           kPdfSuffix, PdfNameFor(services.document.FilePath)});
    if (path.isEmpty())
        return false;
    const auto error = std::make_shared<QString>();
    JobOutcome ran;
    {
        BusyCursor busy;
        ran = RunWithProgress(
            dialog, ExportingSheetsText().arg(plan->sheetCount), plan->sheetCount,
            [plan, error, path, csvPath, templateSheet = services.document](JobControl& control) {
                const PrintOutcome outcome =
                    ExportCsvMergePdf(templateSheet, *plan, csvPath, path, *error,
                                      [&control](int, int) { return control.pageDoneUnlessStopped(); });
                return outcome == PrintOutcome::Printed     ? JobOutcome::Done
                       : outcome == PrintOutcome::Cancelled ? JobOutcome::Cancelled
                                                            : JobOutcome::Failed;
            },
            kPrintTimeLimit);
    }
    if (ran == JobOutcome::Failed || ran == JobOutcome::TimedOut)
        services.messages.show(ran == JobOutcome::Failed && !error->isEmpty() ? *error : PrinterErrorText(),
                               kProductTitle, MessageButtons::Ok, MessageIcon::Critical);
    return ran != JobOutcome::Cancelled;
}

// The print, asked as every print is; false when the user declined or stopped it. Once sent, what it used of its last
// sheet is kept, with `usedBefore` on its first.
bool PrintMerge(const CsvMergeServices& services, QWidget* dialog, const Stock& stock,
                const std::shared_ptr<const CsvMergePlan>& plan, const LabelPositions& usedBefore)
{
    const JobRunner progress = ProgressRunner(dialog, PrintingSheetsText().arg(plan->sheetCount), kPrintTimeLimit);
    JobOutcome ran = JobOutcome::Cancelled;
    const bool asked = PrintCsvMergeWithConfirmation(
        services.printer, services.document, plan, services.messages,
        [&progress, &ran](int pageCount, const JobWork& work) { return ran = progress(pageCount, work); },
        [&services, &stock, &plan, &usedBefore] { KeepUsedAfterMerge(services.store, stock, usedBefore, *plan); },
        services.showNotice);
    return asked && ran != JobOutcome::Cancelled;
}

// The preview over the rows read, from after the positions used on the stock's last sheet, running the job chosen.
void RunMerge(const CsvMergeServices& services, const QString& path, CsvReadResult read, frmCsvMerge::Source source)
{
    // A stock without a catalogue entry has no sheet to start on; the preview refuses its rows.
    const std::optional<Stock> stock = services.stocks.find(services.document.LabelStyleName);
    const MergeStart start =
        stock ? MergeStartAfter(ReadUsedPositions(services.store, *stock), stock->geometry.labelCount()) : MergeStart{};
    RunCsvMergeDialog(
        services.owner, path, services.document, stock, std::move(read),
        [&services, &path, &stock](QWidget* dialog, frmCsvMerge::Choice choice,
                                   const std::shared_ptr<const CsvMergePlan>& plan) {
            return choice == frmCsvMerge::Choice::ExportPdf
                       ? ExportMerge(services, dialog, plan, path)
                       : PrintMerge(services, dialog, *stock, plan, qobject_cast<frmCsvMerge*>(dialog)->usedBefore());
        },
        start, source);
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
    RunMerge(services, path, std::move(read), frmCsvMerge::Source::CsvFile);
}

void PrintImageFolderMergeCommand(const CsvMergeServices& services, QString& lastFolder)
{
    const QString folder = services.fileDialogs.folderName({FolderDialogTitleText(), {}, {}, {}, lastFolder});
    if (folder.isEmpty())
        return;
    lastFolder = folder;
    // The job keeps what it fills until it ends, even when the window stopped waiting for it.
    const auto read = std::make_shared<ImageFolderRead>();
    DiskToolOptions tools;
    QString timedOut;
    const JobOutcome outcome = RunDiskReadJob(
        services.owner, tools,
        [read, folder, tools](JobControl& control) mutable {
            tools.stopRequested = [&control] { return control.stopRequested(); };
            *read = ReadImageFolder(folder, {}, tools, [&control] { control.pageDone(); });
            return read->stopped || control.stopRequested() ? JobOutcome::Cancelled : JobOutcome::Done;
        },
        timedOut);
    if (outcome == JobOutcome::Cancelled)
        return;
    if (outcome != JobOutcome::Done || !read->ok()) {
        ShowFileError(services.messages, outcome == JobOutcome::Done ? read->error : timedOut);
        return;
    }
    RunMerge(services, folder, {std::move(read->table), {}}, frmCsvMerge::Source::ImageFolder);
}

} // namespace kestro
