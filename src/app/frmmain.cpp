#include "app/frmmain.h"

#include "document/labelfile.h"
#include "app/toolbaricons.h"
#include "app/zoom.h"
#include "base/colour.h"
#include "base/product.h"
#include "dialogs/frmabout.h"
#include "dialogs/frmgridsetting.h"
#include "layout/catalogue.h"
#include "layout/paintersurface.h"
#include "platform/busycursor.h"
#include "platform/dialogplacement.h"
#include "platform/filedialogs.h"
#include "platform/messagebox.h"
#include "platform/qthelpviewer.h"
#include "platform/screenmetrics.h"
#include "print/frmposcorrect.h"
#include "print/pdfexport.h"
#include "print/printersetup.h"
#include "settings/defaultitemsettings.h"
#include "settings/legacymigration.h"
#include "settings/settingsstore.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QToolBar>
#include <QWheelEvent>

#include <cmath>

namespace kestro {

namespace {

// Lengths of the window's furniture and layout, in twips.
constexpr double kToolbarHeight = 390;
constexpr double kScrollBarThickness = 285;
constexpr double kBackdropMargin = 630;
constexpr double kMinimumWindowHeight = 3000;
constexpr double kMinimumWindowWidth = 5000;
constexpr int kScrollLargeChange = 1000;
constexpr int kScrollSmallChange = 100;
const QColor kBackdropColour(255, 255, 224);

const QString kSavePrompt = QStringLiteral("データが変更されています、保存しますか？");
const QString kOpenDialogTitle = QStringLiteral("ラベルファイルを開く");
const QString kSaveDialogTitle = QStringLiteral("ラベルファイルの保存");
const QString kFilterDescription = QStringLiteral("Data file (*.dat)");
const QString kFilterPattern = QStringLiteral("*.dat");
const QString kDefaultSuffix = QStringLiteral("dat");

struct ToolbarEntry {
    const char* key; // nullptr for a separator
    const char16_t* toolTip;
};

constexpr ToolbarEntry kToolbarEntries[] = {
    {nullptr, nullptr},
    {"NewFile", u"ラベルファイルを新規に作成します"},
    {"OpenFile", u"ラベルファイルを開きます"},
    {"SaveFile", u"ラベルファイルを上書き保存します"},
    {nullptr, nullptr},
    {"Input", u"項目の入力ウインドウを開きます"},
    {nullptr, nullptr},
    {"Item", u"項目の設定ウインドウを開きます"},
    {"Correct", u"位置の補正ウインドウを開きます"},
    {nullptr, nullptr},
    {"Print", u"印刷を開始します"},
    {nullptr, nullptr},
    {"Help", u"ヘルプを表示します"},
};

constexpr const char16_t* kZoomCaptions[kZoomTypeCount] = {u" 50㌫(&1)", u" 75㌫(&2)", u"100㌫(&3)", u"200㌫(&4)"};
constexpr const char16_t* kPopupZoomCaptions[kZoomTypeCount] = {u"50㌫", u"75㌫", u"100㌫", u"200㌫"};

} // namespace

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        emit rightButtonReleased(event->globalPosition().toPoint());
}

PaperPicture::PaperPicture(QWidget* parent)
    : PictureBox(parent)
{
    setObjectName(QStringLiteral("picPaper"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaperPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

frmMain::frmMain(MainWindowServices services, QWidget* parent)
    : QMainWindow(parent)
    , m_services(services)
    , m_printer(services.printer)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(ProgramIcon());

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    setCentralWidget(m_client);

    m_picForm = new PictureBox(m_client);
    m_picForm->setObjectName(QStringLiteral("picForm"));
    m_picForm->setAutoFillBackground(true);
    QPalette backdrop = m_picForm->palette();
    backdrop.setColor(QPalette::Window, kBackdropColour);
    m_picForm->setPalette(backdrop);
    m_picPaper = new PaperPicture(m_client);
    m_vscView = new QScrollBar(Qt::Vertical, m_client);
    m_vscView->setObjectName(QStringLiteral("vscView"));
    m_hscView = new QScrollBar(Qt::Horizontal, m_client);
    m_hscView->setObjectName(QStringLiteral("hscView"));
    m_scrollCorner = new QWidget(m_client);
    m_scrollCorner->setAutoFillBackground(true);
    m_toolbar = new QToolBar(m_client);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setAutoFillBackground(true); // the scrolled sheet passes under it
    m_toolbar->setVisible(false);
    m_client->installEventFilter(this);

    for (QScrollBar* bar : {m_vscView, m_hscView}) {
        bar->setSingleStep(kScrollSmallChange);
        bar->setPageStep(kScrollLargeChange);
        bar->setFocusPolicy(Qt::NoFocus);
    }
    connect(m_hscView, &QScrollBar::valueChanged, this, &frmMain::ScrollHorizontally);
    connect(m_vscView, &QScrollBar::valueChanged, this, &frmMain::ScrollVertically);

    for (PictureBox* picture : {static_cast<PictureBox*>(m_picPaper), m_picForm}) {
        connect(picture, &PictureBox::doubleClicked, this, &frmMain::OpenTextEditDialog);
        connect(picture, &PictureBox::rightButtonReleased, this, &frmMain::ShowPaperPopup);
    }

    // The pictures' first size, which a stock without a catalogue entry keeps: the built-in sheet at 75 %.
    const SheetSize designSheet = *SheetSizeForStyle(kBuiltInLabelStyle);
    m_picPaper->resize(ToPixelsX(designSheet.width * m_zoomFactor), ToPixelsY(designSheet.height * m_zoomFactor));
    m_picForm->resize(m_picPaper->size() + 2 * BackdropMarginPixels());

    BuildMenus();
    BuildPopupMenu();
    m_help = std::make_unique<QtHelpViewer>(this);
    setMinimumSize(ToPixelsX(kMinimumWindowWidth), ToPixelsY(kMinimumWindowHeight));
}

frmMain::~frmMain() = default;

double frmMain::twipsPerPixelX() const
{
    return m_services.screen.twipsPerPixelX();
}

double frmMain::twipsPerPixelY() const
{
    return m_services.screen.twipsPerPixelY();
}

int frmMain::ToTwipsX(int pixels) const
{
    return int(std::lround(pixels * twipsPerPixelX()));
}

int frmMain::ToTwipsY(int pixels) const
{
    return int(std::lround(pixels * twipsPerPixelY()));
}

int frmMain::ToPixelsX(double twips) const
{
    return int(std::lround(twips / twipsPerPixelX()));
}

int frmMain::ToPixelsY(double twips) const
{
    return int(std::lround(twips / twipsPerPixelY()));
}

void frmMain::BuildMenus()
{
    auto addItem = [this](QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut,
                          void (frmMain::*command)()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, [this, command] {
            (this->*command)();
            FocusPaper();
        });
        return action;
    };

    QMenu* file = menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    file->setObjectName(QStringLiteral("mnuFile"));
    addItem(file, "mnuFileNewFile", QStringLiteral("ラベルファイルを新規に作成する(&N)"), {}, &frmMain::NewDocument);
    addItem(file, "mnuFileOpen", QStringLiteral("ラベルファイルを開く(&O)..."), QKeySequence(Qt::CTRL | Qt::Key_O),
            &frmMain::OpenDocument);
    addItem(file, "mnuFileSave", QStringLiteral("ラベルファイルの上書き保存(&S)..."),
            QKeySequence(Qt::CTRL | Qt::Key_S), &frmMain::SaveDocument);
    addItem(file, "mnuFileUpdate", QStringLiteral("名前を付けてラベルファイルの保存(&A)..."),
            QKeySequence(Qt::CTRL | Qt::Key_A), &frmMain::SaveDocumentAs);
    file->addSeparator()->setObjectName(QStringLiteral("mnuFileLine1"));
    QAction* exit = file->addAction(QStringLiteral("Velmora の終了(&X)"));
    exit->setObjectName(QStringLiteral("mnuFileExit"));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu* input = menuBar()->addMenu(QStringLiteral("入力(&I)"));
    input->setObjectName(QStringLiteral("mnuInput"));
    addItem(input, "mnuInputGrid", QStringLiteral("項目の入力(&I)..."), QKeySequence(Qt::CTRL | Qt::Key_I),
            &frmMain::OpenTextEditDialog);

    QMenu* other = menuBar()->addMenu(QStringLiteral("その他(&O)"));
    other->setObjectName(QStringLiteral("mnuOther"));
    addItem(other, "mnuOtherItem", QStringLiteral("項目の設定(&S)..."), {}, &frmMain::OpenItemSettingDialog);
    addItem(other, "mnuOtherCorrect", QStringLiteral("位置の補正(&C)..."), {}, &frmMain::OpenPosCorrectDialog);
    other->addSeparator()->setObjectName(QStringLiteral("mnuOtherLine1"));
    QMenu* zoom = other->addMenu(QStringLiteral("倍率の設定(&Z)"));
    zoom->setObjectName(QStringLiteral("mnuOtherZoom"));
    m_zoomGroup = new QActionGroup(this);
    m_zoomGroup->setExclusive(true);
    for (int index = 0; index < kZoomTypeCount; ++index) {
        QAction* item = zoom->addAction(QString::fromUtf16(kZoomCaptions[index]));
        item->setObjectName(QStringLiteral("mnuOtherZoomItem%1").arg(index));
        item->setShortcut(QKeySequence(Qt::Key_F5 + index));
        item->setCheckable(true);
        m_zoomGroup->addAction(item);
        connect(item, &QAction::triggered, this, [this, index] { SetZoom(index); });
        m_zoomItems[index] = item;
    }
    addItem(other, "mnuOtherGridLine", QStringLiteral("グリッドの設定(&G)..."), {}, &frmMain::OpenGridSettingDialog);

    QMenu* print = menuBar()->addMenu(QStringLiteral("印刷(&P)"));
    print->setObjectName(QStringLiteral("mnuPrint"));
    addItem(print, "mnuPrintSetting", QStringLiteral("プリンタの設定(&S)..."), {}, &frmMain::ShowPrinterSetup);
    QAction* printItem = print->addAction(QStringLiteral("印刷(&P)"));
    printItem->setObjectName(QStringLiteral("mnuPrintPrint"));
    printItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(printItem, &QAction::triggered, this, &frmMain::PrintCommand);
    addItem(print, "mnuPrintPdf", QStringLiteral("PDFファイルに出力(&E)..."), {}, &frmMain::ExportPdfCommand);

    QMenu* help = menuBar()->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    addItem(help, "mnuHelpCommand", QStringLiteral("目次(&C)"), {}, &frmMain::ShowHelpContents);
    addItem(help, "mnuHelpSerh", QStringLiteral("キーワードで検索(&S)..."), {}, &frmMain::ShowHelpKeywordIndex);
    help->addSeparator()->setObjectName(QStringLiteral("mnuHelpLine1"));
    addItem(help, "mnuHelpAbout", QStringLiteral("バージョン情報(&A)..."), {}, &frmMain::OpenAboutBox);
}

void frmMain::BuildPopupMenu()
{
    m_popup = new QMenu(QStringLiteral("PM_Peper"), this);
    m_popup->setObjectName(QStringLiteral("mnuPM_Peper"));
    m_popup->installEventFilter(this);
    auto addItem = [this](const char* name, const QString& caption, void (frmMain::*command)()) {
        QAction* action = m_popup->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, [this, command] {
            (this->*command)();
            FocusPaper();
        });
        return action;
    };
    QAction* input = addItem("mnuPM_PeperInputGrid", QStringLiteral("項目の入力(&I)..."), &frmMain::OpenTextEditDialog);
    m_popup->setDefaultAction(input);
    m_popup->addSeparator()->setObjectName(QStringLiteral("mnuPopUpLine1"));
    addItem("mnuPM_PeperItem", QStringLiteral("項目の設定(&S)..."), &frmMain::OpenItemSettingDialog);
    addItem("mnuPM_PeperCorrect", QStringLiteral("位置の補正(&C)..."), &frmMain::OpenPosCorrectDialog);
    // The zoom sub-menu exists for the menu's shape but is never shown.
    QMenu* zoom = m_popup->addMenu(QStringLiteral("倍率の設定(&Z)"));
    zoom->setObjectName(QStringLiteral("mnuPM_PeperZoom"));
    zoom->menuAction()->setVisible(false);
    for (int index = 0; index < kZoomTypeCount; ++index) {
        QAction* item = zoom->addAction(QString::fromUtf16(kPopupZoomCaptions[index]));
        item->setObjectName(QStringLiteral("mnuPM_PeperZoomItem%1").arg(index));
        connect(item, &QAction::triggered, this, [this, index] { SetZoom(index); });
    }
    m_popup->addSeparator()->setObjectName(QStringLiteral("mnuPopUpLine2"));
    QAction* print = m_popup->addAction(QStringLiteral("印刷(&P)"));
    print->setObjectName(QStringLiteral("mnuPM_PeperPrint"));
    connect(print, &QAction::triggered, this, &frmMain::PrintCommand);
}

void frmMain::SetUpToolbar()
{
    m_toolbar->setMovable(false);
    m_toolbar->setAttribute(Qt::WA_AlwaysShowToolTips, true);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const ToolbarEntry& entry : kToolbarEntries) {
        if (!entry.key) {
            m_toolbar->addSeparator();
            continue;
        }
        const QString key = QLatin1String(entry.key);
        QAction* button = m_toolbar->addAction(ToolbarIcon(key), QString::fromUtf16(entry.toolTip));
        button->setObjectName(key);
        button->setToolTip(QString::fromUtf16(entry.toolTip));
        button->setStatusTip(QString::fromUtf16(entry.toolTip));
        connect(button, &QAction::triggered, this, [this, key] { ToolbarButtonClicked(key); });
    }
}

void frmMain::ToolbarButtonClicked(const QString& key)
{
    using Command = void (frmMain::*)();
    static const std::pair<const char*, Command> commands[] = {
        {"NewFile", &frmMain::NewDocument},        {"OpenFile", &frmMain::OpenDocument},
        {"SaveFile", &frmMain::SaveDocument},      {"Input", &frmMain::OpenTextEditDialog},
        {"Item", &frmMain::OpenItemSettingDialog}, {"Correct", &frmMain::OpenPosCorrectDialog},
        {"Print", &frmMain::PrintCommand},         {"Help", &frmMain::OpenAboutBox},
    };
    for (const auto& [name, command] : commands) {
        if (key == QLatin1String(name)) {
            (this->*command)();
            if (command != &frmMain::PrintCommand)
                FocusPaper();
            return;
        }
    }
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
    kestro::MarkDocumentModified(m_document, *this);
}

bool frmMain::Load()
{
    LoadDocumentAndSettings();
    return OfferLegacyMigration();
}

void frmMain::LoadDocumentAndSettings()
{
    BusyCursor busy;
    SettingsStore& store = m_services.store;
    ClearDocument(m_document, m_working);
    FirstRunCheck(store, m_settings, m_document, m_services.screen);
    ReadMainPos(store, m_settings, m_services.screen);
    ReadTextEditPos(store, m_settings, m_services.screen);
    ReadItemSettingPos(store, m_settings, m_services.screen);
    ReadWindowState(store, m_settings);
    m_zoomType = m_settings.ZoomType;
    ReadDefaultItemSettings(store, m_document);
    ReadPosCorrect(store, m_document);
    ReadGridSettings(store, m_settings);
    ReadAboutAppVersion(store, m_settings);
    m_layoutEnabled = true;
    m_document.Modified = false;
    SetUpToolbar();
    PlaceWindow();
    UpdateLabelCount(m_document);
    RedrawPreview();
    m_drawnZoomType = m_zoomType;
    setCaption(UntitledCaption());
}

// Window rectangle, state and zoom from AppSettings; a rectangle that lies on no screen is brought back.
void frmMain::PlaceWindow()
{
    m_layoutEnabled = false;
    QRect normal(ToPixelsX(m_settings.MainLeft), ToPixelsY(m_settings.MainTop), ToPixelsX(m_settings.MainWidth),
                 ToPixelsY(m_settings.MainHeight));
    const QScreen* screen = QGuiApplication::screenAt(normal.center());
    if (!screen) {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const auto placed = KeepOnScreen(normal.left() - area.left(), normal.top() - area.top(), normal.width(),
                                         normal.height(), area.width(), area.height());
        normal.moveTopLeft(area.topLeft() + QPoint(int(std::lround(placed.left)), int(std::lround(placed.top))));
    }
    setWindowState(Qt::WindowNoState);
    setGeometry(normal);
    m_layoutEnabled = true;

    switch (m_settings.MainWindowState) {
    case 1:
        setWindowState(Qt::WindowMinimized);
        break;
    case 2:
        setWindowState(Qt::WindowMaximized);
        break;
    default:
        setWindowState(Qt::WindowNoState);
        break;
    }
    if (m_zoomType >= 0 && m_zoomType < kZoomTypeCount)
        m_zoomItems[m_zoomType]->setChecked(true);
}

// Once, while MainIniSetup allows it and the legacy file is there. False when the user ended the program.
bool frmMain::OfferLegacyMigration()
{
    if (m_settings.MainIniSetup != -1 || m_services.windowsFolder.isEmpty() ||
        LegacyIniPath(m_services.windowsFolder).isEmpty())
        return true;
    if (MigrateLegacySettings(m_services.windowsFolder, m_services.store, m_settings, m_document,
                              m_services.messages) == MigrationOutcome::EndProgram)
        return false;
    m_zoomType = m_settings.ZoomType;
    PlaceWindow();
    UpdateLabelCount(m_document);
    RedrawPreview();
    m_drawnZoomType = m_zoomType;
    return true;
}

void frmMain::SetZoom(int index)
{
    if (index >= 0 && index < kZoomTypeCount)
        m_zoomItems[index]->setChecked(true);
    m_settings.MainWindowState = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    for (int i = 0; i < kZoomTypeCount; ++i) {
        if (m_zoomItems[i]->isChecked())
            m_zoomType = i;
    }
    if (m_zoomType != m_drawnZoomType) {
        RedrawPreview();
        m_drawnZoomType = m_zoomType;
    }
    FocusPaper();
}

PreviewView frmMain::CurrentView() const
{
    return PreviewView{
        m_zoomType, m_zoomFactor,
        GridSettings{m_settings.MainGridLine, m_settings.MainGridLineSpase, m_settings.MainGridLineColor}};
}

void frmMain::RedrawPreview()
{
    BusyCursor busy;
    m_picPaper->hide();
    m_zoomFactor = ZoomFactorFor(m_zoomType, m_zoomFactor);
    LayoutMainWindow();
    DrawPreviewImage();
    m_picPaper->show();
    m_picPaper->update();
}

void frmMain::DrawPreviewImage()
{
    const double tppX = twipsPerPixelX();
    // Drawn in the screen's own pixels, so that a scaled screen shows the sheet sharp.
    const double ratio = m_picPaper->devicePixelRatioF();
    const QSize size = m_picPaper->size() * ratio;
    if (m_picPaper->image.size() != size || m_picPaper->image.devicePixelRatio() != ratio) {
        m_picPaper->image = MakePreviewImage(size, tppX);
        m_picPaper->image.setDevicePixelRatio(ratio);
    }
    QPainter painter(&m_picPaper->image);
    PainterSurface surface(painter, 1.0 / tppX, kSystemWindow);
    // The sheet picture keeps its colour and font from one redraw to the next, as a persistent picture does.
    surface.ForeColor = m_paperForeColor;
    surface.FontName = m_paperFontName;
    surface.FontSize = m_paperFontSize;
    DrawPreviewSheet(surface, m_document, CurrentView());
    m_paperForeColor = surface.ForeColor;
    m_paperFontName = surface.FontName;
    m_paperFontSize = surface.FontSize;
    ++m_redrawCount;
}

void frmMain::LayoutMainWindow()
{
    if (!m_layoutEnabled)
        return;
    if (!isMinimized()) {
        const QSize minimum(ToPixelsX(kMinimumWindowWidth), ToPixelsY(kMinimumWindowHeight));
        if (height() < minimum.height() || width() < minimum.width())
            resize(std::max(width(), minimum.width()), std::max(height(), minimum.height()));
    }
    SizePreviewPaper();
    m_toolbar->setVisible(true);
    const int toolbarHeight = ToPixelsY(kToolbarHeight);
    m_toolbar->setGeometry(0, 0, m_client->width(), toolbarHeight);
    const int barWidth = ToPixelsX(kScrollBarThickness);
    const int barHeight = ToPixelsY(kScrollBarThickness);
    m_vscView->setGeometry(m_client->width() - barWidth, toolbarHeight, barWidth,
                           std::max(0, m_client->height() - barHeight - toolbarHeight));
    m_hscView->setGeometry(0, m_client->height() - barHeight, std::max(0, m_client->width() - barWidth), barHeight);

    // In twips, from the controls as they really are. The bars are ordinary ints here, so a 200 % sheet in a small
    // window is reachable to its last twip.
    const double clientWidth = ToTwipsX(m_client->width());
    const double clientHeight = ToTwipsY(m_client->height());
    const double verticalMaximum =
        ToTwipsY(m_picForm->height()) - clientHeight + ToTwipsY(m_hscView->height()) + ToTwipsY(m_toolbar->height());
    const double horizontalMaximum = ToTwipsX(m_picForm->width()) - clientWidth + ToTwipsX(m_vscView->width());
    m_vscView->setRange(0, std::max(0L, std::lround(verticalMaximum)));
    m_hscView->setRange(0, std::max(0L, std::lround(horizontalMaximum)));
    m_scrollCorner->setGeometry(m_client->width() - barWidth, m_client->height() - barHeight, barWidth, barHeight);

    // Sheet and backdrop always stand where the current scroll values put them.
    ScrollHorizontally(m_hscView->value());
    ScrollVertically(m_vscView->value());
    m_picForm->lower();
    m_vscView->raise();
    m_hscView->raise();
    m_scrollCorner->raise();
    m_toolbar->raise();
    FocusPaper();
}

// The sheet at the zoom, with a 630-twip light-yellow border; a stock without an entry keeps both sizes.
void frmMain::SizePreviewPaper()
{
    if (const auto sheet = SheetSizeForStyle(m_document.LabelStyleName)) {
        const double paperWidth = sheet->width * m_zoomFactor;
        const double paperHeight = sheet->height * m_zoomFactor;
        const QSize paper(ToPixelsX(paperWidth), ToPixelsY(paperHeight));
        m_picPaper->resize(paper);
        m_picForm->resize(paper + 2 * BackdropMarginPixels());
    }
}

// The border in whole pixels, so that the sheet never shifts against the backdrop while it scrolls.
QSize frmMain::BackdropMarginPixels() const
{
    return {ToPixelsX(kBackdropMargin), ToPixelsY(kBackdropMargin)};
}

void frmMain::ScrollHorizontally(int value)
{
    m_picForm->move(-ToPixelsX(value), m_picForm->y());
    m_picPaper->move(m_picForm->x() + BackdropMarginPixels().width(), m_picPaper->y());
}

void frmMain::ScrollVertically(int value)
{
    m_picForm->move(m_picForm->x(), ToPixelsY(kToolbarHeight) - ToPixelsY(value));
    m_picPaper->move(m_picPaper->x(), m_picForm->y() + BackdropMarginPixels().height());
}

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
    // Touchpads deliver fractions of a notch; they add up until they make a whole small change.
    QScrollBar* bar = (event->modifiers() & Qt::ShiftModifier) ? m_hscView : m_vscView;
    constexpr double kTwipsPerNotch = 3.0 * kScrollSmallChange;
    m_wheelRemainder += (event->angleDelta().y() + event->angleDelta().x()) * kTwipsPerNotch / 120.0;
    const int scrolled = int(m_wheelRemainder);
    m_wheelRemainder -= scrolled;
    bar->setValue(bar->value() - scrolled);
    event->accept();
}

void frmMain::FocusPaper()
{
    m_picPaper->setFocus(Qt::OtherFocusReason);
}

void frmMain::ShowPaperPopup(QPoint globalPosition)
{
    m_popup->popup(globalPosition - QPoint(m_popup->sizeHint().width() / 2, 0));
}

bool frmMain::AskSaveChanges()
{
    if (!m_document.Modified)
        return true;
    switch (m_services.messages.show(kSavePrompt, kProductTitle, MessageButtons::YesNoCancel, MessageIcon::Question)) {
    case MessageAnswer::Yes:
        SaveDocument();
        return true;
    case MessageAnswer::No:
        return true;
    default:
        return false;
    }
}

void frmMain::NewDocument()
{
    if (!AskSaveChanges())
        return;
    BusyCursor busy;
    ClearDocument(m_document, m_working);
    ReadDefaultItemSettings(m_services.store, m_document);
    ReadPosCorrect(m_services.store, m_document);
    ReadAboutAppVersion(m_services.store, m_settings);
    m_document.Modified = false;
    setCaption(UntitledCaption());
    m_document.FilePath.clear();
    m_document.FileName.clear();
    UpdateLabelCount(m_document);
    RedrawPreview();
    m_drawnZoomType = m_zoomType;
}

void frmMain::OpenDocument()
{
    if (!AskSaveChanges())
        return;
    const QString path = m_services.fileDialogs.openFileName(
        {kOpenDialogTitle, kFilterDescription, kFilterPattern, kDefaultSuffix, m_lastChosenFileName});
    if (path.isEmpty())
        return;
    m_lastChosenFileName = path;
    if (ReadLabelFile(path, m_document, m_services.messages) != LabelFileRead::Success)
        return;
    BusyCursor busy;
    m_document.FilePath = path;
    m_document.FileName = QFileInfo(path).fileName();
    UpdateLabelCount(m_document);
    RedrawPreview();
    m_drawnZoomType = m_zoomType;
    m_document.Modified = false;
    setCaption(NamedCaption(m_document.FileName));
}

void frmMain::SaveDocument()
{
    if (m_document.FilePath.isEmpty()) {
        SaveDocumentAs();
        return;
    }
    if (!WriteLabelFile(m_document.FilePath, m_document, m_services.messages))
        return;
    m_document.Modified = false;
    setCaption(NamedCaption(m_document.FileName));
}

void frmMain::SaveDocumentAs()
{
    const QString path = m_services.fileDialogs.saveFileName(
        {kSaveDialogTitle, kFilterDescription, kFilterPattern, kDefaultSuffix, m_document.FilePath});
    if (path.isEmpty())
        return;
    m_lastChosenFileName = path;
    m_document.FilePath = path;
    m_document.FileName = QFileInfo(path).fileName();
    if (!WriteLabelFile(path, m_document, m_services.messages))
        return;
    m_document.Modified = false;
    setCaption(NamedCaption(m_document.FileName));
}

// The dialogs behind these commands are built in their own modules; until they exist the commands do nothing.
void frmMain::OpenTextEditDialog() {}
void frmMain::OpenItemSettingDialog() {}

void frmMain::OpenPosCorrectDialog()
{
    kestro::OpenPosCorrectDialog(this, {m_document, *this, m_services.store, *m_help, m_services.screen});
}

void frmMain::OpenGridSettingDialog()
{
    kestro::OpenGridSettingDialog(this, {m_settings, m_services.store, [this] { RedrawPreview(); },
                                         [this](OleColor initial) -> std::optional<OleColor> {
                                             const QColor chosen = QColorDialog::getColor(ResolveColour(initial), this);
                                             if (!chosen.isValid())
                                                 return std::nullopt;
                                             return Rgb(chosen.red(), chosen.green(), chosen.blue());
                                         }});
}

void frmMain::ShowPrinterSetup()
{
    kestro::ShowPrinterSetup(m_services.printer, this);
}

void frmMain::PrintCommand()
{
    if (PrintCommandWithConfirmation(m_printer, m_document, m_services.messages, PrintDocumentName(m_document)))
        FocusPaper();
}

void frmMain::ExportPdfCommand()
{
    const QString path = m_services.fileDialogs.saveFileName(
        {kPdfDialogTitle, kPdfFilterDescription, kPdfFilterPattern, kPdfSuffix, PdfNameFor(m_document.FilePath)});
    if (path.isEmpty())
        return;
    QString error;
    {
        BusyCursor busy;
        error = ExportPdf(m_document, path);
    }
    if (!error.isEmpty())
        m_services.messages.show(error, kProductTitle, MessageButtons::Ok, MessageIcon::Critical);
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
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    m_settings.MainLeft = float(normal.left() * twipsPerPixelX());
    m_settings.MainTop = float(normal.top() * twipsPerPixelY());
    m_settings.MainHeight = float(normal.height() * twipsPerPixelY());
    m_settings.MainWidth = float(normal.width() * twipsPerPixelX());
}

void frmMain::closeEvent(QCloseEvent* event)
{
    if (!AskSaveChanges()) {
        event->ignore();
        return;
    }
    RecordWindowPlacement();
    m_settings.MainWindowState = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    for (int i = 0; i < kZoomTypeCount; ++i) {
        if (m_zoomItems[i]->isChecked())
            m_zoomType = i;
    }
    m_settings.ZoomType = std::int16_t(m_zoomType);
    SettingsStore& store = m_services.store;
    WriteMainPos(store, m_settings);
    WriteTextEditPos(store, m_settings);
    WriteItemSettingPos(store, m_settings);
    WriteWindowState(store, m_settings);
    m_help->quit();
    event->accept();
    QCoreApplication::quit();
}

} // namespace kestro
