// SPDX-License-Identifier: GPL-3.0-or-later
#include "stocks/familygeometry.h"

#include "stocks/textplacement.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kestro {

namespace {

using enum LayoutFamily;

// Builds one StockGeometry per family and derives label rectangles, ruled frames and cutting lines
// from it. BuiltGeometry joins the family table, the text placement and a label size, from
// kGenericSheets for the A4 sheets and kMakerOutlines for the others; GeometryOf does this once
// for all families. The functions that take a StockGeometry read its numbers and flags, not a
// family, so they also serve sheets that have none.
enum class MarginStrip { None, Top, Bottom };

struct GenericSheet {
    LayoutFamily family;
    double cellWidth;
    double cellHeight;
    MarginStrip strip;
};

// In twips, and part of the cell height: a cell 3855 high leaves a ruled frame of 3855 - 850 =
// 3005.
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
    double right;
    double height;
};

// Each family without a row in kGenericSheets needs one here, because BuiltGeometry uses the
// search result without testing it.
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

// The rows stand in the order of the RuledLineKind values, since FindRuledLineStyle uses the
// document's number as the index: 4 gives MediumRounded.
constexpr std::array<RuledLineStyle, 6> kRuledLineStyles{{
    {RuledLineKind::Thin, 50, 1, 1, 1, false},
    {RuledLineKind::Medium, 75, 1, 2, 5, false},
    {RuledLineKind::Thick, 100, 2, 4, 10, false},
    {RuledLineKind::ThinRounded, 50, 1, 1, 1, true},
    {RuledLineKind::MediumRounded, 75, 1, 2, 5, true},
    {RuledLineKind::ThickRounded, 100, 2, 4, 10, true},
}};
constexpr double kBottomMarginMediumRoundedInset = 70;

const GenericSheet* FindGenericSheet(LayoutFamily family)
{
    const auto it = std::ranges::find(kGenericSheets, family, &GenericSheet::family);
    return it == kGenericSheets.end() ? nullptr : &*it;
}

StockGeometry BuiltGeometry(LayoutFamily family)
{
    const FamilyInfo& info = Family(family);
    const TextPlacement& placement = TextPlacementFor(family);
    StockGeometry geometry{{info.sheetWidth, info.sheetHeight},
                           info.columns,
                           info.rows,
                           placement.originX,
                           placement.originY,
                           placement.pitchX,
                           placement.pitchY,
                           0,
                           0,
                           kRoundedCornerRadius};
    geometry.corrected = placement.corrected;
    if (const GenericSheet* sheet = FindGenericSheet(family)) {
        geometry.labelWidth = sheet->cellWidth;
        geometry.labelHeight = sheet->cellHeight;
        geometry.stripTop = sheet->strip == MarginStrip::Top ? kMarginStripHeight : 0;
        geometry.stripBottom = sheet->strip == MarginStrip::Bottom ? kMarginStripHeight : 0;
        geometry.ruledLines = true;
        geometry.cuttingLines = true;
    } else {
        const auto outline = std::ranges::find(kMakerOutlines, family, &MakerOutline::family);
        // The right edge is measured from the sheet's left side, so the left column's origin is
        // taken off to get the width, which then holds for each column.
        geometry.labelWidth = outline->right - placement.originX;
        geometry.labelHeight = outline->height;
    }
    return geometry;
}

// The distinct edges of `count` labels of one size at one pitch, in order.
std::vector<double> Edges(double origin, double pitch, double size, int count)
{
    std::vector<double> edges;
    for (int i = 0; i < count; ++i) {
        for (const double edge : {origin + i * pitch, origin + i * pitch + size}) {
            // Edges closer than half a twip count as one, despite rounding. Two labels 4025 wide
            // at a pitch of 4025 from 0 give 0, 4025 and 8050; at a pitch of 4200 they give four
            // edges.
            if (std::ranges::none_of(edges, [edge](double e) { return std::abs(e - edge) < 0.5; }))
                edges.push_back(edge);
        }
    }
    // Needed when labels are larger than their pitch: size 120 at pitch 100 collects 0, 120, 100,
    // 220.
    std::ranges::sort(edges);
    return edges;
}

} // namespace

const StockGeometry& GeometryOf(LayoutFamily family)
{
    // Built on the first call, which C++ makes thread-safe, and only read afterwards.
    // BuiltGeometry must not call GeometryOf, as that would re-enter this initialisation.
    static const std::array<StockGeometry, kLayoutFamilyCount> geometries = [] {
        std::array<StockGeometry, kLayoutFamilyCount> all{};
        for (int i = 0; i < kLayoutFamilyCount; ++i)
            all[i] = BuiltGeometry(static_cast<LayoutFamily>(i));
        return all;
    }();
    return geometries[static_cast<int>(family)];
}

TwipsRect LabelRect(const StockGeometry& geometry, int label)
{
    const TwipsPoint corner = LabelTextOrigin(geometry, label);
    return {corner.x, corner.y, corner.x + geometry.labelWidth, corner.y + geometry.labelHeight};
}

TwipsRect RuledFrame(const StockGeometry& geometry, int label)
{
    TwipsRect frame = LabelRect(geometry, label);
    frame.top += geometry.stripTop;
    frame.bottom -= geometry.stripBottom;
    return frame;
}

const RuledLineStyle* FindRuledLineStyle(int ruledLineLen)
{
    if (ruledLineLen < 0 || ruledLineLen >= static_cast<int>(kRuledLineStyles.size()))
        return nullptr;
    return &kRuledLineStyles[ruledLineLen];
}

double RuledLineInset(const RuledLineStyle& style, const StockGeometry& geometry)
{
    // Tests the strip and not the family, so a user's sheet with a bottom strip would get 70
    // instead of 75 too.
    if (style.kind == RuledLineKind::MediumRounded && geometry.stripBottom > 0)
        return kBottomMarginMediumRoundedInset;
    return style.inset;
}

std::optional<CuttingGrid> CuttingGridFor(const StockGeometry& geometry, int labelCount)
{
    if (!geometry.cuttingLines)
        return std::nullopt;
    // Integer division drops a part-filled row: 7 labels on two columns give 3 rows.
    const int rows = labelCount / std::max(geometry.columns, 1);
    CuttingGrid grid{Edges(geometry.originX, geometry.pitchX, geometry.labelWidth, geometry.columns),
                     Edges(geometry.originY, geometry.pitchY, geometry.labelHeight, rows)};
    // Fewer labels than one row fill no row, so the top edge alone is kept and rowY is never
    // empty.
    if (grid.rowY.empty())
        grid.rowY.push_back(geometry.originY);
    return grid;
}

} // namespace kestro
