// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/preview.h"

#include <cstdint>

namespace kestro {

// Every enabled item of labels 1 to LabelCount, in label and item order, untrimmed, at its start position from
// the label's text origin; a text that runs past its label's right edge gets a red bar inside that edge, as high as
// its line. Leaves the foreground black with bold and italic off.
void DrawItemTexts(DrawingSurface& surface, const LabelDocument& document, const StockGeometry& geometry,
                   const PreviewView& view);

// The room item `item` (0-based) of label `label` (1-based) has on the sheet, in twips: from its start position to its
// label's right edge.
double ItemRoom(const LabelDocument& document, const StockGeometry& geometry, int label, int item);

// Whether item `item` (0-based) of label `label` (1-based) is printed and a text `width` twips wide on paper runs past
// its label's right edge.
bool RunsPastLabel(const LabelDocument& document, const StockGeometry& geometry, int label, int item, double width);

// Bold and italic from a style code 0 to 3; any other code leaves both as they are.
void ApplyFontStyle(DrawingSurface& surface, std::int16_t fontStyle);

} // namespace kestro
