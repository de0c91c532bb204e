// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/preview.h"

namespace kestro {

// The cutting figures of a sheet that has them, in the foreground colour and the current DrawWidth: crosses or dots
// at the label corners, or full lines in the kind's pattern. Nothing on a sheet without cutting lines or for a kind
// outside 0 to 6. Leaves DrawStyle 0.
void DrawCuttingFigures(DrawingSurface& surface, const StockGeometry& geometry, int labelCount, int cuttingLineType,
                        double zoom);

void DrawCuttingLines(DrawingSurface& surface, const LabelDocument& document, const StockGeometry& geometry,
                      const PreviewView& view);

} // namespace kestro
