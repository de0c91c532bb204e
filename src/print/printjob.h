// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/labeldocument.h"
#include "layout/drawingsurface.h"
#include "layout/outlines.h"
#include "stocks/catalogue.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <optional>

namespace kestro {

inline QString PrintConfirmText()
{
    return QCoreApplication::translate("kestro::PrintJob", "印刷を開始します、よろしいですか？");
}
inline QString PrinterErrorText()
{
    return QCoreApplication::translate("kestro::PrintJob", "プリンタに問題があります.");
}
inline const QString kPrinterErrorTitle = QStringLiteral("KESTRO-V");
// A sheet whose stock has no catalogue entry: there is no page to put out.
inline QString UnknownStockText()
{
    return QCoreApplication::translate("kestro::PrintJob", "このラベル用紙は出力できません.");
}

inline constexpr int kMaxCopies = 99;

// What one job puts out: the positions left blank (no text, no ruled frame; cutting lines belong to the sheet and
// stay) and the number of copies, each a page of its own. By default every position, once.
struct PrintSelection {
    LabelPositions skipped;
    int copies = 1;
    bool operator==(const PrintSelection&) const = default;
};

enum class PrintOutcome {
    Printed,      // one page a copy, each ended with NewPage, then EndDoc
    NotPrinted,   // the stock has no catalogue entry: the printer was not touched
    PrinterError, // the printer failed; the page was neither ended nor the document finished
    Waiting,      // printed into a queue that is stopped: it holds the job until the queue is started again
    Cancelled,    // stopped on request or out of time between pages: nothing was handed over
};
// Whether the job reached the printing system, a stopped queue that holds it included.
inline bool JobSent(PrintOutcome outcome)
{
    return outcome == PrintOutcome::Printed || outcome == PrintOutcome::Waiting;
}
inline QString JobWaitingText()
{
    return QCoreApplication::translate(
        "kestro::PrintJob",
        "プリンタが停止しているため、印刷は順番待ちになっています. プリンタが再開されると印刷されます.");
}

// Rounds the text position to whole twips (halves to even) after an empty line in the current font, which makes
// the printer start its page. Raises SurfaceError for a position beyond ±32767 twips.
void TouchPrinter(DrawingSurface& printer);

// TouchPrinter, then bold and italic from the style code of item `item` of label `label` (both 0-based).
void SetPrinterFontStyle(DrawingSurface& printer, const LabelDocument& document, int label, int item);

// The ruled frames and cutting figures of a sheet that has them, in printer dots; nothing on the other sheets.
// Raise SurfaceError when the printer fails.
void PrintRuledLines(DrawingSurface& printer, const LabelDocument& document, const StockGeometry& geometry,
                     const LabelPositions& skipped = {});
void PrintCuttingLines(DrawingSurface& printer, const LabelDocument& document, const StockGeometry& geometry);

// One page of the job: ruled lines (RuledLine 0), cutting lines (CuttingLine 0), the texts of the positions not
// skipped on the sheet of `geometry`, then NewPage. A page after the first starts at its corner, as the first did.
// Raises SurfaceError when the printer fails.
void PrintSheetPage(DrawingSurface& printer, const LabelDocument& document, const StockGeometry& geometry,
                    const LabelPositions& skipped, bool firstPage);

// The job on the sheet of `geometry`, the document's stock: for each copy, ruled lines (RuledLine 0), cutting lines
// (CuttingLine 0), then every enabled item of the positions not skipped, trimmed, at its label's corner plus its start
// position and, where the sheet takes it, the position correction, on a page of its own; then EndDoc. A failure in
// any phase ends the job with PrinterError, before its page is ended. After each page `pageDone` (when given) is told
// how many pages are done; false from it ends the job with Cancelled, before the document is finished.
PrintOutcome PrintLabelSheet(DrawingSurface& printer, const LabelDocument& document, const StockGeometry& geometry,
                             const PrintSelection& selection = {},
                             const std::function<bool(int pagesDone)>& pageDone = {});

// Whether a position not skipped has an enabled item with text to print; a job without one prints blank labels.
bool PrintsAnyText(const LabelDocument& document, const StockGeometry& geometry, const LabelPositions& skipped);

// Reads a list of positions counted from 1, such as "1-4,7,12", for a sheet of `positions` labels. Blanks around
// the numbers are ignored; the positions not named are the skipped ones. On a fault (an empty list or part, a
// number outside 1 to `positions`, a range that runs backwards) returns nothing and sets `error` to the message.
std::optional<LabelPositions> SkippedPositionsFromList(const QString& list, int positions, QString& error);

} // namespace kestro
