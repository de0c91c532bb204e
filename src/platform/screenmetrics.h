#pragma once

namespace kestro {

// The screen's size in twips and the twips per pixel in each direction.
class ScreenMetrics {
public:
    virtual ~ScreenMetrics() = default;
    virtual double screenWidthTwips() const = 0;
    virtual double screenHeightTwips() const = 0;
    virtual double twipsPerPixelX() const = 0;
    virtual double twipsPerPixelY() const = 0;
};

} // namespace kestro
