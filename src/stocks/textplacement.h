// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/labeldocument.h"
#include "stocks/catalogue.h"

namespace kestro {

// Where item text goes on a family's sheet, which its geometry carries: label k's reference corner is
// (originX + c·pitchX, originY + r·pitchY) for column c and row r counted from 0 of the family's grid. The printer adds
// the position correction only where corrected is set; the preview uses the same corners scaled by the zoom and never
// corrects.
struct TextPlacement {
    LayoutFamily family;
    double originX; // twips
    double pitchX;  // twips, 0 on one-column families
    double originY; // twips
    double pitchY;  // twips, 0 on one-row families
    bool corrected;
};

const TextPlacement& TextPlacementFor(LayoutFamily family);

struct TwipsPoint {
    double x;
    double y;
};

// The reference corner of label k (1-based), from which the item start positions are measured.
TwipsPoint LabelTextOrigin(const StockGeometry& geometry, int label);

// Where an item's text (0-based item of label k, 1-based) starts: the label's reference corner moved by the item's
// start position, as the preview and the printer both place it (the printer adding only its position correction).
TwipsPoint ItemTextOrigin(const StockGeometry& geometry, const LabelItemSettings& settings, int label, int item);

} // namespace kestro
