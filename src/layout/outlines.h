#pragma once

#include "layout/preview.h"

#include <bitset>

namespace kestro {

// Label positions of one sheet by 0-based index, in the sheet's own order.
using LabelPositions = std::bitset<kMaxLabelCount>;

// Which pen widths a ruled-line kind draws with.
enum class RuledPen { PreviewReduced, PreviewFull, Printer };

// The frames of labels 1 to labelCount of a generic sheet, each inset by its kind, except those in `skipped`;
// nothing for a kind outside 0 to 5 or a maker sheet. Leaves DrawWidth 1 and DrawStyle 0.
void DrawRuledFrames(DrawingSurface& surface, LayoutFamily family, int labelCount, int ruledLineLen, double zoom,
                     RuledPen pen, const LabelPositions& skipped = {});

// A rectangle with quarter-circle corners of radius 200 twips, in the foreground colour and the current width.
void RoundedFrame(DrawingSurface& surface, double zoom, double left, double top, double right, double bottom);

// Ruled frames on the generic sheets; the maker's outlines, bands, lines and captions on the others.
void DrawLabelOutlines(DrawingSurface& surface, const LabelDocument& document, const PreviewView& view);

} // namespace kestro
