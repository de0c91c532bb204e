#include "settings/defaultitemsettings.h"

#include "base/fixedtext.h"
#include "base/numbertext.h"
#include "base/product.h"
#include "platform/settingsstore.h"
#include "settings/settingskeys.h"

#include <QStringList>

namespace kestro {

namespace {

struct OptionRange {
    int lowest;
    int highest;
};

OptionRange RangeOf(SheetOption option)
{
    switch (option) {
    case SheetOption::CuttingLine:
    case SheetOption::RuledLine:
        return {0, 1};
    case SheetOption::CuttingLineType:
        return {0, 6};
    case SheetOption::RuledLineLen:
        return {0, 5};
    }
    return {0, 0};
}

void WriteSetting(SettingsStore& store, const QString& key, const QString& value)
{
    store.Write(kProductTitle, kSettingsSection, key, value);
}

} // namespace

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

const QString& ItemFieldStem(ItemField field)
{
    switch (field) {
    case ItemField::ItemEnabled:
        return kStemSetItem;
    case ItemField::FontName:
        return kStemSetFontName;
    case ItemField::FontSize:
        return kStemSetFontSize;
    case ItemField::FontStyle:
        return kStemSetFontStyle;
    case ItemField::FontColor:
        return kStemSetFontColor;
    case ItemField::UpperLineStartPoi:
        return kStemSetUpperLineStartPoi;
    case ItemField::LeftLineStartPoi:
        return kStemSetLeftLineStartPoi;
    }
    return kStemSetItem;
}

const QString& SheetOptionKey(SheetOption option)
{
    switch (option) {
    case SheetOption::CuttingLine:
        return kKeySetCuttingLine;
    case SheetOption::CuttingLineType:
        return kKeySetCuttingLineType;
    case SheetOption::RuledLine:
        return kKeySetRuledLine;
    case SheetOption::RuledLineLen:
        return kKeySetRuledLineLen;
    }
    return kKeySetCuttingLine;
}

QString ItemFieldText(const LabelItemSettings& settings, ItemField field, int item)
{
    switch (field) {
    case ItemField::ItemEnabled:
        return FormatInteger(settings.ItemEnabled[item]);
    case ItemField::FontName:
        return TrimBlanks(settings.FontName[item]).toString();
    case ItemField::FontSize:
        return FormatStoreNumber(settings.FontSize[item]);
    case ItemField::FontStyle:
        return FormatInteger(settings.FontStyle[item]);
    case ItemField::FontColor:
        return FormatInteger(settings.FontColor[item]);
    case ItemField::UpperLineStartPoi:
        return FormatStoreNumber(settings.UpperLineStartPoi[item]);
    case ItemField::LeftLineStartPoi:
        return FormatStoreNumber(settings.LeftLineStartPoi[item]);
    }
    return {};
}

bool SetItemFieldFromText(LabelItemSettings& settings, ItemField field, int item, QStringView text)
{
    auto assign = [](auto& target, const auto& value) {
        if (!value)
            return false;
        target = *value;
        return true;
    };
    switch (field) {
    case ItemField::ItemEnabled:
        return assign(settings.ItemEnabled[item], ParseCode(text, 0, 1));
    case ItemField::FontName: {
        const QStringView name = TrimBlanks(text);
        if (name.isEmpty())
            return false;
        settings.FontName[item] = name.toString();
        return true;
    }
    case ItemField::FontSize:
        return assign(settings.FontSize[item], ParseFloat(text));
    case ItemField::FontStyle:
        return assign(settings.FontStyle[item], ParseCode(text, 0, 3));
    case ItemField::FontColor:
        return assign(settings.FontColor[item], ParseInt32(text));
    case ItemField::UpperLineStartPoi:
        return assign(settings.UpperLineStartPoi[item], ParseFloat(text));
    case ItemField::LeftLineStartPoi:
        return assign(settings.LeftLineStartPoi[item], ParseFloat(text));
    }
    return false;
}

void CopyItemField(const LabelItemSettings& from, LabelItemSettings& to, ItemField field, int item)
{
    switch (field) {
    case ItemField::ItemEnabled:
        to.ItemEnabled[item] = from.ItemEnabled[item];
        break;
    case ItemField::FontName:
        to.FontName[item] = from.FontName[item];
        break;
    case ItemField::FontSize:
        to.FontSize[item] = from.FontSize[item];
        break;
    case ItemField::FontStyle:
        to.FontStyle[item] = from.FontStyle[item];
        break;
    case ItemField::FontColor:
        to.FontColor[item] = from.FontColor[item];
        break;
    case ItemField::UpperLineStartPoi:
        to.UpperLineStartPoi[item] = from.UpperLineStartPoi[item];
        break;
    case ItemField::LeftLineStartPoi:
        to.LeftLineStartPoi[item] = from.LeftLineStartPoi[item];
        break;
    }
}

std::int16_t& SheetOptionField(SheetOptions& options, SheetOption option)
{
    switch (option) {
    case SheetOption::CuttingLine:
        return options.CuttingLine;
    case SheetOption::CuttingLineType:
        return options.CuttingLineType;
    case SheetOption::RuledLine:
        return options.RuledLine;
    case SheetOption::RuledLineLen:
        return options.RuledLineLen;
    }
    return options.CuttingLine;
}

std::int16_t SheetOptionField(const SheetOptions& options, SheetOption option)
{
    return SheetOptionField(const_cast<SheetOptions&>(options), option);
}

bool SetSheetOptionFromText(SheetOptions& options, SheetOption option, QStringView text)
{
    const OptionRange range = RangeOf(option);
    const auto value = ParseCode(text, range.lowest, range.highest);
    if (!value)
        return false;
    SheetOptionField(options, option) = *value;
    return true;
}

void WriteDefaultItemSettings(SettingsStore& store, const LabelDocument& document)
{
    WriteSetting(store, kKeySetLabelStyle, TrimBlanks(document.LabelStyleName).toString());
    for (int position = 0; position < kLabelPositions; ++position) {
        const LabelItemSettings& settings = document.ItemSettings[position];
        for (const ItemField field : kItemFields) {
            QStringList values;
            for (int item = 0; item < kItemsPerLabel; ++item)
                values.append(ItemFieldText(settings, field, item));
            WriteSetting(store, PositionKey(ItemFieldStem(field), position), values.join(u','));
        }
    }
    for (const SheetOption option : kSheetOptions)
        WriteSetting(store, SheetOptionKey(option), FormatInteger(SheetOptionField(document.Options, option)));
    store.Sync();
}

void ReadDefaultItemSettings(const SettingsStore& store, LabelDocument& document)
{
    LabelDocument builtIn;
    ApplyBuiltInItemDefaults(builtIn);
    auto read = [&store](const QString& key) { return store.Read(kProductTitle, kSettingsSection, key); };

    const QString style = read(kKeySetLabelStyle);
    document.LabelStyleName = TrimBlanks(style).isEmpty() ? builtIn.LabelStyleName : style;

    for (int position = 0; position < kLabelPositions; ++position) {
        LabelItemSettings& settings = document.ItemSettings[position];
        for (const ItemField field : kItemFields) {
            const QString value = read(PositionKey(ItemFieldStem(field), position));
            FieldReader fields(value);
            for (int item = 0; item < kItemsPerLabel; ++item) {
                QStringView text;
                if (!fields.next(text) || !SetItemFieldFromText(settings, field, item, text))
                    CopyItemField(builtIn.ItemSettings[position], settings, field, item);
            }
        }
    }
    for (const SheetOption option : kSheetOptions) {
        if (!SetSheetOptionFromText(document.Options, option, read(SheetOptionKey(option))))
            SheetOptionField(document.Options, option) = SheetOptionField(builtIn.Options, option);
    }
}

} // namespace kestro
