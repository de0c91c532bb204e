// SPDX-License-Identifier: GPL-3.0-or-later
#include "stocks/textplacement.h"

#include "layout/sheetfixture.h"
#include "stocks/familygeometry.h"

#include <gtest/gtest.h>

#include <functional>

namespace kestro::test {
namespace {

using enum LayoutFamily;

// The preview's table of text origins, written as it is stated: column c from 0, row r from 1.
struct PreviewOrigin {
    LayoutFamily family;
    // Whole numbers of twips are exact in a double, so the results can be compared for equality
    // below.
    std::function<double(int c)> x0;
    std::function<double(int r)> y0;
};

// Gives the expected origins, built on the first call and shared by later ones. The formulas are
// written out rather than taken from TextPlacementFor, so that the test sets two separate
// statements of the same places against each other.
const std::vector<PreviewOrigin>& PreviewOrigins()
{
    // Rows count from 1, so the constant is the origin of the first row less one step: 2948 * 1 -
    // 2848 puts that row at 100. A function that ignores its argument stands for a single origin
    // in that direction.
    static const std::vector<PreviewOrigin> origins = {
        {A4_FD35_NoMargin, [](int c) { return 100 + 4025 * c; }, [](int r) { return 2948 * r - 2848; }},
        {A4_FD35_TopMargin, [](int c) { return 100 + 4025 * c; }, [](int r) { return 3855 * r - 3755; }},
        {A4_FD35_BottomMargin, [](int c) { return 100 + 4025 * c; }, [](int r) { return 3855 * r - 3755; }},
        {A4_FD5_Short, [](int c) { return 100 + 3969 * c; }, [](int r) { return 1814 * r - 1714; }},
        {A4_FD5_Long, [](int) { return 100; }, [](int r) { return 1814 * r - 1714; }},
        {Hisago_OP874, [](int c) { return 1009 + 4173 * c; }, [](int r) { return 3963 * r - 2523; }},
        {Hisago_OP875, [](int c) { return 1298 + 4031 * c; }, [](int r) { return 1922 * r - 482; }},
        {Hisago_GB1974, [](int c) { return 1729 + 4320 * c; }, [](int r) { return 3839 * r - 3357; }},
        {Hisago_OP952, [](int) { return 720; }, [](int) { return 2160; }},
        {Hisago_OP953, [](int) { return 720; }, [](int) { return 2160; }},
        {Hisago_OP954, [](int) { return 862; }, [](int r) { return 2642 * r - 1083; }},
        {AOne_28321, [](int c) { return 1021 + 4241 * c; }, [](int r) { return 3856 * r - 2438; }},
        {AOne_29011, [](int) { return 567; }, [](int r) { return 4196 * r - 3998; }},
        {AOne_29151, [](int) { return 527; }, [](int r) { return 4196 * r - 4026; }},
        {Kokuyo_Tai6140W, [](int c) { return 1814 + 4309 * c; }, [](int r) { return 4309 * r - 3005; }},
        {Kokuyo_TaiG7142, [](int c) { return 1814 + 4309 * c; }, [](int r) { return 4309 * r - 3005; }},
        {Kokuyo_LBPA695W, [](int c) { return 1814 + 4309 * c; }, [](int r) { return 4309 * r - 3005; }},
        {Kokuyo_LBP7664, [](int c) { return 1015 + 5902 * c; }, [](int r) { return 4082 * r - 3821; }},
        {Kokuyo_LBP7666, [](int c) { return 1327 + 5290 * c; }, [](int r) { return 2948 * r - 1899; }},
        {Kokuyo_KJ8666, [](int c) { return 1327 + 5290 * c; }, [](int r) { return 2948 * r - 1899; }},
    };
    return origins;
}

TEST(TextPlacement, everyRowAgreesWithThePreviewOrigins)
{
    // A family added without its origins fails here instead of passing untested.
    ASSERT_EQ(PreviewOrigins().size(), static_cast<std::size_t>(kLayoutFamilyCount));
    for (const PreviewOrigin& expected : PreviewOrigins()) {
        const FamilyInfo& info = Family(expected.family);
        const TextPlacement& placement = TextPlacementFor(expected.family);
        SCOPED_TRACE(info.name);
        // The entry must carry the family it was asked for, so a table out of step with the
        // families is noticed.
        EXPECT_EQ(placement.family, expected.family);
        // Generic families have an uncorrected placement, the others a corrected one.
        EXPECT_EQ(placement.corrected, !info.generic);
        for (int label = 1; label <= info.labelCount; ++label) {
            // Labels count from 1; the slot has the column from 0 and the row from 1, as the
            // formulas expect.
            const LabelSlot slot = SlotOfLabel(GeometryOf(expected.family), label);
            const TwipsPoint origin = LabelTextOrigin(GeometryOf(expected.family), label);
            EXPECT_EQ(origin.x, expected.x0(slot.column)) << "label " << label;
            EXPECT_EQ(origin.y, expected.y0(slot.row)) << "label " << label;
            // The same origin, rebuilt from the stored start and steps. One is taken from the row
            // below because originY already stands for row 1: for Kokuyo_LBP7664 that is 4082 -
            // 3821 = 261.
            EXPECT_EQ(origin.x, placement.originX + slot.column * placement.pitchX);
            EXPECT_EQ(origin.y, placement.originY + (slot.row - 1) * placement.pitchY);
        }
    }
}

TEST(TextPlacement, correctedFamiliesAndTheirPitches)
{
    const TextPlacement& tai = TextPlacementFor(Kokuyo_Tai6140W);
    EXPECT_EQ(tai.pitchX, 4309);
    EXPECT_EQ(tai.pitchY, 4309);
    EXPECT_EQ(LabelTextOrigin(GeometryOf(Kokuyo_Tai6140W), 4).x, 1814 + 4309);
    EXPECT_EQ(LabelTextOrigin(GeometryOf(Kokuyo_Tai6140W), 4).y, 1304 + 4309);
    // Label 6 is in the second column of the third row, two steps below 1418, which makes 9130.
    EXPECT_EQ(LabelTextOrigin(GeometryOf(AOne_28321), 6).x, 1021 + 4241);
    EXPECT_EQ(LabelTextOrigin(GeometryOf(AOne_28321), 6).y, 1418 + 2 * 3856);
}

TEST(TextPlacement, genericCellsStartAtTheTextOrigins)
{
    for (const LayoutFamily family :
         {A4_FD35_NoMargin, A4_FD35_TopMargin, A4_FD35_BottomMargin, A4_FD5_Short, A4_FD5_Long}) {
        SCOPED_TRACE(Family(family).name);
        for (int label = 1; label <= Family(family).labelCount; ++label) {
            const TwipsRect cell = LabelRect(GeometryOf(family), label);
            const TwipsPoint origin = LabelTextOrigin(GeometryOf(family), label);
            EXPECT_EQ(cell.left, origin.x);
            EXPECT_EQ(cell.top, origin.y);
            const TextPlacement& placement = TextPlacementFor(family);
            // A cell as tall as the step touches the one below it without a gap.
            EXPECT_EQ(cell.bottom - cell.top, placement.pitchY);
            // A4_FD5_Long has one column and so no neighbour to step to; the width is compared
            // only where there are two.
            if (Family(family).columns == 2) {
                EXPECT_EQ(cell.right - cell.left, placement.pitchX);
            }
        }
    }
    // The single column is 6804 wide and one step tall: 100 + 1814 = 1914.
    EXPECT_EQ(LabelRect(GeometryOf(A4_FD5_Long), 1), (TwipsRect{100, 100, 6904, 1914}));
    // Label 3 starts the second row: the top is 100 + 2948 = 3048, the bottom 3048 + 2948 = 5996
    // and the right 100 + 4025 = 4125.
    EXPECT_EQ(LabelRect(GeometryOf(A4_FD35_NoMargin), 3), (TwipsRect{100, 3048, 4125, 5996}));
    // Of the two sheets compared here, only the generic one has ruled and cutting lines.
    EXPECT_FALSE(GeometryOf(Hisago_OP874).ruledLines);
    EXPECT_FALSE(GeometryOf(Hisago_OP874).cuttingLines);
    EXPECT_TRUE(GeometryOf(A4_FD5_Short).ruledLines);
    EXPECT_TRUE(GeometryOf(A4_FD5_Short).cuttingLines);
}

} // namespace
} // namespace kestro::test
