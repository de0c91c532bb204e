// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/labeldocument.h"
#include "settings/settingskeys.h"

#include <QStringView>

#include <array>

namespace kestro {

class SettingsStore;

// Sets the label stock, all 30 positions' item settings and the four line options to the built-in values; texts,
// position correction and label count are left alone.
void ApplyBuiltInItemDefaults(LabelDocument& document);

// Writes the label stock, all 30 positions' item settings and the four line options to their 215 keys, whatever
// the stock shows, and syncs the store.
void WriteDefaultItemSettings(SettingsStore& store, const LabelDocument& document);

// Reads the 215 keys into the label stock, the item settings and the four line options. A key that is missing, a
// field that is missing or not a value of its field falls back to that field's built-in value. LabelCount is left
// to the caller.
void ReadDefaultItemSettings(const SettingsStore& store, LabelDocument& document);

// The seven per-item fields, in the order their keys are written.
enum class ItemField { ItemEnabled, FontName, FontSize, FontStyle, FontColor, UpperLineStartPoi, LeftLineStartPoi };
inline constexpr std::array<ItemField, 7> kItemFields = {
    ItemField::ItemEnabled, ItemField::FontName,          ItemField::FontSize,        ItemField::FontStyle,
    ItemField::FontColor,   ItemField::UpperLineStartPoi, ItemField::LeftLineStartPoi};

// The four line options, in the order their keys are written.
enum class SheetOption { CuttingLine, CuttingLineType, RuledLine, RuledLineLen };
inline constexpr std::array<SheetOption, 4> kSheetOptions = {SheetOption::CuttingLine, SheetOption::CuttingLineType,
                                                             SheetOption::RuledLine, SheetOption::RuledLineLen};

QStringView ItemFieldStem(ItemField field);
const IntegerSetting<std::int16_t>& SheetOptionSetting(SheetOption option);

// One item's field as stored: integers in decimal, floats in the store's number form, names without outer blanks.
QString ItemFieldText(const LabelItemSettings& settings, ItemField field, int item);
// Converts one stored field into item `item`. False, leaving the item alone, when the text is not a number, does
// not fit, is outside the field's codes (on/off, style 0..3) or is an empty font name.
bool SetItemFieldFromText(LabelItemSettings& settings, ItemField field, int item, QStringView text);
void CopyItemField(const LabelItemSettings& from, LabelItemSettings& to, ItemField field, int item);

// False, leaving the option alone, for text that is not an integer within the option's list.
bool SetSheetOptionFromText(SheetOptions& options, SheetOption option, QStringView text);
std::int16_t& SheetOptionField(SheetOptions& options, SheetOption option);
std::int16_t SheetOptionField(const SheetOptions& options, SheetOption option);

} // namespace kestro
