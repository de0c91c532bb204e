// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialogplacement.h"

#include <cmath>

namespace kestro {

namespace {

// Works on one axis. The far edge is corrected first and the near edge last, so the near edge wins
// when both cannot fit: on a screen of 1000, start 900 with length 300 gives 700, while length
// 1200 gives -200 and then 0.
double KeepInside(double start, double length, double screenLength)
{
    if (start + length > screenLength)
        start = screenLength - length;
    if (start < 0)
        start = 0;
    return start;
}

} // namespace

WindowPosition CentreOnScreen(double dialogWidth, double dialogHeight, double screenWidth, double screenHeight)
{
    // std::nearbyint rounds halves to even under the default rounding mode, as the program's other roundings do.
    return {std::nearbyint((screenWidth - dialogWidth) / 2), std::nearbyint((screenHeight - dialogHeight) / 2)};
}

WindowPosition CentreOverOwner(double ownerLeft, double ownerTop, double ownerWidth, double ownerHeight,
                               double dialogWidth, double dialogHeight, double screenWidth, double screenHeight)
{
    // An owner at 100 with width 200 and a dialog of width 600 give -100, which KeepOnScreen turns
    // into 0. Nothing is rounded here, unlike in CentreOnScreen.
    const double left = ownerLeft + (ownerWidth - dialogWidth) / 2;
    const double top = ownerTop + (ownerHeight - dialogHeight) / 2;
    return KeepOnScreen(left, top, dialogWidth, dialogHeight, screenWidth, screenHeight);
}

WindowPosition KeepOnScreen(double left, double top, double width, double height, double screenWidth,
                            double screenHeight)
{
    return {KeepInside(left, width, screenWidth), KeepInside(top, height, screenHeight)};
}

} // namespace kestro
