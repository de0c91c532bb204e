#include "layout/catalogue.h"

#include <gtest/gtest.h>

namespace kestro {
namespace {

TEST(Catalogue, listsFortyFourProductsInOrderWithUniqueNames)
{
    const auto& styles = LabelStyles();
    ASSERT_EQ(styles.size(), 44u);
    EXPECT_EQ(styles[0].displayName, u"汎用  Ａ４-全面タック用 ＦＤ 3.5inh (余白なし)");
    EXPECT_EQ(styles[43].displayName, u"コクヨ社製品    ＫＪ－８６６６      (ＦＤ 3.5inh)");
    for (std::size_t i = 0; i < styles.size(); ++i) {
        EXPECT_EQ(FindLabelStyle(styles[i].displayName), &styles[i]) << i;
        EXPECT_GE(styles[i].displayName.size(), 30) << i;
        EXPECT_LE(styles[i].displayName.size(), 49) << i;
    }
}

// Maker names keep a fixed column layout: "(" at column 37 counting full-width characters as two columns.
TEST(Catalogue, makerNamesOpenTheirMediaAtColumn37)
{
    for (const LabelStyle& style : LabelStyles()) {
        if (Family(style.family).generic)
            continue;
        int column = 1;
        for (QChar c : style.displayName) {
            if (c == u'(')
                break;
            column += c.unicode() < 0x80 ? 1 : 2;
        }
        EXPECT_EQ(column, 37) << style.displayName.toString().toStdString();
    }
}

TEST(Catalogue, labelCountsByIndex)
{
    const struct {
        int index;
        int count;
    } cases[] = {{42, 10}, {43, 10}, {41, 8}, {3, 16}, {12, 1}, {13, 1}, {14, 1}, {15, 1}, {16, 1}, {17, 1},
                 {0, 8},   {1, 6},   {4, 8},  {5, 6},  {8, 12}, {18, 2}, {21, 6}, {27, 2}, {32, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(LabelCountForStyle(LabelStyles()[c.index].displayName), c.count) << c.index;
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

TEST(Catalogue, assortedColourProductsPreviewInTheirFamilyRed)
{
    EXPECT_EQ(FindLabelStyle(u"エーワン社製品  ２９１５０          (ＦＤ 3.5inh 各色)")->previewColour,
              Rgb(255, 192, 192));
    EXPECT_EQ(FindLabelStyle(u"エーワン社製品  ２９０４６          (ＦＤ 3.5inh 各色)")->previewColour,
              Rgb(255, 128, 128));
    EXPECT_EQ(FindLabelStyle(u"エーワン社製品  ２９００５          (ＦＤ 3.5inh 各色)")->previewColour,
              Rgb(255, 128, 128));
    EXPECT_FALSE(LabelStyles()[11].previewColour.has_value());
    EXPECT_FALSE(LabelStyles()[0].previewColour.has_value());
    EXPECT_FALSE(LabelStyles()[40].previewColour.has_value());
}

TEST(Catalogue, sheetSizesAndArrangement)
{
    const auto aOne = SheetSizeForStyle(LabelStyles()[27].displayName);
    ASSERT_TRUE(aOne);
    EXPECT_EQ(aOne->width, 5103);
    EXPECT_EQ(aOne->height, 8562);
    EXPECT_EQ(SheetSizeForStyle(LabelStyles()[5].displayName)->width, 10319);
    EXPECT_EQ(SheetSizeForStyle(LabelStyles()[12].displayName)->height, 8392);
    for (int f = 0; f < kLayoutFamilyCount; ++f) {
        const FamilyInfo& info = Family(LayoutFamily(f));
        EXPECT_EQ(info.columns * info.rows, info.labelCount) << info.name;
        EXPECT_EQ(info.generic, f < 5) << info.name;
    }
}

TEST(Catalogue, labelsAreNumberedAcrossEachRowThenDown)
{
    EXPECT_EQ(SlotOfLabel(LayoutFamily::A4_FD35_NoMargin, 1).column, 0);
    EXPECT_EQ(SlotOfLabel(LayoutFamily::A4_FD35_NoMargin, 4).column, 1);
    EXPECT_EQ(SlotOfLabel(LayoutFamily::A4_FD35_NoMargin, 4).row, 2);
    EXPECT_EQ(SlotOfLabel(LayoutFamily::A4_FD5_Long, 5).column, 0);
    EXPECT_EQ(SlotOfLabel(LayoutFamily::A4_FD5_Long, 5).row, 5);
    EXPECT_EQ(SlotOfLabel(LayoutFamily::AOne_29011, 2).row, 2);
}

} // namespace
} // namespace kestro
