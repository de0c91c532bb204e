// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/frmstocks.h"

#include "base/product.h"
#include "platform/dialogbuttons.h"
#include "platform/gui/busycursor.h"
#include "platform/gui/widgetplacement.h"
#include "platform/messagebox.h"
#include "stocks/familygeometry.h"
#include "stocks/stockfile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace kestro {

namespace {

// Manages the user's own label sheets: frmStocks shows the list, frmStockEdit edits one
// definition, and StockPicture draws it to scale. frmStocks works on its own list, and add, edit,
// copy, delete and import change only that list until apply hands it to the library. In the editor
// the widgets hold the state: definition reads them all, and showDefinition runs after each change
// to refresh the picture and the fault text. Lengths are whole hundredths of a millimetre in a
// definition and millimetres in the boxes, so each crossing multiplies or divides by 100.
constexpr int kPictureHeight = 300; // pixels for the paper's height
constexpr int kPictureMargin = 6;

struct PaperChoice {
    PaperKind kind;
    const char* caption; // a source text, translated where it is shown
};
// The position in this table is also the index in the paper combo box, which is filled by walking
// it. Reordering is harmless as long as both directions keep using the table.
constexpr std::array<PaperChoice, 4> kPaperChoices{{
    {PaperKind::A4, QT_TRANSLATE_NOOP("kestro::frmStocks", "A4 (210 × 297 mm)")},
    {PaperKind::B5, QT_TRANSLATE_NOOP("kestro::frmStocks", "B5 (JIS) (182 × 257 mm)")},
    {PaperKind::Letter, QT_TRANSLATE_NOOP("kestro::frmStocks", "レター (215.9 × 279.4 mm)")},
    {PaperKind::Custom, QT_TRANSLATE_NOOP("kestro::frmStocks", "サイズを指定")},
}};

// Rounds instead of truncating, since a decimal such as 0.29 is not exact in binary and could come
// out one unit short. A box at 25.40 gives 2540.
int Hundredths(const QDoubleSpinBox* box)
{
    return qRound(box->value() * 100);
}

QDoubleSpinBox* Millimetres(QWidget* parent, const char* name, double maximum)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setDecimals(2);
    box->setRange(0, maximum);
    box->setSingleStep(0.5);
    box->setSuffix(QStringLiteral(" mm"));
    box->setAlignment(Qt::AlignRight);
    return box;
}

// Finds a name used neither by a style that FindLabelStyle knows nor by a stock in the working
// list. The first try has no number; after that they count from 2, so copying "A" twice gives "A
// のコピー" and then "A のコピー (2)".
QString UniqueCopyName(const QString& name, const std::vector<UserStockDefinition>& stocks)
{
    const auto taken = [&stocks](const QString& candidate) {
        return FindLabelStyle(candidate) ||
               std::ranges::any_of(stocks, [&](const UserStockDefinition& d) { return d.name == candidate; });
    };
    QString candidate = name + QStringLiteral(" のコピー");
    for (int n = 2; taken(candidate); ++n)
        candidate = name + QStringLiteral(" のコピー (%1)").arg(n);
    return candidate;
}

} // namespace

StockPicture::StockPicture(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("picSheet"));
    setMinimumSize(160, 200);
}

void StockPicture::setDefinition(const UserStockDefinition& definition)
{
    m_definition = definition;
    update();
}

// Asks for room for an upright A4 sheet at the picture height plus a margin on each side: 300 ×
// 210 / 297 gives 212, so the hint is 224 by 312 pixels.
QSize StockPicture::sizeHint() const
{
    return {int(kPictureHeight * 210.0 / 297) + 2 * kPictureMargin, kPictureHeight + 2 * kPictureMargin};
}

// Draws the sheet at the upper left and each label on it with its number, using the same geometry
// functions for a half-typed definition as for a finished one. A label that leaves the paper is
// drawn in red, so the user sees which one is at fault.
void StockPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const PaperSize paper = PaperSizeOf(m_definition);
    // The size boxes go down to 0, and the scale below divides by both sides.
    if (paper.width <= 0 || paper.height <= 0)
        return;
    // The scale is in pixels per hundredth of a millimetre, and the smaller ratio wins so that the
    // whole sheet fits. For A4 in a widget of 224 by 312 pixels the ratios are 212 / 21000 and 300
    // / 29700; the first is slightly smaller, so the width decides.
    const double scale =
        std::min((width() - 2.0 * kPictureMargin) / paper.width, (height() - 2.0 * kPictureMargin) / paper.height);
    const QRectF sheet(kPictureMargin, kPictureMargin, paper.width * scale, paper.height * scale);
    painter.fillRect(sheet, Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(sheet);
    const Stock stock = StockOf(m_definition);
    const int labels = stock.geometry.labelCount();
    QFont font = painter.font();
    // The number is about a third of the label's height, kept between 6 and 14 pixels. A 30 mm
    // label at a scale of 0.0101 gives 10 pixels.
    font.setPixelSize(std::clamp(int(m_definition.labelHeight * scale / 3), 6, 14));
    painter.setFont(font);
    // Label numbers start at 1, both for LabelRect and for the text drawn in the box.
    for (int label = 1; label <= labels; ++label) {
        const TwipsRect r = LabelRect(stock.geometry, label);
        // The geometry is in twips, so each edge goes through hundredths of a millimetre before
        // the scale applies.
        const QRectF box(sheet.left() + HundredthMillimetresFromTwips(r.left) * scale,
                         sheet.top() + HundredthMillimetresFromTwips(r.top) * scale,
                         HundredthMillimetresFromTwips(r.right - r.left) * scale,
                         HundredthMillimetresFromTwips(r.bottom - r.top) * scale);
        // Half a pixel of slack on each side keeps a label that ends exactly at the paper's edge
        // from turning red through rounding in the conversions.
        const bool off = !sheet.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box);
        painter.setPen(off ? QPen(Qt::red, 1.5) : QPen(QColor(96, 96, 96)));
        painter.setBrush(QColor(255, 255, 224));
        const double radius = m_definition.cornerRadius * scale;
        painter.drawRoundedRect(box, radius, radius);
        painter.setPen(off ? Qt::red : Qt::black);
        painter.drawText(box, Qt::AlignCenter, QString::number(label));
    }
}

// Creates the widgets, fills them from the definition, lays them out and only then connects their
// change signals. Names in takenNames count as duplicates, so the caller must leave out the name
// of the stock being edited.
frmStockEdit::frmStockEdit(QWidget* owner, const UserStockDefinition& definition, std::vector<QString> takenNames,
                           MessageBoxService& messages)
    : QDialog(owner)
    , m_takenNames(std::move(takenNames))
    , m_messages(messages)
{
    setObjectName(QStringLiteral("frmStockEdit"));
    setWindowTitle(QCoreApplication::translate("kestro::frmStocks", "ユーザー定義の用紙の編集"));

    txtName = new QLineEdit(definition.name, this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setMinimumWidth(260);
    cmbPaper = new QComboBox(this);
    cmbPaper->setObjectName(QStringLiteral("cmbPaper"));
    for (const PaperChoice& choice : kPaperChoices)
        cmbPaper->addItem(QCoreApplication::translate("kestro::frmStocks", choice.caption));
    // The projection searches the table by paper kind, and the distance from its start is the
    // combo box index.
    cmbPaper->setCurrentIndex(
        int(std::ranges::find(kPaperChoices, definition.paper, &PaperChoice::kind) - kPaperChoices.begin()));
    const double paperMax = kMaxPaperSide / 100.0;
    spnPaperWidth = Millimetres(this, "spnPaperWidth", paperMax);
    spnPaperHeight = Millimetres(this, "spnPaperHeight", paperMax);
    spnLabelWidth = Millimetres(this, "spnLabelWidth", paperMax);
    spnLabelHeight = Millimetres(this, "spnLabelHeight", paperMax);
    // Half the longest side is enough for a corner, since a radius cannot usefully exceed half of
    // a label's side.
    spnCorner = Millimetres(this, "spnCorner", paperMax / 2);
    // Made in the order they are laid out, which Tab follows.
    spnColumns = new QSpinBox(this);
    spnColumns->setObjectName(QStringLiteral("spnColumns"));
    spnRows = new QSpinBox(this);
    spnRows->setObjectName(QStringLiteral("spnRows"));
    spnX0 = Millimetres(this, "spnX0", paperMax);
    spnY0 = Millimetres(this, "spnY0", paperMax);
    spnDx = Millimetres(this, "spnDx", paperMax);
    spnDy = Millimetres(this, "spnDy", paperMax);
    // The range has to be set before the values are filled in below, because a spin box clamps
    // setValue to its current range and starts with a maximum of 99. Each box alone may reach the
    // label limit, so the product of the two is not bounded here.
    for (QSpinBox* box : {spnColumns, spnRows}) {
        box->setRange(1, kMaxUserStockLabels);
        box->setAlignment(Qt::AlignRight);
    }
    chkRuledLines = new QCheckBox(QCoreApplication::translate("kestro::frmStocks", "罫線を印刷する(&R)"), this);
    chkRuledLines->setObjectName(QStringLiteral("chkRuledLines"));
    chkCuttingLines = new QCheckBox(QCoreApplication::translate("kestro::frmStocks", "切り取り線を印刷する(&T)"), this);
    chkCuttingLines->setObjectName(QStringLiteral("chkCuttingLines"));

    // Takes the size from the paper kind through PaperSizeOf, not from the stored width and
    // height, so that a named paper starts with its real size in the boxes.
    const PaperSize paper = PaperSizeOf(definition);
    spnPaperWidth->setValue(paper.width / 100.0);
    spnPaperHeight->setValue(paper.height / 100.0);
    spnLabelWidth->setValue(definition.labelWidth / 100.0);
    spnLabelHeight->setValue(definition.labelHeight / 100.0);
    spnCorner->setValue(definition.cornerRadius / 100.0);
    spnColumns->setValue(definition.columns);
    spnRows->setValue(definition.rows);
    spnX0->setValue(definition.x0 / 100.0);
    spnY0->setValue(definition.y0 / 100.0);
    spnDx->setValue(definition.dx / 100.0);
    spnDy->setValue(definition.dy / 100.0);
    chkRuledLines->setChecked(definition.ruledLines);
    chkCuttingLines->setChecked(definition.cuttingLines);

    picSheet = new StockPicture(this);
    lblProblem = new QLabel(this);
    lblProblem->setObjectName(QStringLiteral("lblProblem"));
    lblProblem->setWordWrap(true);
    QPalette red = lblProblem->palette();
    red.setColor(QPalette::WindowText, QColor(192, 0, 0));
    lblProblem->setPalette(red);

    const auto pair = [this](QWidget* first, QWidget* second) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QCoreApplication::translate("kestro::frmStocks", "幅"), this));
        row->addWidget(first);
        row->addSpacing(8);
        row->addWidget(new QLabel(QCoreApplication::translate("kestro::frmStocks", "高さ"), this));
        row->addWidget(second);
        return row;
    };
    const auto across = [this](const QString& a, QWidget* first, const QString& b, QWidget* second) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(a, this));
        row->addWidget(first);
        row->addSpacing(8);
        row->addWidget(new QLabel(b, this));
        row->addWidget(second);
        return row;
    };
    auto* form = new QFormLayout;
    // QFormLayout makes no buddy for a row that is a layout, so the label is built by hand.
    // Without the buddy the shortcut letter in the caption would not move the focus to the row's
    // first field.
    const auto addRow = [this, form](const QString& caption, QWidget* buddy, QLayout* row) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(buddy);
        form->addRow(label, row);
    };
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(txtName);
    addRow(QCoreApplication::translate("kestro::frmStocks", "名前(&N):"), txtName, nameRow);
    auto* paperRow = new QHBoxLayout;
    paperRow->addWidget(cmbPaper);
    addRow(QCoreApplication::translate("kestro::frmStocks", "用紙(&P):"), cmbPaper, paperRow);
    addRow(QCoreApplication::translate("kestro::frmStocks", "用紙の大きさ:"), spnPaperWidth,
           pair(spnPaperWidth, spnPaperHeight));
    addRow(QCoreApplication::translate("kestro::frmStocks", "ラベルの大きさ(&L):"), spnLabelWidth,
           pair(spnLabelWidth, spnLabelHeight));
    auto* cornerRow = new QHBoxLayout;
    cornerRow->addWidget(spnCorner);
    cornerRow->addStretch();
    addRow(QCoreApplication::translate("kestro::frmStocks", "角の半径(&K):"), spnCorner, cornerRow);
    addRow(QCoreApplication::translate("kestro::frmStocks", "並び(&G):"), spnColumns,
           across(QCoreApplication::translate("kestro::frmStocks", "列数"), spnColumns,
                  QCoreApplication::translate("kestro::frmStocks", "行数"), spnRows));
    addRow(QCoreApplication::translate("kestro::frmStocks", "最初のラベルの位置(&F):"), spnX0,
           across(QCoreApplication::translate("kestro::frmStocks", "左端から"), spnX0,
                  QCoreApplication::translate("kestro::frmStocks", "上端から"), spnY0));
    addRow(QCoreApplication::translate("kestro::frmStocks", "間隔(&D):"), spnDx,
           across(QCoreApplication::translate("kestro::frmStocks", "横"), spnDx,
                  QCoreApplication::translate("kestro::frmStocks", "縦"), spnDy));
    auto* lines = new QHBoxLayout;
    lines->addWidget(chkRuledLines);
    lines->addWidget(chkCuttingLines);
    form->addRow(QString(), lines);
    auto* hint =
        new QLabel(QCoreApplication::translate(
                       "kestro::frmStocks", "長さは 0.01 mm 単位です. 位置は用紙の左上の角から, 間隔はラベルの左上の角"
                                            "から次のラベルの左上の角までです.\n罫線も切り取り線も印刷しない用紙は, "
                                            "メーカーの用紙と同じく位置の補正を使います."),
                   this);
    hint->setWordWrap(true);
    form->addRow(hint);
    form->addRow(lblProblem);

    auto* cmdDecision = new QPushButton(DecisionButtonText(), this);
    cmdDecision->setObjectName(QStringLiteral("cmdDecision"));
    cmdDecision->setDefault(true);
    auto* cmdCancel = new QPushButton(CancelButtonText(), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdDecision, &QPushButton::clicked, this, &frmStockEdit::confirm);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdDecision);
    buttons->addWidget(cmdCancel);

    auto* top = new QHBoxLayout;
    top->addLayout(form, 1);
    top->addWidget(picSheet);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    // Connected after the fields are filled, so that no check runs on a mix of default and loaded
    // values. A field added later has to be connected here as well, or the picture and the fault
    // text go stale when it changes.
    connect(txtName, &QLineEdit::textChanged, this, &frmStockEdit::showDefinition);
    connect(cmbPaper, &QComboBox::currentIndexChanged, this, &frmStockEdit::showDefinition);
    for (QDoubleSpinBox* box :
         {spnPaperWidth, spnPaperHeight, spnLabelWidth, spnLabelHeight, spnCorner, spnX0, spnY0, spnDx, spnDy})
        connect(box, &QDoubleSpinBox::valueChanged, this, &frmStockEdit::showDefinition);
    for (QSpinBox* box : {spnColumns, spnRows})
        connect(box, &QSpinBox::valueChanged, this, &frmStockEdit::showDefinition);
    // Nothing has triggered a refresh yet, so this first call sets the enabled state, the picture
    // and the fault text for the starting values.
    showDefinition();
    txtName->setFocus();
}

// Builds a fresh definition from the widgets at each call and checks nothing. It can therefore
// return an invalid stock while the user is typing; callers that keep the result must wait until
// the dialog is accepted.
UserStockDefinition frmStockEdit::definition() const
{
    UserStockDefinition d;
    d.name = txtName->text();
    // A combo box without a selection reports -1, which the clamp turns into the first entry.
    d.paper = kPaperChoices[std::clamp(cmbPaper->currentIndex(), 0, int(kPaperChoices.size()) - 1)].kind;
    d.paperWidth = Hundredths(spnPaperWidth);
    d.paperHeight = Hundredths(spnPaperHeight);
    d.labelWidth = Hundredths(spnLabelWidth);
    d.labelHeight = Hundredths(spnLabelHeight);
    d.cornerRadius = Hundredths(spnCorner);
    d.columns = spnColumns->value();
    d.rows = spnRows->value();
    d.x0 = Hundredths(spnX0);
    d.y0 = Hundredths(spnY0);
    d.dx = Hundredths(spnDx);
    d.dy = Hundredths(spnDy);
    d.ruledLines = chkRuledLines->isChecked();
    d.cuttingLines = chkCuttingLines->isChecked();
    return d;
}

// The named papers show their own size.
void frmStockEdit::showDefinition()
{
    // Read before the paper boxes are updated, so just after a switch from a custom size the copy
    // still holds the old width and height. The size of a named paper is therefore taken from
    // PaperSizeOf and written to the boxes, where the next call of definition finds it.
    UserStockDefinition d = definition();
    const bool custom = d.paper == PaperKind::Custom;
    spnPaperWidth->setEnabled(custom);
    spnPaperHeight->setEnabled(custom);
    if (!custom) {
        const PaperSize paper = PaperSizeOf(d);
        // Without the blockers each setValue could call showDefinition again, the first time with
        // the new width beside the old height.
        const QSignalBlocker blockWidth(spnPaperWidth);
        const QSignalBlocker blockHeight(spnPaperHeight);
        spnPaperWidth->setValue(paper.width / 100.0);
        spnPaperHeight->setValue(paper.height / 100.0);
    }
    picSheet->setDefinition(d);
    // The same check runs in confirm, so the text shown here while typing is the message that
    // would stop the user there.
    const std::optional<StockFault> fault = CheckUserStock(d, m_takenNames);
    lblProblem->setText(fault ? fault->message : QString());
}

// Maps the field named in a fault to its input widget, so that confirm can put the focus where the
// correction is needed. A value outside the cases falls back to the name box, so the result is
// never null. A new field needs a case here.
QWidget* frmStockEdit::fieldWidget(StockField field) const
{
    switch (field) {
    case StockField::Name:
        return txtName;
    case StockField::PaperWidth:
        return spnPaperWidth;
    case StockField::PaperHeight:
        return spnPaperHeight;
    case StockField::LabelWidth:
        return spnLabelWidth;
    case StockField::LabelHeight:
        return spnLabelHeight;
    case StockField::CornerRadius:
        return spnCorner;
    case StockField::Columns:
        return spnColumns;
    case StockField::Rows:
        return spnRows;
    case StockField::X0:
        return spnX0;
    case StockField::Y0:
        return spnY0;
    case StockField::Dx:
        return spnDx;
    case StockField::Dy:
        return spnDy;
    }
    return txtName;
}

// Closes the dialog only when the check finds no fault. Otherwise it shows the message, moves the
// focus to the field concerned and keeps everything typed so far.
void frmStockEdit::confirm()
{
    if (const std::optional<StockFault> fault = CheckUserStock(definition(), m_takenNames)) {
        m_messages.show(fault->message, kProductTitle, MessageButtons::Ok, MessageIcon::Exclamation);
        fieldWidget(fault->field)->setFocus();
        return;
    }
    accept();
}

// Starts from the library's current stocks and edits them in m_stocks. The library stays as it was
// until apply, which lets reject compare the two lists to find unsaved changes.
frmStocks::frmStocks(QWidget* owner, UserStockLibrary& library, StocksDialogServices services)
    : QDialog(owner)
    , m_library(library)
    , m_services(std::move(services))
    , m_stocks(library.stocks())
{
    setObjectName(QStringLiteral("frmStocks"));
    setWindowTitle(QCoreApplication::translate("kestro::frmStocks", "ユーザー定義の用紙"));
    lstStocks = new QListWidget(this);
    lstStocks->setObjectName(QStringLiteral("lstStocks"));
    lstStocks->setMinimumSize(340, 220);
    auto* lblStocks = new QLabel(QCoreApplication::translate("kestro::frmStocks", "ユーザー定義の用紙(&S):"), this);
    lblStocks->setBuddy(lstStocks);
    const auto button = [this](const QString& caption, const char* name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    cmdAdd = button(QCoreApplication::translate("kestro::frmStocks", "追加(&A)..."), "cmdAdd");
    cmdEdit = button(QCoreApplication::translate("kestro::frmStocks", "編集(&E)..."), "cmdEdit");
    cmdCopy = button(QCoreApplication::translate("kestro::frmStocks", "複製(&C)"), "cmdCopy");
    cmdDelete = button(QCoreApplication::translate("kestro::frmStocks", "削除(&D)"), "cmdDelete");
    cmdImport = button(QCoreApplication::translate("kestro::frmStocks", "読み込む(&I)..."), "cmdImport");
    auto* cmdDecision = button(DecisionButtonText(), "cmdDecision");
    cmdDecision->setDefault(true);
    auto* cmdUpdate = button(UpdateButtonText(), "cmdUpdate");
    auto* cmdCancel = button(CancelButtonText(), "cmdCancel");

    connect(cmdAdd, &QPushButton::clicked, this, [this] { edit(-1); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { edit(lstStocks->currentRow()); });
    // A double click edits; Enter is taken in the list, so that it never reaches "確定" once the form is closed.
    connect(lstStocks, &QListWidget::itemDoubleClicked, this, [this] { edit(lstStocks->currentRow()); });
    lstStocks->installEventFilter(this);
    connect(cmdCopy, &QPushButton::clicked, this, &frmStocks::copy);
    connect(cmdDelete, &QPushButton::clicked, this, &frmStocks::remove);
    connect(cmdImport, &QPushButton::clicked, this, [this] {
        // The count before the import is also the row of the first stock appended by it: going
        // from 3 stocks to 5 selects row 3. If nothing was added, the current row is kept.
        const std::size_t before = m_stocks.size();
        m_services.importTemplates(this, m_stocks);
        fillList(m_stocks.size() > before ? int(before) : lstStocks->currentRow());
    });
    // A failed save leaves the dialog open with the list intact, so the user can try again or
    // cancel.
    connect(cmdDecision, &QPushButton::clicked, this, [this] {
        if (apply())
            accept();
    });
    connect(cmdUpdate, &QPushButton::clicked, this, &frmStocks::apply);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstStocks, &QListWidget::currentRowChanged, this, [this](int row) {
        cmdEdit->setEnabled(row >= 0);
        cmdCopy->setEnabled(row >= 0);
        cmdDelete->setEnabled(row >= 0);
    });

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {cmdAdd, cmdEdit, cmdCopy, cmdDelete})
        side->addWidget(b);
    side->addSpacing(12);
    side->addWidget(cmdImport);
    side->addStretch();
    auto* list = new QVBoxLayout;
    list->addWidget(lblStocks);
    list->addWidget(lstStocks);
    auto* top = new QHBoxLayout;
    top->addLayout(list, 1);
    top->addLayout(side);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdDecision);
    buttons->addWidget(cmdUpdate);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(
        new QLabel(QCoreApplication::translate("kestro::frmStocks",
                                               "ここで作った用紙は [項目の設定] の用紙の一覧の最後に並びます."),
                   this));
    layout->addLayout(buttons);
    fillList(m_stocks.empty() ? -1 : 0);
}

// Rebuilds the list from m_stocks and selects the given row. Call it after every change to
// m_stocks, since the other methods use the list's row directly as an index into the vector.
void frmStocks::fillList(int current)
{
    lstStocks->clear();
    for (const UserStockDefinition& d : m_stocks) {
        const PaperSize paper = PaperSizeOf(d);
        lstStocks->addItem(QCoreApplication::translate("kestro::frmStocks", "%1    (%2 × %3 mm, %4 面)")
                               .arg(d.name)
                               .arg(paper.width / 100.0)
                               .arg(paper.height / 100.0)
                               .arg(d.columns * d.rows));
    }
    // Limits the row to the last stock: after deleting row 2 of three stocks, row 1 is selected.
    // With no stocks the result is -1, which clears the selection.
    lstStocks->setCurrentRow(std::min(current, int(m_stocks.size()) - 1));
    // Set here as well as in the row handler, because currentRowChanged is not emitted when the
    // row stays the same, as with a list that is empty from the start.
    const bool any = lstStocks->currentRow() >= 0;
    cmdEdit->setEnabled(any);
    cmdCopy->setEnabled(any);
    cmdDelete->setEnabled(any);
}

// Collects the names that the edited stock must not take. Its own is left out, or confirming it
// without a new name would count as a duplicate; index -1 matches no row, so a new stock is
// checked against all.
std::vector<QString> frmStocks::namesBut(int index) const
{
    std::vector<QString> names;
    for (int i = 0; i < int(m_stocks.size()); ++i) {
        if (i != index)
            names.push_back(m_stocks[i].name);
    }
    return names;
}

// index -1 adds a stock.
void frmStocks::edit(int index)
{
    // Only the upper end is tested, because -1 is a valid request to add. A caller that means to
    // edit must make sure that a row is current: the edit button is disabled without one, and the
    // key handler tests for it.
    if (index >= int(m_stocks.size()))
        return;
    UserStockDefinition start;
    if (index >= 0)
        start = m_stocks[index];
    frmStockEdit form(this, start, namesBut(index), m_services.messages);
    {
        BusyCursor busy;
        form.adjustSize();
        CentreWindowOverOwner(form, this);
    }
    // The form worked on its own copy, so leaving here discards its values and the list is
    // unchanged.
    if (runForm(form) != QDialog::Accepted)
        return;
    if (index < 0) {
        // The form's widgets still exist after it has closed, and definition reads the accepted
        // values from them. A new stock goes to the end, and its row becomes the one to select.
        m_stocks.push_back(form.definition());
        index = int(m_stocks.size()) - 1;
    } else {
        m_stocks[index] = form.definition();
    }
    fillList(index);
}

void frmStocks::copy()
{
    const int index = lstStocks->currentRow();
    if (index < 0)
        return;
    // A copy and not a reference, since the insert below may move the vector's elements.
    UserStockDefinition copied = m_stocks[index];
    copied.name = UniqueCopyName(copied.name, m_stocks);
    // Placed directly after its original and then selected, so copying row 1 gives a new row 2.
    m_stocks.insert(m_stocks.begin() + index + 1, copied);
    fillList(index + 1);
}

bool frmStocks::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lstStocks && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (lstStocks->currentRow() >= 0)
                edit(lstStocks->currentRow());
            // Enter is swallowed even when no row is current; passed on, it would press the
            // dialog's default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmStocks::remove()
{
    const int index = lstStocks->currentRow();
    if (index < 0)
        return;
    // A reference into the vector, valid only until the erase below; it must not be used after
    // that.
    const QString& name = m_stocks[index].name;
    QString question =
        QCoreApplication::translate("kestro::frmStocks", "ユーザー定義の用紙「%1」を削除しますか?").arg(name);
    // Deleting is still allowed when the open sheet uses this stock, but the question then spells
    // out the consequence.
    if (name == m_services.sheetStock)
        question += QCoreApplication::translate(
            "kestro::frmStocks", "\n\n開いているラベルシートはこの用紙を使っています. 削除すると, このシートは用紙が"
                                 "わからなくなり, 表示も印刷もできなくなります.");
    if (m_services.messages.show(question, kProductTitle, MessageButtons::OkCancel, MessageIcon::Question) !=
        MessageAnswer::Ok)
        return;
    m_stocks.erase(m_stocks.begin() + index);
    // The same row number now belongs to the stock that followed the deleted one, or to the new
    // last stock if there was none.
    fillList(index);
}

// Cancel, Esc and the window's close button all end here, so one override covers each way of
// leaving without saving. The question depends on whether the lists differ, not on whether an edit
// took place: a change that was undone by hand closes without asking.
void frmStocks::reject()
{
    if (m_stocks != m_library.stocks() &&
        m_services.messages.show(QCoreApplication::translate("kestro::frmStocks",
                                                             "ユーザー定義の用紙の一覧の変更は保存されていません. "
                                                             "変更を捨てて閉じますか?"),
                                 kProductTitle, MessageButtons::OkCancel, MessageIcon::Question) != MessageAnswer::Ok)
        return;
    QDialog::reject();
}

// Saves the working list through the library and returns whether that succeeded. The update button
// uses it alone and the decision button closes the dialog on success, so it must not close
// anything itself.
bool frmStocks::apply()
{
    BusyCursor busy;
    const StocksSave save = m_library.Save(m_stocks);
    // On an error m_stocks and m_saved keep their values, so the edits are still there for another
    // attempt.
    if (save.error) {
        m_services.messages.show(*save.error, kProductTitle, MessageButtons::Ok, MessageIcon::Critical);
        return false;
    }
    // Stays set for the rest of the dialog's life, even if a later save fails or the user cancels,
    // because the stocks have already changed for the caller.
    m_saved = true;
    if (save.otherChanges) {
        // The row has to be read before fillList clears the list. The library's stocks then
        // replace the working list, so that it matches what was saved and reject sees no
        // difference. Only the row number is kept, so another stock may be selected afterwards.
        const int current = lstStocks->currentRow();
        m_stocks = m_library.stocks();
        fillList(current);
        // Two cases share this branch: a file found damaged, reported with the library's path, and
        // changes made elsewhere that were kept beside the user's own.
        if (save.otherChanges->damaged)
            m_services.messages.show(StocksSetAsideMessage(*save.otherChanges, m_library.path()), kProductTitle,
                                     MessageButtons::Ok, MessageIcon::Exclamation);
        else
            m_services.messages.show(QCoreApplication::translate("kestro::frmStocks",
                                                                 "ユーザー定義の用紙のファイルはほかのウィンドウで変更"
                                                                 "されていました. その用紙はそのまま残し, この一覧の"
                                                                 "変更を加えて保存しました."),
                                     kProductTitle, MessageButtons::Ok, MessageIcon::Information);
    }
    return true;
}

bool OpenStocksDialog(QWidget* owner, UserStockLibrary& library, const StocksDialogServices& services)
{
    frmStocks dialog(owner, library, services);
    {
        BusyCursor busy;
        dialog.adjustSize();
        CentreWindowOverOwner(dialog, owner);
    }
    dialog.exec();
    // Returns whether anything was saved, not how the dialog was closed: updating and then
    // cancelling still gives true, so the caller knows to take up the new stocks.
    return dialog.saved();
}

} // namespace kestro
