/*
 * Holds, for each layout family, where the text of its first label starts and how far apart the
 * labels' texts are, in twips. LabelTextOrigin takes a label's column and row from SlotOfLabel and
 * steps that many pitches from the family's origin.
 */
#include "layout/textplacement.h"

#include <array>

namespace kestro {

namespace {

using enum LayoutFamily;

// Pitches written as a sum are the label width plus the gap to the next label.
constexpr std::array<TextPlacement, kLayoutFamilyCount> kTextPlacements{{
    {A4_FD35_NoMargin, 2, 4, 100, 4025, 100, 2948, false},
    {A4_FD35_TopMargin, 2, 3, 100, 4025, 100, 3855, false},
    {A4_FD35_BottomMargin, 2, 3, 100, 4025, 100, 3855, false},
    {A4_FD5_Short, 2, 8, 100, 3969, 100, 1814, false},
    {A4_FD5_Long, 1, 8, 100, 0, 100, 1814, false},
    {Hisago_OP874, 2, 3, 1009, 4031 + 142, 1440, 3963, true},
    {Hisago_OP875, 2, 6, 1298, 3742 + 289, 1440, 1922, true},
    {Hisago_GB1974, 2, 4, 1729, 4031 + 289, 482, 3839, true},
    {Hisago_OP952, 1, 1, 720, 0, 2160, 0, true},
    {Hisago_OP953, 1, 1, 720, 0, 2160, 0, true},
    {Hisago_OP954, 1, 2, 862, 0, 1559, 2642, true},
    {AOne_28321, 2, 3, 1021, 4026 + 215, 1418, 3856, true},
    {AOne_29011, 1, 2, 567, 0, 198, 3969 + 227, true},
    {AOne_29151, 1, 2, 527, 0, 170, 3969 + 227, true},
    {Kokuyo_Tai6140W, 2, 3, 1814, 3969 + 340, 1304, 3969 + 340, true},
    {Kokuyo_TaiG7142, 2, 3, 1814, 3969 + 340, 1304, 3969 + 340, true},
    {Kokuyo_LBPA695W, 2, 3, 1814, 3969 + 340, 1304, 3969 + 340, true},
    {Kokuyo_LBP7664, 2, 4, 1015, 3969 + 1933, 261, 4082, true},
    {Kokuyo_LBP7666, 2, 5, 1327, 3969 + 1321, 1049, 2948, true},
    {Kokuyo_KJ8666, 2, 5, 1327, 3969 + 1321, 1049, 2948, true},
}};

// Evaluated at compile time: two swapped rows stop the build, and so does a missing last row,
// whose zeroed family would not equal its index.
constexpr bool PlacementsInEnumOrder()
{
    for (int i = 0; i < kLayoutFamilyCount; ++i) {
        if (static_cast<int>(kTextPlacements[i].family) != i)
            return false;
    }
    return true;
}
static_assert(PlacementsInEnumOrder(), "TextPlacementFor() indexes the table by the enum value");

} // namespace

const TextPlacement& TextPlacementFor(LayoutFamily family)
{
    // There is no range check, so the family must be a real enumerator. The reference stays valid
    // for the whole run.
    return kTextPlacements[static_cast<int>(family)];
}

TwipsPoint LabelTextOrigin(LayoutFamily family, int label)
{
    const TextPlacement& placement = TextPlacementFor(family);
    const LabelSlot slot = SlotOfLabel(family, label);
    // Columns count from 0 and rows from 1. For Hisago_OP874, column 1 and row 3 give x = 1009 +
    // 4173 = 5182 and y = 1440 + 2 * 3963 = 9366.
    return {placement.originX + slot.column * placement.pitchX, placement.originY + (slot.row - 1) * placement.pitchY};
}

} // namespace kestro
