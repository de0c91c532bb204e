// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kestro {

// A window rectangle, in the unit of the margins it is combined with (twips in the settings).
struct WindowRect {
    double left;
    double top;
    double width;
    double height;

    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// How far the window manager's frame (title bar and borders) reaches beyond the client area on each side.
struct FrameMargins {
    double left;
    double top;
    double right;
    double bottom;
};

// The stored window rectangle is the outer frame; the toolkit places and sizes the client area inside it. A frame
// smaller than its margins leaves an empty client area.
WindowRect ClientOfFrame(const WindowRect& frame, const FrameMargins& margins);
WindowRect FrameOfClient(const WindowRect& client, const FrameMargins& margins);

} // namespace kestro
