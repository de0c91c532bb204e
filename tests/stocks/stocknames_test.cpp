// SPDX-License-Identifier: GPL-3.0-or-later
#include "stocks/stocknames.h"

#include <gtest/gtest.h>

#include <vector>

namespace kestro {
namespace {

// Checks that typed text finds the right label stock, and that the list of stocks and the lookup
// agree with each other. The lookup answers with a name or, for an ambiguous text, with candidate
// numbers; NumberOf turns the name back into its place in the list, so that the cases can be
// written as numbers. The last test adds a user stock to one catalogue and compares it with a
// fresh one.
int NumberOf(const QString& name)
{
    // A name that is not in the list also gives 0, since indexOf returns -1 for it; index 41 gives
    // 42.
    return name.isEmpty() ? 0 : int(StockCatalogue().names().indexOf(name)) + 1;
}

// The numbers are the places in the stock list: 1 to 5 the generic sheets, 6 to 8 OP874, 12 GB1974, 22 the A-One
// 28321, 39 and 42 the Kokuyo タイ-6140-W and LBP-7664.
TEST(StockNames, aStockIsNamedByItsNameNumberOrProductNumberAndAnAmbiguousNameByNone)
{
    const struct {
        const char16_t* text;
        int number;                  // 0: no stock
        std::vector<int> candidates; // of an ambiguous name
    } cases[] = {
        {u"コクヨ社製品    ＬＢＰ－７６６４    (ＦＤ 3.5inh)", 42, {}},
        {u" コクヨ社製品    ＬＢＰ－７６６４    (ＦＤ 3.5inh) ", 42, {}},
        {u"42", 42, {}},
        {u" 1 ", 1, {}},
        {u"４４", 44, {}},
        {u"28321", 22, {}},
        {u"２８３２１", 22, {}},
        {u"LBP-7664", 42, {}},
        {u"lbp-7664", 42, {}},
        {u"ＬＢＰ－７６６４", 42, {}},
        {u"TAI-6140-W", 39, {}},
        {u"タイ－６１４０－Ｗ", 39, {}},
        {u"op874r", 8, {}},
        {u"GB1974", 12, {}},
        {u"余白なし", 1, {}},
        {u"OP874", 0, {6, 7, 8}},
        {u"汎用", 0, {1, 2, 3, 4, 5}},
        {u"LBP-76", 0, {42, 43}},
        {u"45", 0, {}},
        {u"0", 0, {}},
        {u"LBP-9999", 0, {}},
        {u"", 0, {}},
        {u"  ", 0, {}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        const StockLookup lookup = LookUpStock(StockCatalogue(), text);
        // An ambiguous text such as OP874 leaves the name empty, so it counts as 0 here and its
        // three matches appear only in the candidates.
        EXPECT_EQ(NumberOf(lookup.name), c.number);
        EXPECT_EQ(lookup.candidates, c.candidates);
        if (!lookup.name.isEmpty())
            continue;
        const QString error = StockLookupError(StockCatalogue(), text, lookup);
        // Candidates count from 1 and the style table from 0: candidate 6 reads entry 5.
        for (const int candidate : c.candidates)
            EXPECT_TRUE(error.contains(LabelStyles()[std::size_t(candidate - 1)].displayName)) << error.toStdString();
        // The hint to list the stocks belongs only to a text that matches nothing, such as 45;
        // where there are candidates, naming them replaces it.
        EXPECT_EQ(error.contains(QStringLiteral("--list-stocks")), c.candidates.empty()) << error.toStdString();
    }
}

TEST(StockNames, theListHasALineOfNumberNameProductLabelsAndPaperForEveryStock)
{
    const QStringList lines = StockListLines(StockCatalogue());
    // Stops the test on a wrong count, because the spots below index the lines up to 43.
    ASSERT_EQ(lines.size(), kLabelStyleCount);
    const struct {
        int number;
        const char16_t* line;
    } spots[] = {
        {1, u"1\t汎用  Ａ４-全面タック用 ＦＤ 3.5inh (余白なし)\t-\t8\tA4 210x297mm"},
        {4, u"4\t汎用  Ａ４-全面タック用 ＦＤ ５ inh (ショートタイプ)\t-\t16\tA4 210x297mm"},
        {9, u"9\tヒサゴ社製品    ＯＰ８７５Ｂ        (ＦＤ ５ inh 青色)\tOP875B\t12\tB5 182x257mm"},
        {13, u"13\tヒサゴ社製品    ＯＰ９５２Ｂ        (ＭＯ 3.5inh  青色)\tOP952B\t1\tはがき 100x148mm"},
        {28, u"28\tエーワン社製品  ２９０１１          (ＦＤ 3.5inh 赤色)\t29011\t2\t90x151mm"},
        {41, u"41\tコクヨ社製品    ＬＢＰ－Ａ６９５－Ｗ(ＦＤ 3.5inh)\tLBP-A695-W\t6\tA4 210x297mm"},
        {44, u"44\tコクヨ社製品    ＫＪ－８６６６      (ＦＤ 3.5inh)\tKJ-8666\t10\tA4 210x297mm"},
    };
    for (const auto& spot : spots)
        EXPECT_EQ(lines[spot.number - 1], QString::fromUtf16(spot.line));
    // Every stock is found again by each name the list gives it.
    for (const QString& line : lines) {
        const QStringList fields = line.split(u'\t');
        ASSERT_EQ(fields.size(), 5) << line.toStdString();
        for (const QString& name : {fields[0], fields[1], fields[2]}) {
            // A dash marks a stock without a product number, as for numbers 1 and 4, and is not a
            // name to look up.
            if (name == QStringLiteral("-"))
                continue;
            EXPECT_EQ(NumberOf(LookUpStock(StockCatalogue(), name).name), fields[0].toInt()) << name.toStdString();
        }
    }
}

// The user's own stocks follow the products in the list and are named by their number and name alike; a catalogue
// without them knows none of their names.
TEST(StockNames, theUsersOwnStocksAreNumberedAfterTheProducts)
{
    StockCatalogue stocks;
    // The stock borrows the OP875 geometry, so its line ends with 12 labels and B5 paper like that
    // of number 9.
    stocks.setUserStocks({Stock{QStringLiteral("箱の用紙 (My box)"), GeometryOf(LayoutFamily::Hisago_OP875), {}, {}}});
    const QStringList lines = StockListLines(stocks);
    ASSERT_EQ(lines.size(), kLabelStyleCount + 1);
    EXPECT_EQ(lines.back(), QStringLiteral("45\t箱の用紙 (My box)\t-\t12\tB5 182x257mm"));
    // The last text checks that a part of the name is enough, in other letter case too.
    for (const char16_t* text : {u"45", u"箱の用紙 (My box)", u"my box"}) {
        EXPECT_EQ(LookUpStock(stocks, QString::fromUtf16(text)).name, QStringLiteral("箱の用紙 (My box)"));
        EXPECT_EQ(LookUpStock(StockCatalogue(), QString::fromUtf16(text)).name, QString());
    }
    // One user stock makes 45 the last number.
    EXPECT_EQ(LookUpStock(stocks, QStringLiteral("46")).name, QString());
    EXPECT_EQ(StockListLines(StockCatalogue()).size(), kLabelStyleCount);
}

} // namespace
} // namespace kestro
