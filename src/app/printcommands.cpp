// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/printcommands.h"

#include "dialogs/jobprogress.h"
#include "platform/busycursor.h"
#include "platform/filedialogs.h"
#include "print/pdfexport.h"
#include "settings/usedpositions.h"

#include <QCoreApplication>
#include <QDir>

namespace kestro {

namespace {

QString PdfWrittenNoticeText()
{
    return QCoreApplication::translate("kestro::PrintCommands", "PDFファイルに出力しました: %1");
}

JobRunner PrintRunner(QWidget* owner)
{
    return ProgressRunner(owner, PrintingText(), kPrintTimeLimit);
}

} // namespace

PrintCommands::PrintCommands(QWidget* owner, const MainWindowServices& services, const LabelDocument& document,
                             std::function<void(const QString& text)> showNotice)
    : m_owner(owner)
    , m_services(services)
    , m_document(document)
    , m_showNotice(std::move(showNotice))
    , m_printer(services.printer, &services.store)
{
}

bool PrintCommands::Print()
{
    return PrintCommandWithConfirmation(m_printer, m_document, m_services.messages, PrintRunner(m_owner),
                                        PrintDocumentName(m_document));
}

bool PrintCommands::PrintSelected()
{
    const std::optional<LabelSelectChoice> chosen =
        OpenLabelSelectDialog(m_owner, m_document, m_labelSelection, m_services.store, m_services.messages);
    if (!chosen)
        return false;
    if (chosen->choice == frmLabelSelect::Choice::ExportPdf) {
        ExportPdf(chosen->selection);
        return true;
    }
    return PrintCommandWithConfirmation(
        m_printer, m_document, m_services.messages, PrintRunner(m_owner), PrintDocumentName(m_document),
        chosen->selection, [this, chosen, stock = m_document.LabelStyleName] {
            KeepUsedAfterPrint(m_services.store, stock, chosen->usedBefore, chosen->selection);
        });
}

bool PrintCommands::PrintAlignment(const LabelDocument& document)
{
    return PrintAlignmentWithConfirmation(m_printer, document, m_services.messages, PrintRunner(m_owner));
}

void PrintCommands::ExportPdf(const PrintSelection& selection)
{
    const QString path =
        m_services.fileDialogs.saveFileName({PdfDialogTitleText(), PdfFilterDescriptionText(), kPdfFilterPattern,
                                             kPdfSuffix, PdfNameFor(m_document.FilePath)});
    if (path.isEmpty())
        return;
    QString error;
    {
        BusyCursor busy;
        error = kestro::ExportPdf(m_document, path, selection);
    }
    if (!error.isEmpty())
        m_services.messages.show(error, kProductTitle, MessageButtons::Ok, MessageIcon::Critical);
    else
        m_showNotice(PdfWrittenNoticeText().arg(QDir::toNativeSeparators(path)));
}

} // namespace kestro
