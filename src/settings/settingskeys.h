// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/colour.h"
#include "base/numbertext.h"
#include "base/version.h"
#include "layout/preview.h"
#include "layout/zoom.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <limits>
#include <optional>

namespace kestro {

// The table of the program's settings: every key of section "Settings" of application kProductTitle, with the
// value a first start stores and, for a whole number, the values a stored one may take. The names are the stored
// ones, spelling included; the legacy INI file uses the same names for the keys it shares.
inline const QString kSettingsSection = QStringLiteral("Settings");

// A whole number. A stored text that is not a number, or whose value lies outside lowest..highest, reads as
// builtIn.
template <typename T> struct IntegerSetting {
    QStringView key;
    T builtIn;
    T lowest = std::numeric_limits<T>::min();
    T highest = std::numeric_limits<T>::max();
};

// A number with a fraction, one per line of a label: line i (from 0) starts as builtIn + i × perLine. A stored
// text that is not a number, or lies beyond a float, reads as the built-in value.
struct FloatSetting {
    QStringView key;
    float builtIn;
    float perLine = 0;
};

// A text, stored without its outer blanks; an empty or blank one reads as builtIn.
struct TextSetting {
    QStringView key;
    const QString& builtIn;
};

// The stock a new document starts on until the user registers other defaults, and the font of its lines.
inline const QString kBuiltInLabelStyle = QStringLiteral("エーワン社製品  ２８３２３          (ＦＤ 3.5inh 緑色)");
inline const QString kBuiltInFontName = QStringLiteral("ＭＳ Ｐゴシック");

inline constexpr TextSetting kAboutAppVersion{u"AboutAppVersion", kAppVersionText};

// The window places, in twips: "left,top,height,width" of the main window and "left,top" of the two dialogs.
// Their built-in values centre the windows on the screen (BuiltInAppSettings); a missing or unreadable field reads
// as its built-in value.
inline constexpr QStringView kKeyMainPos = u"MainPos";
inline constexpr QStringView kKeyTextEditPos = u"TextEditPos";
inline constexpr QStringView kKeyItemSettingPos = u"ItemSettingPos";

inline constexpr IntegerSetting<std::int16_t> kMainWindowState{u"MainWindowState", 0, 0, 2}; // normal, min, max
inline constexpr IntegerSetting<std::int16_t> kMainViewZoomType{u"MainViewZoomType", kBuiltInZoomType, 0,
                                                                kZoomTypeCount - 1};
// -1 until the legacy file has been offered (taken over or declined).
inline constexpr IntegerSetting<std::int16_t> kMainIniSetup{u"MainIniSetup", -1};
// "X,Y", each field read on its own.
inline constexpr IntegerSetting<std::int16_t> kPosCorrect{u"PosCorrect", 0};
// The grid's spacing is not range-checked: the grid dialog shows a stored spacing as it is.
inline constexpr IntegerSetting<std::int16_t> kMainGridLine{u"MainGridLine", GridSettings{}.MainGridLine};
inline constexpr IntegerSetting<std::int16_t> kMainGridLineSpase{u"MainGridLineSpase",
                                                                 GridSettings{}.MainGridLineSpase};
inline constexpr IntegerSetting<OleColor> kMainGridLineColor{u"MainGridLineColor", GridSettings{}.MainGridLineColor};

inline constexpr TextSetting kSetLabelStyle{u"SetLabelStyle", kBuiltInLabelStyle};
inline constexpr IntegerSetting<std::int16_t> kSetCuttingLine{u"SetCuttingLine", 0, 0, 1};
inline constexpr IntegerSetting<std::int16_t> kSetCuttingLineType{u"SetCuttingLineType", 1, 0, 6};
inline constexpr IntegerSetting<std::int16_t> kSetRuledLine{u"SetRuledLine", 0, 0, 1};
inline constexpr IntegerSetting<std::int16_t> kSetRuledLineLen{u"SetRuledLineLen", 0, 0, 5};

// The per-position keys, ten fields each, one per line: "SetFontName" + "(12)" in the store; the bare stem in the
// legacy file. A missing or unreadable field reads as its built-in value.
inline constexpr IntegerSetting<std::int16_t> kSetItem{u"SetItem", 1, 0, 1};
inline constexpr TextSetting kSetFontName{u"SetFontName", kBuiltInFontName};
inline constexpr FloatSetting kSetFontSize{u"SetFontSize", 12};
inline constexpr IntegerSetting<std::int16_t> kSetFontStyle{u"SetFontStyle", 1, 0, 3};
inline constexpr IntegerSetting<OleColor> kSetFontColor{u"SetFontColor", kBlack};
inline constexpr FloatSetting kSetUpperLineStartPoi{u"SetUpperLineStartPoi", 2, 4};
inline constexpr FloatSetting kSetLeftLineStartPoi{u"SetLeftLineStartPoi", 2};

// "RecentFile1" … "RecentFile8": the label files opened or saved last, newest first; none at a first start.
inline constexpr QStringView kStemRecentFile = u"RecentFile";

// A section of its own beside "Settings": the positions already used on the last sheet of a stock that a print left
// partly used, one key per stock name (as StoreKeyOf writes it) with a list such as "1-3,7". A stock whose last sheet
// was used up, or never partly used, has no key, and without any such stock there is no section.
inline const QString kUsedPositionsSection = QStringLiteral("UsedPositions");

// "SetFontName(12)": the stem, "(", the position in plain decimal, ")".
inline QString PositionKey(QStringView stem, int position)
{
    return stem.toString() + u'(' + QString::number(position) + u')';
}

// A stored text read as `setting` allows: nothing for text that is not a number or lies outside its range, where
// a code would index past the dialogs' lists and the drawing tables.
template <typename T> std::optional<T> ParseSetting(QStringView text, const IntegerSetting<T>& setting)
{
    const auto value = ParseInt32(text);
    if (!value || *value < setting.lowest || *value > setting.highest)
        return std::nullopt;
    return T(*value);
}

} // namespace kestro
