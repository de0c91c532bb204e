#pragma once

#include "layout/preview.h"

namespace kestro {

// The cutting figures of a generic sheet in the foreground colour and the current DrawWidth: crosses or dots at
// the cell corners, or full lines in the kind's pattern. Nothing on a maker sheet or for a kind outside 0 to 6.
// Leaves DrawStyle 0.
void DrawCuttingFigures(DrawingSurface& surface, LayoutFamily family, int labelCount, int cuttingLineType, double zoom);

void DrawCuttingLines(DrawingSurface& surface, const LabelDocument& document, const PreviewView& view);

} // namespace kestro
