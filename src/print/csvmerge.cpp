// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/csvmerge.h"

namespace kestro {

// Turns CSV rows into printed label sheets in three steps that share one plan. Planning gives each
// row a label number that runs on across sheets and derives the sheet count from the last one.
// Printing then rebuilds each sheet from the template just before drawing it, so one filled
// document is held at a time.
CsvMergePlan PlanCsvMerge(const std::optional<Stock>& stock, const CsvTable& table, int firstLabel,
                          CommaReplacement commas)
{
    CsvMergePlan plan;
    if (!stock) {
        plan.rows.refusals << UnknownStockText();
        return plan;
    }
    plan.geometry = stock->geometry;
    const int labels = plan.labelsPerSheet();
    plan.rows = PlanCsvMergeRows(table, firstLabel, labels, commas);
    plan.rows.warnings = table.leftOut + plan.rows.warnings;
    // Label numbers start at 0: with 10 labels a sheet and a last label of 22, 22 / 10 + 1 gives 3
    // sheets. Without placements the count stays 0, which prints nothing.
    if (!plan.rows.placements.empty())
        plan.sheetCount = plan.rows.placements.back().label / labels + 1;
    return plan;
}

LabelDocument MergeSheet(const LabelDocument& templateSheet, const CsvMergePlan& plan, int sheet,
                         LabelPositions& skipped)
{
    LabelDocument document = templateSheet;
    document.LabelCount = std::int16_t(plan.labelsPerSheet());
    skipped.reset();
    const auto& placements = plan.rows.placements;
    const int firstPosition = placements.empty() ? 0 : placements.front().label;
    const qsizetype sheetStart = qsizetype(sheet) * plan.labelsPerSheet();
    for (int position = 0; position < plan.labelsPerSheet(); ++position) {
        // Relies on placements having consecutive labels. With 10 a sheet and a first label of 3,
        // sheet 1 position 0 takes row 10 + 0 - 3 = 7; a negative index lies before the first row.
        const qsizetype index = sheetStart + position - firstPosition;
        LabelTexts& texts = document.Texts[std::size_t(position)];
        if (index < 0 || index >= qsizetype(placements.size())) {
            // Clears the template's own texts, which the copy would otherwise keep here.
            for (int item = 0; item < kItemsPerLabel; ++item)
                texts.setItem(item, QString());
            skipped.set(std::size_t(position));
            continue;
        }
        for (int item = 0; item < kItemsPerLabel; ++item)
            texts.setItem(item, placements[std::size_t(index)].texts[std::size_t(item)]);
    }
    return document;
}

PrintOutcome PrintCsvMerge(DrawingSurface& printer, const LabelDocument& templateSheet, const CsvMergePlan& plan,
                           const MergeProgress& progress)
{
    if (!plan.geometry || plan.refused() || plan.sheetCount == 0)
        return PrintOutcome::NotPrinted;
    try {
        for (int sheet = 0; sheet < plan.sheetCount; ++sheet) {
            LabelPositions skipped;
            const LabelDocument document = MergeSheet(templateSheet, plan, sheet, skipped);
            PrintSheetPage(printer, document, *plan.geometry, skipped, sheet == 0);
            // Also asked after the last sheet, so a false there still cancels before EndDoc.
            if (progress && !progress(sheet + 1, plan.sheetCount))
                return PrintOutcome::Cancelled;
        }
        printer.EndDoc();
    } catch (const SurfaceError&) {
        return PrintOutcome::PrinterError;
    }
    return PrintOutcome::Printed;
}

} // namespace kestro
