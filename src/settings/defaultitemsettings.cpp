// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/defaultitemsettings.h"

#include "base/fixedtext.h"
#include "base/numbertext.h"
#include "base/product.h"
#include "platform/settingsstore.h"

#include <QStringList>

namespace kestro {

namespace {

// Stores one text under the application and section that ReadDefaultItemSettings reads from. It
// does not sync, so a caller can write many keys and sync the store once at the end.
void WriteSetting(SettingsStore& store, QStringView key, const QString& value)
{
    store.Write(kProductTitle, kSettingsSection, key.toString(), value);
}

// Copies a parsed value only when there is one. A failed parse leaves the target untouched and
// returns false, which tells the caller to keep or replace the old value.
template <typename T> bool Assign(T& target, const std::optional<T>& value)
{
    if (!value)
        return false;
    target = *value;
    return true;
}

} // namespace

void ApplyBuiltInItemDefaults(LabelDocument& document)
{
    // Line positions grow linearly with the item. With builtIn 2 and perLine 4, the upper start is
    // 2 for item 0, 6 for item 1 and 14 for item 3; a perLine of 0 gives every item the same
    // value.
    auto lineValue = [](const FloatSetting& setting, int item) {
        return setting.builtIn + float(item) * setting.perLine;
    };
    document.LabelStyleName = kSetLabelStyle.builtIn;
    LabelItemSettings settings;
    for (int item = 0; item < kItemsPerLabel; ++item) {
        settings.ItemEnabled[item] = kSetItem.builtIn;
        settings.FontName[item] = kSetFontName.builtIn;
        settings.FontSize[item] = lineValue(kSetFontSize, item);
        settings.FontStyle[item] = kSetFontStyle.builtIn;
        settings.FontColor[item] = kSetFontColor.builtIn;
        settings.UpperLineStartPoi[item] = lineValue(kSetUpperLineStartPoi, item);
        settings.LeftLineStartPoi[item] = lineValue(kSetLeftLineStartPoi, item);
    }
    // All label positions start alike, so one set is built and copied to each.
    document.ItemSettings.fill(settings);
    for (const SheetOption option : kSheetOptions)
        SheetOptionField(document.Options, option) = SheetOptionSetting(option).builtIn;
}

QStringView ItemFieldStem(ItemField field)
{
    // The switch has no default, so a compiler can warn when a new enumerator lacks a case. The
    // return after it is reached only by a value outside the enumeration.
    switch (field) {
    case ItemField::ItemEnabled:
        return kSetItem.key;
    case ItemField::FontName:
        return kSetFontName.key;
    case ItemField::FontSize:
        return kSetFontSize.key;
    case ItemField::FontStyle:
        return kSetFontStyle.key;
    case ItemField::FontColor:
        return kSetFontColor.key;
    case ItemField::UpperLineStartPoi:
        return kSetUpperLineStartPoi.key;
    case ItemField::LeftLineStartPoi:
        return kSetLeftLineStartPoi.key;
    }
    return kSetItem.key;
}

const IntegerSetting<std::int16_t>& SheetOptionSetting(SheetOption option)
{
    // The setting returned here carries both the key and the permitted range, so writing, reading
    // and the legacy take-over share one definition of each option.
    switch (option) {
    case SheetOption::CuttingLine:
        return kSetCuttingLine;
    case SheetOption::CuttingLineType:
        return kSetCuttingLineType;
    case SheetOption::RuledLine:
        return kSetRuledLine;
    case SheetOption::RuledLineLen:
        return kSetRuledLineLen;
    }
    return kSetCuttingLine;
}

QString ItemFieldText(const LabelItemSettings& settings, ItemField field, int item)
{
    switch (field) {
    case ItemField::ItemEnabled:
        return FormatInteger(settings.ItemEnabled[item]);
    case ItemField::FontName:
        // TrimBlanks yields a view, and toString makes the copy that outlives this call.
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
    // Whole numbers go through ParseSetting and must lie in their setting's range: a font style of
    // "3" is stored, "4" is refused. Sizes and start points only have to parse as a float.
    switch (field) {
    case ItemField::ItemEnabled:
        return Assign(settings.ItemEnabled[item], ParseSetting(text, kSetItem));
    case ItemField::FontName: {
        const QStringView name = TrimBlanks(text);
        // A blank name counts as a missing value, so the reader falls back to the built-in font
        // instead of storing an empty name.
        if (name.isEmpty())
            return false;
        settings.FontName[item] = name.toString();
        return true;
    }
    case ItemField::FontSize:
        return Assign(settings.FontSize[item], ParseFloat(text));
    case ItemField::FontStyle:
        return Assign(settings.FontStyle[item], ParseSetting(text, kSetFontStyle));
    case ItemField::FontColor:
        return Assign(settings.FontColor[item], ParseSetting(text, kSetFontColor));
    case ItemField::UpperLineStartPoi:
        return Assign(settings.UpperLineStartPoi[item], ParseFloat(text));
    case ItemField::LeftLineStartPoi:
        return Assign(settings.LeftLineStartPoi[item], ParseFloat(text));
    }
    return false;
}

void CopyItemField(const LabelItemSettings& from, LabelItemSettings& to, ItemField field, int item)
{
    // Only the one field of the one item is copied. A reader can thus replace a single bad value
    // while the item's other fields keep what was read for them.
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

// Returns a reference into `options`, so setting defaults, parsing and falling back all go through
// this one mapping from option to member.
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
    // Casting const away is harmless here because the other overload only selects a member and
    // writes nothing; the value is then returned as a copy.
    return SheetOptionField(const_cast<SheetOptions&>(options), option);
}

bool SetSheetOptionFromText(SheetOptions& options, SheetOption option, QStringView text)
{
    // Text and range are checked before the member is touched. For CuttingLineType, whose range is
    // 0..6, "7" returns false and the old value stays.
    return Assign(SheetOptionField(options, option), ParseSetting(text, SheetOptionSetting(option)));
}

void WriteDefaultItemSettings(SettingsStore& store, const LabelDocument& document)
{
    WriteSetting(store, kSetLabelStyle.key, TrimBlanks(document.LabelStyleName).toString());
    // Each position gets one key per field, which makes 30 × 7 = 210 keys; the label style and the
    // four line options bring the total to 215.
    for (int position = 0; position < kLabelPositions; ++position) {
        const LabelItemSettings& settings = document.ItemSettings[position];
        for (const ItemField field : kItemFields) {
            // The ten items' values are joined in item order, because the reader assigns fields to
            // items by their place alone. Built-in on/off values are stored as
            // "1,1,1,1,1,1,1,1,1,1".
            QStringList values;
            for (int item = 0; item < kItemsPerLabel; ++item)
                values.append(ItemFieldText(settings, field, item));
            WriteSetting(store, PositionKey(ItemFieldStem(field), position), values.join(u','));
        }
    }
    for (const SheetOption option : kSheetOptions)
        WriteSetting(store, SheetOptionSetting(option).key, FormatInteger(SheetOptionField(document.Options, option)));
    // One sync after all the writes covers the whole group.
    store.Sync();
}

void ReadDefaultItemSettings(const SettingsStore& store, LabelDocument& document)
{
    // A scratch document supplies the fallbacks. The caller's document cannot, since it may hold
    // values from earlier use rather than the built-in ones.
    LabelDocument builtIn;
    ApplyBuiltInItemDefaults(builtIn);
    auto read = [&store](QStringView key) { return store.Read(kProductTitle, kSettingsSection, key.toString()); };

    const QString style = read(kSetLabelStyle.key);
    // Trimming only decides whether a name is present; a name that is not blank is kept as it was
    // read.
    document.LabelStyleName = TrimBlanks(style).isEmpty() ? builtIn.LabelStyleName : style;

    for (int position = 0; position < kLabelPositions; ++position) {
        LabelItemSettings& settings = document.ItemSettings[position];
        for (const ItemField field : kItemFields) {
            const QString value = read(PositionKey(ItemFieldStem(field), position));
            FieldReader fields(value);
            for (int item = 0; item < kItemsPerLabel; ++item) {
                QStringView text;
                // The fallback works field by field. For an on/off key holding "0,x,0", items 0
                // and 2 become 0, item 1 gets the built-in 1, and items 3 to 9, which have no
                // field, get 1 too. A missing key ends up with built-in values for all ten.
                if (!fields.next(text) || !SetItemFieldFromText(settings, field, item, text))
                    CopyItemField(builtIn.ItemSettings[position], settings, field, item);
            }
        }
    }
    for (const SheetOption option : kSheetOptions) {
        // A refused text leaves the option as it was, so the built-in value has to be put in
        // explicitly here.
        if (!SetSheetOptionFromText(document.Options, option, read(SheetOptionSetting(option).key)))
            SheetOptionField(document.Options, option) = SheetOptionField(builtIn.Options, option);
    }
}

} // namespace kestro
