/*
 * Checks the placement arithmetic with plain rectangles and no window, covering rounding, screens
 * away from the origin and the limits that keep a dialog on the screen.
 */
#include "cleaner/placement.h"

#include "printers.h"

#include <gtest/gtest.h>

using purgella::CentreOnScreen;
using purgella::CentreOverOwner;

TEST(Placement, centreOnScreenRoundsHalfPixels)
{
    // (1024 - 420) / 2 = 302; below, 605 / 2 = 302.5 becomes 303, and the last case adds the
    // screen's left edge, 1024 + 302.
    EXPECT_EQ(CentreOnScreen({420, 212}, {0, 0, 1024, 768}), QPoint(302, 278));
    EXPECT_EQ(CentreOnScreen({420, 211}, {0, 0, 1025, 768}), QPoint(303, 279));
    EXPECT_EQ(CentreOnScreen({420, 212}, {1024, 0, 1024, 768}), QPoint(1326, 278));
}

TEST(Placement, centreOverOwnerKeepsTheDialogOnTheScreen)
{
    const QRect screen(0, 0, 1024, 768);
    const QSize dialog(300, 100);
    const struct {
        const char* name;
        QRect owner;
        QPoint expected;
    } cases[] = {
        {"inside", {100, 100, 500, 300}, {200, 200}},
        {"odd difference rounds", {100, 100, 501, 301}, {201, 201}},
        {"past the right edge", {900, 100, 500, 300}, {724, 200}},
        {"past the bottom edge", {100, 700, 500, 300}, {200, 668}},
        {"past the left and top edges", {-400, -300, 500, 300}, {0, 0}},
        {"owner smaller than the dialog", {-50, -20, 100, 40}, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CentreOverOwner(c.owner, dialog, screen), c.expected) << c.name;

    EXPECT_EQ(CentreOverOwner({0, 0, 500, 300}, {2000, 1000}, screen), QPoint(0, 0)) << "dialog larger than screen";
}
