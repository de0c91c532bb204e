// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/gui/sheetview.h"

#include "layout/gui/paintersurface.h"
#include "platform/gui/accessiblerole.h"
#include "platform/screenmetrics.h"
#include "stocks/catalogue.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace kestro {

namespace {

// Lengths of the view, in twips.
constexpr double kScrollBarThickness = 285;
constexpr double kBackdropMargin = 630;
constexpr int kScrollLargeChange = 1000;
constexpr int kScrollSmallChange = 100;
constexpr double kTwipsPerNotch = 3.0 * kScrollSmallChange;
const QColor kBackdropColour(255, 255, 224);

// A scroll bar as thick as the view's twips make it, whatever the style would give it.
class ThickScrollBar : public QScrollBar {
public:
    ThickScrollBar(Qt::Orientation orientation, int thickness)
        : QScrollBar(orientation)
        , m_thickness(thickness)
    {
        setFocusPolicy(Qt::NoFocus);
    }

    QSize sizeHint() const override
    {
        QSize hint = QScrollBar::sizeHint();
        (orientation() == Qt::Vertical ? hint.rwidth() : hint.rheight()) = m_thickness;
        return hint;
    }

private:
    int m_thickness;
};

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
    SetAccessibleRole(this, QAccessible::Graphic);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaperPicture::paintEvent(QPaintEvent* event)
{
    const QRect missing = (event->region() - drawn).boundingRect();
    if (!missing.isEmpty() && draw)
        draw(missing);
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

SheetView::SheetView(const ScreenMetrics& screen, SheetSize firstSize, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_screen(screen)
{
    setObjectName(QStringLiteral("sheetView"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setBackgroundRole(QPalette::Window);
    auto* vertical = new ThickScrollBar(Qt::Vertical, screen.pixelsX(kScrollBarThickness));
    vertical->setObjectName(QStringLiteral("vscView"));
    vertical->setAccessibleName(tr("縦スクロール"));
    setVerticalScrollBar(vertical);
    auto* horizontal = new ThickScrollBar(Qt::Horizontal, screen.pixelsY(kScrollBarThickness));
    horizontal->setObjectName(QStringLiteral("hscView"));
    horizontal->setAccessibleName(tr("横スクロール"));
    setHorizontalScrollBar(horizontal);
    // Set after the bars are in place, which gives them the steps of the bars they replace.
    for (QScrollBar* bar : {static_cast<QScrollBar*>(vertical), static_cast<QScrollBar*>(horizontal)}) {
        bar->setSingleStep(kScrollSmallChange);
        bar->setPageStep(kScrollLargeChange);
    }
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* corner = new QWidget;
    corner->setObjectName(QStringLiteral("scrollCorner"));
    corner->setAutoFillBackground(true);
    setCornerWidget(corner);

    m_backdrop = new PictureBox(viewport());
    m_backdrop->setObjectName(QStringLiteral("picForm"));
    m_backdrop->setAutoFillBackground(true);
    QPalette backdrop = m_backdrop->palette();
    backdrop.setColor(QPalette::Window, kBackdropColour);
    m_backdrop->setPalette(backdrop);
    m_paper = new PaperPicture(m_backdrop);
    // In whole pixels, so that the sheet never shifts against the backdrop while it scrolls.
    m_paper->move(screen.pixelPoint(kBackdropMargin, kBackdropMargin));
    m_paper->setAccessibleName(tr("ラベル用紙"));
    m_paper->draw = [this](const QRect& part) { drawPart(part); };
    for (PictureBox* picture : {m_backdrop, static_cast<PictureBox*>(m_paper)}) {
        connect(picture, &PictureBox::doubleClicked, this, &SheetView::doubleClicked);
        connect(picture, &PictureBox::rightButtonReleased, this, &SheetView::rightButtonReleased);
    }

    m_paper->resize(screen.pixelSize(firstSize.width, firstSize.height));
    m_backdrop->resize(m_paper->size() + 2 * QSize(m_paper->x(), m_paper->y()));
}

void SheetView::showSheet(const LabelDocument& document, const std::optional<Stock>& stock, const PreviewView& view)
{
    m_paper->hide();
    if (stock) {
        const SheetSize& sheet = stock->geometry.sheet;
        m_paper->resize(m_screen.pixelSize(sheet.width * view.ZoomFactor, sheet.height * view.ZoomFactor));
        m_backdrop->resize(m_paper->size() + 2 * QSize(m_paper->x(), m_paper->y()));
    }
    updateScrollRanges();

    // Drawn in the screen's own pixels, so that a scaled screen shows the sheet sharp.
    const double ratio = m_paper->devicePixelRatioF();
    const QSize size = m_paper->size() * ratio;
    if (m_paper->image.size() != size || m_paper->image.devicePixelRatio() != ratio) {
        m_paper->image = MakePreviewImage(size, m_screen.twipsPerPixelX());
        m_paper->image.setDevicePixelRatio(ratio);
    }
    m_paperBefore = m_paperAfter;
    m_drawnDocument = document;
    m_drawnStock = stock;
    m_drawnView = view;
    m_paper->drawn = QRegion();
    // What a screen reader says of the sheet: the stock, the zoom and the first label, where the editing starts.
    m_paper->setAccessibleDescription(tr("%1、表示倍率 %2%、No.1: %3")
                                          .arg(document.LabelStyleName)
                                          .arg(std::lround(view.ZoomFactor * 100))
                                          .arg(document.Texts[0].ItemText[0].trimmed()));
    drawPart(QRect(m_paper->mapFrom(viewport(), QPoint(0, 0)), viewport()->size()));
    m_paper->show();
    m_paper->update();
}

void SheetView::drawPart(const QRect& part)
{
    const QRect area = part & m_paper->rect();
    if (area.isEmpty() || m_paper->image.isNull()) // nothing to draw before the first sheet is shown
        return;
    QPainter painter(&m_paper->image);
    painter.setClipRect(area);
    PainterSurface surface(painter, 1.0 / m_screen.twipsPerPixelX(), kSystemWindow);
    surface.ForeColor = m_paperBefore.ForeColor;
    surface.FontName = m_paperBefore.FontName;
    surface.FontSize = m_paperBefore.FontSize;
    if (m_drawnStock)
        DrawPreviewSheet(surface, m_drawnDocument, *m_drawnStock, m_drawnView);
    else
        surface.Cls();
    m_paperAfter = {surface.ForeColor, surface.FontName, surface.FontSize};
    m_paper->drawn += area;
}

// In twips, from the pictures as they really are. The bars are ordinary ints, so a 200 % sheet in a small window is
// reachable to its last twip.
void SheetView::updateScrollRanges()
{
    const QSize shown = viewport()->size();
    verticalScrollBar()->setRange(
        0, std::max(0L, std::lround(m_screen.twipsY(m_backdrop->height()) - m_screen.twipsY(shown.height()))));
    horizontalScrollBar()->setRange(
        0, std::max(0L, std::lround(m_screen.twipsX(m_backdrop->width()) - m_screen.twipsX(shown.width()))));
    placeBackdrop();
}

// Sheet and backdrop always stand where the current scroll values put them.
void SheetView::placeBackdrop()
{
    m_backdrop->move(-m_screen.pixelPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()));
}

void SheetView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRanges();
}

void SheetView::scrollContentsBy(int, int)
{
    placeBackdrop();
}

void SheetView::turnWheel(const QWheelEvent& event)
{
    // Touchpads deliver fractions of a notch; they add up until they make a whole small change.
    QScrollBar* bar = (event.modifiers() & Qt::ShiftModifier) ? horizontalScrollBar() : verticalScrollBar();
    m_wheelRemainder += (event.angleDelta().y() + event.angleDelta().x()) * kTwipsPerNotch / 120.0;
    const int scrolled = int(m_wheelRemainder);
    m_wheelRemainder -= scrolled;
    bar->setValue(bar->value() - scrolled);
}

void SheetView::wheelEvent(QWheelEvent* event)
{
    turnWheel(*event);
    event->accept();
}

// The arrow keys move the sheet by a small change, Page Up and Page Down (with Shift: sideways) by a large one; other
// keys go on to the window.
void SheetView::keyPressEvent(QKeyEvent* event)
{
    const bool sideways = event->modifiers() & Qt::ShiftModifier;
    const auto scroll = [event](QScrollBar* bar, QAbstractSlider::SliderAction action) {
        bar->triggerAction(action);
        event->accept();
    };
    QScrollBar* vertical = verticalScrollBar();
    QScrollBar* horizontal = horizontalScrollBar();
    switch (event->key()) {
    case Qt::Key_Up:
        return scroll(vertical, QAbstractSlider::SliderSingleStepSub);
    case Qt::Key_Down:
        return scroll(vertical, QAbstractSlider::SliderSingleStepAdd);
    case Qt::Key_Left:
        return scroll(horizontal, QAbstractSlider::SliderSingleStepSub);
    case Qt::Key_Right:
        return scroll(horizontal, QAbstractSlider::SliderSingleStepAdd);
    case Qt::Key_PageUp:
        return scroll(sideways ? horizontal : vertical, QAbstractSlider::SliderPageStepSub);
    case Qt::Key_PageDown:
        return scroll(sideways ? horizontal : vertical, QAbstractSlider::SliderPageStepAdd);
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace kestro
