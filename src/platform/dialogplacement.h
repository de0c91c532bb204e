// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kestro {

// A window's top-left corner, in the unit of the sizes it was computed from (twips or pixels). The screen's
// top-left corner is (0, 0).
struct WindowPosition {
    double left;
    double top;

    friend bool operator==(const WindowPosition&, const WindowPosition&) = default;
};

// In the middle of the screen, each coordinate rounded to a whole unit (halves to even).
WindowPosition CentreOnScreen(double dialogWidth, double dialogHeight, double screenWidth, double screenHeight);

// Centred over the owner window, then kept on the screen as KeepOnScreen does.
WindowPosition CentreOverOwner(double ownerLeft, double ownerTop, double ownerWidth, double ownerHeight,
                               double dialogWidth, double dialogHeight, double screenWidth, double screenHeight);

// Pulls a window back onto the screen: a right edge beyond the screen puts the left edge at screen width − width,
// then a negative left becomes 0; the same for top and height. A window larger than the screen thus sits at 0.
WindowPosition KeepOnScreen(double left, double top, double width, double height, double screenWidth,
                            double screenHeight);

} // namespace kestro
