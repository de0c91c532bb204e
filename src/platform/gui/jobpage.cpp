// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/jobpage.h"

#include "base/units.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace kestro {

// Gives a print job a PDF page of the paper's size and starts the painter on it. BeginJobPage()
// sets the layout before begin(), because the first page takes the layout the writer has then, and
// moves the origin afterwards, because that needs an active painter and its device's resolution.
QSizeF PagePoints(const PrinterPaper& paper)
{
    const QSizeF points(PointsFromMillimetres(paper.width), PointsFromMillimetres(paper.height));
    return paper.custom() ? QSizeF(std::round(points.width()), std::round(points.height())) : points;
}

void StartAtPrintableCorner(QPainter& painter, const QMarginsF& border)
{
    // At 1200 dpi a border of 18 points moves the origin by 18 * 1200 / 72 = 300 units.
    painter.translate(border.left() * painter.device()->logicalDpiX() / kPointsPerInch,
                      border.top() * painter.device()->logicalDpiY() / kPointsPerInch);
}

bool BeginJobPage(QPainter& painter, QPdfWriter& writer, const PrinterPaper& paper)
{
    // ExactMatch keeps Qt from replacing the size with a standard one that is nearly equal.
    writer.setPageLayout(QPageLayout(QPageSize(PagePoints(paper), QPageSize::Point, paper.name, QPageSize::ExactMatch),
                                     QPageLayout::Portrait, QMarginsF()));
    if (!painter.begin(&writer))
        return false;
    StartAtPrintableCorner(painter, paper.border);
    return true;
}

} // namespace kestro
