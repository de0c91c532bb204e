// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/filecommands.h"

#include "document/labeldocument.h"
#include "document/labelfile.h"
#include "platform/filedialogs.h"
#include "platform/filemessage.h"
#include "platform/gui/busycursor.h"
#include "settings/appsettings.h"
#include "settings/defaultitemsettings.h"
#include "stocks/stockcatalogue.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <utility>

namespace kestro {

namespace {

// Replaces and saves the one document, keeping its path, file name, Modified flag and the window's
// caption in step with each other. New and Open first pass AskSaveChanges and stop when it answers
// false; then they fill the document and call back to have it shown. Save and Save As meet in
// WriteToFilePath, which clears Modified only after the write succeeded. A document opened or
// saved is reported through a second callback with its path.
QString SavePromptText()
{
    return QCoreApplication::translate("kestro::FileCommands", "データが変更されています、保存しますか？");
}
QString OpenDialogTitleText()
{
    return QCoreApplication::translate("kestro::FileCommands", "ラベルファイルを開く");
}
QString SaveDialogTitleText()
{
    return QCoreApplication::translate("kestro::FileCommands", "ラベルファイルの保存");
}
const QString kFilterDescription = QStringLiteral("Data file (*.dat)");
const QString kFilterPattern = QStringLiteral("*.dat");
const QString kDefaultSuffix = QStringLiteral("dat");

} // namespace

QString LabelFileAmong(const QList<QUrl>& urls)
{
    // Several addresses give nothing, even when just one of them is a label file.
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return QString();
    const QFileInfo file(urls.front().toLocalFile());
    // suffix() comes without the dot, as kDefaultSuffix does. DISK.DAT passes whatever its case; a
    // folder named old.dat fails on isFile.
    if (!file.isFile() || file.suffix().compare(kDefaultSuffix, Qt::CaseInsensitive) != 0)
        return QString();
    return file.absoluteFilePath();
}

FileCommands::FileCommands(const MainWindowServices& services, LabelDocument& document, WorkingCopies& working,
                           AppSettings& settings, CaptionSink& caption, std::function<void()> showReplacedDocument,
                           std::function<void(const QString& path)> documentInFile)
    : m_services(services)
    , m_document(document)
    , m_working(working)
    , m_settings(settings)
    , m_caption(caption)
    , m_showReplacedDocument(std::move(showReplacedDocument))
    , m_documentInFile(std::move(documentInFile))
{
}

bool FileCommands::AskSaveChanges()
{
    if (!m_document.Modified)
        return true;
    switch (
        m_services.messages.show(SavePromptText(), kProductTitle, MessageButtons::YesNoCancel, MessageIcon::Question)) {
    case MessageAnswer::Yes:
        // The changes are only let go once they are in a file.
        return SaveDocument();
    case MessageAnswer::No:
        return true;
    // Cancel ends here, and so does any answer other than Yes or No: in doubt the document is
    // kept.
    default:
        return false;
    }
}

void FileCommands::NewDocument()
{
    if (!AskSaveChanges())
        return;
    BusyCursor busy;
    ClearDocument(m_document, m_working);
    ReadDefaultItemSettings(m_services.store, m_document);
    ReadPosCorrect(m_services.store, m_document);
    ReadAboutAppVersion(m_services.store, m_settings);
    // Cleared after the defaults are read in, so that a new document starts as unchanged.
    m_document.Modified = false;
    m_caption.setCaption(UntitledCaption());
    m_document.FilePath.clear();
    m_document.FileName.clear();
    m_services.stocks.updateLabelCount(m_document);
    m_showReplacedDocument();
}

void FileCommands::OpenDocument()
{
    if (!AskSaveChanges())
        return;
    const QString path = m_services.fileDialogs.openFileName(
        {OpenDialogTitleText(), kFilterDescription, kFilterPattern, kDefaultSuffix, m_lastChosenFileName});
    if (!path.isEmpty())
        OpenFile(path);
}

void FileCommands::OpenFileAfterPrompt(const QString& path)
{
    if (AskSaveChanges())
        OpenFile(path);
}

void FileCommands::OpenFile(const QString& path)
{
    // Kept even when the read fails, so the next Open dialog starts from this file.
    m_lastChosenFileName = path;
    // The lambda limits the busy cursor to the read; it is gone before an error box opens.
    const LabelFileReadResult read = [&] {
        BusyCursor busy;
        return ReadLabelFile(path, m_document);
    }();
    // Only this outcome has the path put into its message; the other failures show theirs as it
    // came.
    if (read.outcome == LabelFileRead::OpenFailed) {
        ShowFileError(m_services.messages, FileMessage(path, read.message));
        return;
    }
    if (read.outcome != LabelFileRead::Success) {
        ShowFileError(m_services.messages, read.message);
        return;
    }
    {
        BusyCursor busy;
        m_document.FilePath = path;
        m_document.FileName = QFileInfo(path).fileName();
        // The label count is part of the history's snapshot, so it is brought up to date before
        // the callback that resets the history. Set afterwards, it would look like a change at the
        // next record.
        m_services.stocks.updateLabelCount(m_document);
        m_showReplacedDocument();
        m_document.Modified = false;
        m_caption.setCaption(NamedCaption(m_document.FileName));
        DocumentInFile();
    }
    // Shown over the sheet as it was read, so the user sees what the file kept.
    if (!read.message.isEmpty())
        m_services.messages.show(read.message, kProductTitle, MessageButtons::Ok, MessageIcon::Exclamation);
}

bool FileCommands::SaveDocument()
{
    if (m_document.FilePath.isEmpty())
        return SaveDocumentAs();
    return WriteToFilePath();
}

bool FileCommands::SaveDocumentAs()
{
    const QString path = m_services.fileDialogs.saveFileName(
        {SaveDialogTitleText(), kFilterDescription, kFilterPattern, kDefaultSuffix, m_document.FilePath});
    if (path.isEmpty())
        return false;
    m_lastChosenFileName = path;
    // WriteToFilePath writes to the document's own path, so the new names go in before the write
    // and the old ones are kept for a failure.
    const QString oldPath = std::exchange(m_document.FilePath, path);
    const QString oldName = std::exchange(m_document.FileName, QFileInfo(path).fileName());
    if (WriteToFilePath())
        return true;
    // The document stays named after the file that holds it.
    m_document.FilePath = oldPath;
    m_document.FileName = oldName;
    return false;
}

bool FileCommands::WriteToFilePath()
{
    const LabelFileWriteResult written = [this] {
        BusyCursor busy;
        return WriteLabelFile(m_document.FilePath, m_document);
    }();
    if (!written.saved) {
        ShowFileError(m_services.messages, written.message);
        return false;
    }
    m_document.Modified = false;
    m_caption.setCaption(NamedCaption(m_document.FileName));
    DocumentInFile();
    return true;
}

void FileCommands::DocumentInFile()
{
    // The callback is optional, and calling an empty std::function throws.
    if (m_documentInFile)
        m_documentInFile(m_document.FilePath);
}

} // namespace kestro
