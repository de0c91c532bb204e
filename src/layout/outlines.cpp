// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/outlines.h"

#include "stocks/familygeometry.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace kestro {

namespace {

using enum LayoutFamily;

// The makers' pre-printed decorations, imitated in the product's colour P.
class Decorator {
public:
    // The surface is held by reference, so it must outlive the decorator. Without a colour, bands
    // and lines pass none on to the surface, and captions turn black.
    Decorator(DrawingSurface& surface, double zoom, std::optional<OleColor> colour)
        : m_surface(surface)
        , m_zoom(zoom)
        , m_colour(colour)
    {
    }

    // Filled in P, border included.
    void band(double left, double top, double right, double bottom)
    {
        m_surface.Line(z(left), z(top), z(right), z(bottom), m_colour, LineKind::FilledBox);
    }

    void line(double x1, double y, double x2) { m_surface.Line(z(x1), z(y), z(x2), z(y), m_colour); }

    // The position is in unzoomed twips on the sheet; captions() scales it when it prints the
    // text.
    struct Caption {
        double x;
        double y;
        QString text;
    };

    void captions(std::initializer_list<Caption> captions)
    {
        m_surface.FontName = QStringLiteral("標準ゴシック");
        // The size is zoomed like a coordinate, so a factor of 0.5 gives captions of size 4.
        m_surface.FontSize = z(8);
        m_surface.FontBold = true;
        m_surface.FontItalic = false;
        m_surface.ForeColor = m_colour.value_or(kBlack);
        for (const Caption& caption : captions) {
            m_surface.CurrentX = z(caption.x);
            m_surface.CurrentY = z(caption.y);
            m_surface.Print(caption.text);
        }
        // Black has to be back before the label's outline follows, because RoundedFrame passes no
        // colour and so draws in the foreground colour.
        m_surface.ForeColor = kBlack;
        m_surface.FontBold = false;
        m_surface.FontItalic = false;
    }

    DrawingSurface& surface() { return m_surface; }

private:
    // Scaling happens here alone, so the decorations below are written in full-size twips.
    float z(double twips) const { return Zoomed(twips, m_zoom); }

    DrawingSurface& m_surface;
    double m_zoom;
    std::optional<OleColor> m_colour;
};

// Decorations printed once per sheet, before the labels.
void DecorateSheet(Decorator& d, LayoutFamily family)
{
    // These bands have fixed places on the sheet rather than offsets from a label. Both OP874
    // bands are 510.3 twips wide: 1474.2 - 963.9 and 5641.65 - 5131.35.
    switch (family) {
    case Hisago_OP874:
        d.band(963.9, 1219.05, 1474.2, 13505.94);
        d.band(5131.35, 1219.05, 5641.65, 13505.94);
        break;
    case Hisago_OP875:
        d.band(1134, 1360.8, 1587.6, 13029.66);
        d.band(5159.7, 1360.8, 5613.3, 13029.66);
        break;
    case Hisago_OP952:
    case Hisago_OP953:
        d.band(549.9, 1989.9, 1116.9, 6293.1);
        break;
    case Hisago_OP954:
        d.band(691.9, 1388.9, 1258.9, 7013.1);
        break;
    default:
        break;
    }
}

// Offsets count from the label's own rectangle, so the same figures serve each label of a family.
// A case has to end with DrawStyle solid and the foreground black, because DrawProductOutlines
// draws the outline straight afterwards without setting them again.
void DecorateLabel(Decorator& d, LayoutFamily family, const TwipsRect& label)
{
    const double L = label.left;
    const double T = label.top;
    const double R = label.right;
    const double B = label.bottom;
    switch (family) {
    case Hisago_OP874:
        for (const double y : {T + 396.9, T + 2863.35, T + 3260.25})
            d.line(L, y, R);
        break;
    case AOne_28321:
        // Both bands stick out 56.7 twips beyond the label on the left and right; the outline
        // drawn later still follows the label's true edges.
        d.band(L - 56.7, T, R + 56.7, T + 623.7);
        d.band(L - 56.7, T + 2778.3, R + 56.7, T + 3260.25);
        d.captions({{L + 170.1, T + 3345.3, QStringLiteral(u"\u2190WRITE PROTECT")},
                    {L + 170.1, T + 3572.1, QStringLiteral(u"\u2190WRITE ENABLE")}});
        break;
    case AOne_29011:
        d.band(L, T, R, T + 567);
        // Six lines, the last at 907.2 + 340.2 * 5 = 2608.2 below the top, which keeps them above
        // the lower band at 3005.1.
        for (int n = 0; n <= 5; ++n)
            d.line(L + 170.1, T + 907.2 + 340.2 * n, R - 170.1);
        d.band(L, T + 3005.1, R, T + 3402);
        d.captions({{L + 170.1, T + 3458.7, QStringLiteral(u"\u2190 WRITE PROTECT")},
                    {L + 170.1, T + 3713.85, QStringLiteral(u"\u2190 WRITE ENABLE")}});
        break;
    case AOne_29151:
        d.band(L, T, L + 453.6, B);
        d.surface().DrawStyle = kDrawStyleDot;
        for (int n = 0; n <= 6; ++n)
            d.line(L + 453.6, T + 567 + 340.2 * n, R - 453.6);
        // Without this reset the right band's border and the label's outline would be dotted too.
        d.surface().DrawStyle = kDrawStyleSolid;
        d.band(R - 453.6, T, R, B);
        // The captions start 56.7 twips to the right of the left band, which ends at L + 453.6.
        d.captions({{L + 510.3, T + 396.9, QStringLiteral("INDEX")},
                    {L + 510.3, T + 3458.7, QStringLiteral(u"\u2191 WRITE PROTECT")},
                    {L + 510.3, T + 3685.5, QStringLiteral(u"\u2193 WRITE ENABLE")}});
        break;
    default:
        break;
    }
}

// The pre-cut labels' outlines, with a maker family's own decorations.
void DrawProductOutlines(DrawingSurface& surface, const Stock& stock, int labelCount, double zoom)
{
    Decorator decorator(surface, zoom, stock.previewColour);
    // The sheet's bands go first so that label decorations and outlines lie on top of them. They
    // are drawn even when labelCount is 0.
    if (stock.family)
        DecorateSheet(decorator, *stock.family);
    for (int label = 1; label <= labelCount; ++label) {
        const TwipsRect outline = LabelRect(stock.geometry, label);
        surface.DrawStyle = kDrawStyleSolid;
        surface.DrawWidth = 1;
        if (stock.family)
            DecorateLabel(decorator, *stock.family, outline);
        // The outline comes after the decorations, so a band filled up to the label's edge cannot
        // cover it.
        RoundedFrame(surface, zoom, outline.left, outline.top, outline.right, outline.bottom,
                     stock.geometry.cornerRadius);
    }
    surface.DrawWidth = 1;
    surface.DrawStyle = kDrawStyleSolid;
}

int PenWidth(const RuledLineStyle& style, RuledPen pen)
{
    switch (pen) {
    case RuledPen::PreviewReduced:
        return style.previewWidthReduced;
    case RuledPen::PreviewFull:
        return style.previewWidthFull;
    case RuledPen::Printer:
        return style.printerWidth;
    }
    // Reached only by a value that is none of the enumerators.
    return 1;
}

} // namespace

// Pen width, style and foreground colour are the caller's to set beforehand; nothing here changes
// them.
void RoundedFrame(DrawingSurface& surface, double zoom, double left, double top, double right, double bottom,
                  double radius)
{
    const auto z = [zoom](double twips) { return Zoomed(twips, zoom); };
    // A box of 1000 by 400 twips with radius 300 gets 200, half its shorter side. std::clamp needs
    // its bounds in order, so right must not be less than left, nor bottom less than top.
    const double r = std::clamp(radius, 0.0, std::min(right - left, bottom - top) / 2);
    if (r <= 0) {
        surface.Line(z(left), z(top), z(right), z(bottom), std::nullopt, LineKind::Box);
        return;
    }
    // The four sides stop r short of each corner, where the arcs take over. At the largest radius
    // the shorter sides shrink to nothing.
    surface.Line(z(left + r), z(top), z(right - r), z(top));
    surface.Line(z(left + r), z(bottom), z(right - r), z(bottom));
    surface.Line(z(left), z(top + r), z(left), z(bottom - r));
    surface.Line(z(right), z(top + r), z(right), z(bottom - r));
    // The angles are the literals the sheets were always drawn with, a hair short of true quarter turns.
    surface.Circle(z(left + r), z(top + r), z(r), 1.57f, 3.14f);
    // Angles are radians counted counter-clockwise from the right: 0 to 1.57 is the top right
    // corner, 1.57 to 3.14 the top left.
    surface.Circle(z(right - r), z(top + r), z(r), 0.0f, 1.57f);
    surface.Circle(z(left + r), z(bottom - r), z(r), 3.14f, 4.71f);
    surface.Circle(z(right - r), z(bottom - r), z(r), 4.71f, 6.28f);
}

void DrawRuledFrames(DrawingSurface& surface, const StockGeometry& geometry, int labelCount, int ruledLineLen,
                     double zoom, RuledPen pen, const LabelPositions& skipped)
{
    if (!geometry.ruledLines)
        return;
    // Null for an unknown kind; the loop then draws no frame.
    const RuledLineStyle* style = FindRuledLineStyle(ruledLineLen);
    for (int label = 1; label <= labelCount; ++label) {
        const TwipsRect frame = RuledFrame(geometry, label);
        surface.DrawStyle = kDrawStyleSolid;
        // Bit 0 stands for label 1. std::bitset::test throws for an index beyond its size, so
        // labelCount must not exceed kLabelPositions.
        if (!style || skipped.test(label - 1))
            continue;
        // The inset moves all four sides inwards: with 50, a frame from 100 to 1000 becomes 150 to
        // 950, so its width shrinks by 100.
        const double inset = RuledLineInset(*style, geometry);
        const TwipsRect box{frame.left + inset, frame.top + inset, frame.right - inset, frame.bottom - inset};
        surface.DrawWidth = PenWidth(*style, pen);
        if (style->rounded) {
            // No radius is passed, so the default kRoundedCornerRadius applies, not the stock's
            // own cornerRadius.
            RoundedFrame(surface, zoom, box.left, box.top, box.right, box.bottom);
        } else {
            surface.Line(Zoomed(box.left, zoom), Zoomed(box.top, zoom), Zoomed(box.right, zoom),
                         Zoomed(box.bottom, zoom), std::nullopt, LineKind::Box);
        }
    }
    surface.DrawWidth = 1;
    surface.DrawStyle = kDrawStyleSolid;
}

void DrawLabelOutlines(DrawingSurface& surface, const LabelDocument& document, const Stock& stock,
                       const PreviewView& view)
{
    const int labels = LabelsToDraw(document, stock.geometry);
    if (stock.geometry.ruledLines) {
        // Zoom types 2 and 3 (100 and 200 %) take the full pen width, 0 and 1 (50 and 75 %) the
        // reduced one.
        const RuledPen pen = view.ZoomType >= 2 ? RuledPen::PreviewFull : RuledPen::PreviewReduced;
        DrawRuledFrames(surface, stock.geometry, labels, document.Options.RuledLineLen, view.ZoomFactor, pen);
    } else {
        DrawProductOutlines(surface, stock, labels, view.ZoomFactor);
    }
}

} // namespace kestro
