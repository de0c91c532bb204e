// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sheetnotice.h"

#include <QAbstractScrollArea>
#include <QLabel>

#include <algorithm>

namespace kestro {

namespace {

// Lays a one-line message over the lower left of a scroll area's viewport and hides it after eight
// seconds. One label and one timer are reused, so a further message replaces the text and restarts
// the countdown.
constexpr int kNoticeInset = 4; // pixels
constexpr int kNoticeMilliseconds = 8000;

} // namespace

void SheetNotice::show(const QString& text, const QAbstractScrollArea& view)
{
    QWidget* parent = view.parentWidget();
    if (!m_label) {
        m_label = new QLabel(parent);
        m_label->setObjectName(QStringLiteral("lblNotice"));
        m_label->setFrameShape(QFrame::Box);
        m_label->setAutoFillBackground(true);
        m_label->setBackgroundRole(QPalette::ToolTipBase);
        m_label->setForegroundRole(QPalette::ToolTipText);
        m_label->setMargin(4);
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, m_label, &QWidget::hide);
    }
    // The label is a child of the view's parent, so the viewport is mapped into the parent's
    // coordinates.
    const QRect shown(view.mapTo(parent, view.viewport()->pos()), view.viewport()->size());
    const int room = std::max(0, shown.width() - 2 * kNoticeInset);
    // Beyond the margins, 2 allows for the box frame: a viewport 300 wide leaves 282 for text.
    m_label->setText(m_label->fontMetrics().elidedText(text, Qt::ElideMiddle, room - 2 * m_label->margin() - 2));
    m_label->adjustSize();
    m_label->move(shown.left() + kNoticeInset, shown.bottom() + 1 - m_label->height() - kNoticeInset);
    m_label->show();
    m_label->raise();
    m_timer.start(kNoticeMilliseconds);
}

} // namespace kestro
