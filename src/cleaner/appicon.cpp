// SPDX-License-Identifier: GPL-3.0-or-later
#include "cleaner/appicon.h"

#include <QPainter>
#include <QPainterPath>

namespace purgella {

// Paints in layers, each over the one before: sheet, text lines, red cross. Like any QPixmap it
// needs a running QGuiApplication.
QPixmap AppPixmap()
{
    QPixmap pixmap(32, 32);
    // A new pixmap's contents are undefined, so the area around the sheet has to be cleared.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath sheet;
    sheet.moveTo(6, 2);
    sheet.lineTo(21, 2);
    sheet.lineTo(27, 8);
    sheet.lineTo(27, 30);
    sheet.lineTo(6, 30);
    sheet.closeSubpath();
    painter.setPen(QPen(QColor(40, 60, 110), 1.5));
    painter.setBrush(QColor(250, 250, 245));
    painter.drawPath(sheet);
    // These two strokes meet at (21, 8) and close the cut corner into a folded one.
    painter.drawLine(QPointF(21, 2), QPointF(21, 8));
    painter.drawLine(QPointF(21, 8), QPointF(27, 8));

    painter.setPen(QPen(QColor(120, 140, 190), 2));
    for (int y = 12; y <= 24; y += 4)
        painter.drawLine(QPointF(10, y), QPointF(23, y));

    painter.setPen(QPen(QColor(200, 30, 30), 3.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(12, 14), QPointF(29, 29));
    painter.drawLine(QPointF(29, 14), QPointF(12, 29));
    return pixmap;
}

QIcon AppIcon()
{
    return QIcon(AppPixmap());
}

} // namespace purgella
