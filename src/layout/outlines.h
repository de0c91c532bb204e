// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/preview.h"
#include "stocks/familygeometry.h"

#include <bitset>

namespace kestro {

// Label positions of one sheet by 0-based index, in the sheet's own order.
using LabelPositions = std::bitset<kLabelPositions>;

// Which pen widths a ruled-line kind draws with.
enum class RuledPen { PreviewReduced, PreviewFull, Printer };

// The frames of labels 1 to labelCount of a sheet with ruled lines, each inset by its kind, except those in
// `skipped`; nothing for a kind outside 0 to 5 or a sheet without ruled lines. Leaves DrawWidth 1 and DrawStyle 0.
void DrawRuledFrames(DrawingSurface& surface, const StockGeometry& geometry, int labelCount, int ruledLineLen,
                     double zoom, RuledPen pen, const LabelPositions& skipped = {});

// A rectangle with quarter-circle corners, in the foreground colour and the current width; a plain box for radius 0.
// The radius never exceeds half the shorter side.
void RoundedFrame(DrawingSurface& surface, double zoom, double left, double top, double right, double bottom,
                  double radius = kRoundedCornerRadius);

// Ruled frames on the sheets with ruled lines; the pre-cut outlines (with a maker's bands, lines and captions) on
// the others.
void DrawLabelOutlines(DrawingSurface& surface, const LabelDocument& document, const Stock& stock,
                       const PreviewView& view);

} // namespace kestro
