// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/printjob.h"

#include "base/numbertext.h"
#include "layout/cuttinglines.h"
#include "layout/itemtext.h"
#include "layout/outlines.h"
#include "layout/preview.h"
#include "stocks/textplacement.h"

#include <QCoreApplication>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <limits>

namespace kestro {

namespace {

// Whole twips as a 16-bit integer takes them: nearest, halves to even. A position beyond its range is an error of
// the job, as an overflowing conversion is.
double WholeTwips(double twips)
{
    // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    const double whole = std::nearbyint(twips);
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!(whole >= std::numeric_limits<std::int16_t>::min() && whole <= std::numeric_limits<std::int16_t>::max()))
        throw SurfaceError("the text position is out of range");
    return whole;
}

} // namespace

// Prints an empty string and then puts the position back, whatever Print did to it. The position
// returns in whole twips, so 100.6 comes back as 101. One out of range raises SurfaceError before
// anything is printed.
void TouchPrinter(DrawingSurface& printer)
{
    const double x = WholeTwips(printer.CurrentX);
    const double y = WholeTwips(printer.CurrentY);
    printer.Print(QString());
    printer.CurrentX = x;
    printer.CurrentY = y;
}

void SetPrinterFontStyle(DrawingSurface& printer, const LabelDocument& document, int label, int item)
{
    TouchPrinter(printer);
    ApplyFontStyle(printer, document.ItemSettings[label].FontStyle[item]);
}

void PrintRuledLines(DrawingSurface& printer, const LabelDocument& document, const StockGeometry& geometry,
                     const LabelPositions& skipped)
{
    if (!geometry.ruledLines)
        return;
    TouchPrinter(printer);
    DrawRuledFrames(printer, geometry, LabelsToDraw(document, geometry), document.Options.RuledLineLen, 1.0,
                    RuledPen::Printer, skipped);
}

// Takes no skipped positions, unlike PrintRuledLines: the cutting figures cover the sheet even
// where labels are left out.
void PrintCuttingLines(DrawingSurface& printer, const LabelDocument& document, const StockGeometry& geometry)
{
    if (!geometry.cuttingLines)
        return;
    TouchPrinter(printer);
    DrawCuttingFigures(printer, geometry, LabelsToDraw(document, geometry), document.Options.CuttingLineType, 1.0);
}

namespace {

// The text phase of one page, up to and including its NewPage. Raises SurfaceError when the printer fails.
void PrintPageTexts(DrawingSurface& printer, const LabelDocument& document, const StockGeometry& geometry,
                    const LabelPositions& skipped)
{
    // The correction is in millimetres and is added to each text's origin below; the two line
    // functions pass none on to their drawing calls.
    const double correctX = geometry.corrected ? document.Options.PosCorrectX * kTwipsPerMillimetre : 0.0;
    const double correctY = geometry.corrected ? document.Options.PosCorrectY * kTwipsPerMillimetre : 0.0;
    TouchPrinter(printer);
    const int labels = LabelsToDraw(document, geometry);
    for (int label = 0; label < labels; ++label) {
        // A skipped label leaves its place blank. The others do not move up, since each origin
        // follows from the label's own number.
        if (skipped.test(label))
            continue;
        const LabelItemSettings& settings = document.ItemSettings[label];
        for (int item = 0; item < kItemsPerLabel; ++item) {
            if (settings.ItemEnabled[item] != 1)
                continue;
            printer.FontName = settings.FontName[item];
            printer.FontSize = settings.FontSize[item];
            SetPrinterFontStyle(printer, document, label, item);
            // ItemTextOrigin is given the label counted from 1, while the arrays count from 0. The
            // position is set after the font style, because SetPrinterFontStyle rounds the
            // position it finds and would take the fractions off this one.
            const TwipsPoint origin = ItemTextOrigin(geometry, settings, label + 1, item);
            printer.CurrentX = origin.x + correctX;
            printer.CurrentY = origin.y + correctY;
            printer.ForeColor = settings.FontColor[item];
            printer.Print(TrimBlanks(document.Texts[label].ItemText[item]).toString());
            // The surface keeps its state between items, so colour and style are put back before
            // the next item or the next copy's lines.
            printer.ForeColor = kBlack;
            printer.FontBold = false;
            printer.FontItalic = false;
        }
    }
    printer.NewPage();
}

} // namespace

void PrintSheetPage(DrawingSurface& printer, const LabelDocument& document, const StockGeometry& geometry,
                    const LabelPositions& skipped, bool firstPage)
{
    // Later pages start from the corner, so that TouchPrinter does not round and range-check a
    // position left over from the page before. The first page keeps the position the caller set.
    if (!firstPage) {
        printer.CurrentX = 0;
        printer.CurrentY = 0;
    }
    // Zero is the value that turns the lines on, here and for the cutting lines. Both must come
    // before the texts, because PrintPageTexts ends with NewPage and later lines would land on the
    // next page.
    if (document.Options.RuledLine == 0)
        PrintRuledLines(printer, document, geometry, skipped);
    if (document.Options.CuttingLine == 0)
        PrintCuttingLines(printer, document, geometry);
    PrintPageTexts(printer, document, geometry, skipped);
}

PrintOutcome PrintLabelSheet(DrawingSurface& printer, const LabelDocument& document, const StockGeometry& geometry,
                             const PrintSelection& selection, const std::function<bool(int pagesDone)>& pageDone)
{
    try {
        for (int copy = 0; copy < selection.copies; ++copy) {
            PrintSheetPage(printer, document, geometry, selection.skipped, copy == 0);
            // Called after every copy, the last included: three copies report 1, 2 and 3. A false
            // return leaves without EndDoc, so closing or dropping the job is up to the caller.
            if (pageDone && !pageDone(copy + 1))
                return PrintOutcome::Cancelled;
        }
        printer.EndDoc();
    } catch (const SurfaceError&) {
        return PrintOutcome::PrinterError;
    }
    return PrintOutcome::Printed;
}

// Applies the same tests as PrintPageTexts (skipped, enabled, trimmed text), so a change to what
// is printed there has to be made here too.
bool PrintsAnyText(const LabelDocument& document, const StockGeometry& geometry, const LabelPositions& skipped)
{
    const int labels = LabelsToDraw(document, geometry);
    for (int label = 0; label < labels; ++label) {
        if (skipped.test(std::size_t(label)))
            continue;
        const LabelItemSettings& settings = document.ItemSettings[std::size_t(label)];
        for (int item = 0; item < kItemsPerLabel; ++item)
            if (settings.ItemEnabled[std::size_t(item)] == 1 &&
                !TrimBlanks(document.Texts[std::size_t(label)].ItemText[std::size_t(item)]).isEmpty())
                return true;
    }
    return false;
}

// With 10 positions, "1-4,7" names bits 0 to 3 and 6, so bits 4, 5, 7, 8 and 9 come back as
// skipped. An empty list is refused, since it splits into one empty part that is no number; a
// caller that means all positions must not call this.
std::optional<LabelPositions> SkippedPositionsFromList(const QString& list, int positions, QString& error)
{
    const auto position = [&](const QString& text) -> std::optional<int> {
        bool number = false;
        const int value = text.trimmed().toInt(&number);
        if (!number || value < 1 || value > positions)
            return std::nullopt;
        return value;
    };
    LabelPositions named;
    for (const QString& part : list.split(u',')) {
        // Only the first dash splits a part: "1-2-3" leaves "2-3" as the end, which is no number,
        // and "-3" has an empty start, so both are refused.
        const qsizetype dash = part.indexOf(u'-');
        const std::optional<int> first = position(dash < 0 ? part : part.left(dash));
        const std::optional<int> last = dash < 0 ? first : position(part.mid(dash + 1));
        if (!first || !last || *last < *first) {
            error =
                QCoreApplication::translate(
                    "kestro::PrintJob", "ラベルの位置の指定 \"%1\" が正しくありません. 1 から %2 までの番号を 1-4,7 "
                                        "のように指定してください.")
                    .arg(part.trimmed())
                    .arg(positions);
            return std::nullopt;
        }
        // Ranges may overlap or repeat, as in "1-3,2", because setting a bit twice changes
        // nothing.
        for (int n = *first; n <= *last; ++n)
            named.set(n - 1);
    }
    LabelPositions skipped;
    for (int n = 0; n < positions; ++n)
        skipped.set(n, !named.test(n));
    return skipped;
}

} // namespace kestro
