// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/toolbaricons.h"

#include "platform/gui/programicon.h"

#include <QActionEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolBar>

namespace kestro {

namespace {

using namespace picture;

// A sheet with its top right corner folded over.
void DrawSheet(QPainter& p, double left, double top, double right, double bottom, double fold)
{
    // The outline cuts straight across the folded corner; the triangle below fills in the flap
    // with the same pen and a darker brush.
    QPainterPath sheet;
    sheet.moveTo(left, top);
    sheet.lineTo(right - fold, top);
    sheet.lineTo(right, top + fold);
    sheet.lineTo(right, bottom);
    sheet.lineTo(left, bottom);
    sheet.closeSubpath();
    p.setPen(OutlinePen());
    p.setBrush(kPaper);
    p.drawPath(sheet);

    QPainterPath corner;
    corner.moveTo(right - fold, top);
    corner.lineTo(right - fold, top + fold);
    corner.lineTo(right, top + fold);
    corner.closeSubpath();
    p.setBrush(kPaperShade);
    p.drawPath(corner);
}

// Every second line ends 2 units short, like the last words of a paragraph. With left 3.5, top
// 5.5, right 10.5, four lines and a gap of 2, the lines lie at y 5.5, 7.5, 9.5 and 11.5 and end at
// 10.5, 8.5, 10.5 and 8.5. The painter keeps the text pen afterwards, so a caller that draws on
// must set its own.
void DrawTextLines(QPainter& p, double left, double top, double right, int count, double gap)
{
    p.setPen(QPen(kText, 1.0, Qt::SolidLine, Qt::FlatCap));
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(left, top + i * gap), QPointF(right - (i % 2) * 2, top + i * gap));
}

void DrawNewFile(QPainter& p)
{
    // Half coordinates are pixel centres at 16 × 16, so a line one unit wide fills whole pixels
    // there.
    DrawSheet(p, 2.5, 0.5, 13.5, 15.5, 4);
}

void DrawOpenFile(QPainter& p)
{
    // Back of the folder with its tab.
    QPainterPath back;
    back.moveTo(0.5, 2.5);
    back.lineTo(5.5, 2.5);
    back.lineTo(6.5, 4.5);
    back.lineTo(13.5, 4.5);
    back.lineTo(13.5, 13.5);
    back.lineTo(0.5, 13.5);
    back.closeSubpath();
    p.setPen(OutlinePen(kYellowDark.darker(130)));
    p.setBrush(kYellowDark);
    p.drawPath(back);

    // A sheet sticking out of the open folder.
    p.setPen(OutlinePen());
    p.setBrush(kPaper);
    // The sheet ends at y 7.5, just where the front flap begins, so the flap's edge is drawn over
    // the sheet's.
    p.drawRect(QRectF(3.5, 1.5, 8, 6));

    // The front flap, tilted open.
    QPainterPath front;
    front.moveTo(3.0, 7.5);
    front.lineTo(15.5, 7.5);
    front.lineTo(13.5, 13.5);
    front.lineTo(0.5, 13.5);
    front.closeSubpath();
    p.setPen(OutlinePen(kYellowDark.darker(130)));
    p.setBrush(kYellow);
    p.drawPath(front);
}

void DrawSaveFile(QPainter& p)
{
    DrawFloppy(p, QRectF(1.5, 1.5, 13, 13));
    DrawTextLines(p, 5, 11, 11, 2, 2);
}

void DrawPencil(QPainter& p)
{
    // Drawn along the x axis, then turned to lie from the lower left to the upper right.
    p.save();
    // The pencil's point is the local origin and lands at (5, 14). As y grows downwards, -45
    // degrees turns the x axis up to the right: the far end, 13.2 units along, comes to about
    // (14.3, 4.7). The restore at the end keeps the turned axes from later drawing.
    p.translate(5.0, 14.0);
    p.rotate(-45);
    QPainterPath tip;
    tip.moveTo(0, 0);
    tip.lineTo(3, -1.6);
    tip.lineTo(3, 1.6);
    tip.closeSubpath();
    p.setPen(OutlinePen());
    p.setBrush(QColor(0xf1, 0xd6, 0xb0));
    p.drawPath(tip);
    p.setBrush(kYellow);
    p.drawRect(QRectF(3, -1.6, 8, 3.2));
    p.setBrush(kRed);
    p.drawRect(QRectF(11, -1.6, 2.2, 3.2));
    p.setPen(Qt::NoPen);
    p.setBrush(kOutline);
    p.drawEllipse(QPointF(0.6, 0), 0.6, 0.6);
    p.restore();
}

void DrawInput(QPainter& p)
{
    DrawSheet(p, 1.5, 0.5, 12.5, 15.5, 3);
    DrawTextLines(p, 3.5, 5.5, 10.5, 4, 2);
    // Drawn last so that the pencil lies over the written lines.
    DrawPencil(p);
}

void DrawItem(QPainter& p)
{
    p.setPen(OutlinePen());
    p.setBrush(kPaper);
    p.drawRect(QRectF(0.5, 1.5, 15, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    // Inset by half a unit from the frame so that the band does not cover its outline.
    p.drawRect(QRectF(1, 2, 14, 2.5));
    const QColor marks[] = {kGreen, kRed, kYellowDark};
    for (int row = 0; row < 3; ++row) {
        // The rows start at y 6.5, 9.3 and 12.1; the last mark ends at 14.1, just inside the
        // frame's lower edge at 14.5. `marks` needs a colour for each row.
        const double y = 6.5 + row * 2.8;
        p.setPen(OutlinePen());
        p.setBrush(marks[row]);
        p.drawRect(QRectF(2.5, y, 2, 2));
        p.setPen(QPen(kText, 1.4, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(6, y + 1), QPointF(row == 1 ? 11 : 13.5, y + 1));
    }
}

// `direction` must have length 1, since it scales the head: the base lies 2.6 behind the tip and
// is 4 wide. For the tip (7.5, 0) and direction (0, -1), `side` is (1, 0) and the base corners are
// (9.5, 2.6) and (5.5, 2.6). The caller sets pen and brush.
void DrawArrowHead(QPainter& p, QPointF tip, QPointF direction)
{
    const QPointF side(-direction.y(), direction.x());
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(tip - direction * 2.6 + side * 2.0);
    head.lineTo(tip - direction * 2.6 - side * 2.0);
    head.closeSubpath();
    p.drawPath(head);
}

void DrawCorrect(QPainter& p)
{
    // Centred on a pixel column and row so the cross stays one sharp pixel wide at 16 × 16.
    const QPointF centre(7.5, 7.5);
    p.setPen(QPen(kOutline, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 4, 4);
    p.setPen(QPen(kRed, 1.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(7.5, 2.5), QPointF(7.5, 12.5));
    p.drawLine(QPointF(2.5, 7.5), QPointF(12.5, 7.5));
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    // The tips lie 7.5 from the centre on each side, and the heads reach back just far enough to
    // meet the ends of the cross.
    DrawArrowHead(p, QPointF(7.5, 0), QPointF(0, -1));
    DrawArrowHead(p, QPointF(7.5, 15), QPointF(0, 1));
    DrawArrowHead(p, QPointF(0, 7.5), QPointF(-1, 0));
    DrawArrowHead(p, QPointF(15, 7.5), QPointF(1, 0));
    p.setBrush(kOutline);
    p.drawEllipse(centre, 1.2, 1.2);
}

void DrawPrint(QPainter& p)
{
    // Paper going in at the back.
    p.setPen(OutlinePen());
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 0.5, 7, 5));
    // The printer body.
    QPainterPath body;
    body.addRoundedRect(QRectF(0.5, 5.5, 15, 6), 1.2, 1.2);
    p.setBrush(kGrey);
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawRect(QRectF(12, 7, 2, 1.2));
    // The printed sheet coming out at the front.
    p.setPen(OutlinePen());
    p.setBrush(kPaper);
    p.drawRect(QRectF(3.5, 9.5, 9, 6));
    DrawTextLines(p, 5, 12, 11, 2, 2);
}

void DrawHelp(QPainter& p)
{
    p.setPen(QPen(kBlueDark, 1.0));
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(8, 8), 7.3, 7.3);

    QPainterPath mark;
    mark.moveTo(5.4, 6.2);
    mark.cubicTo(5.4, 3.2, 10.8, 3.2, 10.8, 6.0);
    mark.cubicTo(10.8, 8.0, 8.0, 8.0, 8.0, 10.0);
    QPen pen(kPaper, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    // The curve is an open path, which drawPath would otherwise fill with the brush still set for
    // the disc.
    p.setBrush(Qt::NoBrush);
    p.drawPath(mark);
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(8, 12.6), 1.25, 1.25);
}

struct ToolbarPicture {
    const char* key;
    DrawFunction draw;
};

constexpr ToolbarPicture kPictures[] = {
    {"NewFile", DrawNewFile}, {"OpenFile", DrawOpenFile}, {"SaveFile", DrawSaveFile}, {"Input", DrawInput},
    {"Item", DrawItem},       {"Correct", DrawCorrect},   {"Print", DrawPrint},       {"Help", DrawHelp},
};

} // namespace

QIcon ToolbarIcon(const QString& key)
{
    for (const auto& picture : kPictures) {
        // The key must match exactly, case included; "newfile" would fall through to the null
        // icon.
        if (key == QLatin1String(picture.key))
            return IconOf(picture.draw, {16, 32});
    }
    return {};
}

// The toolbar must not be null: its icon size and button style are copied here, once, and a later
// change to them is not followed by this code. Without a focus policy, a click leaves the keyboard
// focus where it was.
ToolbarButton::ToolbarButton(const QIcon& picture, QToolBar* toolbar)
    : QToolButton(toolbar)
    , m_picture(picture)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setIconSize(toolbar->iconSize());
    setToolButtonStyle(toolbar->toolButtonStyle());
}

void ToolbarButton::setCommand(QAction* action)
{
    // setDefaultAction takes over the action's icon as well, so the button's own picture has to be
    // set after it.
    setDefaultAction(action);
    setIcon(m_picture);
}

void ToolbarButton::actionEvent(QActionEvent* event)
{
    // The base class must handle the change first; in the other order its update would replace the
    // picture again.
    QToolButton::actionEvent(event);
    setIcon(m_picture);
}

} // namespace kestro
