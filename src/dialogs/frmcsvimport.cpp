// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/frmcsvimport.h"

#include "base/numbertext.h"
#include "dialogs/editdialogs.h"
#include "platform/dialogbuttons.h"
#include "platform/gui/busycursor.h"
#include "platform/gui/widgetplacement.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace kestro {

namespace {

// Shows what a CSV file would place on the labels and hands back the confirmed plan. A change of
// encoding reads the file again, while a change of first label or comma handling plans again from
// the table already read. Both paths end in showPlan, which rebuilds the plan, the preview, the
// messages and the state of the OK button together, so these do not drift apart. The helpers for
// the choices, the options form and the message list are free functions, because the merge dialog
// uses them too.
QString CaptionText()
{
    return QCoreApplication::translate("kestro::frmCsvImport", "CSVファイルから読み込む");
}
QString FileLabelText()
{
    return QCoreApplication::translate("kestro::frmCsvImport", "ファイル:");
}
QString EncodingLabelText()
{
    return QCoreApplication::translate("kestro::frmCsvImport", "文字コード(&E):");
}
QString FirstLabelLabelText()
{
    return QCoreApplication::translate("kestro::frmCsvImport", "読み込み開始位置(&S):");
}
QString CommasLabelText()
{
    return QCoreApplication::translate("kestro::frmCsvImport", "「\"」の中の「,」(&R):");
}
// The %1 is filled in showPlan with the character that took the comma's place.
QString CommaReplacedTipText()
{
    return QCoreApplication::translate("kestro::frmCsvImport", "「,」を「%1」に置き換えます.");
}
const QColor kReplacedBackground(255, 240, 160);
QString PreviewLabelText()
{
    return QCoreApplication::translate("kestro::frmCsvImport", "読み込まれる内容(&P):");
}
QString MessagesLabelText()
{
    return QCoreApplication::translate("kestro::frmCsvImport", "読み込まれないもの(&M):");
}
QString RowHeaderText()
{
    return QCoreApplication::translate("kestro::frmCsvImport", "行");
}
QString LabelHeaderText()
{
    return QCoreApplication::translate("kestro::frmCsvImport", "ラベル");
}
QString NothingLeftOutText()
{
    return QCoreApplication::translate("kestro::frmCsvImport", "ありません.");
}
const QColor kRefusalColour(192, 0, 0);
constexpr int kWidestColumn = 160; // pixels; a long text shows whole in its tool tip

// Runs in step with kEncodingNames: the combo box index selects from both, so an entry added or
// moved in one must be added or moved in the other.
constexpr CsvEncoding kEncodings[] = {CsvEncoding::Utf8, CsvEncoding::Cp932};
constexpr const char* kEncodingNames[] = {"UTF-8", QT_TRANSLATE_NOOP("kestro::frmCsvImport", "シフトJIS (CP932)")};
// Runs in step with kCommaChoiceNames in the same way. Refuse comes first, which makes it the
// choice a freshly filled combo box starts with.
constexpr CommaReplacement kCommaChoices[] = {CommaReplacement::Refuse, CommaReplacement::FullWidth,
                                              CommaReplacement::Ideographic};
constexpr const char* kCommaChoiceNames[] = {
    QT_TRANSLATE_NOOP("kestro::frmCsvImport", "読み込まない (ファイルを直す)"),
    QT_TRANSLATE_NOOP("kestro::frmCsvImport", "「，」(全角のコンマ) に置き換える"),
    QT_TRANSLATE_NOOP("kestro::frmCsvImport", "「、」(読点) に置き換える")};

} // namespace

FileDialogService::Request CsvOpenRequest(const QString& lastName)
{
    return {QCoreApplication::translate("kestro::frmCsvImport", "CSVファイルを開く"),
            QCoreApplication::translate("kestro::frmCsvImport", "CSVファイル (*.csv)"), QStringLiteral("*.csv"),
            QStringLiteral("csv"), lastName};
}

// Call this before connecting currentIndexChanged, since both adding the first item and selecting
// the detected encoding can emit it and would read the file again.
void FillEncodingChoices(QComboBox& choices, CsvEncoding detected)
{
    choices.setObjectName(QStringLiteral("cmbEncoding"));
    for (const char* name : kEncodingNames)
        choices.addItem(QCoreApplication::translate("kestro::frmCsvImport", name));
    // The indexes are positions in kEncodings; a detected value other than Cp932 selects UTF-8.
    choices.setCurrentIndex(detected == CsvEncoding::Cp932 ? 1 : 0);
}

CsvEncoding ChosenEncoding(const QComboBox& choices)
{
    // An empty combo box reports index -1, which the clamp turns into 0, so the lookup stays
    // inside the array and yields Utf8.
    return kEncodings[std::clamp(choices.currentIndex(), 0, int(std::size(kEncodings)) - 1)];
}

// Sets no index itself: Qt selects the first item added to an empty combo box, here Refuse.
void FillCommaChoices(QComboBox& choices)
{
    choices.setObjectName(QStringLiteral("cmbCommas"));
    for (const char* name : kCommaChoiceNames)
        choices.addItem(QCoreApplication::translate("kestro::frmCsvImport", name));
}

CommaReplacement ChosenCommas(const QComboBox& choices)
{
    return kCommaChoices[std::clamp(choices.currentIndex(), 0, int(std::size(kCommaChoices)) - 1)];
}

// The caller keeps the three input widgets and reads them later; the form just arranges them. The
// row order matters to callers, because the merge dialog looks up the caption in row 0 to change
// it.
QFormLayout* CsvOptionsForm(QWidget& owner, const QString& path, QComboBox& encoding, const QString& firstLabelCaption,
                            QSpinBox& firstLabel, QComboBox& commas)
{
    auto* file = new QLabel(QDir::toNativeSeparators(path), &owner);
    file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* form = new QFormLayout;
    // Keeps the combo boxes and the spin box at their natural width instead of stretching them
    // across the dialog.
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(FileLabelText(), file);
    form->addRow(EncodingLabelText(), &encoding);
    form->addRow(firstLabelCaption, &firstLabel);
    form->addRow(CommasLabelText(), &commas);
    return form;
}

// Replaces the whole list on each call, so it can be run again after every new plan.
void ShowPlanMessages(QListWidget& messages, const CsvImportPlan& plan)
{
    messages.clear();
    for (const QString& refusal : std::as_const(plan.refusals)) {
        // Constructing the item with the list as parent appends it and gives the list ownership,
        // so no addItem call follows.
        auto* entry = new QListWidgetItem(refusal, &messages);
        entry->setForeground(kRefusalColour);
    }
    messages.addItems(plan.warnings);
    // Counts what was really added, so the placeholder appears just when there are neither
    // refusals nor warnings.
    if (messages.count() == 0)
        messages.addItem(NothingLeftOutText());
}

// The document is kept by reference and must outlive the dialog; path, stock and read result are
// moved into members. The connections are made after the inputs have their starting values, so
// setting up triggers no planning, and the one call to showPlan at the end fills the dialog.
frmCsvImport::frmCsvImport(QWidget* owner, QString path, const LabelDocument& document, std::optional<Stock> stock,
                           CsvReadResult read)
    : QDialog(owner, EditDialogFlags())
    , m_path(std::move(path))
    , m_document(document)
    , m_stock(std::move(stock))
    , m_read(std::move(read))
    , cmbEncoding(new QComboBox(this))
    , spnFirstLabel(new QSpinBox(this))
    , cmbCommas(new QComboBox(this))
    , grdPreview(new QTableWidget(this))
    , lstMessages(new QListWidget(this))
    , cmdDecision(MakeDialogButton(QStringLiteral("OK"), QStringLiteral("cmdDecision"), this))
    , cmdCancel(MakeDialogButton(CancelButtonText(), QStringLiteral("cmdCancel"), this))
{
    setObjectName(QStringLiteral("frmCsvImport"));
    setWindowTitle(CaptionText());
    spnFirstLabel->setObjectName(QStringLiteral("spnFirstLabel"));
    grdPreview->setObjectName(QStringLiteral("grdPreview"));
    lstMessages->setObjectName(QStringLiteral("lstMessages"));

    FillEncodingChoices(*cmbEncoding, m_read.table.encoding);
    FillCommaChoices(*cmbCommas);
    // The inner minimum limits the range to positions that both the document and the program have.
    // The outer maximum keeps the range valid for a LabelCount of 0, which gives 1 to 1.
    spnFirstLabel->setRange(1, std::max<int>(1, std::min<int>(document.LabelCount, kLabelPositions)));

    // Two leading columns, file row and label, come before the items; showPlan relies on this when
    // it writes item i to column 2 + i.
    QStringList headers{RowHeaderText(), LabelHeaderText()};
    for (int item = 0; item < kItemsPerLabel; ++item)
        headers << ItemRowCaption(item);
    grdPreview->setColumnCount(int(headers.size()));
    grdPreview->setHorizontalHeaderLabels(headers);
    grdPreview->verticalHeader()->hide();
    grdPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPreview->setSelectionMode(QAbstractItemView::NoSelection);
    // Tab leaves the preview for the next control instead of walking its cells; the arrow keys move in it.
    grdPreview->setTabKeyNavigation(false);
    grdPreview->setMinimumSize(720, 260);
    lstMessages->setMinimumHeight(80);
    lstMessages->setWordWrap(true);

    const auto buddyLabel = [this](const QString& text, QWidget* buddy) {
        auto* label = new QLabel(text, this);
        // The buddy makes the caption's Alt shortcut move the focus to the control.
        label->setBuddy(buddy);
        return label;
    };
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdDecision);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(CsvOptionsForm(*this, m_path, *cmbEncoding, FirstLabelLabelText(), *spnFirstLabel, *cmbCommas));
    layout->addWidget(buddyLabel(PreviewLabelText(), grdPreview));
    layout->addWidget(grdPreview, 3);
    layout->addWidget(buddyLabel(MessagesLabelText(), lstMessages));
    layout->addWidget(lstMessages, 1);
    layout->addLayout(buttons);
    cmdDecision->setDefault(true);

    connect(cmbEncoding, &QComboBox::currentIndexChanged, this, &frmCsvImport::readWithChosenEncoding);
    connect(spnFirstLabel, &QSpinBox::valueChanged, this, &frmCsvImport::showPlan);
    connect(cmbCommas, &QComboBox::currentIndexChanged, this, &frmCsvImport::showPlan);
    connect(cmdDecision, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    showPlan();
}

// Replaces m_read completely, including its error, so a failed read can be followed by a good one
// when the user picks another encoding. The comma and first label choices are left as they are.
void frmCsvImport::readWithChosenEncoding()
{
    {
        // The inner block ends the cursor's lifetime before the plan is shown.
        BusyCursor busy;
        m_read = ReadCsvFile(m_path, ChosenEncoding(*cmbEncoding));
    }
    showPlan();
}

// A file that no longer reads as it did is refused like a plan that does not fit.
void frmCsvImport::showPlan()
{
    if (m_read.ok()) {
        m_plan = PlanCsvImport(m_document, m_read.table, spnFirstLabel->value(), ChosenCommas(*cmbCommas));
    } else {
        // Starting from an empty plan drops the placements of the previous read; the preview then
        // has no rows and the read error is listed as a refusal.
        m_plan = CsvImportPlan{};
        m_plan.refusals << m_read.error;
    }

    // Shrinking the row count deletes surplus rows and their cells, and setItem below replaces the
    // cells that remain, so nothing of an earlier plan stays visible.
    grdPreview->setRowCount(int(m_plan.placements.size()));
    for (int row = 0; row < int(m_plan.placements.size()); ++row) {
        const CsvPlacement& placement = m_plan.placements[std::size_t(row)];
        grdPreview->setItem(row, 0, new QTableWidgetItem(QString::number(placement.row)));
        // Placements count labels from 0 and captions from 1, so label 0 is shown as №1.
        grdPreview->setItem(row, 1, new QTableWidgetItem(LabelTabCaption(placement.label + 1)));
        for (int item = 0; item < kItemsPerLabel; ++item) {
            // The trimmed text is used for the cell, the tool tip and the width check alike.
            const QString text = TrimBlanks(placement.texts[std::size_t(item)]).toString();
            auto* cell = new QTableWidgetItem(text);
            QString tip = text;
            if (placement.commasReplaced.test(std::size_t(item))) {
                cell->setBackground(kReplacedBackground);
                // The dereference needs a replacement character to exist: a set bit must mean that
                // the current choice is not Refuse. The note goes in front of the text, and an
                // overrun note may follow, so a cell with both marks has a tip of three parts.
                tip = CommaReplacedTipText().arg(*CommaReplacementCharacter(ChosenCommas(*cmbCommas))) + u'\n' + tip;
            }
            // The label number is 1-based here, but the item stays 0-based.
            if (RunsPastLabel(m_document, m_stock, placement.label + 1, item, text)) {
                cell->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
                tip += u'\n' + RunsPastLabelTipText();
            }
            cell->setToolTip(tip);
            grdPreview->setItem(row, 2 + item, cell);
        }
    }
    grdPreview->resizeColumnsToContents();
    // Caps the widths just fitted to the contents: a column of 300 pixels becomes 160, while one
    // of 90 keeps its width.
    for (int column = 0; column < grdPreview->columnCount(); ++column)
        grdPreview->setColumnWidth(column, std::min(grdPreview->columnWidth(column), kWidestColumn));

    ShowPlanMessages(*lstMessages, m_plan);
    // The button follows each new plan, so a refused one cannot be confirmed with it, and a later
    // change that cures the refusal enables it again.
    cmdDecision->setEnabled(!m_plan.refused());
}

std::optional<CsvImportPlan> ChooseCsvImport(QWidget* owner, const QString& path, const LabelDocument& document,
                                             std::optional<Stock> stock, CsvReadResult read)
{
    frmCsvImport dialog(owner, path, document, std::move(stock), std::move(read));
    dialog.adjustSize();
    CentreWindowOverOwner(dialog, owner);
    // Cancelling and a refused plan look the same to the caller: both give nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.plan().refused())
        return std::nullopt;
    // plan() refers to a member of the local dialog, so the plan is copied into the result before
    // the dialog is destroyed.
    return dialog.plan();
}

} // namespace kestro
