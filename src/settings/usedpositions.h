// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/outlines.h"
#include "print/csvmerge.h"
#include "print/printjob.h"
#include "stocks/catalogue.h"

#include <QString>
#include <QStringView>

namespace kestro {

class SettingsStore;

// The positions already used on the last sheet of a stock, as the last print on it left them, so that the next one
// starts after them. None when nothing readable is kept, or the list no longer fits the stock.
LabelPositions ReadUsedPositions(const SettingsStore& store, const Stock& stock);

// What a print job leaves of the stock's sheet, once it has been sent: its first page goes on the sheet that had
// `usedBefore` used, every later page (a copy, a sheet of a merge) on a new one; the positions the last page puts out
// (all but those skipped, or those of a merge's rows), and on a first page those used before, are kept. A sheet left
// with none or every one of its positions used keeps nothing.
void KeepUsedAfterPrint(SettingsStore& store, const Stock& stock, const LabelPositions& usedBefore,
                        const PrintSelection& selection);
void KeepUsedAfterMerge(SettingsStore& store, const Stock& stock, const LabelPositions& usedBefore,
                        const CsvMergePlan& plan);

// Where a merge goes on on a sheet that has `used` used: after its last used position, with those used before. A
// sheet without room after its last used position gives way to a new one, from position 1.
struct MergeStart {
    int firstLabel = 1;
    LabelPositions usedBefore;
};
MergeStart MergeStartAfter(const LabelPositions& used, int positions);

// The positions counted from 1, runs joined by `dash`, parts by ",": "1-3,7".
QString PositionListText(const LabelPositions& positions, int count, QStringView dash = u"-");

} // namespace kestro
