// SPDX-License-Identifier: GPL-3.0-or-later
#include "stocks/catalogue.h"

#include "support/documents.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace kestro {
namespace {

using enum LayoutFamily;

// The columns a text fills, full-width characters counting two.
int Columns(QStringView text)
{
    int columns = 0;
    for (QChar c : text)
        columns += c.unicode() < 0x80 ? 1 : 2;
    return columns;
}

// The Kokuyo families come last.
bool HasPreviewColour(LayoutFamily family)
{
    return !Family(family).generic && family != Hisago_GB1974 && family < Kokuyo_Tai6140W;
}

TEST(Catalogue, listsFortyFourProductsWithUniqueNamesThatLookUpToThemselves)
{
    const auto& styles = LabelStyles();
    ASSERT_EQ(styles.size(), 44u);
    std::set<QString> names;
    for (std::size_t i = 0; i < styles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(names.insert(styles[i].displayName.toString()).second);
        EXPECT_EQ(FindLabelStyle(styles[i].displayName), &styles[i]);
        EXPECT_GE(styles[i].displayName.size(), 30);
        EXPECT_LE(styles[i].displayName.size(), 49);
        EXPECT_EQ(LabelCountForStyle(styles[i].displayName), Family(styles[i].family).labelCount);
        EXPECT_EQ(SheetSizeForStyle(styles[i].displayName)->width, Family(styles[i].family).sheetWidth);
        EXPECT_EQ(SheetSizeForStyle(styles[i].displayName)->height, Family(styles[i].family).sheetHeight);
    }
}

// The five generic sheets come first, one per family; every family has at least one product; only the makers'
// coloured sheets carry a preview colour, and one colour word means one colour within a family.
TEST(Catalogue, entriesFollowTheFamilyRules)
{
    const auto& styles = LabelStyles();
    std::set<LayoutFamily> used;
    std::map<std::pair<LayoutFamily, QString>, OleColor> colourOfWord;
    for (std::size_t i = 0; i < styles.size(); ++i) {
        const LabelStyle& style = styles[i];
        SCOPED_TRACE(style.displayName.toString().toStdString());
        used.insert(style.family);
        EXPECT_EQ(Family(style.family).generic, i < 5);
        if (i < 5) {
            EXPECT_EQ(style.family, LayoutFamily(i));
        }
        EXPECT_EQ(style.previewColour.has_value(), HasPreviewColour(style.family));
        if (!style.previewColour)
            continue;
        const QString word = style.displayName.toString().section(u' ', -1).chopped(1);
        if (word == u"各色")
            continue;
        const auto [entry, added] = colourOfWord.try_emplace({style.family, word}, *style.previewColour);
        EXPECT_EQ(entry->second, *style.previewColour) << "colour word " << word.toStdString();
    }
    EXPECT_EQ(used.size(), std::size_t(kLayoutFamilyCount));
}

// Maker names keep a fixed column layout: the maker in 16 columns, the model in 20, so "(" opens at column 37.
TEST(Catalogue, namesFollowTheirFixedColumnLayout)
{
    for (const LabelStyle& style : LabelStyles()) {
        const QString name = style.displayName.toString();
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(name.endsWith(u')'));
        if (Family(style.family).generic) {
            EXPECT_TRUE(name.startsWith(u"汎用  Ａ４-全面タック用 ＦＤ "));
            continue;
        }
        EXPECT_TRUE(name.startsWith(u"ヒサゴ社製品") || name.startsWith(u"エーワン社製品") ||
                    name.startsWith(u"コクヨ社製品"));
        qsizetype model = name.indexOf(u' ');
        while (model < name.size() && name.at(model) == u' ')
            ++model;
        EXPECT_EQ(Columns(QStringView(name).left(model)), 16);
        EXPECT_EQ(Columns(QStringView(name).left(name.indexOf(u'('))), 36);
    }
}

// A few rows exactly, including the ones whose spacing or punctuation stands out.
TEST(Catalogue, spotEntries)
{
    const struct {
        int index;
        const char16_t* name;
        LayoutFamily family;
        std::optional<OleColor> colour;
    } entries[] = {
        {0, u"汎用  Ａ４-全面タック用 ＦＤ 3.5inh (余白なし)", A4_FD35_NoMargin, std::nullopt},
        {4, u"汎用  Ａ４-全面タック用 ＦＤ ５ inh (ロングタイプ)", A4_FD5_Long, std::nullopt},
        {11, u"ヒサゴ社製品    ＧＢ１９７４        (ＦＤ 3.5inh ，ＭＯ 3.5inh)", Hisago_GB1974, std::nullopt},
        {12, u"ヒサゴ社製品    ＯＰ９５２Ｂ        (ＭＯ 3.5inh  青色)", Hisago_OP952, Rgb(128, 128, 255)},
        {26, u"エーワン社製品  ２９０４６          (ＦＤ 3.5inh 各色)", AOne_28321, Rgb(255, 128, 128)},
        {36, u"エーワン社製品  ２９１５５          (ＦＤ 3.5inh 灰色)", AOne_29151, Rgb(224, 224, 224)},
        {37, u"エーワン社製品  ２９１５０          (ＦＤ 3.5inh 各色)", AOne_29151, Rgb(255, 192, 192)},
        {40, u"コクヨ社製品    ＬＢＰ－Ａ６９５－Ｗ(ＦＤ 3.5inh)", Kokuyo_LBPA695W, std::nullopt},
        {43, u"コクヨ社製品    ＫＪ－８６６６      (ＦＤ 3.5inh)", Kokuyo_KJ8666, std::nullopt},
    };
    for (const auto& e : entries) {
        const LabelStyle& style = LabelStyles()[e.index];
        SCOPED_TRACE(e.index);
        EXPECT_EQ(style.displayName, QStringView(e.name));
        EXPECT_EQ(style.family, e.family);
        EXPECT_EQ(style.previewColour, e.colour);
    }
}

TEST(Catalogue, familiesArrangeTheirLabelsOnTheSheet)
{
    for (int f = 0; f < kLayoutFamilyCount; ++f) {
        const FamilyInfo& info = Family(LayoutFamily(f));
        SCOPED_TRACE(info.name);
        EXPECT_EQ(info.family, LayoutFamily(f));
        EXPECT_EQ(info.columns * info.rows, info.labelCount);
        EXPECT_GE(info.labelCount, 1);
        EXPECT_LE(info.labelCount, 16);
        EXPECT_LE(info.columns, 2);
        if (info.generic) {
            EXPECT_EQ(info.sheetWidth, 11907);
            EXPECT_EQ(info.sheetHeight, 16840);
        }
        // Across each row, then down.
        for (int k = 1; k <= info.labelCount; ++k) {
            EXPECT_EQ(SlotOfLabel(GeometryOf(info.family), k).column, (k - 1) % info.columns) << k;
            EXPECT_EQ(SlotOfLabel(GeometryOf(info.family), k).row, (k - 1) / info.columns + 1) << k;
        }
    }
}

TEST(Catalogue, spotFamilies)
{
    const FamilyInfo families[] = {
        {A4_FD5_Short, "A4_FD5_Short", 16, 2, 8, 11907, 16840, true},
        {A4_FD5_Long, "A4_FD5_Long", 8, 1, 8, 11907, 16840, true},
        {Hisago_OP874, "Hisago_OP874", 6, 2, 3, 10319, 14572, false},
        {Hisago_OP952, "Hisago_OP952", 1, 1, 1, 5670, 8392, false},
        {AOne_29011, "AOne_29011", 2, 1, 2, 5103, 8562, false},
        {Kokuyo_LBP7666, "Kokuyo_LBP7666", 10, 2, 5, 11907, 16840, false},
    };
    for (const FamilyInfo& expected : families) {
        const FamilyInfo& actual = Family(expected.family);
        SCOPED_TRACE(expected.name);
        EXPECT_STREQ(actual.name, expected.name);
        EXPECT_EQ(actual.labelCount, expected.labelCount);
        EXPECT_EQ(actual.columns, expected.columns);
        EXPECT_EQ(actual.rows, expected.rows);
        EXPECT_EQ(actual.sheetWidth, expected.sheetWidth);
        EXPECT_EQ(actual.sheetHeight, expected.sheetHeight);
        EXPECT_EQ(actual.generic, expected.generic);
    }
}

TEST(Catalogue, lookupIsExactAndWhole)
{
    // One blank fewer between the model and "(".
    EXPECT_EQ(FindLabelStyle(u"ヒサゴ社製品    ＯＰ９５２Ｂ       (ＭＯ 3.5inh  青色)"), nullptr);
    EXPECT_EQ(FindLabelStyle(u" 汎用  Ａ４-全面タック用 ＦＤ 3.5inh (余白なし)"), nullptr);
    EXPECT_EQ(FindLabelStyle(u"汎用  Ａ４－全面タック用 ＦＤ 3.5inh (余白なし)"), nullptr); // full-width hyphen
    EXPECT_EQ(FindLabelStyle(u""), nullptr);
    EXPECT_FALSE(LabelCountForStyle(u"unknown").has_value());
    EXPECT_FALSE(SheetSizeForStyle(u"unknown").has_value());
}

TEST(Catalogue, labelCountFollowsTheStockAndSurvivesAnUnknownName)
{
    LabelDocument document = test::BuiltInDocument();
    document.LabelStyleName = LabelStyles()[3].displayName.toString();
    UpdateLabelCount(document);
    EXPECT_EQ(document.LabelCount, 16);
    document.Texts[12].setItem(0, u"label 13");
    document.LabelStyleName = QStringLiteral("a stock from elsewhere");
    UpdateLabelCount(document);
    EXPECT_EQ(document.LabelCount, 16);
    document.LabelStyleName = kBuiltInLabelStyle;
    UpdateLabelCount(document);
    EXPECT_EQ(document.LabelCount, 6);
    document.LabelStyleName = LabelStyles()[3].displayName.toString();
    UpdateLabelCount(document);
    EXPECT_EQ(document.Texts[12].ItemText[0].trimmed(), QStringLiteral("label 13"));
}

} // namespace
} // namespace kestro
