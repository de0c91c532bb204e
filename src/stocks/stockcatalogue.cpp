// SPDX-License-Identifier: GPL-3.0-or-later
#include "stocks/stockcatalogue.h"

namespace kestro {

// Looks stocks up by name, products first and then the user's sheets, the same order in which
// names() lists them. find returns a copy, which outlives a later setUserStocks.
std::optional<Stock> StockCatalogue::find(QStringView name) const
{
    if (std::optional<Stock> product = ProductStock(name))
        return product;
    for (const Stock& stock : m_userStocks) {
        if (stock.name == name)
            return stock;
    }
    return std::nullopt;
}

QStringList StockCatalogue::names() const
{
    QStringList names;
    for (const LabelStyle& style : LabelStyles())
        names.append(style.displayName.toString());
    for (const Stock& stock : m_userStocks)
        names.append(stock.name);
    return names;
}

void StockCatalogue::updateLabelCount(LabelDocument& document) const
{
    // The count is stored in 16 bits, so columns times rows must not exceed 32767.
    if (const std::optional<Stock> stock = find(document.LabelStyleName))
        document.LabelCount = static_cast<std::int16_t>(stock->geometry.labelCount());
}

} // namespace kestro
