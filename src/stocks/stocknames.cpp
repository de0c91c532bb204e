// SPDX-License-Identifier: GPL-3.0-or-later
#include "stocks/stocknames.h"

#include <QCoreApplication>

#include <cmath>

namespace kestro {

namespace {

// Finds a label stock from what a person types, and prints the list that tells them what can be
// typed. Typed text and names are brought to one folded form before they are compared loosely.
// LookUpStock goes from exact to loose and stops at the first step that settles on one stock; what
// stays open comes back as candidates, which StockLookupError puts into words. List, candidates
// and typed numbers share the same count from 1, so StockListLines has to follow the order of the
// catalogue's names().
const QString kMakerSuffix = QStringLiteral("社製品");
QString UnknownStockNameText()
{
    return QCoreApplication::translate("kestro::StockNames",
                                       "ラベル用紙 \"%1\" はありません. 一覧は --list-stocks で表示できます.");
}
QString AmbiguousStockText()
{
    return QCoreApplication::translate(
        "kestro::StockNames", "\"%1\" に当たるラベル用紙が %2 種類あります. 番号か製品番号で指定してください:");
}
constexpr qsizetype kMaxNumberDigits = 3;

// Width and case folded, blanks collapsed: how a typed name is compared.
QString Folded(QStringView text)
{
    // NFKC turns full-width letters and digits into ASCII and half-width katakana into full width:
    // "ｏｐ８７４ｂ" becomes "OP874B".
    return text.toString().normalized(QString::NormalizationForm_KC).toUpper().simplified();
}

// The one product prefix in katakana, as it is spelt in ASCII.
QString Romanised(QString folded)
{
    // Expects folded text, in which half-width katakana already has the full-width form searched
    // for here.
    return folded.replace(QStringLiteral("タイ"), QStringLiteral("TAI"));
}

// Only the upright sheet gets a name: 210 by 297 gives "A4 210x297mm", 297 by 210 just
// "297x210mm".
QString PaperName(int widthMillimetres, int heightMillimetres)
{
    const struct {
        int width, height;
        const char16_t* name;
    } papers[] = {{210, 297, u"A4"}, {182, 257, u"B5"}, {100, 148, u"はがき"}};
    const QString size = QStringLiteral("%1x%2mm").arg(widthMillimetres).arg(heightMillimetres);
    for (const auto& paper : papers) {
        if (paper.width == widthMillimetres && paper.height == heightMillimetres)
            return QString::fromUtf16(paper.name) + u' ' + size;
    }
    return size;
}

} // namespace

QString ProductNumberOf(QStringView stockName)
{
    // A user's stock may be named like a product; it is no label style and so has no product
    // number.
    if (!FindLabelStyle(stockName))
        return QString();
    // "X社製品 ＯＰ８７４Ｂ(10)" splits into two words. The first ends with the suffix, and the second up
    // to its bracket is the number, "ＯＰ８７４Ｂ".
    const QStringList words = stockName.toString().split(u' ', Qt::SkipEmptyParts);
    if (words.size() < 2 || !words[0].endsWith(kMakerSuffix))
        return QString();
    return words[1].section(u'(', 0, 0);
}

QString AsciiProductNumberOf(QStringView stockName)
{
    return Romanised(Folded(ProductNumberOf(stockName)));
}

StockLookup LookUpStock(const StockCatalogue& catalogue, QStringView text)
{
    // The text as typed goes first, so a name with blanks at its ends can still be met exactly.
    for (const QStringView name : {text, text.trimmed()}) {
        if (const std::optional<Stock> stock = catalogue.find(name))
            return {stock->name, {}};
    }
    const QString folded = Folded(text);
    // An empty text is part of every name and would make each stock a candidate.
    if (folded.isEmpty())
        return {};
    const QStringList names = catalogue.names();
    bool isNumber = false;
    const int number = folded.toInt(&isNumber);
    // A short number is a place in the list, never a part of a product number.
    if (isNumber && folded.size() <= kMaxNumberDigits) {
        // A number outside the list ends the search, so "0" does not go on to match names with a 0
        // in them.
        if (number >= 1 && number <= names.size())
            return {names[number - 1], {}};
        return {};
    }
    const QString romanised = Romanised(folded);
    StockLookup lookup;
    for (qsizetype index = 0; index < names.size(); ++index) {
        const QString product = AsciiProductNumberOf(names[index]);
        // A whole product number wins at once, even over candidates already collected. Otherwise a
        // number that is also the beginning of a longer one could not be chosen.
        if (!product.isEmpty() && product == romanised)
            return {names[index], {}};
        if ((!product.isEmpty() && product.startsWith(romanised)) || Folded(names[index]).contains(folded))
            lookup.candidates.push_back(int(index) + 1);
    }
    if (lookup.candidates.size() == 1)
        return {names[lookup.candidates.front() - 1], {}};
    return lookup;
}

// The candidates are places in names(), so the catalogue has to be as it was at the lookup.
QString StockLookupError(const StockCatalogue& catalogue, QStringView text, const StockLookup& lookup)
{
    if (lookup.candidates.empty())
        return UnknownStockNameText().arg(text.trimmed());
    const QStringList names = catalogue.names();
    QStringList lines{AmbiguousStockText().arg(text.trimmed()).arg(lookup.candidates.size())};
    for (const int number : lookup.candidates)
        lines << QStringLiteral("  %1\t%2").arg(number).arg(names.value(number - 1));
    return lines.join(u'\n');
}

QStringList StockListLines(const StockCatalogue& catalogue)
{
    QStringList lines;
    std::vector<Stock> stocks;
    // The dereference needs ProductStock to know the name of each label style.
    for (const LabelStyle& style : LabelStyles())
        stocks.push_back(*ProductStock(style.displayName));
    stocks.insert(stocks.end(), catalogue.userStocks().begin(), catalogue.userStocks().end());
    for (std::size_t index = 0; index < stocks.size(); ++index) {
        // Sheet sizes are in twips. Rounding to whole millimetres lets them meet the table in
        // PaperName: 11906 twips are 210.01 mm and become 210.
        const StockGeometry& geometry = stocks[index].geometry;
        const QString product = AsciiProductNumberOf(stocks[index].name);
        lines << QStringLiteral("%1\t%2\t%3\t%4\t%5")
                     .arg(index + 1)
                     .arg(stocks[index].name)
                     .arg(product.isEmpty() ? QStringLiteral("-") : product)
                     .arg(geometry.labelCount())
                     .arg(PaperName(int(std::lround(geometry.sheet.width / kTwipsPerMillimetre)),
                                    int(std::lround(geometry.sheet.height / kTwipsPerMillimetre))));
    }
    return lines;
}

} // namespace kestro
