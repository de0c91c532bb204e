// SPDX-License-Identifier: GPL-3.0-or-later
#include "stocks/catalogue.h"

#include "stocks/stockcatalogue.h"
#include "stocks/userstock.h"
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
    // Each UTF-16 unit from 0x80 up counts two, whatever its real width, which suits the names
    // measured here: "ＧＢ１９７４" gives 12 and "3.5inh" gives 6.
    int columns = 0;
    for (QChar c : text)
        columns += c.unicode() < 0x80 ? 1 : 2;
    return columns;
}

// The Kokuyo families come last.
bool HasPreviewColour(LayoutFamily family)
{
    // The last test relies on the order of LayoutFamily: every family from Kokuyo_Tai6140W on
    // counts as uncoloured, so a coloured family added there would need a change here.
    // Hisago_GB1974 stands before that point and has to be excluded by itself.
    return !Family(family).generic && family != Hisago_GB1974 && family < Kokuyo_Tai6140W;
}

TEST(Catalogue, listsFortyFourProductsWithUniqueNamesThatLookUpToThemselves)
{
    // Taken by reference, because the lookup below is compared with the addresses of the table's
    // own entries.
    const auto& styles = LabelStyles();
    ASSERT_EQ(styles.size(), 44u);
    const StockCatalogue catalogue;
    std::set<QString> names;
    for (std::size_t i = 0; i < styles.size(); ++i) {
        SCOPED_TRACE(i);
        // The insertion reports false for a name already in the set, so a duplicate fails at the
        // index that repeats it.
        EXPECT_TRUE(names.insert(styles[i].displayName.toString()).second);
        // Equal addresses show that the lookup returns the table's own entry for this name, not an
        // equal one elsewhere.
        EXPECT_EQ(FindLabelStyle(styles[i].displayName), &styles[i]);
        // The two limits count UTF-16 units, not the columns that the layout test measures.
        EXPECT_GE(styles[i].displayName.size(), 30);
        EXPECT_LE(styles[i].displayName.size(), 49);
        const std::optional<Stock> stock = catalogue.find(styles[i].displayName);
        // An assertion that stops the test, since the lines after it dereference the optional.
        ASSERT_TRUE(stock);
        EXPECT_EQ(stock->name, styles[i].displayName.toString());
        EXPECT_EQ(stock->geometry.labelCount(), Family(styles[i].family).labelCount);
        EXPECT_EQ(stock->geometry.sheet.width, Family(styles[i].family).sheetWidth);
        EXPECT_EQ(stock->geometry.sheet.height, Family(styles[i].family).sheetHeight);
        EXPECT_EQ(stock->family, styles[i].family);
        EXPECT_EQ(stock->previewColour, styles[i].previewColour);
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
        // Holds in both directions: the entries 0 to 4 must be generic, and no later entry may be.
        EXPECT_EQ(Family(style.family).generic, i < 5);
        if (i < 5) {
            // The generic entries also stand in the order of the enumeration, so the index
            // converts straight to the family.
            EXPECT_EQ(style.family, LayoutFamily(i));
        }
        EXPECT_EQ(style.previewColour.has_value(), HasPreviewColour(style.family));
        if (!style.previewColour)
            continue;
        // Takes what follows the last blank and drops the closing bracket: "(ＭＯ 3.5inh  青色)" gives
        // "青色".
        const QString word = style.displayName.toString().section(u' ', -1).chopped(1);
        // This word stands for assorted colours and names no single one, so the rule of one colour
        // a word cannot apply to it.
        if (word == u"各色")
            continue;
        // The first entry with a family and word sets the colour; try_emplace leaves it unchanged
        // for later ones, which are then compared with it. The key includes the family because the
        // same word may mean another shade there.
        const auto [entry, added] = colourOfWord.try_emplace({style.family, word}, *style.previewColour);
        EXPECT_EQ(entry->second, *style.previewColour) << "colour word " << word.toStdString();
    }
    // The set holds each family once, so reaching the full count means that no family is without a
    // product.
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
            // Generic names have no maker and model columns, so the prefix is checked and the
            // measurements below are skipped.
            EXPECT_TRUE(name.startsWith(u"汎用  Ａ４-全面タック用 ＦＤ "));
            continue;
        }
        EXPECT_TRUE(name.startsWith(u"ヒサゴ社製品") || name.startsWith(u"エーワン社製品") ||
                    name.startsWith(u"コクヨ社製品"));
        // Finds where the model starts: the first blank ends the maker, and the loop passes over
        // the padding. "ヒサゴ社製品" fills 12 columns and needs four blanks to reach 16, while
        // "エーワン社製品" fills 14 and needs two.
        qsizetype model = name.indexOf(u' ');
        while (model < name.size() && name.at(model) == u' ')
            ++model;
        EXPECT_EQ(Columns(QStringView(name).left(model)), 16);
        // For ＯＰ９５２Ｂ this is 16 columns of maker, 12 of model and 8 blanks. ＬＢＰ－Ａ６９５－Ｗ fills its
        // 20 columns alone, so the bracket follows with no blank between.
        EXPECT_EQ(Columns(QStringView(name).left(name.indexOf(u'('))), 36);
    }
}

// A few rows exactly, including the ones whose spacing or punctuation stands out.
TEST(Catalogue, spotEntries)
{
    // The index is the position in LabelStyles(), counted from 0, so a product inserted ahead of
    // one of these rows shifts the numbers here. A colour of nullopt means that the entry must
    // have none.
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

// Checks the family table against itself and against the slot arithmetic, so a family whose
// columns, rows and label count disagree fails here.
TEST(Catalogue, familiesArrangeTheirLabelsOnTheSheet)
{
    for (int f = 0; f < kLayoutFamilyCount; ++f) {
        const FamilyInfo& info = Family(LayoutFamily(f));
        SCOPED_TRACE(info.name);
        // Family() is asked by enumeration value, and a row out of order in the table would
        // describe another family than the one asked for.
        EXPECT_EQ(info.family, LayoutFamily(f));
        EXPECT_EQ(info.columns * info.rows, info.labelCount);
        EXPECT_GE(info.labelCount, 1);
        EXPECT_LE(info.labelCount, 16);
        EXPECT_LE(info.columns, 2);
        if (info.generic) {
            // A4 in twips, at 56.7 to the millimetre: 210 mm gives 11907, and 297 mm gives
            // 16839.9, rounded to 16840.
            EXPECT_EQ(info.sheetWidth, 11907);
            EXPECT_EQ(info.sheetHeight, 16840);
        }
        // Across each row, then down.
        for (int k = 1; k <= info.labelCount; ++k) {
            // Labels and rows count from 1 but columns from 0: with two columns, label 3 is at
            // column 0 of row 2, and label 4 at column 1 of the same row.
            EXPECT_EQ(SlotOfLabel(GeometryOf(info.family), k).column, (k - 1) % info.columns) << k;
            EXPECT_EQ(SlotOfLabel(GeometryOf(info.family), k).row, (k - 1) / info.columns + 1) << k;
        }
    }
}

TEST(Catalogue, spotFamilies)
{
    // After the name come the label count, columns, rows, sheet width and sheet height, the sizes
    // in twips. The initialisers are positional, so a changed member order in FamilyInfo changes
    // what these numbers mean.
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
        // The names are C strings, so their characters are compared; EXPECT_EQ would compare the
        // pointers.
        EXPECT_STREQ(actual.name, expected.name);
        EXPECT_EQ(actual.labelCount, expected.labelCount);
        EXPECT_EQ(actual.columns, expected.columns);
        EXPECT_EQ(actual.rows, expected.rows);
        EXPECT_EQ(actual.sheetWidth, expected.sheetWidth);
        EXPECT_EQ(actual.sheetHeight, expected.sheetHeight);
        EXPECT_EQ(actual.generic, expected.generic);
    }
}

// A lookup neither trims nor folds character widths, so a name that differs by one blank or one
// hyphen is another name. A miss gives a null pointer or an empty optional, according to the
// function asked.
TEST(Catalogue, lookupIsExactAndWhole)
{
    // One blank fewer between the model and "(".
    EXPECT_EQ(FindLabelStyle(u"ヒサゴ社製品    ＯＰ９５２Ｂ       (ＭＯ 3.5inh  青色)"), nullptr);
    EXPECT_EQ(FindLabelStyle(u" 汎用  Ａ４-全面タック用 ＦＤ 3.5inh (余白なし)"), nullptr);
    EXPECT_EQ(FindLabelStyle(u"汎用  Ａ４－全面タック用 ＦＤ 3.5inh (余白なし)"), nullptr); // full-width hyphen
    EXPECT_EQ(FindLabelStyle(u""), nullptr);
    EXPECT_FALSE(ProductStock(u"unknown"));
    EXPECT_FALSE(StockCatalogue().find(u"unknown"));
    EXPECT_FALSE(StockCatalogue().find(u""));
}

// Walks one document through a stock of 16 labels, an unknown stock, one of 6 and back to the
// first, to show that a change of stock alters the count and loses no text.
TEST(Catalogue, labelCountFollowsTheStockAndSurvivesAnUnknownName)
{
    const StockCatalogue catalogue;
    LabelDocument document = test::BuiltInDocument();
    document.LabelStyleName = LabelStyles()[3].displayName.toString();
    catalogue.updateLabelCount(document);
    EXPECT_EQ(document.LabelCount, 16);
    // Index 12 is the thirteenth label, which exists on a sheet of 16 but lies beyond the 6 of the
    // built-in stock used later.
    document.Texts[12].setItem(0, u"label 13");
    document.LabelStyleName = QStringLiteral("a stock from elsewhere");
    catalogue.updateLabelCount(document);
    // A name the catalogue does not know leaves the previous count in place, so the document keeps
    // its 16 labels.
    EXPECT_EQ(document.LabelCount, 16);
    document.LabelStyleName = kBuiltInLabelStyle;
    catalogue.updateLabelCount(document);
    EXPECT_EQ(document.LabelCount, 6);
    document.LabelStyleName = LabelStyles()[3].displayName.toString();
    catalogue.updateLabelCount(document);
    // The text outlived the time when only 6 labels were counted. It is trimmed so that blanks
    // around the stored item do not matter to the comparison.
    EXPECT_EQ(document.Texts[12].ItemText[0].trimmed(), QStringLiteral("label 13"));
}

// Two user's stocks: 2 × 2 labels on A5 (148 × 210 mm), and 1 × 3 on a custom 100 × 150 mm paper.
std::vector<Stock> TwoOwnStocks()
{
    // Sizes are in hundredths of a millimetre, so 14800 is 148 mm. Members not set here, such as
    // the label width, keep the defaults of UserStockDefinition.
    UserStockDefinition a5;
    a5.name = QStringLiteral("箱の用紙 A5");
    a5.paper = PaperKind::Custom;
    a5.paperWidth = 14800;
    a5.paperHeight = 21000;
    a5.columns = 2;
    a5.rows = 2;
    a5.x0 = 400;
    a5.y0 = 3300;
    // Starts as a copy, so what is not set again below comes from the A5 stock, including the
    // custom paper kind.
    UserStockDefinition card = a5;
    card.name = QStringLiteral("Index card");
    card.paperWidth = 10000;
    card.paperHeight = 15000;
    card.columns = 1;
    card.rows = 3;
    card.x0 = 1500;
    card.y0 = 0;
    // Three rows of 5000 from y0 = 0 fill the paper height of 15000 exactly; the step equals the
    // label height, so the labels touch without overlapping.
    card.labelHeight = 5000;
    card.dy = 5000;
    return {StockOf(a5), StockOf(card)};
}

TEST(StockCatalogue, listsTheProductsThenTheUsersStocksInTheirOrderAndFindsThemByTheirWholeName)
{
    StockCatalogue catalogue;
    catalogue.setUserStocks(TwoOwnStocks());
    const QStringList names = catalogue.names();
    // The 44 products and the two user's stocks, which therefore start at index 44.
    ASSERT_EQ(names.size(), 46);
    EXPECT_EQ(names[0], QStringLiteral("汎用  Ａ４-全面タック用 ＦＤ 3.5inh (余白なし)"));
    EXPECT_EQ(names[43], QStringLiteral("コクヨ社製品    ＫＪ－８６６６      (ＦＤ 3.5inh)"));
    EXPECT_EQ(names[44], QStringLiteral("箱の用紙 A5"));
    EXPECT_EQ(names[45], QStringLiteral("Index card"));

    // The sheet is expected in twips: 148 mm gives 8391.6, rounded to 8392, and 150 mm gives 8505.
    // The names that must not be found differ from a stock's name just by case or by a blank at
    // one end.
    const struct {
        const char16_t* name;
        std::optional<int> labels; // none: not found
        SheetSize sheet{};
    } cases[] = {
        {u"箱の用紙 A5", 4, {8392, 11907}}, // 56.7 twips a millimetre
        {u"Index card", 3, {5670, 8505}},
        {u"index card", std::nullopt},
        {u"Index card ", std::nullopt},
        {u" 箱の用紙 A5", std::nullopt},
        {u"ヒサゴ社製品    ＯＰ８７５Ｇ        (ＦＤ ５ inh 緑色)", 12, {10319, 14572}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.name).toStdString());
        const std::optional<Stock> stock = catalogue.find(c.name);
        // Compares presence first, so a stock found by mistake fails as well as one that is
        // missing; rows expected to be missing end at the continue below.
        ASSERT_EQ(stock.has_value(), c.labels.has_value());
        if (!stock)
            continue;
        EXPECT_EQ(stock->name, QString::fromUtf16(c.name));
        EXPECT_EQ(stock->geometry.labelCount(), *c.labels);
        EXPECT_EQ(stock->geometry.sheet, c.sheet);
    }
    // A user's stock belongs to no layout family, so code that takes a stock from the catalogue
    // has to allow for an empty one.
    EXPECT_FALSE(catalogue.find(u"Index card")->family);

    LabelDocument document;
    document.LabelStyleName = QStringLiteral("Index card");
    catalogue.updateLabelCount(document);
    EXPECT_EQ(document.LabelCount, 3);
}

TEST(StockCatalogue, replacingTheUsersStocksDropsTheOldOnesAndKeepsTheProducts)
{
    StockCatalogue catalogue;
    catalogue.setUserStocks(TwoOwnStocks());
    // The second call replaces the list instead of adding to it: 44 products and one stock make 45
    // names, not 47.
    catalogue.setUserStocks({TwoOwnStocks()[1]});
    EXPECT_FALSE(catalogue.find(u"箱の用紙 A5"));
    EXPECT_TRUE(catalogue.find(u"Index card"));
    ASSERT_EQ(catalogue.userStocks().size(), 1u);
    EXPECT_EQ(catalogue.names().size(), 45);
    // An empty list is the way to remove all the user's stocks, and the products stay.
    catalogue.setUserStocks({});
    EXPECT_TRUE(catalogue.userStocks().empty());
    EXPECT_EQ(catalogue.names().size(), 44);
    EXPECT_TRUE(catalogue.find(kBuiltInLabelStyle));
}

// Each catalogue holds its own user's stocks: what one is given, another does not list nor find.
TEST(StockCatalogue, twoCataloguesDoNotSeeEachOthersUserStocks)
{
    StockCatalogue first;
    StockCatalogue second;
    first.setUserStocks({TwoOwnStocks()[0]});
    second.setUserStocks({TwoOwnStocks()[1]});
    EXPECT_TRUE(first.find(u"箱の用紙 A5"));
    EXPECT_FALSE(first.find(u"Index card"));
    EXPECT_TRUE(second.find(u"Index card"));
    EXPECT_FALSE(second.find(u"箱の用紙 A5"));
    // A user's stock comes after the products, so the last name shows whose list this catalogue
    // holds.
    EXPECT_EQ(first.names().back(), QStringLiteral("箱の用紙 A5"));
    EXPECT_EQ(second.names().back(), QStringLiteral("Index card"));
    // A catalogue made afterwards starts with the products alone, so nothing given to the other
    // two is kept in shared state.
    EXPECT_EQ(StockCatalogue().names().size(), 44);
}

} // namespace
} // namespace kestro
