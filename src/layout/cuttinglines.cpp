#include "layout/cuttinglines.h"

#include "layout/familygeometry.h"

#include <optional>

namespace kestro {

namespace {

constexpr double kCrossArm = 100;
constexpr double kDotSize = 5;

} // namespace

void DrawCuttingFigures(DrawingSurface& surface, LayoutFamily family, int labelCount, int cuttingLineType, double zoom)
{
    const std::optional<CuttingGrid> grid = CuttingGridFor(family, labelCount);
    if (!grid)
        return;
    const auto z = [zoom](double twips) { return Zoomed(twips, zoom); };
    const double firstX = grid->columnX[0];
    const double lastX = grid->columnX[grid->columnCount - 1];
    const auto rowY = [&grid](int i) { return grid->firstRowY + i * grid->rowPitch; };

    switch (static_cast<CuttingLineKind>(cuttingLineType)) {
    case CuttingLineKind::CornerCrosses:
        surface.DrawStyle = kDrawStyleSolid;
        for (int i = 0; i <= grid->rowCount; ++i) {
            const double y = rowY(i);
            for (int c = 0; c < grid->columnCount; ++c) {
                const double x = grid->columnX[c];
                surface.Line(z(x), z(y - kCrossArm), z(x), z(y + kCrossArm));
                surface.Line(z(x - kCrossArm), z(y), z(x + kCrossArm), z(y));
            }
        }
        break;
    case CuttingLineKind::CornerDots:
        surface.DrawStyle = kDrawStyleSolid;
        for (int i = 0; i <= grid->rowCount; ++i) {
            const double y = rowY(i);
            for (int c = 0; c < grid->columnCount; ++c) {
                const double x = grid->columnX[c];
                surface.Line(z(x), z(y), z(x + kDotSize), z(y + kDotSize), std::nullopt, LineKind::FilledBox);
            }
        }
        break;
    case CuttingLineKind::Solid:
    case CuttingLineKind::Dashed:
    case CuttingLineKind::Dotted:
    case CuttingLineKind::DashDot:
    case CuttingLineKind::DashDotDot:
        // The list runs Solid, Dashed, Dotted, DashDot, DashDotDot in the order of the draw styles.
        surface.DrawStyle = cuttingLineType - static_cast<int>(CuttingLineKind::Solid);
        for (int i = 0; i <= grid->rowCount; ++i)
            surface.Line(z(firstX), z(rowY(i)), z(lastX), z(rowY(i)), std::nullopt, LineKind::Box);
        for (int c = 0; c < grid->columnCount; ++c) {
            const double x = grid->columnX[c];
            surface.Line(z(x), z(grid->firstRowY), z(x), z(rowY(grid->rowCount)));
        }
        break;
    default:
        break;
    }
    surface.DrawStyle = kDrawStyleSolid;
}

void DrawCuttingLines(DrawingSurface& surface, const LabelDocument& document, const PreviewView& view)
{
    const LabelStyle* style = FindLabelStyle(document.LabelStyleName);
    if (!style || !Family(style->family).generic)
        return;
    DrawCuttingFigures(surface, style->family, LabelsToDraw(document, style->family), document.Options.CuttingLineType,
                       view.ZoomFactor);
}

} // namespace kestro
