// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace kestro {

// A 32-bit colour value &HBBGGRR (low byte red). A value with the high bit set refers to a system colour, whose
// index is the low byte (&H8000000F is the button face).
using OleColor = std::int32_t;

constexpr OleColor Rgb(int red, int green, int blue)
{
    return OleColor(red | (green << 8) | (blue << 16));
}

constexpr bool IsSystemColour(OleColor colour)
{
    return colour < 0;
}

constexpr int SystemColourIndex(OleColor colour)
{
    return colour & 0xFF;
}

constexpr int RedOf(OleColor colour)
{
    return colour & 0xFF;
}
constexpr int GreenOf(OleColor colour)
{
    return (colour >> 8) & 0xFF;
}
constexpr int BlueOf(OleColor colour)
{
    return (colour >> 16) & 0xFF;
}

inline constexpr OleColor kBlack = 0;
inline constexpr OleColor kSystemButtonFace = OleColor(0x8000000F);
inline constexpr OleColor kSystemWindow = OleColor(0x80000005);
inline constexpr OleColor kSystemWindowText = OleColor(0x80000008);

} // namespace kestro
