// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/labeldocument.h"
#include "settings/defaultitemsettings.h"
#include "stocks/stockcatalogue.h"

namespace kestro::bench {

// The busiest sheet: A4_FD5_Short, sixteen labels of ten enabled items of 60 characters, thin frames and solid
// cutting lines.
inline LabelDocument BusySheet()
{
    LabelDocument document;
    WorkingCopies working;
    ClearDocument(document, working);
    ApplyBuiltInItemDefaults(document);
    document.LabelStyleName = LabelStyles()[3].displayName.toString();
    StockCatalogue().updateLabelCount(document);
    document.Options.CuttingLineType = 2;
    for (int label = 0; label < document.LabelCount; ++label) {
        for (int item = 0; item < kItemsPerLabel; ++item) {
            document.ItemSettings[label].FontSize[item] = 6;
            document.ItemSettings[label].UpperLineStartPoi[item] = float(1 + 3 * item);
            document.Texts[label].setItem(
                item,
                QStringLiteral("ラベル%1 項目%2 Backup of the accounting data ＦＤ 3.5inh 2026/12/20 経理部 総務課")
                    .arg(label + 1, 2)
                    .arg(item + 1, 2));
        }
    }
    return document;
}

} // namespace kestro::bench
