// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/frmposcorrect.h"

#include "dialogs/spinbutton.h"
#include "document/labeldocument.h"
#include "platform/dialogbuttons.h"
#include "platform/gui/beep.h"
#include "platform/gui/busycursor.h"
#include "platform/gui/widgetplacement.h"
#include "platform/helpviewer.h"
#include "platform/screenmetrics.h"
#include "settings/appsettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace kestro {

namespace {

// Lets the user shift the print by whole millimetres and previews the shift as a paper moving
// against two fixed dotted lines. While the dialog is open the values live as text in the two
// boxes: step changes a box and then moves the paper from what the boxes say. The document is
// written only by decide, which takes the values, stores them as the default if asked, marks the
// document modified and closes. The constructor fills neither the boxes nor the paper's place, so
// ShowPosCorrectValues and MoveCorrectPaper have to run before the dialog is shown.
constexpr int kCorrectionLimit = 30; // mm either way
constexpr double kFormWidth = 4395;  // twips
constexpr double kFormHeight = 4950;
constexpr double kPaperRest = 1000; // the paper's corner in the panel at no correction
// Larger than the panel's 2895 by 2760 twips, so at no correction the paper runs out of the panel
// to the right and below, and only its upper left corner is seen.
constexpr double kPaperSize = 5000;
const QColor kFormColour(192, 192, 192);

// Reads a box as the whole number it starts with; a box without one reads as 0.
int WholeNumberIn(const QLineEdit* box)
{
    const QString text = box->text().trimmed();
    // Takes an optional sign and the digits after it: "-12mm" gives -12 and "3.7" gives 3.
    qsizetype end = 0;
    if (end < text.size() && (text[end] == u'-' || text[end] == u'+'))
        ++end;
    while (end < text.size() && text[end].isDigit())
        ++end;
    // toInt returns 0 when it cannot convert, which covers an empty box, a sign on its own and a
    // number too large for an int.
    return text.left(end).toInt();
}

// A red dotted line across a thin widget.
class DottedLine : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QPen(QColor(255, 0, 0), 1, Qt::DotLine));
        // The widget's shape decides the direction, so one class serves for both lines: the longer
        // side is the one drawn along.
        if (width() >= height())
            painter.drawLine(0, 0, width() - 1, 0);
        else
            painter.drawLine(0, 0, 0, height() - 1);
    }
};

// White with a diagonal cross-hatch and a black border.
class PaperShape : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // The pattern brush paints only its lines, so the white has to be laid down first.
        painter.fillRect(rect(), QBrush(Qt::black, Qt::DiagCrossPattern));
        painter.setPen(Qt::black);
        // A one pixel pen draws the right and bottom edges just outside the given size; one pixel
        // less keeps them within the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

} // namespace

frmPosCorrect::frmPosCorrect(QWidget* owner, PosCorrectContext context)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmPosCorrect"));
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, kFormColour);
    setPalette(grey);
    // Every control has a fixed place in twips, so the form must not be resized.
    setFixedSize(twipsRect(0, 0, kFormWidth, kFormHeight).size());

    // Returns the widget so that its geometry can be set in the same statement.
    const auto named = [](QWidget* widget, const char* name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    SpnXPos = new SpinButton(Qt::Horizontal, this);
    named(SpnXPos, "SpnXPos")->setGeometry(twipsRect(1500, 150, 600, 330));
    SpnXPos->setAccessibleName(tr("左右の補正の増減"));
    txtXPos = new QLineEdit(this);
    named(txtXPos, "txtXPos")->setGeometry(twipsRect(2150, 150, 700, 330));
    txtXPos->setAccessibleName(tr("左右の補正 (㎜)"));
    txtXPos->setAccessibleDescription(tr("正の値で右へ、負の値で左へ印刷をずらします"));
    lblPoiX = new QLabel(tr("㎜"), this);
    named(lblPoiX, "lblPoiX")->setGeometry(twipsRect(2900, 150, 300, 330));
    SpnYPos = new SpinButton(Qt::Vertical, this);
    named(SpnYPos, "SpnYPos")->setGeometry(twipsRect(300, 1300, 330, 600));
    SpnYPos->setAccessibleName(tr("上下の補正の増減"));
    txtYPos = new QLineEdit(this);
    named(txtYPos, "txtYPos")->setGeometry(twipsRect(100, 1950, 600, 330));
    txtYPos->setAccessibleName(tr("上下の補正 (㎜)"));
    txtYPos->setAccessibleDescription(tr("正の値で下へ、負の値で上へ印刷をずらします"));
    lblPoiY = new QLabel(tr("㎜"), this);
    named(lblPoiY, "lblPoiY")->setGeometry(twipsRect(700, 1950, 240, 330));
    for (QLineEdit* box : {txtXPos, txtYPos}) {
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->installEventFilter(this);
    }
    SpnXPos->stepWithArrowKeys(txtXPos);
    SpnYPos->stepWithArrowKeys(txtYPos);

    PnlViewWindow = new QFrame(this);
    named(PnlViewWindow, "PnlViewWindow")->setGeometry(twipsRect(945, 855, 2895, 2760));
    PnlViewWindow->setFrameShape(QFrame::Panel);
    PnlViewWindow->setFrameShadow(QFrame::Sunken);
    // A child of the panel, so it is placed relative to the panel and cut off at its edges. It
    // gets its geometry from MoveCorrectPaper.
    ShpPaper = new PaperShape(PnlViewWindow);
    named(ShpPaper, "ShpPaper");
    auto* horizontal = new DottedLine(PnlViewWindow);
    // The lines start at 990 in the panel, right beside the paper's resting corner at 1000, and
    // never move; the gap between them and the paper's edges shows the correction.
    named(horizontal, "LinCorrectLine0")->setGeometry(twipsRect(990, 990, 2880 - 990, 15));
    auto* vertical = new DottedLine(PnlViewWindow);
    named(vertical, "LinCorrectLine1")->setGeometry(twipsRect(990, 990, 15, 2745 - 990));
    // A negative correction slides the paper across the lines; they have to lie above it to stay
    // visible.
    horizontal->raise();
    vertical->raise();

    const QIcon marks[] = {style()->standardIcon(QStyle::SP_ArrowLeft), style()->standardIcon(QStyle::SP_ArrowUp)};
    // Each arrow is centred on its line, in the form's coordinates: the first starts at 855 + 990
    // - 150 = 1695 and is 300 high, so its middle is at 1845, the height of the horizontal line.
    const QRect markPlaces[] = {twipsRect(945 + 2895 + 45, 855 + 990 - 150, 300, 300),
                                twipsRect(945 + 990 - 150, 855 + 2760 + 30, 300, 300)};
    for (int i = 0; i < 2; ++i) {
        auto* mark = new QLabel(this);
        mark->setObjectName(QStringLiteral("imgCorrectPoint%1").arg(i));
        mark->setGeometry(markPlaces[i]);
        mark->setPixmap(marks[i].pixmap(mark->size()));
        mark->setAccessibleName(i == 0 ? tr("上下の補正の基準線") : tr("左右の補正の基準線"));
    }

    chkCorrectDefault = new QCheckBox(tr("ﾃﾞｨﾌｫﾙﾄ値として登録する"), this);
    named(chkCorrectDefault, "chkCorrectDefault")->setGeometry(twipsRect(300, 3960, 3900, 330));
    cmdHelp = new QPushButton(HelpButtonText(), this);
    named(cmdHelp, "cmdHelp")->setGeometry(twipsRect(150, 4400, 1250, 400));
    cmdCancel = new QPushButton(CancelButtonText(), this);
    named(cmdCancel, "cmdCancel")->setGeometry(twipsRect(1570, 4400, 1250, 400));
    cmdDecision = new QPushButton(DecisionButtonText(), this);
    named(cmdDecision, "cmdDecision")->setGeometry(twipsRect(2990, 4400, 1250, 400));
    cmdDecision->setDefault(true);
    // The button exists only if the caller supplied a way to print the alignment sheet.
    if (m_context.printAlignment) {
        // Under the panel, right of its mark, so that the form keeps its height.
        cmdAlignment =
            new QPushButton(QCoreApplication::translate("kestro::frmPosCorrect", "位置合わせ用紙(&A)..."), this);
        // Fits between its neighbours: it begins at 2160, after the mark that ends at 2085, and
        // ends at 3950, just above the check box at 3960.
        named(cmdAlignment, "cmdAlignment")->setGeometry(twipsRect(2160, 3650, 2080, 300));
        cmdAlignment->setToolTip(
            QCoreApplication::translate("kestro::frmPosCorrect", "位置合わせ用紙を普通紙に印刷します"));
        // Created last, the button would otherwise come at the end of the tab order.
        QWidget::setTabOrder(txtYPos, cmdAlignment);
        connect(cmdAlignment, &QPushButton::clicked, this, [this] {
            // The sheet is printed from a copy carrying the values now in the boxes, so the user
            // can try a correction and still cancel without changing the document.
            LabelDocument shown = m_context.document;
            shown.Options.PosCorrectX = std::int16_t(WholeNumberIn(txtXPos));
            shown.Options.PosCorrectY = std::int16_t(WholeNumberIn(txtYPos));
            m_context.printAlignment(shown);
        });
    }

    // Left and up lower the value, right and down raise it, matching the direction in which the
    // paper moves.
    connect(SpnXPos, &SpinButton::upOrLeftPressed, this, [this] { step(txtXPos, -1); });
    connect(SpnXPos, &SpinButton::downOrRightPressed, this, [this] { step(txtXPos, +1); });
    connect(SpnYPos, &SpinButton::upOrLeftPressed, this, [this] { step(txtYPos, -1); });
    connect(SpnYPos, &SpinButton::downOrRightPressed, this, [this] { step(txtYPos, +1); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdDecision, &QPushButton::clicked, this, &frmPosCorrect::decide);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { m_context.help.showTopic(kHelpTopicPosCorrect); });
}

QRect frmPosCorrect::twipsRect(double left, double top, double width, double height) const
{
    return m_context.screen.pixelRect(left, top, width, height);
}

void frmPosCorrect::ShowPosCorrectValues()
{
    // Shown as stored, even if a value lies beyond the limit; step copes with that.
    txtXPos->setText(QString::number(m_context.document.Options.PosCorrectX));
    txtYPos->setText(QString::number(m_context.document.Options.PosCorrectY));
}

void frmPosCorrect::TakePosCorrectValues()
{
    m_context.document.Options.PosCorrectX = std::int16_t(WholeNumberIn(txtXPos));
    m_context.document.Options.PosCorrectY = std::int16_t(WholeNumberIn(txtYPos));
}

void frmPosCorrect::MoveCorrectPaper(float dx, float dy)
{
    // The shift, in twips, is doubled to make small corrections visible: a dx of 300 puts the left
    // edge at 1000 + 600 = 1600. Negative values move the paper left and up.
    ShpPaper->setGeometry(twipsRect(kPaperRest + 2 * dx, kPaperRest + 2 * dy, kPaperSize, kPaperSize));
}

void frmPosCorrect::movePaperToValues()
{
    // Reads the boxes, so a new value has to be written there first, as step does.
    MoveCorrectPaper(float(m_context.screen.twipsX(WholeNumberIn(txtXPos))),
                     float(m_context.screen.twipsY(WholeNumberIn(txtYPos))));
}

// A value that came in beyond the range stays as it is; the arrows only bring it back.
void frmPosCorrect::step(QLineEdit* box, int delta)
{
    const int value = WholeNumberIn(box);
    // Stops at the limit in the direction of travel only: 29 still goes to 30, and 30 beeps on the
    // next step up. A value of 45 cannot rise but can be stepped down to 44.
    if ((delta < 0 && value < -(kCorrectionLimit - 1)) || (delta > 0 && value > kCorrectionLimit - 1)) {
        SystemBeep::sound();
        return;
    }
    box->setText(QString::number(value + delta));
    movePaperToValues();
}

void frmPosCorrect::decide()
{
    BusyCursor busy;
    // Has to come first, because WritePosCorrect is handed the document, not the boxes.
    TakePosCorrectValues();
    if (chkCorrectDefault->isChecked())
        WritePosCorrect(m_context.store, m_context.document);
    MarkDocumentModified(m_context.document, m_context.window);
    accept();
}

// Typed characters never reach the boxes.
bool frmPosCorrect::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == txtXPos || watched == txtYPos) && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // Only keys that yield a printable character are swallowed. Arrows, Tab, Enter and
        // Backspace pass, so a box can be emptied and then counts as 0.
        if (!typed.isEmpty() && typed.at(0).isPrint())
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void OpenPosCorrectDialog(QWidget* owner, PosCorrectContext context)
{
    frmPosCorrect dialog(owner, context);
    {
        BusyCursor busy;
        CentreWindowOverOwner(dialog, owner);
        dialog.setWindowTitle(frmPosCorrect::tr("位置の補正"));
        dialog.ShowPosCorrectValues();
        dialog.MoveCorrectPaper(float(context.screen.twipsX(context.document.Options.PosCorrectX)),
                                float(context.screen.twipsY(context.document.Options.PosCorrectY)));
    }
    // The result is not needed: decide has already written an accepted correction to the document,
    // and cancelling leaves it alone.
    dialog.exec();
}

} // namespace kestro
