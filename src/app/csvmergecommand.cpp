#include "app/csvmergecommand.h"

#include "app/services.h"
#include "base/product.h"
#include "dialogs/frmcsvimport.h"
#include "dialogs/frmcsvmerge.h"
#include "platform/busycursor.h"
#include "platform/filedialogs.h"
#include "platform/messagebox.h"
#include "print/pdfexport.h"
#include "print/sheetprinter.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace kestro {

namespace {

const QString kPrintingText = QStringLiteral("印刷しています...");
const QString kExportingText = QStringLiteral("PDFファイルに出力しています...");
const QString kProgressCaption = QStringLiteral("CSVファイルから印刷");
const QString kStopText = QStringLiteral("中止");
const QString kSheetsDone = QStringLiteral("%1 (%2 / %3 枚)");
constexpr int kShowAfterMilliseconds = 1000;

// A progress dialog that shows itself once the work has taken about a second; its button stops the work.
class SheetProgress {
public:
    SheetProgress(QWidget* owner, const QString& text, int sheetCount)
        : m_text(text)
        , m_dialog(text, kStopText, 0, sheetCount, owner)
    {
        m_dialog.setObjectName(QStringLiteral("frmProgress"));
        m_dialog.setWindowTitle(kProgressCaption);
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setMinimumDuration(kShowAfterMilliseconds);
        m_dialog.setAutoReset(false);
        m_dialog.setAutoClose(false);
        m_dialog.setValue(0);
    }

    MergeProgress callback()
    {
        return [this](int sheetsDone, int sheetCount) {
            m_dialog.setLabelText(kSheetsDone.arg(m_text).arg(sheetsDone).arg(sheetCount));
            m_dialog.setValue(sheetsDone);
            QCoreApplication::processEvents();
            return !m_dialog.wasCanceled();
        };
    }

private:
    QString m_text;
    QProgressDialog m_dialog;
};

void ExportMerge(const CsvMergeServices& services, const CsvMergePlan& plan)
{
    const QString path = services.fileDialogs.saveFileName({kPdfDialogTitle, kPdfFilterDescription, kPdfFilterPattern,
                                                            kPdfSuffix, PdfNameFor(services.document.FilePath)});
    if (path.isEmpty())
        return;
    QString error;
    {
        BusyCursor busy;
        SheetProgress progress(services.owner, kExportingText, plan.sheetCount);
        ExportCsvMergePdf(services.document, plan, path, error, progress.callback());
    }
    if (!error.isEmpty())
        services.messages.show(error, kProductTitle, MessageButtons::Ok, MessageIcon::Critical);
}

void PrintMerge(const CsvMergeServices& services, const CsvMergePlan& plan)
{
    if (services.messages.show(kPrintConfirmText, kProductTitle, MessageButtons::OkCancel, MessageIcon::Question) !=
        MessageAnswer::Ok)
        return;
    PrintOutcome outcome;
    {
        BusyCursor busy;
        SheetProgress progress(services.owner, kPrintingText, plan.sheetCount);
        outcome = services.printer.PrintCsvMerge(services.document, plan, PrintDocumentName(services.document),
                                                 progress.callback());
    }
    if (outcome == PrintOutcome::PrinterError)
        services.messages.show(kPrinterErrorText, kPrinterErrorTitle, MessageButtons::Ok, MessageIcon::Exclamation);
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
    const std::optional<CsvMergeChoice> chosen =
        ChooseCsvMerge(services.owner, path, services.document, std::move(read));
    if (!chosen)
        return;
    if (chosen->choice == frmCsvMerge::Choice::ExportPdf)
        ExportMerge(services, chosen->plan);
    else
        PrintMerge(services, chosen->plan);
}

} // namespace kestro
