// SPDX-License-Identifier: GPL-3.0-or-later
#include "stocks/catalogue.h"

#include <algorithm>

namespace kestro {

namespace {

// Holds the constant tables behind the product list and the lookups into them. An exact name leads
// through FindLabelStyle to a row of kLabelStyles, whose family selects the sheet; ProductStock
// joins the row and the geometry from GeometryOf into a Stock. Products that differ only in name
// and preview colour share a family, so the sheet's size and grid stand once, in kFamilies. Both
// tables are compile-time constants, so the pointers and references handed out stay valid for the
// whole run.
constexpr std::optional<OleColor> kNoColour;

// Blanks in the names are significant: makers pad to 16 columns, models to 20 (full-width characters count two).
constexpr std::array<LabelStyle, kLabelStyleCount> kLabelStyles{{
    {u"汎用  Ａ４-全面タック用 ＦＤ 3.5inh (余白なし)", LayoutFamily::A4_FD35_NoMargin, kNoColour},               // 0
    {u"汎用  Ａ４-全面タック用 ＦＤ 3.5inh (上端に余白あり)", LayoutFamily::A4_FD35_TopMargin, kNoColour},        // 1
    {u"汎用  Ａ４-全面タック用 ＦＤ 3.5inh (下端に余白あり)", LayoutFamily::A4_FD35_BottomMargin, kNoColour},     // 2
    {u"汎用  Ａ４-全面タック用 ＦＤ ５ inh (ショートタイプ)", LayoutFamily::A4_FD5_Short, kNoColour},             // 3
    {u"汎用  Ａ４-全面タック用 ＦＤ ５ inh (ロングタイプ)", LayoutFamily::A4_FD5_Long, kNoColour},                // 4
    {u"ヒサゴ社製品    ＯＰ８７４Ｂ        (ＦＤ 3.5inh 青色)", LayoutFamily::Hisago_OP874, Rgb(128, 128, 255)},  // 5
    {u"ヒサゴ社製品    ＯＰ８７４Ｇ        (ＦＤ 3.5inh 緑色)", LayoutFamily::Hisago_OP874, Rgb(0, 192, 0)},      // 6
    {u"ヒサゴ社製品    ＯＰ８７４Ｒ        (ＦＤ 3.5inh 赤色)", LayoutFamily::Hisago_OP874, Rgb(255, 128, 128)},  // 7
    {u"ヒサゴ社製品    ＯＰ８７５Ｂ        (ＦＤ ５ inh 青色)", LayoutFamily::Hisago_OP875, Rgb(128, 128, 255)},  // 8
    {u"ヒサゴ社製品    ＯＰ８７５Ｇ        (ＦＤ ５ inh 緑色)", LayoutFamily::Hisago_OP875, Rgb(0, 192, 0)},      // 9
    {u"ヒサゴ社製品    ＯＰ８７５Ｒ        (ＦＤ ５ inh 赤色)", LayoutFamily::Hisago_OP875, Rgb(255, 128, 128)},  // 10
    {u"ヒサゴ社製品    ＧＢ１９７４        (ＦＤ 3.5inh ，ＭＯ 3.5inh)", LayoutFamily::Hisago_GB1974, kNoColour}, // 11
    {u"ヒサゴ社製品    ＯＰ９５２Ｂ        (ＭＯ 3.5inh  青色)", LayoutFamily::Hisago_OP952, Rgb(128, 128, 255)}, // 12
    {u"ヒサゴ社製品    ＯＰ９５２Ｇ        (ＭＯ 3.5inh  緑色)", LayoutFamily::Hisago_OP952, Rgb(0, 192, 0)},     // 13
    {u"ヒサゴ社製品    ＯＰ９５２Ｒ        (ＭＯ 3.5inh  赤色)", LayoutFamily::Hisago_OP952, Rgb(255, 128, 128)}, // 14
    {u"ヒサゴ社製品    ＯＰ９５３Ｂ        (ＦＤ 3.5inh  青色)", LayoutFamily::Hisago_OP953, Rgb(128, 128, 255)}, // 15
    {u"ヒサゴ社製品    ＯＰ９５３Ｇ        (ＦＤ 3.5inh  緑色)", LayoutFamily::Hisago_OP953, Rgb(0, 192, 0)},     // 16
    {u"ヒサゴ社製品    ＯＰ９５３Ｒ        (ＦＤ 3.5inh  赤色)", LayoutFamily::Hisago_OP953, Rgb(255, 128, 128)}, // 17
    {u"ヒサゴ社製品    ＯＰ９５４Ｂ        (ＦＤ 3.5inh ，ＭＯ 3.5inh 青色)", LayoutFamily::Hisago_OP954,
     Rgb(128, 128, 255)}, // 18
    {u"ヒサゴ社製品    ＯＰ９５４Ｇ        (ＦＤ 3.5inh ，ＭＯ 3.5inh 緑色)", LayoutFamily::Hisago_OP954,
     Rgb(0, 192, 0)}, // 19
    {u"ヒサゴ社製品    ＯＰ９５４Ｒ        (ＦＤ 3.5inh ，ＭＯ 3.5inh 赤色)", LayoutFamily::Hisago_OP954,
     Rgb(255, 128, 128)},                                                                                      // 20
    {u"エーワン社製品  ２８３２１          (ＦＤ 3.5inh 赤色)", LayoutFamily::AOne_28321, Rgb(255, 128, 128)}, // 21
    {u"エーワン社製品  ２８３２２          (ＦＤ 3.5inh 青色)", LayoutFamily::AOne_28321, Rgb(128, 128, 255)}, // 22
    {u"エーワン社製品  ２８３２３          (ＦＤ 3.5inh 緑色)", LayoutFamily::AOne_28321, Rgb(0, 192, 0)},     // 23
    {u"エーワン社製品  ２８３２４          (ＦＤ 3.5inh 黄色)", LayoutFamily::AOne_28321, Rgb(255, 255, 128)}, // 24
    {u"エーワン社製品  ２８３２５          (ＦＤ 3.5inh 灰色)", LayoutFamily::AOne_28321, Rgb(192, 192, 192)}, // 25
    {u"エーワン社製品  ２９０４６          (ＦＤ 3.5inh 各色)", LayoutFamily::AOne_28321, Rgb(255, 128, 128)}, // 26
    {u"エーワン社製品  ２９０１１          (ＦＤ 3.5inh 赤色)", LayoutFamily::AOne_29011, Rgb(255, 128, 128)}, // 27
    {u"エーワン社製品  ２９０１２          (ＦＤ 3.5inh 青色)", LayoutFamily::AOne_29011, Rgb(128, 128, 255)}, // 28
    {u"エーワン社製品  ２９０１３          (ＦＤ 3.5inh 緑色)", LayoutFamily::AOne_29011, Rgb(0, 192, 0)},     // 29
    {u"エーワン社製品  ２９０１４          (ＦＤ 3.5inh 黄色)", LayoutFamily::AOne_29011, Rgb(255, 255, 128)}, // 30
    {u"エーワン社製品  ２９００５          (ＦＤ 3.5inh 各色)", LayoutFamily::AOne_29011, Rgb(255, 128, 128)}, // 31
    {u"エーワン社製品  ２９１５１          (ＦＤ 3.5inh 赤色)", LayoutFamily::AOne_29151, Rgb(255, 192, 192)}, // 32
    {u"エーワン社製品  ２９１５２          (ＦＤ 3.5inh 青色)", LayoutFamily::AOne_29151, Rgb(192, 192, 255)}, // 33
    {u"エーワン社製品  ２９１５３          (ＦＤ 3.5inh 緑色)", LayoutFamily::AOne_29151, Rgb(192, 255, 192)}, // 34
    {u"エーワン社製品  ２９１５４          (ＦＤ 3.5inh 黄色)", LayoutFamily::AOne_29151, Rgb(255, 255, 128)}, // 35
    {u"エーワン社製品  ２９１５５          (ＦＤ 3.5inh 灰色)", LayoutFamily::AOne_29151, Rgb(224, 224, 224)}, // 36
    {u"エーワン社製品  ２９１５０          (ＦＤ 3.5inh 各色)", LayoutFamily::AOne_29151, Rgb(255, 192, 192)}, // 37
    {u"コクヨ社製品    タイ－６１４０－Ｗ  (ＦＤ 3.5inh)", LayoutFamily::Kokuyo_Tai6140W, kNoColour},          // 38
    {u"コクヨ社製品    タイ－Ｇ７１４２    (ＦＤ 3.5inh)", LayoutFamily::Kokuyo_TaiG7142, kNoColour},          // 39
    {u"コクヨ社製品    ＬＢＰ－Ａ６９５－Ｗ(ＦＤ 3.5inh)", LayoutFamily::Kokuyo_LBPA695W, kNoColour},          // 40
    {u"コクヨ社製品    ＬＢＰ－７６６４    (ＦＤ 3.5inh)", LayoutFamily::Kokuyo_LBP7664, kNoColour},           // 41
    {u"コクヨ社製品    ＬＢＰ－７６６６    (ＦＤ 3.5inh)", LayoutFamily::Kokuyo_LBP7666, kNoColour},           // 42
    {u"コクヨ社製品    ＫＪ－８６６６      (ＦＤ 3.5inh)", LayoutFamily::Kokuyo_KJ8666, kNoColour},            // 43
}};

// Each row gives the label count, columns, rows and the sheet's width and height in twips, 1440 to
// the inch: 11907 by 16840 is 210 by 297 mm, A4. The label count equals columns times rows in each
// row, and StockGeometry::labelCount() works out that product again from the columns and rows
// copied from here, so the three numbers must be changed together.
constexpr std::array<FamilyInfo, kLayoutFamilyCount> kFamilies{{
    {LayoutFamily::A4_FD35_NoMargin, "A4_FD35_NoMargin", 8, 2, 4, 11907, 16840, true},
    {LayoutFamily::A4_FD35_TopMargin, "A4_FD35_TopMargin", 6, 2, 3, 11907, 16840, true},
    {LayoutFamily::A4_FD35_BottomMargin, "A4_FD35_BottomMargin", 6, 2, 3, 11907, 16840, true},
    {LayoutFamily::A4_FD5_Short, "A4_FD5_Short", 16, 2, 8, 11907, 16840, true},
    {LayoutFamily::A4_FD5_Long, "A4_FD5_Long", 8, 1, 8, 11907, 16840, true},
    {LayoutFamily::Hisago_OP874, "Hisago_OP874", 6, 2, 3, 10319, 14572, false},
    {LayoutFamily::Hisago_OP875, "Hisago_OP875", 12, 2, 6, 10319, 14572, false},
    {LayoutFamily::Hisago_GB1974, "Hisago_GB1974", 8, 2, 4, 11907, 16840, false},
    {LayoutFamily::Hisago_OP952, "Hisago_OP952", 1, 1, 1, 5670, 8392, false},
    {LayoutFamily::Hisago_OP953, "Hisago_OP953", 1, 1, 1, 5670, 8392, false},
    {LayoutFamily::Hisago_OP954, "Hisago_OP954", 2, 1, 2, 5670, 8392, false},
    {LayoutFamily::AOne_28321, "AOne_28321", 6, 2, 3, 10319, 14572, false},
    {LayoutFamily::AOne_29011, "AOne_29011", 2, 1, 2, 5103, 8562, false},
    {LayoutFamily::AOne_29151, "AOne_29151", 2, 1, 2, 5103, 8562, false},
    {LayoutFamily::Kokuyo_Tai6140W, "Kokuyo_Tai6140W", 6, 2, 3, 11907, 16840, false},
    {LayoutFamily::Kokuyo_TaiG7142, "Kokuyo_TaiG7142", 6, 2, 3, 11907, 16840, false},
    {LayoutFamily::Kokuyo_LBPA695W, "Kokuyo_LBPA695W", 6, 2, 3, 11907, 16840, false},
    {LayoutFamily::Kokuyo_LBP7664, "Kokuyo_LBP7664", 8, 2, 4, 11907, 16840, false},
    {LayoutFamily::Kokuyo_LBP7666, "Kokuyo_LBP7666", 10, 2, 5, 11907, 16840, false},
    {LayoutFamily::Kokuyo_KJ8666, "Kokuyo_KJ8666", 10, 2, 5, 11907, 16840, false},
}};

// Compares each row's family with its index at compile time, so a row moved, or an enumerator
// inserted without its row, stops the build instead of giving a family another one's sheet. A row
// missing at the end is caught as well: the array fills it with zeros, which read as family 0 at
// index 19.
constexpr bool FamiliesInEnumOrder()
{
    for (int i = 0; i < kLayoutFamilyCount; ++i) {
        if (static_cast<int>(kFamilies[i].family) != i)
            return false;
    }
    return true;
}
static_assert(FamiliesInEnumOrder(), "Family() indexes the table by the enum value");

} // namespace

// Hands out the table itself, not a copy. The order of its rows is the order in which
// StockCatalogue::names() lists the products.
const std::array<LabelStyle, kLabelStyleCount>& LabelStyles()
{
    return kLabelStyles;
}

// Indexes without a range check, so the argument must be one of the enumerators; an integer cast
// to LayoutFamily has to lie in 0 to 19 first.
const FamilyInfo& Family(LayoutFamily family)
{
    return kFamilies[static_cast<int>(family)];
}

// Scans the rows in order and returns a pointer into the constant table, which the caller must not
// free, or null when no row matches. An empty name matches nothing, since each row has a name.
const LabelStyle* FindLabelStyle(QStringView name)
{
    for (const LabelStyle& style : kLabelStyles) {
        // Compares code units, so a half-width digit or one blank fewer in the padding makes a
        // different name.
        if (style.displayName == name)
            return &style;
    }
    return nullptr;
}

// Copies the name and the geometry, so the Stock does not depend on the view passed in. The row of
// index 5, for example, gives family Hisago_OP874, a sheet of 10319 by 14572 twips with 2 columns
// and 3 rows, and the colour Rgb(128, 128, 255).
std::optional<Stock> ProductStock(QStringView name)
{
    if (const LabelStyle* style = FindLabelStyle(name))
        return Stock{style->displayName.toString(), GeometryOf(style->family), style->family, style->previewColour};
    // No product has the name; StockCatalogue::find then goes on to the user's stocks.
    return std::nullopt;
}

// On two columns, label 5 gives column 4 % 2 = 0 and row 4 / 2 + 1 = 3: the left label of the
// third row. The row counts from 1 but the column from 0, so a caller that multiplies the row by
// the pitch must take one off first. Labels start at 1; label 0 would give column -1 here.
LabelSlot SlotOfLabel(const StockGeometry& geometry, int label)
{
    // A geometry with no columns counts as one column, which avoids a division by zero.
    const int columns = std::max(geometry.columns, 1);
    return {(label - 1) % columns, (label - 1) / columns + 1};
}

} // namespace kestro
