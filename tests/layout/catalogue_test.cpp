/*
 * Checks the product list, the layout family behind each product and the lookups that start from a
 * product name. Two tables written out here are compared field by field with LabelStyles() and
 * Family(), and the other tests check rules that run across the entries, such as the name layout
 * and the label numbering. Label counts and sheet sizes belong to the family, while the preview
 * colour belongs to the single style. Several tests pick styles by their index, so a product
 * inserted or moved in the list shifts the indices expected here.
 */
#include "layout/catalogue.h"

#include <gtest/gtest.h>

namespace kestro {
namespace {

TEST(Catalogue, listsFortyFourProductsInOrderWithUniqueNames)
{
    const auto& styles = LabelStyles();
    // The list must have its full length before entries 0 and 43 are read.
    ASSERT_EQ(styles.size(), 44u);
    EXPECT_EQ(styles[0].displayName, u"汎用  Ａ４-全面タック用 ＦＤ 3.5inh (余白なし)");
    EXPECT_EQ(styles[43].displayName, u"コクヨ社製品    ＫＪ－８６６６      (ＦＤ 3.5inh)");
    for (std::size_t i = 0; i < styles.size(); ++i) {
        // Comparing addresses also proves the names unique: if two entries shared a name, the
        // lookup would return the same pointer for both, and one of the two indices would fail.
        EXPECT_EQ(FindLabelStyle(styles[i].displayName), &styles[i]) << i;
        // Lengths count UTF-16 units, so a full-width character counts as one here. Entry 0 is the
        // shortest with 30, and the OP954 names are the longest with 49.
        EXPECT_GE(styles[i].displayName.size(), 30) << i;
        EXPECT_LE(styles[i].displayName.size(), 49) << i;
    }
}

// Every entry as the product list shows it: the names are the products' identity in documents, label files and
// the settings store, so each blank and each full-width form counts.
TEST(Catalogue, everyEntryHasItsExactNameFamilyAndPreviewColour)
{
    // The position of a row is the index expected in LabelStyles(), so the order of the rows
    // matters. Products that differ only in colour share one family, and std::nullopt stands for a
    // style without a preview colour.
    const struct {
        const char16_t* name;
        LayoutFamily family;
        std::optional<OleColor> colour;
    } entries[] = {
        {u"汎用  Ａ４-全面タック用 ＦＤ 3.5inh (余白なし)", LayoutFamily::A4_FD35_NoMargin, std::nullopt},
        {u"汎用  Ａ４-全面タック用 ＦＤ 3.5inh (上端に余白あり)", LayoutFamily::A4_FD35_TopMargin, std::nullopt},
        {u"汎用  Ａ４-全面タック用 ＦＤ 3.5inh (下端に余白あり)", LayoutFamily::A4_FD35_BottomMargin, std::nullopt},
        {u"汎用  Ａ４-全面タック用 ＦＤ ５ inh (ショートタイプ)", LayoutFamily::A4_FD5_Short, std::nullopt},
        {u"汎用  Ａ４-全面タック用 ＦＤ ５ inh (ロングタイプ)", LayoutFamily::A4_FD5_Long, std::nullopt},
        {u"ヒサゴ社製品    ＯＰ８７４Ｂ        (ＦＤ 3.5inh 青色)", LayoutFamily::Hisago_OP874, Rgb(128, 128, 255)},
        {u"ヒサゴ社製品    ＯＰ８７４Ｇ        (ＦＤ 3.5inh 緑色)", LayoutFamily::Hisago_OP874, Rgb(0, 192, 0)},
        {u"ヒサゴ社製品    ＯＰ８７４Ｒ        (ＦＤ 3.5inh 赤色)", LayoutFamily::Hisago_OP874, Rgb(255, 128, 128)},
        {u"ヒサゴ社製品    ＯＰ８７５Ｂ        (ＦＤ ５ inh 青色)", LayoutFamily::Hisago_OP875, Rgb(128, 128, 255)},
        {u"ヒサゴ社製品    ＯＰ８７５Ｇ        (ＦＤ ５ inh 緑色)", LayoutFamily::Hisago_OP875, Rgb(0, 192, 0)},
        {u"ヒサゴ社製品    ＯＰ８７５Ｒ        (ＦＤ ５ inh 赤色)", LayoutFamily::Hisago_OP875, Rgb(255, 128, 128)},
        {u"ヒサゴ社製品    ＧＢ１９７４        (ＦＤ 3.5inh ，ＭＯ 3.5inh)", LayoutFamily::Hisago_GB1974, std::nullopt},
        {u"ヒサゴ社製品    ＯＰ９５２Ｂ        (ＭＯ 3.5inh  青色)", LayoutFamily::Hisago_OP952, Rgb(128, 128, 255)},
        {u"ヒサゴ社製品    ＯＰ９５２Ｇ        (ＭＯ 3.5inh  緑色)", LayoutFamily::Hisago_OP952, Rgb(0, 192, 0)},
        {u"ヒサゴ社製品    ＯＰ９５２Ｒ        (ＭＯ 3.5inh  赤色)", LayoutFamily::Hisago_OP952, Rgb(255, 128, 128)},
        {u"ヒサゴ社製品    ＯＰ９５３Ｂ        (ＦＤ 3.5inh  青色)", LayoutFamily::Hisago_OP953, Rgb(128, 128, 255)},
        {u"ヒサゴ社製品    ＯＰ９５３Ｇ        (ＦＤ 3.5inh  緑色)", LayoutFamily::Hisago_OP953, Rgb(0, 192, 0)},
        {u"ヒサゴ社製品    ＯＰ９５３Ｒ        (ＦＤ 3.5inh  赤色)", LayoutFamily::Hisago_OP953, Rgb(255, 128, 128)},
        {u"ヒサゴ社製品    ＯＰ９５４Ｂ        (ＦＤ 3.5inh ，ＭＯ 3.5inh 青色)", LayoutFamily::Hisago_OP954,
         Rgb(128, 128, 255)},
        {u"ヒサゴ社製品    ＯＰ９５４Ｇ        (ＦＤ 3.5inh ，ＭＯ 3.5inh 緑色)", LayoutFamily::Hisago_OP954,
         Rgb(0, 192, 0)},
        {u"ヒサゴ社製品    ＯＰ９５４Ｒ        (ＦＤ 3.5inh ，ＭＯ 3.5inh 赤色)", LayoutFamily::Hisago_OP954,
         Rgb(255, 128, 128)},
        {u"エーワン社製品  ２８３２１          (ＦＤ 3.5inh 赤色)", LayoutFamily::AOne_28321, Rgb(255, 128, 128)},
        {u"エーワン社製品  ２８３２２          (ＦＤ 3.5inh 青色)", LayoutFamily::AOne_28321, Rgb(128, 128, 255)},
        {u"エーワン社製品  ２８３２３          (ＦＤ 3.5inh 緑色)", LayoutFamily::AOne_28321, Rgb(0, 192, 0)},
        {u"エーワン社製品  ２８３２４          (ＦＤ 3.5inh 黄色)", LayoutFamily::AOne_28321, Rgb(255, 255, 128)},
        {u"エーワン社製品  ２８３２５          (ＦＤ 3.5inh 灰色)", LayoutFamily::AOne_28321, Rgb(192, 192, 192)},
        {u"エーワン社製品  ２９０４６          (ＦＤ 3.5inh 各色)", LayoutFamily::AOne_28321, Rgb(255, 128, 128)},
        {u"エーワン社製品  ２９０１１          (ＦＤ 3.5inh 赤色)", LayoutFamily::AOne_29011, Rgb(255, 128, 128)},
        {u"エーワン社製品  ２９０１２          (ＦＤ 3.5inh 青色)", LayoutFamily::AOne_29011, Rgb(128, 128, 255)},
        {u"エーワン社製品  ２９０１３          (ＦＤ 3.5inh 緑色)", LayoutFamily::AOne_29011, Rgb(0, 192, 0)},
        {u"エーワン社製品  ２９０１４          (ＦＤ 3.5inh 黄色)", LayoutFamily::AOne_29011, Rgb(255, 255, 128)},
        {u"エーワン社製品  ２９００５          (ＦＤ 3.5inh 各色)", LayoutFamily::AOne_29011, Rgb(255, 128, 128)},
        {u"エーワン社製品  ２９１５１          (ＦＤ 3.5inh 赤色)", LayoutFamily::AOne_29151, Rgb(255, 192, 192)},
        {u"エーワン社製品  ２９１５２          (ＦＤ 3.5inh 青色)", LayoutFamily::AOne_29151, Rgb(192, 192, 255)},
        {u"エーワン社製品  ２９１５３          (ＦＤ 3.5inh 緑色)", LayoutFamily::AOne_29151, Rgb(192, 255, 192)},
        {u"エーワン社製品  ２９１５４          (ＦＤ 3.5inh 黄色)", LayoutFamily::AOne_29151, Rgb(255, 255, 128)},
        {u"エーワン社製品  ２９１５５          (ＦＤ 3.5inh 灰色)", LayoutFamily::AOne_29151, Rgb(224, 224, 224)},
        {u"エーワン社製品  ２９１５０          (ＦＤ 3.5inh 各色)", LayoutFamily::AOne_29151, Rgb(255, 192, 192)},
        {u"コクヨ社製品    タイ－６１４０－Ｗ  (ＦＤ 3.5inh)", LayoutFamily::Kokuyo_Tai6140W, std::nullopt},
        {u"コクヨ社製品    タイ－Ｇ７１４２    (ＦＤ 3.5inh)", LayoutFamily::Kokuyo_TaiG7142, std::nullopt},
        {u"コクヨ社製品    ＬＢＰ－Ａ６９５－Ｗ(ＦＤ 3.5inh)", LayoutFamily::Kokuyo_LBPA695W, std::nullopt},
        {u"コクヨ社製品    ＬＢＰ－７６６４    (ＦＤ 3.5inh)", LayoutFamily::Kokuyo_LBP7664, std::nullopt},
        {u"コクヨ社製品    ＬＢＰ－７６６６    (ＦＤ 3.5inh)", LayoutFamily::Kokuyo_LBP7666, std::nullopt},
        {u"コクヨ社製品    ＫＪ－８６６６      (ＦＤ 3.5inh)", LayoutFamily::Kokuyo_KJ8666, std::nullopt},
    };
    const auto& styles = LabelStyles();
    // Both arrays are indexed by the same i below, so a difference in length has to stop the test
    // first.
    ASSERT_EQ(std::size(entries), styles.size());
    for (std::size_t i = 0; i < styles.size(); ++i) {
        // Adds the index to the failure messages of the three checks, which do not name the row
        // themselves.
        SCOPED_TRACE(i);
        EXPECT_EQ(styles[i].displayName, QStringView(entries[i].name));
        EXPECT_EQ(styles[i].family, entries[i].family);
        EXPECT_EQ(styles[i].previewColour, entries[i].colour);
    }
}

TEST(Catalogue, everyFamilyHasItsCountArrangementAndSheetSize)
{
    // After the name come the label count, columns, rows, sheet width and sheet height. The first
    // row reads as 8 labels in 2 columns of 4 rows on a sheet of 11907 by 16840.
    const FamilyInfo families[] = {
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
    };
    // A family added to the enumeration and counted in kLayoutFamilyCount needs a row here too.
    ASSERT_EQ(std::size(families), std::size_t(kLayoutFamilyCount));
    for (const FamilyInfo& expected : families) {
        // The family is looked up by the row's own value, so the order of this table does not
        // matter, unlike that of the product table above.
        const FamilyInfo& actual = Family(expected.family);
        SCOPED_TRACE(expected.name);
        // The names are C strings, and EXPECT_EQ would compare their addresses instead of their
        // text.
        EXPECT_STREQ(actual.name, expected.name);
        EXPECT_EQ(actual.labelCount, expected.labelCount);
        EXPECT_EQ(actual.columns, expected.columns);
        EXPECT_EQ(actual.rows, expected.rows);
        EXPECT_EQ(actual.sheetWidth, expected.sheetWidth);
        EXPECT_EQ(actual.sheetHeight, expected.sheetHeight);
        EXPECT_EQ(actual.generic, expected.generic);
    }
}

// Maker names keep a fixed column layout: "(" at column 37 counting full-width characters as two columns.
TEST(Catalogue, makerNamesOpenTheirMediaAtColumn37)
{
    for (const LabelStyle& style : LabelStyles()) {
        // Generic products carry no maker name, so the rule is not applied to them.
        if (Family(style.family).generic)
            continue;
        int column = 1;
        for (QChar c : style.displayName) {
            if (c == u'(')
                break;
            // For OP874B the six characters of the maker take 12 columns, four blanks 4, the model
            // 12 and eight blanks 8. That makes 36, and since counting starts at 1, "(" falls on
            // 37. LBP-A695-W has ten wide characters, which fill 20 columns, so no blank is left
            // before its "(".
            column += c.unicode() < 0x80 ? 1 : 2;
        }
        EXPECT_EQ(column, 37) << style.displayName.toString().toStdString();
    }
}

TEST(Catalogue, labelCountsByIndex)
{
    // Each index is a position in LabelStyles(): 3 is the short five-inch type with 2 by 8 labels,
    // 12 to 17 are the single-label OP952 and OP953 products, and 18 is the first OP954 with two.
    // The count comes back as an optional, so a name that is not found fails the comparison
    // instead of passing as some number.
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
    // A leading blank is not trimmed before the comparison.
    EXPECT_EQ(FindLabelStyle(u" 汎用  Ａ４-全面タック用 ＦＤ 3.5inh (余白なし)"), nullptr);
    EXPECT_EQ(FindLabelStyle(u"汎用  Ａ４－全面タック用 ＦＤ 3.5inh (余白なし)"), nullptr); // full-width hyphen
    // An empty name matches nothing and does not fall back to the first product.
    EXPECT_EQ(FindLabelStyle(u""), nullptr);
    // An unknown name gives an empty optional, not a count of zero.
    EXPECT_FALSE(LabelCountForStyle(u"unknown").has_value());
    EXPECT_FALSE(SheetSizeForStyle(u"unknown").has_value());
}

TEST(Catalogue, assortedColourProductsPreviewInTheirFamilyRed)
{
    // An assorted pack takes the red of its own family: 29150 has the paler 255, 192, 192 of
    // 29151, while the other two packs have 255, 128, 128.
    EXPECT_EQ(FindLabelStyle(u"エーワン社製品  ２９１５０          (ＦＤ 3.5inh 各色)")->previewColour,
              Rgb(255, 192, 192));
    EXPECT_EQ(FindLabelStyle(u"エーワン社製品  ２９０４６          (ＦＤ 3.5inh 各色)")->previewColour,
              Rgb(255, 128, 128));
    EXPECT_EQ(FindLabelStyle(u"エーワン社製品  ２９００５          (ＦＤ 3.5inh 各色)")->previewColour,
              Rgb(255, 128, 128));
    // Index 11 is GB1974, the one product of its maker without a colour. Index 0 is a generic
    // sheet and index 40 is LBP-A695-W.
    EXPECT_FALSE(LabelStyles()[11].previewColour.has_value());
    EXPECT_FALSE(LabelStyles()[0].previewColour.has_value());
    EXPECT_FALSE(LabelStyles()[40].previewColour.has_value());
}

TEST(Catalogue, sheetSizesAndArrangement)
{
    // Index 27 is 29011, the first product of its family. Below, index 5 is OP874B and index 12 is
    // OP952B.
    const auto aOne = SheetSizeForStyle(LabelStyles()[27].displayName);
    ASSERT_TRUE(aOne);
    EXPECT_EQ(aOne->width, 5103);
    EXPECT_EQ(aOne->height, 8562);
    EXPECT_EQ(SheetSizeForStyle(LabelStyles()[5].displayName)->width, 10319);
    EXPECT_EQ(SheetSizeForStyle(LabelStyles()[12].displayName)->height, 8392);
    // The cast relies on the families being numbered from 0 without gaps up to kLayoutFamilyCount.
    for (int f = 0; f < kLayoutFamilyCount; ++f) {
        const FamilyInfo& info = Family(LayoutFamily(f));
        // The count is stored beside the columns and rows, so the three must be changed together:
        // 2 columns of 5 rows need a count of 10.
        EXPECT_EQ(info.columns * info.rows, info.labelCount) << info.name;
        // The five generic families hold the first values of the enumeration. A family inserted
        // among them or ahead of them moves this bound.
        EXPECT_EQ(info.generic, f < 5) << info.name;
    }
}

TEST(Catalogue, labelsAreNumberedAcrossEachRowThenDown)
{
    // Labels and rows are numbered from 1, but columns from 0.
    EXPECT_EQ(SlotOfLabel(LayoutFamily::A4_FD35_NoMargin, 1).column, 0);
    // With two columns, label 4 is the second label of the second row: (4 - 1) % 2 gives column 1
    // and (4 - 1) / 2 + 1 gives row 2. Numbering down the columns first would put it in column 0,
    // row 4.
    EXPECT_EQ(SlotOfLabel(LayoutFamily::A4_FD35_NoMargin, 4).column, 1);
    EXPECT_EQ(SlotOfLabel(LayoutFamily::A4_FD35_NoMargin, 4).row, 2);
    // With a single column the row equals the label number.
    EXPECT_EQ(SlotOfLabel(LayoutFamily::A4_FD5_Long, 5).column, 0);
    EXPECT_EQ(SlotOfLabel(LayoutFamily::A4_FD5_Long, 5).row, 5);
    EXPECT_EQ(SlotOfLabel(LayoutFamily::AOne_29011, 2).row, 2);
}

} // namespace
} // namespace kestro
