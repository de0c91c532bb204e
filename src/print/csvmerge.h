// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/csvimport.h"
#include "document/labeldocument.h"
#include "layout/drawingsurface.h"
#include "layout/outlines.h"
#include "print/printjob.h"
#include "stocks/catalogue.h"

#include <functional>
#include <optional>

namespace kestro {

// A label file's sheet as the template of many: the rows of a comma-separated file fill its labels in order, one row
// per label, over as many sheets as they need, from a chosen position of the first sheet on. Stock, item settings
// and options are the template's; every item of a label takes its row's column (blank without one).
struct CsvMergePlan {
    CsvImportPlan rows;                    // a placement's label counts on from sheet to sheet
    std::optional<StockGeometry> geometry; // the template's stock; none when it has no catalogue entry
    int sheetCount = 0;

    bool refused() const { return rows.refused(); }
    qsizetype labelCount() const { return qsizetype(rows.placements.size()); }
    int labelsPerSheet() const { return geometry ? geometry->labelCount() : 0; }
};

// Plans the rows over the sheets of the template's stock, `stock` as the caller looked it up, without changing
// anything. Refuses as the import does (a character a label file cannot hold, one the encoding could not read, an
// empty file, a first label outside the sheet) and a stock without a catalogue entry.
CsvMergePlan PlanCsvMerge(const std::optional<Stock>& stock, const CsvTable& table, int firstLabel,
                          CommaReplacement commas);

// Sheet `sheet` (0-based) of the merge: the template with its rows' texts, and the positions without a row (before
// the first row, after the last) in `skipped`, which print neither text nor ruled frame.
LabelDocument MergeSheet(const LabelDocument& templateSheet, const CsvMergePlan& plan, int sheet,
                         LabelPositions& skipped);

// Told the number of sheets drawn so far, and of all, after each sheet; false stops the job.
using MergeProgress = std::function<bool(int sheetsDone, int sheetCount)>;

// Every sheet of the merge, one page each as a print job puts it on paper, then EndDoc. A refused plan prints
// nothing; a printer failure or a stop ends the job before its document is finished.
PrintOutcome PrintCsvMerge(DrawingSurface& printer, const LabelDocument& templateSheet, const CsvMergePlan& plan,
                           const MergeProgress& progress = {});

} // namespace kestro
