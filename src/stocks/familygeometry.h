// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stocks/catalogue.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kestro {

// The corner radius of the makers' pre-cut labels and of the rounded ruled frames.
inline constexpr double kRoundedCornerRadius = 200;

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

// The rectangle of label k (1-based): its corner and size. On the generic sheets it is the whole cell, margin strip
// included; on the maker sheets the outline of the maker's pre-cut label.
TwipsRect LabelRect(const StockGeometry& geometry, int label);

// The part of label k that a ruled outline surrounds: the label without its margin strips.
TwipsRect RuledFrame(const StockGeometry& geometry, int label);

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

// The inset of a kind on a sheet: MediumRounded sits 70 twips in on the sheet whose labels have a bottom strip.
double RuledLineInset(const RuledLineStyle& style, const StockGeometry& geometry);

// The cutting lines of a sheet run along every label edge: the distinct left and right edges of the columns, left
// to right, and the distinct top and bottom edges of the rows the labels drawn fill, top to bottom. Where labels
// abut, their shared edge is one line.
struct CuttingGrid {
    std::vector<double> columnX;
    std::vector<double> rowY;
};

// Rows follow the label count: whole rows of it only. None on a sheet without cutting lines.
std::optional<CuttingGrid> CuttingGridFor(const StockGeometry& geometry, int labelCount);

} // namespace kestro
