// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/sheetfixture.h"
#include "stocks/userstock.h"

#include <QPointF>

namespace kestro::test {

// An A4 sheet of the user's own, 3 × 5 labels of 60 × 50 mm at a pitch of 65 × 55 mm from (8.5, 13.5) mm, with one
// item in labels 1, 6, 8 and 15 each, 4 mm right and 7.5 mm down of the label's corner, the one user's stock of its
// own catalogue.
class UserStockSheet {
public:
    UserStockSheet()
    {
        m_definition.name = QStringLiteral("わたしの A4 ラベル 15面");
        m_definition.paper = PaperKind::A4;
        m_definition.labelWidth = 6000;
        m_definition.labelHeight = 5000;
        m_definition.cornerRadius = 200;
        m_definition.columns = 3;
        m_definition.rows = 5;
        m_definition.x0 = 850;
        m_definition.y0 = 1350;
        m_definition.dx = 6500;
        m_definition.dy = 5500;
        InstallUserStocks(catalogue, {m_definition});
        stock = StockOf(m_definition);
        document.LabelStyleName = m_definition.name;
        catalogue.updateLabelCount(document);
        for (const int label : kLabels)
            EnableItem(document, label, 2, QStringLiteral("U%1").arg(label), 4, 7.5f);
    }

    // Where label k's item starts, in points from the paper's corner: x0 + c·dx + start, y0 + r·dy + start.
    static QPointF ExpectedPoints(int label)
    {
        const int c = (label - 1) % 3;
        const int r = (label - 1) / 3;
        const double mm = 72 / 25.4;
        return {(8.5 + c * 65 + 4) * mm, (13.5 + r * 55 + 7.5) * mm};
    }

    static constexpr int kLabels[] = {1, 6, 8, 15};
    StockCatalogue catalogue;
    Stock stock;
    LabelDocument document;

private:
    UserStockDefinition m_definition;
};

} // namespace kestro::test
