// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frmmain.h"

#include "app/csvmergecommand.h"
#include "app/importcommands.h"
#include "app/startup.h"
#include "app/toolbaricons.h"
#include "base/product.h"
#include "dialogs/frmabout.h"
#include "dialogs/frmgridsetting.h"
#include "dialogs/frmitemsetting.h"
#include "dialogs/frmposcorrect.h"
#include "dialogs/frmprintercalibration.h"
#include "dialogs/frmtextedit.h"
#include "layout/zoom.h"
#include "platform/dialogplacement.h"
#include "platform/gui/busycursor.h"
#include "platform/gui/programicon.h"
#include "platform/gui/qthelpviewer.h"
#include "platform/gui/widgetplacement.h"
#include "platform/printer.h"
#include "platform/screenmetrics.h"
#include "platform/settingsstore.h"
#include "print/printersetup.h"
#include "settings/defaultitemsettings.h"
#include "stocks/stockcatalogue.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QToolBar>
#include <QWheelEvent>

#include <algorithm>
#include <optional>
#include <utility>

namespace kestro {

namespace {

// Lengths of the window's furniture and layout, in twips.
constexpr double kToolbarHeight = 390;
constexpr WindowRect kMinimumFrame{0, 0, 5000, 3000};
constexpr int kRecentFileWidthInCharacters = 60;
QString RecentFileMissingText()
{
    return QCoreApplication::translate("kestro::frmMain",
                                       "%1 が見つかりません。最近使ったファイルの一覧から削除します。");
}

// One row gives an action its texts, its keys and the member function it runs. The tool tip is
// read only when key is set, so a command off the toolbar leaves both null.
struct CommandEntry {
    Command command;
    const char* name;    // the action's object name, that of its menu item
    const char* caption; // source texts, translated where the action is made
    QKeyCombination shortcut;
    const char* key; // the toolbar button's name and picture; nullptr off the toolbar
    const char* toolTip;
    void (frmMain::*handler)();
    bool focusPaperAfter; // printing leaves the focus where its dialogs put it
};

constexpr QKeyCombination kNoShortcut{};

// QT_TRANSLATE_NOOP only marks the texts for extraction; tr looks them up when the actions are
// made. The context written here therefore has to stay the qualified name of the class, or the
// lookup finds no translation.
constexpr CommandEntry kCommands[] = {
    {Command::NewFile, "mnuFileNewFile", QT_TRANSLATE_NOOP("kestro::frmMain", "ラベルファイルを新規に作成する(&N)"),
     kNoShortcut, "NewFile", QT_TRANSLATE_NOOP("kestro::frmMain", "ラベルファイルを新規に作成します"),
     &frmMain::NewDocument, true},
    {Command::Open, "mnuFileOpen", QT_TRANSLATE_NOOP("kestro::frmMain", "ラベルファイルを開く(&O)..."),
     Qt::CTRL | Qt::Key_O, "OpenFile", QT_TRANSLATE_NOOP("kestro::frmMain", "ラベルファイルを開きます"),
     &frmMain::OpenDocument, true},
    {Command::Save, "mnuFileSave", QT_TRANSLATE_NOOP("kestro::frmMain", "ラベルファイルの上書き保存(&S)..."),
     Qt::CTRL | Qt::Key_S, "SaveFile", QT_TRANSLATE_NOOP("kestro::frmMain", "ラベルファイルを上書き保存します"),
     &frmMain::SaveDocument, true},
    {Command::SaveAs, "mnuFileUpdate", QT_TRANSLATE_NOOP("kestro::frmMain", "名前を付けてラベルファイルの保存(&A)..."),
     Qt::CTRL | Qt::Key_A, nullptr, nullptr, &frmMain::SaveDocumentAs, true},
    {Command::Exit, "mnuFileExit", QT_TRANSLATE_NOOP("kestro::frmMain", "Velmora の終了(&X)"), kNoShortcut, nullptr,
     nullptr, &frmMain::ExitProgram, false},
    {Command::Undo, "mnuInputUndo", QT_TRANSLATE_NOOP("kestro::frmMain", "元に戻す(&U)"), Qt::CTRL | Qt::Key_Z, nullptr,
     nullptr, &frmMain::UndoStep, true},
    {Command::Redo, "mnuInputRedo", QT_TRANSLATE_NOOP("kestro::frmMain", "やり直し(&R)"), Qt::CTRL | Qt::Key_Y, nullptr,
     nullptr, &frmMain::RedoStep, true},
    {Command::Input, "mnuInputGrid", QT_TRANSLATE_NOOP("kestro::frmMain", "項目の入力(&I)..."), Qt::CTRL | Qt::Key_I,
     "Input", QT_TRANSLATE_NOOP("kestro::frmMain", "項目の入力ウインドウを開きます"), &frmMain::OpenTextEditDialog,
     true},
    {Command::ImportCsv, "mnuInputCsv", QT_TRANSLATE_NOOP("kestro::frmMain", "CSVファイルから読み込む(&C)..."),
     kNoShortcut, nullptr, nullptr, &frmMain::ImportCsvCommand, true},
    {Command::ReadDisk, "mnuInputDisk", QT_TRANSLATE_NOOP("kestro::frmMain", "ディスクから読み込む(&D)..."),
     kNoShortcut, nullptr, nullptr, &frmMain::ReadDiskCommand, true},
    {Command::ItemSettings, "mnuOtherItem", QT_TRANSLATE_NOOP("kestro::frmMain", "項目の設定(&S)..."), kNoShortcut,
     "Item", QT_TRANSLATE_NOOP("kestro::frmMain", "項目の設定ウインドウを開きます"), &frmMain::OpenItemSettingDialog,
     true},
    {Command::PositionCorrection, "mnuOtherCorrect", QT_TRANSLATE_NOOP("kestro::frmMain", "位置の補正(&C)..."),
     kNoShortcut, "Correct", QT_TRANSLATE_NOOP("kestro::frmMain", "位置の補正ウインドウを開きます"),
     &frmMain::OpenPosCorrectDialog, true},
    {Command::GridSettings, "mnuOtherGridLine", QT_TRANSLATE_NOOP("kestro::frmMain", "グリッドの設定(&G)..."),
     kNoShortcut, nullptr, nullptr, &frmMain::OpenGridSettingDialog, true},
    {Command::UserStocks, "mnuOtherStocks", QT_TRANSLATE_NOOP("kestro::frmMain", "ユーザー定義の用紙(&U)..."),
     kNoShortcut, nullptr, nullptr, &frmMain::OpenUserStocksDialog, true},
    {Command::PrinterSetup, "mnuPrintSetting", QT_TRANSLATE_NOOP("kestro::frmMain", "プリンタの設定(&S)..."),
     kNoShortcut, nullptr, nullptr, &frmMain::ShowPrinterSetup, true},
    {Command::PrinterCalibration, "mnuPrintCalibration", QT_TRANSLATE_NOOP("kestro::frmMain", "プリンタの調整(&J)..."),
     kNoShortcut, nullptr, nullptr, &frmMain::OpenPrinterCalibrationDialog, true},
    {Command::Print, "mnuPrintPrint", QT_TRANSLATE_NOOP("kestro::frmMain", "印刷(&P)"), Qt::CTRL | Qt::Key_P, "Print",
     QT_TRANSLATE_NOOP("kestro::frmMain", "印刷を開始します"), &frmMain::PrintCommand, false},
    {Command::PrintSelected, "mnuPrintSelected", QT_TRANSLATE_NOOP("kestro::frmMain", "ラベルを選んで印刷(&L)..."),
     kNoShortcut, nullptr, nullptr, &frmMain::PrintSelectedLabels, false},
    {Command::PrintAlignment, "mnuPrintAlignment", QT_TRANSLATE_NOOP("kestro::frmMain", "位置合わせ用紙の印刷(&A)..."),
     kNoShortcut, nullptr, nullptr, &frmMain::PrintAlignmentSheet, false},
    {Command::ExportPdf, "mnuPrintPdf", QT_TRANSLATE_NOOP("kestro::frmMain", "PDFファイルに出力(&E)..."), kNoShortcut,
     nullptr, nullptr, &frmMain::ExportPdfCommand, true},
    {Command::PrintCsvMerge, "mnuPrintCsv", QT_TRANSLATE_NOOP("kestro::frmMain", "CSVファイルから印刷(&M)..."),
     kNoShortcut, nullptr, nullptr, &frmMain::PrintCsvMergeCommand, true},
    {Command::PrintImageMerge, "mnuPrintImages",
     QT_TRANSLATE_NOOP("kestro::frmMain", "フォルダのイメージから印刷(&I)..."), kNoShortcut, nullptr, nullptr,
     &frmMain::PrintImageMergeCommand, true},
    {Command::HelpContents, "mnuHelpCommand", QT_TRANSLATE_NOOP("kestro::frmMain", "目次(&C)"), Qt::Key_F1, nullptr,
     nullptr, &frmMain::ShowHelpContents, true},
    {Command::HelpSearch, "mnuHelpSerh", QT_TRANSLATE_NOOP("kestro::frmMain", "キーワードで検索(&S)..."), kNoShortcut,
     nullptr, nullptr, &frmMain::ShowHelpKeywordIndex, true},
    {Command::About, "mnuHelpAbout", QT_TRANSLATE_NOOP("kestro::frmMain", "バージョン情報(&A)..."), kNoShortcut, "Help",
     QT_TRANSLATE_NOOP("kestro::frmMain", "ヘルプを表示します"), &frmMain::OpenAboutBox, true},
};

// A command without a row, or a row too many, stops the build here instead of leading to a read
// past the table's end.
static_assert(std::size(kCommands) == kCommandCount);
// RecordStep and SetUpToolbar use a command's number as the index of its row. Two swapped rows
// would still compile without this check, but would name steps and buttons after the wrong
// command.
static_assert(
    [] {
        for (std::size_t i = 0; i < std::size(kCommands); ++i) {
            if (kCommands[i].command != Command(i))
                return false;
        }
        return true;
    }(),
    "the table is in the order of Command");

// The toolbar from left to right; nullopt is a separator.
constexpr std::optional<Command> kToolbarLayout[] = {
    std::nullopt,   Command::NewFile,      Command::Open,
    Command::Save,  std::nullopt,          Command::Input,
    std::nullopt,   Command::ItemSettings, Command::PositionCorrection,
    std::nullopt,   Command::Print,        std::nullopt,
    Command::About,
};

} // namespace

// Builds the widgets and actions; settings, placement and the first drawing wait for Load. The
// callbacks in the initializer list use members that are made later, such as m_sheet, which works
// because they run only once a command does. In the body the actions come before the menus and the
// pop-up, which look them up by command.
frmMain::frmMain(MainWindowServices services, QWidget* parent)
    : QMainWindow(parent)
    , m_services(services)
    , m_recentFiles(services.store)
    , m_frame(*this, services.screen, kMinimumFrame)
    , m_files(
          m_services, m_document, m_working, m_settings, *this,
          [this] {
              // Steps of the replaced document must go, or undo would put its content into the new
              // one. The reset also takes the new document as the state that later changes are
              // compared with.
              m_history.reset();
              RedrawPreview();
          },
          [this](const QString& path) {
              // Runs after an open as well as after a save. The present place in the undo stack
              // becomes the clean one, by which ShowRestoredDocument later decides whether the
              // document differs from its file.
              m_history.markSaved();
              m_recentFiles.add(path);
              ShowRecentFiles();
          })
    , m_prints(this, m_services, m_document, [this](const QString& text) { m_notice.show(text, *m_sheet); })
    , m_userStocks(services.stocks, StocksFilePath(services.store.ConfigRoot()))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(ProgramIcon());
    setAcceptDrops(true);

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    setCentralWidget(m_client);

    // The sheet's first size, which a stock without a catalogue entry keeps: the built-in sheet at 75 %.
    const SheetSize builtIn = ProductStock(kBuiltInLabelStyle)->geometry.sheet;
    m_sheet = new SheetView(services.screen, {int(builtIn.width * 0.75), int(builtIn.height * 0.75)}, m_client);
    connect(m_sheet, &SheetView::doubleClicked, this, &frmMain::OpenTextEditDialog);
    connect(m_sheet, &SheetView::rightButtonReleased, this, &frmMain::ShowPaperPopup);
    m_toolbar = new QToolBar(m_client);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setAccessibleName(tr("ツールバー"));
    m_toolbar->setAutoFillBackground(true);
    // Stays hidden until LayoutMainWindow has a size to give it.
    m_toolbar->setVisible(false);
    // Installed once the toolbar and the sheet exist, since a resize seen by the filter lays out
    // both of them.
    m_client->installEventFilter(this);

    CreateCommandActions();
    BuildMenus();
    BuildPopupMenu();
    m_help = std::make_unique<QtHelpViewer>(this);
}

frmMain::~frmMain() = default;

// Makes one action a row, owned by the window. The menus, the pop-up and the toolbar share these
// same actions, so a caption or enabled state that changes once changes wherever the command is
// shown.
void frmMain::CreateCommandActions()
{
    for (const CommandEntry& entry : kCommands) {
        auto* action = new QAction(tr(entry.caption), this);
        action->setObjectName(QLatin1String(entry.name));
        action->setShortcut(entry.shortcut);
        // The pop-up menu names no keys.
        action->setShortcutVisibleInContextMenu(false);
        if (entry.key) {
            action->setToolTip(tr(entry.toolTip));
            action->setStatusTip(tr(entry.toolTip));
        }
        // Focus goes back to the sheet after the handler whether or not the user cancelled its
        // dialog. The print, print-selected and alignment rows are set to false because their
        // handlers move the focus themselves, and only when the job reports true.
        connect(action, &QAction::triggered, this, [this, entry] {
            (this->*entry.handler)();
            if (entry.focusPaperAfter)
                FocusPaper();
        });
        m_commands[std::size_t(entry.command)] = action;
    }
    // setShortcuts replaces the key set from the table, so Ctrl+Y has to be named again beside
    // Ctrl+Shift+Z.
    CommandAction(Command::Redo)->setShortcuts({Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z});

    // Each names the step it takes back or again: "元に戻す: 項目の入力(&U)", "&Undo: Enter Text".
    const auto follow = [this](Command command, auto canChanged, auto textChanged) {
        QAction* action = CommandAction(command);
        // The bare caption is kept for the lambda. Reading it back from the action each time would
        // add one step name after another.
        const QString caption = action->text();
        // A new stack is empty and signals only changes, so the first state is set by hand.
        action->setEnabled(false);
        connect(&m_history.stack(), canChanged, action, &QAction::setEnabled);
        connect(&m_history.stack(), textChanged, action, [action, caption](const QString& step) {
            // In "元に戻す(&U)" the bracket is at index 4, so the step name goes in ahead of the key.
            // A caption without a bracket gets the name at its end.
            const qsizetype key = caption.indexOf(u'(');
            const QString named = key >= 0 ? QString(caption).insert(key, QStringLiteral(": ") + step)
                                           : caption + QStringLiteral(": ") + step;
            // An empty name means there is no step left in this direction, and the bare caption
            // comes back.
            action->setText(step.isEmpty() ? caption : named);
        });
    };
    follow(Command::Undo, &QUndoStack::canUndoChanged, &QUndoStack::undoTextChanged);
    follow(Command::Redo, &QUndoStack::canRedoChanged, &QUndoStack::redoTextChanged);
}

// A change made here rather than in a dialog: one step of the history, shown on the sheet and in the caption.
void frmMain::TakeStep(Command command)
{
    MarkDocumentModified();
    // The document must already hold the change at this point: the history compares it with the
    // last recorded state and adds nothing when the two are equal.
    RecordStep(command);
    RedrawPreview();
}

// A step is named after the command whose dialog made it, without its key and dots: "項目の入力", "Enter Text".
void frmMain::RecordStep(Command command)
{
    // "項目の入力(&I)..." has its bracket at index 5 and is cut to the five characters before it, which
    // takes the key and the dots away together.
    QString name = tr(kCommands[std::size_t(command)].caption);
    if (const qsizetype key = name.indexOf(u'('); key >= 0)
        name.truncate(key);
    // For captions with the key inside the word and no bracket to cut at; there the mark and the
    // closing dots go one by one.
    name.remove(u'&');
    while (name.endsWith(u'.'))
        name.chop(1);
    m_history.record(name);
}

void frmMain::UndoStep()
{
    // The step writes only the document's content. Modified, the caption and the sheet are brought
    // into line by the call that follows.
    m_history.stack().undo();
    ShowRestoredDocument();
}

void frmMain::RedoStep()
{
    m_history.stack().redo();
    ShowRestoredDocument();
}

// Back at the state of the file, the document is unchanged again.
void frmMain::ShowRestoredDocument()
{
    // Saved after two steps, the stack is clean at two: a third step and one undo give an
    // unchanged document, a further undo a modified one. Going forward again to two makes it
    // unchanged once more.
    if (m_history.stack().isClean()) {
        m_document.Modified = false;
        // A document that was never saved can be clean too, since a reset marks its starting
        // state. It has no path then and keeps the untitled caption.
        setCaption(m_document.FilePath.isEmpty() ? UntitledCaption() : NamedCaption(m_document.FileName));
    } else {
        MarkDocumentModified();
    }
    RedrawPreview();
}

QAction* frmMain::CommandAction(Command command) const
{
    return m_commands[std::size_t(command)];
}

void frmMain::BuildMenus()
{
    // Returns the menu so that separators, sub-menus and later commands can be added behind the
    // first group.
    auto addMenu = [this](const char* name, const QString& caption, std::initializer_list<Command> commands) {
        QMenu* menu = menuBar()->addMenu(caption);
        menu->setObjectName(QLatin1String(name));
        for (const Command command : commands)
            menu->addAction(CommandAction(command));
        return menu;
    };

    QMenu* file = addMenu("mnuFile", tr("ﾌｧｲﾙ(&F)"), {Command::NewFile, Command::Open, Command::Save, Command::SaveAs});
    file->addSeparator()->setObjectName(QStringLiteral("mnuFileLine1"));
    file->addAction(CommandAction(Command::Exit));
    // Set before ShowRecentFiles, which appends its items to this menu. Load calls that method
    // again once the list has been read from the store.
    m_fileMenu = file;
    ShowRecentFiles();

    QMenu* input = addMenu("mnuInput", tr("入力(&I)"), {Command::Undo, Command::Redo});
    input->addSeparator()->setObjectName(QStringLiteral("mnuInputLine1"));
    input->addAction(CommandAction(Command::Input));
    input->addAction(CommandAction(Command::ImportCsv));
    input->addAction(CommandAction(Command::ReadDisk));

    QMenu* other = addMenu("mnuOther", tr("その他(&O)"), {Command::ItemSettings, Command::PositionCorrection});
    other->addSeparator()->setObjectName(QStringLiteral("mnuOtherLine1"));
    // The zoom entries here and in the pop-up come from the same m_zoomMenus and lead to the same
    // SetZoom.
    m_zoomMenus.addTo(other, [this](int index) { SetZoom(index); });
    other->addAction(CommandAction(Command::GridSettings));
    other->addAction(CommandAction(Command::UserStocks));

    addMenu("mnuPrint", QCoreApplication::translate("kestro::frmMain", "印刷(&P)"),
            {Command::PrinterSetup, Command::PrinterCalibration, Command::Print, Command::PrintSelected,
             Command::PrintCsvMerge, Command::PrintImageMerge, Command::PrintAlignment, Command::ExportPdf});

    QMenu* help = addMenu("mnuHelp", tr("ﾍﾙﾌﾟ(&H)"), {Command::HelpContents, Command::HelpSearch});
    help->addSeparator()->setObjectName(QStringLiteral("mnuHelpLine1"));
    help->addAction(CommandAction(Command::About));
}

// Below the file commands, numbered from the newest: "&1 /home/user/disk.dat".
void frmMain::ShowRecentFiles()
{
    qDeleteAll(std::exchange(m_recentItems, {}));
    const QStringList& paths = m_recentFiles.paths();
    if (paths.isEmpty())
        return;
    QAction* separator = m_fileMenu->addSeparator();
    separator->setObjectName(QStringLiteral("mnuFileLine2"));
    // The line is kept among the items, so it is removed with them and an empty list leaves no
    // line at the menu's end.
    m_recentItems.append(separator);
    // A long path is shortened in its middle, so that the folder's start and the file name stay readable and the
    // menu never grows wider than the screen; the whole path is the item's tool tip.
    const QFontMetrics metrics(m_fileMenu->font());
    // Measured in the menu's own font, so the limit grows with the text size: at an average of 7
    // pixels a character it is 420 pixels.
    const int widest = kRecentFileWidthInCharacters * metrics.averageCharWidth();
    m_fileMenu->setToolTipsVisible(true);
    for (int i = 0; i < paths.size(); ++i) {
        const QString path = paths[i];
        // Shortened before the ampersands are doubled, so that the width is measured on the text
        // the user will see.
        const QString shown = metrics.elidedText(QDir::toNativeSeparators(path), Qt::ElideMiddle, widest);
        // A single & would mark a key, so those in the path are doubled: /a/R&D.dat in second
        // place becomes "&2 /a/R&&D.dat". The number is filled in first, which keeps a % in the
        // path from being taken for a place marker.
        QAction* item = m_fileMenu->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QString(shown).replace(u'&', QStringLiteral("&&"))));
        item->setToolTip(QDir::toNativeSeparators(path));
        item->setObjectName(QStringLiteral("mnuFileRecent%1").arg(i + 1));
        // Takes its own copy of the path, so the item does not depend on its position in a list
        // that may be reordered later.
        connect(item, &QAction::triggered, this, [this, path] { OpenRecentFile(path); });
        m_recentItems.append(item);
    }
}

void frmMain::BuildPopupMenu()
{
    m_popup = new QMenu(QStringLiteral("PM_Peper"), this);
    m_popup->setObjectName(QStringLiteral("mnuPM_Peper"));
    // Lets eventFilter see the mouse buttons before the menu does.
    m_popup->installEventFilter(this);
    m_popup->addAction(CommandAction(Command::Input));
    // The default entry is the one a double click on the sheet also carries out.
    m_popup->setDefaultAction(CommandAction(Command::Input));
    m_popup->addSeparator()->setObjectName(QStringLiteral("mnuPopUpLine1"));
    m_popup->addAction(CommandAction(Command::ItemSettings));
    m_popup->addAction(CommandAction(Command::PositionCorrection));
    m_zoomMenus.addHiddenTo(m_popup, [this](int index) { SetZoom(index); });
    m_popup->addSeparator()->setObjectName(QStringLiteral("mnuPopUpLine2"));
    m_popup->addAction(CommandAction(Command::Print));
    // The keyboard's way to the pop-up menu, shown over the middle of the sheet in view.
    auto* keys = new QAction(this);
    keys->setObjectName(QStringLiteral("actPopupKeys"));
    keys->setShortcuts({QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)});
    connect(keys, &QAction::triggered, this,
            [this] { ShowPaperPopup(m_sheet->mapToGlobal(m_sheet->rect().center())); });
    // This action is in no menu, so it has to be added to the window for its keys to work.
    addAction(keys);
}

// The buttons carry the commands' own actions and keep their keys as object names.
void frmMain::SetUpToolbar()
{
    m_toolbar->setMovable(false);
    m_toolbar->setAttribute(Qt::WA_AlwaysShowToolTips, true);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const std::optional<Command>& command : kToolbarLayout) {
        // An empty entry of the layout is a separator and has no row in kCommands to look up.
        if (!command) {
            m_toolbar->addSeparator();
            continue;
        }
        // A command placed in kToolbarLayout needs a key in its row, because the key chooses the
        // picture and becomes the button's object name.
        const QString key = QLatin1String(kCommands[std::size_t(*command)].key);
        auto* button = new ToolbarButton(ToolbarIcon(key), m_toolbar);
        button->setObjectName(key);
        button->setCommand(CommandAction(*command));
        m_toolbar->addWidget(button);
    }
}

void frmMain::ExitProgram()
{
    // Leads to closeEvent, so the menu command and the window's close button ask and save in the
    // same way.
    close();
}

QString frmMain::caption() const
{
    return windowTitle();
}

void frmMain::setCaption(const QString& caption)
{
    setWindowTitle(caption);
}

void frmMain::MarkDocumentModified()
{
    // The qualified name is needed: inside the class the plain one finds this member, which takes
    // no arguments, and not the function of the namespace.
    kestro::MarkDocumentModified(m_document, *this);
}

// Brings the window up from what the store holds. Settings come first, then the user's stocks,
// because the label count and the first drawing rely on the stock catalogue. False tells the
// caller that the user chose to end the program during the migration of legacy settings.
bool frmMain::Load()
{
    ReadStartupSettings(m_services, m_settings, m_document, m_working);
    // A damaged stocks file is reported and the start goes on.
    if (const StocksFileRead stocks = m_userStocks.Load(); stocks.damaged)
        m_services.messages.show(StocksSetAsideMessage(stocks, m_userStocks.path()), kProductTitle, MessageButtons::Ok,
                                 MessageIcon::Exclamation);
    m_recentFiles.read();
    ShowRecentFiles();
    {
        BusyCursor busy;
        m_zoomType = m_settings.ZoomType;
        // From here LayoutMainWindow does its work; before this it could return without placing
        // anything.
        m_layoutEnabled = true;
        SetUpToolbar();
        PlaceWindow();
        m_services.stocks.updateLabelCount(m_document);
        RedrawPreview();
        setCaption(UntitledCaption());
    }
    const bool carryOn = OfferLegacyMigration();
    // The settings read above and a migration both write into the document. Resetting after them
    // makes the result the starting state, so that undo cannot go behind it.
    m_history.reset();
    return carryOn;
}

// Window rectangle, state and zoom from AppSettings.
void frmMain::PlaceWindow()
{
    // Placing the frame causes resize events, which the client's event filter would answer with a
    // layout each. They are held back until the whole rectangle is set.
    m_layoutEnabled = false;
    m_frame.place({m_settings.MainLeft, m_settings.MainTop, m_settings.MainWidth, m_settings.MainHeight});
    m_layoutEnabled = true;
    // Set after layouts are enabled again, so that a maximized window lays out its toolbar and
    // sheet for the larger size.
    SetWindowStateCode(*this, m_settings.MainWindowState);
    m_zoomMenus.check(m_zoomType);
}

bool frmMain::event(QEvent* event)
{
    // The base class handles the event first, so that fitFrame works on a window that has already
    // taken its new place or size. Its answer is returned unchanged.
    const bool handled = QMainWindow::event(event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
        m_frame.fitFrame();
        break;
    default:
        break;
    }
    return handled;
}

// Once, while MainIniSetup allows it and the legacy file is there. False when the user ended the program.
bool frmMain::OfferLegacyMigration()
{
    // Nothing to migrate is not a reason to stop, so the start carries on.
    if (!LegacyMigrationDue(m_settings, m_services.windowsFolder))
        return true;
    if (MigrateLegacySettings(m_services.windowsFolder, m_services.store, m_settings, m_document,
                              m_services.messages) == MigrationOutcome::EndProgram)
        return false;
    BusyCursor busy;
    // The migration is handed the settings and the document to fill, so zoom, placement, label
    // count and sheet are all brought up to date a second time.
    m_zoomType = m_settings.ZoomType;
    PlaceWindow();
    m_services.stocks.updateLabelCount(m_document);
    RedrawPreview();
    return true;
}

void frmMain::SetZoom(int index)
{
    m_zoomMenus.check(index);
    m_settings.MainWindowState = std::int16_t(WindowStateCode(*this));
    m_zoomType = m_zoomMenus.checked(m_zoomType);
    // Compared with the zoom last drawn, which RedrawPreview notes at its end. Choosing the entry
    // already in force costs no new drawing.
    if (m_zoomType != m_drawnZoomType)
        RedrawPreview();
    FocusPaper();
}

// Put together afresh for each drawing, so that grid settings changed in their dialog show at the
// next redraw without being passed on separately.
PreviewView frmMain::CurrentView() const
{
    return PreviewView{
        m_zoomType, m_zoomFactor,
        GridSettings{m_settings.MainGridLine, m_settings.MainGridLineSpase, m_settings.MainGridLineColor}};
}

void frmMain::RedrawPreview()
{
    BusyCursor busy;
    // Worked out before CurrentView reads it; in the other order the sheet would be drawn with the
    // factor of the previous zoom.
    m_zoomFactor = ZoomFactorFor(m_zoomType, m_zoomFactor);
    // The sheet gets its area before its content, so the drawing meets the size it will be shown
    // in.
    LayoutMainWindow();
    m_sheet->showSheet(m_document, m_services.stocks.find(m_document.LabelStyleName), CurrentView());
    m_drawnZoomType = m_zoomType;
}

// The toolbar across the top and the sheet below it.
void frmMain::LayoutMainWindow()
{
    // PlaceWindow clears the flag while it moves the frame.
    if (!m_layoutEnabled)
        return;
    m_frame.keepMinimum();
    m_toolbar->setVisible(true);
    // At 96 pixels an inch, 390 twips make 26 pixels (390 × 96 / 1440).
    const int toolbarHeight = m_services.screen.pixelsY(kToolbarHeight);
    m_toolbar->setGeometry(0, 0, m_client->width(), toolbarHeight);
    // A client area lower than the toolbar would give a negative height: 20 pixels less 26 is -6,
    // which becomes 0.
    m_sheet->setGeometry(0, toolbarHeight, m_client->width(), std::max(0, m_client->height() - toolbarHeight));
    FocusPaper();
}

// Watches two objects. A resize of the client lays out the window and then goes on to the client
// as usual. For the pop-up, true is returned for a press or release of another button, which keeps
// the menu from seeing it.
bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // The client area also changes size without the window doing so (a menu bar that wraps).
    if (watched == m_client && event->type() == QEvent::Resize)
        LayoutMainWindow();
    // Items of the pop-up menu are chosen with the left button only.
    if (watched == m_popup &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease))
        return static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton;
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::wheelEvent(QWheelEvent* event)
{
    // Wheel turns that no child widget has taken reach the window and are passed on, so the sheet
    // answers to the wheel outside its own area too.
    m_sheet->turnWheel(*event);
    event->accept();
}

void frmMain::FocusPaper()
{
    m_sheet->paper()->setFocus(Qt::OtherFocusReason);
}

void frmMain::ShowPaperPopup(QPoint globalPosition)
{
    // Centred under the given point: a menu 200 pixels wide asked for at x = 500 starts at 400.
    m_popup->popup(globalPosition - QPoint(m_popup->sizeHint().width() / 2, 0));
}

bool frmMain::AskSaveChanges()
{
    return m_files.AskSaveChanges();
}

void frmMain::NewDocument()
{
    m_files.NewDocument();
}

void frmMain::OpenDocument()
{
    m_files.OpenDocument();
}

void frmMain::SaveDocument()
{
    m_files.SaveDocument();
}

void frmMain::SaveDocumentAs()
{
    m_files.SaveDocumentAs();
}

void frmMain::OpenDocumentFile(const QString& path)
{
    // Goes to OpenFile without the save prompt, so the present content is replaced unasked. A
    // caller whose document may hold unsaved changes has to go through AskSaveChanges first.
    m_files.OpenFile(path);
    FocusPaper();
}

void frmMain::OpenRecentFile(const QString& path)
{
    // Checked before the save prompt, so the user is not asked about changes for the sake of a
    // file that is gone.
    if (QFileInfo::exists(path)) {
        m_files.OpenFileAfterPrompt(path);
    } else {
        m_services.messages.show(RecentFileMissingText().arg(QDir::toNativeSeparators(path)), kProductTitle,
                                 MessageButtons::Ok, MessageIcon::Exclamation);
        m_recentFiles.remove(path);
        // The entry was dropped from the list, and the menu is rebuilt at once so that the numbers
        // close up.
        ShowRecentFiles();
    }
    FocusPaper();
}

void frmMain::dragEnterEvent(QDragEnterEvent* event)
{
    // Without acceptance here Qt delivers no drop, and the pointer shows that while it is still
    // over the window.
    if (!LabelFileAmong(event->mimeData()->urls()).isEmpty())
        event->acceptProposedAction();
}

void frmMain::dropEvent(QDropEvent* event)
{
    const QString path = LabelFileAmong(event->mimeData()->urls());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    m_files.OpenFileAfterPrompt(path);
    FocusPaper();
}

// Collects what an edit dialog works with. The command is caught by the apply callback, so the
// step is named after the dialog that made the change. The values are given by position and must
// follow the order of the fields in EditDialogServices.
EditDialogServices frmMain::EditServices(Command command)
{
    return {m_document,
            m_working,
            *this,
            m_settings,
            m_services.store,
            m_services.stocks,
            m_services.messages,
            m_services.choosers,
            *m_help,
            m_services.screen,
            [this, command] {
                // Applying without a change adds no step, because the history compares first; the
                // sheet is redrawn in either case.
                RecordStep(command);
                RedrawPreview();
            },
            [this] { OpenPosCorrectDialog(); },
            [this](QWidget* owner, DiskLabelTarget target) {
                return ChooseDiskLabel(owner, {m_services.messages, m_services.fileDialogs, {}}, std::move(target));
            }};
}

void frmMain::OpenTextEditDialog()
{
    kestro::OpenTextEditDialog(this, EditServices(Command::Input));
}

void frmMain::ImportCsvCommand()
{
    // The file name is shared with the merge from a CSV file, so either dialog starts from the
    // file the other chose last. A false result means no step, no modified mark and no redraw.
    if (ImportCsvInto(this, m_services, m_document, m_lastCsvFileName))
        TakeStep(Command::ImportCsv);
}

void frmMain::ReadDiskCommand()
{
    if (ReadDiskInto(this, m_services, m_document))
        TakeStep(Command::ReadDisk);
}

void frmMain::OpenItemSettingDialog()
{
    kestro::OpenItemSettingDialog(this, EditServices(Command::ItemSettings));
}

// The test print receives the document passed by the dialog and not m_document, so a correction
// can be tried on paper with the values the dialog hands over.
void frmMain::OpenPosCorrectDialog()
{
    kestro::OpenPosCorrectDialog(
        this, {m_document, *this, m_services.store, *m_help, m_services.screen,
               [this](const LabelDocument& withCorrection) { m_prints.PrintAlignment(withCorrection); }});
    // This dialog gets no callback that records a step, so it is done here after it closes. If the
    // document was left as it was, the comparison in the history adds nothing.
    RecordStep(Command::PositionCorrection);
}

void frmMain::OpenUserStocksDialog()
{
    if (!EditUserStocks(this, m_services, m_userStocks, m_document.LabelStyleName))
        return;
    // The stock under the document may be the one just edited, so its label count is looked up
    // again before the sheet is drawn.
    m_services.stocks.updateLabelCount(m_document);
    RedrawPreview();
}

void frmMain::OpenGridSettingDialog()
{
    // The grid belongs to the settings and not to the document, so a change only redraws and makes
    // no undo step.
    kestro::OpenGridSettingDialog(this,
                                  {m_settings, m_services.store, m_services.choosers, [this] { RedrawPreview(); }});
}

void frmMain::OpenPrinterCalibrationDialog()
{
    // The dialog is given the name of the printer in use at this moment, so another printer has to
    // be chosen before this command and not after it.
    kestro::OpenPrinterCalibrationDialog(this, m_services.store, m_services.printer.printerName());
}

void frmMain::ShowPrinterSetup()
{
    kestro::ShowPrinterSetup(m_services.printer, this);
}

void frmMain::PrintCommand()
{
    if (m_prints.Print())
        FocusPaper();
}

void frmMain::ExportPdfCommand()
{
    m_prints.ExportPdf(PrintSelection());
}

void frmMain::PrintSelectedLabels()
{
    if (m_prints.PrintSelected())
        FocusPaper();
}

void frmMain::PrintAlignmentSheet()
{
    if (m_prints.PrintAlignment(m_document))
        FocusPaper();
}

void frmMain::PrintCsvMergeCommand()
{
    // Uses the printer and the notice of m_prints, so a merge prints through the same printer
    // object as the other print commands. The values follow the field order of CsvMergeServices.
    kestro::PrintCsvMergeCommand({this, m_document, m_prints.printer(), m_services.messages, m_services.fileDialogs,
                                  m_lastCsvFileName, m_services.store, m_services.stocks, m_prints.showNotice()});
    FocusPaper();
}

void frmMain::PrintImageMergeCommand()
{
    // Takes the same services as the merge from a CSV file. The folder chosen is remembered apart
    // in m_lastImageFolder, which the command reads as its starting point and updates.
    kestro::PrintImageFolderMergeCommand({this, m_document, m_prints.printer(), m_services.messages,
                                          m_services.fileDialogs, m_lastCsvFileName, m_services.store,
                                          m_services.stocks, m_prints.showNotice()},
                                         m_lastImageFolder);
    FocusPaper();
}

void frmMain::OpenAboutBox()
{
    kestro::OpenAboutBox(this, m_settings.AboutAppVersion);
}

void frmMain::ShowHelpContents()
{
    m_help->showContents();
}

void frmMain::ShowHelpKeywordIndex()
{
    m_help->showKeywordIndex();
}

void frmMain::RecordWindowPlacement()
{
    const WindowRect frame = m_frame.normalFrame();
    // Some platforms, such as Wayland, do not tell a window where it is. The corner stored earlier
    // is then left alone, while the size is taken over in either case.
    if (ReportedWindowCorner(*this)) {
        m_settings.MainLeft = float(frame.left);
        m_settings.MainTop = float(frame.top);
    }
    m_settings.MainHeight = float(frame.height);
    m_settings.MainWidth = float(frame.width);
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // Asked before anything is recorded: a cancel, or a save that failed, keeps the window open
    // with settings and help as they were.
    if (!AskSaveChanges()) {
        event->ignore();
        return;
    }
    RecordWindowPlacement();
    m_settings.MainWindowState = std::int16_t(WindowStateCode(*this));
    // Gathered before WriteShutdownSettings, which writes m_settings as it stands; a value set
    // after that call would be lost.
    m_zoomType = m_zoomMenus.checked(m_zoomType);
    m_settings.ZoomType = std::int16_t(m_zoomType);
    WriteShutdownSettings(m_services.store, m_settings, m_document);
    m_help->quit();
    event->accept();
    // Asks the application itself to end and does not rely on this being the last window open.
    QCoreApplication::quit();
}

} // namespace kestro
