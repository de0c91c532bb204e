// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/preview.h"

#include "layout/cuttinglines.h"
#include "layout/itemtext.h"
#include "layout/outlines.h"

#include <algorithm>

namespace kestro {

int LabelsToDraw(const LabelDocument& document, const StockGeometry& geometry)
{
    // With 12 labels on the sheet, a count of 40 gives 12 and -3 gives 0.
    return std::clamp(static_cast<int>(document.LabelCount), 0, geometry.labelCount());
}

void DrawPreviewSheet(DrawingSurface& surface, const LabelDocument& document, const Stock& stock,
                      const PreviewView& view)
{
    surface.Cls();
    if (document.Options.RuledLine == 0)
        DrawLabelOutlines(surface, document, stock, view);
    if (document.Options.CuttingLine == 0)
        DrawCuttingLines(surface, document, stock.geometry, view);
    DrawItemTexts(surface, document, stock.geometry, view);
    DrawGrid(surface, stock.geometry.sheet, view);
}

void DrawGrid(DrawingSurface& surface, const SheetSize& sheet, const PreviewView& view)
{
    if (view.Grid.MainGridLine != 1 || view.Grid.MainGridLineSpase < 1)
        return;
    const double zoom = view.ZoomFactor;
    const OleColor colour = view.Grid.MainGridLineColor;
    // A running sum in single precision, as the sheets have always been measured; a fine grid can lose or gain its
    // last line at the edge by it.
    const float step = static_cast<float>(view.Grid.MainGridLineSpase * kTwipsPerMillimetre);
    for (float x = step; x <= sheet.width; x += step)
        surface.Line(Zoomed(x, zoom), 0.0f, Zoomed(x, zoom), Zoomed(sheet.height, zoom), colour);
    for (float y = step; y <= sheet.height; y += step)
        surface.Line(0.0f, Zoomed(y, zoom), Zoomed(sheet.width, zoom), Zoomed(y, zoom), colour);
}

} // namespace kestro
