// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/outlines.h"
#include "sheetfixture.h"
#include "stocks/familygeometry.h"

#include <gtest/gtest.h>

namespace kestro::test {
namespace {

using enum LayoutFamily;

// Checks the strokes and captions that DrawLabelOutlines records: frames chosen by
// Options.RuledLineLen on the A4 sheets, and bands, lines, captions and rounded outlines on the
// makers' sheets. Outlines draws one document on a fresh recording surface, expects the pen to be
// left solid and 1 wide, and returns the calls in drawing order. The tests narrow these down with
// Only and then pick single calls by index, so they depend on the order of drawing as well as on
// the coordinates. Those are twips, at full size for zoom type 2, half for 0 and double for 3.
std::vector<Call> Outlines(const LabelDocument& document, const PreviewView& view = ViewAt(2))
{
    RecordingSurface surface;
    DrawLabelOutlines(surface, document, ProductOf(document), view);
    EXPECT_EQ(surface.DrawWidth, 1);
    EXPECT_EQ(surface.DrawStyle, kDrawStyleSolid);
    return surface.calls;
}

// Keeps the drawing order, which the index arithmetic of the callers needs. The kind is compared
// for lines only, so asking for Print or Circle ignores it, and asking for Line without a kind
// leaves out boxes and filled bands.
std::vector<Call> Only(const std::vector<Call>& calls, Op op, LineKind kind = LineKind::Plain)
{
    std::vector<Call> found;
    for (const Call& call : calls) {
        if (call.op == op && (op != Op::Line || call.kind == kind))
            found.push_back(call);
    }
    return found;
}

// The label counts from 1; the box is left, top, right, bottom in twips.
struct ThinBoxCase {
    LayoutFamily family;
    int label;
    Segment box;
};

// For label 3 of A4_FD35_NoMargin the frame starts at y 3048, so the box starts at 3098. Its right
// edge is 4075, 50 short of 4125, where the right column begins.
TEST(RuledFrames, thinBoxSitsFiftyTwipsInsideTheFrame)
{
    const ThinBoxCase cases[] = {
        {A4_FD35_TopMargin, 1, {150, 1000, 4075, 3905}},
        {A4_FD35_BottomMargin, 1, {150, 150, 4075, 3055}},
        {A4_FD35_NoMargin, 3, {150, 3098, 4075, 5946}},
        {A4_FD5_Short, 2, {4119, 150, 7988, 1864}},
    };
    for (const ThinBoxCase& c : cases) {
        SCOPED_TRACE(Family(c.family).name);
        const std::vector<Call> boxes = Only(Outlines(SheetOf(c.family)), Op::Line, LineKind::Box);
        // One box per label in label order is what makes boxes[label - 1] the right one below.
        ASSERT_EQ(boxes.size(), static_cast<std::size_t>(Family(c.family).labelCount));
        ExpectSegment(boxes[c.label - 1], c.box);
        EXPECT_EQ(boxes[c.label - 1].drawWidth, 1);
    }
}

// Frames repeat every 1814 twips. The eighth box ends at 1864 + 7 × 1814 = 14562, and the frame
// itself 50 further down at 14612.
TEST(RuledFrames, longSheetStacksEightFramesDownTo14612)
{
    const std::vector<Call> boxes = Only(Outlines(SheetOf(A4_FD5_Long)), Op::Line, LineKind::Box);
    ASSERT_EQ(boxes.size(), 8u);
    for (int i = 0; i < 8; ++i)
        ExpectSegment(boxes[i], {150, 150 + 1814.0 * i, 6854, 1864 + 1814.0 * i});
    EXPECT_EQ(RuledFrame(GeometryOf(A4_FD5_Long), 8).bottom, 14612);
}

struct RoundedCase {
    LayoutFamily family;
    int ruledLineLen;
    // Edges in drawing order (top, bottom, left, right), then the arc centres.
    Segment edges[4];
    // Top left, top right, bottom left, bottom right; the angles in the test follow the same
    // order.
    double centres[4][2];
};

// Kind 3 is inset by 50 twips. Kind 4 is inset by 75, but by 70 on A4_FD35_BottomMargin: its frame
// from 100 to 4125 gives edges at 170 and 4055. Straight edges stop one radius short of the
// corners, here at 370 and 3855, which are also the x of the arc centres.
TEST(RuledFrames, roundedFramesUseTheirInsetAndTheRadius200)
{
    const RoundedCase cases[] = {
        {A4_FD35_BottomMargin,
         4,
         {{370, 170, 3855, 170}, {370, 3035, 3855, 3035}, {170, 370, 170, 2835}, {4055, 370, 4055, 2835}},
         {{370, 370}, {3855, 370}, {370, 2835}, {3855, 2835}}},
        {A4_FD35_TopMargin,
         4,
         {{375, 1025, 3850, 1025}, {375, 3880, 3850, 3880}, {175, 1225, 175, 3680}, {4050, 1225, 4050, 3680}},
         {{375, 1225}, {3850, 1225}, {375, 3680}, {3850, 3680}}},
        {A4_FD5_Long,
         4,
         {{375, 175, 6629, 175}, {375, 1839, 6629, 1839}, {175, 375, 175, 1639}, {6829, 375, 6829, 1639}},
         {{375, 375}, {6629, 375}, {375, 1639}, {6629, 1639}}},
        {A4_FD35_BottomMargin,
         3,
         {{350, 150, 3875, 150}, {350, 3055, 3875, 3055}, {150, 350, 150, 2855}, {4075, 350, 4075, 2855}},
         {{350, 350}, {3875, 350}, {350, 2855}, {3875, 2855}}},
    };
    // Quarter turns in radians, counter-clockwise from the right: 1.57 to 3.14 is the top left
    // corner. They are compared exactly, so the two-decimal values are part of the expectation.
    const float angles[4][2] = {{1.57f, 3.14f}, {0.0f, 1.57f}, {3.14f, 4.71f}, {4.71f, 6.28f}};
    for (const RoundedCase& c : cases) {
        SCOPED_TRACE(Family(c.family).name);
        LabelDocument document = SheetOf(c.family);
        document.Options.RuledLineLen = static_cast<std::int16_t>(c.ruledLineLen);
        const std::vector<Call> calls = Outlines(document);
        ASSERT_GE(calls.size(), 8u);
        // The first label takes the first eight calls, four edges and then four arcs, so arc i is
        // call 4 + i.
        for (int i = 0; i < 4; ++i) {
            ASSERT_EQ(calls[i].op, Op::Line);
            ExpectSegment(calls[i], c.edges[i]);
            const Call& arc = calls[4 + i];
            ASSERT_EQ(arc.op, Op::Circle);
            EXPECT_FLOAT_EQ(arc.x1, static_cast<float>(c.centres[i][0]));
            EXPECT_FLOAT_EQ(arc.y1, static_cast<float>(c.centres[i][1]));
            EXPECT_FLOAT_EQ(arc.radius, 200);
            EXPECT_EQ(arc.start, angles[i][0]);
            EXPECT_EQ(arc.end, angles[i][1]);
        }
    }
}

struct WidthCase {
    int ruledLineLen;
    int zoomType;
    int width;
};

// Kinds 1 and 4 are 1 wide at zoom types 0 and 1 and 2 wide at 2 and 3; kinds 2 and 5 are twice
// that. Kinds 0 and 3 stay at 1 even at double size.
TEST(RuledFrames, penWidthFollowsKindAndZoom)
{
    const WidthCase cases[] = {
        {1, 0, 1}, {1, 1, 1}, {1, 2, 2}, {1, 3, 2}, {2, 0, 2}, {2, 1, 2}, {2, 2, 4},
        {2, 3, 4}, {4, 1, 1}, {4, 2, 2}, {5, 0, 2}, {5, 3, 4}, {0, 3, 1}, {3, 3, 1},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.ruledLineLen << " zoom type " << c.zoomType);
        LabelDocument document = SheetOf(A4_FD35_NoMargin);
        document.Options.RuledLineLen = static_cast<std::int16_t>(c.ruledLineLen);
        const std::vector<Call> calls = Outlines(document, ViewAt(c.zoomType));
        ASSERT_FALSE(calls.empty());
        for (const Call& call : calls)
            EXPECT_EQ(call.drawWidth, c.width);
    }
}

// At half size the box 150, 1000, 4075, 3905 is halved throughout. At double size the first arc
// centre 350, 1200 becomes 700, 2400, and the radius grows from 200 to 400 with it.
TEST(RuledFrames, coordinatesScaleWithTheZoom)
{
    LabelDocument document = SheetOf(A4_FD35_TopMargin);
    const std::vector<Call> half = Only(Outlines(document, ViewAt(0)), Op::Line, LineKind::Box);
    ExpectSegment(half[0], {75, 500, 2037.5, 1952.5});
    document.Options.RuledLineLen = 3;
    const std::vector<Call> arcs = Only(Outlines(document, ViewAt(3)), Op::Circle);
    EXPECT_FLOAT_EQ(arcs[0].x1, 700);
    EXPECT_FLOAT_EQ(arcs[0].y1, 2400);
    EXPECT_FLOAT_EQ(arcs[0].radius, 400);
}

// -1 and 6 border the known kinds 0 to 5. Nothing at all may be recorded, and Outlines still
// checks the pen.
TEST(RuledFrames, kindOutsideTheListDrawsNoFrame)
{
    for (const std::int16_t kind : {std::int16_t(-1), std::int16_t(6), std::int16_t(99)}) {
        LabelDocument document = SheetOf(A4_FD5_Short);
        document.Options.RuledLineLen = kind;
        EXPECT_TRUE(Outlines(document).empty());
    }
}

// The fractional offsets are whole or half millimetres at 56.7 twips: 907.2 is 16 mm, 340.2 is 6
// mm and 3713.85 is 65.5 mm.
TEST(ProductOutlines, aOne29011HasBandsSixLinesAndCaptionsInTheProductColour)
{
    const OleColor red = Rgb(255, 128, 128);
    const std::vector<Call> calls = Outlines(SheetOf(27));
    const std::vector<Call> bands = Only(calls, Op::Line, LineKind::FilledBox);
    const std::vector<Call> lines = Only(calls, Op::Line);
    const std::vector<Call> captions = Only(calls, Op::Print);
    ASSERT_EQ(bands.size(), 4u);
    ASSERT_EQ(captions.size(), 4u);
    // Six lines in P per label, then the frame's four edges in the foreground colour.
    ASSERT_EQ(lines.size(), 2u * (6 + 4));

    for (int label = 0; label < 2; ++label) {
        SCOPED_TRACE(label + 1);
        const double L = 567;
        const double R = 4593;
        const double T = 198 + 4196.0 * label;
        ExpectSegment(bands[2 * label], {L, T, R, T + 567});
        ExpectSegment(bands[2 * label + 1], {L, T + 3005.1, R, T + 3402});
        for (int n = 0; n < 6; ++n) {
            // The sixth line lies at T + 907.2 + 5 × 340.2 = T + 2608.2, above the second band at
            // T + 3005.1.
            const double y = T + 907.2 + 340.2 * n;
            ExpectSegment(lines[10 * label + n], {L + 170.1, y, R - 170.1, y});
            EXPECT_EQ(lines[10 * label + n].colour, red);
        }
        // Entries 6 to 9 of each label's ten lines are the frame's edges, which leave 200 twips at
        // both ends for the corner arcs.
        ExpectSegment(lines[10 * label + 6], {L + 200, T, R - 200, T});
        ExpectSegment(lines[10 * label + 7], {L + 200, T + 3969, R - 200, T + 3969});
        EXPECT_EQ(captions[2 * label].text, QString::fromUtf8("← WRITE PROTECT"));
        EXPECT_EQ(captions[2 * label + 1].text, QString::fromUtf8("← WRITE ENABLE"));
        EXPECT_FLOAT_EQ(captions[2 * label].x1, static_cast<float>(L + 170.1));
        EXPECT_FLOAT_EQ(captions[2 * label].y1, static_cast<float>(T + 3458.7));
        EXPECT_FLOAT_EQ(captions[2 * label + 1].y1, static_cast<float>(T + 3713.85));
    }
    for (const Call& band : bands)
        EXPECT_EQ(band.colour, red);
    for (const Call& caption : captions) {
        EXPECT_EQ(caption.colour, red);
        EXPECT_EQ(caption.fontName, QString::fromUtf8("標準ゴシック"));
        EXPECT_EQ(caption.fontSize, 8);
        EXPECT_TRUE(caption.bold);
        EXPECT_FALSE(caption.italic);
    }
    // Frames follow the captions, so they come out black.
    EXPECT_EQ(lines.back().colour, kBlack);
    EXPECT_EQ(Only(calls, Op::Circle).back().colour, kBlack);
}

struct CaptionCase {
    int styleIndex;
    OleColor colour;
    std::vector<const char*> texts; // of the first label
};

// The blank after the arrow differs between products, so the captions are compared character by
// character. Sheets with an INDEX caption print it first.
TEST(ProductOutlines, captionsCarryTheirArrowsAndTheProductColour)
{
    const OleColor yellow = Rgb(255, 255, 128);
    const CaptionCase cases[] = {
        {24, yellow, {"←WRITE PROTECT", "←WRITE ENABLE"}},
        {30, yellow, {"← WRITE PROTECT", "← WRITE ENABLE"}},
        {35, yellow, {"INDEX", "↑ WRITE PROTECT", "↓ WRITE ENABLE"}},
        {37, Rgb(255, 192, 192), {"INDEX", "↑ WRITE PROTECT", "↓ WRITE ENABLE"}},
        {21, Rgb(255, 128, 128), {"←WRITE PROTECT", "←WRITE ENABLE"}},
    };
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.styleIndex);
        const std::vector<Call> captions = Only(Outlines(SheetOf(c.styleIndex)), Op::Print);
        // Later labels add captions of their own, so there may be more than the case lists.
        ASSERT_GE(captions.size(), c.texts.size());
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            EXPECT_EQ(captions[i].text, QString::fromUtf8(c.texts[i]));
            EXPECT_EQ(captions[i].colour, c.colour);
        }
    }
}

TEST(ProductOutlines, captionFontScalesWithTheZoom)
{
    const std::vector<Call> captions = Only(Outlines(SheetOf(21), ViewAt(0)), Op::Print);
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ(captions[0].fontSize, 4);
    EXPECT_FLOAT_EQ(captions[0].x1, static_cast<float>((1021 + 170.1) * 0.5));
}

// The side bands are 453.6 twips (8 mm) wide, so the dotted lines run from 980.6 to 4099.4 and
// touch neither label edge.
TEST(ProductOutlines, aOne29151DrawsSevenDottedLinesBetweenItsSideBands)
{
    const std::vector<Call> calls = Outlines(SheetOf(32));
    const std::vector<Call> lines = Only(calls, Op::Line);
    ASSERT_EQ(lines.size(), 2u * (7 + 4));
    const double L = 527;
    const double T = 170;
    for (int n = 0; n < 7; ++n) {
        ExpectSegment(lines[n], {L + 453.6, T + 567 + 340.2 * n, 4553 - 453.6, T + 567 + 340.2 * n});
        EXPECT_EQ(lines[n].drawStyle, kDrawStyleDot);
    }
    // The first frame edge after the dotted lines must be solid again.
    EXPECT_EQ(lines[7].drawStyle, kDrawStyleSolid);
    const std::vector<Call> bands = Only(calls, Op::Line, LineKind::FilledBox);
    ExpectSegment(bands[0], {L, T, L + 453.6, T + 3969});
    ExpectSegment(bands[1], {4553 - 453.6, T, 4553, T + 3969});
}

// The two bands come before everything else and run down the whole sheet, one per column, instead
// of being repeated for each label.
TEST(ProductOutlines, hisagoOp874DrawsItsSideBandsOnceAndThreeLinesPerLabel)
{
    const std::vector<Call> calls = Outlines(SheetOf(5));
    ASSERT_GE(calls.size(), 2u);
    ExpectSegment(calls[0], {963.9, 1219.05, 1474.2, 13505.94});
    ExpectSegment(calls[1], {5131.35, 1219.05, 5641.65, 13505.94});
    EXPECT_EQ(Only(calls, Op::Line, LineKind::FilledBox).size(), 2u);
    const std::vector<Call> lines = Only(calls, Op::Line);
    ASSERT_EQ(lines.size(), 6u * (3 + 4));
    // Label 4: right column, second row.
    const double L = 1009 + 4173;
    const double T = 1440 + 3963;
    // Each label has seven plain lines, three of its own and four frame edges, so label 4 starts
    // at 3 × 7 = 21.
    const std::vector<Call> label4(lines.begin() + 21, lines.begin() + 28);
    ExpectSegment(label4[0], {L, T + 396.9, 5040 + 4173, T + 396.9});
    ExpectSegment(label4[1], {L, T + 2863.35, 5040 + 4173, T + 2863.35});
    ExpectSegment(label4[2], {L, T + 3260.25, 5040 + 4173, T + 3260.25});
    EXPECT_EQ(label4[0].colour, Rgb(128, 128, 255));
}

struct OutlineCase {
    LayoutFamily family;
    int label;
    TwipsRect outline;
};

TEST(ProductOutlines, outlinesOfTheMakerSheets)
{
    // Tops and bottoms are written as row pitch × row, counted from 1, plus or minus an offset.
    // Label 6 of Hisago_OP874 is in row 3 of the right column: x from 5182 to 9213, y from 11889 -
    // 2523 = 9366 to 13329.
    const OutlineCase cases[] = {
        {Hisago_OP874, 6, {1009 + 4173, 3963 * 3 - 2523, 5040 + 4173, 3963 * 3 + 1440}},
        {Hisago_OP875, 12, {1298 + 4031, 1922 * 6 - 482, 5040 + 4031, 1922 * 6 + 1440}},
        {Hisago_GB1974, 7, {1729, 3839 * 4 - 3357, 5760, 3839 * 4 + 482}},
        {Hisago_OP952, 1, {720, 2160, 4751, 6123}},
        {Hisago_OP953, 1, {720, 2160, 4751, 6123}},
        {Hisago_OP954, 2, {862, 2642 * 2 - 1083, 4752, 2642 * 2 + 1559}},
        {AOne_28321, 5, {1021, 3856 * 3 - 2438, 5047, 3856 * 3 + 1418}},
        {AOne_29011, 2, {567, 4196 * 2 - 3998, 4593, 4196 * 2 - 3998 + 3969}},
        {AOne_29151, 2, {527, 4196 * 2 - 4026, 4553, 4196 * 2 - 4026 + 3969}},
        {Kokuyo_Tai6140W, 4, {1814 + 4309, 4309 * 2 - 3005, 5783 + 4309, 4309 * 2 - 3005 + 3969}},
        {Kokuyo_TaiG7142, 1, {1814, 1304, 5783, 1304 + 3969}},
        {Kokuyo_LBPA695W, 6, {1814 + 4309, 4309 * 3 - 3005, 5783 + 4309, 4309 * 3 - 3005 + 3969}},
        {Kokuyo_LBP7664, 8, {1015 + 5902, 4082 * 4 - 3821, 4984 + 5902, 4082 * 4 + 261}},
        {Kokuyo_LBP7666, 9, {1327, 2948 * 5 - 1899, 5296, 2948 * 5 + 1049}},
        {Kokuyo_KJ8666, 10, {1327 + 5290, 2948 * 5 - 1899, 5296 + 5290, 2948 * 5 + 1049}},
    };
    for (const OutlineCase& c : cases) {
        SCOPED_TRACE(Family(c.family).name);
        EXPECT_EQ(LabelRect(GeometryOf(c.family), c.label), c.outline);
        const std::vector<Call> lines = Only(Outlines(SheetOf(c.family)), Op::Line);
        const TwipsRect& o = c.outline;
        // The last label's frame closes the drawing: top, bottom, left and right edges.
        ASSERT_GE(lines.size(), 4u);
        // A case may name an earlier label, whose frame is not at the end of the calls; for that
        // one only the rectangle is checked.
        if (c.label == Family(c.family).labelCount) {
            ExpectSegment(lines[lines.size() - 4], {o.left + 200, o.top, o.right - 200, o.top});
            ExpectSegment(lines[lines.size() - 1], {o.right, o.top + 200, o.right, o.bottom - 200});
        }
    }
}

// Kind 99 draws nothing on an A4 sheet but must change nothing here. The 48 calls are six labels
// with four edges and four arcs each.
TEST(ProductOutlines, ruledLineKindIsIgnoredOnMakerSheets)
{
    LabelDocument thin = SheetOf(38);
    LabelDocument other = thin;
    other.Options.RuledLineLen = 99;
    EXPECT_EQ(Outlines(thin).size(), Outlines(other).size());
    EXPECT_EQ(Outlines(thin).size(), 6u * 8);
}

} // namespace
} // namespace kestro::test
