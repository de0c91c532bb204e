// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stocks/stockcatalogue.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace kestro {

// How a stock is named where typing its whole name is a burden, as on a command line. The stocks are those of the
// catalogue's names(): the 44 products, then the user's own, numbered from 1 in that order.

// The maker's product number as a product's name writes it ("ＯＰ８７４Ｂ"); empty for the generic sheets and the
// user's own stocks, whose names carry none.
QString ProductNumberOf(QStringView stockName);

// The product number in ASCII ("OP874B", "LBP-7664"); empty where there is none.
QString AsciiProductNumberOf(QStringView stockName);

struct StockLookup {
    QString name;                // the one stock named, as the list shows it; empty for none
    std::vector<int> candidates; // the numbers of the stocks a name that names several matches, in list order
};

// The stock named by its exact name, its number (up to three digits), or its product number in ASCII or full width
// (any case); failing those, by a part of its name or the beginning of its product number, when only one stock has
// it. A text that matches several stocks names none of them and lists them as candidates.
StockLookup LookUpStock(const StockCatalogue& catalogue, QStringView text);

// Why LookUpStock named no stock: an unknown name, or the candidates of an ambiguous one.
QString StockLookupError(const StockCatalogue& catalogue, QStringView text, const StockLookup& lookup);

// One line per stock: number, name as the list shows it, ASCII product number ("-" for none), labels per sheet and
// paper size, separated by tabs.
QStringList StockListLines(const StockCatalogue& catalogue);

} // namespace kestro
