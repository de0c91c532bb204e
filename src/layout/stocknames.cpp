/*
 * Finds the stock a typed text means and writes the texts that list stocks or explain a failed
 * search. Typed text and stock names go through the same folding before they are compared, so
 * width, case and spacing do not matter. Results are pointers into the LabelStyles() list, and a
 * stock's number is worked out from its address there, so a copied LabelStyle must not be passed
 * in. StockLookupError expects a lookup in which FindStock named no stock.
 */
#include "layout/stocknames.h"

#include <cmath>

namespace kestro {

namespace {

const QString kMakerSuffix = QStringLiteral("社製品");
const QString kUnknownStock = QStringLiteral("ラベル用紙 \"%1\" はありません. 一覧は --list-stocks で表示できます.");
const QString kAmbiguousStock =
    QStringLiteral("\"%1\" に当たるラベル用紙が %2 種類あります. 番号か製品番号で指定してください:");

// Width and case folded, blanks collapsed: how a typed name is compared.
QString Folded(QStringView text)
{
    // Full-width "ｏｐ８７４ｂ" becomes "OP874B", and half-width katakana becomes full width, which
    // Romanised relies on.
    return text.toString().normalized(QString::NormalizationForm_KC).toUpper().simplified();
}

// The one product prefix in katakana, as it is spelt in ASCII.
QString Romanised(QString folded)
{
    return folded.replace(QStringLiteral("タイ"), QStringLiteral("TAI"));
}

QString PaperName(int widthMillimetres, int heightMillimetres)
{
    const struct {
        int width, height;
        const char16_t* name;
    } papers[] = {{210, 297, u"A4"}, {182, 257, u"B5"}, {100, 148, u"はがき"}};
    const QString size = QStringLiteral("%1x%2mm").arg(widthMillimetres).arg(heightMillimetres);
    // Width and height must match in this order: 210 by 297 gives "A4 210x297mm", but 297 by 210
    // only the size.
    for (const auto& paper : papers) {
        if (paper.width == widthMillimetres && paper.height == heightMillimetres)
            return QString::fromUtf16(paper.name) + u' ' + size;
    }
    return size;
}

} // namespace

QString ProductNumberOf(const LabelStyle& style)
{
    // The first word must end with the maker suffix; the second, cut at an ASCII "(", is the
    // number, so "AB12(C)" gives "AB12".
    const QStringList words = style.displayName.toString().split(u' ', Qt::SkipEmptyParts);
    if (words.size() < 2 || !words[0].endsWith(kMakerSuffix))
        return QString();
    return words[1].section(u'(', 0, 0);
}

QString AsciiProductNumberOf(const LabelStyle& style)
{
    return Romanised(Folded(ProductNumberOf(style)));
}

int StockNumberOf(const LabelStyle& style)
{
    return int(&style - LabelStyles().data()) + 1;
}

StockLookup FindStock(QStringView text)
{
    const auto& styles = LabelStyles();
    // The text is tried as typed before it is trimmed, so a name that itself has outer blanks can
    // still match.
    for (const QStringView name : {text, text.trimmed()}) {
        if (const LabelStyle* style = FindLabelStyle(name))
            return {style, {}};
    }
    const QString folded = Folded(text);
    // An empty text is contained in every name and would make all stocks candidates.
    if (folded.isEmpty())
        return {};
    bool isNumber = false;
    const int number = folded.toInt(&isNumber);
    // One or two digits are a place in the list, never a part of a product number.
    if (isNumber && folded.size() <= 2) {
        if (number >= 1 && number <= int(styles.size()))
            return {&styles[std::size_t(number - 1)], {}};
        return {};
    }
    const QString romanised = Romanised(folded);
    StockLookup lookup;
    for (const LabelStyle& style : styles) {
        const QString product = AsciiProductNumberOf(style);
        // An exact product number wins at once, even over candidates already gathered, so "OP874"
        // is not ambiguous beside "OP874B".
        if (!product.isEmpty() && product == romanised)
            return {&style, {}};
        // Names are searched with the unromanised text, because Folded leaves their katakana as it
        // is.
        if ((!product.isEmpty() && product.startsWith(romanised)) || Folded(style.displayName).contains(folded))
            lookup.candidates.push_back(&style);
    }
    if (lookup.candidates.size() == 1)
        return {lookup.candidates.front(), {}};
    return lookup;
}

QString StockLookupError(QStringView text, const StockLookup& lookup)
{
    if (lookup.candidates.empty())
        return kUnknownStock.arg(text.trimmed());
    QStringList lines{kAmbiguousStock.arg(text.trimmed()).arg(lookup.candidates.size())};
    for (const LabelStyle* style : lookup.candidates)
        lines << QStringLiteral("  %1\t%2").arg(StockNumberOf(*style)).arg(style->displayName);
    return lines.join(u'\n');
}

QStringList StockListLines()
{
    QStringList lines;
    for (const LabelStyle& style : LabelStyles()) {
        const FamilyInfo& family = Family(style.family);
        const QString product = AsciiProductNumberOf(style);
        lines << QStringLiteral("%1\t%2\t%3\t%4\t%5")
                     .arg(StockNumberOf(style))
                     .arg(style.displayName)
                     .arg(product.isEmpty() ? QStringLiteral("-") : product)
                     .arg(family.labelCount)
                     .arg(PaperName(int(std::lround(family.sheetWidth / kTwipsPerMillimetre)),
                                    int(std::lround(family.sheetHeight / kTwipsPerMillimetre))));
    }
    return lines;
}

} // namespace kestro
