// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/documenthistory.h"
#include "app/filecommands.h"
#include "app/printcommands.h"
#include "app/services.h"
#include "app/sheetnotice.h"
#include "app/zoommenu.h"
#include "base/colour.h"
#include "dialogs/editdialogs.h"
#include "document/labeldocument.h"
#include "layout/gui/sheetview.h"
#include "layout/preview.h"
#include "layout/zoom.h"
#include "platform/gui/frameplacement.h"
#include "settings/appsettings.h"
#include "settings/recentfiles.h"
#include "stocks/stockfile.h"

#include <QMainWindow>

#include <array>
#include <memory>

class QAction;
class QMenu;
class QToolBar;

namespace kestro {

class HelpViewer;

// Every command of the menus, the pop-up menu and the toolbar, each with one action wherever it appears.
enum class Command {
    NewFile,
    Open,
    Save,
    SaveAs,
    Exit,
    Undo,
    Redo,
    Input,
    ImportCsv,
    ReadDisk,
    ItemSettings,
    PositionCorrection,
    GridSettings,
    UserStocks,
    PrinterSetup,
    PrinterCalibration,
    Print,
    PrintSelected,
    PrintAlignment,
    ExportPdf,
    PrintCsvMerge,
    PrintImageMerge,
    HelpContents,
    HelpSearch,
    About,
};
inline constexpr int kCommandCount = int(Command::About) + 1;

class frmMain : public QMainWindow, public CaptionSink {
    Q_OBJECT
public:
    explicit frmMain(MainWindowServices services, QWidget* parent = nullptr);
    ~frmMain() override;

    // Start-up: document, settings, toolbar, placement, first preview and caption. Returns false when the user
    // ended the program in the legacy settings question.
    bool Load();

    QString caption() const override;
    void setCaption(const QString& caption) override;

    void SetZoom(int index);
    void RedrawPreview();
    void LayoutMainWindow();
    void ShowPaperPopup(QPoint globalPosition);
    void MarkDocumentModified();

    // File commands.
    bool AskSaveChanges();
    void NewDocument();
    void OpenDocument();
    void SaveDocument();
    void SaveDocumentAs();
    // The file named on the command line, opened once start-up is over.
    void OpenDocumentFile(const QString& path);
    // One of the last files from the file menu; a file that is gone leaves the list with a message.
    void OpenRecentFile(const QString& path);

    // Undo and redo of the changes that reached the document, each shown on the sheet and in the caption.
    void UndoStep();
    void RedoStep();

    // Commands whose dialogs live in their own modules.
    void OpenTextEditDialog();
    // Label texts from a comma-separated file, after its preview; one step of the history.
    void ImportCsvCommand();
    // A label's texts from a disk or disk image, after its preview; one step of the history.
    void ReadDiskCommand();
    void OpenItemSettingDialog();
    void OpenPosCorrectDialog();
    void OpenGridSettingDialog();
    void OpenUserStocksDialog();
    void ShowPrinterSetup();
    void OpenPrinterCalibrationDialog();
    void PrintCommand();
    void ExportPdfCommand();
    void PrintSelectedLabels();
    void PrintAlignmentSheet();
    // The sheet as the template of as many sheets as a comma-separated file has rows for; the document stays as it is.
    void PrintCsvMergeCommand();
    // The same, one label for each disk image of a folder.
    void PrintImageMergeCommand();
    void OpenAboutBox();
    void ShowHelpContents();
    void ShowHelpKeywordIndex();
    void ExitProgram();

    LabelDocument& document() { return m_document; }
    WorkingCopies& working() { return m_working; }
    AppSettings& settings() { return m_settings; }
    int ZoomType() const { return m_zoomType; }
    int DrawnZoomType() const { return m_drawnZoomType; }
    double ZoomFactor() const { return m_zoomFactor; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void CreateCommandActions();
    QAction* CommandAction(Command command) const;
    // The dialogs' services; a change they make is one step of the history, named after the command.
    EditDialogServices EditServices(Command command);
    void TakeStep(Command command);
    void RecordStep(Command command);
    void ShowRestoredDocument();
    void BuildMenus();
    void BuildPopupMenu();
    void ShowRecentFiles();
    void SetUpToolbar();
    void PlaceWindow();
    bool OfferLegacyMigration();
    void RecordWindowPlacement();
    void FocusPaper();
    PreviewView CurrentView() const;

    MainWindowServices m_services;
    LabelDocument m_document;
    WorkingCopies m_working;
    AppSettings m_settings;
    DocumentHistory m_history{m_document};
    RecentFiles m_recentFiles;
    int m_zoomType = kBuiltInZoomType;
    int m_drawnZoomType = -1;
    double m_zoomFactor = ZoomFactorFor(kBuiltInZoomType, 1.0);
    bool m_layoutEnabled = false;
    FramePlacement m_frame;
    FileCommands m_files;
    PrintCommands m_prints;
    UserStockLibrary m_userStocks;
    QString m_lastCsvFileName;
    QString m_lastImageFolder;
    QWidget* m_client = nullptr;
    QToolBar* m_toolbar = nullptr;
    SheetView* m_sheet = nullptr;
    SheetNotice m_notice; // the PDF written
    std::array<QAction*, kCommandCount> m_commands{};
    ZoomMenus m_zoomMenus;
    QMenu* m_popup = nullptr;
    QMenu* m_fileMenu = nullptr;
    QList<QAction*> m_recentItems; // the separator above them first
    std::unique_ptr<HelpViewer> m_help;
};

} // namespace kestro
