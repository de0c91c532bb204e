// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/frmitemsetting.h"

#include "base/numbertext.h"
#include "base/product.h"
#include "dialogs/frmsettingcopy.h"
#include "document/fontstyle.h"
#include "document/labelfile.h"
#include "platform/choosers.h"
#include "platform/dialogbuttons.h"
#include "platform/gui/accessiblerole.h"
#include "platform/gui/busycursor.h"
#include "platform/gui/qtcolour.h"
#include "platform/gui/widgetplacement.h"
#include "platform/helpviewer.h"
#include "platform/messagebox.h"
#include "platform/screenmetrics.h"
#include "settings/appsettings.h"
#include "settings/defaultitemsettings.h"
#include "stocks/stockcatalogue.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kestro {

namespace {

// Edits the item settings of a sheet's labels together with its stock, cutting lines and ruled
// lines. The controls show one label at a time, while the working copy holds the settings of all
// labels. A page travels from the controls to the working copy on commit and back when it is
// shown, so a commit has to come before m_currentLabel changes or the working copy is read.
// Applying copies the working settings into the document and redraws the preview. While the code
// itself fills the stock list, m_listHandling is false and the list's signals are ignored.
QString CaptionText()
{
    return QCoreApplication::translate("kestro::frmItemSetting", "項目の設定");
}
QStringList CuttingLineEntries()
{
    // The order is part of the stored data: the list index goes into the document as
    // CuttingLineType. Index 2, for example, is the solid line, so a new entry can go at the end
    // but not in between.
    return {QCoreApplication::translate("kestro::frmItemSetting", "\"＋\"を各ｺｰﾅｰに印刷する"),
            QCoreApplication::translate("kestro::frmItemSetting", "\"・\"を各ｺｰﾅｰに印刷する"),
            QCoreApplication::translate("kestro::frmItemSetting", "実線を印刷する"),
            QCoreApplication::translate("kestro::frmItemSetting", "鎖線を印刷する"),
            QCoreApplication::translate("kestro::frmItemSetting", "点線を印刷する"),
            QCoreApplication::translate("kestro::frmItemSetting", "一点鎖線を印刷する"),
            QCoreApplication::translate("kestro::frmItemSetting", "二点鎖線を印刷する")};
}
QStringList RuledLineEntries()
{
    // The list index is stored as RuledLineLen, so the order has to stay. Entries 0 to 2 are thin,
    // medium and thick; 3 to 5 repeat them with rounded corners, so the medium rounded line is 1 +
    // 3 = 4.
    return {QCoreApplication::translate("kestro::frmItemSetting", "細線を印刷する"),
            QCoreApplication::translate("kestro::frmItemSetting", "中線を印刷する"),
            QCoreApplication::translate("kestro::frmItemSetting", "太線を印刷する"),
            QCoreApplication::translate("kestro::frmItemSetting", "細線を印刷する(角を丸める)"),
            QCoreApplication::translate("kestro::frmItemSetting", "中線を印刷する(角を丸める)"),
            QCoreApplication::translate("kestro::frmItemSetting", "太線を印刷する(角を丸める)")};
}
QString FontCommaRefusedText()
{
    // Fixed text without a placeholder, unlike the next one, because the refused character is
    // known to be the comma.
    return QCoreApplication::translate("kestro::frmItemSetting",
                                       "フォント名に\",\"の記号を含むフォントは指定できません");
}
QString FontCharacterRefusedText()
{
    // ChooseItemFont puts the offending character in place of %1, so a translation has to keep
    // that marker.
    return QCoreApplication::translate("kestro::frmItemSetting",
                                       "フォント名に\"%1\"の文字を含むフォントは指定できません");
}
constexpr int kStartBoxLength = 3;
constexpr int kItemAreaHeight = 230; // pixels
constexpr int kFontNameWidth = 130;
constexpr int kFontSizeWidth = 40;
constexpr int kFontStyleWidth = 78;
constexpr int kColourBoxSize = 18;
constexpr int kStartBoxWidth = 34;
constexpr double kItemRowPitch = 540; // twips
constexpr int kRowSpacing = 2;        // pixels
constexpr int kSeparatorHeight = 3;

ClickLabel* MakeFontLabel(const QString& name, int width, QWidget* parent)
{
    auto* label = new ClickLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Box);
    // Without this a label does not paint its own background, and the white set below would not
    // show.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    label->setPalette(palette);
    label->setFixedWidth(width);
    label->setMargin(1);
    return label;
}

// An empty start box or a size label without a number reads as 0.
float ReadNumber(const QString& text)
{
    return ParseFloat(text).value_or(0.0f);
}

// A text that still shows the stored value keeps that value as it is: the shown form has at most seven digits.
float ReadShownNumber(const QString& text, float stored)
{
    // With 12.25 stored, an untouched "12.25" returns the stored float itself, "13" returns 13 and
    // an emptied box returns 0. Comparing the texts rather than the numbers keeps digits that the
    // shown form has dropped.
    return text == FormatStoreNumber(stored) ? stored : ReadNumber(text);
}

// Wide enough for three typed digits, and for the longest start position of the sheet, which a file may hold with a
// fraction or four digits: a box that showed only the end of "12.25" would seem to hold 2.25.
int StartBoxWidth(const QFontMetrics& metrics, const std::array<LabelItemSettings, kLabelPositions>& settings)
{
    int widest = metrics.horizontalAdvance(QStringLiteral("000"));
    // What the usual box width leaves beside three digits. If "000" takes 24 pixels, the margins
    // are 34 - 24 = 10, and a start position 38 pixels wide gives a box of 48. With nothing wider
    // than "000" the result is kStartBoxWidth again.
    const int margins = kStartBoxWidth - widest;
    for (const LabelItemSettings& label : settings) {
        for (int i = 0; i < kItemsPerLabel; ++i) {
            for (const float value : {label.UpperLineStartPoi[i], label.LeftLineStartPoi[i]})
                widest = std::max(widest, metrics.horizontalAdvance(FormatStoreNumber(value)));
        }
    }
    return widest + margins;
}

} // namespace

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // The label receives the release even when the mouse has been dragged off it, so the position
    // is tested: letting go outside cancels the click, as on a push button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void ClickLabel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit clicked();
        // Returning without the base call keeps the event accepted. Passed on, Enter would reach
        // the dialog and press its default button, which applies the settings and closes.
        return;
    }
    QLabel::keyPressEvent(event);
}

void ClickLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    // QLabel draws no focus mark for a plain label, so a keyboard user could not tell which cell
    // Space or Enter would open. The rectangle is inset by 2 pixels to stay inside the box frame.
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect().adjusted(2, 2, -2, -2);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

frmItemSetting::frmItemSetting(QWidget* owner, EditDialogServices services)
    : QDialog(owner, EditDialogFlags())
    , m_services(std::move(services))
    , cmbStyle(new QComboBox(this))
    , tabItemSetting(new LabelTabs(this))
    , optCuttingLine(new QButtonGroup(this))
    , cmbCuttingLine(new QComboBox(this))
    , optRuledLine(new QButtonGroup(this))
    , cmbRuledLine(new QComboBox(this))
    , chkSettingDefault(new QCheckBox(tr("ﾃﾞｨﾌｫﾙﾄ値として登録する"), this))
    , cmdHelp(MakeDialogButton(HelpButtonText(), QStringLiteral("cmdHelp"), this))
    , cmdCorrect(MakeDialogButton(tr("補正..."), QStringLiteral("cmdCorrect"), this))
    , cmdDecision(MakeDialogButton(DecisionButtonText(), QStringLiteral("cmdDecision"), this))
    , cmdCancel(MakeDialogButton(CancelButtonText(), QStringLiteral("cmdCancel"), this))
    , cmdUpdate(MakeDialogButton(UpdateButtonText(), QStringLiteral("cmdUpdate"), this))
{
    // Shows the busy cursor until the constructor returns, which covers building the rows and
    // filling them.
    BusyCursor busy;
    setObjectName(QStringLiteral("frmItemSetting"));
    setWindowTitle(CaptionText());
    cmdDecision->setDefault(true);

    // Stock.
    // The frame's mnemonic reaches the list, its only child.
    auto* fraStyle = new QGroupBox(tr(" 用紙(&P) "), this);
    fraStyle->setObjectName(QStringLiteral("fraStyle"));
    cmbStyle->setObjectName(QStringLiteral("cmbStyle"));
    cmbStyle->setAccessibleName(tr("用紙"));
    (new QHBoxLayout(fraStyle))->addWidget(cmbStyle);

    // Items.
    auto* panel = new QWidget;
    auto* rows = new QGridLayout(panel);
    rows->setVerticalSpacing(kRowSpacing);
    // The form's item rows stand 540 twips apart, the separator line between them included.
    const int rowPitch = int(std::lround(kItemRowPitch / m_services.screen.twipsPerPixelY()));
    auto header = [&](const QString& text, int row, int column, int span = 1) {
        auto* label = new QLabel(text, panel);
        rows->addWidget(label, row, column, 1, span, Qt::AlignCenter);
    };
    header(QCoreApplication::translate("kestro::frmItemSetting", "ﾌｫﾝﾄ名"), 1, 1);
    header(QCoreApplication::translate("kestro::frmItemSetting", "ｻｲｽﾞ"), 1, 2);
    header(QCoreApplication::translate("kestro::frmItemSetting", "ｽﾀｲﾙ"), 1, 3);
    header(QCoreApplication::translate("kestro::frmItemSetting", "色"), 1, 4);
    header(QCoreApplication::translate("kestro::frmItemSetting", "印字開始位置"), 0, 5, 4);
    header(QCoreApplication::translate("kestro::frmItemSetting", "上から"), 1, 5, 2);
    header(QCoreApplication::translate("kestro::frmItemSetting", "左から"), 1, 7, 2);
    // What typing and deleting may leave in a start box: up to three digits, or what deleting leaves of a stored
    // value with a fraction. The typed keys themselves are limited in eventFilter.
    auto* startValidator = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}|[0-9]*\\.[0-9]*").arg(kStartBoxLength)), this);
    const int startBoxWidth = StartBoxWidth(fontMetrics(), m_services.document.ItemSettings);
    for (int i = 0; i < kItemsPerLabel; ++i) {
        // Rows 0 and 1 hold the headers and each item takes two grid rows, one for its separator:
        // item 0 stands in row 2, item 1 in row 4 with its line in row 3. Item 0 has no line above
        // it.
        const int row = 2 + 2 * i;
        if (i > 0) {
            auto* line = new QFrame(panel);
            line->setObjectName(QStringLiteral("linItem%1").arg(i - 1));
            line->setFrameShape(QFrame::HLine);
            line->setStyleSheet(QStringLiteral("color: black"));
            line->setFixedHeight(kSeparatorHeight);
            rows->addWidget(line, row - 1, 0, 1, 10);
        }
        chkItem[i] = new QCheckBox(ItemRowCaption(i), panel);
        chkItem[i]->setObjectName(QStringLiteral("chkItem%1").arg(i));
        // Matches the enabled state in which the row's controls are created; showRow sets the real
        // value later.
        chkItem[i]->setChecked(true);
        lblFontName[i] = MakeFontLabel(QStringLiteral("lblFontName%1").arg(i), kFontNameWidth, panel);
        lblFontSize[i] = MakeFontLabel(QStringLiteral("lblFontSize%1").arg(i), kFontSizeWidth, panel);
        lblFontSize[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblFontStyle[i] = MakeFontLabel(QStringLiteral("lblFontStyle%1").arg(i), kFontStyleWidth, panel);
        picFontColor[i] = new ClickLabel(panel);
        picFontColor[i]->setObjectName(QStringLiteral("picFontColor%1").arg(i));
        picFontColor[i]->setFrameShape(QFrame::Box);
        picFontColor[i]->setAutoFillBackground(true);
        picFontColor[i]->setFixedSize(kColourBoxSize, kColourBoxSize);
        // The font name stands for its row's three font cells: Space or Enter on it opens the chooser.
        for (QWidget* cell : std::initializer_list<QWidget*>{lblFontName[i], picFontColor[i]})
            cell->setFocusPolicy(Qt::StrongFocus);
        txtUpperLineStartPoi[i] = new QLineEdit(panel);
        txtUpperLineStartPoi[i]->setObjectName(QStringLiteral("txtUpperLineStartPoi%1").arg(i));
        txtLeftLineStartPoi[i] = new QLineEdit(panel);
        txtLeftLineStartPoi[i]->setObjectName(QStringLiteral("txtLeftLineStartPoi%1").arg(i));
        cmdCommonItem[i] = MakeDialogButton(QStringLiteral("Copy"), QStringLiteral("cmdCommonItem%1").arg(i), panel);
        // Named by their row for a screen reader, which reads no header beside them.
        SetAccessibleRole(lblFontName[i], QAccessible::Button);
        lblFontName[i]->setAccessibleName(tr("%1 のフォント").arg(ItemRowCaption(i)));
        lblFontName[i]->setAccessibleDescription(tr("フォント、サイズ、スタイルを選びます"));
        SetAccessibleRole(picFontColor[i], QAccessible::Button);
        picFontColor[i]->setAccessibleName(tr("%1 の色").arg(ItemRowCaption(i)));
        picFontColor[i]->setAccessibleDescription(tr("文字の色を選びます"));
        txtUpperLineStartPoi[i]->setAccessibleName(tr("%1 の印字開始位置 上から (㎜)").arg(ItemRowCaption(i)));
        txtLeftLineStartPoi[i]->setAccessibleName(tr("%1 の印字開始位置 左から (㎜)").arg(ItemRowCaption(i)));
        cmdCommonItem[i]->setAccessibleName(tr("%1 をコピー").arg(ItemRowCaption(i)));
        cmdCommonItem[i]->setAccessibleDescription(tr("この項目の設定を他のラベルに写します"));

        rows->setRowMinimumHeight(row, rowPitch - kSeparatorHeight - 2 * kRowSpacing);
        rows->addWidget(chkItem[i], row, 0);
        rows->addWidget(lblFontName[i], row, 1, Qt::AlignVCenter);
        rows->addWidget(lblFontSize[i], row, 2, Qt::AlignVCenter);
        rows->addWidget(lblFontStyle[i], row, 3, Qt::AlignVCenter);
        rows->addWidget(picFontColor[i], row, 4, Qt::AlignCenter);
        // Each box is followed by its unit label, so the boxes land in columns 5 and 7 and the
        // units in 6 and 8. The two-column headers above rely on this, as does the copy button in
        // column 9.
        int column = 5;
        for (QLineEdit* box : {txtUpperLineStartPoi[i], txtLeftLineStartPoi[i]}) {
            box->setAlignment(Qt::AlignRight);
            box->setFixedWidth(startBoxWidth);
            box->setValidator(startValidator);
            // Text composed by an input method does not arrive as key presses and would pass by
            // the digit check in eventFilter.
            box->setAttribute(Qt::WA_InputMethodEnabled, false);
            box->installEventFilter(this);
            rows->addWidget(box, row, column++);
            rows->addWidget(new QLabel(tr("㎜"), panel), row, column++);
        }
        rows->addWidget(cmdCommonItem[i], row, 9);

        connect(chkItem[i], &QCheckBox::toggled, this, [this, i](bool on) { setRowEnabled(i, on); });
        // All three font cells open the same chooser, since name, size and style are chosen
        // together.
        for (ClickLabel* label : {lblFontName[i], lblFontSize[i], lblFontStyle[i]})
            connect(label, &ClickLabel::clicked, this, [this, i] { ChooseItemFont(i); });
        connect(picFontColor[i], &ClickLabel::clicked, this, [this, i] { chooseColour(i); });
        connect(cmdCommonItem[i], &QPushButton::clicked, this, [this, i] { copyItem(i); });
    }
    picItem = MakeItemScrollArea(this, panel, m_services.screen);
    picItem->setFixedHeight(kItemAreaHeight);
    // Leaves room for the vertical scroll bar beside the full panel width, so that the rows need
    // no sideways scrolling. The tabs take the same width below.
    picItem->setMinimumWidth(panel->sizeHint().width() + picItem->verticalScrollBar()->sizeHint().width() + 4);
    tabItemSetting->setRowWidth(picItem->minimumWidth());
    tabItemSetting->setObjectName(QStringLiteral("tabItemSetting"));
    auto* fraItemScroll = new QGroupBox(tr(" 項目 "), this);
    fraItemScroll->setObjectName(QStringLiteral("fraItemScroll"));
    auto* items = new QVBoxLayout(fraItemScroll);
    items->setSpacing(0);
    items->addWidget(tabItemSetting);
    items->addWidget(picItem);

    // Lines.
    auto lineFrame = [this](const QString& title, const char* name, QButtonGroup* options, QComboBox* list,
                            const QStringList& entries) {
        auto* frame = new QGroupBox(title, this);
        frame->setObjectName(QLatin1String("fra") + QLatin1String(name));
        auto* layout = new QGridLayout(frame);
        for (int k = 0; k < 2; ++k) {
            auto* option = new QRadioButton(k == 0 ? tr("印字する") : tr("印字しない"), frame);
            option->setObjectName(QLatin1String("opt") + QLatin1String(name) + QString::number(k));
            options->addButton(option, k);
            layout->addWidget(option, 0, k);
        }
        list->setObjectName(QLatin1String("cmb") + QLatin1String(name));
        list->setAccessibleName(title.trimmed());
        list->addItems(entries);
        list->setCurrentIndex(0);
        layout->addWidget(list, 1, 0, 1, 2);
        // A change of choice toggles two buttons, so the slot runs for both and asks the group
        // which one is checked instead of using its arguments. The pointers are captured by value
        // because the helper's parameters are gone when the signal comes.
        connect(options, &QButtonGroup::idToggled, this,
                [options, list](int, bool) { list->setEnabled(options->checkedId() == 0); });
        return frame;
    };
    auto* lines = new QHBoxLayout;
    lines->addWidget(
        lineFrame(tr(" 切り取り線 "), "CuttingLine", optCuttingLine, cmbCuttingLine, CuttingLineEntries()));
    lines->addWidget(lineFrame(tr(" 罫線 "), "RuledLine", optRuledLine, cmbRuledLine, RuledLineEntries()));
    chkSettingDefault->setObjectName(QStringLiteral("chkSettingDefault"));

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdHelp, cmdCorrect, cmdDecision, cmdCancel, cmdUpdate})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    // The layout keeps the dialog at its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(fraStyle);
    layout->addWidget(fraItemScroll);
    layout->addLayout(lines);
    layout->addWidget(chkSettingDefault);
    layout->addLayout(buttons);

    // Follows each row from left to right. The size and style cells are left out because they take
    // no focus; the font name cell stands for them.
    std::vector<QWidget*> order{cmbStyle, tabItemSetting};
    for (int i = 0; i < kItemsPerLabel; ++i)
        order.insert(order.end(), {chkItem[i], lblFontName[i], picFontColor[i], txtUpperLineStartPoi[i],
                                   txtLeftLineStartPoi[i], cmdCommonItem[i]});
    for (QButtonGroup* options : {optCuttingLine, optRuledLine}) {
        order.insert(order.end(), {options->button(0), options->button(1)});
        order.push_back(options == optCuttingLine ? cmbCuttingLine : cmbRuledLine);
    }
    order.insert(order.end(), {chkSettingDefault, cmdHelp, cmdCorrect, cmdDecision, cmdCancel, cmdUpdate});
    ChainTabOrder(order);

    // A row that takes the focus is shown whole, also when the focus comes from outside the item area, where the
    // scroll area's own following of the focus does not reach.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        for (int i = 0; i < kItemsPerLabel; ++i) {
            const std::initializer_list<QWidget*> cells{
                chkItem[i],      lblFontName[i], picFontColor[i], txtUpperLineStartPoi[i], txtLeftLineStartPoi[i],
                cmdCommonItem[i]};
            if (std::find(cells.begin(), cells.end(), now) == cells.end())
                continue;
            QRect shown;
            // The cells' geometry is relative to the panel, which is also what ensureVisible
            // expects. Half the row's height as margin around its centre brings the whole row into
            // view: a row of 29 pixels gets 14 + 1 = 15 on either side.
            for (const QWidget* cell : cells)
                shown |= cell->geometry();
            picItem->ensureVisible(shown.center().x(), shown.center().y(), 0, shown.height() / 2 + 1);
            return;
        }
    });
    // Runs while m_currentLabel still names the label being left, so its controls go to the right
    // place in the working copy. It reports Stored in each case, as no entry on this page holds
    // back a tab change.
    tabItemSetting->setLeaveCheck([this] {
        CommitItemSettingPage();
        return PageCommit::Stored;
    });
    connect(tabItemSetting, &LabelTabs::labelChanged, this, [this] { ShowItemSettingPage(); });
    // A pick that changes the entry sends both signals. The second call finds the name already
    // taken over and does no more than commit the page again.
    connect(cmbStyle, &QComboBox::currentIndexChanged, this, &frmItemSetting::styleSelected);
    connect(cmbStyle, &QComboBox::activated, this, &frmItemSetting::styleSelected);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { m_services.help.showTopic(kHelpTopicItemSetting); });
    connect(cmdCorrect, &QPushButton::clicked, this, [this] {
        // The callback is optional, and calling an empty std::function would throw.
        if (m_services.openPosCorrect)
            m_services.openPosCorrect();
    });
    connect(cmdUpdate, &QPushButton::clicked, this, &frmItemSetting::ApplyItemSetting);
    connect(cmdDecision, &QPushButton::clicked, this, [this] {
        ApplyItemSetting();
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    const LabelDocument& document = m_services.document;
    // The dialog starts from a fresh copy of the document's settings, so whatever a cancelled
    // session left in the working copy is overwritten here.
    m_services.working.WorkingSettings = document.ItemSettings;
    m_workingLabelCount = document.LabelCount;
    m_shownStyleName = document.LabelStyleName;
    // The list's signals are already connected, but the rows are still empty. A styleSelected call
    // now would commit those empty controls over the settings just copied.
    m_listHandling = false;
    FillStyleList();
    m_listHandling = true;
    // A stock the catalogue lacks shows as the first entry; its count goes with it, so that the tabs and an apply
    // agree with the sheet the list shows.
    if (cmbStyle->findText(TrimBlanks(document.LabelStyleName).toString(), Qt::MatchExactly) < 0) {
        m_shownStyleName = cmbStyle->itemText(0);
        const std::optional<Stock> shown = m_services.stocks.find(m_shownStyleName);
        // If the catalogue does not find the first entry either, the document's own count stays in
        // use.
        m_workingLabelCount = shown ? std::int16_t(shown->geometry.labelCount()) : document.LabelCount;
    }
    // Has to come before the dialog is filled, because showRow reads the label that m_currentLabel
    // names, and this sets it to 0.
    BuildItemSettingTabs();
    // Selecting the document's stock is not a choice by the user, so it must not commit the rows,
    // which are still to be filled.
    m_listHandling = false;
    FillItemSettingDialog();
    m_listHandling = true;
    adjustSize();
    // Comes after adjustSize, so the window already has its final size when it is placed.
    MoveToRememberedPosition(*this, m_services.settings.ItemSettingLeft, m_services.settings.ItemSettingTop,
                             m_services.screen);
    cmbStyle->setFocus();
}

void frmItemSetting::FillStyleList()
{
    // Clearing and refilling change the current index, so callers switch m_listHandling off around
    // this call.
    cmbStyle->clear();
    cmbStyle->addItems(m_services.stocks.names());
    cmbStyle->setCurrentIndex(0);
}

void frmItemSetting::BuildItemSettingTabs()
{
    // Any page still to be kept must be committed before this call, since afterwards the controls
    // count as those of label 0.
    m_currentLabel = 0;
    tabItemSetting->rebuild(m_workingLabelCount);
}

void frmItemSetting::FillItemSettingDialog()
{
    const LabelDocument& document = m_services.document;
    const int index = cmbStyle->findText(TrimBlanks(document.LabelStyleName).toString(), Qt::MatchExactly);
    // A name that is not in the list leaves the first entry selected, which the constructor has
    // already allowed for in the name and the label count.
    if (index >= 0)
        cmbStyle->setCurrentIndex(index);
    for (int i = 0; i < kItemsPerLabel; ++i)
        showRow(i);
    const SheetOptions& options = document.Options;
    // QButtonGroup returns null for an id it does not hold, so a stored value other than 0 or 1
    // checks neither button here.
    if (QAbstractButton* option = optCuttingLine->button(options.CuttingLine))
        option->setChecked(true);
    cmbCuttingLine->setCurrentIndex(options.CuttingLineType);
    if (QAbstractButton* option = optRuledLine->button(options.RuledLine))
        option->setChecked(true);
    cmbRuledLine->setCurrentIndex(options.RuledLineLen);
}

void frmItemSetting::ShowItemSettingPage()
{
    // The index is -1 when no tab is current; it then becomes 0, as it is used to index the
    // working settings.
    m_currentLabel = std::max(tabItemSetting->currentIndex(), 0);
    for (int i = 0; i < kItemsPerLabel; ++i)
        showRow(i);
}

void frmItemSetting::showRow(int i)
{
    const LabelItemSettings& working = m_services.working.WorkingSettings[m_currentLabel];
    chkItem[i]->setChecked(working.ItemEnabled[i] != 0);
    // Called directly as well, because toggled is not sent when the check box already has the
    // wanted state.
    setRowEnabled(i, chkItem[i]->isChecked());
    lblFontName[i]->setText(working.FontName[i]);
    lblFontSize[i]->setText(FormatStoreNumber(working.FontSize[i]));
    lblFontStyle[i]->setText(FontStyleName(working.FontStyle[i]));
    setRowColour(i, working.FontColor[i]);
    txtUpperLineStartPoi[i]->setText(FormatStoreNumber(working.UpperLineStartPoi[i]));
    txtLeftLineStartPoi[i]->setText(FormatStoreNumber(working.LeftLineStartPoi[i]));
}

// `into` is input as well as output: it has to hold the values the row was filled from, so that
// ReadShownNumber can keep a number whose text was not edited.
void frmItemSetting::readRow(int i, LabelItemSettings& into) const
{
    into.ItemEnabled[i] = chkItem[i]->isChecked() ? 1 : 0;
    into.FontName[i] = lblFontName[i]->text();
    into.FontSize[i] = ReadShownNumber(lblFontSize[i]->text(), into.FontSize[i]);
    into.FontStyle[i] = FontStyleCode(lblFontStyle[i]->text());
    // Taken from the stored colour and not from the cell, whose palette holds only what
    // ResolveColour made of it.
    into.FontColor[i] = m_rowColours[i];
    into.UpperLineStartPoi[i] = ReadShownNumber(txtUpperLineStartPoi[i]->text(), into.UpperLineStartPoi[i]);
    into.LeftLineStartPoi[i] = ReadShownNumber(txtLeftLineStartPoi[i]->text(), into.LeftLineStartPoi[i]);
}

void frmItemSetting::setRowEnabled(int i, bool enabled)
{
    // The check box and the copy button are not in this list: the box must stay usable to switch
    // the row on again, and a row that is off can still be copied.
    for (QWidget* control :
         std::initializer_list<QWidget*>{lblFontName[i], lblFontSize[i], lblFontStyle[i], picFontColor[i],
                                         txtUpperLineStartPoi[i], txtLeftLineStartPoi[i]})
        control->setEnabled(enabled);
}

void frmItemSetting::setRowColour(int i, OleColor colour)
{
    m_rowColours[i] = colour;
    QPalette palette = picFontColor[i]->palette();
    palette.setColor(QPalette::Window, ResolveColour(colour));
    picFontColor[i]->setPalette(palette);
}

// Moves the visible page into the working copy and marks the document as modified if an item
// differs from what the document holds. Tab changes, stock changes, copying and applying all pass
// through here.
void frmItemSetting::CommitItemSettingPage()
{
    LabelItemSettings& working = m_services.working.WorkingSettings[m_currentLabel];
    const LabelItemSettings& document = m_services.document.ItemSettings[m_currentLabel];
    for (int i = 0; i < kItemsPerLabel; ++i) {
        readRow(i, working);
        // Places just this item into a copy of the document's label, so the comparison below
        // answers for item i alone. If item 2 alone was edited, the mark is set in the third pass
        // and in no other.
        LabelItemSettings one = document;
        CopyItemSettings(working, i, one, i);
        if (!(one == document))
            MarkDocumentModified(m_services.document, m_services.caption);
    }
}

void frmItemSetting::styleSelected()
{
    if (!m_listHandling)
        return;
    // Comes first because the rebuild below resets m_currentLabel to 0. Committed later, the edits
    // of label 5, say, would land on label 0.
    CommitItemSettingPage();
    const QString shown = TrimBlanks(cmbStyle->currentText()).toString();
    if (shown != m_shownStyleName) {
        // A name the catalogue does not find keeps the previous label count. A smaller count drops
        // no settings, since the working array has room for all label positions whatever the
        // stock.
        if (const std::optional<Stock> stock = m_services.stocks.find(shown))
            m_workingLabelCount = std::int16_t(stock->geometry.labelCount());
        // The new count must be set by now, as the tabs are built from it; the page is shown last,
        // once m_currentLabel is back at 0.
        BuildItemSettingTabs();
        ShowItemSettingPage();
    }
    m_shownStyleName = shown;
}

// Serves both the update button, which leaves the dialog open, and the decision button, which
// closes it afterwards.
void frmItemSetting::ApplyItemSetting()
{
    // Done before the document is overwritten, because the commit compares the page with the
    // document's old settings.
    CommitItemSettingPage();
    BusyCursor busy;
    LabelDocument& document = m_services.document;
    document.LabelStyleName = TrimBlanks(cmbStyle->currentText()).toString();
    document.LabelCount = std::int16_t(m_workingLabelCount);
    for (int i = 0; i < kItemsPerLabel; ++i)
        readRow(i, m_services.working.WorkingSettings[m_currentLabel]);
    document.Options.CuttingLine = std::int16_t(optCuttingLine->checkedId());
    document.Options.CuttingLineType = std::int16_t(cmbCuttingLine->currentIndex());
    document.Options.RuledLine = std::int16_t(optRuledLine->checkedId());
    document.Options.RuledLineLen = std::int16_t(cmbRuledLine->currentIndex());
    document.ItemSettings = m_services.working.WorkingSettings;
    // Follows the assignments above because the defaults are taken from the document, which must
    // already hold the new settings.
    if (chkSettingDefault->isChecked())
        WriteDefaultItemSettings(m_services.store, document);
    // Unlike a commit, applying marks the document without comparing, so a change of stock or line
    // options counts too.
    MarkDocumentModified(document, m_services.caption);
    m_services.redrawPreview();
}

void frmItemSetting::ChooseItemFont(int row)
{
    const std::optional<float> size = ParseFloat(lblFontSize[row]->text());
    // A size cell without a number gives the chooser nothing to start from, so no chooser opens;
    // ReadNumber's fallback of 0 is not used here.
    if (!size)
        return;
    ChosenFont start{lblFontName[row]->text(), *size, std::nullopt, std::nullopt};
    const QString styleName = lblFontStyle[row]->text();
    // Converting the name to a code and back shows whether it is a known style. If another name
    // comes out, bold and italic stay unset, so the chooser is not told a style that the cell does
    // not show.
    if (FontStyleName(FontStyleCode(styleName)) == styleName) {
        start.bold = FontStyleIsBold(FontStyleCode(styleName));
        start.italic = FontStyleIsItalic(FontStyleCode(styleName));
    }
    const std::optional<ChosenFont> chosen = m_services.choosers.ChooseItemFont(start);
    if (!chosen)
        return;
    // A label file separates its fields by commas and holds CP932 only; a name it cannot carry keeps the row's font.
    QString refusal;
    // The comma is tested first, so a name that has a comma and also an unsavable character gets
    // the comma message.
    if (chosen->name.contains(u','))
        refusal = FontCommaRefusedText();
    else if (const auto bad = FirstUnsavableCharacter(chosen->name))
        refusal = FontCharacterRefusedText().arg(*bad);
    if (!refusal.isEmpty()) {
        m_services.messages.show(refusal, kProductTitle, MessageButtons::Ok, MessageIcon::Exclamation);
        return;
    }
    // The choice goes into the cells alone and reaches the working copy with the next commit, like
    // typed text.
    lblFontName[row]->setText(chosen->name);
    lblFontSize[row]->setText(FormatStoreNumber(chosen->size));
    // A chooser that leaves bold or italic unset counts as not having chosen it.
    lblFontStyle[row]->setText(
        FontStyleName(FontStyleCodeOf(chosen->bold.value_or(false), chosen->italic.value_or(false))));
}

void frmItemSetting::chooseColour(int row)
{
    OleColor colour = m_rowColours[row];
    // The local colour is both the starting value and the result, so when the call returns false
    // the row keeps its own colour.
    if (m_services.choosers.ChooseColour(colour))
        setRowColour(row, colour);
}

void frmItemSetting::copyItem(int row)
{
    // The copy dialog works on the working settings, and its callback refills this page from them.
    // Edits still in the controls would be missing from the copy and then be overwritten by the
    // refill.
    CommitItemSettingPage();
    LabelItemSettings source = m_services.working.WorkingSettings[m_currentLabel];
    readRow(row, source);
    frmSettingCopy copy(this, m_services.messages, m_services.working.WorkingSettings, source, row, m_currentLabel,
                        m_workingLabelCount, [this] { ShowItemSettingPage(); });
    {
        BusyCursor busy;
        copy.adjustSize();
        CentreWindowOverOwner(copy, this);
        copy.FillCopyLists();
        copy.EnableCopyLists();
    }
    copy.exec();
}

// Accepting, cancelling, Esc and the window's close button all end here, so the position is
// remembered whichever way the dialog closes. It is read before the base call hides the window.
void frmItemSetting::done(int result)
{
    RememberPosition(*this, m_services.settings.ItemSettingLeft, m_services.settings.ItemSettingTop, m_services.screen);
    QDialog::done(result);
}

// Start boxes take digits only, up to three of them: a stored value is shown whole however long it is, so the
// limit is on what is typed. Enter is swallowed too, so that it never reaches "確定"; Tab and Esc still move the
// focus and cancel, and keys without a character (Delete, arrows) still edit.
bool frmItemSetting::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // Delayed until the current event is finished: when a click brings the focus, the mouse
        // press that follows sets the cursor and would clear a selection made right now. Typing
        // then replaces the old value.
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Escape)
            return false;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Backspace)
            return true;
        // The main keyboard's Delete comes with the character U+007F on X11.
        if (key->key() == Qt::Key_Delete)
            return false;
        const QString text = key->text();
        if (!text.isEmpty()) {
            const bool digit = text.size() == 1 && text[0] >= u'0' && text[0] <= u'9';
            // Counts the length after the key, with selected text replaced. "12" plus a digit
            // gives 3 and passes, "123" gives 4 and is swallowed, and "123" fully selected gives 3
            // - 3 + 1 = 1 and passes.
            return !digit || box->text().size() - box->selectedText().size() + 1 > kStartBoxLength;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void OpenItemSettingDialog(QWidget* owner, const EditDialogServices& services)
{
    frmItemSetting dialog(owner, services);
    // The result is not needed, since the dialog writes to the document itself when the settings
    // are applied.
    dialog.exec();
}

} // namespace kestro
