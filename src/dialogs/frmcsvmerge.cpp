// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/frmcsvmerge.h"

#include "dialogs/editdialogs.h"
#include "dialogs/frmcsvimport.h"
#include "dialogs/usedsheetnotice.h"
#include "layout/gui/paintersurface.h"
#include "layout/preview.h"
#include "platform/dialogbuttons.h"
#include "platform/gui/busycursor.h"
#include "platform/gui/widgetplacement.h"
#include "stocks/catalogue.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace kestro {

namespace {

// Lets the user page through the sheets that the rows of a CSV file, or the disk images of a
// folder, will fill, and starts printing or PDF output. Changes to the inputs lead to showPlan,
// which makes a new plan and then calls showSheet to draw one of its sheets. The paging controls
// call showSheet alone, since the plan stays the same. Printing itself is left to the job
// callback: finish hands it a copy of the plan and closes the dialog when it reports success.
QString CaptionText()
{
    return QCoreApplication::translate("kestro::frmCsvMerge", "CSVファイルから印刷");
}
QString ImagesCaptionText()
{
    return QCoreApplication::translate("kestro::frmCsvMerge", "フォルダのイメージから印刷");
}
QString FolderLabelText()
{
    return QCoreApplication::translate("kestro::frmCsvMerge", "フォルダ:");
}
QString FirstLabelLabelText()
{
    return QCoreApplication::translate("kestro::frmCsvMerge", "一枚目の開始位置(&S):");
}
QString MessagesLabelText()
{
    return QCoreApplication::translate("kestro::frmCsvMerge", "印刷されないもの(&M):");
}
// The row count and the label count are filled with the same number, because each row gives one
// label.
QString SummaryText()
{
    return QCoreApplication::translate("kestro::frmCsvMerge", "%1 行を、ラベル用紙 %2 枚 (ラベル %3 枚) に印刷します.");
}
QString ImagesSummaryText()
{
    return QCoreApplication::translate("kestro::frmCsvMerge",
                                       "ディスクイメージ %1 個を、ラベル用紙 %2 枚 (ラベル %3 枚) に印刷します.");
}
QString NothingToPrintText()
{
    return QCoreApplication::translate("kestro::frmCsvMerge", "印刷できません.");
}
// The last two places take row numbers as the placements carry them, not indexes into the plan.
QString SheetOfText()
{
    return QCoreApplication::translate("kestro::frmCsvMerge", "%1 / %2 枚目 (%3 行目から %4 行目)");
}
QString ImagesSheetOfText()
{
    return QCoreApplication::translate("kestro::frmCsvMerge", "%1 / %2 枚目 (%3 個目から %4 個目)");
}
QString PreviousText()
{
    return QCoreApplication::translate("kestro::frmCsvMerge", "< 前へ(&B)");
}
QString GoToSheetText()
{
    return QCoreApplication::translate("kestro::frmCsvMerge", "移動(&G):");
}
QString NextText()
{
    return QCoreApplication::translate("kestro::frmCsvMerge", "次へ(&N) >");
}
QString PrintText()
{
    return QCoreApplication::translate("kestro::frmCsvMerge", "印刷(&P)");
}
QString PdfText()
{
    return QCoreApplication::translate("kestro::frmCsvMerge", "PDFファイルに出力(&F)...");
}
const QColor kSheetGround(128, 128, 128);
constexpr double kPictureZoom = 0.5;
// A twip is 1/1440 inch, so 15 of them to a pixel gives 96 pixels to the inch at a zoom of 1.
constexpr double kTwipsPerPicturePixel = 15;

} // namespace

// Draws one sheet at the given zoom, or returns a null image when there is no stock to take the
// sheet size from. Callers must allow for the null image; the constructor falls back to a fixed
// size for it.
QImage MergeSheetPicture(const LabelDocument& sheet, const std::optional<Stock>& stock, double zoomFactor)
{
    if (!stock)
        return QImage();
    const SheetSize& size = stock->geometry.sheet;
    // Rounding up keeps the last partly covered pixel: a sheet 11906 twips wide at zoom 0.5 gives
    // 396.87, so 397 pixels.
    QImage image(int(std::ceil(size.width * zoomFactor / kTwipsPerPicturePixel)),
                 int(std::ceil(size.height * zoomFactor / kTwipsPerPicturePixel)), QImage::Format_RGB32);
    // A new QImage has undefined contents, so it must be filled before anything is drawn on it.
    image.fill(Qt::white);
    QPainter painter(&image);
    // The surface's scale converts twips to pixels without the zoom, which reaches the drawing
    // through the view below.
    PainterSurface surface(painter, 1.0 / kTwipsPerPicturePixel, kSystemWindow);
    // The merge's pictures show full ruled lines and no grid, whatever the main window's view.
    PreviewView view;
    view.ZoomType = 2;
    view.ZoomFactor = zoomFactor;
    view.Grid.MainGridLine = 0;
    DrawPreviewSheet(surface, sheet, *stock, view);
    return image;
}

// Inputs get their ranges and starting values first, then the layouts are built, and the signals
// are connected last. This order keeps the setup from planning several times; the closing showPlan
// does it once.
frmCsvMerge::frmCsvMerge(QWidget* owner, QString path, const LabelDocument& templateSheet, std::optional<Stock> stock,
                         CsvReadResult read, Job job, const MergeStart& start, Source source)
    : QDialog(owner, EditDialogFlags())
    , m_path(std::move(path))
    , m_source(source)
    , m_template(templateSheet)
    , m_stock(std::move(stock))
    , m_read(std::move(read))
    , m_job(std::move(job))
    , cmbEncoding(new QComboBox(this))
    , spnFirstLabel(new QSpinBox(this))
    , cmbCommas(new QComboBox(this))
    , lblSummary(new QLabel(this))
    , picSheet(new QLabel(this))
    , cmdPrevious(MakeDialogButton(PreviousText(), QStringLiteral("cmdPrevious"), this))
    , spnSheet(new QSpinBox(this))
    , lblSheet(new QLabel(this))
    , cmdNext(MakeDialogButton(NextText(), QStringLiteral("cmdNext"), this))
    , lstMessages(new QListWidget(this))
    , cmdPrint(MakeDialogButton(PrintText(), QStringLiteral("cmdPrint"), this))
    , cmdPdf(MakeDialogButton(PdfText(), QStringLiteral("cmdPdf"), this))
    , cmdCancel(MakeDialogButton(CancelButtonText(), QStringLiteral("cmdCancel"), this))
{
    setObjectName(QStringLiteral("frmCsvMerge"));
    setWindowTitle(m_source == Source::ImageFolder ? ImagesCaptionText() : CaptionText());
    spnFirstLabel->setObjectName(QStringLiteral("spnFirstLabel"));
    lblSummary->setObjectName(QStringLiteral("lblSummary"));
    picSheet->setObjectName(QStringLiteral("picSheet"));
    lblSheet->setObjectName(QStringLiteral("lblSheet"));
    spnSheet->setObjectName(QStringLiteral("spnSheet"));
    // Sends the spin box's key presses through eventFilter, which keeps Enter away from the
    // default button.
    spnSheet->installEventFilter(this);
    lstMessages->setObjectName(QStringLiteral("lstMessages"));

    FillEncodingChoices(*cmbEncoding, m_read.table.encoding);
    FillCommaChoices(*cmbCommas);
    // Without a stock, or with one that reports no labels, a single position remains so that the
    // range below is valid.
    const int positions = m_stock ? std::max(1, m_stock->geometry.labelCount()) : 1;
    // The range has to come before the value: a spin box cuts a value to its current range, and
    // the default one ends at 99.
    spnFirstLabel->setRange(1, positions);
    spnFirstLabel->setValue(start.firstLabel);
    m_usedBefore = new UsedSheetNotice(start.usedBefore, positions, this);
    lstMessages->setMinimumSize(360, 120);
    lstMessages->setWordWrap(true);
    lblSummary->setWordWrap(true);
    // The sheet on a darker ground, so that its edges show.
    picSheet->setAlignment(Qt::AlignCenter);
    picSheet->setAutoFillBackground(true);
    QPalette ground = picSheet->palette();
    ground.setColor(QPalette::Window, kSheetGround);
    picSheet->setPalette(ground);
    // Drawn here just for its size. Reserving that size plus 16 pixels each way, for example 413
    // by 578 for a picture of 397 by 562, keeps the dialog steady while paging.
    const QImage blank = MergeSheetPicture(templateSheet, m_stock, kPictureZoom);
    picSheet->setMinimumSize((blank.isNull() ? QSize(200, 280) : blank.size()) + QSize(16, 16));
    lblSheet->setAlignment(Qt::AlignCenter);

    auto* messagesLabel = new QLabel(MessagesLabelText(), this);
    messagesLabel->setBuddy(lstMessages);
    auto* left = new QVBoxLayout;
    QFormLayout* options =
        CsvOptionsForm(*this, m_path, *cmbEncoding, FirstLabelLabelText(), *spnFirstLabel, *cmbCommas);
    // The images' texts are the program's own, in no encoding to choose.
    if (m_source == Source::ImageFolder) {
        // Hides the caption together with the field. The combo box still exists and keeps its
        // value, but the user cannot change it, so the folder is not read again as a CSV file.
        options->setRowVisible(cmbEncoding, false);
        // Row 0 is the one CsvOptionsForm adds first, with the file caption; its text is changed
        // here to name a folder.
        if (auto* caption = qobject_cast<QLabel*>(options->itemAt(0, QFormLayout::LabelRole)->widget()))
            caption->setText(FolderLabelText());
    }
    left->addLayout(options);
    left->addWidget(m_usedBefore);
    left->addWidget(lblSummary);
    left->addWidget(messagesLabel);
    left->addWidget(lstMessages, 1);
    auto* sheetLabel = new QLabel(GoToSheetText(), this);
    sheetLabel->setBuddy(spnSheet);
    auto* paging = new QHBoxLayout;
    paging->addWidget(cmdPrevious);
    paging->addStretch();
    paging->addWidget(sheetLabel);
    paging->addWidget(spnSheet);
    paging->addStretch();
    paging->addWidget(cmdNext);
    auto* right = new QVBoxLayout;
    right->addWidget(lblSheet);
    right->addWidget(picSheet, 1);
    right->addLayout(paging);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdPdf);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    cmdPrint->setDefault(true);

    connect(cmbEncoding, &QComboBox::currentIndexChanged, this, &frmCsvMerge::readWithChosenEncoding);
    connect(spnFirstLabel, &QSpinBox::valueChanged, this, &frmCsvMerge::showPlan);
    // Going back to position 1 replans through the spin box's own valueChanged; if it already
    // stands at 1, nothing changes and no new plan is made.
    connect(m_usedBefore, &UsedSheetNotice::cleared, this, [this] { spnFirstLabel->setValue(1); });
    connect(cmbCommas, &QComboBox::currentIndexChanged, this, &frmCsvMerge::showPlan);
    // No bounds check is needed here or for the next button, as showSheet clamps the index.
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { showSheet(m_sheet - 1); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { showSheet(m_sheet + 1); });
    // The spin box counts sheets from 1 and showSheet from 0.
    connect(spnSheet, &QSpinBox::valueChanged, this, [this](int sheet) { showSheet(sheet - 1); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { finish(Choice::Print); });
    connect(cmdPdf, &QPushButton::clicked, this, [this] { finish(Choice::ExportPdf); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    showPlan();
}

// Asks the notice each time, so the answer reflects what the user has cleared since the dialog
// opened.
LabelPositions frmCsvMerge::usedBefore() const
{
    return m_usedBefore->used();
}

void frmCsvMerge::readWithChosenEncoding()
{
    {
        BusyCursor busy;
        // Asks for all rows to be kept, unlike the import dialog, because a merge may run over
        // many sheets.
        m_read = ReadCsvFile(m_path, ChosenEncoding(*cmbEncoding), CsvRowsKept::All);
    }
    showPlan();
}

// A file that no longer reads as it did is refused like rows that cannot be printed.
void frmCsvMerge::showPlan()
{
    if (m_read.ok()) {
        // The busy cursor covers just the planning and is gone before the widgets are updated.
        BusyCursor busy;
        m_plan = PlanCsvMerge(m_stock, m_read.table, spnFirstLabel->value(), ChosenCommas(*cmbCommas));
    } else {
        m_plan = CsvMergePlan{};
        // Putting the read error among the refusals sends it down the same path as a refused plan:
        // it is listed in red and both output buttons are turned off.
        m_plan.rows.refusals << m_read.error;
    }
    ShowPlanMessages(*lstMessages, m_plan.rows);
    // Each arg call fills the lowest remaining number, so the order is rows, sheets, labels. With
    // 25 rows on 3 sheets the values are 25, 3 and 25.
    lblSummary->setText(m_plan.refused() ? NothingToPrintText()
                                         : (m_source == Source::ImageFolder ? ImagesSummaryText() : SummaryText())
                                               .arg(m_plan.labelCount())
                                               .arg(m_plan.sheetCount)
                                               .arg(m_plan.labelCount()));
    cmdPrint->setEnabled(!m_plan.refused());
    cmdPdf->setEnabled(!m_plan.refused());
    // Stays on the sheet being viewed if the new plan still has it. With index 4 shown and a new
    // plan of 3 sheets, the view moves to index 2.
    showSheet(std::min(m_sheet, std::max(0, m_plan.sheetCount - 1)));
}

// Shows one sheet, counted from 0, and brings the buttons, the sheet number, the caption and the
// picture into line with it. An index outside the plan is clamped, and a plan without sheets shows
// the unfilled template.
void frmCsvMerge::showSheet(int sheet)
{
    m_sheet = std::clamp(sheet, 0, std::max(0, m_plan.sheetCount - 1));
    const bool shown = m_plan.sheetCount > 0;
    // A page button that turns itself off at the first or last sheet hands the focus to the other one.
    const bool paging = cmdPrevious->hasFocus() || cmdNext->hasFocus();
    // The focus was noted above because disabling a focused button takes the focus from it.
    cmdPrevious->setEnabled(shown && m_sheet > 0);
    cmdNext->setEnabled(shown && m_sheet + 1 < m_plan.sheetCount);
    if (paging && !cmdPrevious->hasFocus() && !cmdNext->hasFocus())
        (cmdNext->isEnabled() ? cmdNext : cmdPrevious)->setFocus(Qt::OtherFocusReason);
    {
        // Both setRange and setValue can emit valueChanged, which is connected to this method; the
        // blocker prevents a nested call.
        const QSignalBlocker quiet(spnSheet);
        spnSheet->setRange(1, std::max(1, m_plan.sheetCount));
        spnSheet->setValue(m_sheet + 1);
    }
    spnSheet->setEnabled(shown && m_plan.sheetCount > 1);
    if (!shown) {
        lblSheet->clear();
        picSheet->setPixmap(QPixmap::fromImage(MergeSheetPicture(m_template, m_stock, kPictureZoom)));
        // Leaving here also protects the code below, which takes the first placement and needs at
        // least one.
        return;
    }
    LabelPositions skipped;
    const LabelDocument document = MergeSheet(m_template, m_plan, m_sheet, skipped);
    picSheet->setPixmap(QPixmap::fromImage(MergeSheetPicture(document, m_stock, kPictureZoom)));
    // The first row may start partway down the first sheet, so sheet boundaries are shifted by
    // this position when turned into placement indexes.
    const qsizetype firstPosition = m_plan.rows.placements.front().label;
    // With 10 labels per sheet, firstPosition 3 and 25 rows, sheet 0 covers indexes 0 to 6, sheet
    // 1 covers 7 to 16 and sheet 2 covers 17 to 24. The maximum stops the first sheet from
    // starting at -3, and the minimum below ends the last sheet at the last row. This assumes that
    // placements fill consecutive positions.
    const qsizetype first = std::max<qsizetype>(0, qsizetype(m_sheet) * m_plan.labelsPerSheet() - firstPosition);
    const qsizetype last =
        std::min(m_plan.labelCount(), qsizetype(m_sheet + 1) * m_plan.labelsPerSheet() - firstPosition) - 1;
    lblSheet->setText((m_source == Source::ImageFolder ? ImagesSheetOfText() : SheetOfText())
                          .arg(m_sheet + 1)
                          .arg(m_plan.sheetCount)
                          .arg(m_plan.rows.placements[std::size_t(first)].row)
                          .arg(m_plan.rows.placements[std::size_t(last)].row));
}

// Enter in the sheet number shows that sheet, which typing already does, and never prints.
bool frmCsvMerge::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == spnSheet && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both the main Enter key and the one on the keypad are swallowed; other keys go on to the
        // spin box as usual.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Both output buttons end here. The dialog closes only if the job returns true; otherwise it stays
// open with the plan and choices unchanged, so the user can try again.
void frmCsvMerge::finish(Choice choice)
{
    if (m_plan.refused())
        return;
    // The job receives its own shared, read-only copy of the plan, which stays valid if the job
    // keeps it after the dialog is gone.
    if (m_job(this, choice, std::make_shared<const CsvMergePlan>(m_plan)))
        accept();
}

void RunCsvMergeDialog(QWidget* owner, const QString& path, const LabelDocument& templateSheet,
                       std::optional<Stock> stock, CsvReadResult read, const frmCsvMerge::Job& job,
                       const MergeStart& start, frmCsvMerge::Source source)
{
    frmCsvMerge dialog(owner, path, templateSheet, std::move(stock), std::move(read), job, start, source);
    dialog.adjustSize();
    CentreWindowOverOwner(dialog, owner);
    // The result of exec() is not needed, because the output was already started through the job
    // while the dialog was open.
    dialog.exec();
}

} // namespace kestro
