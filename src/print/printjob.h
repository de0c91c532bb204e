#pragma once

#include "document/labeldocument.h"
#include "layout/drawingsurface.h"

#include <QString>

namespace kestro {

inline const QString kPrintConfirmText = QStringLiteral("印刷を開始します、よろしいですか？");
inline const QString kPrinterErrorText = QStringLiteral("プリンタに問題があります.");
inline const QString kPrinterErrorTitle = QStringLiteral("KESTRO-V");
// Where a sheet is put out without a window: its stock has no catalogue entry, so there is no page to put out.
inline const QString kUnknownStockText = QStringLiteral("このラベル用紙は出力できません.");

enum class PrintOutcome {
    Printed,      // one page, ended with NewPage and EndDoc
    NotPrinted,   // the stock has no catalogue entry: the printer was not touched
    PrinterError, // the printer failed; the page was neither ended nor the document finished
};

// Rounds the text position to whole twips (halves to even) after an empty line in the current font, which makes
// the printer start its page. Raises SurfaceError for a position beyond ±32767 twips.
void TouchPrinter(DrawingSurface& printer);

// TouchPrinter, then bold and italic from the style code of item `item` of label `label` (both 0-based).
void SetPrinterFontStyle(DrawingSurface& printer, const LabelDocument& document, int label, int item);

// The outlines and cutting figures of a generic sheet in printer dots; nothing on the other sheets. Raise
// SurfaceError when the printer fails.
void PrintRuledLines(DrawingSurface& printer, const LabelDocument& document);
void PrintCuttingLines(DrawingSurface& printer, const LabelDocument& document);

// Every enabled item, trimmed, at its label's text corner plus its start position and, on the maker sheets, the
// position correction; then NewPage and EndDoc. A failure stops at once, before the page is ended.
PrintOutcome PrintItemTexts(DrawingSurface& printer, const LabelDocument& document);

// The job: ruled lines (RuledLine 0), cutting lines (CuttingLine 0), then the texts, on one page. A failure in any
// phase ends the job with PrinterError, before the page is ended.
PrintOutcome PrintLabelSheet(DrawingSurface& printer, const LabelDocument& document);

} // namespace kestro
