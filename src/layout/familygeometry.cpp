/*
 * Computes in unzoomed sheet twips where a label, its ruled frame and the cutting grid lie, and
 * looks up the pens of ruled lines. Every family stands in exactly one of two constant tables:
 * generic sheets, whose cells follow from a uniform grid, or maker sheets, whose outlines combine
 * table measures with the text placement. A failed lookup in one table therefore tells the two
 * kinds of sheet apart. Frames build on cells, and LabelOutline joins both kinds.
 */
#include "layout/familygeometry.h"

#include "layout/textplacement.h"

#include <algorithm>

namespace kestro {

namespace {

using enum LayoutFamily;

enum class MarginStrip { None, Top, Bottom };

struct GenericSheet {
    LayoutFamily family;
    double cellWidth;
    double cellHeight;
    MarginStrip strip;
};

// The cell grid of the generic sheets starts 100 twips in from the corner.
constexpr double kGridOrigin = 100;
// Taken off the cell height: a 3855 cell leaves a frame 3005 high.
constexpr double kMarginStripHeight = 850;

constexpr std::array<GenericSheet, 5> kGenericSheets{{
    {A4_FD35_NoMargin, 4025, 2948, MarginStrip::None},
    {A4_FD35_TopMargin, 4025, 3855, MarginStrip::Top},
    {A4_FD35_BottomMargin, 4025, 3855, MarginStrip::Bottom},
    {A4_FD5_Short, 3969, 1814, MarginStrip::None},
    {A4_FD5_Long, 6804, 1814, MarginStrip::None},
}};

// Left and top edges coincide with the text origins; the right edge is given for the left column.
struct MakerOutline {
    LayoutFamily family;
    // A position on the sheet, not a width, whereas height is a length added to the label's top.
    double right;
    double height;
};

constexpr std::array<MakerOutline, 15> kMakerOutlines{{
    {Hisago_OP874, 5040, 3963},
    {Hisago_OP875, 5040, 1922},
    {Hisago_GB1974, 5760, 3839},
    {Hisago_OP952, 4751, 3963},
    {Hisago_OP953, 4751, 3963},
    {Hisago_OP954, 4752, 2642},
    {AOne_28321, 5047, 3856},
    {AOne_29011, 4593, 3969},
    {AOne_29151, 4553, 3969},
    {Kokuyo_Tai6140W, 5783, 3969},
    {Kokuyo_TaiG7142, 5783, 3969},
    {Kokuyo_LBPA695W, 5783, 3969},
    {Kokuyo_LBP7664, 4984, 4082},
    {Kokuyo_LBP7666, 5296, 2948},
    {Kokuyo_KJ8666, 5296, 2948},
}};

// FindRuledLineStyle indexes this table by the stored value, so the rows must keep the order of
// RuledLineKind.
constexpr std::array<RuledLineStyle, 6> kRuledLineStyles{{
    {RuledLineKind::Thin, 50, 1, 1, 1, false},
    {RuledLineKind::Medium, 75, 1, 2, 5, false},
    {RuledLineKind::Thick, 100, 2, 4, 10, false},
    {RuledLineKind::ThinRounded, 50, 1, 1, 1, true},
    {RuledLineKind::MediumRounded, 75, 1, 2, 5, true},
    {RuledLineKind::ThickRounded, 100, 2, 4, 10, true},
}};
constexpr double kBottomMarginMediumRoundedInset = 70;

// Null marks a maker sheet; callers use that as their test.
const GenericSheet* FindGenericSheet(LayoutFamily family)
{
    const auto it = std::ranges::find(kGenericSheets, family, &GenericSheet::family);
    return it == kGenericSheets.end() ? nullptr : &*it;
}

} // namespace

std::optional<TwipsRect> LabelCell(LayoutFamily family, int label)
{
    const GenericSheet* sheet = FindGenericSheet(family);
    if (!sheet)
        return std::nullopt;
    // Columns count from 0 but rows from 1, hence the minus 1 below. Label 4 of A4_FD35_NoMargin
    // is in column 1, row 2: left 100 + 4025 = 4125, top 100 + 2948 = 3048.
    const LabelSlot slot = SlotOfLabel(family, label);
    const double left = kGridOrigin + slot.column * sheet->cellWidth;
    const double top = kGridOrigin + (slot.row - 1) * sheet->cellHeight;
    return TwipsRect{left, top, left + sheet->cellWidth, top + sheet->cellHeight};
}

std::optional<TwipsRect> RuledFrame(LayoutFamily family, int label)
{
    std::optional<TwipsRect> frame = LabelCell(family, label);
    if (!frame)
        return std::nullopt;
    // The lookup cannot be null here, because LabelCell has already found the same family.
    switch (FindGenericSheet(family)->strip) {
    case MarginStrip::Top:
        frame->top += kMarginStripHeight;
        break;
    case MarginStrip::Bottom:
        frame->bottom -= kMarginStripHeight;
        break;
    case MarginStrip::None:
        break;
    }
    return frame;
}

std::optional<TwipsRect> ProductOutline(LayoutFamily family, int label)
{
    const auto it = std::ranges::find(kMakerOutlines, family, &MakerOutline::family);
    if (it == kMakerOutlines.end())
        return std::nullopt;
    const TextPlacement& placement = TextPlacementFor(family);
    const TwipsPoint corner = LabelTextOrigin(family, label);
    // The table holds the left column's edge, so a label in column 1 adds one pitchX.
    const double right = it->right + SlotOfLabel(family, label).column * placement.pitchX;
    return TwipsRect{corner.x, corner.y, right, corner.y + it->height};
}

TwipsRect LabelOutline(LayoutFamily family, int label)
{
    if (const std::optional<TwipsRect> cell = LabelCell(family, label))
        return *cell;
    return ProductOutline(family, label).value_or(TwipsRect{0, 0, 0, 0});
}

const RuledLineStyle* FindRuledLineStyle(int ruledLineLen)
{
    // The size is cast to int so that the comparison stays signed; the check must precede the
    // indexing.
    if (ruledLineLen < 0 || ruledLineLen >= static_cast<int>(kRuledLineStyles.size()))
        return nullptr;
    return &kRuledLineStyles[ruledLineLen];
}

double RuledLineInset(const RuledLineStyle& style, LayoutFamily family)
{
    // The one exception to the table's inset, 70 instead of 75.
    if (style.kind == RuledLineKind::MediumRounded && family == A4_FD35_BottomMargin)
        return kBottomMarginMediumRoundedInset;
    return style.inset;
}

std::optional<CuttingGrid> CuttingGridFor(LayoutFamily family, int labelCount)
{
    const GenericSheet* sheet = FindGenericSheet(family);
    if (!sheet)
        return std::nullopt;
    const int columns = Family(family).columns;
    // A count of 8 on a two-column sheet gives 4 rows, thus 5 row boundaries. With one column only
    // the first two columnX entries are set and the third stays 0, so readers must stop at
    // columnCount.
    CuttingGrid grid{{}, columns + 1, kGridOrigin, sheet->cellHeight, columns == 2 ? labelCount / 2 : labelCount};
    // Runs to columns inclusive to add the right edge: A4_FD5_Short gives 100, 4069 and 8038.
    // columnX has room for two columns at most.
    for (int c = 0; c <= columns; ++c)
        grid.columnX[c] = kGridOrigin + c * sheet->cellWidth;
    return grid;
}

} // namespace kestro
