#pragma once

#include "layout/catalogue.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace kestro {

// How a stock is named where typing its whole name is a burden, as on a command line.

// The maker's product number as the stock's name writes it ("ＯＰ８７４Ｂ"); empty for the generic sheets.
QString ProductNumberOf(const LabelStyle& style);

// The product number in ASCII ("OP874B", "LBP-7664"); empty for the generic sheets.
QString AsciiProductNumberOf(const LabelStyle& style);

// A stock's number: its place in the list, from 1.
int StockNumberOf(const LabelStyle& style);

struct StockLookup {
    const LabelStyle* style = nullptr;         // the one stock named
    std::vector<const LabelStyle*> candidates; // the stocks a name that names several matches, in list order
};

// The stock named by its exact name, its number (one or two digits), or its product number in ASCII or full width (any
// case); failing those, by a part of its name or the beginning of its product number, when only one stock has it. A
// text that matches several stocks names none of them and lists them as candidates.
StockLookup FindStock(QStringView text);

// Why FindStock named no stock: an unknown name, or the candidates of an ambiguous one.
QString StockLookupError(QStringView text, const StockLookup& lookup);

// One line per stock: number, name as the list shows it, ASCII product number ("-" for none), labels per sheet and
// paper size, separated by tabs.
QStringList StockListLines();

} // namespace kestro
