// SPDX-License-Identifier: GPL-3.0-or-later
// Reads arbitrary bytes as the user's stocks file and checks the reader's promises: a refused file has a reason; a
// read one holds only sheets the form would take, under names that never repeat, and what the writer makes of them
// reads back to the same list and is written again byte for byte.
#include "check.h"
#include "stocks/stockfile.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>

using namespace kestro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const StocksParse parse = ParseStocks(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!parse.stocks) {
        KESTRO_CHECK(!parse.error.isEmpty());
        return 0;
    }
    std::vector<QString> names;
    for (const UserStockDefinition& stock : *parse.stocks) {
        KESTRO_CHECK(!CheckUserStock(stock, names));
        names.push_back(stock.name);
    }
    const QByteArray written = StocksFileBytes(*parse.stocks);
    const StocksParse again = ParseStocks(written);
    KESTRO_CHECK(again.stocks.has_value());
    KESTRO_CHECK(again.stocks->size() == parse.stocks->size());
    for (std::size_t i = 0; i < again.stocks->size(); ++i) {
        UserStockDefinition expected = (*parse.stocks)[i];
        const PaperSize paper = PaperSizeOf(expected);
        expected.paperWidth = paper.width;
        expected.paperHeight = paper.height;
        KESTRO_CHECK((*again.stocks)[i] == expected);
    }
    KESTRO_CHECK(StocksFileBytes(*again.stocks) == written);
    return 0;
}
