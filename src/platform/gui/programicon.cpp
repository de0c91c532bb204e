// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/programicon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kestro {

namespace picture {

// Draws small pictures as vectors and packs them into icons. IconOf() calls Render() once for each
// size, and Render() scales the painter so that a draw function uses the same 16-unit coordinates
// whatever the size. DrawProgram() paints the sheet and its labels first and the floppy last, so
// the disk covers the lower right corner.
QPen OutlinePen(const QColor& colour)
{
    QPen pen(colour, 1.0);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::SquareCap);
    return pen;
}

namespace {

QPixmap Render(DrawFunction draw, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap has undefined contents, so it must be cleared before anything is drawn on it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // At 32 pixels the factor is 2, so an outline one unit wide becomes two pixels wide.
    painter.scale(size / 16.0, size / 16.0);
    draw(painter);
    return pixmap;
}

} // namespace

QIcon IconOf(DrawFunction draw, std::initializer_list<int> sizes)
{
    QIcon icon;
    for (int size : sizes)
        icon.addPixmap(Render(draw, size));
    return icon;
}

void DrawFloppy(QPainter& p, const QRectF& r)
{
    // For the 8.5-unit square that DrawProgram() passes, one disk unit is about 0.61 picture
    // units.
    const double u = r.width() / 14.0; // the disk is drawn on its own 14-unit grid inside r
    auto at = [&](double x, double y) { return QPointF(r.left() + x * u, r.top() + y * u); };

    QPainterPath body;
    body.moveTo(at(0, 0));
    body.lineTo(at(12, 0));
    body.lineTo(at(14, 2));
    body.lineTo(at(14, 14));
    body.lineTo(at(0, 14));
    body.closeSubpath();
    p.setPen(OutlinePen(kBlueDark));
    p.setBrush(kBlue);
    p.drawPath(body);

    p.setPen(Qt::NoPen);
    p.setBrush(kGrey);
    p.drawRect(QRectF(at(3, 0), at(11, 5)));
    p.setBrush(kBlueDark);
    p.drawRect(QRectF(at(8, 1), at(10, 4)));

    p.setPen(OutlinePen(kBlueDark));
    p.setBrush(kPaper);
    p.drawRect(QRectF(at(2, 7.5), at(12, 14)));
}

} // namespace picture

namespace {

using namespace picture;

void DrawProgram(QPainter& p)
{
    // A label sheet with two rows of rounded labels, and a floppy disk in front of it.
    p.setPen(OutlinePen());
    p.setBrush(kPaper);
    p.drawRect(QRectF(0.5, 0.5, 11, 14));
    const QColor labels[] = {kGreen, kRed, kBlue, kYellow};
    for (int i = 0; i < 4; ++i) {
        // The remainder picks the column and the quotient the row: i = 3 gives the cell at 1.8 + 5
        // = 6.8 across and 1.8 + 4 = 5.8 down.
        const QRectF cell(1.8 + (i % 2) * 5, 1.8 + (i / 2) * 4, 4, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(labels[i]);
        p.drawRoundedRect(cell, 0.8, 0.8);
    }
    DrawFloppy(p, QRectF(7, 7, 8.5, 8.5));
}

} // namespace

QIcon ProgramIcon()
{
    return IconOf(DrawProgram, {16, 32, 48});
}

} // namespace kestro
