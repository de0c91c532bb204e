// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialogplacement.h"

#include <gtest/gtest.h>

namespace kestro {
namespace {

// Checks the arithmetic that centres a dialog on the screen, centres it over its owner and brings
// a stored rectangle back onto the screen. Each test walks a table of rectangles and compares the
// returned position with one worked out by hand, so no window is opened. The functions differ at
// the edges: centring on the screen rounds and may give negative positions, while the other two
// keep the top left corner at 0 or more.
struct CentreOnScreenCase {
    double dialogW, dialogH, screenW, screenH;
    WindowPosition expected;
};

TEST(DialogPlacement, centreOnScreen_roundsToWholeUnitsHalvesToEven)
{
    const CentreOnScreenCase cases[] = {
        {4000, 3000, 15360, 11520, {5680, 4260}},
        {4001, 3001, 15360, 11520, {5680, 4260}}, // 5679.5 and 4259.5 go to the even neighbours
        {4003, 2999, 15360, 11520, {5678, 4260}}, // 5678.5 → 5678, 4260.5 → 4260
        {300, 200, 1920, 1080, {810, 440}},
        {2000, 1200, 1920, 1080, {-40, -60}}, // larger than the screen: not clamped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dialogW << "x" << c.dialogH << " on " << c.screenW << "x" << c.screenH);
        EXPECT_EQ(CentreOnScreen(c.dialogW, c.dialogH, c.screenW, c.screenH), c.expected);
    }
}

struct OverOwnerCase {
    const char* what;
    double ownerLeft, ownerTop, ownerW, ownerH;
    double dialogW, dialogH;
    WindowPosition expected;
};

// The half unit in "inside" stays, as this function does not round: 1000 + (9000 - 4395) / 2 =
// 3302.5. In "right edge beyond" the centred left is 13000, which would end at 17000, so it moves
// back to 15360 - 4000 = 11360.
TEST(DialogPlacement, centreOverOwner_centresThenKeepsOnScreen)
{
    // Screen 15360 × 11520 twips throughout.
    const OverOwnerCase cases[] = {
        {"inside", 1000, 500, 9000, 7000, 4395, 4950, {3302.5, 1525}},
        {"right edge beyond", 12000, 1000, 6000, 4000, 4000, 2000, {11360, 2000}},
        {"bottom edge beyond", 1000, 10000, 6000, 4000, 4000, 2000, {2000, 9520}},
        {"owner left of screen", -6000, 2000, 6000, 4000, 4000, 2000, {0, 3000}},
        {"owner above screen", 2000, -5000, 6000, 4000, 4000, 2000, {3000, 0}},
        {"owner off top left", -9000, -9000, 8000, 8000, 4000, 2000, {0, 0}},
        {"dialog wider than screen", 0, 0, 15360, 11520, 16000, 12000, {0, 0}},
        {"exactly at right edge", 11360, 0, 4000, 2000, 4000, 2000, {11360, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CentreOverOwner(c.ownerLeft, c.ownerTop, c.ownerW, c.ownerH, c.dialogW, c.dialogH, 15360, 11520),
                  c.expected);
    }
}

struct KeepCase {
    const char* what;
    double left, top, width, height;
    WindowPosition expected;
};

// When the size exceeds the screen, the zero limit wins over the far edge: for "taller than
// screen" 1080 - 1200 = -120 would hide the title bar, so the top becomes 0.
TEST(DialogPlacement, keepOnScreen_movesAStoredRectangleBackOntoAPixelScreen)
{
    // Screen 1920 × 1080 pixels throughout.
    const KeepCase cases[] = {
        {"on screen stays", 100, 50, 800, 600, {100, 50}},  {"far right", 5000, 100, 800, 600, {1120, 100}},
        {"far below", 100, 4000, 800, 600, {100, 480}},     {"far left and above", -3000, -2000, 800, 600, {0, 0}},
        {"partly off right", 1500, 0, 800, 600, {1120, 0}}, {"taller than screen", 0, 200, 800, 1200, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KeepOnScreen(c.left, c.top, c.width, c.height, 1920, 1080), c.expected);
    }
}

} // namespace
} // namespace kestro
