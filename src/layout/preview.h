// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/colour.h"
#include "document/labeldocument.h"
#include "layout/drawingsurface.h"
#include "layout/zoom.h"
#include "stocks/catalogue.h"

#include <cstdint>

namespace kestro {

// The grid of a first start; the settings take their built-in values from here.
struct GridSettings {
    std::int16_t MainGridLine = 1;       // 1 shows the grid
    std::int16_t MainGridLineSpase = 10; // millimetres
    OleColor MainGridLineColor = kSystemButtonFace;
};

struct PreviewView {
    int ZoomType = kBuiltInZoomType;                          // 0 to 3 for 50, 75, 100 and 200 %
    double ZoomFactor = ZoomFactorFor(kBuiltInZoomType, 1.0); // multiplies every coordinate, radius and font size
    GridSettings Grid;
};

// Clears the sheet and draws outlines (RuledLine 0), cutting lines (CuttingLine 0), item texts and the grid, in
// that order, on the sheet of the document's stock, looked up by the caller.
void DrawPreviewSheet(DrawingSurface& surface, const LabelDocument& document, const Stock& stock,
                      const PreviewView& view);

// Vertical lines before horizontal ones, one spacing apart from the top-left corner, in the grid colour, over a sheet
// of `sheet`. Shown only when MainGridLine is 1; a spacing below 1 mm draws nothing.
void DrawGrid(DrawingSurface& surface, const SheetSize& sheet, const PreviewView& view);

// Labels 1 to this are drawn: the document's count, never more than the sheet has.
int LabelsToDraw(const LabelDocument& document, const StockGeometry& geometry);

} // namespace kestro
