#pragma once

#include "app/documenthistory.h"
#include "app/filecommands.h"
#include "app/services.h"
#include "base/colour.h"
#include "dialogs/editdialogs.h"
#include "document/labeldocument.h"
#include "layout/preview.h"
#include "layout/zoom.h"
#include "platform/windowframe.h"
#include "print/frmlabelselect.h"
#include "print/sheetprinter.h"
#include "settings/appsettings.h"
#include "settings/recentfiles.h"
#include "settings/stockfile.h"

#include <QImage>
#include <QMainWindow>
#include <QMargins>
#include <QRegion>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QScrollBar;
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
    HelpContents,
    HelpSearch,
    About,
};
inline constexpr int kCommandCount = int(Command::About) + 1;

// A picture box: reports a double-click and the release of the right mouse button.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

signals:
    void doubleClicked();
    void rightButtonReleased(QPoint globalPosition);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The sheet picture: shows the persistent image the preview drew last. A redraw draws at once only the part the
// window shows; the rest is drawn as it comes into view, before it is shown, from the sheet as it was redrawn.
class PaperPicture : public PictureBox {
    Q_OBJECT
public:
    explicit PaperPicture(QWidget* parent);
    QImage image;
    QRegion drawn;                          // the part of `image` that shows the sheet of the last redraw
    std::function<void(const QRect&)> draw; // draws that sheet into a part of `image`

protected:
    void paintEvent(QPaintEvent* event) override;
};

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
    void SizePreviewPaper();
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
    // How many times the sheet was drawn; lets tests tell a redraw from none.
    int RedrawCount() const { return m_redrawCount; }

    // Window size and position in twips, as the settings store keeps them.
    double twipsPerPixelX() const;
    double twipsPerPixelY() const;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The PDF export of the command of that name and of the label selection.
    void ExportPdfOf(const PrintSelection& selection);
    // Shows `text` over the foot of the sheet for a few seconds, without a box to click away.
    void ShowNotice(const QString& text);
    void CreateCommandActions();
    QAction* CommandAction(Command command) const;
    EditDialogServices EditServices(Command command);
    void RecordStep(Command command);
    void ShowRestoredDocument();
    void BuildMenus();
    void BuildPopupMenu();
    void ShowRecentFiles();
    void SetUpToolbar();
    void PlaceWindow();
    void FitFrameToPlacement();
    QMargins FrameMarginsPixels() const;
    FrameMargins ToTwips(const QMargins& margins) const;
    WindowRect ToTwips(const QRect& rect) const;
    bool OfferLegacyMigration();
    void CheckZoomItem(int index);
    int CheckedZoomType() const;
    void RecordWindowPlacement();
    QSize BackdropMarginPixels() const;
    void ScrollHorizontally(int value);
    void ScrollVertically(int value);
    void FocusPaper();
    void DrawPreviewImage();
    void DrawPreviewPart(const QRect& part);
    PreviewView CurrentView() const;
    int ToTwipsX(int pixels) const;
    int ToTwipsY(int pixels) const;
    int ToPixelsX(double twips) const;
    int ToPixelsY(double twips) const;

    MainWindowServices m_services;
    LabelDocument m_document;
    WorkingCopies m_working;
    AppSettings m_settings;
    DocumentHistory m_history{m_document};
    RecentFiles m_recentFiles;
    int m_zoomType = 1;
    int m_drawnZoomType = -1;
    double m_zoomFactor = 0.75;
    bool m_layoutEnabled = false;
    // The frame rectangle last placed from the settings. Its client area is given the whole rectangle until the
    // window manager's frame is known; then the client is fitted inside it once.
    WindowRect m_placedFrame{};
    bool m_frameFitPending = false;
    QMargins m_normalFrameMargins;
    int m_redrawCount = 0;
    double m_wheelRemainder = 0; // twips not yet scrolled
    FileCommands m_files;
    SheetPrinter m_printer;
    LabelSelectionMemory m_labelSelection;
    UserStockLibrary m_userStocks;
    QString m_lastCsvFileName;
    // What the sheet picture keeps from one redraw to the next, as a persistent picture does.
    struct PaperState {
        OleColor ForeColor = kSystemWindowText;
        QString FontName;
        double FontSize = 9;
    };
    // The picture's state before and after the drawing of the last redraw, and what it drew: every part of one
    // redraw starts from the same state and draws the same sheet.
    PaperState m_paperBefore;
    PaperState m_paperAfter;
    LabelDocument m_drawnDocument;
    PreviewView m_drawnView;

    QWidget* m_client = nullptr;
    QToolBar* m_toolbar = nullptr;
    PictureBox* m_picForm = nullptr;
    PaperPicture* m_picPaper = nullptr;
    QScrollBar* m_vscView = nullptr;
    QScrollBar* m_hscView = nullptr;
    QWidget* m_scrollCorner = nullptr;
    QLabel* m_notice = nullptr; // a passing word over the sheet's foot, made on first use
    QTimer m_noticeTimer;
    std::array<QAction*, kCommandCount> m_commands{};
    std::array<QAction*, kZoomTypeCount> m_zoomItems{};
    QMenu* m_popup = nullptr;
    QMenu* m_fileMenu = nullptr;
    QList<QAction*> m_recentItems; // the separator above them first
    std::unique_ptr<HelpViewer> m_help;
};

} // namespace kestro
