// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cmath>

namespace kestro {

// The screen's size in twips and the twips per pixel in each direction, with the one conversion between the two
// units: twips to whole pixels rounded to the nearest, pixels to twips exactly.
class ScreenMetrics {
public:
    virtual ~ScreenMetrics() = default;
    virtual double screenWidthTwips() const = 0;
    virtual double screenHeightTwips() const = 0;
    virtual double twipsPerPixelX() const = 0;
    virtual double twipsPerPixelY() const = 0;

    int pixelsX(double twips) const { return int(std::lround(twips / twipsPerPixelX())); }
    int pixelsY(double twips) const { return int(std::lround(twips / twipsPerPixelY())); }
    QPoint pixelPoint(double left, double top) const { return {pixelsX(left), pixelsY(top)}; }
    QSize pixelSize(double width, double height) const { return {pixelsX(width), pixelsY(height)}; }
    QRect pixelRect(double left, double top, double width, double height) const
    {
        return {pixelPoint(left, top), pixelSize(width, height)};
    }

    double twipsX(double pixels) const { return pixels * twipsPerPixelX(); }
    double twipsY(double pixels) const { return pixels * twipsPerPixelY(); }
};

} // namespace kestro
