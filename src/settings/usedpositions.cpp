// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/usedpositions.h"

#include "base/product.h"
#include "platform/settingsstore.h"
#include "settings/settingskeys.h"

#include <QStringList>

namespace kestro {

namespace {

// Keeps, per stock, the label positions already used on a started sheet as a text list in the
// settings store, and works out where the next merge starts. After a job, KeepUsedAfterPrint and
// KeepUsedAfterMerge turn skipped or blank positions into printed ones, and KeepUsed writes or
// removes the entry that ReadUsedPositions later reads. Sets count positions from bit 0, the text
// and MergeStart from 1. AllOf masks off the bits past the sheet that a complement sets.
LabelPositions AllOf(int positions)
{
    LabelPositions all;
    for (int label = 0; label < positions && label < kLabelPositions; ++label)
        all.set(std::size_t(label));
    return all;
}

void KeepUsed(SettingsStore& store, const Stock& stock, const LabelPositions& usedBefore, const LabelPositions& printed,
              int pages)
{
    const int positions = stock.geometry.labelCount();
    // On a sheet of 6 with 1-2 used, one page printing 3-4 keeps "1-4"; two pages keep only "3-4".
    const LabelPositions used = (pages == 1 ? usedBefore | printed : printed) & AllOf(positions);
    // Removing the entry also clears the list an earlier job left.
    if (used.none() || used == AllOf(positions))
        store.Remove(kProductTitle, kUsedPositionsSection, StoreKeyOf(stock.name));
    else
        store.Write(kProductTitle, kUsedPositionsSection, StoreKeyOf(stock.name), PositionListText(used, positions));
    store.Sync();
}

} // namespace

LabelPositions ReadUsedPositions(const SettingsStore& store, const Stock& stock)
{
    // Another window or a print from the command line may have used the sheet since this store last looked.
    const QString list = store.ReadCurrent(kProductTitle, kUsedPositionsSection, StoreKeyOf(stock.name));
    if (list.isEmpty())
        return {};
    const int positions = stock.geometry.labelCount();
    QString error;
    const std::optional<LabelPositions> unnamed = SkippedPositionsFromList(list, positions, error);
    // The parser returns the positions the list does not name, so its complement is the used ones.
    return unnamed ? ~*unnamed & AllOf(positions) : LabelPositions();
}

void KeepUsedAfterPrint(SettingsStore& store, const Stock& stock, const LabelPositions& usedBefore,
                        const PrintSelection& selection)
{
    KeepUsed(store, stock, usedBefore, ~selection.skipped, selection.copies);
}

void KeepUsedAfterMerge(SettingsStore& store, const Stock& stock, const LabelPositions& usedBefore,
                        const CsvMergePlan& plan)
{
    if (plan.sheetCount == 0)
        return;
    LabelPositions blank;
    // Run only to fill `blank`; the merged document is dropped.
    MergeSheet(LabelDocument(), plan, plan.sheetCount - 1, blank);
    KeepUsed(store, stock, usedBefore, ~blank, plan.sheetCount);
}

MergeStart MergeStartAfter(const LabelPositions& used, int positions)
{
    int last = 0;
    for (int label = 0; label < positions && label < kLabelPositions; ++label)
        if (used.test(std::size_t(label)))
            last = label + 1;
    // With 1 and 4 used of 6, the merge starts at 5 and leaves 2-3 empty.
    if (last == 0 || last >= positions)
        return {};
    return {last + 1, used};
}

QString PositionListText(const LabelPositions& positions, int count, QStringView dash)
{
    QStringList parts;
    for (int first = 0; first < count && first < kLabelPositions; ++first) {
        if (!positions.test(std::size_t(first)))
            continue;
        int last = first;
        while (last + 1 < count && last + 1 < kLabelPositions && positions.test(std::size_t(last + 1)))
            ++last;
        parts << (last == first ? QString::number(first + 1)
                                : QString::number(first + 1) + dash.toString() + QString::number(last + 1));
        first = last;
    }
    return parts.join(u',');
}

} // namespace kestro
