#pragma once

#include "layout/catalogue.h"

#include <array>
#include <cstdint>
#include <optional>

namespace kestro {

// Values of the document's RuledLineLen.
enum class RuledLineKind : std::int16_t { Thin, Medium, Thick, ThinRounded, MediumRounded, ThickRounded };

// Values of the document's CuttingLineType.
enum class CuttingLineKind : std::int16_t { CornerCrosses, CornerDots, Solid, Dashed, Dotted, DashDot, DashDotDot };

struct TwipsRect {
    double left;
    double top;
    double right;
    double bottom;

    bool operator==(const TwipsRect&) const = default;
};

// The cell of label k (1-based) of a generic sheet, margin strip included; none on the maker sheets. Text is
// placed in the same cells.
std::optional<TwipsRect> LabelCell(LayoutFamily family, int label);

// The part of the cell that a ruled outline surrounds: the cell without its 850-twip margin strip on the two margin
// sheets, the whole cell elsewhere; none on the maker sheets.
std::optional<TwipsRect> RuledFrame(LayoutFamily family, int label);

// The outline of label k (1-based) of a maker sheet as pre-cut by the maker; none on the generic sheets.
std::optional<TwipsRect> ProductOutline(LayoutFamily family, int label);

// Where label k (1-based) lies on either kind of sheet: its cell on a generic sheet, the maker's outline on a maker
// sheet; an empty rectangle at the corner for a label the sheet does not have.
TwipsRect LabelOutline(LayoutFamily family, int label);

// Pen of a ruled-line kind. The preview uses the narrow width below 100 % zoom; the printer counts dots.
struct RuledLineStyle {
    RuledLineKind kind;
    double inset; // twips inside the frame
    int previewWidthReduced;
    int previewWidthFull;
    int printerWidth;
    bool rounded;
};

// None for a value outside 0 to 5.
const RuledLineStyle* FindRuledLineStyle(int ruledLineLen);

// The inset of a kind on a family: MediumRounded sits 70 twips in on A4_FD35_BottomMargin.
double RuledLineInset(const RuledLineStyle& style, LayoutFamily family);

// The corner grid of the cutting lines of a generic sheet: column boundaries left to right, row boundaries
// firstRowY + i·rowPitch for i = 0 to rowCount.
struct CuttingGrid {
    std::array<double, 3> columnX;
    int columnCount;
    double firstRowY;
    double rowPitch;
    int rowCount;
};

// Rows follow the label count: half of it on the two-column sheets, all of it on A4_FD5_Long. None on the maker
// sheets.
std::optional<CuttingGrid> CuttingGridFor(LayoutFamily family, int labelCount);

} // namespace kestro
