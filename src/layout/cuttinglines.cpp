// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/cuttinglines.h"

#include "stocks/familygeometry.h"

#include <optional>

namespace kestro {

namespace {

// Reach of a cross on each side of its corner in twips, so a full cross measures 200 by 200 before
// zoom.
constexpr double kCrossArm = 100;
// Side of the filled square in twips; it grows right and down from the corner and is not centred
// on it.
constexpr double kDotSize = 5;

} // namespace

void DrawCuttingFigures(DrawingSurface& surface, const StockGeometry& geometry, int labelCount, int cuttingLineType,
                        double zoom)
{
    const std::optional<CuttingGrid> grid = CuttingGridFor(geometry, labelCount);
    if (!grid)
        return;
    const auto z = [zoom](double twips) { return Zoomed(twips, zoom); };
    // front() and back() need at least one column and one row boundary, so a grid that is present
    // must not be empty.
    const double firstX = grid->columnX.front();
    const double lastX = grid->columnX.back();
    const double firstY = grid->rowY.front();
    const double lastY = grid->rowY.back();

    // A value that matches no case, such as 7, reaches the default and draws nothing.
    switch (static_cast<CuttingLineKind>(cuttingLineType)) {
    case CuttingLineKind::CornerCrosses:
        surface.DrawStyle = kDrawStyleSolid;
        for (const double y : grid->rowY) {
            for (const double x : grid->columnX) {
                surface.Line(z(x), z(y - kCrossArm), z(x), z(y + kCrossArm));
                surface.Line(z(x - kCrossArm), z(y), z(x + kCrossArm), z(y));
            }
        }
        break;
    case CuttingLineKind::CornerDots:
        surface.DrawStyle = kDrawStyleSolid;
        for (const double y : grid->rowY) {
            for (const double x : grid->columnX) {
                surface.Line(z(x), z(y), z(x + kDotSize), z(y + kDotSize), std::nullopt, LineKind::FilledBox);
            }
        }
        break;
    // Dashed is 3 and Solid is 2, so Dashed gives 1, kDrawStyleDash; a kind inserted or moved here
    // would shift the patterns.
    case CuttingLineKind::Solid:
    case CuttingLineKind::Dashed:
    case CuttingLineKind::Dotted:
    case CuttingLineKind::DashDot:
    case CuttingLineKind::DashDotDot:
        // The list runs Solid, Dashed, Dotted, DashDot, DashDotDot in the order of the draw styles.
        surface.DrawStyle = cuttingLineType - static_cast<int>(CuttingLineKind::Solid);
        // Both y values are equal, so each box comes out as a horizontal line.
        for (const double y : grid->rowY)
            surface.Line(z(firstX), z(y), z(lastX), z(y), std::nullopt, LineKind::Box);
        for (const double x : grid->columnX)
            surface.Line(z(x), z(firstY), z(x), z(lastY));
        break;
    default:
        break;
    }
    // DrawStyle persists on the surface, so without this reset whatever is drawn next would
    // inherit the pattern.
    surface.DrawStyle = kDrawStyleSolid;
}

void DrawCuttingLines(DrawingSurface& surface, const LabelDocument& document, const StockGeometry& geometry,
                      const PreviewView& view)
{
    DrawCuttingFigures(surface, geometry, LabelsToDraw(document, geometry), document.Options.CuttingLineType,
                       view.ZoomFactor);
}

} // namespace kestro
