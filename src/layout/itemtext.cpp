// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/itemtext.h"

#include "stocks/familygeometry.h"
#include "stocks/textplacement.h"

namespace kestro {

namespace {

// The bar that marks a text running past its label: narrow, inside the edge, in a colour no stock draws in.
constexpr double kRunPastMarkWidth = 45; // twips
constexpr OleColor kRunPastMarkColour = Rgb(255, 0, 0);

} // namespace

// Bit 2 is bold and bit 1 italic, so 3 gives both and 0 neither. A value outside 0 to 3 leaves the
// surface's flags as they were.
void ApplyFontStyle(DrawingSurface& surface, std::int16_t fontStyle)
{
    if (fontStyle < 0 || fontStyle > 3)
        return;
    surface.FontBold = (fontStyle & 2) != 0;
    surface.FontItalic = (fontStyle & 1) != 0;
}

// Labels count from 1 and items from 0. The result is in twips at 100 % and is zero or negative
// when the text starts at or beyond the label's right edge.
double ItemRoom(const LabelDocument& document, const StockGeometry& geometry, int label, int item)
{
    const TwipsRect bounds = LabelRect(geometry, label);
    const double start = ItemTextOrigin(geometry, document.ItemSettings[label - 1], label, item).x;
    return bounds.right - start;
}

bool RunsPastLabel(const LabelDocument& document, const StockGeometry& geometry, int label, int item, double width)
{
    // The negated comparison also turns away a NaN width; a text of no width never runs past, even
    // where no room is left.
    if (document.ItemSettings[label - 1].ItemEnabled[item] != 1 || !(width > 0))
        return false;
    return width > ItemRoom(document, geometry, label, item);
}

void DrawItemTexts(DrawingSurface& surface, const LabelDocument& document, const StockGeometry& geometry,
                   const PreviewView& view)
{
    const double zoom = view.ZoomFactor;
    const int labels = LabelsToDraw(document, geometry);
    for (int label = 1; label <= labels; ++label) {
        const LabelItemSettings& settings = document.ItemSettings[label - 1];
        const LabelTexts& texts = document.Texts[label - 1];
        for (int item = 0; item < kItemsPerLabel; ++item) {
            if (settings.ItemEnabled[item] != 1)
                continue;
            surface.FontName = settings.FontName[item];
            surface.FontSize = Zoomed(settings.FontSize[item], zoom);
            ApplyFontStyle(surface, settings.FontStyle[item]);
            const TwipsPoint origin = ItemTextOrigin(geometry, settings, label, item);
            surface.CurrentX = Zoomed(origin.x, zoom);
            surface.CurrentY = Zoomed(origin.y, zoom);
            surface.ForeColor = settings.FontColor[item];
            // Kept before Print moves CurrentY, so that the mark can span the printed text from
            // top to bottom.
            const float top = float(surface.CurrentY);
            surface.Print(texts.ItemText[item]);
            // The width is measured in the zoomed font, so dividing by the zoom makes it
            // comparable with the unzoomed room: at zoom 2, 3000 measured twips count as 1500 and
            // run past a room of 1400. The font settings must still be the item's here.
            if (RunsPastLabel(document, geometry, label, item, surface.TextWidth(texts.ItemText[item]) / zoom)) {
                const double edge = LabelRect(geometry, label).right;
                surface.Line(Zoomed(edge - kRunPastMarkWidth, zoom), top, Zoomed(edge, zoom), float(surface.CurrentY),
                             kRunPastMarkColour, LineKind::FilledBox);
            }
            // Without this reset, a following item whose style is out of range would inherit this
            // item's bold or italic.
            surface.ForeColor = kBlack;
            surface.FontBold = false;
            surface.FontItalic = false;
        }
    }
}

} // namespace kestro
