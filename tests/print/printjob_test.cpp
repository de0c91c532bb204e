// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/printjob.h"

#include "layout/sheetfixture.h"
#include "print/failingprinter.h"
#include "stocks/familygeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace kestro {
namespace {

using namespace test;
using enum LayoutFamily;

// A sheet with no item enabled and neither ruled nor cutting lines.
LabelDocument QuietSheet(LayoutFamily family)
{
    LabelDocument document = SheetOf(family);
    // In these two switches 0 turns the lines on and 1 turns them off.
    document.Options.RuledLine = 1;
    document.Options.CuttingLine = 1;
    return document;
}

// Leaves out the empty prints, which are the touches that come before the items. An enabled item
// without text is dropped as well, so a test for that case has to look at the raw calls.
std::vector<Call> ItemPrints(const RecordingSurface& surface)
{
    std::vector<Call> items;
    for (const Call& call : surface.of(Op::Print)) {
        if (!call.text.isEmpty())
            items.push_back(call);
    }
    return items;
}

TEST(PrintLabelSheetTexts, placesItemsAtTheirLabelCornerPlusStartAndCorrectionWhereTheFamilyTakesIt)
{
    // Labels count from 1, row by row from the left, so label 4 of a two-column sheet is the right
    // one in the second row. Start and correction are in millimetres, the expected x and y in
    // twips at 56.7 to the millimetre. In the first case x is the corner 6123 + 5 * 56.7 + 2 *
    // 56.7 = 6519.9, and y is 5613 + 10 * 56.7 - 56.7 = 6123.3.
    struct Case {
        const char* what;
        LayoutFamily family;
        int label; // 1-based
        float left;
        float upper;
        std::int16_t correctX;
        std::int16_t correctY;
        double x;
        double y;
    };
    const Case cases[] = {
        {"worked example, second row right", Kokuyo_Tai6140W, 4, 5, 10, 2, -1, 6519.9, 6123.3},
        {"odd index prints in the right column", AOne_28321, 6, 0, 0, 0, 0, 1021 + 4241, 1418 + 2 * 3856},
        {"single label OP952", Hisago_OP952, 1, 1, 2, 3, 4, 720 + 56.7 + 170.1, 2160 + 113.4 + 226.8},
        {"single label OP953", Hisago_OP953, 1, 0, 0, -1, 0, 720 - 56.7, 2160},
        {"one-column second row", AOne_29011, 2, 0, 0, 0, 0, 567, 198 + 4196},
        {"maker sheet at the right end of the range", Hisago_OP874, 1, 0, 0, 30, 0, 1009 + 1701, 1440},
        {"generic sheet ignores the correction", A4_FD35_NoMargin, 3, 0, 0, 30, -30, 100, 100 + 2948},
        {"fractional start is not rounded", A4_FD5_Long, 1, 2.5f, 2.5f, 0, 0, 100 + 141.75, 100 + 141.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LabelDocument document = QuietSheet(c.family);
        document.Options.PosCorrectX = c.correctX;
        document.Options.PosCorrectY = c.correctY;
        // The label counts from 1 but the item from 0, so this is the fifth item of the label.
        EnableItem(document, c.label, 4, QStringLiteral("ABC"), c.left, c.upper);
        RecordingSurface printer;
        EXPECT_EQ(PrintLabelSheet(printer, document, ProductOf(document).geometry), PrintOutcome::Printed);
        const std::vector<Call> items = ItemPrints(printer);
        ASSERT_EQ(items.size(), 1u);
        // The touch before an item rounds the position to whole twips, 6519.9 to 6520. The tight
        // tolerance shows that the item is placed after its touch and not where the touch left
        // off.
        EXPECT_NEAR(items[0].x1, c.x, 1e-9);
        EXPECT_NEAR(items[0].y1, c.y, 1e-9);
    }
}

TEST(PrintLabelSheetTexts, printsEachEnabledItemTrimmedInItsFontStyleAndColourThenResets)
{
    LabelDocument document = QuietSheet(Hisago_OP875);
    EnableItem(document, 1, 0, QStringLiteral("  ABC  "));
    EnableItem(document, 2, 9, QStringLiteral(" 見出し　"));
    LabelItemSettings& second = document.ItemSettings[1];
    second.FontName[9] = QStringLiteral("ＭＳ 明朝");
    second.FontSize[9] = 10.5f;
    // Style 3 is bold and italic together, as the checks below expect.
    second.FontStyle[9] = 3;
    second.FontColor[9] = 0x0000FF;
    document.ItemSettings[0].ItemEnabled[1] = 2; // only 1 counts as enabled
    document.Texts[0].setItem(1, QStringLiteral("hidden"));

    RecordingSurface printer;
    ASSERT_EQ(PrintLabelSheet(printer, document, ProductOf(document).geometry), PrintOutcome::Printed);
    const std::vector<Call> items = ItemPrints(printer);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, QStringLiteral("ABC"));
    EXPECT_EQ(items[1].text, QStringLiteral("見出し　")); // only U+0020 is a blank
    EXPECT_EQ(items[1].fontName, QStringLiteral("ＭＳ 明朝"));
    EXPECT_DOUBLE_EQ(items[1].fontSize, 10.5);
    EXPECT_TRUE(items[1].bold);
    EXPECT_TRUE(items[1].italic);
    EXPECT_EQ(items[1].colour, 0x0000FFu);
    // The reset after the last item covers colour, bold and italic. Font name and size stay as
    // that item left them, so a later user of the printer must set its own.
    EXPECT_EQ(printer.ForeColor, kBlack);
    EXPECT_FALSE(printer.FontBold);
    EXPECT_FALSE(printer.FontItalic);
    EXPECT_EQ(printer.FontName, QStringLiteral("ＭＳ 明朝"));
    EXPECT_FLOAT_EQ(printer.FontSize, 10.5f);
}

TEST(PrintLabelSheetTexts, touchesOnceThenBeforeEveryItemInItsFontAndEndsOnePage)
{
    LabelDocument document = QuietSheet(AOne_29151);
    EnableItem(document, 1, 0, QStringLiteral("A"), 1, 1);
    document.ItemSettings[0].FontStyle[0] = 7; // outside 0..3: keeps the regular style the reset left
    EnableItem(document, 2, 3, QString());
    RecordingSurface printer;
    // Differs from the item size of 12, so that the font of each touch shows whether it came
    // before or after the item's font was set.
    printer.FontSize = 9;
    printer.FontBold = false;
    ASSERT_EQ(PrintLabelSheet(printer, document, ProductOf(document).geometry), PrintOutcome::Printed);

    std::vector<Op> ops;
    for (const Call& call : printer.calls)
        ops.push_back(call.op);
    // The five prints are the job's touch, then a touch and a text for each of the two items.
    // NewPage ends the single page and EndDoc closes the job.
    EXPECT_EQ(ops, (std::vector<Op>{Op::Print, Op::Print, Op::Print, Op::Print, Op::Print, Op::NewPage, Op::EndDoc}));
    const std::vector<Call> prints = printer.of(Op::Print);
    EXPECT_DOUBLE_EQ(prints[0].fontSize, 9);  // the job's first touch, in the font the printer had
    EXPECT_DOUBLE_EQ(prints[1].fontSize, 12); // the item's touch line is in the item's font
    EXPECT_FALSE(prints[2].bold);
    EXPECT_EQ(prints[4].text, QString()); // an empty item still prints its empty line
}

TEST(TouchPrinter, printsAnEmptyLineAndReturnsToThePositionRoundedHalfToEven)
{
    // With halves going to the even neighbour, 2.5 gives 2 and 3.5 gives 4. Rounding up would turn
    // the first into 3, and cutting off would turn the second into 3. Negative values follow the
    // same rule: -56.5 becomes -56.
    const struct {
        double x, y, roundedX, roundedY;
    } cases[] = {{2.5, 3.5, 2, 4}, {6519.9, -56.5, 6520, -56}, {0, 0, 0, 0}};
    for (const auto& c : cases) {
        RecordingSurface printer;
        printer.FontSize = 10;
        printer.CurrentX = c.x;
        printer.CurrentY = c.y;
        TouchPrinter(printer);
        ASSERT_EQ(printer.calls.size(), 1u);
        EXPECT_EQ(printer.calls[0].op, Op::Print);
        EXPECT_TRUE(printer.calls[0].text.isEmpty());
        // The caller gets the position back in whole twips, so a fraction is lost unless it sets
        // the position again.
        EXPECT_EQ(printer.CurrentX, c.roundedX);
        EXPECT_EQ(printer.CurrentY, c.roundedY);
    }
}

TEST(TouchPrinter, aPositionBeyondSixteenBitsIsAPrinterErrorOfTheJob)
{
    LabelDocument document = QuietSheet(Hisago_OP952);
    EnableItem(document, 1, 0, QStringLiteral("A"));
    EnableItem(document, 1, 1, QStringLiteral("B"), 0, 600); // 34020 twips down: the next touch overflows
    EnableItem(document, 1, 2, QStringLiteral("C"));
    RecordingSurface printer;
    // Item B is still printed, because its own touch runs while the position is that of A. The
    // touch for C then meets 2160 + 600 * 56.7 = 36180, beyond the 32767 a signed 16-bit number
    // can hold, and the job stops there.
    EXPECT_EQ(PrintLabelSheet(printer, document, ProductOf(document).geometry), PrintOutcome::PrinterError);
    EXPECT_EQ(printer.texts(),
              (std::vector<QString>{QString(), QString(), QStringLiteral("A"), QString(), QStringLiteral("B")}));
    EXPECT_TRUE(printer.of(Op::EndDoc).empty());
}

TEST(PrintLabelSheet, allItemsDisabledGivesOneBlankPage)
{
    LabelDocument blank = QuietSheet(Kokuyo_KJ8666);
    RecordingSurface printer;
    EXPECT_EQ(PrintLabelSheet(printer, blank, ProductOf(blank).geometry), PrintOutcome::Printed);
    // Even without items the text phase touches the printer once, so the page is not left without
    // a print.
    ASSERT_EQ(printer.calls.size(), 3u);
    EXPECT_EQ(printer.calls[0].op, Op::Print);
    EXPECT_EQ(printer.calls[1].op, Op::NewPage);
    EXPECT_EQ(printer.calls[2].op, Op::EndDoc);
}

TEST(PrintLabelSheet, genericSheetDrawsRuledThenCuttingLinesThenText)
{
    LabelDocument document = SheetOf(A4_FD35_NoMargin);
    // SheetOf leaves both kinds of line switched on. Length 0 gives thin boxes and type 0 gives
    // corner crosses.
    document.Options.RuledLineLen = 0;
    document.Options.CuttingLineType = 0;
    EnableItem(document, 1, 0, QStringLiteral("X"));
    RecordingSurface printer;
    ASSERT_EQ(PrintLabelSheet(printer, document, ProductOf(document).geometry), PrintOutcome::Printed);

    // touch, 8 boxes, touch, 15 crosses of two strokes, the text phase's touch, item touch, item, page, document
    ASSERT_EQ(printer.calls.size(), 1u + 8 + 1 + 30 + 1 + 2 + 2);
    EXPECT_EQ(printer.calls[0].op, Op::Print);
    // Each phase begins with a touch of its own: index 0 for the ruled lines, 9 for the cutting
    // lines and 40 for the text.
    EXPECT_EQ(printer.calls[9].op, Op::Print);
    EXPECT_EQ(printer.calls[1].kind, LineKind::Box);
    // Index 0 is the touch, so index 3 is label 3. That label spans 100 to 4125 across and 3048 to
    // 5996 down, and its box sits 50 twips inside on every side.
    ExpectSegment(printer.calls[3], {150, 3098, 4075, 5946}); // label 3, thin
    EXPECT_EQ(printer.calls[3].drawWidth, 1);
    // Two columns by four rows of labels have 3 * 5 = 15 corners, and each corner takes two
    // strokes.
    for (int i = 10; i < 40; ++i)
        EXPECT_EQ(printer.calls[i].kind, LineKind::Plain) << i;
    // The first cross is centred on the sheet's first label corner at 100, 100 with arms of 100
    // twips, the upright stroke first.
    ExpectSegment(printer.calls[10], {100, 0, 100, 200});
    ExpectSegment(printer.calls[11], {0, 100, 200, 100});
    EXPECT_EQ(printer.calls[40].op, Op::Print);
    EXPECT_EQ(printer.calls.back().op, Op::EndDoc);
    // Width and style must be back to thin and solid when the job ends, or the next drawing would
    // inherit them.
    EXPECT_EQ(printer.DrawWidth, 1);
    EXPECT_EQ(printer.DrawStyle, kDrawStyleSolid);
}

TEST(PrintLabelSheet, ruledAndCuttingLineExamples)
{
    {
        SCOPED_TRACE("A4_FD5_Long MediumRounded: 5-dot rounded frames 75 twips in");
        LabelDocument document = QuietSheet(A4_FD5_Long);
        document.Options.RuledLine = 0;
        document.Options.RuledLineLen = 4;
        RecordingSurface printer;
        PrintRuledLines(printer, document, ProductOf(document).geometry);
        const std::vector<Call> edges = printer.of(Op::Line);
        const std::vector<Call> arcs = printer.of(Op::Circle);
        // A rounded frame is four straight edges and four corner arcs, for each of the 8 labels.
        ASSERT_EQ(edges.size(), 8u * 4);
        ASSERT_EQ(arcs.size(), 8u * 4);
        // Edges come in the order top, bottom, left, right. The frame starts at 100 + 75 = 175,
        // and each edge stops a radius of 200 short of the corners, so the top one starts at 375.
        ExpectSegment(edges[0], {375, 175, 6629, 175});
        ExpectSegment(edges[1], {375, 1839, 6629, 1839});
        ExpectSegment(edges[2], {175, 375, 175, 1639});
        ExpectSegment(edges[3], {6829, 375, 6829, 1639});
        EXPECT_EQ(edges[0].drawWidth, 5);
        // The fourth arc is the bottom right one, with its centre a radius inside the frame: 6829
        // - 200 = 6629 and 1839 - 200 = 1639.
        EXPECT_FLOAT_EQ(arcs[3].x1, 6629);
        EXPECT_FLOAT_EQ(arcs[3].y1, 1639);
        EXPECT_FLOAT_EQ(arcs[3].radius, 200);
        EXPECT_EQ(printer.DrawWidth, 1);
    }
    {
        SCOPED_TRACE("A4_FD35_BottomMargin MediumRounded sits 70 twips in and leaves the bottom strip out");
        // The ruled line switch stays off here and the frames are still drawn: PrintRuledLines
        // does not look at it, so honouring the switch falls to its caller.
        LabelDocument document = QuietSheet(A4_FD35_BottomMargin);
        document.Options.RuledLineLen = 4;
        RecordingSurface printer;
        PrintRuledLines(printer, document, ProductOf(document).geometry);
        const std::vector<Call> edges = printer.of(Op::Line);
        ExpectSegment(edges[0], {370, 170, 3855, 170});
        // From the label's top at 100, its height of 3855 less the 850 strip and the 70 inset puts
        // the lower edge at 3035.
        ExpectSegment(edges[1], {370, 100 + 3855 - 850 - 70, 3855, 100 + 3855 - 850 - 70});
        EXPECT_FLOAT_EQ(printer.of(Op::Circle)[0].x1, 370);
    }
    {
        SCOPED_TRACE("A4_FD5_Long Solid: 9 rows, 2 columns down to 14612");
        LabelDocument document = QuietSheet(A4_FD5_Long);
        document.Options.CuttingLineType = 2;
        RecordingSurface printer;
        PrintCuttingLines(printer, document, ProductOf(document).geometry);
        // Eight labels below each other have nine row lines. They are recorded as boxes without
        // height, while the column lines are plain, which is how the two are told apart here.
        ASSERT_EQ(printer.lines(LineKind::Box).size(), 9u);
        const std::vector<Call> verticals = printer.lines(LineKind::Plain);
        ASSERT_EQ(verticals.size(), 2u);
        // Rows are 1814 twips apart, so the last line lies at 100 + 8 * 1814 = 14612.
        ExpectSegment(printer.lines(LineKind::Box)[8], {100, 14612, 6904, 14612});
        ExpectSegment(verticals[1], {6904, 100, 6904, 14612});
    }
    {
        SCOPED_TRACE("dash-dot-dot lines in DrawStyle 4, then solid again");
        LabelDocument document = QuietSheet(A4_FD5_Short);
        document.Options.CuttingLineType = 6;
        RecordingSurface printer;
        PrintCuttingLines(printer, document, ProductOf(document).geometry);
        EXPECT_EQ(printer.of(Op::Line)[0].drawStyle, kDrawStyleDashDotDot);
        EXPECT_EQ(printer.DrawStyle, kDrawStyleSolid);
    }
}

TEST(PrintLabelSheet, makerSheetsPrintNoLinesWhateverTheSwitches)
{
    for (const LayoutFamily family : {Hisago_OP874, AOne_28321, Kokuyo_LBP7664}) {
        LabelDocument document = SheetOf(family);
        // Everything is switched on, so it is the family alone that keeps the lines away.
        document.Options.RuledLine = 0;
        document.Options.CuttingLine = 0;
        document.Options.CuttingLineType = 2;
        RecordingSurface printer;
        ASSERT_EQ(PrintLabelSheet(printer, document, ProductOf(document).geometry), PrintOutcome::Printed);
        EXPECT_TRUE(printer.of(Op::Line).empty());
        EXPECT_TRUE(printer.of(Op::Circle).empty());
        // The one print is the touch of the text phase. The line phases are left out as a whole,
        // their touches included.
        EXPECT_EQ(printer.of(Op::Print).size(), 1u);
    }
}

TEST(PrintLabelSheet, aFailingPrinterStopsTheJobBeforeThePageIsEnded)
{
    LabelDocument document = SheetOf(A4_FD35_TopMargin);
    for (int label = 1; label <= 6; ++label)
        EnableItem(document, label, 0, QStringLiteral("X"));
    struct Case {
        const char* where;
        int failAt;
        // The failing call itself is not recorded, so this is failAt less one.
        std::size_t drawn;
    };
    // 1 touch + 6 boxes, 1 touch + 12 crosses' 24 strokes, 1 touch, then 6 items of touch and text
    const Case cases[] = {{"ruled lines", 3, 2}, {"cutting lines", 12, 11}, {"text", 40, 39}, {"last text", 45, 44}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        RecordingSurface recording;
        FailingPrinter printer(recording, c.failAt);
        EXPECT_EQ(PrintLabelSheet(printer, document, ProductOf(document).geometry), PrintOutcome::PrinterError);
        EXPECT_EQ(recording.calls.size(), c.drawn);
        // The page must not be ended after a failure, or a half-drawn sheet would be passed on as
        // a finished one.
        EXPECT_TRUE(recording.of(Op::NewPage).empty());
        EXPECT_TRUE(recording.of(Op::EndDoc).empty());
    }
}

// Positions 2 and 5 of a 6-label sheet switched off, on a generic sheet (texts and frames go) and a maker sheet.
TEST(PrintLabelSheet, skippedPositionsPrintNeitherTextNorFrameButTheCuttingLinesStay)
{
    for (const LayoutFamily family : {A4_FD35_TopMargin, Kokuyo_Tai6140W}) {
        SCOPED_TRACE(Family(family).name);
        LabelDocument document = SheetOf(family);
        document.Options.RuledLineLen = 0;
        for (int label = 1; label <= 6; ++label)
            EnableItem(document, label, 0, QString::number(label));
        PrintSelection selection;
        // The bits count from 0, so 1 and 4 stand for labels 2 and 5.
        selection.skipped.set(1).set(4);

        RecordingSurface all;
        ASSERT_EQ(PrintLabelSheet(all, document, ProductOf(document).geometry), PrintOutcome::Printed);
        RecordingSurface some;
        ASSERT_EQ(PrintLabelSheet(some, document, ProductOf(document).geometry, selection), PrintOutcome::Printed);

        std::vector<QString> expectedTexts;
        // These are the texts that were really printed, in order; the expected ones stand in the
        // check below.
        for (const Call& call : ItemPrints(some))
            expectedTexts.push_back(call.text);
        EXPECT_EQ(expectedTexts, (std::vector<QString>{"1", "3", "4", "6"}));
        const std::vector<Call> allTexts = ItemPrints(all);
        for (const Call& call : ItemPrints(some)) {
            const auto same = std::find_if(allTexts.begin(), allTexts.end(),
                                           [&](const Call& other) { return other.text == call.text; });
            // Leaving labels out must not move the others up: each kept text stays at the place it
            // has on the full sheet.
            ASSERT_NE(same, allTexts.end());
            EXPECT_EQ(same->x1, call.x1);
            EXPECT_EQ(same->y1, call.y1);
        }

        const std::vector<Call> frames = some.lines(LineKind::Box);
        if (Family(family).generic) {
            const std::vector<Call> allFrames = all.lines(LineKind::Box);
            ASSERT_EQ(allFrames.size(), 6u);
            ASSERT_EQ(frames.size(), 4u);
            // Each pair is the index of a frame that was kept and the index of the same label's
            // frame on the full sheet.
            for (const auto& [kept, label] : {std::pair{0, 0}, {1, 2}, {2, 3}, {3, 5}})
                EXPECT_EQ(frames[kept].y1, allFrames[label].y1) << label;
        } else {
            EXPECT_TRUE(frames.empty());
        }
        // Plain lines are the strokes of the cutting crosses, which neighbouring labels share, so
        // their number does not change. On the maker sheet both counts are 0.
        EXPECT_EQ(some.lines(LineKind::Plain).size(), all.lines(LineKind::Plain).size());
    }
}

TEST(PrintLabelSheet, copiesAreIdenticalPagesOfOneJob)
{
    LabelDocument document = SheetOf(A4_FD35_TopMargin);
    EnableItem(document, 1, 0, QStringLiteral("A"));
    EnableItem(document, 6, 2, QStringLiteral("F"));
    RecordingSurface one;
    ASSERT_EQ(PrintLabelSheet(one, document, ProductOf(document).geometry), PrintOutcome::Printed);
    PrintSelection selection;
    selection.copies = 3;
    RecordingSurface three;
    ASSERT_EQ(PrintLabelSheet(three, document, ProductOf(document).geometry, selection), PrintOutcome::Printed);

    // A page is everything up to and including NewPage; only the closing EndDoc is cut off, as it
    // belongs to the job.
    const std::vector<Call> page(one.calls.begin(), one.calls.end() - 1);
    ASSERT_EQ(three.calls.size(), 3 * page.size() + 1);
    for (std::size_t copy = 0; copy < 3; ++copy) {
        for (std::size_t i = 0; i < page.size(); ++i) {
            // Copies follow each other without a gap, so call i of a copy lies that many whole
            // pages further on. A font or position carried over from the previous copy would show
            // up here.
            const Call& call = three.calls[copy * page.size() + i];
            ASSERT_EQ(call.op, page[i].op) << copy << ' ' << i;
            EXPECT_EQ(call.text, page[i].text);
            EXPECT_EQ(call.x1, page[i].x1);
            EXPECT_EQ(call.y1, page[i].y1);
            EXPECT_EQ(call.bold, page[i].bold);
        }
    }
    EXPECT_EQ(three.of(Op::NewPage).size(), 3u);
    EXPECT_EQ(three.calls.back().op, Op::EndDoc);
}

TEST(SkippedPositionsFromList, takesNumbersAndRangesAndRefusesWhatTheSheetDoesNotHave)
{
    const struct {
        const char* list;
        int positions;
        // The list names the positions to print, while the function returns the ones to skip, so
        // the two are opposites. "1-4,7,12" on 12 positions prints 1 to 4, 7 and 12 and skips the
        // other six.
        const char* printed; // '1' for a position that prints; empty when the list is refused
    } cases[] = {
        {"1-4,7,12", 12, "111100100001"},
        {" 2 , 5 ", 6, "010010"},
        {"3-3,1", 6, "101000"},
        {"1-6", 6, "111111"},
        {"0", 6, ""},
        {"7", 6, ""},
        {"a-b", 6, ""},
        {"4-2", 6, ""},
        {"1,,2", 6, ""},
        {"", 6, ""},
        {"1-", 6, ""},
        {"1-2-3", 6, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        QString error;
        const std::optional<LabelPositions> skipped =
            SkippedPositionsFromList(QString::fromLatin1(c.list), c.positions, error);
        const QString printed = QString::fromLatin1(c.printed);
        // A bad entry refuses the whole list instead of dropping that entry: a number outside 1 to
        // the sheet's count, a range that runs backwards or lacks an end, or a gap between commas.
        // Blanks around numbers, a range of one and numbers out of order are accepted.
        ASSERT_EQ(skipped.has_value(), !printed.isEmpty());
        // The error text is set exactly when no positions come back, so a caller may test either.
        EXPECT_EQ(error.isEmpty(), skipped.has_value());
        if (!skipped)
            continue;
        // Index n stands for position n + 1, both in the bits and in the string.
        for (int n = 0; n < c.positions; ++n)
            EXPECT_EQ(skipped->test(n), printed[n] != u'1') << n;
    }
}

} // namespace
} // namespace kestro
