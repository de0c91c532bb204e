// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/windowframe.h"

#include <gtest/gtest.h>

namespace kestro {
namespace {

// Checks the conversion between a window's outer frame and its client area; each table row is run
// in both directions, so its two rectangles must be exact inverses under its margins.
struct FrameCase {
    const char* what;
    WindowRect frame;
    FrameMargins margins;
    WindowRect client;
};

// Twips at 15 per pixel; a title bar of 20 pixels, side borders of 1 and a bottom border of 4.
constexpr FrameMargins kNoFrame{0, 0, 0, 0};
// Left, top, right, bottom: 20 × 15 = 300 above, 4 × 15 = 60 below.
constexpr FrameMargins kTitledFrame{15, 300, 15, 60};

TEST(WindowFrame, clientAndFrameConvertBothWays)
{
    // Rectangles hold left, top, width and height, so a titled 7000 wide frame leaves 7000 − 15 −
    // 15 = 6970.
    const FrameCase cases[] = {
        {"no frame, as without a window manager", {6202.5, 4545, 7000, 6000}, kNoFrame, {6202.5, 4545, 7000, 6000}},
        {"first start under a title bar", {6202.5, 4545, 7000, 6000}, kTitledFrame, {6217.5, 4845, 6970, 5640}},
        {"the smallest window", {0, 0, 5000, 3000}, kTitledFrame, {15, 300, 4970, 2640}},
        {"frame off the screen's top left", {-300, -600, 9000, 7500}, {60, 45, 30, 15}, {-240, -555, 8910, 7440}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ClientOfFrame(c.frame, c.margins), c.client);
        EXPECT_EQ(FrameOfClient(c.client, c.margins), c.frame);
    }
}

TEST(WindowFrame, aFrameSmallerThanItsMarginsLeavesAnEmptyClient)
{
    // 20 − 30 and 300 − 360 are negative, so both sizes stop at 0, while the corner still moves in
    // by the left and top margins.
    EXPECT_EQ(ClientOfFrame({100, 200, 20, 300}, kTitledFrame), (WindowRect{115, 500, 0, 0}));
}

} // namespace
} // namespace kestro
