// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/cuttinglines.h"
#include "sheetfixture.h"

#include <gtest/gtest.h>

namespace kestro::test {
namespace {

using enum LayoutFamily;

// Sends the cutting lines alone to a surface that records calls instead of painting, so the tests
// can compare coordinates in twips and the drawing order. The default view leaves coordinates
// unscaled.
std::vector<Call> CuttingLinesOf(LayoutFamily family, std::int16_t kind, const PreviewView& view = ViewAt(2))
{
    LabelDocument document = SheetOf(family);
    document.Options.CuttingLineType = kind;
    RecordingSurface surface;
    DrawCuttingLines(surface, document, ProductOf(document).geometry, view);
    // Checked after each run, empty ones included: a pattern chosen for the cutting lines must not
    // leak into whatever is drawn next.
    EXPECT_EQ(surface.DrawStyle, kDrawStyleSolid);
    return surface.calls;
}

TEST(CuttingLines, fifteenCrossesOnTheNoMarginSheet)
{
    const std::vector<Call> strokes = CuttingLinesOf(A4_FD35_NoMargin, 0);
    // Five row boundaries by three column boundaries give 15 corners, with two strokes each.
    ASSERT_EQ(strokes.size(), 30u);
    // Corners repeat at the cell pitch, 2948 twips down and 4025 across, starting from 100.
    const double rows[] = {100, 3048, 5996, 8944, 11892};
    const double columns[] = {100, 4125, 8150};
    int i = 0;
    for (const double y : rows) {
        for (const double x : columns) {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            // The order matters to the running index: corners go left to right within a row, and
            // the vertical stroke comes before the horizontal one.
            ExpectSegment(strokes[i++], {x, y - 100, x, y + 100});
            ExpectSegment(strokes[i++], {x - 100, y, x + 100, y});
        }
    }
    for (const Call& stroke : strokes) {
        EXPECT_EQ(stroke.kind, LineKind::Plain);
        EXPECT_EQ(stroke.drawStyle, kDrawStyleSolid);
    }
}

TEST(CuttingLines, twentySevenDotsOnTheShortSheet)
{
    const std::vector<Call> dots = CuttingLinesOf(A4_FD5_Short, 1);
    ASSERT_EQ(dots.size(), 27u);
    for (const Call& dot : dots) {
        EXPECT_EQ(dot.kind, LineKind::FilledBox);
        EXPECT_FLOAT_EQ(dot.x2 - dot.x1, 5);
        EXPECT_FLOAT_EQ(dot.y2 - dot.y1, 5);
    }
    // Index 2 is the third column of the first row. The last dot sits in the ninth row, at 100 + 8
    // × 1814 = 14612.
    ExpectSegment(dots[2], {8038, 100, 8043, 105});
    ExpectSegment(dots.back(), {8038, 100 + 8 * 1814, 8043, 105 + 8 * 1814});
}

TEST(CuttingLines, fullLinesFollowTheCellsNotTheFrames)
{
    const std::vector<Call> calls = CuttingLinesOf(A4_FD35_TopMargin, 2);
    ASSERT_EQ(calls.size(), 4u + 3u);
    const double rows[] = {100, 3955, 7810, 11665};
    for (int i = 0; i < 4; ++i) {
        // A horizontal line arrives as a box whose two y values are equal, while the verticals
        // that follow are plain lines.
        EXPECT_EQ(calls[i].kind, LineKind::Box);
        ExpectSegment(calls[i], {100, rows[i], 8150, rows[i]});
    }
    const double columns[] = {100, 4125, 8150};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(calls[4 + i].kind, LineKind::Plain);
        ExpectSegment(calls[4 + i], {columns[i], 100, columns[i], 11665});
    }
}

TEST(CuttingLines, longSheetHasNineRowsAndTwoColumns)
{
    const std::vector<Call> calls = CuttingLinesOf(A4_FD5_Long, 2);
    // Nine horizontals come first, then two verticals that end on the last horizontal, at 14612.
    ASSERT_EQ(calls.size(), 11u);
    for (int i = 0; i < 9; ++i)
        ExpectSegment(calls[i], {100, 100 + 1814.0 * i, 6904, 100 + 1814.0 * i});
    ExpectSegment(calls[9], {100, 100, 100, 14612});
    ExpectSegment(calls[10], {6904, 100, 6904, 14612});
}

TEST(CuttingLines, patternFollowsTheKind)
{
    // Indexed by kind - 2, because kinds 0 and 1 are the crosses and the dots.
    const int styles[] = {kDrawStyleSolid, kDrawStyleDash, kDrawStyleDot, kDrawStyleDashDot, kDrawStyleDashDotDot};
    for (int kind = 2; kind <= 6; ++kind) {
        const std::vector<Call> calls = CuttingLinesOf(A4_FD35_BottomMargin, static_cast<std::int16_t>(kind));
        ASSERT_EQ(calls.size(), 7u);
        for (const Call& call : calls)
            EXPECT_EQ(call.drawStyle, styles[kind - 2]) << kind;
    }
}

TEST(CuttingLines, zoomScalesEveryCoordinate)
{
    const std::vector<Call> strokes = CuttingLinesOf(A4_FD5_Long, 0, ViewAt(1));
    ASSERT_EQ(strokes.size(), 2u * 2 * 9);
    // The last stroke is the horizontal one at corner (6904, 14612). Its arms shrink with the zoom
    // too, from 200 twips to 150.
    ExpectSegment(strokes.back(), {6804 * 0.75, (100 + 8 * 1814) * 0.75, 7004 * 0.75, (100 + 8 * 1814) * 0.75});
}

TEST(CuttingLines, nothingOnMakerSheetsOrForUnknownKinds)
{
    EXPECT_TRUE(CuttingLinesOf(Hisago_OP875, 2).empty());
    EXPECT_TRUE(CuttingLinesOf(Kokuyo_KJ8666, 0).empty());
    // Full lines end at kind 6, so 7 and -1 fall just outside the range on either side.
    EXPECT_TRUE(CuttingLinesOf(A4_FD35_NoMargin, 7).empty());
    EXPECT_TRUE(CuttingLinesOf(A4_FD35_NoMargin, -1).empty());
}

std::vector<Call> GridOf(const LabelDocument& document, std::int16_t spacing, double zoom = 1, std::int16_t shown = 1)
{
    PreviewView view = ViewAt(2);
    // Replaces the zoom that came with the view, so a test can pick a factor directly.
    view.ZoomFactor = zoom;
    view.Grid = {shown, spacing, kSystemButtonFace};
    RecordingSurface surface;
    DrawGrid(surface, ProductOf(document).geometry.sheet, view);
    return surface.calls;
}

TEST(Grid, tenMillimetresOnA4ReachesTheRightEdge)
{
    const std::vector<Call> lines = GridOf(SheetOf(A4_FD5_Long), 10);
    // Ten millimetres are 567 twips. 21 × 567 = 11907 is exactly the sheet width, and a line on
    // the edge still counts; a 30th horizontal at 17010 would pass the height of 16840.
    ASSERT_EQ(lines.size(), 21u + 29u);
    for (int i = 0; i < 21; ++i)
        ExpectSegment(lines[i], {567.0 * (i + 1), 0, 567.0 * (i + 1), 16840});
    for (int i = 0; i < 29; ++i)
        ExpectSegment(lines[21 + i], {0, 567.0 * (i + 1), 11907, 567.0 * (i + 1)});
    EXPECT_FLOAT_EQ(lines[20].x1, 11907);
    EXPECT_FLOAT_EQ(lines.back().y1, 16443);
    for (const Call& line : lines) {
        EXPECT_EQ(line.colour, kSystemButtonFace);
        EXPECT_EQ(line.drawWidth, 1);
        EXPECT_EQ(line.drawStyle, kDrawStyleSolid);
    }
}

TEST(Grid, hundredMillimetresOnTheSmallAOneSheet)
{
    const std::vector<Call> lines = GridOf(SheetOf(AOne_29011), 100);
    // 100 mm are 5670 twips, already beyond the width of 5103, so no vertical is drawn.
    ASSERT_EQ(lines.size(), 1u);
    ExpectSegment(lines[0], {0, 5670, 5103, 5670});
}

TEST(Grid, scalesWithTheZoom)
{
    const std::vector<Call> lines = GridOf(SheetOf(Hisago_OP952), 50, 2);
    // 5670 falls on the right edge and is drawn; 8505 lies below the bottom.
    ASSERT_EQ(lines.size(), 2u + 2u);
    // 50 mm are 2835 twips, doubled here to 5670. The line's length is doubled as well.
    ExpectSegment(lines[0], {5670, 0, 5670, 16784});
    ExpectSegment(lines[1], {11340, 0, 11340, 16784});
    ExpectSegment(lines[2], {0, 5670, 11340, 5670});
}

TEST(Grid, oneMillimetreKeepsItsSinglePrecisionRunningSum)
{
    const std::vector<Call> lines = GridOf(SheetOf(A4_FD35_NoMargin), 1);
    int verticals = 0;
    float last = 0;
    // Repeats the addition in float on purpose. Rounding errors build up, so multiplying, or
    // summing in double, could give other coordinates or another count near the right edge.
    for (float x = 56.7f; x <= 11907; x += 56.7f) {
        ++verticals;
        last = x;
    }
    ASSERT_GT(lines.size(), static_cast<std::size_t>(verticals));
    EXPECT_EQ(lines[verticals - 1].x1, last);
    // The next call starts at x = 0, so it is the first horizontal and no extra vertical slipped
    // in.
    EXPECT_EQ(lines[verticals].x1, 0);
}

TEST(Grid, drawsNothingWhenOffOrTooFine)
{
    EXPECT_TRUE(GridOf(SheetOf(A4_FD35_NoMargin), 10, 1, 0).empty());
    // With a step of zero or less, a running sum would never reach the far edge, so such spacings
    // must draw nothing.
    EXPECT_TRUE(GridOf(SheetOf(A4_FD35_NoMargin), 0).empty());
    EXPECT_TRUE(GridOf(SheetOf(A4_FD35_NoMargin), -5).empty());
}

} // namespace
} // namespace kestro::test
