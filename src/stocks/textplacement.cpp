// SPDX-License-Identifier: GPL-3.0-or-later
#include "stocks/textplacement.h"

#include <array>

namespace kestro {

namespace {

using enum LayoutFamily;

// Pitches written as a sum are the label width plus the gap to the next label.
constexpr std::array<TextPlacement, kLayoutFamilyCount> kTextPlacements{{
    {A4_FD35_NoMargin, 100, 4025, 100, 2948, false},
    {A4_FD35_TopMargin, 100, 4025, 100, 3855, false},
    {A4_FD35_BottomMargin, 100, 4025, 100, 3855, false},
    {A4_FD5_Short, 100, 3969, 100, 1814, false},
    {A4_FD5_Long, 100, 0, 100, 1814, false},
    {Hisago_OP874, 1009, 4031 + 142, 1440, 3963, true},
    {Hisago_OP875, 1298, 3742 + 289, 1440, 1922, true},
    {Hisago_GB1974, 1729, 4031 + 289, 482, 3839, true},
    {Hisago_OP952, 720, 0, 2160, 0, true},
    {Hisago_OP953, 720, 0, 2160, 0, true},
    {Hisago_OP954, 862, 0, 1559, 2642, true},
    {AOne_28321, 1021, 4026 + 215, 1418, 3856, true},
    {AOne_29011, 567, 0, 198, 3969 + 227, true},
    {AOne_29151, 527, 0, 170, 3969 + 227, true},
    {Kokuyo_Tai6140W, 1814, 3969 + 340, 1304, 3969 + 340, true},
    {Kokuyo_TaiG7142, 1814, 3969 + 340, 1304, 3969 + 340, true},
    {Kokuyo_LBPA695W, 1814, 3969 + 340, 1304, 3969 + 340, true},
    {Kokuyo_LBP7664, 1015, 3969 + 1933, 261, 4082, true},
    {Kokuyo_LBP7666, 1327, 3969 + 1321, 1049, 2948, true},
    {Kokuyo_KJ8666, 1327, 3969 + 1321, 1049, 2948, true},
}};

// Runs at compile time: row i must hold the family whose enum value is i. A row missing at the end
// is value-initialised, so its family is 0, which differs from its index and stops the build as
// well.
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

// Plain indexing with no range check, so the family must be one of the table's own. The reference
// points into a constant table and stays valid for the whole run.
const TextPlacement& TextPlacementFor(LayoutFamily family)
{
    return kTextPlacements[static_cast<int>(family)];
}

// A one-column or one-row geometry has pitch 0 on that axis, so its labels share the origin's
// coordinate there.
TwipsPoint LabelTextOrigin(const StockGeometry& geometry, int label)
{
    const LabelSlot slot = SlotOfLabel(geometry, label);
    return {geometry.originX + slot.column * geometry.pitchX, geometry.originY + (slot.row - 1) * geometry.pitchY};
}

TwipsPoint ItemTextOrigin(const StockGeometry& geometry, const LabelItemSettings& settings, int label, int item)
{
    const TwipsPoint corner = LabelTextOrigin(geometry, label);
    // Start positions are in millimetres and the corner in twips, hence the conversion before
    // adding. A corner at x = 1009 with a left start of 10 mm gives about 1009 + 567 = 1576.
    return {corner.x + double(settings.LeftLineStartPoi[item]) * kTwipsPerMillimetre,
            corner.y + double(settings.UpperLineStartPoi[item]) * kTwipsPerMillimetre};
}

} // namespace kestro
