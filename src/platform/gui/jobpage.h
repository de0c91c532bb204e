// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/paper.h"

#include <QMarginsF>
#include <QSizeF>

class QPainter;
class QPdfWriter;

namespace kestro {

// The paper's size in the points of a PDF page: a custom size in whole points, as the printing system takes it.
QSizeF PagePoints(const PrinterPaper& paper);

// Moves the painter's origin from the paper's corner to the corner of the printable area, `border` points in, to
// the fraction of a point the driver gives.
void StartAtPrintableCorner(QPainter& painter, const QMarginsF& border);

// Every job's page: `writer` gets one page of the paper's own size, portrait and without margins, and `painter`
// begins on it with its origin at the corner of the printable area. False when the painter cannot begin.
bool BeginJobPage(QPainter& painter, QPdfWriter& writer, const PrinterPaper& paper);

} // namespace kestro
