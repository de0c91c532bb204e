// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QMarginsF>
#include <QString>

namespace kestro {

// A paper as the printer names it, portrait: its size in millimetres and the border it cannot print on, in points
// to the fraction its driver gives. A custom size has no key: the printer takes it by its dimensions.
struct PrinterPaper {
    QString key;  // the driver's own name ("A4", "JISB5"), empty for a custom size
    QString name; // what the user reads
    double width = 0;
    double height = 0;
    QMarginsF border;

    bool custom() const { return key.isEmpty(); }
    bool operator==(const PrinterPaper&) const = default;
};

// The papers a printer offers, and the range of custom sizes it takes, if any.
struct PrinterPapers {
    QList<PrinterPaper> sizes;
    bool customSizes = false;
    double minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0; // of a custom size, millimetres
    QMarginsF customBorder;                                          // points
};

} // namespace kestro
