// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheetfixture.h"

#include <gtest/gtest.h>

namespace kestro::test {
namespace {

using enum LayoutFamily;

// Checks DrawPreviewSheet as a whole: it clears the surface, then draws frames, cutting strokes,
// item texts and the grid, and leaves the surface ready for the next redraw. The tests run it on a
// recording surface and go by the order, number and colour of the calls. WithGrid adds a grid in
// kSystemButtonFace, so grid lines can be told by colour from the black strokes.
PreviewView WithGrid(int zoomType, std::int16_t spacing)
{
    PreviewView view = ViewAt(zoomType);
    view.Grid = {1, spacing, kSystemButtonFace};
    return view;
}

TEST(PreviewSheet, drawsInPipelineOrder)
{
    LabelDocument document = SheetOf(A4_FD35_NoMargin);
    EnableItem(document, 8, 0, QStringLiteral("last label"));
    RecordingSurface surface;
    // A spacing of 50 mm fits four times into the 210 mm width of A4 and five times into its 297
    // mm height, hence the 4 + 5 grid lines below.
    DrawPreviewSheet(surface, document, ProductOf(document), WithGrid(2, 50));

    const std::vector<Call>& calls = surface.calls;
    ASSERT_EQ(calls.front().op, Op::Cls);
    // Cls, eight frames, thirty cross strokes, one text, then the grid.
    ASSERT_EQ(calls.size(), 1u + 8 + 30 + 1 + (4 + 5));
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(calls[i].kind, LineKind::Box);
    for (int i = 9; i < 39; ++i)
        EXPECT_EQ(calls[i].kind, LineKind::Plain);
    EXPECT_EQ(calls[39].op, Op::Print);
    for (std::size_t i = 40; i < calls.size(); ++i)
        EXPECT_EQ(calls[i].colour, kSystemButtonFace);
}

TEST(PreviewSheet, switchedOffLinesLeaveOnlyTheText)
{
    LabelDocument document = SheetOf(Hisago_OP875);
    // For both options 1 means off.
    document.Options.RuledLine = 1;
    document.Options.CuttingLine = 1;
    EnableItem(document, 1, 0, QStringLiteral("text only"));
    RecordingSurface surface;
    DrawPreviewSheet(surface, document, ProductOf(document), ViewAt(3));
    ASSERT_EQ(surface.calls.size(), 2u);
    EXPECT_EQ(surface.calls[0].op, Op::Cls);
    EXPECT_EQ(surface.calls[1].op, Op::Print);

    LabelDocument generic = SheetOf(A4_FD5_Short);
    generic.Options.CuttingLine = 1;
    RecordingSurface lines;
    DrawPreviewSheet(lines, generic, ProductOf(generic), ViewAt(2));
    EXPECT_EQ(lines.lines(LineKind::Box).size(), 16u);
    EXPECT_TRUE(lines.lines(LineKind::Plain).empty());
}

// Every product, every option on, a coloured bold italic item last: the next redraw starts from black, width 1,
// solid, regular.
TEST(PreviewSheet, everyProductLeavesTheSurfaceReset)
{
    for (int index = 0; index < kLabelStyleCount; ++index) {
        SCOPED_TRACE(index);
        LabelDocument document = SheetOf(index);
        document.Options.RuledLineLen = 5;
        document.Options.CuttingLineType = 6;
        // The last item of the last label, so no later item can hide a colour or style that is not
        // reset.
        EnableItem(document, document.LabelCount, 9, QStringLiteral("coloured"));
        document.ItemSettings[document.LabelCount - 1].FontColor[9] = Rgb(255, 0, 0);
        document.ItemSettings[document.LabelCount - 1].FontStyle[9] = 3;

        RecordingSurface surface;
        // A wide dashed pen to start with shows that the drawing sets width and style itself.
        surface.DrawWidth = 3;
        surface.DrawStyle = kDrawStyleDash;
        DrawPreviewSheet(surface, document, ProductOf(document), WithGrid(3, 20));
        EXPECT_EQ(surface.ForeColor, kBlack);
        EXPECT_EQ(surface.DrawWidth, 1);
        EXPECT_EQ(surface.DrawStyle, kDrawStyleSolid);
        EXPECT_FALSE(surface.FontBold);
        EXPECT_FALSE(surface.FontItalic);

        // Only the record is cleared; the second drawing starts from the state the first one left.
        surface.calls.clear();
        DrawPreviewSheet(surface, document, ProductOf(document), WithGrid(3, 20));
        const std::optional<OleColor> product = LabelStyles()[index].previewColour;
        for (const Call& call : surface.calls) {
            // Texts are left out because the last item is red on purpose.
            if (call.op != Op::Line && call.op != Op::Circle)
                continue;
            // The grid and the product's own colour, if it has one, are the allowed exceptions to
            // black.
            if (call.colour == kSystemButtonFace || (product && call.colour == *product))
                continue;
            EXPECT_EQ(call.colour, kBlack);
        }
    }
}

} // namespace
} // namespace kestro::test
