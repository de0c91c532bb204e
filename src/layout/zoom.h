// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kestro {

inline constexpr int kZoomTypeCount = 4;
inline constexpr int kBuiltInZoomType = 1; // 75 %, until the user picks another

// 0 → 0.5, 1 → 0.75, 2 → 1, 3 → 2; any other zoom type leaves the factor as it was.
constexpr double ZoomFactorFor(int zoomType, double previous)
{
    switch (zoomType) {
    case 0:
        return 0.5;
    case 1:
        return 0.75;
    case 2:
        return 1.0;
    case 3:
        return 2.0;
    default:
        return previous;
    }
}

} // namespace kestro
