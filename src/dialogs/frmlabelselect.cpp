// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/frmlabelselect.h"

#include "base/product.h"
#include "dialogs/usedsheetnotice.h"
#include "platform/dialogbuttons.h"
#include "platform/gui/accessiblerole.h"
#include "platform/gui/busycursor.h"
#include "platform/gui/widgetplacement.h"
#include "platform/messagebox.h"
#include "settings/usedpositions.h"
#include "stocks/catalogue.h"
#include "stocks/familygeometry.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace kestro {

namespace {

// Lets the user mark positions on a picture of a label sheet as used and hands back what is left
// to print, the copies, and whether to print or write a PDF. The marks are one set in the picker,
// where a set bit means the position is skipped. Clicks, the space bar and a screen reader's press
// change it through toggle, the two bulk buttons and the used sheet notice through setSkipped;
// both repaint and emit skippedChanged, from which the dialog refreshes its counts and output
// buttons. OpenLabelSelectDialog remembers the copies only after a choice.
constexpr int kPictureHeight = 280; // pixels for the sheet's height
// Free pixels on each side of the sheet. sizeHint, rectOf and paintEvent all reckon with it, so
// the drawing and the hit test stay in step.
constexpr int kPictureMargin = 4;

} // namespace

int LabelSelectionMemory::copiesFor(const QString& stock) const
{
    return stock == m_stock ? m_copies : 1;
}

// Keeps a single pair: after 5 copies on one stock, remembering 2 on another makes the first start
// at 1 again.
void LabelSelectionMemory::remember(const QString& stock, int copies)
{
    m_stock = stock;
    m_copies = copies;
}

// One position of the picker for a screen reader: its number and whether it is printed, checked when used, and
// pressed to change that as a click does.
class LabelPositionAccessible : public AccessiblePart {
public:
    LabelPositionAccessible(LabelSheetPicker* picker, int label)
        : AccessiblePart(picker)
        , m_picker(picker)
        , m_label(label)
    {
    }

    // The QPointer turns null when the picker is destroyed, so an interface that a screen reader
    // still holds reports itself invalid instead of reaching into a dead widget.
    bool isValid() const override { return m_picker && m_label < m_picker->m_positions; }
    QAccessible::Role role() const override { return QAccessible::CheckBox; }
    QString text(QAccessible::Text kind) const override
    {
        // The caption puts number and state on two lines; a space in place of the line break makes
        // it one spoken name. Other kinds of text stay empty.
        return kind == QAccessible::Name && isValid() ? m_picker->captionOf(m_label).replace(u'\n', u' ') : QString();
    }
    QRect rect() const override { return isValid() ? GlobalRect(m_picker->rectOf(m_label).toRect()) : QRect(); }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.checkable = true;
        state.focusable = true;
        if (!isValid())
            return state;
        // Checked means used, that is not printed, the same sense as the bit in m_skipped.
        state.checked = m_picker->m_skipped.test(m_label);
        state.focused = m_picker->hasFocus() && m_label == m_picker->m_current;
        return state;
    }

private:
    // Going through toggle also moves the current position and emits skippedChanged, so the
    // dialog's counts follow.
    void press() override { m_picker->toggle(m_label); }

    QPointer<LabelSheetPicker> m_picker;
    int m_label;
};

// The picker as a list of its positions.
class LabelSheetPickerAccessible : public QAccessibleWidget {
public:
    explicit LabelSheetPickerAccessible(LabelSheetPicker* picker)
        : QAccessibleWidget(picker, QAccessible::List)
    {
    }
    ~LabelSheetPickerAccessible() override
    {
        // The child interfaces were registered with QAccessible, which keeps them until they are
        // deleted by their id; they have to go together with the list that made them.
        for (const QAccessible::Id id : std::as_const(m_children))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return picker()->m_positions; }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Children are made on first request and then found again by index, so a screen reader
        // gets the same object for a position each time.
        if (const auto known = m_children.constFind(index); known != m_children.constEnd())
            return QAccessible::accessibleInterface(*known);
        auto* position = new LabelPositionAccessible(picker(), index);
        m_children.insert(index, QAccessible::registerAccessibleInterface(position));
        return position;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Searches only the children already handed out by child(); an interface that did not come
        // from there gives -1.
        for (auto it = m_children.constBegin(); it != m_children.constEnd(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key();
        return -1;
    }
    QAccessibleInterface* focusChild() const override
    {
        return picker()->hasFocus() ? child(picker()->m_current) : nullptr;
    }

private:
    LabelSheetPicker* picker() const { return static_cast<LabelSheetPicker*>(widget()); }
    // Index of a position to the id of its registered interface. Mutable because child() is const
    // but fills it on demand.
    mutable QHash<int, QAccessible::Id> m_children;
};

namespace {

QAccessibleInterface* LabelSheetPickerFactory(const QString&, QObject* object)
{
    // Qt asks the factory about objects of other classes too; null leaves those to the other
    // factories.
    auto* picker = qobject_cast<LabelSheetPicker*>(object);
    return picker ? new LabelSheetPickerAccessible(picker) : nullptr;
}

} // namespace

LabelSheetPicker::LabelSheetPicker(const StockGeometry& geometry, LabelPositions skipped, QWidget* parent)
    : QWidget(parent)
    , m_geometry(geometry)
    , m_positions(geometry.labelCount())
    , m_skipped(skipped)
{
    setObjectName(QStringLiteral("picSheet"));
    // The static initialiser runs once, so the factory is installed a single time however many
    // pickers are created.
    static const bool accessible = [] {
        QAccessible::installFactory(LabelSheetPickerFactory);
        return true;
    }();
    Q_UNUSED(accessible);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QCoreApplication::translate("kestro::frmLabelSelect", "ラベルの位置"));
    setToolTip(QCoreApplication::translate("kestro::frmLabelSelect",
                                           "クリックかスペースキーで位置を使用済みにします (もう一度で元に戻ります)"));
}

void LabelSheetPicker::setSkipped(const LabelPositions& skipped)
{
    // The new marks must be in place before the signal, as its receivers read them back through
    // skipped(). The signal is sent even if nothing changed, and the current position stays where
    // it was.
    m_skipped = skipped;
    update();
    emit skippedChanged();
}

QSize LabelSheetPicker::sizeHint() const
{
    const SheetSize& sheet = m_geometry.sheet;
    // The width follows the sheet's proportions: 210 by 297 units give 280 * 210 / 297 = 197
    // pixels after truncation, and with the margins a hint of 205 by 288.
    return {int(kPictureHeight * double(sheet.width) / sheet.height) + 2 * kPictureMargin,
            kPictureHeight + 2 * kPictureMargin};
}

QRectF LabelSheetPicker::rectOf(int label) const
{
    const SheetSize& sheet = m_geometry.sheet;
    // The smaller of the two scales makes the whole sheet fit without distortion. For 210 by 297
    // units in 205 by 288 pixels, 197 / 210 = 0.938 wins over 280 / 297 = 0.943. paintEvent works
    // out the same scale for the paper, so a change here has to be made there as well.
    const double scale =
        std::min((width() - 2.0 * kPictureMargin) / sheet.width, (height() - 2.0 * kPictureMargin) / sheet.height);
    // LabelRect is given numbers from 1, while the picker counts positions from 0.
    const TwipsRect r = LabelRect(m_geometry, label + 1);
    return {kPictureMargin + r.left * scale, kPictureMargin + r.top * scale, (r.right - r.left) * scale,
            (r.bottom - r.top) * scale};
}

QPoint LabelSheetPicker::centreOf(int label) const
{
    return rectOf(label).center().toPoint();
}

QString LabelSheetPicker::captionOf(int label) const
{
    return QStringLiteral("%1\n%2").arg(label + 1).arg(
        m_skipped.test(label) ? QCoreApplication::translate("kestro::frmLabelSelect", "(使用済)")
                              : QCoreApplication::translate("kestro::frmLabelSelect", "印刷"));
}

void LabelSheetPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const SheetSize& sheet = m_geometry.sheet;
    const double scale =
        std::min((width() - 2.0 * kPictureMargin) / sheet.width, (height() - 2.0 * kPictureMargin) / sheet.height);
    painter.fillRect(QRectF(kPictureMargin, kPictureMargin, sheet.width * scale, sheet.height * scale), Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(QRectF(kPictureMargin, kPictureMargin, sheet.width * scale, sheet.height * scale));
    for (int label = 0; label < m_positions; ++label) {
        // One pixel is taken off each side so that the outlines of touching labels stay apart. The
        // hit test uses the full rectangle.
        const QRectF r = rectOf(label).adjusted(1, 1, -1, -1);
        const bool used = m_skipped.test(label);
        painter.setPen(Qt::black);
        painter.setBrush(used ? QBrush(QColor(160, 160, 160), Qt::BDiagPattern) : QBrush(QColor(255, 255, 224)));
        painter.drawRect(r);
        painter.setPen(used ? QColor(128, 128, 128) : Qt::black);
        QFont caption = font();
        caption.setBold(!used);
        painter.setFont(caption);
        painter.drawText(r, Qt::AlignCenter, captionOf(label));
        // The marker shows where the space bar will act, so it appears only while the picker has
        // the focus. Without a brush it leaves the caption visible.
        if (hasFocus() && label == m_current) {
            painter.setPen(QPen(palette().highlight().color(), 2, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r.adjusted(2, 2, -2, -2));
        }
    }
}

void LabelSheetPicker::toggle(int label)
{
    // Making the position current lets the arrow keys go on from a clicked label. The label is not
    // checked here; callers pass one below m_positions.
    m_current = label;
    m_skipped.flip(label);
    update();
    emit skippedChanged();
}

void LabelSheetPicker::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // The first rectangle that contains the point wins, so a click on a shared edge goes to the
    // lower number. A click between labels or on the margin changes nothing.
    for (int label = 0; label < m_positions; ++label) {
        if (rectOf(label).contains(event->position())) {
            toggle(label);
            return;
        }
    }
}

void LabelSheetPicker::keyPressEvent(QKeyEvent* event)
{
    // Up and Down move by one row's worth of positions: with 3 columns, Down from 1 goes to 4.
    // Left and Right move by one and so run on from the end of one row to the start of the next.
    const int columns = m_geometry.columns;
    int next = m_current;
    switch (event->key()) {
    case Qt::Key_Space:
        toggle(m_current);
        return;
    case Qt::Key_Left:
        next -= 1;
        break;
    case Qt::Key_Right:
        next += 1;
        break;
    case Qt::Key_Up:
        next -= columns;
        break;
    case Qt::Key_Down:
        next += columns;
        break;
    default:
        // Keys the picker has no use for go to the base class, so that Enter and Escape can still
        // reach the dialog.
        return QWidget::keyPressEvent(event);
    }
    // A step off the sheet is dropped, not wrapped: with 10 positions and 3 columns, Down from 8
    // would be 11 and the marker stays on 8.
    if (next >= 0 && next < m_positions) {
        m_current = next;
        update();
    }
}

frmLabelSelect::frmLabelSelect(QWidget* owner, const StockGeometry& geometry, const PrintSelection& selection,
                               const LabelPositions& usedBefore, std::function<bool(const PrintSelection&)> goOn)
    : QDialog(owner)
    , m_goOn(std::move(goOn))
{
    setObjectName(QStringLiteral("frmLabelSelect"));
    setWindowTitle(QCoreApplication::translate("kestro::frmLabelSelect", "ラベルを選んで印刷"));
    picSheet = new LabelSheetPicker(geometry, selection.skipped, this);
    const int positions = geometry.labelCount();

    auto* cmdAll = new QPushButton(QCoreApplication::translate("kestro::frmLabelSelect", "すべて印刷する(&A)"), this);
    cmdAll->setObjectName(QStringLiteral("cmdSelectAll"));
    auto* cmdNone = new QPushButton(QCoreApplication::translate("kestro::frmLabelSelect", "すべて使用済み(&N)"), this);
    cmdNone->setObjectName(QStringLiteral("cmdSelectNone"));
    connect(cmdAll, &QPushButton::clicked, this, [this] { picSheet->setSkipped({}); });
    // One bit for each position of this sheet. It serves as the value for marking everything used
    // and as the mask when the printed positions are counted.
    LabelPositions all;
    for (int label = 0; label < positions; ++label)
        all.set(label);
    // Captured by value, since the local set is gone once the constructor returns.
    connect(cmdNone, &QPushButton::clicked, this, [this, all] { picSheet->setSkipped(all); });

    spnCopies = new QSpinBox(this);
    spnCopies->setObjectName(QStringLiteral("spnCopies"));
    spnCopies->setRange(1, kMaxCopies);
    spnCopies->setValue(std::clamp(selection.copies, 1, kMaxCopies));
    auto* lblCopies = new QLabel(tr("部数(&C):"), this);
    lblCopies->setBuddy(spnCopies);

    auto* buttons = new QDialogButtonBox(this);
    cmdPrint = buttons->addButton(tr("印刷"), QDialogButtonBox::AcceptRole);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPdf = buttons->addButton(tr("PDFファイルに出力"), QDialogButtonBox::ActionRole);
    cmdPdf->setObjectName(QStringLiteral("cmdPdf"));
    auto* cmdCancel = buttons->addButton(CancelButtonText(), QDialogButtonBox::RejectRole);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Both output buttons go through finish rather than straight to accept, so that goOn can still
    // refuse.
    connect(cmdPrint, &QPushButton::clicked, this, [this] { finish(Choice::Print); });
    connect(cmdPdf, &QPushButton::clicked, this, [this] { finish(Choice::ExportPdf); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* side = new QVBoxLayout;
    auto* lblGuide =
        new QLabel(QCoreApplication::translate("kestro::frmLabelSelect",
                                               "使用済みの位置を\nクリックしてください.\n残りの位置に印刷します."),
                   this);
    lblGuide->setObjectName(QStringLiteral("lblGuide"));
    auto* lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    side->addWidget(lblGuide);
    side->addWidget(lblCount);
    side->addSpacing(6);
    side->addWidget(cmdAll);
    side->addWidget(cmdNone);
    side->addSpacing(12);
    side->addWidget(lblCopies);
    side->addWidget(spnCopies);
    side->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(picSheet);
    top->addLayout(side);
    m_usedBefore = new UsedSheetNotice(usedBefore, positions, this);
    // Takes away only the marks from the earlier print: with 1 and 2 used before and 5 marked by
    // hand, 5 stays marked.
    connect(m_usedBefore, &UsedSheetNotice::cleared, this,
            [this, usedBefore] { picSheet->setSkipped(picSheet->skipped() & ~usedBefore); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_usedBefore);
    layout->addLayout(top);
    layout->addWidget(buttons);
    // A job without a single position would only waste a sheet.
    const auto enableOutput = [this, all, positions, lblCount] {
        // The complement also sets the bits beyond the sheet's last position; the mask removes
        // them. With 12 positions and 5 marked, 7 are printed.
        const int printed = int((~picSheet->skipped() & all).count());
        lblCount->setText(QCoreApplication::translate("kestro::frmLabelSelect", "印刷する位置: %1\n使用済み: %2")
                              .arg(printed)
                              .arg(positions - printed));
        cmdPrint->setEnabled(printed > 0);
        cmdPdf->setEnabled(printed > 0);
    };
    connect(picSheet, &LabelSheetPicker::skippedChanged, this, enableOutput);
    // The picker got its first marks through its constructor, which emits nothing, so the count
    // and the buttons need this first call.
    enableOutput();
    picSheet->setFocus();
}

PrintSelection frmLabelSelect::selection() const
{
    return {picSheet->skipped(), spnCopies->value()};
}

LabelPositions frmLabelSelect::usedBefore() const
{
    return m_usedBefore->used();
}

void frmLabelSelect::finish(Choice choice)
{
    // A refusal leaves the dialog open with its marks and copies, and no choice is recorded. An
    // empty goOn asks nothing.
    if (m_goOn && !m_goOn(selection()))
        return;
    m_choice = choice;
    accept();
}

namespace {

QString NoTextOnPositionsText()
{
    return QCoreApplication::translate("kestro::frmLabelSelect",
                                       "印刷する位置のラベルには文字がありません. 空白のラベルを出力しますか？");
}

} // namespace

std::optional<LabelSelectChoice> OpenLabelSelectDialog(QWidget* owner, const LabelDocument& document,
                                                       const std::optional<Stock>& stock, LabelSelectionMemory& memory,
                                                       const SettingsStore& store, MessageBoxService& messages)
{
    if (!stock)
        return std::nullopt;
    const LabelPositions used = ReadUsedPositions(store, *stock);
    // Blank pages are put out only when asked for.
    const auto goOn = [&document, &stock, &messages](const PrintSelection& selection) {
        // The question comes up only if the check finds no text, and anything but OK sends the
        // user back to the dialog.
        return PrintsAnyText(document, stock->geometry, selection.skipped) ||
               messages.show(NoTextOnPositionsText(), kProductTitle, MessageButtons::OkCancel,
                             MessageIcon::Exclamation) == MessageAnswer::Ok;
    };
    // The used positions go in twice: as the marks shown first and as the set that the notice can
    // take back.
    frmLabelSelect dialog(owner, stock->geometry, {used, memory.copiesFor(stock->name)}, used, goOn);
    {
        BusyCursor busy;
        CentreWindowOverOwner(dialog, owner);
    }
    dialog.exec();
    // After Cancel there is no choice, and leaving here keeps the remembered copies as they were.
    if (!dialog.choice())
        return std::nullopt;
    memory.remember(stock->name, dialog.selection().copies);
    return LabelSelectChoice{*dialog.choice(), dialog.selection(), dialog.usedBefore()};
}

} // namespace kestro
