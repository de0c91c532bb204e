// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/services.h"

#include <QList>
#include <QUrl>

#include <functional>

namespace kestro {

class CaptionSink;
struct LabelDocument;
struct AppSettings;
struct WorkingCopies;

// New, Open, Save and Save As over the one document, with the save prompt before a document is replaced. The window
// hands in its caption, how it shows a document that was replaced (label count and preview) and what it does once the
// document is in a file, opened or saved.
// The one label file among dropped or pasted addresses: a single local file named like the files Open offers; empty
// for anything else.
QString LabelFileAmong(const QList<QUrl>& urls);

class FileCommands {
public:
    FileCommands(const MainWindowServices& services, LabelDocument& document, WorkingCopies& working,
                 AppSettings& settings, CaptionSink& caption, std::function<void()> showReplacedDocument,
                 std::function<void(const QString& path)> documentInFile = {});

    // False when the command must stop: the user cancelled, or chose to save and the document was not saved.
    bool AskSaveChanges();
    void NewDocument();
    void OpenDocument();
    // Open after its dialog: reads the file at path into the document, or shows why it could not.
    void OpenFile(const QString& path);
    // Open of a file chosen elsewhere (a dropped file, one of the last files): the save prompt, then OpenFile.
    void OpenFileAfterPrompt(const QString& path);
    // True once the document is in its file; a cancelled dialog or a failed write leaves document and name as
    // they were.
    bool SaveDocument();
    bool SaveDocumentAs();

private:
    bool WriteToFilePath();
    void DocumentInFile();

    const MainWindowServices& m_services;
    LabelDocument& m_document;
    WorkingCopies& m_working;
    AppSettings& m_settings;
    CaptionSink& m_caption;
    std::function<void()> m_showReplacedDocument;
    std::function<void(const QString& path)> m_documentInFile;
    QString m_lastChosenFileName; // shared by both file dialogs
};

} // namespace kestro
