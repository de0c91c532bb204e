#include "settings/defaultitemsettings.h"

namespace kestro {

void ApplyBuiltInItemDefaults(LabelDocument& document)
{
    document.LabelStyleName = kBuiltInLabelStyle;
    LabelItemSettings settings;
    for (int item = 0; item < kItemsPerLabel; ++item) {
        settings.ItemEnabled[item] = 1;
        settings.FontName[item] = kBuiltInFontName;
        settings.FontSize[item] = 12;
        settings.FontStyle[item] = 1;
        settings.FontColor[item] = kBlack;
        settings.UpperLineStartPoi[item] = float(2 + 4 * item);
        settings.LeftLineStartPoi[item] = 2;
    }
    document.ItemSettings.fill(settings);
    document.Options.CuttingLine = 0;
    document.Options.CuttingLineType = 1;
    document.Options.RuledLine = 0;
    document.Options.RuledLineLen = 0;
}

} // namespace kestro
