// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/labeldocument.h"
#include "layout/drawingsurface.h"
#include "print/printercalibration.h"
#include "print/printjob.h"
#include "stocks/catalogue.h"
#include "stocks/familygeometry.h"

#include <QCoreApplication>
#include <QString>

#include <optional>

namespace kestro {

inline QString AlignmentTitleText()
{
    return QCoreApplication::translate("kestro::AlignmentSheet", "位置合わせ用紙");
}

// Half the length of a text-origin cross's arm, the radius of the ring around its centre, and the reach of each
// scale either side of its zero, in millimetres.
inline constexpr double kAlignmentCrossArm = 1.5;
inline constexpr double kAlignmentRingRadius = 0.75;
inline constexpr int kAlignmentScaleReach = 10; // the calibration's whole range
// The scales are numbered every this many millimetres.
inline constexpr int kAlignmentNumberStep = 2;
// The text-origin crosses are red, so that they stand out from the black outlines whose corners they may sit on.
inline constexpr OleColor kAlignmentCrossColour = Rgb(255, 0, 0);
// The least size of the scales' numbers and of the instructions, in points.
inline constexpr double kAlignmentNumberSize = 6;

// The page a printer printed on: its paper and the printable area on it, in twips from the paper's top-left corner.
struct PrintedPage {
    double paperWidth = 0;
    double paperHeight = 0;
    TwipsRect printable{};
};

// What the sheet was printed with besides the document: the printer (empty for a PDF file), its calibration and,
// for a printer, the page it printed on.
struct AlignmentDetails {
    QString printer;
    PrinterCalibration calibration;
    std::optional<PrintedPage> page;
};

// The alignment sheet of `stock`, the document's, on plain paper, with the document's position correction where the
// family takes one: every label's outline, a red cross with a ring at each label's first text origin (where the
// print job starts its items), and scales across one vertical and one horizontal edge of the first label and of the
// last one (0.5 mm ticks, signed numbers, + right and down, a vernier for the tenths), reaching the calibration's
// whole range either side. A label edge too near the page's edge for that is measured at the label's other edge,
// inward; a scale is cut short only where neither has room. On a printer's page the border it cannot print on is
// drawn as a dotted line round the printable area and its widths are named. The instructions name the stock, the
// printer, the correction and the calibration, and which reading goes where; they stand where the page has room
// clear of the labels and their scales, and on a page of their own where it has none. Then NewPage and EndDoc;
// PrinterError, before the page is ended, when the printer fails.
PrintOutcome PrintAlignmentSheet(DrawingSurface& printer, const LabelDocument& document, const Stock& stock,
                                 const AlignmentDetails& details = {});

// The document for the alignment sheet of the stock: its name and its number of labels.
LabelDocument AlignmentDocument(const Stock& stock);

} // namespace kestro
