// SPDX-License-Identifier: GPL-3.0-or-later
#include "cleaner/frmmain.h"

#include "cleaner/appicon.h"
#include "cleaner/frmabout.h"
#include "cleaner/titles.h"
#include "platform/gui/widgetplacement.h"
#include "platform/messagebox.h"
#include "platform/settingsstore.h"
#include "platform/stockslocation.h"

#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace purgella {

using kestro::MessageAnswer;
using kestro::MessageButtons;
using kestro::MessageIcon;

namespace {

// Spelled exactly as in the table of InstallFontSubstitutes, which supplies the IPA font where
// this one is missing.
const QString UiFontName = QStringLiteral("ＭＳ Ｐゴシック");

// Each name serves both as the list entry and as the application name handed to the settings
// store, so changing one also changes which settings are looked up and deleted.
const QString Ostrelin = QStringLiteral("Ostrelin for Win");
const QString Velmora = QStringLiteral("Velmora for Win");
const QString Panthex = QStringLiteral("Panthex for Win");
const QString Quorvane = QStringLiteral("Quorvane for Win");

// A value under this key is what shows that a product has settings; see ConfirmAndDelete.
const QString VersionKey = QStringLiteral("AboutAppVersion");
const QString SettingsSection = QStringLiteral("Settings");
const QString ControlSection = QStringLiteral("Control");
const QString PosSection = QStringLiteral("Pos");

QString ExplanationText()
{
    // A free function has no tr(), so the window's class is named as the translation context by
    // hand.
    return QCoreApplication::translate(
        "purgella::frmMain", "解説：このソフトウェアは、レジストリに登録されている設定情報を削除するツールです．"
                             "ソフトウェアの動作が不安定になったり、設定情報を初期化したい場合にお使いください．\n\n"
                             "使用方法：リストから削除したいソフトウェアを選択して、削除ボタンを押してください．\n");
}

QString NotFoundText(const QString& application)
{
    return QCoreApplication::translate("purgella::frmMain", "レジストリに %1 の設定情報は見つかりませんでした．")
        .arg(application);
}

QString QuestionText(const QString& application)
{
    return QCoreApplication::translate("purgella::frmMain", "レジストリから %1 の設定情報を削除してもよろしいですか？")
        .arg(application);
}

QString DeletedText(const QString& application)
{
    return QCoreApplication::translate("purgella::frmMain", "レジストリから %1 の設定情報を削除しました．")
        .arg(application);
}

// Kestro-V's own label stocks are the user's work, not settings: they stay, and the user is told where.
QString KeptStocksText(const QString& stocksFile)
{
    // Opens with a blank line because it is appended to DeletedText in the same message box.
    return QCoreApplication::translate("purgella::frmMain",
                                       "\n\nユーザー定義の用紙は設定情報ではないため削除していません (") +
           QDir::toNativeSeparators(stocksFile) + QCoreApplication::translate("purgella::frmMain", ")．");
}

QString NotDeletedText(const QString& application)
{
    return QCoreApplication::translate("purgella::frmMain", "レジストリから %1 の設定情報を削除できませんでした．")
        .arg(application);
}

// Takes a fraction because the explanation is set in 9.75 points, which the integer setPointSize
// could not hold.
QFont UiFont(qreal pointSize)
{
    QFont font(UiFontName);
    font.setPointSizeF(pointSize);
    return font;
}

} // namespace

frmMain::frmMain(kestro::SettingsStore& store, kestro::MessageBoxService& messages, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_store(store)
    , m_messages(messages)
    , cmbAppName(new QComboBox(this))
    , cmdDelete(new QPushButton(tr("削除(&D)"), this))
    , cmdExit(new QPushButton(tr("終了(&X)"), this))
    , lblMsg(new QLabel(this))
{
    setObjectName(QStringLiteral("frmMain"));
    cmbAppName->setObjectName(QStringLiteral("cmbAppName"));
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    lblMsg->setObjectName(QStringLiteral("lblMsg"));

    auto* menuBar = new QMenuBar(this);
    mnuFile = menuBar->addMenu(tr("ﾌｧｲﾙ(&F)"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFileDelete = mnuFile->addAction(tr("レジストリの削除(&D)"));
    mnuFileDelete->setObjectName(QStringLiteral("mnuFileDelete"));
    mnuFile->addSeparator();
    mnuFileExit = mnuFile->addAction(tr("Purgella を終了する(&X)"));
    mnuFileExit->setObjectName(QStringLiteral("mnuFileExit"));
    mnuHelp = menuBar->addMenu(tr("ﾍﾙﾌﾟ(&H)"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelpAbout = mnuHelp->addAction(tr("ﾊﾞｰｼﾞｮﾝ情報(&A)..."));
    mnuHelpAbout->setObjectName(QStringLiteral("mnuHelpAbout"));

    // Must come before completer() is used below: a combo box that is not editable has no
    // completer, and the call would return null.
    cmbAppName->setEditable(true);
    // Typed text must not grow the list, and only an exact name may pick a product.
    cmbAppName->setInsertPolicy(QComboBox::NoInsert);
    cmbAppName->completer()->setCaseSensitivity(Qt::CaseSensitive);
    cmbAppName->setFont(UiFont(12));
    cmdDelete->setFont(UiFont(12));
    cmdExit->setFont(UiFont(12));
    // Enter closes the window instead of starting a deletion, unless the delete button itself has
    // the focus.
    cmdExit->setDefault(true);
    lblMsg->setFont(UiFont(9.75));
    lblMsg->setWordWrap(true);
    lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    // As the layout's menu bar it sits above the content margins, across the full width.
    layout->setMenuBar(menuBar);
    layout->setContentsMargins(10, 8, 10, 6);
    layout->setSpacing(8);
    layout->addWidget(cmbAppName);
    layout->addLayout(buttons);
    layout->addWidget(lblMsg, 1);

    // The button and the menu entry share one slot, so both go through the same check and
    // question.
    connect(cmdDelete, &QPushButton::clicked, this, &frmMain::DeleteSelectedProduct);
    connect(mnuFileDelete, &QAction::triggered, this, &frmMain::DeleteSelectedProduct);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    connect(mnuFileExit, &QAction::triggered, this, &QWidget::close);
    connect(mnuHelpAbout, &QAction::triggered, this, &frmMain::OpenAboutBox);

    setWindowIcon(AppIcon());
    setFixedSize(420, 212);
    setWindowTitle(ProductTitle);
    lblMsg->setText(ExplanationText());
    FillProductList();
}

void frmMain::showEvent(QShowEvent* event)
{
    // Centred once, when the frame around the window is known, so the whole window sits in the middle.
    if (!m_placed) {
        m_placed = true;
        kestro::CentreWindowOnScreen(*this);
    }
    QDialog::showEvent(event);
}

// Clears first, so a repeated call does not double the entries, and leaves the first product
// selected.
void frmMain::FillProductList()
{
    cmbAppName->clear();
    cmbAppName->addItems({Ostrelin, Velmora, Panthex, Quorvane});
    cmbAppName->setCurrentIndex(0);
}

// Goes by the text and not by the index, because the box is editable and the text need not be a
// list entry. The comparison is exact: "velmora for win" or a name with a trailing blank matches
// nothing, and the call ends without a message.
void frmMain::DeleteSelectedProduct()
{
    const QString name = cmbAppName->currentText();
    if (name == Ostrelin || name == Velmora || name == Panthex)
        DeleteSettingsSection(name);
    else if (name == Quorvane)
        DeleteControlAndPosSections();
}

// For the products that keep everything in one section, the section tested is also the one
// deleted.
void frmMain::DeleteSettingsSection(const QString& application)
{
    ConfirmAndDelete(application, SettingsSection, {SettingsSection});
}

// Only the Control section is tested for the version; Pos is deleted along with it but has no say
// in whether settings count as found.
void frmMain::DeleteControlAndPosSections()
{
    ConfirmAndDelete(Quorvane, ControlSection, {ControlSection, PosSection});
}

// Runs the whole deletion: test, question, deletion, report. `testedSection` decides whether the
// product has settings at all, while `sections` lists what goes. Nothing is deleted before the
// user has answered OK.
void frmMain::ConfirmAndDelete(const QString& application, const QString& testedSection, const QStringList& sections)
{
    // The program may have written its settings since the last look; the store rereads what changed on disk.
    m_store.Sync();
    // An entry with an empty value counts as not found, just like a missing one.
    if (m_store.Read(application, testedSection, VersionKey).isEmpty()) {
        m_messages.show(NotFoundText(application), ProgramTitle, MessageButtons::Ok, MessageIcon::None);
        return;
    }
    // Any answer but OK leaves the settings as they are and shows no further message.
    if (m_messages.show(QuestionText(application), ProductTitle, MessageButtons::OkCancel, MessageIcon::Question) !=
        MessageAnswer::Ok)
        return;
    // Every section is attempted even after one has failed, so that as little as possible is left behind.
    bool deleted = true;
    // DeleteSection stands to the left of && so that it runs even when `deleted` is already false.
    // If Control fails and Pos succeeds, both have been tried and the result stays false.
    for (const QString& section : sections)
        deleted = m_store.DeleteSection(application, section) && deleted;
    // The stocks file is looked for under the store's own configuration root, and only Velmora's
    // report mentions it. The note is added to the success message alone.
    const QString stocksFile = kestro::StocksFilePath(m_store.ConfigRoot());
    const QString kept =
        application == Velmora && QFileInfo::exists(stocksFile) ? KeptStocksText(stocksFile) : QString();
    if (deleted)
        m_messages.show(DeletedText(application) + kept, ProgramTitle, MessageButtons::Ok, MessageIcon::None);
    else
        m_messages.show(NotDeletedText(application), ProgramTitle, MessageButtons::Ok, MessageIcon::Critical);
}

// The box lives on the stack: exec() returns only once it is closed, and it is destroyed here
// before its parent window could delete it.
void frmMain::OpenAboutBox()
{
    frmAbout box(this);
    box.exec();
}

} // namespace purgella
