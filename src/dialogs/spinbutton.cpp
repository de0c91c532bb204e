// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/spinbutton.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QToolButton>

namespace kestro {

namespace {

// Draws two arrow buttons as one control and turns clicks and arrow keys into two signals. Clicks
// are forwarded straight from the arrows; keys arrive either through the control's own
// keyPressEvent or through an event filter on another widget, and both go through press(), which
// decides which signal to emit. The focus frame is painted in the margin that the layout leaves
// free around the arrows.
constexpr int kFocusFrame = 2; // pixels around the arrows, where the focus shows

} // namespace

SpinButton::SpinButton(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent)
    , m_horizontal(orientation == Qt::Horizontal)
{
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QBoxLayout(m_horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    layout->setContentsMargins(kFocusFrame, kFocusFrame, kFocusFrame, kFocusFrame);
    layout->setSpacing(0);
    auto* first = new QToolButton(this);
    first->setObjectName(m_horizontal ? QStringLiteral("Left") : QStringLiteral("Up"));
    first->setArrowType(m_horizontal ? Qt::LeftArrow : Qt::UpArrow);
    auto* second = new QToolButton(this);
    second->setObjectName(m_horizontal ? QStringLiteral("Right") : QStringLiteral("Down"));
    second->setArrowType(m_horizontal ? Qt::RightArrow : Qt::DownArrow);
    first->setAccessibleName(m_horizontal ? tr("左") : tr("上"));
    second->setAccessibleName(m_horizontal ? tr("右") : tr("下"));
    for (QToolButton* arrow : {first, second}) {
        arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The arrows stay out of the Tab order, so the control is a single stop and receives the
        // keys itself.
        arrow->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(arrow);
    }
    connect(first, &QToolButton::clicked, this, &SpinButton::upOrLeftPressed);
    connect(second, &QToolButton::clicked, this, &SpinButton::downOrRightPressed);
}

void SpinButton::stepWithArrowKeys(QWidget* box)
{
    box->installEventFilter(this);
}

bool SpinButton::press(int key, bool sideways)
{
    // On a horizontal button Up raises the value as its right arrow does.
    const bool first = m_horizontal ? key == Qt::Key_Down || (sideways && key == Qt::Key_Left) : key == Qt::Key_Up;
    // Left and Right count here just when `sideways` is set; a vertical button ignores them in
    // either case.
    const bool second = m_horizontal ? key == Qt::Key_Up || (sideways && key == Qt::Key_Right) : key == Qt::Key_Down;
    if (first)
        emit upOrLeftPressed();
    else if (second)
        emit downOrRightPressed();
    return first || second;
}

void SpinButton::keyPressEvent(QKeyEvent* event)
{
    if (!press(event->key(), true))
        QWidget::keyPressEvent(event);
}

void SpinButton::paintEvent(QPaintEvent*)
{
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

bool SpinButton::eventFilter(QObject* watched, QEvent* event)
{
    // The key was sent to the box, so a disabled button has to be ruled out here. Left and Right
    // are not taken, which leaves them to move the cursor in the box; returning true keeps Up and
    // Down from reaching it.
    if (event->type() == QEvent::KeyPress && isEnabled() && press(static_cast<QKeyEvent*>(event)->key(), false))
        return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace kestro
