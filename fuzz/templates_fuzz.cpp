// SPDX-License-Identifier: GPL-3.0-or-later
// Reads arbitrary bytes as a label-template file and checks the importer's promises: a file refused whole has a
// reason and no templates; every template either makes a sheet the form would take, whose labels all lie on its
// paper, or says why not; and taking the sheets adds each name once.
#include "check.h"
#include "stocks/familygeometry.h"
#include "stocks/templateimport.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>

using namespace kestro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const TemplateFileRead read =
        ParseLabelTemplates(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!read.error.isEmpty()) {
        KESTRO_CHECK(read.templates.empty());
        return 0;
    }
    for (const LabelTemplate& t : read.templates) {
        KESTRO_CHECK(t.stock.has_value() == t.refusal.isEmpty());
        if (!t.stock)
            continue;
        KESTRO_CHECK(!CheckUserStock(*t.stock, {}));
        const Stock stock = StockOf(*t.stock);
        KESTRO_CHECK(stock.geometry.labelCount() >= 1 && stock.geometry.labelCount() <= kMaxUserStockLabels);
        const TwipsRect last = LabelRect(stock.geometry, stock.geometry.labelCount());
        // A hundredth of a millimetre is under one twip.
        KESTRO_CHECK(last.right <= stock.geometry.sheet.width + 1 && last.bottom <= stock.geometry.sheet.height + 1);
    }
    std::vector<UserStockDefinition> stocks;
    const TakenTemplates taken = TakeTemplates(read.templates, stocks);
    KESTRO_CHECK(std::size_t(taken.taken) == stocks.size());
    KESTRO_CHECK(std::size_t(taken.taken) + std::size_t(taken.refused.size()) == read.templates.size());
    for (std::size_t i = 0; i < stocks.size(); ++i)
        for (std::size_t j = i + 1; j < stocks.size(); ++j)
            KESTRO_CHECK(stocks[i].name != stocks[j].name);
    return 0;
}
