// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/frmtextedit.h"

#include "base/numbertext.h"
#include "base/product.h"
#include "dialogs/frmitemcopy.h"
#include "document/labelfile.h"
#include "platform/dialogbuttons.h"
#include "platform/gui/busycursor.h"
#include "platform/gui/widgetplacement.h"
#include "platform/helpviewer.h"
#include "platform/messagebox.h"
#include "platform/screenmetrics.h"
#include "settings/appsettings.h"
#include "stocks/stockcatalogue.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>

namespace kestro {

namespace {

// Builds and runs the modal dialog in which the ten item texts of each label are edited. Texts
// pass through three places: the boxes of the shown label, WorkingTexts for all labels, and the
// document. CommitTextEditPage checks the boxes and moves them into WorkingTexts, ShowTextEditPage
// loads them back, and ApplyTextEdit copies WorkingTexts into the document and redraws the
// preview. m_currentLabel ties the boxes to one label, so a page has to be stored before that
// index changes.
QString CaptionText()
{
    // The context is spelled out because these are free functions; it matches the class name, so
    // the texts sit with the dialog's own translations.
    return QCoreApplication::translate("kestro::frmTextEdit", "項目の入力");
}
QString CommaRefusedText()
{
    return QCoreApplication::translate("kestro::frmTextEdit", "項目に\",\"の記号を入力することはできません");
}
QString CharacterRefusedText()
{
    return QCoreApplication::translate("kestro::frmTextEdit", "項目に\"%1\"の文字を入力することはできません");
}
QString ReadDiskButtonText()
{
    return QCoreApplication::translate("kestro::frmTextEdit", "ﾃﾞｨｽｸから(&D)...");
}
const QString kItemFontName = QStringLiteral("ＭＳ Ｐゴシック");
constexpr double kItemFontSize = 11.25;
constexpr int kItemAreaHeight = 230; // pixels: about eight of the ten rows at a time
constexpr int kItemBoxWidth = 290;
constexpr double kRowPitch = 405; // twips
constexpr double kRowHeight = 330;
constexpr double kFirstRowTop = 225;

} // namespace

// The services parameter is moved from first, so m_stock and the constructor body read m_services
// instead. This relies on m_services being declared before m_stock in the class.
frmTextEdit::frmTextEdit(QWidget* owner, EditDialogServices services)
    : QDialog(owner, EditDialogFlags())
    , m_services(std::move(services))
    , m_stock(m_services.stocks.find(m_services.document.LabelStyleName))
    , tabTextEdit(new LabelTabs(this))
    , cmdReadDisk(MakeDialogButton(ReadDiskButtonText(), QStringLiteral("cmdReadDisk"), this))
    , cmdHelp(MakeDialogButton(HelpButtonText(), QStringLiteral("cmdHelp"), this))
    , cmdDecision(MakeDialogButton(DecisionButtonText(), QStringLiteral("cmdDecision"), this))
    , cmdCancel(MakeDialogButton(CancelButtonText(), QStringLiteral("cmdCancel"), this))
    , cmdUpdate(MakeDialogButton(UpdateButtonText(), QStringLiteral("cmdUpdate"), this))
{
    BusyCursor busy;
    setObjectName(QStringLiteral("frmTextEdit"));
    setWindowTitle(CaptionText());
    tabTextEdit->setObjectName(QStringLiteral("tabTextEdit"));
    // Enter in a text box therefore triggers "確定", which stores the texts and closes the dialog.
    cmdDecision->setDefault(true);

    auto* panel = new QWidget;
    // The form's rows: a box 330 twips high every 405 twips, the first 225 twips down.
    const double twipsPerPixel = m_services.screen.twipsPerPixelY();
    // Rounds to the nearest pixel. At 15 twips per pixel the pitch is 27, the box height 22 and
    // the first top 15.
    const auto pixels = [twipsPerPixel](double twips) { return int(std::lround(twips / twipsPerPixel)); };
    auto* rows = new QGridLayout(panel);
    // The gap is the difference of two rounded values, so box plus gap equals the rounded pitch.
    // At 12 twips per pixel the pitch 33.75 gives 34 and the height 27.5 gives 28, leaving a gap
    // of 6.
    rows->setVerticalSpacing(pixels(kRowPitch) - pixels(kRowHeight));
    const QMargins margins = rows->contentsMargins();
    rows->setContentsMargins(margins.left(), pixels(kFirstRowTop), margins.right(), margins.bottom());
    const QIcon overflowMark = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    QFont itemFont(kItemFontName);
    itemFont.setPointSizeF(kItemFontSize);
    for (int i = 0; i < kItemsPerLabel; ++i) {
        lblItemEditTytle[i] = new QLabel(ItemRowCaption(i), panel);
        lblItemEditTytle[i]->setObjectName(QStringLiteral("lblItemEditTytle%1").arg(i));
        txtItemEdit[i] = new QLineEdit(panel);
        txtItemEdit[i]->setObjectName(QStringLiteral("txtItemEdit%1").arg(i));
        // The limit also cuts text put in by setText, not just typing.
        txtItemEdit[i]->setMaxLength(kItemTextLength);
        txtItemEdit[i]->setFont(itemFont);
        txtItemEdit[i]->setMinimumWidth(kItemBoxWidth);
        lblItemEditTytle[i]->setBuddy(txtItemEdit[i]);
        actOverflow[i] = txtItemEdit[i]->addAction(overflowMark, QLineEdit::TrailingPosition);
        actOverflow[i]->setObjectName(QStringLiteral("actOverflow%1").arg(i));
        actOverflow[i]->setText(RunsPastLabelText());
        actOverflow[i]->setToolTip(RunsPastLabelTipText());
        actOverflow[i]->setVisible(false);
        // textChanged fires for typing and for setText alike, so the mark also follows texts that
        // readDisk puts in.
        connect(txtItemEdit[i], &QLineEdit::textChanged, this, [this, i] { markOverflow(i); });
        cmdCommonItem[i] = MakeDialogButton(QStringLiteral("Copy"), QStringLiteral("cmdCommonItem%1").arg(i), panel);
        txtItemEdit[i]->setFixedHeight(pixels(kRowHeight));
        cmdCommonItem[i]->setFixedHeight(pixels(kRowHeight));
        rows->addWidget(lblItemEditTytle[i], i, 0);
        rows->addWidget(txtItemEdit[i], i, 1);
        rows->addWidget(cmdCommonItem[i], i, 2);
        connect(cmdCommonItem[i], &QPushButton::clicked, this, [this, i] { copyItem(i); });
    }
    picItem = MakeItemScrollArea(this, panel, m_services.screen);
    picItem->setFixedHeight(kItemAreaHeight);
    // The width is taken once all rows are in the panel; it adds the vertical scroll bar and 4
    // pixels so that the rows fit beside the bar.
    picItem->setMinimumWidth(panel->sizeHint().width() + picItem->verticalScrollBar()->sizeHint().width() + 4);
    tabTextEdit->setRowWidth(picItem->minimumWidth());

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdReadDisk);
    buttons->addStretch();
    for (QPushButton* button : {cmdHelp, cmdDecision, cmdCancel, cmdUpdate})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    // The layout holds the dialog at its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(0);
    layout->addWidget(tabTextEdit);
    layout->addWidget(picItem);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    // The fields first, so that a space typed after a Tab lands in a field, never on a Copy button.
    std::vector<QWidget*> order{tabTextEdit};
    order.insert(order.end(), std::begin(txtItemEdit), std::end(txtItemEdit));
    order.insert(order.end(), std::begin(cmdCommonItem), std::end(cmdCommonItem));
    order.insert(order.end(), {cmdReadDisk, cmdHelp, cmdDecision, cmdCancel, cmdUpdate});
    ChainTabOrder(order);

    // The check must run while m_currentLabel still names the label being left, because
    // CommitTextEditPage stores the boxes under that index. The handler below then moves the index
    // before it loads the new page.
    tabTextEdit->setLeaveCheck([this] { return CommitTextEditPage(); });
    connect(tabTextEdit, &LabelTabs::labelChanged, this, [this](int label) {
        m_currentLabel = label;
        ShowTextEditPage();
    });
    // Without a reader the button stays disabled, which matters because readDisk calls the service
    // without testing it.
    cmdReadDisk->setEnabled(bool(m_services.readDisk));
    connect(cmdReadDisk, &QPushButton::clicked, this, &frmTextEdit::readDisk);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { m_services.help.showTopic(kHelpTopicTextEdit); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { ApplyTextEdit(); });
    // A refused page keeps the dialog open, with the focus in the box to correct.
    connect(cmdDecision, &QPushButton::clicked, this, [this] {
        if (ApplyTextEdit())
            accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Every label position is filled, not just the first LabelCount, because ApplyTextEdit copies
    // all positions back. This has to come before ShowTextEditPage, which reads WorkingTexts.
    for (int label = 0; label < kLabelPositions; ++label)
        for (int item = 0; item < kItemsPerLabel; ++item)
            m_services.working.WorkingTexts[label].setItem(item,
                                                           TrimBlanks(m_services.document.Texts[label].ItemText[item]));
    tabTextEdit->rebuild(m_services.document.LabelCount);
    ShowTextEditPage();
    adjustSize();
    MoveToRememberedPosition(*this, m_services.settings.TextEditLeft, m_services.settings.TextEditTop,
                             m_services.screen);
    txtItemEdit[0]->setFocus();
}

PageCommit frmTextEdit::CommitTextEditPage()
{
    // All ten boxes are checked before any is stored, so a refusal leaves the label's working
    // texts as they were.
    for (int i = 0; i < kItemsPerLabel; ++i) {
        const QStringView text = TrimBlanks(txtItemEdit[i]->text());
        QString refusal;
        if (text.contains(u','))
            refusal = CommaRefusedText();
        else if (const auto bad = FirstUnsavableCharacter(text))
            refusal = CharacterRefusedText().arg(*bad);
        if (!refusal.isEmpty()) {
            m_services.messages.show(refusal, kProductTitle, MessageButtons::Ok, MessageIcon::None);
            txtItemEdit[i]->setFocus();
            return PageCommit::Refused;
        }
    }
    LabelTexts& working = m_services.working.WorkingTexts[m_currentLabel];
    for (int i = 0; i < kItemsPerLabel; ++i) {
        working.setItem(i, TrimBlanks(txtItemEdit[i]->text()));
        // Compared after setItem, so it is the text as stored that is held against the document's.
        if (working.ItemText[i] != m_services.document.Texts[m_currentLabel].ItemText[i])
            MarkDocumentModified(m_services.document, m_services.caption);
    }
    return PageCommit::Stored;
}

// Overwrites all ten boxes, so typing that was not committed first is lost.
void frmTextEdit::ShowTextEditPage()
{
    const LabelTexts& working = m_services.working.WorkingTexts[m_currentLabel];
    for (int i = 0; i < kItemsPerLabel; ++i) {
        txtItemEdit[i]->setText(TrimBlanks(working.ItemText[i]).toString());
        // Called explicitly because setText sends no signal when the text is unchanged, yet the
        // answer can differ between labels.
        markOverflow(i);
    }
}

// Neither the preview nor the printout clips a long text, so the box says when it will run past its label.
void frmTextEdit::markOverflow(int item)
{
    // RunsPastLabel is given the label counted from 1, so the first tab, index 0, is passed as 1.
    // The text is trimmed as it would be on storing.
    actOverflow[item]->setVisible(RunsPastLabel(m_services.document, m_stock, m_currentLabel + 1, item,
                                                TrimBlanks(txtItemEdit[item]->text()).toString()));
}

bool frmTextEdit::ApplyTextEdit()
{
    // The shown page has to reach WorkingTexts first, or the copy below would miss its latest
    // typing.
    if (CommitTextEditPage() == PageCommit::Refused)
        return false;
    BusyCursor busy;
    for (int label = 0; label < kLabelPositions; ++label)
        for (int item = 0; item < kItemsPerLabel; ++item)
            m_services.document.Texts[label].setItem(item,
                                                     TrimBlanks(m_services.working.WorkingTexts[label].ItemText[item]));
    MarkDocumentModified(m_services.document, m_services.caption);
    // Comes after the copy, so that the preview is drawn from the new texts.
    m_services.redrawPreview();
    return true;
}

// Accepting and rejecting both end here, so the position is remembered however the dialog is
// closed. It is read before QDialog::done hides the window.
void frmTextEdit::done(int result)
{
    RememberPosition(*this, m_services.settings.TextEditLeft, m_services.settings.TextEditTop, m_services.screen);
    QDialog::done(result);
}

// Commits first because the copy form works from WorkingTexts and its callback reloads the boxes
// from there; uncommitted typing would be missing from the one and wiped by the other.
void frmTextEdit::copyItem(int item)
{
    if (CommitTextEditPage() == PageCommit::Refused)
        return;
    frmItemCopy copy(this, m_services.messages, m_services.working.WorkingTexts,
                     TrimBlanks(txtItemEdit[item]->text()).toString(), item, m_currentLabel,
                     m_services.document.LabelCount, [this] { ShowTextEditPage(); });
    {
        // The block ends the busy cursor before exec starts waiting for the user.
        BusyCursor busy;
        // The size has to be settled before the form can be centred by it.
        copy.adjustSize();
        CentreWindowOverOwner(copy, this);
        copy.FillCopyLists();
        copy.EnableCopyLists();
    }
    copy.exec();
}

// What the disk gives goes into the boxes of the shown label, to be stored like typing by "更新" or "確定".
void frmTextEdit::readDisk()
{
    // The reader gets a snapshot of the boxes, including typing not yet stored, and the lambda
    // returns it for whichever label is asked for.
    LabelTexts shown;
    for (int i = 0; i < kItemsPerLabel; ++i)
        shown.setItem(i, txtItemEdit[i]->text());
    const auto outcome = m_services.readDisk(
        this, {[shown](int) { return shown; }, m_services.document.LabelCount, m_currentLabel, true});
    // With no outcome the boxes keep their texts.
    if (!outcome)
        return;
    // Only items marked as written are replaced. WorkingTexts is not touched, so these texts still
    // pass the checks in CommitTextEditPage.
    for (int i = 0; i < kItemsPerLabel; ++i)
        if (outcome->plan.written[i])
            txtItemEdit[i]->setText(outcome->plan.texts[i]);
}

// The result of exec is not needed, since ApplyTextEdit has already written the document by the
// time the dialog closes.
void OpenTextEditDialog(QWidget* owner, const EditDialogServices& services)
{
    frmTextEdit dialog(owner, services);
    dialog.exec();
}

} // namespace kestro
