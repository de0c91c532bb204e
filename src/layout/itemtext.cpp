#include "layout/itemtext.h"

#include "layout/familygeometry.h"
#include "layout/textplacement.h"

namespace kestro {

void ApplyFontStyle(DrawingSurface& surface, std::int16_t fontStyle)
{
    if (fontStyle < 0 || fontStyle > 3)
        return;
    surface.FontBold = (fontStyle & 2) != 0;
    surface.FontItalic = (fontStyle & 1) != 0;
}

std::optional<double> ItemRoom(const LabelDocument& document, int label, int item)
{
    const LabelStyle* style = FindLabelStyle(document.LabelStyleName);
    if (!style)
        return std::nullopt;
    std::optional<TwipsRect> bounds = LabelCell(style->family, label);
    if (!bounds)
        bounds = ProductOutline(style->family, label);
    if (!bounds)
        return std::nullopt;
    const double start = LabelTextOrigin(style->family, label).x +
                         document.ItemSettings[label - 1].LeftLineStartPoi[item] * kTwipsPerMillimetre;
    return bounds->right - start;
}

void DrawItemTexts(DrawingSurface& surface, const LabelDocument& document, const PreviewView& view)
{
    const LabelStyle* style = FindLabelStyle(document.LabelStyleName);
    if (!style)
        return;
    const double zoom = view.ZoomFactor;
    const int labels = LabelsToDraw(document, style->family);
    for (int label = 1; label <= labels; ++label) {
        const TwipsPoint origin = LabelTextOrigin(style->family, label);
        const LabelItemSettings& settings = document.ItemSettings[label - 1];
        const LabelTexts& texts = document.Texts[label - 1];
        for (int item = 0; item < kItemsPerLabel; ++item) {
            if (settings.ItemEnabled[item] != 1)
                continue;
            surface.FontName = settings.FontName[item];
            surface.FontSize = Zoomed(settings.FontSize[item], zoom);
            ApplyFontStyle(surface, settings.FontStyle[item]);
            surface.CurrentX = Zoomed(origin.x + settings.LeftLineStartPoi[item] * kTwipsPerMillimetre, zoom);
            surface.CurrentY = Zoomed(origin.y + settings.UpperLineStartPoi[item] * kTwipsPerMillimetre, zoom);
            surface.ForeColor = settings.FontColor[item];
            surface.Print(texts.ItemText[item]);
            surface.ForeColor = kBlack;
            surface.FontBold = false;
            surface.FontItalic = false;
        }
    }
}

} // namespace kestro
