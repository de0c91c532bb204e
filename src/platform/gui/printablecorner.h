// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/units.h"

#include <QMarginsF>
#include <QPaintDevice>
#include <QPainter>

namespace kestro {

// Moves the painter's origin from the paper's corner to the corner of the printable area, `border` points in, to
// the fraction of a point the driver gives.
inline void StartAtPrintableCorner(QPainter& painter, const QMarginsF& border)
{
    painter.translate(border.left() * painter.device()->logicalDpiX() / kPointsPerInch,
                      border.top() * painter.device()->logicalDpiY() / kPointsPerInch);
}

} // namespace kestro
