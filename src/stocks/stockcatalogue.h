// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/labeldocument.h"
#include "stocks/catalogue.h"

#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

namespace kestro {

// The stocks the program offers: the 44 products, then the user's own sheets. The program holds one, made where it
// starts and handed to whoever lists, looks up or changes the stocks; it lives on the window's thread, and a print
// job is given the stock it prints, looked up before the job starts.
class StockCatalogue {
public:
    // Exact, whole-string lookup among the products, then the user's stocks.
    std::optional<Stock> find(QStringView name) const;

    // Every stock's name in list order: the products, then the user's stocks.
    QStringList names() const;

    // The user's own stocks, listed after the 44 products. Names never repeat nor match a product's.
    const std::vector<Stock>& userStocks() const { return m_userStocks; }
    void setUserStocks(std::vector<Stock> stocks) { m_userStocks = std::move(stocks); }

    // LabelCount from the stock's entry; a stock name without one keeps the count.
    void updateLabelCount(LabelDocument& document) const;

private:
    std::vector<Stock> m_userStocks;
};

} // namespace kestro
