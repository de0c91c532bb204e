// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QIcon>
#include <QPen>
#include <QRectF>

#include <initializer_list>

class QPainter;

namespace kestro {

// The program's icon (a label sheet with a floppy disk) for the main window and the About box.
QIcon ProgramIcon();

// What the program's pictures share, so that the icon and the toolbar read as a set.
namespace picture {

// One palette for all pictures so the toolbar reads as a set.
inline const QColor kOutline(0x36, 0x45, 0x58);
inline const QColor kPaper(0xff, 0xff, 0xff);
inline const QColor kPaperShade(0xd5, 0xdc, 0xe6);
inline const QColor kBlue(0x2f, 0x6f, 0xd0);
inline const QColor kBlueDark(0x1f, 0x4f, 0x9a);
inline const QColor kYellow(0xf4, 0xc4, 0x4e);
inline const QColor kYellowDark(0xc8, 0x92, 0x22);
inline const QColor kRed(0xd6, 0x3c, 0x2b);
inline const QColor kGrey(0xa8, 0xb2, 0xbe);
inline const QColor kGreen(0x3c, 0xa0, 0x55);
inline const QColor kText(0x8a, 0x96, 0xa6);

// Every picture is drawn on a 16-unit grid; the painter is scaled to the pixmap's size. Lines sit on half units
// so that they stay sharp at 16 × 16.
using DrawFunction = void (*)(QPainter&);

QPen OutlinePen(const QColor& colour = kOutline);
QIcon IconOf(DrawFunction draw, std::initializer_list<int> sizes);
// A floppy disk with its shutter and label, filling the square r.
void DrawFloppy(QPainter& p, const QRectF& r);

} // namespace picture

} // namespace kestro
